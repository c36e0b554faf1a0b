// Event times from the tempo map, the refresh after an edit, and each channel's first values.
#include "SongFixture.h"
#include "platform/Checked.h"
#include "song/QV_LinkedEvents.h"

#include <algorithm>
#include <cstdlib>
#include <random>

namespace {
class EventTimes : public TSongTest
{
protected:
    void Time()
    {
        Fn.UpdateTimeZoneData();
    }
};
}

TEST_F(EventTimes, TempoChangeShiftsLaterEvents)
{
    MakeTracks(1, 3840);
    Tempo(0, 1920, 600000);
    const PtrMidiEvent E = On(0, 2400, 60);
    Time();
    EXPECT_EQ(E->TimePosition, 2600);
    EXPECT_EQ(E->TimeVSTPosition, 5200);
    EXPECT_EQ(Song.MidiTrack[0].TrkLastEvent->TimePosition, 4400);
    EXPECT_EQ(Player->SongLength, 4400);
}

// The walk looks a zone up once per zone change; a list out of tick order still gets for every
// event the times of its own zone.
TEST_F(EventTimes, ListOutOfOrderGetsEachEventsOwnTime)
{
    MakeTracks(2, 9600);
    Tempo(0, 0, 500000);
    Tempo(0, 1920, 400000);
    Tempo(0, 4800, 750000);
    const std::vector<int> Ticks = {7000, 100, 4800, 1919, 9000, 1920, 3000, 50};
    std::vector<PtrMidiEvent> Events;
    for (std::size_t I = 0; I < Ticks.size(); ++I)
        Events.push_back(Add(1, 1, 0xB0, 7, 100));
    for (std::size_t I = 0; I < Ticks.size(); ++I)
        Events[I]->Position = Ticks[I];   // after linking: the list keeps this order
    Time();
    for (const PtrMidiEvent E : Events) {
        SCOPED_TRACE(E->Position);
        EXPECT_EQ(E->TimePosition, Fn.GetTimePosition(E->Position));
        EXPECT_EQ(E->TimeVSTPosition, Fn.GetTimeVSTPosition(E->Position));
    }
    EXPECT_EQ(Events[1]->TimePosition, 104);   // 100 ticks at 120 bpm, 480 a quarter
}

TEST_F(EventTimes, FirstEventAndTickZeroStartTheSong)
{
    MakeTracks(1, 1920);
    // A list whose first event is not at tick 0 still starts at time 0.
    TMyTrack& T = Song.MidiTrack[0];
    T.TrkFirstEvent->Position = 100;
    const PtrMidiEvent AtZero = NewChannelEvent(Song.EventPool, 0, 0xC0, 1, 0);
    InsertEventAfter(T, T.TrkFirstEvent, AtZero);
    AtZero->TimePosition = 77;
    Time();
    EXPECT_EQ(T.TrkFirstEvent->TimePosition, 0);
    EXPECT_EQ(T.TrkFirstEvent->TimeVSTPosition, 0);
    EXPECT_EQ(AtZero->TimePosition, 0);
    EXPECT_EQ(AtZero->TimeVSTPosition, 0);
}

TEST_F(EventTimes, EventBehindTheSongEndRunsOnAtTheLastTempo)
{
    MakeTracks(1, 1920);
    Tempo(0, 960, 250000);
    const PtrMidiEvent Late = On(0, 1920, 60);
    Late->Position = 2880;   // behind the End of Track, as a damaged list may have it
    Time();
    EXPECT_EQ(Late->TimePosition, 1000 + 1000);
}

TEST_F(EventTimes, EventsAtTwoChangesOfOneTickTakeTheLater)
{
    MakeTracks(1, 3840);
    Tempo(0, 960, 250000);
    Tempo(0, 960, 1000000);
    const PtrMidiEvent E = On(0, 960 + 480, 60);
    Time();
    EXPECT_EQ(E->TimePosition, 1000 + 1000);
}

