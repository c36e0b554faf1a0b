// The tempo map: collecting tempo and metre changes, cutting the song into zones, song-end values.
#include "SongFixture.h"
#include "platform/Checked.h"

namespace {
class TempoMap : public TSongTest
{
protected:
    void Rebuild()
    {
        Fn.ReloadTempoTimeSign();
        Fn.SetTimeZones();
    }
    const TTimeZone& Zone(int I) const { return Song.TimeZone.at(I); }
};
}

TEST_F(TempoMap, SongWithoutChangesIsOneZoneAtDefaultTempoAndMetre)
{
    MakeTracks(1, 3840);
    Rebuild();
    ASSERT_EQ(Song.TimeZoneElements, 2);
    ASSERT_EQ(Song.TimeZone.size(), 3u);
    EXPECT_EQ(Zone(0).SongPosition, 0);
    EXPECT_EQ(Zone(0).Tempo, 120);
    EXPECT_EQ(Zone(0).TempoLongInt, 500000);
    EXPECT_EQ(Zone(0).TS_Numerator, 4);
    EXPECT_EQ(Zone(0).TS_Denominator, 4);
    EXPECT_DOUBLE_EQ(Zone(0).TempoComp, 500000 / 1000.0 / 480);
    EXPECT_EQ(Zone(0).DisplayTimerPrep, 500000);
    for (int E : {1, 2}) {
        SCOPED_TRACE(E);
        EXPECT_EQ(Zone(E).SongPosition, 3841);
        EXPECT_EQ(Zone(E).Time, 4001);
        EXPECT_EQ(Zone(E).TimeVST, 8002);
        EXPECT_EQ(Zone(E).TempoLongInt, 500000);
    }
    EXPECT_EQ(Song.MaxSongPositionTime, 4000);
    EXPECT_EQ(Song.MaxSongPositionMeasure, 3);
    EXPECT_EQ(Song.MaxSongPositionBeat, 1);
    EXPECT_EQ(Song.MaxSongPositionTicks, 0);
    EXPECT_EQ(Song.MaxSongPositionMTC, "301000");
    EXPECT_EQ(Song.MTB_Length, 3);
    EXPECT_EQ(Song.MTC_Length, 10);
    EXPECT_EQ(Song.CurrentTempo, 120);
    // The collection leaves a default entry and an end entry behind the song end.
    ASSERT_EQ(Song.SourceTempoElements, 2);
    EXPECT_EQ(Song.SourceTempo[1].SongPosition, 3841);
    EXPECT_EQ(Song.SourceTempo[0].OriginalTempoLongint, 0);
    EXPECT_EQ(Song.TimeSignature[1].SongPosition, 3841);
}

TEST_F(TempoMap, LateFirstChangesGetDefaultEntriesInFront)
{
    MakeTracks(1, 3840);
    Tempo(0, 480, 600000);
    TimeSig(0, 960, 3, 2);
    Fn.ReloadTempoTimeSign();
    ASSERT_EQ(Song.SourceTempo[0].SongPosition, 480);
    Fn.SetTimeZones();
    ASSERT_EQ(Song.SourceTempoElements, 3);
    EXPECT_EQ(Song.SourceTempo[0].SongPosition, 0);
    EXPECT_EQ(Song.SourceTempo[0].Tempo, 120);
    EXPECT_EQ(Song.SourceTempo[0].OldTempoLongInt, 500000);
    EXPECT_EQ(Song.SourceTempo[1].SongPosition, 480);
    EXPECT_EQ(Song.SourceTempo[1].Tempo, 100);
    ASSERT_EQ(Song.TimeSignElements, 3);
    EXPECT_EQ(Song.TimeSignature[0].Numerator, 4);
    EXPECT_EQ(Song.TimeSignature[0].TicksInMClick, 36);
    EXPECT_EQ(Song.TimeSignature[0]._32NotesInQNote, 8);
    EXPECT_EQ(Song.TimeSignature[1].Numerator, 3);
    ASSERT_EQ(Song.TimeZoneElements, 4);
    EXPECT_EQ(Zone(1).SongPosition, 480);
    EXPECT_EQ(Zone(1).TS_Numerator, 4);
    EXPECT_EQ(Zone(2).SongPosition, 960);
    EXPECT_EQ(Zone(2).Tempo, 100);
    EXPECT_EQ(Zone(2).TS_Numerator, 3);

    // Running it again on its own output changes nothing.
    const ATempo Tempos = Song.SourceTempo;
    const int Zones = Song.TimeZoneElements;
    Fn.SetTimeZones();
    EXPECT_EQ(Song.SourceTempoElements, 3);
    EXPECT_EQ(Song.SourceTempo[1].SongPosition, Tempos[1].SongPosition);
    EXPECT_EQ(Song.TimeZoneElements, Zones);
}

