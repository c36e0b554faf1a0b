// Global transposition, the intelligent-transpose modes and the tempo offset.
#include "QV_Transport.h"

#include "app/QV_Main.h"
#include "app/QV_Mixer.h"
#include "app/QV_Tag.h"
#include "drums/QV_DrumsSec.h"
#include "drums/QV_DrumsThird.h"
#include "playback/QV_MidiPlayer.h"
#include "playback/QV_PlayerViews.h"
#include "song/QV_SongNotifier.h"

#include <QLabel>
#include <QSlider>
#include <QTimer>

namespace {
constexpr int TransposeLimit = 9;
constexpr int TempoLimit = 32;

// Picture of a minus or plus button: lit while the value leans its way.
void ShowLean(TBitmapButton* Button, const TBitmapList& List, bool Lit)
{
    Button->ShowBitmap(List, Lit ? 11 : 10);
}
}

void TMainForm::ConnectTempoAndTranspose()
{
    connect(Transpose_Minus, &QPushButton::clicked, this, &TMainForm::Transpose_MinusClick);
    connect(Transpose_Null, &QPushButton::clicked, this, &TMainForm::Transpose_NullClick);
    connect(Transpose_Plus, &QPushButton::clicked, this, &TMainForm::Transpose_PlusClick);
    connect(Tempo_Minus, &QPushButton::clicked, this, &TMainForm::Tempo_MinusClick);
    connect(Tempo_Null, &QPushButton::clicked, this, &TMainForm::Tempo_NullClick);
    connect(Tempo_Plus, &QPushButton::clicked, this, &TMainForm::Tempo_PlusClick);
    for (int I = 0; I < 4; ++I) {
        SetTag(IT_Mode[I], I + 1);
        connect(IT_Mode[I], &QPushButton::clicked, this, [this, I] { IT_Mode1Click(I + 1); });
    }
}

void TMainForm::TransposeChange()
{
    const bool Playing = MidiPlayer->State == stPlaying;
    const int Value = GetTag(Transpose_Null);
    L_Transpose->setText(QString::number(Value));
    MidiPlayer->TransposeNew = static_cast<std::int8_t>(Value);
    MidiPlayer->Transpose();
    if (!Playing) {
        // Silenced when playback next starts.
        for (int Strip = 0; Strip < 16; ++Strip)
            MidiPlayer->Realtime[static_cast<std::size_t>(Strip)].SoundOffCache = 1;
        return;
    }
    // Notes sounding at the old pitch would never get their note-off. A MIDI port is open while
    // the song plays, so it is silenced too, whether GrabMidiDriver is on or not.
    for (int Strip = 0; Strip < 16; ++Strip) {
        const int Port = MidiPlayer->Realtime[static_cast<std::size_t>(Strip)].Port;
        const bool Forced = (DrumsSecForm && DrumsSecForm->DrumMidiChannel == Strip && DrumsSecForm->ForceToChannel10)
                            || (DrumsThirdForm && DrumsThirdForm->DrumMidiChannel == Strip && DrumsThirdForm->ForceToChannel10);
        // The channel the strip's label shows: a channel swap changes it.
        const int Channel = Forced ? 9 : Mixer->Strips[Strip].OutChannel();
        if (!MidiPlayer->CanSendNow(Port))
            continue;
        MidiPlayer->SendChannelMessage(Port, static_cast<std::uint8_t>(0xB0 + Channel), 120, 0);
        MidiPlayer->SendChannelMessage(Port, static_cast<std::uint8_t>(0xB0 + Channel), 123, 0);
    }
}

void TMainForm::ChangeTransposition(int NewValue, bool FromReset)
{
    if (MidiFileLoaded) {
        AutoBackupChanged = true;
        PlayingBeforeSeek = MidiPlayer->State == stPlaying;
        if (PlayingBeforeSeek)
            StopButtonClick();
        SetTag(Transpose_Null, NewValue);
        ShowLean(Transpose_Minus, GUIBitmapList, NewValue < 0);
        ShowLean(Transpose_Plus, GUIBitmapList, NewValue > 0);
        TransposeChange();
        TextTransposeChange();
        for (int I = 0; I < 4; ++I)
            if (FromReset || NewValue == 0)
                IT_Mode[I]->ShowBitmap(GUIBitmapList, 10);
            else if (I + 1 == IntelligentTransp_M)
                IT_Mode[I]->ShowBitmap(GUIBitmapList, 11);
        emit Notifier().EventsRewritten(-1);
        if (PlayingBeforeSeek)
            PlayButtonClick();
    }
    DummyTrackBar->setFocus();
}