TEST_F(EventTimes, EmptySongHasNoLength)
{
    MakeTracks(2, 0);
    Player->SongLength = 1234;
    Time();
    EXPECT_EQ(Player->SongLength, 0);
    EXPECT_EQ(Song.TimeZone[1].Time, 1);   // the first end zone: one after the song length
}

TEST_F(EventTimes, RefreshSetsTempoBackupAndEndZoneTime)
{
    MakeTracks(1, 1920);
    Tempo(0, 960, 600000);
    On(0, 1900, 60);
    Song.CurrentTimeZone = 3;
    Time();
    EXPECT_EQ(Song.BackupTempo, (std::vector<std::uint16_t>{120, 100, 100}));
    EXPECT_EQ(Song.CurrentTimeZone, 0);
    const int EndZone = Song.TimeZoneElements - 1;
    EXPECT_EQ(Song.TimeZone[EndZone].Time, Player->SongLength + 1);
    // The second end zone keeps its computed time.
    EXPECT_EQ(Song.TimeZone[EndZone + 1].Time, 1000 + 1201);
}

TEST_F(EventTimes, CountInAndFirstNoteTimes)
{
    MakeTracks(1, 3840);
    Tempo(0, 0, 250000);
    Song.TickPositionOfFirstNote = 1920;
    for (auto& C : Song.CountInArray)
        C.FirstNotePos = 3840;
    Song.CountInArray[9].FirstNotePos = 960;
    Time();
    EXPECT_EQ(Song.TimePositionOfFirstNote, 1000);
    EXPECT_EQ(Song.CountInArray[9].FirstNoteTime, 500);
    EXPECT_EQ(Song.CountInArray[0].FirstNoteTime, 2000);
}

TEST_F(EventTimes, TimesWithoutZonesAreAnError)
{
    MakeTracks(1, 1920);
    EXPECT_THROW(Fn.SetTimePositions(), ERangeError);
}

// An effect list of port 0's model is timed in double precision, a switch array from entry 0 on.
TEST_F(EventTimes, EffectListOfPortZerosModel)
{
    MakeTracks(1, 19200);
    Tempo(0, 0, 500001);
    TMyTrack& List = Song.GenosDSPTrack;
    AppendEvent(List, NewMetaEvent(Song.EventPool, 0, 33, std::string(1, '\0')));
    const PtrMidiEvent Param = NewSysexEvent(Song.EventPool, 19000, "\x43\x10\x4C\xF7");
    AppendEvent(List, Param);
    AppendEvent(List, NewMetaEvent(Song.EventPool, 19200, 47, {}));
    const PtrMidiEvent SwitchA = NewSysexEvent(Song.EventPool, 960, "\x43\xF7");
    const PtrMidiEvent SwitchB = NewSysexEvent(Song.EventPool, 0, "\x43\xF7");
    const PtrMidiEvent SwitchFirst = NewSysexEvent(Song.EventPool, 480, "\x43\xF7");
    Song.GenosVocalHarmonySwitchArray[0] = SwitchFirst;
    Song.GenosVocalHarmonySwitchArray[1] = SwitchA;
    Song.GenosVocalHarmonySwitchArray[2] = SwitchB;
    SwitchB->TimePosition = 99;

    Song.MidiRouting[0].InstrumValue = 9;   // another model: the list is not timed
    Song.GenosVocalHarmonySwitchArrayElm = 3;
    Time();
    EXPECT_EQ(Param->TimePosition, 0);

    Song.MidiRouting[0].InstrumValue = 87;
    Song.GenosVocalHarmonySwitchArrayElm = 0;   // no switch in use
    Time();
    const double Comp = 500001 / 1000.0 / 480;
    EXPECT_EQ(Param->TimePosition, static_cast<int>(std::nearbyint(19000 * Comp)));
    EXPECT_EQ(Param->TimeVSTPosition, static_cast<int>(std::nearbyint(38000 * Comp)));
    EXPECT_EQ(SwitchA->TimePosition, 0);
    EXPECT_EQ(Player->SongLength, static_cast<int>(std::nearbyint(19200 * Comp)));

    Song.GenosVocalHarmonySwitchArrayElm = 3;
    Time();
    EXPECT_EQ(SwitchFirst->TimePosition, 500);
    EXPECT_EQ(SwitchA->TimePosition, 1000);
    EXPECT_EQ(SwitchB->TimePosition, 0);

    Song.GenosVocalHarmonySwitchArrayElm = 22;
    EXPECT_THROW(Time(), ERangeError);
}

