#include "drums/QV_DrumNRPN.h"

#include "song/SongFixture.h"

namespace {
struct TCc
{
    int Position;
    int Controller;
    int Value;
    bool operator==(const TCc&) const = default;
};

std::ostream& operator<<(std::ostream& Out, const TCc& C)
{
    return Out << "{" << C.Position << ", " << C.Controller << ", " << C.Value << "}";
}

class DrumNRPN : public TSongTest
{
protected:
    void SetUp() override
    {
        TSongTest::SetUp();
        MakeTracks(2, 10000);
        Song.MidiFileFormat = 1;
    }
    // A parameter group: parameter MSB controller (99 NRPN, 101 RPN), MSB, LSB, data, on channel Ch.
    void Group(int Track, int At, int MsbController, int Msb, int Lsb, int Data, int Ch = 9)
    {
        const auto Status = static_cast<std::uint8_t>(0xB0 + Ch);
        Add(Track, At, Status, static_cast<std::uint8_t>(MsbController), static_cast<std::uint8_t>(Msb));
        Add(Track, At + 1, Status, static_cast<std::uint8_t>(MsbController - 1), static_cast<std::uint8_t>(Lsb));
        Add(Track, At + 2, Status, 6, static_cast<std::uint8_t>(Data));
    }
    std::vector<TCc> Controls(int Track, int Ch = 9) const
    {
        std::vector<TCc> R;
        for (PtrMidiEvent E : Inner(Track))
            if (E->Command == 0xB0 + Ch)
                R.push_back({E->Position, E->Value[1], E->Value[2]});
        return R;
    }
    TDrumsRec& Drum(int Note, int Ch = 9) { return Song.MidiData[Ch].DrumArray[Note]; }
};
}

TEST_F(DrumNRPN, GroupsAreReadIntoTheDrumNotesAndTablesAndRemoved)
{
    Group(1, 100, 99, 24, 36, 70);    // pitch of note 36
    Group(1, 110, 99, 26, 38, 90);    // level of note 38
    Group(1, 120, 99, 29, 36, 10);    // reverb
    Group(1, 130, 99, 20, 42, 55);    // low-pass
    Group(1, 140, 99, 1, 8, 77);      // any other NRPN: the table
    Group(1, 150, 101, 0, 2, 64);     // RPN
    Group(1, 160, 99, 24, 36, 71);    // read later: overwrites
    Add(1, 170, 0xB9, 101, 127);      // RPN null: removed
    Add(1, 171, 0xB9, 100, 127);
    Group(1, 180, 99, 24, 36, 5, 3);  // another channel: left alone
    const PtrMidiEvent Volume = Add(1, 190, 0xB9, 7, 100);

    ReadAndRemoveDrumsNRPNsRPNs(Song, 9, {});

    EXPECT_EQ(Drum(36).Pitch, 71);
    EXPECT_EQ(Drum(38).Level, 90);
    EXPECT_EQ(Drum(36).Reverb, 10);
    EXPECT_EQ(Drum(42).LowPass, 55);
    EXPECT_EQ(Song.NRPNArray[9](1, 8), 77);
    EXPECT_EQ(Song.RPNArray[9](0, 2), 64);
    EXPECT_EQ(Song.NRPNArray[9](24, 36), -1);   // drum parameters do not go to the table
    EXPECT_EQ(Controls(1), (std::vector<TCc>{{190, 7, 100}}));
    EXPECT_EQ(Controls(1, 3).size(), 3u);
    EXPECT_EQ(Inner(1).back(), Volume);
    ExpectListIntact(1);   // the counter follows the removals
}

TEST_F(DrumNRPN, ParameterNumbersOutsideTheTablesAreSkippedAndTheReadingGoesOn)
{
    Group(1, 100, 99, 127, 36, 70);   // MSB 127
    Group(1, 110, 99, 24, 127, 70);   // LSB 127
    Group(1, 120, 99, 24, 40, 33);
    Add(1, 130, 0xB9, 6, 50);         // a data entry without a new parameter number stays

    ReadAndRemoveDrumsNRPNsRPNs(Song, 9, {});

    EXPECT_EQ(Drum(36).Pitch, -1);
    EXPECT_EQ(Drum(40).Pitch, 33);
    EXPECT_EQ(Controls(1), (std::vector<TCc>{{100, 99, 127}, {101, 98, 36}, {102, 6, 70}, {110, 99, 24},
                                            {111, 98, 127}, {112, 6, 70}, {130, 6, 50}}));
    ExpectListIntact(1);
}

