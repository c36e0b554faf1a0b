// Position and time texts of the event list's columns 1 and 2.
#include "EventListFixture.h"
#include "editors/QV_EventListTexts.h"

namespace {
struct TZoneSpec
{
    int SongPosition, Measure, Beat, Ticks, Numerator, Denominator;
};

struct TTicksCase
{
    const char* Name;
    int TimeBase;
    std::vector<TZoneSpec> Zones;
    int Tick;
    const char* Expected;
};

class TicksToStrTest : public TEventListTest, public ::testing::WithParamInterface<TTicksCase> {};

TEST_P(TicksToStrTest, ShowsMeasureBeatAndTick)
{
    const TTicksCase& C = GetParam();
    Song.SourceTimeBase = static_cast<std::uint16_t>(C.TimeBase);
    Song.TimeZone.clear();
    for (const TZoneSpec& S : C.Zones) {
        TTimeZone Z;
        Z.SongPosition = S.SongPosition;
        Z.Measure = S.Measure;
        Z.Beat = static_cast<std::uint8_t>(S.Beat);
        Z.Ticks = static_cast<std::uint16_t>(S.Ticks);
        Z.TS_Numerator = static_cast<std::uint8_t>(S.Numerator);
        Z.TS_Denominator = static_cast<std::uint8_t>(S.Denominator);
        Song.TimeZone.push_back(Z);
    }
    Song.TimeZoneElements = static_cast<int>(Song.TimeZone.size());
    EXPECT_EQ(TicksToStr(Song, C.Tick), C.Expected);
}

const std::vector<TZoneSpec> FourFour{{0, 1, 1, 0, 4, 4}};
// 4/4 for two measures, then 3/4; and a 4/4 zone that starts 60 ticks into a beat.
const std::vector<TZoneSpec> ThenThreeFour{{0, 1, 1, 0, 4, 4}, {3840, 3, 1, 0, 3, 4}};
const std::vector<TZoneSpec> MidBeat{{0, 1, 1, 0, 4, 4}, {3900, 3, 1, 60, 4, 4}};

INSTANTIATE_TEST_SUITE_P(
    EventList, TicksToStrTest,
    ::testing::Values(TTicksCase{"Start", 480, FourFour, 0, "001.01.000"},
                      TTicksCase{"SecondBeat", 480, FourFour, 480, "001.02.000"},
                      TTicksCase{"SecondMeasure", 480, FourFour, 1930, "002.01.010"},
                      TTicksCase{"TwoDigitTicks", 96, FourFour, 0, "001.01.00"},
                      TTicksCase{"FourDigitTicks", 1920, FourFour, 0, "001.01.0000"},
                      TTicksCase{"Measure1000", 480, FourFour, 999 * 1920, "1000.01.000"},
                      TTicksCase{"SixEightEighths", 480, {{0, 1, 1, 0, 6, 8}}, 250, "001.02.010"},
                      TTicksCase{"SixEightNextMeasure", 480, {{0, 1, 1, 0, 6, 8}}, 1440, "002.01.000"},
                      // The carry unit, not the time base, sets the tick width.
                      TTicksCase{"SixEightNarrowUnit", 120, {{0, 1, 1, 0, 6, 8}}, 70, "001.02.10"},
                      // In 2/2 the tick counts quarters: a carried quarter moves the beat on.
                      TTicksCase{"TwoTwoQuarter", 480, {{0, 1, 1, 0, 2, 2}}, 480, "001.02.000"},
                      TTicksCase{"TwoTwoCarryIntoMeasure", 480, {{0, 1, 1, 0, 2, 2}}, 1440, "002.01.000"},
                      TTicksCase{"OnZoneStart", 480, ThenThreeFour, 3840, "003.01.000"},
                      TTicksCase{"BeforeZoneStart", 480, ThenThreeFour, 3839, "002.04.479"},
                      TTicksCase{"InLastZone", 480, ThenThreeFour, 3840 + 1440, "004.01.000"},
                      TTicksCase{"ZoneInMidBeat", 480, MidBeat, 4320, "003.02.000"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(TimeToStr, MinutesSecondsMillisAndTheErrorText)
{
    struct TCase
    {
        int Time;
        bool German;
        const char* Expected;
    };
    for (const TCase& C : {TCase{0, false, "000:00.000"}, TCase{65432, false, "001:05.432"},
                           TCase{65432, true, "001:05,432"}, TCase{59999, false, "000:59.999"},
                           TCase{60000, false, "001:00.000"}, TCase{15359999, false, "255:59.999"},
                           TCase{15360000, false, "999.04.000"}, TCase{-1, false, "999.04.000"},
                           TCase{-60000, true, "999.04.000"}}) {
        SCOPED_TRACE(C.Time);
        EXPECT_EQ(TimeToStr(C.Time, C.German), C.Expected);
    }
}
}