TEST_F(EventTimes, MotifListsNeedTheirSetting)
{
    MakeTracks(1, 1920);
    TMyTrack& List = Song.MotifXSDSPTrack;
    AppendEvent(List, NewMetaEvent(Song.EventPool, 0, 33, std::string(1, '\0')));
    const PtrMidiEvent Param = NewSysexEvent(Song.EventPool, 960, "\x43\xF7");
    AppendEvent(List, Param);
    AppendEvent(List, NewMetaEvent(Song.EventPool, 1920, 47, {}));
    Song.MidiRouting[0].InstrumValue = 51;
    Time();
    EXPECT_EQ(Param->TimePosition, 0);
    Song.MotifDSPsEnabled = true;
    Time();
    EXPECT_EQ(Param->TimePosition, 1000);
}

// Every event's time against an exact computation from the tempo changes: the sum over the stretches
// of ticks times microseconds per quarter, in integers, with no zones.
TEST_F(EventTimes, EveryEventWithinAMillisecondOfTheExactTime)
{
    std::mt19937 Random(20240611);
    for (int Round = 0; Round < 25; ++Round) {
        SCOPED_TRACE(Round);
        const auto Own = std::make_unique<TSongFields>();
        TSongFields& S = *Own;
        TMidiFunctions F(S);
        const std::uint16_t TimeBases[] = {96, 120, 384, 480, 960, 1000};
        S.SourceTimeBase = TimeBases[Random() % 6];
        const int Tracks = 1 + static_cast<int>(Random() % 4);
        const int End = static_cast<int>(S.SourceTimeBase) * (8 + static_cast<int>(Random() % 400));
        FrameTracks(S, Tracks, End);
        struct TChange
        {
            int Track, Tick;
            std::int64_t Micros;
        };
        std::vector<TChange> Changes;
        const int ChangeCount = static_cast<int>(Random() % 12);
        for (int I = 0; I < ChangeCount; ++I) {
            TChange C{static_cast<int>(Random() % Tracks), static_cast<int>(Random() % (End + 1)),
                      200000 + static_cast<std::int64_t>(Random() % 1800000)};
            if (Random() % 5 == 0 && !Changes.empty())
                C.Tick = Changes.back().Tick;   // two changes at one tick
            Changes.push_back(C);
            const std::string Data{static_cast<char>(C.Micros >> 16), static_cast<char>(C.Micros >> 8),
                                   static_cast<char>(C.Micros)};
            InsertEventByPosition(S.MidiTrack[C.Track], NewMetaEvent(S.EventPool, C.Tick, 0x51, Data));
        }
        for (int I = 0; I < 4; ++I) {
            const int Exponent = 2 + static_cast<int>(Random() % 2);
            const std::string Data{static_cast<char>(2 + Random() % 6), static_cast<char>(Exponent), 24, 8};
            InsertEventByPosition(S.MidiTrack[Random() % Tracks],
                                  NewMetaEvent(S.EventPool, static_cast<int>(Random() % (End + 1)), 0x58, Data));
        }
        std::vector<PtrMidiEvent> Events;
        for (int I = 0; I < 300; ++I) {
            const PtrMidiEvent E = NewChannelEvent(S.EventPool, static_cast<int>(Random() % (End + 1)), 0x90, 60, 100);
            InsertEventByPosition(S.MidiTrack[Random() % Tracks], E);
            Events.push_back(E);
        }
        for (const TChange& C : Changes)   // an event right on each change
            Events.push_back([&] {
                const PtrMidiEvent E = NewChannelEvent(S.EventPool, C.Tick, 0xB0, 7, 100);
                InsertEventByPosition(S.MidiTrack[C.Track], E);
                return E;
            }());

        F.UpdateTimeZoneData();

        // Changes in collection order (track by track, each in list order, which for one tick is
        // the order of insertion), then by tick: of two at one tick the one met later holds.
        std::vector<TChange> Ordered = Changes;
        std::stable_sort(Ordered.begin(), Ordered.end(),
                         [](const TChange& A, const TChange& B) { return A.Track < B.Track; });
        std::stable_sort(Ordered.begin(), Ordered.end(),
                         [](const TChange& A, const TChange& B) { return A.Tick < B.Tick; });
        // Exact time in microseconds times SourceTimeBase.
        const auto ExactScaled = [&](int Tick) {
            std::int64_t Sum = 0;
            int From = 0;
            std::int64_t Micros = 500000;
            for (const TChange& C : Ordered) {
                if (C.Tick > Tick)
                    break;
                Sum += std::int64_t(C.Tick - From) * Micros;
                From = C.Tick;
                Micros = C.Micros;
            }
            return Sum + std::int64_t(Tick - From) * Micros;
        };
        const std::int64_t Scale = std::int64_t(S.SourceTimeBase) * 1000;
        for (PtrMidiEvent E : Events) {
            const std::int64_t Exact = ExactScaled(E->Position);
            ASSERT_LE(std::llabs(std::int64_t(E->TimePosition) * Scale - Exact), Scale)
                << "tick " << E->Position << " time " << E->TimePosition;
            ASSERT_LE(std::llabs(std::int64_t(E->TimeVSTPosition) * Scale / 2 - Exact), Scale)
                << "tick " << E->Position << " half-ms " << E->TimeVSTPosition;
        }
    }
}