TEST_F(DrumNRPN, MainWindowReadsOnlyUpToTheFirstNoteAndTakesDataEntryLsbs)
{
    Group(1, 100, 99, 24, 36, 70);
    const PtrMidiEvent Lsb = Add(1, 105, 0xB9, 38, 3);
    Song.MidiData[9].CtrlArray[38] = {Lsb, 3};
    Song.FirstControllers[9][38] = Lsb;
    const PtrMidiEvent Entry = Add(1, 106, 0xB9, 6, 1);   // no parameter selected: stays
    Song.MidiData[9].CtrlArray[6] = {Entry, 1};
    Group(1, 600, 99, 24, 38, 20);   // after the first note: stays where it is
    Add(1, 610, 0xB9, 38, 4);

    ReadAndRemoveDrumsNRPNsRPNs(Song, 9, {.UpToTick = 500, .RemoveDataEntryLsb = true});

    EXPECT_EQ(Drum(36).Pitch, 70);
    EXPECT_EQ(Drum(38).Pitch, -1);
    EXPECT_EQ(Song.MidiData[9].CtrlArray[38].Event, nullptr);
    EXPECT_EQ(Song.MidiData[9].CtrlArray[38].Value, 255);
    EXPECT_EQ(Song.FirstControllers[9][38], nullptr);
    EXPECT_EQ(Song.MidiData[9].CtrlArray[6].Event, Entry);
    EXPECT_EQ(Controls(1), (std::vector<TCc>{{106, 6, 1}, {600, 99, 24}, {601, 98, 38}, {602, 6, 20}, {610, 38, 4}}));
    ExpectListIntact(1);
}

TEST_F(DrumNRPN, InsertWritesOneBlockOfGroupsClosedByTheRpnNull)
{
    Drum(36).Level = 100;
    Drum(36).Pitch = 60;
    Drum(35).Pitch = 62;
    Drum(40).Reverb = 0;
    Drum(40).LowPass = 30;
    Drum(40).Transpose = 2;          // written for the note it is saved as
    Drum(120).Pitch = 64;
    Drum(120).Transpose = 10;        // would leave 0-127: the note keeps its number
    Song.NRPNArray[9](1, 8) = 77;
    Song.RPNArray[9](0, 0) = 2;

    const int Groups = InsertDrumsNRPNsRPNs(Song, &Fn, 9, 1);

    EXPECT_EQ(Groups, 8);
    const std::vector<TCc> Expected = {
        {960, 99, 24},   {962, 98, 35},   {964, 6, 62},    {966, 99, 24},   {968, 98, 36},   {970, 6, 60},
        {972, 99, 24},   {974, 98, 120},  {976, 6, 64},    {978, 99, 29},   {980, 98, 42},   {982, 6, 0},
        {984, 99, 20},   {986, 98, 42},   {988, 6, 30},    {990, 99, 26},   {992, 98, 36},   {994, 6, 100},
        {996, 99, 1},    {998, 98, 8},    {1000, 6, 77},   {1002, 101, 0},  {1004, 100, 0},  {1006, 6, 2},
        {1008, 101, 127}, {1010, 100, 127}};
    EXPECT_EQ(Controls(1), Expected);
    EXPECT_EQ(Drum(36).LevelEvent->Position, 994);
    EXPECT_EQ(Drum(40).ReverbEvent->Position, 982);
    for (PtrMidiEvent E : Inner(1)) {
        EXPECT_LE(E->Value[1], 127);
        EXPECT_LE(E->Value[2], 127);
    }
    ExpectListIntact(1);

    // Read back, the block gives the same values and leaves nothing behind.
    for (TDrumsRec& D : Song.MidiData[9].DrumArray)
        D.Pitch = D.Level = D.Reverb = D.LowPass = -1;
    Song.NRPNArray[9].Clear();
    Song.RPNArray[9].Clear();
    ReadAndRemoveDrumsNRPNsRPNs(Song, 9, {});
    EXPECT_EQ(Drum(35).Pitch, 62);
    EXPECT_EQ(Drum(42).LowPass, 30);
    EXPECT_EQ(Drum(120).Pitch, 64);
    EXPECT_EQ(Song.NRPNArray[9](1, 8), 77);
    EXPECT_EQ(Song.RPNArray[9](0, 0), 2);
    EXPECT_TRUE(Controls(1).empty());
}

