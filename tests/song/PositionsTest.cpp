// Conversions between ticks, bar positions and milliseconds.
#include "SongFixture.h"
#include "platform/Checked.h"

namespace {
class Positions : public TSongTest
{
protected:
    // Four measures of 4/4 at 120 beats per minute; the end zone is measure 5.
    void FourMeasures()
    {
        MakeTracks(1, 7679);
        Fn.UpdateTimeZoneData();
    }
    // Two measures of 4/4, then 6/8 to the end of measure 6.
    void ToSixEight()
    {
        MakeTracks(1, 9599);
        TimeSig(0, 3840, 6, 3);
        Fn.UpdateTimeZoneData();
    }
};

struct TBarCase
{
    int Measure, Beat, Ticks, Expected;
};
}

TEST_F(Positions, BarPositionToTickInFourFour)
{
    FourMeasures();
    const TBarCase Cases[] = {{1, 1, 0, 0},       {2, 1, 0, 1920},   {1, 3, 240, 1200}, {1, 1, 480, 480},
                              {1, 1, 481, -1},    {0, 1, 0, -1},     {1, 0, 0, -1},     {4, 4, 479, 7679},
                              {4, 5, 0, 7679},    {5, 1, 0, 7679},   {6, 1, 0, 7679},   {1, 1, -1, -1}};
    for (const TBarCase& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Measure << "." << C.Beat << "." << C.Ticks);
        EXPECT_EQ(Song.MTCToSongPosition(C.Measure, C.Beat, C.Ticks), C.Expected);
    }
    EXPECT_EQ(Song.MTCToSongPositionEx(5, 1, 0), 7680);
    EXPECT_EQ(Song.MTCToSongPositionEx(6, 1, 0), 9600);
    EXPECT_EQ(Song.MTCToSongPositionEx(0, 1, 0), -1);
}

TEST_F(Positions, TickToTextInFourFour)
{
    FourMeasures();
    EXPECT_EQ(Song.SongPositionToMTC(0), "001.01.000");
    EXPECT_EQ(Song.SongPositionToMTC(1200), "001.03.240");
    EXPECT_EQ(Song.SongPositionToMTC(7679), "004.04.479");
    EXPECT_EQ(Song.SongPositionToMTC(9000), "005.03.360");
    EXPECT_EQ(Song.SongPositionToMTC(-5), "005.01.000");
    int Measure = -1, Beat = -1;
    EXPECT_TRUE(Song.GetMeasureBeatFromSongPos(1200, Measure, Beat));
    EXPECT_EQ(Measure, 1);
    EXPECT_EQ(Beat, 3);
}

TEST_F(Positions, TimeToMeasureAndBeat)
{
    FourMeasures();
    int Measure = 0, Beat = 0;
    EXPECT_TRUE(Song.GetMeasureBeatFromTime(1250, Measure, Beat));
    EXPECT_EQ(Measure, 1);
    EXPECT_EQ(Beat, 3);
    EXPECT_TRUE(Song.GetMeasureBeatFromTime(2000, Measure, Beat));
    EXPECT_EQ(Measure, 2);
    EXPECT_EQ(Beat, 1);
    // More than 2,147,483 ms into a zone overflows the microsecond product: no answer.
    EXPECT_FALSE(Song.GetMeasureBeatFromTime(2147483647, Measure, Beat));
}

TEST_F(Positions, ConversionsAcrossAMetreChange)
{
    ToSixEight();
    const TBarCase Cases[] = {{2, 4, 479, 3839}, {3, 1, 0, 3840}, {3, 2, 10, 4090}, {4, 1, 0, 5280}, {3, 7, 0, 5280}};
    for (const TBarCase& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Measure << "." << C.Beat << "." << C.Ticks);
        EXPECT_EQ(Song.MTCToSongPosition(C.Measure, C.Beat, C.Ticks), C.Expected);
    }
    EXPECT_EQ(Song.SongPositionToMTC(3839), "002.04.479");
    EXPECT_EQ(Song.SongPositionToMTC(4090), "003.02.010");
    EXPECT_EQ(Song.SongPositionToMTC(5280), "004.01.000");
    EXPECT_EQ(Song.TicksInMeasureAtPos(4000), 1440);
    EXPECT_EQ(Song.LongGapTicksAtPos(4000), 2640);
    EXPECT_EQ(Song.TicksInMeasureAtPos(0), 1920);
    EXPECT_EQ(Song.LongGapTicksAtPos(0), 3360);
}

TEST_F(Positions, LongSongWritesFourMeasureDigits)
{
    MakeTracks(1, 1000 * 1920);
    Fn.UpdateTimeZoneData();
    EXPECT_EQ(Song.SongPositionToMTC(0), "0001.01.000");
}

TEST_F(Positions, WithoutTempoMapThereIsNoAnswer)
{
    MakeTracks(1, 1920);
    int Measure = 5, Beat = 5;
    EXPECT_FALSE(Song.GetMeasureBeatFromSongPos(0, Measure, Beat));
    EXPECT_EQ(Measure, 0);
    EXPECT_FALSE(Song.GetMeasureBeatFromTime(0, Measure, Beat));
    EXPECT_THROW(Song.MTCToSongPosition(1, 1, 0), ERangeError);
}

TEST_F(Positions, KeyBeyondThe32BitRangeIsAnError)
{
    Song.SourceTimeBase = 1000;
    MakeTracks(1, 1920);
    Fn.UpdateTimeZoneData();
    EXPECT_THROW(Song.MTCToSongPosition(2148, 1, 0), ERangeError);
    EXPECT_EQ(Song.MTCToSongPosition(2147, 1, 0), 1920);
}