// --- First values ---

namespace {
class FirstValues : public TSongTest
{
protected:
    void SetUp() override
    {
        TSongTest::SetUp();
        MakeTracks(2, 1920);
    }
};
}

TEST_F(FirstValues, FirstOccurrenceByTrackOrderWins)
{
    const PtrMidiEvent LaterTrackEarlier = Add(1, 0, 0xC2, 5);
    const PtrMidiEvent LowerTrack = Add(0, 480, 0xC2, 7);
    const PtrMidiEvent Volume = Add(0, 10, 0xB2, 7, 90);
    Add(0, 20, 0xB2, 7, 30);
    Song.MidiData[2].Patch = 99;
    Song.MidiData[5].CtrlArray[7] = TCtrlRec{Volume, 1};
    Fn.SetFirstValues();
    EXPECT_EQ(Song.FirstPatches[2], LowerTrack);
    EXPECT_NE(Song.FirstPatches[2], LaterTrackEarlier);
    EXPECT_EQ(Song.MidiData[2].Patch, 7);
    EXPECT_EQ(Song.MidiData[2].PatchEvent, LowerTrack);
    EXPECT_EQ(Song.FirstControllers[2][7], Volume);
    EXPECT_EQ(Song.MidiData[2].CtrlArray[7].Event, Volume);
    EXPECT_EQ(Song.MidiData[2].CtrlArray[7].Value, 90);
    EXPECT_EQ(Song.MidiData[5].CtrlArray[7].Event, nullptr);   // reset to the song's values
    EXPECT_EQ(Song.MidiData[5].CtrlArray[7].Value, 255);
}

TEST_F(FirstValues, IgnoredTrackGivesNoFirstValuesButIsTimed)
{
    const PtrMidiEvent Pc = Add(1, 960, 0xC0, 5);
    Song.MidiTrack[1].TrkIgnore = true;
    Fn.UpdateTimeZoneData();
    Fn.SetFirstValues();
    EXPECT_EQ(Song.FirstPatches[0], nullptr);
    EXPECT_EQ(Song.MidiData[0].Patch, -1);
    EXPECT_EQ(Pc->TimePosition, 1000);
}

struct TRemoteCase
{
    const char* Name;
    int BankPos, LsbPos, ProgramPos;
    bool RemoteFound;     // the three remote fields point to the events
    bool BankIsFirst;     // the bank select is channel 16's first controller 0
    bool LsbIsFirst;
    bool ProgramIsFirst;
};

