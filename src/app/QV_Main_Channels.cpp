// The per-channel state rebuilt after a song's opening events are complete: drum and parameter
// tables, first values, default first controllers, velocity statistics, volume displays and the
// channel strips' captions. Drum repair and drum parts have units of their own.
#include "QV_Main.h"

#include "app/QV_Mixer.h"
#include "app/QV_NoteTally.h"
#include "patches/QV_Patches.h"
#include "platform/Checked.h"
#include "playback/QV_MidiPlayer.h"
#include "song/QV_MidiFunctions.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>
#include <memory>

namespace {
// First controllers an active channel is given when the song sets none, in order of insertion.
struct TDefaultController
{
    int Controller;
    int Value;
};
constexpr TDefaultController DefaultControllers[] = {
    {7, 100}, {10, 64}, {11, 127}, {71, 64}, {72, 64}, {73, 64}, {74, 64}, {91, 40}, {93, 0}, {94, 0}, {1, 0},
};

int Tracks(const TSongFields& Song)
{
    return std::min<int>(Song.NumberOfSourceTracks, static_cast<int>(Song.MidiTrack.size()));
}

// The not-ignored track with the highest index whose events are all on Channel (0-16); -1 none.
int LastTrackOfChannel(const TSongFields& Song, int Channel)
{
    for (int T = Tracks(Song) - 1; T >= 0; --T)
        if (!Song.MidiTrack[T].TrkIgnore && Song.MidiTrack[T].TrkMidiIndex == Channel)
            return T;
    return -1;
}

// The event after which a new event at Position goes: the first one that has a successor and lies
// at or before Position while its successor lies after it. The last event never qualifies.
PtrMidiEvent SlotFor(const TMyTrack& Track, int Position)
{
    for (PtrMidiEvent E = Track.TrkFirstEvent; E && E->NextEvent; E = E->NextEvent)
        if (E->Position <= Position && Position < E->NextEvent->Position)
            return E;
    return nullptr;
}

// The skin picture a button shows; plain buttons (the strips' until the mixer draws them) only
// record it.
void ShowBitmap(QWidget* W, const TBitmapList& List, int Index)
{
    W->setProperty("BitmapIndex", Index);
    if (auto* B = qobject_cast<TBitmapButton*>(W))
        B->SetFace(List.Bitmap(Index));
}
}

int TMainForm::ChannelPort(int C) const
{
    const int Port = MidiPlayer ? MidiPlayer->Realtime[C].Port : 0;
    return Port >= 0 && Port < static_cast<int>(MidiRouting.size()) ? Port : 0;
}

int TMainForm::ChannelInstrument(int C) const
{
    return MidiRouting[ChannelPort(C)].InstrumValue;
}

void TMainForm::BuildChannelState()
{
    ResetDrumAndParameterTables();
    // The steps up to the drum notes' count change no note and end no list with one, so the first
    // values' walk tallies the notes for the velocity statistics and the drum notes.
    std::unique_ptr<TNoteTally> Notes;
    if (MidiFunctions) {
        Notes = std::make_unique<TNoteTally>(Tracks(*this));
        MidiFunctions->SetFirstValues([&Notes](int Track, PtrMidiEvent E) { Notes->Add(Track, E); });
    }
    ReadFirstValues();
    InsertDefaultControllers();
    GatherVelocityStatistics(Notes.get());
    ShowVolumes();
    if (AutoProgChange)
        RepairDrumChannel();
    FindDrumPartsFromBankSelect();
    FindDrumPartsFromSysex();
    ShowChannelCaptions();
    CountDrumNotes(Notes ? &Notes->Drums : nullptr);
}

void TMainForm::ResetDrumAndParameterTables()
{
    for (int C = 0; C < 16; ++C) {
        for (TDrumsRec& D : MidiData[C].DrumArray) {
            // The editor's own copies (sLevel ...) survive a load.
            D.Active = false;
            D.DeltaVelocity = 0;
            D.FirstEvent = nullptr;
            D.Level = -1;
            D.LevelEvent = nullptr;
            D.LowPass = -1;
            D.LowPassEvent = nullptr;
            D.MeanVelocity = 0;
            D.Mute = false;
            D.Name.clear();
            D.NotesCnt = 0;
            D.Pitch = -1;
            D.PitchEvent = nullptr;
            D.Reverb = -1;
            D.ReverbEvent = nullptr;
            D.Transpose = 0;
            D.XValue = 0;
        }
        NRPNArray[C].Clear();
        RPNArray[C].Clear();
    }
}