TEST_F(TempoMap, TempoChangeStartsZoneAtItsTime)
{
    MakeTracks(1, 3840);
    Tempo(0, 1920, 600000);
    Rebuild();
    ASSERT_EQ(Song.TimeZoneElements, 3);
    EXPECT_EQ(Zone(1).SongPosition, 1920);
    EXPECT_EQ(Zone(1).Time, 2000);
    EXPECT_EQ(Zone(1).TimeVST, 4000);
    EXPECT_EQ(Zone(1).Measure, 2);
    EXPECT_EQ(Zone(1).Beat, 1);
    EXPECT_EQ(Zone(1).Tempo, 100);
    EXPECT_EQ(Song.MaxSongPositionTime, 4400);
}

TEST_F(TempoMap, TwoChangesAtOneTickMakeAZeroLengthZone)
{
    MakeTracks(1, 3840);
    Tempo(0, 960, 400000);
    Tempo(0, 960, 1000000);
    Rebuild();
    ASSERT_EQ(Song.TimeZoneElements, 4);
    EXPECT_EQ(Zone(1).SongPosition, 960);
    EXPECT_EQ(Zone(2).SongPosition, 960);
    EXPECT_EQ(Zone(1).TempoLongInt, 400000);   // the order they were met is kept
    EXPECT_EQ(Zone(2).TempoLongInt, 1000000);
    EXPECT_EQ(Zone(2).Time, Zone(1).Time);
}

TEST_F(TempoMap, TempoOfALaterTrackCountsAfterTheRefresh)
{
    MakeTracks(2, 3840);
    Tempo(1, 1920, 600000);
    // As the reader leaves it: only track 0's changes, none here.
    Song.SourceTempo = {TTempo{0, 0, 0, 120, 500000}, TTempo{0, 0, 3841, 120, 500000}};
    Song.SourceTempoElements = 2;
    Song.TimeSignature = {TTimeSign{8, 4, 4, 0, 24}, TTimeSign{8, 4, 4, 3841, 24}};
    Song.TimeSignElements = 2;
    Fn.SetTimeZones();
    EXPECT_EQ(Song.TimeZoneElements, 2);
    Fn.UpdateTimeZoneData();
    ASSERT_EQ(Song.TimeZoneElements, 3);
    EXPECT_EQ(Zone(1).SongPosition, 1920);
    EXPECT_EQ(Zone(1).TempoLongInt, 600000);
}

// Tempo and metre changes in several tracks come out of order in the collection; the map is
// ordered before the zones are cut, so it matches the same changes held in one track.
TEST_F(TempoMap, ChangesSpreadOverTracksAreOrderedBeforeTheZonesAreBuilt)
{
    MakeTracks(3, 7680);
    Tempo(0, 3840, 400000);
    TimeSig(0, 5760, 6, 3);
    Tempo(1, 960, 600000);
    TimeSig(1, 1920, 3, 2);
    Tempo(2, 1920, 750000);
    Rebuild();
    const ATimeZone Spread = Song.TimeZone;

    for (int T : {1, 2})
        for (PtrMidiEvent E : Inner(T)) {
            UnlinkEvent(Song.MidiTrack[T], E);
            InsertEventByPosition(Song.MidiTrack[0], E);
        }
    Rebuild();
    ASSERT_EQ(Spread.size(), Song.TimeZone.size());
    for (std::size_t I = 0; I < Spread.size(); ++I) {
        SCOPED_TRACE(I);
        EXPECT_EQ(Spread[I].SongPosition, Song.TimeZone[I].SongPosition);
        EXPECT_EQ(Spread[I].Time, Song.TimeZone[I].Time);
        EXPECT_EQ(Spread[I].Measure, Song.TimeZone[I].Measure);
        EXPECT_EQ(Spread[I].Beat, Song.TimeZone[I].Beat);
        EXPECT_EQ(Spread[I].TempoLongInt, Song.TimeZone[I].TempoLongInt);
        EXPECT_EQ(Spread[I].TS_Numerator, Song.TimeZone[I].TS_Numerator);
        if (I > 0) {
            EXPECT_LE(Song.TimeZone[I - 1].SongPosition, Song.TimeZone[I].SongPosition);
        }
    }
    // Zones: 0, 960 (tempo), 1920 (tempo and 3/4), 3840 (tempo), 5760 (6/8).
    ASSERT_EQ(Song.TimeZoneElements, 6);
    EXPECT_EQ(Zone(2).TempoLongInt, 750000);
    EXPECT_EQ(Zone(2).TS_Numerator, 3);
    EXPECT_EQ(Zone(3).Time, 1000 + 1200 + 3000);
    // The end entry carries the latest change, not the last one met.
    EXPECT_EQ(Song.SourceTempo.back().TempoLongInt, 400000);
}

