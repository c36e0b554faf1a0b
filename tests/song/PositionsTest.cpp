// Conversions between ticks, bar positions and milliseconds.
#include "SongFixture.h"
#include "platform/Checked.h"

#include <functional>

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

// One call of a conversion and its answer, as text.
struct TConversionCase
{
    const char* Call;
    bool SixEight;   // the second song: 4/4 for two measures, then 6/8
    std::function<QString(const TSongFields&)> Run;
    QString Expected;
};

QString Pos(const TSongFields& S, int M, int B, int T) { return QString::number(S.MTCToSongPosition(M, B, T)); }
QString PosEx(const TSongFields& S, int M, int B, int T) { return QString::number(S.MTCToSongPositionEx(M, B, T)); }
QString FromTime(const TSongFields& S, int Ms)
{
    int Measure = 0, Beat = 0;
    const bool Ok = S.GetMeasureBeatFromTime(Ms, Measure, Beat);
    return Ok ? QString("%1/%2").arg(Measure).arg(Beat) : QString("false");
}
QString FromTick(const TSongFields& S, int Tick)
{
    int Measure = 0, Beat = 0;
    const bool Ok = S.GetMeasureBeatFromSongPos(Tick, Measure, Beat);
    return Ok ? QString("%1/%2").arg(Measure).arg(Beat) : QString("false");
}
}

TEST_F(Positions, WorkedExamplesOfBothSongs)
{
    using S = const TSongFields&;
    const TConversionCase Cases[] = {
        {"MTC(1,1,0)", false, [](S X) { return Pos(X, 1, 1, 0); }, "0"},
        {"MTC(2,1,0)", false, [](S X) { return Pos(X, 2, 1, 0); }, "1920"},
        {"MTC(1,3,240)", false, [](S X) { return Pos(X, 1, 3, 240); }, "1200"},
        {"MTC(1,1,480) ticks = TB", false, [](S X) { return Pos(X, 1, 1, 480); }, "480"},
        {"MTC(1,1,481)", false, [](S X) { return Pos(X, 1, 1, 481); }, "-1"},
        {"MTC(0,1,0)", false, [](S X) { return Pos(X, 0, 1, 0); }, "-1"},
        {"MTC(1,0,0)", false, [](S X) { return Pos(X, 1, 0, 0); }, "-1"},
        {"MTC(1,1,-1)", false, [](S X) { return Pos(X, 1, 1, -1); }, "-1"},
        {"MTC(4,4,479)", false, [](S X) { return Pos(X, 4, 4, 479); }, "7679"},
        {"MTC(4,5,0) clamped", false, [](S X) { return Pos(X, 4, 5, 0); }, "7679"},
        {"MTC(5,1,0) end zone", false, [](S X) { return Pos(X, 5, 1, 0); }, "7679"},
        {"MTC(6,1,0) end zone", false, [](S X) { return Pos(X, 6, 1, 0); }, "7679"},
        {"MTCEx(5,1,0)", false, [](S X) { return PosEx(X, 5, 1, 0); }, "7680"},
        {"MTCEx(6,1,0)", false, [](S X) { return PosEx(X, 6, 1, 0); }, "9600"},
        {"MTCEx(0,1,0)", false, [](S X) { return PosEx(X, 0, 1, 0); }, "-1"},
        {"Text(0)", false, [](S X) { return X.SongPositionToMTC(0); }, "001.01.000"},
        {"Text(1200)", false, [](S X) { return X.SongPositionToMTC(1200); }, "001.03.240"},
        {"Text(7679)", false, [](S X) { return X.SongPositionToMTC(7679); }, "004.04.479"},
        {"Text(9000) end zone", false, [](S X) { return X.SongPositionToMTC(9000); }, "005.03.360"},
        {"Text(-5) end zone start", false, [](S X) { return X.SongPositionToMTC(-5); }, "005.01.000"},
        {"MeasureBeat(1200)", false, [](S X) { return FromTick(X, 1200); }, "1/3"},
        {"Time(1250)", false, [](S X) { return FromTime(X, 1250); }, "1/3"},
        {"Time(2000)", false, [](S X) { return FromTime(X, 2000); }, "2/1"},
        // More than 2,147,483 ms into a zone overflows the microsecond product: no answer.
        {"Time(max)", false, [](S X) { return FromTime(X, 2147483647); }, "false"},
        {"MTC(2,4,479)", true, [](S X) { return Pos(X, 2, 4, 479); }, "3839"},
        {"MTC(3,1,0)", true, [](S X) { return Pos(X, 3, 1, 0); }, "3840"},
        {"MTC(3,2,10) beat of 240", true, [](S X) { return Pos(X, 3, 2, 10); }, "4090"},
        {"MTC(4,1,0)", true, [](S X) { return Pos(X, 4, 1, 0); }, "5280"},
        {"MTC(3,7,0) runs on", true, [](S X) { return Pos(X, 3, 7, 0); }, "5280"},
        {"Text(3839)", true, [](S X) { return X.SongPositionToMTC(3839); }, "002.04.479"},
        {"Text(4090)", true, [](S X) { return X.SongPositionToMTC(4090); }, "003.02.010"},
        {"Text(5280)", true, [](S X) { return X.SongPositionToMTC(5280); }, "004.01.000"},
        {"Measure(4000)", true, [](S X) { return QString::number(X.TicksInMeasureAtPos(4000)); }, "1440"},
        {"LongGap(4000)", true, [](S X) { return QString::number(X.LongGapTicksAtPos(4000)); }, "2640"},
        {"Measure(0)", true, [](S X) { return QString::number(X.TicksInMeasureAtPos(0)); }, "1920"},
        {"LongGap(0)", true, [](S X) { return QString::number(X.LongGapTicksAtPos(0)); }, "3360"},
    };
    FourMeasures();
    auto SixEight = std::make_unique<TSongFields>();
    SixEight->SourceTimeBase = 480;
    FrameTracks(*SixEight, 1, 9599);
    const PtrMidiEvent Sig = NewMetaEvent(SixEight->EventPool, 3840, 0x58, std::string{6, 3, 24, 8});
    InsertEventByPosition(SixEight->MidiTrack[0], Sig);
    TMidiFunctions(*SixEight).UpdateTimeZoneData();
    for (const TConversionCase& C : Cases) {
        SCOPED_TRACE(C.Call);
        EXPECT_EQ(C.Run(C.SixEight ? *SixEight : Song), C.Expected);
    }
}