void TMainForm::InsertDefaultControllers()
{
    TSongLockGuard Lock(SongLock);
    // One position count for all channels: each new anchor gets a tick of its own.
    int P = SourceTimeBase + 20;
    for (int C = 0; C < 16; ++C) {
        if (!MidiData[C].Active)
            continue;
        int Target = LastTrackOfChannel(*this, C);
        if (Target < 0)
            Target = LastTrackOfChannel(*this, 16);
        if (Target < 0)
            continue;
        TMyTrack& Track = MidiTrack[Target];
        for (const TDefaultController& D : DefaultControllers) {
            TCtrlRec& Rec = MidiData[C].CtrlArray[D.Controller];
            if (Rec.Value != 255)
                continue;
            const PtrMidiEvent After = SlotFor(Track, P);
            if (!After)
                continue;
            PtrMidiEvent E = nullptr;
            try {
                E = NewChannelEvent(EventPool, P, static_cast<std::uint8_t>(0xB0 + C),
                                    static_cast<std::uint8_t>(D.Controller), static_cast<std::uint8_t>(D.Value));
            } catch (const EMidiError&) {
                throw EMidiError(Tr("Speicherzuordnungsfehler: Bitte mehr Speicher!", "Error allocating memory!"));
            }
            E->DLength = 0;   // an anchor: neither sent nor written until an editor gives it data
            InsertEventAfter(Track, After, E);
            FirstControllers[C][D.Controller] = E;
            Rec = {E, static_cast<std::uint8_t>(D.Value)};
            ++P;
        }
    }
}

void TMainForm::GatherVelocityStatistics(const TNoteTally* Tallied)
{
    for (QLabel* L : L_Velocity)
        L->setText("0");
    for (ChannelVelocityStats& S : NotesVelocities) {
        S.VelocityCount.fill(0);
        S.NoteCount = 0;
        S.VelocityMean = 0;
        S.OrgMax = 0;
        S.OrgMin = 127;
    }
    for (TMyTrack& Track : MidiTrack) {
        Track.TrkNoteValsCnt = Track.TrkNoteValsDelta = Track.TrkNoteValsMax = Track.TrkNoteValsMean = 0;
        Track.TrkNoteValsMin = 127;
    }
    std::unique_ptr<TNoteTally> Own;
    if (!Tallied) {
        Own = std::make_unique<TNoteTally>(Tracks(*this));
        for (int T = 0; T < Tracks(*this); ++T)
            if (!MidiTrack[T].TrkIgnore)
                for (PtrMidiEvent E = MidiTrack[T].TrkFirstEvent; E && E->NextEvent; E = E->NextEvent)
                    Own->Add(T, E);
        Tallied = Own.get();
    }
    for (int C = 0; C < 16; ++C) {
        const TNoteTally::TChannelVelocities& V = Tallied->Channels[C];
        ChannelVelocityStats& S = NotesVelocities[C];
        S.VelocityCount = V.Count;
        S.NoteCount = V.Notes;
        S.VelocityMean = V.Sum;
        S.OrgMax = V.Max;
        S.OrgMin = V.Min;
    }
    const int Tallies = std::min(Tracks(*this), static_cast<int>(Tallied->PerTrack.size()));
    for (int T = 0; T < Tallies; ++T) {
        TMyTrack& Track = MidiTrack[T];
        if (Track.TrkIgnore)
            continue;
        const TNoteTally::TTrackNotes& N = Tallied->PerTrack[static_cast<std::size_t>(T)];
        Track.TrkNoteValsCnt = N.Count;
        Track.TrkNoteValsMax = N.Max;
        Track.TrkNoteValsMin = N.Min;
        const std::int64_t Sum = N.Sum;
        // A minimum of 127 counts as "no notes", also for a track of notes 127 only.
        if (Track.TrkNoteValsMin != 127)
            Track.TrkNoteValsDelta = Track.TrkNoteValsMax - Track.TrkNoteValsMin;
        else
            Track.TrkNoteValsMin = 0;
        if (Track.TrkNoteValsDelta == 0 && Track.TrkNoteValsCnt > 1)
            Track.TrkNoteValsDelta = 1;
        Track.TrkNoteValsMean = Sum != 0 ? static_cast<std::int32_t>(Sum / Track.TrkNoteValsCnt) : 0;
    }
    for (int C = 0; C < 16; ++C) {
        ChannelVelocityStats& S = NotesVelocities[C];
        if (S.NoteCount == 0) {
            L_Velocity[C]->setToolTip(QString());
            continue;
        }
        S.RangeChanged = false;
        S.OrgRange = S.OrgMax - S.OrgMin;
        S.NewRange = S.OrgRange;
        S.NewMax = S.OrgMax;
        S.NewMin = S.OrgMin;
        const int Largest = *std::max_element(S.VelocityCount.begin(), S.VelocityCount.end());
        if (Largest > 100) {
            const float Factor = static_cast<float>(Largest) / 100.0F;   // single precision, as shown
            for (std::int32_t& Count : S.VelocityCount)
                Count = static_cast<std::int32_t>(Round(static_cast<double>(Count) / static_cast<double>(Factor)));
        }
        S.VelocityMean /= S.NoteCount;
        L_Velocity[C]->setToolTip(QString::number(S.VelocityMean));
    }
}