void TMainForm::Transpose_MinusClick()
{
    const int Value = GetTag(Transpose_Null);
    if (Value > -TransposeLimit)
        ChangeTransposition(Value - 1, false);
    DummyTrackBar->setFocus();
}

void TMainForm::Transpose_PlusClick()
{
    const int Value = GetTag(Transpose_Null);
    if (Value < TransposeLimit)
        ChangeTransposition(Value + 1, false);
    DummyTrackBar->setFocus();
}

void TMainForm::Transpose_NullClick()
{
    if (GetTag(Transpose_Null) != 0)
        ChangeTransposition(0, true);
    DummyTrackBar->setFocus();
}

void TMainForm::IT_Mode1Click(int Mode)
{
    if (!MidiFileLoaded || GetTag(Transpose_Null) == 0 || Mode == IntelligentTransp_M)
        return;
    AutoBackupChanged = true;
    IntelligentTransp_M = static_cast<std::uint8_t>(Mode);
    WriteIntToUserRegistry("IntelligentTransposeMode", Mode);
    for (int I = 0; I < 4; ++I)
        IT_Mode[I]->ShowBitmap(GUIBitmapList, I + 1 == Mode ? 11 : 10);
    TransposeChange();
    emit Notifier().EventsRewritten(-1);
}

void TMainForm::TempoChange()
{
    MidiPlayer->TempoOffset = GetTag(Tempo_Null);
    if (MidiPlayer->State == stPlaying) {
        MidiPlayer->TempoChanged = true;   // the tick rewrites the song between two of its steps
        return;
    }
    MidiPlayer->ApplyTempoChange();
    const int Now = MidiPlayer->TimePosition;
    if (!TimeZone.empty())
        BaseTempo->setText(QString::number(TimeZone[static_cast<std::size_t>(Now < 1 ? 0 : TimeZoneIndexAt(*this, Now))].Tempo));
    TrackBar->setToolTip(PositionHint(Now));
    // The same tick at its new time: the range must not clamp the new position on the way.
    const bool Attached = std::exchange(FTrackBarAttached, false);
    if (Now < TrackBar->maximum()) {
        TrackBar->setValue(Now);
        TrackBar->setMaximum(MidiPlayer->SongLength);
    } else {
        TrackBar->setMaximum(MidiPlayer->SongLength);
        TrackBar->setValue(Now);
    }
    FTrackBarAttached = Attached;
}

void TMainForm::ChangeTempoOffset(int NewValue)
{
    if (MidiFileLoaded) {
        AutoBackupChanged = true;
        // The event list shows times: it is rebuilt on a stopped song.
        const bool ListShown = MidiPlayer->Views->EventListShowingTrack() != -1;
        PlayingBeforeSeek = ListShown && MidiPlayer->State == stPlaying;
        if (PlayingBeforeSeek)
            StopButtonClick();
        SetTag(Tempo_Null, NewValue);
        TempoChange();
        if (ListShown)
            emit Notifier().EventsRewritten(-1);
        if (PlayingBeforeSeek)
            PlayButtonClick();
        if (Looping)
            CalculateLoopPoints();
        ShowLean(Tempo_Minus, GUIBitmapList, NewValue < 0);
        ShowLean(Tempo_Plus, GUIBitmapList, NewValue > 0);
    }
    DummyTrackBar->setFocus();
}

void TMainForm::Tempo_MinusClick()
{
    if (GetTag(Tempo_Null) > -TempoLimit)
        ChangeTempoOffset(GetTag(Tempo_Null) - 1);
    DummyTrackBar->setFocus();
}

void TMainForm::Tempo_PlusClick()
{
    if (GetTag(Tempo_Null) < TempoLimit)
        ChangeTempoOffset(GetTag(Tempo_Null) + 1);
    DummyTrackBar->setFocus();
}

void TMainForm::Tempo_NullClick()
{
    if (GetTag(Tempo_Null) != 0)
        ChangeTempoOffset(0);
    DummyTrackBar->setFocus();
}