TEST_F(TempoMap, HalfNoteMetresAreCountedInQuarters)
{
    MakeTracks(1, 7680);
    TimeSig(0, 0, 2, 1);
    TimeSig(0, 1920, 3, 1);
    Rebuild();
    EXPECT_EQ(Song.TimeSignature[0].Numerator, 4);
    EXPECT_EQ(Song.TimeSignature[0].Denominator, 4);
    EXPECT_EQ(Song.TimeSignature[1].Numerator, 6);
    EXPECT_EQ(Song.TimeSignature[1].Denominator, 4);
    EXPECT_EQ(Zone(1).TS_Numerator, 6);
    EXPECT_EQ(Zone(1).Measure, 2);
}

TEST_F(TempoMap, EighthNoteBeatsCarryAtHalfAQuarter)
{
    // 6/8 from the start; a tempo change 7 eighths in lands on measure 2, beat 2.
    MakeTracks(1, 5760);
    TimeSig(0, 0, 6, 3);
    Tempo(0, 7 * 240, 600000);
    Rebuild();
    EXPECT_EQ(Zone(1).Measure, 2);
    EXPECT_EQ(Zone(1).Beat, 2);
    EXPECT_EQ(Zone(1).Ticks, 0);
    EXPECT_EQ(Zone(0).DisplayTimerPrep, 250000);
}

TEST_F(TempoMap, MetreChangeOffTheBarLineShiftsLaterBars)
{
    MakeTracks(1, 7680);
    TimeSig(0, 960, 3, 2);
    TimeSig(0, 960 + 1440, 4, 2);
    Rebuild();
    EXPECT_EQ(Zone(1).Measure, 1);
    EXPECT_EQ(Zone(1).Beat, 3);
    EXPECT_EQ(Zone(1).Ticks, 0);
    EXPECT_EQ(Zone(2).Measure, 2);
    EXPECT_EQ(Zone(2).Beat, 3);
}

TEST_F(TempoMap, TempoValueZeroCountsAsDefault)
{
    MakeTracks(1, 1920);
    Tempo(0, 0, 0);
    Rebuild();
    EXPECT_EQ(Song.SourceTempo[0].TempoLongInt, 500000);
    EXPECT_EQ(Song.SourceTempo[0].Tempo, 120);
}

struct TSongEndCase
{
    const char* Name;
    int Numerator, Exponent, End;
    const char* MTC;
    int Measure, Beat, Ticks;
};

class SongEnd : public TempoMap, public ::testing::WithParamInterface<TSongEndCase>
{
};

TEST_P(SongEnd, BarPositionAndText)
{
    const TSongEndCase& C = GetParam();
    MakeTracks(1, C.End);
    TimeSig(0, 0, C.Numerator, C.Exponent);
    Rebuild();
    EXPECT_EQ(Song.MaxSongPositionMTC, C.MTC);
    EXPECT_EQ(Song.MaxSongPositionMeasure, C.Measure);
    EXPECT_EQ(Song.MaxSongPositionBeat, C.Beat);
    EXPECT_EQ(Song.MaxSongPositionTicks, C.Ticks);
}

