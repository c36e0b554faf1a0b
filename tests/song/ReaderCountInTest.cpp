// Count-in detection while a song is read.
#include "ReaderSupport.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {
struct TNote
{
    int Tick;
    std::uint8_t Key;
};

// Note-ons (with short note-offs as velocity-0 note-ons) on one channel, in tick order.
TTrackBytes Notes(std::uint8_t Channel, const std::vector<TNote>& List, TTrackBytes Track = TTrackBytes())
{
    int Now = 0;
    for (const TNote& N : List) {
        Track.Ev(static_cast<std::uint32_t>(N.Tick - Now), {static_cast<std::uint8_t>(0x90 | Channel), N.Key, 100});
        Track.Ev(1, {static_cast<std::uint8_t>(0x90 | Channel), N.Key, 0});
        Now = N.Tick + 1;
    }
    return Track.End();
}

std::vector<TNote> Clicks(std::initializer_list<int> Ticks, std::uint8_t Key = 37)
{
    std::vector<TNote> List;
    for (const int T : Ticks)
        List.push_back({T, Key});
    return List;
}

std::vector<TNote> Then(std::vector<TNote> First, const std::vector<TNote>& Next)
{
    First.insert(First.end(), Next.begin(), Next.end());
    return First;
}

const std::string FourFour = Str("\x04\x02\x18\x08", 4);
const std::string SixEight = Str("\x06\x03\x18\x08", 4);

struct TCountInCase
{
    const char* Name;
    std::string TimeSignature;   // empty: none in the file
    std::vector<TNote> Channel2;
    int Clicks;
    int FirstNotePos;
    int ClickPos1;
    int ClickPos2;
    int CountInIdx;
};

// Test names in listings show the case, not its bytes.
void PrintTo(const TCountInCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class ReaderCountInTest : public ::testing::TestWithParam<TCountInCase>
{
};

TEST_P(ReaderCountInTest, FindsWhereTheMusicStarts)
{
    const TCountInCase& Case = GetParam();
    TTrackBytes Conductor;
    if (!Case.TimeSignature.empty())
        Conductor.Meta(0, 0x58, Case.TimeSignature);
    TReaderRig Rig;
    Rig.Load(TSmfBuilder(480).Track(Conductor.End()).Track(Notes(2, Case.Channel2)).Bytes());
    const TCountInRec& C = Rig.Song.CountInArray[2];
    EXPECT_EQ(C.CountInClicks, Case.Clicks);
    EXPECT_EQ(C.FirstNotePos, Case.FirstNotePos);
    EXPECT_EQ(C.ClickPos1, Case.ClickPos1);
    EXPECT_EQ(C.ClickPos2, Case.ClickPos2);
    EXPECT_EQ(C.FirstNoteKey, Case.Clicks ? 37 : 0);
    EXPECT_EQ(C.FirstNoteTrack, Case.Channel2.empty() ? -1 : 1);
    EXPECT_EQ(C.FirstNoteTime, -1);
    EXPECT_EQ(Rig.Song.TickPositionOfFirstNote, Case.FirstNotePos);
    EXPECT_EQ(Rig.Song.CountInIdx, Case.CountInIdx);
}

const int End = 999;   // the song's end tick for songs that end before it

INSTANTIATE_TEST_SUITE_P(
    Reader, ReaderCountInTest,
    ::testing::Values(
        // No time signature: the numerator reads 0, so the third click ends the count-in.
        TCountInCase{"NoTimeSignature", "", Clicks({10, 490, 970, 1450}), 3, 970, 10, 490, 2},
        TCountInCase{"FourClicksThenMusic", FourFour, Then(Clicks({10, 490, 970, 1450}), {{1930, 40}}), 4, 1930, 10,
                     490, 2},
        TCountInCase{"FifthClickExceedsTheBar", FourFour, Clicks({10, 490, 970, 1450, 1930}), 5, 1930, 10, 490, 2},
        TCountInCase{"IntervalWithin14Ticks", "", Clicks({10, 480, 950}), 3, 950, 10, 480, 2},
        TCountInCase{"IntervalOff15Ticks", "", Clicks({10, 475, 940}), 0, 10, End, End, 9},
        TCountInCase{"HalfBeatClicks", FourFour, Clicks({10, 250, 490, 730, 970, 1210}), 5, 970, 10, 250, 2},
        TCountInCase{"DottedQuarterInEighthMetre", SixEight, Then(Clicks({10, 730, 1450}), {{2170, 50}}), 3, 2170, 10,
                     730, 2},
        TCountInCase{"DottedQuarterInFourFourIsNoClick", FourFour, Clicks({10, 730, 1450}), 0, 10, 1461, 1461, 9},
        TCountInCase{"OtherKeySecond", FourFour, {{10, 37}, {490, 38}, {970, 37}}, 0, 10, End, End, 9},
        // Clicks that never end leave the channel starting at the song's end: no channel wins.
        TCountInCase{"ClicksWithoutMusic", FourFour, Clicks({10, 490, 970}), 3, End, 10, 490, 9},
        TCountInCase{"SingleNote", "", {{600, 60}}, 0, 600, End, End, 9},
        TCountInCase{"TwoNotes", "", Clicks({600, 1080}), 0, 600, 1091, 1091, 9},
        TCountInCase{"NotesBeforeTick5AreNotCollected", "", Clicks({0, 2, 4, 100}), 0, 100, End, End, 9},
        TCountInCase{"NoNotes", "", {}, 0, End, End, End, 9}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(ReaderCountIn, EarliestChannelWinsUnlessItOpensWithProgram119)
{
    TTrackBytes Effect;
    Effect.Ev(0, {0xC2, 119});
    TReaderRig Rig;
    Rig.Load(TSmfBuilder(480)
                 .Track(TTrackBytes().End())
                 .Track(Notes(2, {{10, 60}}, Effect))
                 .Track(Notes(5, {{500, 60}}))
                 .Track(Notes(3, {{500, 62}}))
                 .Track(Notes(9, Clicks({600, 1080, 1560, 2040})))
                 .Bytes());
    EXPECT_EQ(Rig.Song.CountInArray[2].FirstNotePos, 10);
    EXPECT_EQ(Rig.Song.CountInArray[3].FirstNoteTrack, 3);
    EXPECT_EQ(Rig.Song.TickPositionOfFirstNote, 500);   // channel 4 and 6 tie: the lower one is taken
    EXPECT_EQ(Rig.Song.CountInIdx, 9);
}

TEST(ReaderCountIn, EarlierMusicElsewhereWinsOverClicksAndSixteenNotesAreCollected)
{
    std::vector<TNote> Many;
    for (int I = 0; I < 20; ++I)
        Many.push_back({100 + 10 * I, static_cast<std::uint8_t>(40 + I)});
    TReaderRig Rig;
    Rig.Load(TSmfBuilder(480)
                 .Track(TTrackBytes().End())
                 .Track(Notes(9, Clicks({10, 490, 970, 1450})))
                 .Track(Notes(0, Many))
                 .Bytes());
    EXPECT_EQ(Rig.Song.CountInArray[9].CountInClicks, 3);
    EXPECT_EQ(Rig.Song.TickPositionOfFirstNote, 100);   // channel 1's music starts before the clicks end
    EXPECT_EQ(Rig.Song.CountInIdx, 9);
    const TCountInRec& C = Rig.Song.CountInArray[0];
    EXPECT_EQ(C.NoteCount, 16);
    EXPECT_EQ(C.Notes[16]->Position, 250);
    EXPECT_EQ(C.FirstNotePos, 100);
}
}
