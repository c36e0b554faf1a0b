#include "ChannelFixture.h"

#include "patches/QV_Patches.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace {
struct TCc
{
    int Position;
    int Status;
    int Controller;
    int Value;
    int DLength;
    bool operator==(const TCc&) const = default;
};

std::ostream& operator<<(std::ostream& Out, const TCc& C)
{
    return Out << "{" << C.Position << ", " << std::hex << C.Status << std::dec << ", " << C.Controller << ", "
               << C.Value << ", " << C.DLength << "}";
}

std::vector<TCc> ControlChanges(const TMyTrack& T)
{
    std::vector<TCc> R;
    for (PtrMidiEvent E = T.TrkFirstEvent; E; E = E->NextEvent)
        if ((E->Command & 0xF0) == 0xB0)
            R.push_back({E->Position, E->Command, E->Value[1], E->Value[2], E->DLength});
    return R;
}

// The eleven default first controllers of a channel from tick At on, as switched-off anchors.
std::vector<TCc> Defaults(int Status, int At)
{
    const int Table[][2] = {{7, 100}, {10, 64}, {11, 127}, {71, 64}, {72, 64}, {73, 64},
                            {74, 64}, {91, 40}, {93, 0},   {94, 0},  {1, 0}};
    std::vector<TCc> R;
    for (const auto& K : Table)
        R.push_back({At++, Status, K[0], K[1], 0});
    return R;
}

TTrackBytes Notes(int Channel, int Length = 2000)
{
    const auto On = static_cast<std::uint8_t>(0x90 + Channel);
    const auto Off = static_cast<std::uint8_t>(0x80 + Channel);
    return std::move(TTrackBytes().Ev(0, {On, 60, 100}).Ev(static_cast<std::uint32_t>(Length), {Off, 60, 0}).End(0));
}

TTrackBytes Conductor()
{
    return std::move(TTrackBytes().Meta(0, 0x51, std::string("\x07\xA1\x20", 3)).End(0));
}
}

class ChannelState : public TChannelTest
{
};

TEST_F(ChannelState, ActiveChannelsGetDefaultControllersThatAreNeverSaved)
{
    Load(TSmfBuilder(480).Track(Conductor()).Track(Notes(2)).Track(Notes(4)).Bytes());

    // One position count for both channels: channel 3 from 480 + 20, channel 5 right after.
    EXPECT_EQ(ControlChanges(F->MidiTrack[1]), Defaults(0xB2, 500));
    EXPECT_EQ(ControlChanges(F->MidiTrack[2]), Defaults(0xB4, 511));
    for (const TMyTrack& T : F->MidiTrack)
        EXPECT_EQ(T.TrkEventCounter, CountEvents(T));
    const TCtrlRec& Pan = F->MidiData[2].CtrlArray[10];
    ASSERT_NE(Pan.Event, nullptr);
    EXPECT_EQ(Pan.Value, 64);
    EXPECT_EQ(F->FirstControllers[2][10], Pan.Event);
    EXPECT_EQ(F->FL_Volume[2]->text(), "100");
    EXPECT_TRUE(F->TB_Volume[2]->isEnabled());

    const auto Saved = SavedAndRead();
    int Controllers = 0;
    for (const TMyTrack& T : Saved->MidiTrack)
        Controllers += static_cast<int>(ControlChanges(T).size());
    EXPECT_EQ(Controllers, 0);
}

TEST_F(ChannelState, DefaultControllersNeedATargetTrackAndAPlaceInIt)
{
    Frame(5, 5000);
    F->MidiTrack[1].TrkMidiIndex = 0;    // channel 1, with a volume of its own
    F->MidiTrack[2].TrkMidiIndex = 5;    // channel 6, a track that ends before the first default
    F->MidiTrack[2].TrkLastEvent->Position = 300;
    F->MidiTrack[3].TrkMidiIndex = 6;    // channel 7
    F->MidiTrack[4].TrkMidiIndex = 16;   // several channels, but ignored: never a target, so
    F->MidiTrack[4].TrkIgnore = true;    // channel 2 has no track for its defaults
    const PtrMidiEvent Volume = Add(1, 10, 0xB0, 7, 90);
    Add(1, 20, 0x90, 60, 100);
    Add(2, 20, 0x95, 60, 100);
    Add(3, 20, 0x96, 60, 100);
    for (const int C : {0, 1, 5, 6})
        F->MidiData[C].Active = true;    // channel 2 is active without any track

    F->BuildChannelState();

    std::vector<TCc> Expected = {{10, 0xB0, 7, 90, 3}};
    for (const TCc& C : Defaults(0xB0, 499))
        if (C.Controller != 7)
            Expected.push_back(C);
    EXPECT_EQ(ControlChanges(F->MidiTrack[1]), Expected);
    EXPECT_TRUE(ControlChanges(F->MidiTrack[2]).empty());
    EXPECT_EQ(ControlChanges(F->MidiTrack[3]), Defaults(0xB6, 510));   // the count did not move for channel 6
    EXPECT_TRUE(ControlChanges(F->MidiTrack[4]).empty());

    struct TStrip
    {
        int Channel;
        QString Label;
        bool Fader;
        int Position;
    };
    for (const TStrip& S : {TStrip{0, "90", true, 90}, TStrip{1, "100", false, 100}, TStrip{5, "100", false, 100},
                            TStrip{6, "100", true, 100}, TStrip{7, "", false, 0}}) {
        SCOPED_TRACE(S.Channel);
        EXPECT_EQ(F->FL_Volume[S.Channel]->text(), S.Label);
        EXPECT_EQ(F->TB_Volume[S.Channel]->isEnabled(), S.Fader);
        EXPECT_EQ(F->TB_Volume[S.Channel]->value(), S.Position);
        EXPECT_EQ(PatchesForm->L_Patch[S.Channel]->isEnabled(), F->MidiData[S.Channel].Active);
    }
    EXPECT_EQ(F->MidiData[0].CtrlArray[7].Event, Volume);
    EXPECT_EQ(F->MidiData[1].CtrlArray[7].Event, nullptr);
    EXPECT_EQ(F->MidiData[1].CtrlArray[7].Value, 100);
}