TEST_F(DrumNRPN, InsertPlacesTheBlockAndChoosesItsTrack)
{
    struct TCase
    {
        const char* Name;
        int Format;
        int DrumTrack;
        int ProgramAt;   // -1: no program change
        int Track;       // where the block lands; -1 nowhere
        int First;
    };
    const TCase Cases[] = {
        {"NoProgramChange", 1, 1, -1, 1, 960},
        {"EarlyProgramChange", 1, 1, 959, 1, 960},
        {"LateProgramChange", 1, 1, 960, 1, 970},
        {"Format0", 0, 1, -1, 0, 960},
        {"NoDrumTrack", 1, -1, -1, 0, 960},
        {"TrackBeyondTheSong", 1, 7, -1, -1, 0},
        {"TrackPast127", 1, 135, -1, 135, 960},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        Song.ClearMidiMemory();
        MakeTracks(C.DrumTrack == 135 ? 140 : 2, 10000);
        Song.MidiFileFormat = static_cast<std::uint8_t>(C.Format);
        Song.FirstPatches[9] = C.ProgramAt >= 0 ? Add(1, C.ProgramAt, 0xC9, 0) : nullptr;
        Song.MidiData[9].DrumArray = {};
        Drum(36).Pitch = 60;
        const int Groups = InsertDrumsNRPNsRPNs(Song, &Fn, 9, C.DrumTrack);
        EXPECT_EQ(Groups, C.Track < 0 ? 0 : 1);
        for (int T = 0; T < Song.NumberOfSourceTracks; ++T) {
            const std::vector<TCc> Cc = Controls(T);
            if (T == C.Track) {
                ASSERT_EQ(Cc.size(), 5u);
                EXPECT_EQ(Cc[0], (TCc{C.First, 99, 24}));
                EXPECT_EQ(Cc[4], (TCc{C.First + 8, 100, 127}));
            } else {
                EXPECT_TRUE(Cc.empty()) << "track " << T;
            }
        }
    }
    // Nothing set, nothing written: no RPN null either.
    Song.MidiData[9].DrumArray = {};
    Song.ClearMidiMemory();
    MakeTracks(2, 10000);
    EXPECT_EQ(InsertDrumsNRPNsRPNs(Song, &Fn, 9, 1), 0);
    EXPECT_TRUE(Controls(1).empty());
}

TEST_F(DrumNRPN, TheMainWindowFindsItsOwnBlockBehindTheFirstNote)
{
    Drum(36).Pitch = 60;
    Song.NRPNArray[9](1, 8) = 77;
    ASSERT_EQ(InsertDrumsNRPNsRPNs(Song, &Fn, 9, 1), 2);   // at 960 .. 970, closed at 972
    On(1, 100, 36, 9);
    Group(1, 500, 99, 24, 38, 20);    // between the first note and the block: a change in the song
    Group(1, 2000, 99, 24, 40, 30);   // behind the block: the same
    Drum(36).Pitch = -1;
    Song.NRPNArray[9].Clear();

    ReadAndRemoveDrumsNRPNsRPNs(Song, 9, {.UpToTick = 100, .RemoveDataEntryLsb = true,
                                          .SetupBlockAt = DrumSetupBlockTick(Song, 9)});

    EXPECT_EQ(Drum(36).Pitch, 60);
    EXPECT_EQ(Song.NRPNArray[9](1, 8), 77);
    EXPECT_EQ(Drum(38).Pitch, -1);
    EXPECT_EQ(Drum(40).Pitch, -1);
    EXPECT_EQ(Controls(1), (std::vector<TCc>{{500, 99, 24}, {501, 98, 38}, {502, 6, 20}, {2000, 99, 24},
                                            {2001, 98, 40}, {2002, 6, 30}}));
    ExpectListIntact(1);
}
