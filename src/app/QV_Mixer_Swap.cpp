// The strips' channel menu and the channel swap that redirects a strip to another MIDI channel.
#include "QV_Mixer.h"

#include "app/QV_Main.h"
#include "playback/QV_MidiPlayer.h"
#include "song/QV_SongFields.h"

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
    auto Show = [this](int S, int Channel) {
        MidiPlayer->Realtime[static_cast<std::size_t>(S)].OutChannel = static_cast<std::uint8_t>(Channel);
        const TChannelStrip& Row = Strips[S];
        Row.L_MidiChannel->setText(QString::number(Channel + 1));
        for (QWidget* W : std::initializer_list<QWidget*>{Row.Btn_Mute, Row.Btn_Solo, Row.Btn_Rec, Row.L_MidiChannel,
                                                          Row.TB_Volume, Row.L_Velocity})
            W->setToolTip("Midikanal " + QString::number(Channel + 1));
    };
    // The strip that played on To takes the strip's old channel.
    for (int S = 0; S < 16; ++S)
        if (S != Strip && MidiPlayer->Realtime[static_cast<std::size_t>(S)].OutChannel == To) {
            Show(S, From);
            break;
        }
    Show(Strip, To);
    Form.ActiveMidiChannel = Strips[Form.ActiveMidiIndex].OutChannel();
    if (Form.L_MidiChannel)
        Form.L_MidiChannel->setText(Strips[Form.ActiveMidiIndex].L_MidiChannel->text());
}