TEST_F(ChannelState, VelocityAndNoteStatistics)
{
    Frame(8, 100000);
    for (int I = 0; I < 250; ++I)
        Add(1, I * 10, 0x90, 60, 100);
    for (int I = 0; I < 150; ++I)
        Add(2, I * 10, 0x91, 60, 64);
    for (int I = 0; I < 75; ++I)
        Add(2, 5 + I * 10, 0x91, 62, 32);
    Add(3, 0, 0x93, 127, 50);
    Add(3, 10, 0x93, 127, 0);   // velocity 0 still counts as a note with velocity 0
    Add(4, 0, 0x93, 127, 60);
    Add(5, 0, 0x93, 60, 70);
    Add(6, 0, 0x94, 70, 90);
    F->MidiTrack[6].TrkIgnore = true;
    const PtrMidiEvent Off = Add(7, 0, 0x95, 50, 50);
    Off->DLength = 0;           // counted whatever its data length
    F->L_Velocity[2]->setToolTip("old");

    F->GatherVelocityStatistics();

    const ChannelVelocityStats& A = F->NotesVelocities[0];
    EXPECT_EQ(A.VelocityCount[100], 100);
    EXPECT_EQ(std::count(A.VelocityCount.begin(), A.VelocityCount.end(), 0), 127);
    EXPECT_EQ(A.NoteCount, 250);
    EXPECT_EQ(A.VelocityMean, 100);
    EXPECT_EQ(A.OrgMin, 100);
    EXPECT_EQ(A.OrgMax, 100);
    EXPECT_EQ(A.OrgRange, 0);
    EXPECT_EQ(A.NewMin, 100);
    EXPECT_FALSE(A.RangeChanged);
    EXPECT_EQ(F->L_Velocity[0]->toolTip(), "100");
    EXPECT_EQ(F->L_Velocity[0]->text(), "0");

    const ChannelVelocityStats& B = F->NotesVelocities[1];
    EXPECT_EQ(B.VelocityCount[64], 100);
    EXPECT_EQ(B.VelocityCount[32], 50);
    EXPECT_EQ(B.VelocityMean, (150 * 64 + 75 * 32) / 225);
    EXPECT_EQ(B.OrgRange, 32);

    EXPECT_EQ(F->NotesVelocities[2].NoteCount, 0);
    EXPECT_EQ(F->L_Velocity[2]->toolTip(), "");
    EXPECT_EQ(F->NotesVelocities[3].OrgMin, 0);
    EXPECT_EQ(F->NotesVelocities[3].OrgMax, 70);
    EXPECT_EQ(F->NotesVelocities[4].NoteCount, 0);   // only on an ignored track
    EXPECT_EQ(F->NotesVelocities[5].NoteCount, 1);

    struct TTrackStats
    {
        int Track, Count, Min, Max, Delta, Mean;
    };
    for (const TTrackStats& T : {TTrackStats{0, 0, 0, 0, 0, 0}, TTrackStats{2, 225, 60, 62, 2, 60},
                                 TTrackStats{3, 2, 0, 127, 1, 127}, TTrackStats{4, 1, 0, 127, 0, 127},
                                 TTrackStats{5, 1, 60, 60, 0, 60}, TTrackStats{6, 0, 127, 0, 0, 0}}) {
        SCOPED_TRACE(T.Track);
        const TMyTrack& M = F->MidiTrack[T.Track];
        EXPECT_EQ(M.TrkNoteValsCnt, T.Count);
        EXPECT_EQ(M.TrkNoteValsMin, T.Min);
        EXPECT_EQ(M.TrkNoteValsMax, T.Max);
        EXPECT_EQ(M.TrkNoteValsDelta, T.Delta);
        EXPECT_EQ(M.TrkNoteValsMean, T.Mean);
    }
}