INSTANTIATE_TEST_SUITE_P(
    TempoMap, SongEnd,
    ::testing::Values(TSongEndCase{"TwelveEightLastBeat", 12, 3, 11 * 240, "112000", 1, 12, 0},
                      TSongEndCase{"FourFourThirdBeat", 4, 2, 2 * 480 + 5, "103005", 1, 3, 5},
                      TSongEndCase{"Start", 4, 2, 0, "101000", 1, 1, 0},
                      TSongEndCase{"ThousandMeasures", 4, 2, 1000 * 1920, "100101000", 1001, 1, 0}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(TempoMap, EmptySongIsOneZoneWithEndZonesAtTickOne)
{
    MakeTracks(1, 0);
    Rebuild();
    ASSERT_EQ(Song.TimeZoneElements, 2);
    EXPECT_EQ(Zone(1).SongPosition, 1);
    EXPECT_EQ(Zone(2).SongPosition, 1);
    EXPECT_EQ(Song.MaxSongPositionTime, 0);
    EXPECT_EQ(Song.MaxSongPositionMeasure, 1);
    EXPECT_EQ(Song.MaxSongPositionBeat, 1);
    EXPECT_EQ(Song.MaxSongPositionTicks, 0);
}

TEST_F(TempoMap, LongSongWritesWiderPositionTexts)
{
    MakeTracks(1, 1000 * 1920);
    Rebuild();
    EXPECT_EQ(Song.MTC_Length, 11);
}

TEST_F(TempoMap, UpdateTimeZonesRecomputesMovedEndZones)
{
    MakeTracks(1, 1920);
    Tempo(0, 960, 250000);
    Rebuild();
    // Lengthening the song moves the entries behind the old end to the new end plus one.
    Song.MaxSongPosition = 3840;
    for (int Z = Song.TimeZoneElements - 1; Z < static_cast<int>(Song.TimeZone.size()); ++Z)
        Song.TimeZone[Z].SongPosition = 3841;
    Fn.UpdateTimeZones();
    EXPECT_EQ(Song.MaxSongPositionTime, 1000 + 1500);
    EXPECT_EQ(Zone(2).Time, Song.MaxSongPositionTime + 1);   // 1 tick = 0.52 ms later
    EXPECT_EQ(Song.MaxSongPositionMeasure, 3);
    EXPECT_EQ(Song.CurrentTempo, 120);
}

struct TBadMapCase
{
    const char* Name;
    std::uint16_t TimeBase;
    std::string TempoData;     // empty: no tempo event
    std::string SignData;      // empty: no time signature event
};

class BadMap : public TempoMap, public ::testing::WithParamInterface<TBadMapCase>
{
};

// A damaged map raises an error that ends the rebuild; the open command reports it.
TEST_P(BadMap, RaisesAnError)
{
    const TBadMapCase& C = GetParam();
    Song.SourceTimeBase = C.TimeBase;
    MakeTracks(1, 1920);
    if (!C.TempoData.empty())
        Meta(0, 0, 0x51, C.TempoData);
    if (!C.SignData.empty())
        Meta(0, 0, 0x58, C.SignData);
    EXPECT_ANY_THROW(Rebuild());
}

INSTANTIATE_TEST_SUITE_P(
    TempoMap, BadMap,
    ::testing::Values(TBadMapCase{"TempoTooFast", 480, std::string("\x00\x03\x93", 3), ""},
                      TBadMapCase{"TempoTooShort", 480, std::string("\x07\xA1", 2), ""},
                      TBadMapCase{"DenominatorPastAByte", 480, "", std::string("\x04\x08\x18\x08", 4)},
                      TBadMapCase{"SignatureTooShort", 480, "", std::string("\x04\x02\x18", 3)},
                      TBadMapCase{"HalfNoteNumeratorOverflows", 480, "", std::string("\xC8\x01\x18\x08", 4)},
                      TBadMapCase{"NumeratorZero", 480, "", std::string("\x00\x02\x18\x08", 4)},
                      TBadMapCase{"BeatOfZeroTicks", 1, "", std::string("\x04\x03\x18\x08", 4)},
                      TBadMapCase{"NoTicksPerQuarter", 0, "", ""}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(TempoMap, SlowestAndFastestTempoThatFit)
{
    MakeTracks(1, 1920);
    Tempo(0, 0, 916);
    Tempo(0, 960, 0xFFFFFF);
    Rebuild();
    EXPECT_EQ(Song.SourceTempo[0].Tempo, 65502);
    EXPECT_EQ(Song.SourceTempo[1].Tempo, 4);
}
