// Count-in removal on songs built in the data model, with the count-in record set as the reader
// leaves it: track 1 a piano part on channel 1, track 2 the drums of channel 10 with the count-in.
#include "SongFixture.h"
#include "song/QV_RemoveCountIns.h"

#include <algorithm>

namespace {
constexpr int Drums = 9;
constexpr int ClickKey = 42;

struct TCountInCase
{
    const char* Name;
    int Numerator;
    int Denominator;
    int TimeBase;
    std::vector<int> Clicks;      // count-in note-ons of key 42 on channel 10
    int MusicStart;               // channel 10's first other note (key 36)
    int PianoStart;               // channel 1's first note
    int SetupEnd;                 // tick of the piano track's last set-up controller
    bool RemoveEmptyMeasure = true;
    bool Radical = false;
    int ClickLength = 10;
    int Beats = -1;               // the record's count; -1: the number of clicks
    std::vector<int> SideSticks{};   // key 37 notes on channel 10
    int ForeignAt = -1;              // a key 38 note on channel 10
    // Expected
    int ClickEventsLeft = 0;      // note-ons and note-offs of key 42 left on channel 10
    int SideStickEventsLeft = 0;
    int MeasuresRemoved = 0;
};

void PrintTo(const TCountInCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class CountInRemoval : public TSongTest
{
protected:
    TRemoveCountIns Remover{Song};
    int M = 0;
    int End = 0;
    PtrMidiEvent Piano = nullptr;

    static int Power(int Denominator)
    {
        int P = 0;
        while ((1 << P) < Denominator)
            ++P;
        return P;
    }

    // Metre and tempo on track 0, set-up, count-in and music as Case says, and the count-in record.
    void Build(const TCountInCase& Case)
    {
        Song.SourceTimeBase = static_cast<std::uint16_t>(Case.TimeBase);
        M = Case.TimeBase * 4 * Case.Numerator / Case.Denominator;
        End = std::max(Case.MusicStart, Case.PianoStart) + 4 * M;
        MakeTracks(3, End);
        TimeSig(0, 0, Case.Numerator, Power(Case.Denominator));
        Tempo(0, 0, 500000);
        Add(1, 0, 0xB0, 7, 100);
        Add(1, Case.SetupEnd, 0xB0, 10, 64);
        Add(2, 0, 0xB9, 7, 100);
        Add(2, 100, 0xB9, 10, 64);
        for (int Tick : Case.Clicks) {
            On(2, Tick, ClickKey, Drums);
            Off(2, Tick + Case.ClickLength, ClickKey, Drums);
        }
        for (int Tick : Case.SideSticks) {
            On(2, Tick, 37, Drums);
            Off(2, Tick + 10, 37, Drums);
        }
        if (Case.ForeignAt >= 0) {
            On(2, Case.ForeignAt, 38, Drums);
            Off(2, Case.ForeignAt + 10, 38, Drums);
        }
        Piano = On(1, Case.PianoStart, 60);
        Off(1, Case.PianoStart + 100, 60);
        On(2, Case.MusicStart, 36, Drums);
        Off(2, Case.MusicStart + 100, 36, Drums);
        Fn.ReloadTempoTimeSign();

        for (TCountInRec& C : Song.CountInArray)
            C.FirstNotePos = C.ClickPos1 = C.ClickPos2 = End;
        Song.CountInArray[0].FirstNotePos = Case.PianoStart;
        TCountInRec& C = Song.CountInArray[Drums];
        C.CountInClicks = Case.Beats >= 0 ? Case.Beats : static_cast<int>(Case.Clicks.size());
        C.FirstNoteKey = ClickKey;
        if (!Case.Clicks.empty())
            C.ClickPos1 = Case.Clicks[0];
        if (Case.Clicks.size() >= 2)
            C.ClickPos2 = Case.Clicks[1];
        C.FirstNoteTrack = 2;
        C.FirstNotePos = Case.MusicStart;
        Song.CountInIdx = Drums;
        Song.TickPositionOfFirstNote = std::min(Case.PianoStart, Case.MusicStart);
        Song.RemoveCountInRadical = Case.Radical;
    }

    void RunMember(int Numerator, bool RemoveEmptyMeasure)
    {
        switch (Numerator) {
        case 2:
            Remover.Measure24(RemoveEmptyMeasure);
            break;
        case 3:
            Remover.Measure34(RemoveEmptyMeasure);
            break;
        case 4:
            Remover.Measure44(RemoveEmptyMeasure);
            break;
        case 6:
            Remover.Measure68(RemoveEmptyMeasure);
            break;
        default:
            FAIL() << "no member for " << Numerator;
        }
    }

    int NoteEventsOf(int Key) const
    {
        int Count = 0;
        for (PtrMidiEvent E : Inner(2))
            Count += (E->Command == 0x99 || E->Command == 0x89) && E->Value[1] == Key;
        return Count;
    }

    std::vector<PtrMidiEvent> Lyrics(int Track) const
    {
        std::vector<PtrMidiEvent> R;
        for (PtrMidiEvent E : Inner(Track))
            if (E->MType == 5)
                R.push_back(E);
        return R;
    }
};

const std::vector<TCountInCase> Cases = {
    {.Name = "FourFourQuarterCountInAndItsBar", .Numerator = 4, .Denominator = 4, .TimeBase = 384,
     .Clicks = {1536, 1920, 2304, 2688}, .MusicStart = 3072, .PianoStart = 3072, .SetupEnd = 500,
     .MeasuresRemoved = 1},
    {.Name = "HostModeKeepsTheSetUpBar", .Numerator = 4, .Denominator = 4, .TimeBase = 384,
     .Clicks = {1536, 1920, 2304, 2688}, .MusicStart = 3072, .PianoStart = 3072, .SetupEnd = 500,
     .RemoveEmptyMeasure = false, .MeasuresRemoved = 0},
    {.Name = "FourFourEighthClicksStay", .Numerator = 4, .Denominator = 4, .TimeBase = 384,
     .Clicks = {1536, 1728, 1920, 2112}, .MusicStart = 2304, .PianoStart = 2304, .SetupEnd = 500,
     .ClickEventsLeft = 8},
    {.Name = "SixEightEighthClicksGo", .Numerator = 6, .Denominator = 8, .TimeBase = 384,
     .Clicks = {1152, 1344, 1536, 1728, 1920, 2112}, .MusicStart = 2304, .PianoStart = 2304, .SetupEnd = 500,
     .MeasuresRemoved = 1},
    {.Name = "TwoFourWalksToTheSongsFirstNote", .Numerator = 2, .Denominator = 4, .TimeBase = 480,
     .Clicks = {960, 1440, 1920, 2400}, .MusicStart = 2880, .PianoStart = 1920, .SetupEnd = 400,
     .ClickEventsLeft = 4, .MeasuresRemoved = 1},
    {.Name = "ThreeFourWalksToTheChannelsFirstNote", .Numerator = 3, .Denominator = 4, .TimeBase = 480,
     .Clicks = {1440, 1920, 2400}, .MusicStart = 2880, .PianoStart = 1920, .SetupEnd = 400,
     .MeasuresRemoved = 1},
    {.Name = "OtherNoteOfTheChannelEndsTheWalk", .Numerator = 4, .Denominator = 4, .TimeBase = 384,
     .Clicks = {1536, 1920, 2304, 2688}, .MusicStart = 3072, .PianoStart = 3072, .SetupEnd = 500,
     .ForeignAt = 2000, .ClickEventsLeft = 4, .MeasuresRemoved = 1},
    {.Name = "LateSetUpBlocksTheBar", .Numerator = 4, .Denominator = 4, .TimeBase = 384,
     .Clicks = {1536, 1920}, .MusicStart = 2304, .PianoStart = 2304, .SetupEnd = 1000, .MeasuresRemoved = 0},
    {.Name = "EarlySetUpLetsTheBarGo", .Numerator = 4, .Denominator = 4, .TimeBase = 384,
     .Clicks = {1536, 1920}, .MusicStart = 2304, .PianoStart = 2304, .SetupEnd = 500, .MeasuresRemoved = 1},
    {.Name = "HostModeRemovesOneBarBehindTheSetUpBar", .Numerator = 4, .Denominator = 4, .TimeBase = 384,
     .Clicks = {1536, 1920, 2304, 2688, 3072, 3456, 3840, 4224}, .MusicStart = 4608, .PianoStart = 4608,
     .SetupEnd = 500, .RemoveEmptyMeasure = false, .MeasuresRemoved = 1},
    {.Name = "TwoEmptyBarsGoTogether", .Numerator = 4, .Denominator = 4, .TimeBase = 384,
     .Clicks = {1536, 1920, 2304, 2688, 3072, 3456, 3840, 4224}, .MusicStart = 4608, .PianoStart = 4608,
     .SetupEnd = 500, .MeasuresRemoved = 2},
    {.Name = "NineBeatsAreNoFourFourCountIn", .Numerator = 4, .Denominator = 4, .TimeBase = 384,
     .Clicks = {1536, 1920, 2304, 2688, 3072, 3456, 3840, 4224, 4608}, .MusicStart = 4992, .PianoStart = 4992,
     .SetupEnd = 500, .ClickEventsLeft = 18},
    {.Name = "TwoFourTakesAtMostSevenBeats", .Numerator = 2, .Denominator = 4, .TimeBase = 480,
     .Clicks = {960, 1440, 1920, 2400, 2880, 3360, 3840, 4320}, .MusicStart = 4800, .PianoStart = 4800,
     .SetupEnd = 400, .ClickEventsLeft = 16},
    {.Name = "SixEightTakesElevenBeats", .Numerator = 6, .Denominator = 8, .TimeBase = 384,
     .Clicks = {1152, 1344, 1536, 1728, 1920, 2112, 2304, 2496, 2688, 2880, 3072}, .MusicStart = 3456,
     .PianoStart = 3456, .SetupEnd = 500, .MeasuresRemoved = 2},
    {.Name = "NoCountInFoundChangesNothing", .Numerator = 4, .Denominator = 4, .TimeBase = 384, .Clicks = {},
     .MusicStart = 3072, .PianoStart = 3072, .SetupEnd = 500, .Beats = 3},
    {.Name = "HeldLastClickLosesItsNoteOff", .Numerator = 4, .Denominator = 4, .TimeBase = 384,
     .Clicks = {1536, 1920, 2304, 2688}, .MusicStart = 3072, .PianoStart = 3072, .SetupEnd = 500,
     .ClickLength = 500, .MeasuresRemoved = 1},
    {.Name = "RadicalTakesTheSideSticks", .Numerator = 4, .Denominator = 4, .TimeBase = 384,
     .Clicks = {1536, 1920, 2304, 2688}, .MusicStart = 3072, .PianoStart = 3072, .SetupEnd = 500,
     .Radical = true, .SideSticks = {2800}, .MeasuresRemoved = 1},
    {.Name = "WithoutRadicalTheSideSticksStay", .Numerator = 4, .Denominator = 4, .TimeBase = 384,
     .Clicks = {1536, 1920, 2304, 2688}, .MusicStart = 3072, .PianoStart = 3072, .SetupEnd = 500,
     .SideSticks = {2800}, .SideStickEventsLeft = 2, .MeasuresRemoved = 1},
};

class CountInCases : public CountInRemoval, public ::testing::WithParamInterface<TCountInCase>
{
};

TEST_P(CountInCases, RemovesWhatTheRulesAllow)
{
    const TCountInCase& Case = GetParam();
    Build(Case);
    const std::size_t Events = Song.EventPool.Count();
    const int FirstNote = Song.TickPositionOfFirstNote;

    RunMember(Case.Numerator, Case.RemoveEmptyMeasure);

    EXPECT_EQ(NoteEventsOf(ClickKey), Case.ClickEventsLeft);
    EXPECT_EQ(NoteEventsOf(37), Case.SideStickEventsLeft);
    const int Shift = Case.MeasuresRemoved * M;
    EXPECT_EQ(Piano->Position, Case.PianoStart - Shift);
    EXPECT_EQ(Song.TickPositionOfFirstNote, FirstNote - Shift);
    EXPECT_EQ(Song.MaxSongPosition, End - Shift);
    EXPECT_EQ(Song.MidiTrack[1].TrkLastEvent->Position, End - Shift);
    EXPECT_EQ(Song.CountInArray[Drums].FirstNotePos, Case.MusicStart - Shift);
    for (int T = 0; T < 3; ++T)
        ExpectListIntact(T);
    EXPECT_EQ(Song.EventPool.Count(), Events) << "removed events are unlinked, not freed";
}

INSTANTIATE_TEST_SUITE_P(Members, CountInCases, ::testing::ValuesIn(Cases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(CountInRemoval, LyricsOfTheRemovedBarsFollowTheBarStartInTheirOrder)
{
    Build(Cases[0]);
    const PtrMidiEvent A = Meta(1, 2000, 5, "A");
    const PtrMidiEvent B = Meta(1, 2400, 5, "B");
    Song.HyphenArray = {THyphens{.MidiEvent = A, .TickPosition = 2000}, THyphens{.MidiEvent = B, .TickPosition = 2400}};
    Song.HyphenArrayElements = 2;

    Remover.Measure44(true);

    EXPECT_EQ(Piano->Position, M);
    ASSERT_EQ(Lyrics(1), (std::vector<PtrMidiEvent>{A, B}));
    EXPECT_EQ(A->Position, M + 4);
    EXPECT_EQ(B->Position, M + 8);
    EXPECT_EQ(Song.HyphenArray[0].TickPosition, M + 4);
    EXPECT_EQ(Song.HyphenArray[1].TickPosition, M + 8);
    ExpectListIntact(1);
}

TEST_F(CountInRemoval, LyricRunsOfSeveralTracksEachMoveInTheirOwnTrack)
{
    Build(Cases[0]);
    Meta(0, 1000, 6, "Intro");   // a marker before the bar: a lyric moved back with the bar would pass it
    const PtrMidiEvent A = Meta(0, 1700, 5, "A");
    const PtrMidiEvent B = Meta(0, 1800, 5, "B");
    const PtrMidiEvent C = Meta(1, 2000, 5, "C");
    const PtrMidiEvent D = Meta(1, 2400, 5, "D");

    Remover.Measure44(true);

    EXPECT_EQ(Piano->Position, M);
    EXPECT_EQ(Lyrics(0), (std::vector<PtrMidiEvent>{A, B}));
    EXPECT_EQ(Lyrics(1), (std::vector<PtrMidiEvent>{C, D}));
    for (const PtrMidiEvent E : {A, B, C, D}) {
        EXPECT_GT(E->Position, M) << E->Meta;
        EXPECT_LE(E->Position, Piano->Position + 16) << E->Meta;
    }
    for (int T = 0; T < 3; ++T)
        ExpectListIntact(T);
    EXPECT_TRUE(Fn.CheckMidiData());
}

TEST_F(CountInRemoval, ManyLyricsNeedRoomBehindTheSetUp)
{
    // Each lyric of the run asks for 4 more ticks of gap: the 2572 ticks between the last set-up
    // event and the music hold a bar and 259 lyrics, not 260.
    Build(Cases[0]);
    for (int I = 0; I < 260; ++I)
        Meta(1, 1600 + I, 5, "x");
    Remover.Measure44(true);
    EXPECT_EQ(Piano->Position, 3072);
    EXPECT_EQ(Lyrics(1).front()->Position, 1600);
}

class CountInOnLoad : public CountInRemoval
{
protected:
    void SetUp() override
    {
        CountInRemoval::SetUp();
        Build(Cases[0]);
        Tempo(0, 3072, 400000);   // the music brings its own tempo
        Fn.ReloadTempoTimeSign();
        Song.RemoveCountIn = true;
    }
};

TEST_F(CountInOnLoad, RemovesAndRebuildsTheTempoMapFromTheMovedEvents)
{
    Remover.RemoveCountInOnLoad(Fn, false);
    EXPECT_EQ(Song.TickOrgPosOfFirstNote, 3072);
    EXPECT_EQ(Song.TickPositionOfFirstNote, 1536);
    EXPECT_EQ(NoteEventsOf(ClickKey), 0);
    ASSERT_EQ(Song.SourceTempoElements, 3);
    EXPECT_EQ(Song.SourceTempo[1].SongPosition, 1536);
    EXPECT_EQ(Song.SourceTempo[1].TempoLongInt, 400000);
}

TEST_F(CountInOnLoad, HostModeKeepsTheSetUpBarAndTheArrays)
{
    Song.SourceTempo[1].Tempo = 77;   // would be rebuilt by a reload
    Remover.RemoveCountInOnLoad(Fn, true);
    EXPECT_EQ(NoteEventsOf(ClickKey), 0);
    EXPECT_EQ(Song.TickPositionOfFirstNote, 3072);
    EXPECT_EQ(Song.SourceTempo[1].Tempo, 77);
}

TEST_F(CountInOnLoad, SwitchedOffTheCountInCountsAsTheFirstNotes)
{
    Song.RemoveCountIn = false;
    Remover.RemoveCountInOnLoad(Fn, false);
    EXPECT_EQ(NoteEventsOf(ClickKey), 8);
    EXPECT_EQ(Song.TickOrgPosOfFirstNote, 3072);
    EXPECT_EQ(Song.TickPositionOfFirstNote, 1536);
}

TEST_F(CountInOnLoad, NoMemberForTheNumeratorStillReloadsTheArrays)
{
    Song.TimeSignature[0].Numerator = 5;
    for (PtrMidiEvent E : Inner(0))
        if (E->MType == 0x58)
            E->Meta[0] = 5;
    Remover.RemoveCountInOnLoad(Fn, false);
    EXPECT_EQ(NoteEventsOf(ClickKey), 8);
    EXPECT_EQ(Song.TickPositionOfFirstNote, 3072);
    EXPECT_EQ(Song.SourceTempoElements, 3);
    EXPECT_EQ(Song.TimeSignature[0].Numerator, 5);
}

TEST_F(CountInOnLoad, WithoutACountInTrackNothingRuns)
{
    Song.CountInArray[Drums].FirstNoteTrack = -1;
    Song.SourceTempo[1].Tempo = 77;
    Remover.RemoveCountInOnLoad(Fn, false);
    EXPECT_EQ(NoteEventsOf(ClickKey), 8);
    EXPECT_EQ(Song.SourceTempo[1].Tempo, 77);
}
}