TEST_F(ChannelState, StripCaptionsAndHintsAreSetAgain)
{
    F->Tempo_Null->setProperty("Tag", 3);
    F->Btn_Mute[4]->setEnabled(false);
    F->L_MChannel[4]->setText("x");
    Load(TSmfBuilder(480).Track(Conductor()).Track(Notes(2)).Bytes());

    EXPECT_EQ(F->L_MChannel[4]->text(), "5");
    EXPECT_EQ(F->L_MidiChannels[15]->text(), "16");
    EXPECT_EQ(FontColor(F->L_MidiChannels[0]), QColor(0x4C, 0x57, 0x61));
    EXPECT_EQ(F->L_Transpose->text(), "0");
    EXPECT_EQ(F->Tempo_Null->property("Tag").toInt(), 0);
    EXPECT_EQ(F->IT_Mode[3]->property("BitmapIndex").toInt(), 10);
    EXPECT_TRUE(F->Btn_Mute[4]->isEnabled());
    EXPECT_EQ(F->Btn_Rec[2]->toolTip(), "midi channel 3");
    EXPECT_EQ(F->Btn_Solo[15]->property("BitmapIndex").toInt(), 6);
    EXPECT_EQ(PatchesForm->L_MidiChannel[9]->text(), "10");
    EXPECT_TRUE(PatchesForm->L_Patch[2]->isEnabled());
    EXPECT_FALSE(PatchesForm->L_Patch[3]->isEnabled());
    EXPECT_EQ(F->FL_Volume[3]->text(), "");

    F->CurrLanguage = "Deutsch";
    F->ShowChannelCaptions();
    EXPECT_EQ(F->Btn_Mute[0]->toolTip(), "Midikanal 1");
}

TEST_F(ChannelState, NotesTalliedInTheFirstValuesWalkMatchWalksOfTheirOwn)
{
    TTrackBytes Drums;
    Drums.Ev(0, {0x99, 36, 90}).Ev(10, {0x99, 36, 0}).Ev(10, {0x99, 38, 101}).Ev(10, {0x89, 38, 0});
    Drums.Ev(10, {0x99, 36, 70}).Ev(10, {0x89, 36, 0});
    Load(TSmfBuilder(480).Track(Conductor()).Track(Drums.End(0)).Track(Notes(4)).Bytes());

    const auto Snapshot = [&] {
        std::vector<std::tuple<int, int, bool, int, int, PtrMidiEvent>> R;
        for (int C = 0; C < 16; ++C) {
            R.emplace_back(C, -1, false, F->MidiData[C].ActiveNotes, F->MidiData[C].DrumPart, nullptr);
            for (int N = 0; N < 128; ++N) {
                const TDrumsRec& D = F->MidiData[C].DrumArray[N];
                R.emplace_back(C, N, D.Active, D.NotesCnt, D.MeanVelocity, D.FirstEvent);
            }
        }
        return R;
    };
    const auto Loaded = Snapshot();
    EXPECT_EQ(F->MidiData[9].DrumArray[36].NotesCnt, 2);
    EXPECT_EQ(F->MidiData[9].DrumArray[36].MeanVelocity, 80);
    EXPECT_EQ(F->MidiData[9].ActiveNotes, 2);
    EXPECT_EQ(F->MidiData[4].ActiveNotes, 1);

    const auto Statistics = [&] {
        std::vector<std::int64_t> R;
        for (const ChannelVelocityStats& S : F->NotesVelocities) {
            R.insert(R.end(), S.VelocityCount.begin(), S.VelocityCount.end());
            R.insert(R.end(), {S.NoteCount, S.VelocityMean, S.OrgMax, S.OrgMin, S.OrgRange});
        }
        for (const TMyTrack& T : F->MidiTrack)
            R.insert(R.end(), {T.TrkNoteValsCnt, T.TrkNoteValsDelta, T.TrkNoteValsMax, T.TrkNoteValsMin,
                               T.TrkNoteValsMean});
        return R;
    };
    const auto LoadedStatistics = Statistics();
    EXPECT_EQ(F->NotesVelocities[9].NoteCount, 3);
    EXPECT_EQ(F->MidiTrack[1].TrkNoteValsMax, 38);

    F->ResetDrumAndParameterTables();
    F->CountDrumNotes();
    EXPECT_EQ(Snapshot(), Loaded);
    F->GatherVelocityStatistics();
    EXPECT_EQ(Statistics(), LoadedStatistics);
}