void TMainForm::ShowVolumes()
{
    if (Mixer && Mixer->TB_MasterVol)
        Mixer->TB_MasterVol->setEnabled(true);
    for (int C = 0; C < 16; ++C) {
        TMidiChannelData& D = MidiData[C];
        TCtrlRec& Volume = D.CtrlArray[7];
        if (D.Active && Volume.Value == 255)
            Volume = {nullptr, 100};   // no track to hold a default volume event
        FL_Volume[C]->setText(D.Active ? QString::number(Volume.Value) : QString());
        TB_Volume[C]->setEnabled(D.Active && Volume.Event);
        const QSignalBlocker Block(TB_Volume[C]);   // shows the song's volume; nothing to send
        TB_Volume[C]->setValue(Volume.Value == 255 ? -1 : Volume.Value);
        TB_Volume[C]->setProperty("BitmapIndex", 1);
        TB_Volume[C]->setStyleSheet(QString());
        if (PatchesForm) {
            PatchesForm->L_Patch[C]->setEnabled(D.Active);
            PatchesForm->L_MidiChannel[C]->setText(QString::number(C + 1));
        }
    }
}

void TMainForm::ShowChannelCaptions()
{
    for (int C = 0; C < 16; ++C) {
        L_MChannel[C]->setText(QString::number(C + 1));
        L_MidiChannels[C]->setText(QString::number(C + 1));
        L_MidiChannels[C]->setStyleSheet(QString());   // the form's colour gives way to this one
        SetFontColor(L_MidiChannels[C], BgrColor(6379340));
    }
    L_Transpose->setText("0");
    Transpose_Null->setProperty("Tag", 0);
    Tempo_Null->setProperty("Tag", 0);
    for (QWidget* B : {Tempo_Minus, Tempo_Plus, Transpose_Minus, Transpose_Plus, IT_Mode[0], IT_Mode[1], IT_Mode[2],
                       IT_Mode[3]})
        ShowBitmap(B, GUIBitmapList, 10);
    for (int C = 0; C < 16; ++C) {
        Btn_Mute[C]->setEnabled(true);
        const QString Hint = Tr("Midikanal ", "midi channel ") + QString::number(C + 1);
        for (QPushButton* B : {Btn_Mute[C], Btn_Rec[C], Btn_Solo[C]}) {
            B->setToolTip(Hint);
            ShowBitmap(B, GUIBitmapList, 6);
        }
    }
}
