// The strips' channel menu and the channel swap that redirects a strip to another MIDI channel.
#include "QV_Mixer.h"

#include "app/QV_Main.h"
#include "playback/QV_MidiPlayer.h"
#include "platform/Dialogs.h"
#include "song/QV_SongFields.h"
#include "song/QV_Waiting.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSlider>

void TMixer::L_MidiChannel00Click(int Strip)
{
    if (Strip < 0 || Strip > 15 || Song.MidiData[Strip].DrumPart != 0)
        return;
    const int Channel = Strips[Strip].OutChannel();
    if (!Song.MidiData[Strip].Active)
        return;
    for (int C = 0; C < 16; ++C)
        if (PM_MidiChannel[C])
            PM_MidiChannel[C]->setChecked(C == Channel);
    SwapChannels_MidiIndex = Strip;
    PopupChannel = Channel;
    const QLabel* Label = Strips[Strip].L_MidiChannel;
    PopupMenu_Channels->popup(Label->mapToGlobal(QPoint(0, Label->height() + 2)));
}

void TMixer::PM_MidiChannelClick(int Channel)
{
    if (Channel == PopupChannel)
        return;   // the strip already plays there
    SwapChannels(PopupChannel, Channel);
}

void TMixer::SwapChannels(int From, int To)
{
    if (!MidiPlayer || From < 0 || From > 15 || To < 0 || To > 15 || From == To)
        return;
    const int Strip = SwapChannels_MidiIndex;
    if (Strip < 0 || Strip > 15)
        return;
    int Other = -1;   // the strip that plays on To
    for (int S = 0; S < 16; ++S)
        if (S != Strip && MidiPlayer->Realtime[static_cast<std::size_t>(S)].OutChannel == To)
            Other = S;
    // A channel with notes of its own is exchanged only when the user agrees.
    const bool Exchange = Other >= 0 && Song.MidiData[Other].Active;
    if (Exchange) {
        const QString To1 = QString::number(To + 1), From1 = QString::number(From + 1);
        const QString Question = Song.Tr(
            "Es befinden sich bereits Daten auf Midikanal " + To1 + "!\rSollen die Daten vom Midikanal " + From1
                + " auf Midikanal " + To1 + " umgeleitet werden?",
            "There are already midi events on midi channel " + To1 + "!\rShould the midi events from midi channel "
                + From1 + " be redirected on midi channel " + To1 + "?");
        if (!AskYesNo(&Form, Question, ApplicationTitle()))
            return;
        Form.AutoBackupChanged = true;
    }
    const bool Playing = MidiPlayer->State == stPlaying;
    // The source channel falls silent; exchanged, it takes the other strip's sound at once.
    if (Playing)
        ResetChannel(Strip, From, Exchange ? Other : -1);
    else if (Exchange)
        MidiPlayer->Realtime[static_cast<std::size_t>(Strip)].SoundOffCache = 1;

    auto Show = [this](int S, int Channel) {
        Song.MidiData[S].MidiChannel = static_cast<std::uint8_t>(Channel);
        MidiPlayer->Realtime[static_cast<std::size_t>(S)].OutChannel = static_cast<std::uint8_t>(Channel);
        const TChannelStrip& Row = Strips[S];
        Row.L_MidiChannel->setText(QString::number(Channel + 1));
        for (QWidget* W : std::initializer_list<QWidget*>{Row.Btn_Mute, Row.Btn_Solo, Row.Btn_Rec, Row.L_MidiChannel,
                                                          Row.TB_Volume, Row.L_Velocity})
            W->setToolTip("Midikanal " + QString::number(Channel + 1));
    };
    if (Other >= 0)
        Show(Other, From);
    Show(Strip, To);
    if (Other >= 0)
        Form.DisplayPatchName(Other);
    Form.DisplayPatchName(Strip);
    if (Form.ActiveMidiIndex >= 0 && Form.ActiveMidiIndex <= 15) {
        Form.ActiveMidiChannel = Strips[Form.ActiveMidiIndex].OutChannel();
        if (Form.L_MidiChannel)
            Form.L_MidiChannel->setText(Strips[Form.ActiveMidiIndex].L_MidiChannel->text());
    }
    if (Song.AutoSysex && Song.YamahaDSPsEnabled)
        MoveEffectParts(Exchange);

    // The destination channel takes the strip's sound.
    if (Playing)
        ResetChannel(Other >= 0 ? Other : Strip, To, Strip);
    else if (Other >= 0)
        MidiPlayer->Realtime[static_cast<std::size_t>(Other)].SoundOffCache = 1;
}

void TMixer::ResetChannel(int PortStrip, int Channel, int ValuesStrip)
{
    const int Port = MidiPlayer->Realtime[static_cast<std::size_t>(PortStrip)].Port;
    if (!MidiPlayer->CanSendNow(Port))
        return;
    const auto B = static_cast<std::uint8_t>(0xB0 + Channel);
    MidiPlayer->SendChannelMessage(Port, B, 120, 0);
    MidiPlayer->SendChannelMessage(Port, B, 123, 0);
    if (ValuesStrip < 0)
        return;
    const TMidiChannelData& D = Song.MidiData[ValuesStrip];
    // Stored values above 127 mean the song has none: nothing is sent for them.
    const auto Controller = [&](int C) {
        const std::uint8_t V = D.CtrlArray[static_cast<std::size_t>(C)].Value;
        if (V <= 127)
            MidiPlayer->SendChannelMessage(Port, B, static_cast<std::uint8_t>(C), V);
    };
    Controller(0);
    Controller(32);
    if (D.Patch >= 0)
        MidiPlayer->SendChannelMessage(Port, static_cast<std::uint8_t>(0xC0 + Channel), static_cast<std::uint8_t>(D.Patch), 0);
    for (const int C : {7, 10, 11, 71, 72, 73, 74, 91, 93, 94})
        Controller(C);
}

void TMixer::MoveEffectParts(bool Exchange)
{
    // The instruments' effect blocks are bound to a part by their own SysEx; the per-model
    // routines that move them wait for the channel swap's effect modules. A redirect is where the
    // model's Swap...EffectParts routine belongs; an exchange moves them with routines of its own.
    static const std::pair<int, const char*> Models[] = {
        {9, "Tyros1"}, {31, "Tyros2"}, {41, "PSRS900"}, {54, "Tyros3"}, {59, "PSRS910"}, {62, "Tyros4"},
        {70, "PSRS950"}, {74, "Tyros5"}, {80, "PSRS970"}, {87, "Genos"}, {97, "PSRSX900"}, {106, "Genos2"},
        {108, "PSRSX920"}};
    const int Model = Song.MidiRouting[0].InstrumValue;
    for (const auto& [Value, Name] : Models)
        if (Value == Model)
            RecordWaitingCall(QString(Exchange ? "SwapDspParts" : "RedirectDspParts") + Name);
}