// A measure is four quarters x numerator / denominator, and the long gap two measures less one
// beat, in every metre; the tables of 4/4, 2/4, 3/4 and 6/8 are the special cases.
TEST_F(Positions, MeasureAndLongGapInEveryMetre)
{
    struct TMetre
    {
        int Numerator, Exponent, Measure, LongGap;
    };
    const TMetre Metres[] = {{4, 2, 1920, 3360}, {2, 2, 960, 1440},  {3, 2, 1440, 2400}, {6, 3, 1440, 2640},
                             {5, 2, 2400, 4320}, {3, 3, 720, 1200},  {7, 3, 1680, 3120}, {12, 3, 2880, 5520},
                             {7, 4, 840, 1560},  {15, 4, 1800, 3480}, {9, 3, 2160, 4080}};
    for (const TMetre& M : Metres) {
        SCOPED_TRACE(testing::Message() << M.Numerator << "/" << (1 << M.Exponent));
        auto Metred = std::make_unique<TSongFields>();
        TSongFields& X = *Metred;
        X.SourceTimeBase = 480;
        FrameTracks(X, 1, 20000);
        InsertEventByPosition(X.MidiTrack[0],
                              NewMetaEvent(X.EventPool, 0, 0x58,
                                           std::string{char(M.Numerator), char(M.Exponent), 24, 8}));
        TMidiFunctions(X).UpdateTimeZoneData();
        EXPECT_EQ(X.TicksInMeasureAtPos(100), M.Measure);
        EXPECT_EQ(X.LongGapTicksAtPos(100), M.LongGap);
        // One measure after the start is measure 2, beat 1, both ways.
        EXPECT_EQ(X.MTCToSongPosition(2, 1, 0), M.Measure);
        EXPECT_EQ(X.SongPositionToMTC(M.Measure), "002.01.000");
    }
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

// Chords just off a quarter that starts beat 1 count with their distance to it; chords elsewhere
// count nothing.
TEST_F(Positions, ChordOffsetsAgainstTheBeatGrid)
{
    FourMeasures();
    const int Ticks[] = {1915, 1925, 3840, 2400, 2640};
    for (const int T : Ticks)
        Song.ChordsArray.push_back({.SongPosition = T});
    Song.ChordsArrayElements = 5;
    Song.ChordsOffset = 99;
    Song.CalculateOffset();
    std::vector<int> Offsets;
    for (const THyphenArr& C : Song.ChordsArray)
        Offsets.push_back(C.Offset);
    EXPECT_EQ(Offsets, (std::vector<int>{5, -5, 0, 0, 0}));
    EXPECT_EQ(Song.ChordsOffset, 0);

    // Two late chords: the mean is truncated toward zero.
    Song.ChordsArray = {{.SongPosition = 1925}, {.SongPosition = 3846}};
    Song.ChordsArrayElements = 2;
    Song.CalculateOffset();
    EXPECT_EQ(Song.ChordsOffset, -5);   // (-5 + -6) / 2

    Song.ChordsArrayElements = 0;
    Song.CalculateOffset();
    EXPECT_EQ(Song.ChordsOffset, 0);
}

TEST_F(Positions, ChordOffsetInASongOfThousandMeasures)
{
    MakeTracks(1, 1000 * 1920);
    Fn.UpdateTimeZoneData();
    Song.ChordsArray = {{.SongPosition = 1915}};
    Song.ChordsArrayElements = 1;
    Song.CalculateOffset();
    EXPECT_EQ(Song.ChordsArray[0].Offset, 5);
    EXPECT_EQ(Song.ChordsOffset, 5);
}

TEST_F(Positions, NextNoteOnOfAChannel)
{
    MakeTracks(2, 7679);
    On(0, 480, 60, 2);
    On(1, 960, 62, 2, 0);   // velocity 0: a note-off
    On(1, 1440, 64, 2);
    On(0, 100, 60, 3);
    Fn.UpdateTimeZoneData();
    Fn.SetTimePositions();
    // 120 beats per minute: a quarter is 500 ms.
    struct TCase
    {
        int Channel, From, Expected;
    };
    const TCase Cases[] = {{2, 0, 500},  {2, 499, 500}, {2, 500, 1500}, {2, 1500, 4000},
                           {3, 0, 104},  {3, 104, 4000}, {5, 0, 4000}};
    for (const TCase& C : Cases) {
        SCOPED_TRACE(testing::Message() << "channel " << C.Channel << " after " << C.From);
        EXPECT_EQ(Song.GetNextNoteOnChannel(C.Channel, C.From, 4000), C.Expected);
    }
}