class TellvoxRemote : public FirstValues, public ::testing::WithParamInterface<TRemoteCase>
{
};

TEST_P(TellvoxRemote, PrompterEventsAreNotFirstValues)
{
    const TRemoteCase& C = GetParam();
    const PtrMidiEvent Bank = Add(0, C.BankPos, 0xBF, 0, 77);
    const PtrMidiEvent Lsb = Add(0, C.LsbPos, 0xBF, 32, 0);
    const PtrMidiEvent Program = Add(0, C.ProgramPos, 0xCF, 3);
    Fn.SetFirstValues();
    EXPECT_EQ(Song.TellvoxRemoteCtrl00, C.RemoteFound ? Bank : nullptr);
    EXPECT_EQ(Song.TellvoxRemoteCtrl32, C.RemoteFound ? Lsb : nullptr);
    EXPECT_EQ(Song.TellvoxRemotePatch, C.RemoteFound ? Program : nullptr);
    EXPECT_EQ(Song.FirstControllers[15][0], C.BankIsFirst ? Bank : nullptr);
    EXPECT_EQ(Song.FirstControllers[15][32], C.LsbIsFirst ? Lsb : nullptr);
    EXPECT_EQ(Song.FirstPatches[15], C.ProgramIsFirst ? Program : nullptr);
}

INSTANTIATE_TEST_SUITE_P(FirstValues, TellvoxRemote,
                         ::testing::Values(TRemoteCase{"CloseTogether", 10, 20, 40, true, false, false, false},
                                           TRemoteCase{"LsbTooLate", 10, 35, 40, false, false, false, true},
                                           TRemoteCase{"BankTooLate", 100, 110, 130, false, true, true, true}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// The load's second timing times only the events linked since the first: moved and added events
// get the times the whole song's timing gives them; an unlinked latest event times it all again.
TEST_F(EventTimes, SecondTimingTimesWhatWasLinkedSince)
{
    MakeTracks(2, 9600);
    Tempo(0, 0, 500000);
    Tempo(0, 4800, 750000);
    const PtrMidiEvent Moved = On(1, 1000, 60);
    Off(1, 1200, 60);
    Time();
    const int Length = Player->SongLength;
    {
        TLinkedEvents Linked;
        UnlinkEvent(Song.MidiTrack[1], Moved);
        Moved->Position = 6000;
        InsertEventByPosition(Song.MidiTrack[1], Moved);
        const PtrMidiEvent Added = Add(1, 3000, 0xB0, 7, 90);
        const PtrMidiEvent First = NewChannelEvent(Song.EventPool, 50, 0xC0, 3, 0);
        InsertEventBefore(Song.MidiTrack[1], Song.MidiTrack[1].TrkFirstEvent, First);
        const PtrMidiEvent Gone = Add(1, 2000, 0xB0, 10, 64);
        UnlinkEvent(Song.MidiTrack[1], Gone);
        Gone->TimePosition = -77;   // left alone: no longer in the song
        Fn.SetTimePositionsOfLinked(Linked, Song.MidiTrack.data(), 2);
        EXPECT_EQ(Moved->TimePosition, Fn.GetTimePosition(6000));
        EXPECT_EQ(Moved->TimeVSTPosition, Fn.GetTimeVSTPosition(6000));
        EXPECT_EQ(Added->TimePosition, Fn.GetTimePosition(3000));
        EXPECT_EQ(First->TimePosition, 0);   // a list's first event starts the song
        EXPECT_EQ(Gone->TimePosition, -77);
        EXPECT_EQ(Player->SongLength, Length);
    }
    {
        // The song's latest events go: its length comes from a timing of all.
        TLinkedEvents Linked;
        for (TMyTrack& Track : Song.MidiTrack)
            UnlinkEvent(Track, Track.TrkLastEvent);
        Fn.SetTimePositionsOfLinked(Linked, Song.MidiTrack.data(), 2);
        EXPECT_LT(Player->SongLength, Length);
        EXPECT_EQ(Player->SongLength, Fn.GetTimePosition(6000));   // the moved note is the latest now
    }
}
