// The tempo map (tempo and metre changes cut into zones), event times in milliseconds and
// half-milliseconds, and each channel's first program and controller values.
#include "QV_MidiFunctions.h"

#include "QV_LinkedEvents.h"

#include "QV_EventAnchors.h"
#include "QV_EventWalk.h"
#include "QV_SongFields.h"
#include "platform/Checked.h"
#include "playback/QV_MidiPlayer.h"

#include <algorithm>

namespace {
constexpr std::int32_t DefaultTempoLongInt = 500000;   // 120 beats per minute

bool IsMetaOfType(const TypMidiEvent& E, int Type)
{
    return E.Command == 0xFF && E.DType == 2 && E.MType == Type;
}

// Calls Visit for every event a song-wide walk examines: all but a list's last event, and the
// only event of a one-event list.
template <typename F>
void ForEachExaminedEvent(const TMyTrack& Track, F&& Visit)
{
    for (PtrMidiEvent E = Track.TrkFirstEvent; E; E = E->NextEvent) {
        PrefetchFollowing(E);
        if (E->NextEvent == nullptr && E != Track.TrkFirstEvent)
            break;
        Visit(*E);
    }
}

std::uint16_t BeatsPerMinute(std::int32_t TempoLongInt)
{
    // 1 to 915 microseconds per quarter give more than 65535 beats per minute.
    return RoundTo<std::uint16_t>(60000000.0 / TempoLongInt);
}

TTempo TempoFromEvent(const TypMidiEvent& E)
{
    if (E.Meta.size() < 3)
        throw ERangeError("Tempo event too short");
    const auto B = [&](int I) { return static_cast<std::int32_t>(static_cast<std::uint8_t>(E.Meta[I])); };
    TTempo T;
    T.SongPosition = E.Position;
    T.TempoLongInt = B(0) * 65536 + B(1) * 256 + B(2);
    if (T.TempoLongInt == 0)
        T.TempoLongInt = DefaultTempoLongInt;
    T.Tempo = BeatsPerMinute(T.TempoLongInt);
    T.OriginalTempoLongint = T.TempoLongInt;
    T.OldTempoLongInt = T.TempoLongInt;
    return T;
}

TTimeSign TimeSignFromEvent(const TypMidiEvent& E)
{
    if (E.Meta.size() < 4)
        throw ERangeError("Time signature event too short");
    const auto B = [&](int I) { return static_cast<std::uint8_t>(E.Meta[I]); };
    // The file holds the denominator as a power of two; above 2^7 it no longer fits a byte.
    if (B(1) > 7)
        throw ERangeError("Time signature denominator out of range");
    TTimeSign S;
    S.Numerator = B(0);
    S.Denominator = static_cast<std::uint8_t>(1u << B(1));
    S.SongPosition = E.Position;
    S.TicksInMClick = B(2);
    S._32NotesInQNote = B(3);
    return S;
}

// Tempo and metre events may sit in any track; the zones need both maps in position order.
// A stable sort keeps changes at one tick in the order they were met.
template <typename T>
void SortByPosition(std::vector<T>& Entries, std::size_t Count)
{
    Count = std::min(Count, Entries.size());
    std::stable_sort(Entries.begin(), Entries.begin() + static_cast<std::ptrdiff_t>(Count),
                     [](const T& A, const T& B) { return A.SongPosition < B.SongPosition; });
}

template <typename T>
const T& At(const std::vector<T>& V, std::int64_t I)
{
    if (I < 0 || I >= static_cast<std::int64_t>(V.size()))
        throw ERangeError("Index out of range");
    return V[static_cast<std::size_t>(I)];
}

// Bar position reached D ticks after a zone start, counted in that zone's metre; the tick carry
// follows the metre of the zone that begins there (eighth-note beats in x/8).
struct TBarStep
{
    std::int64_t Measure, Beat, Ticks;
};

TBarStep StepBarPosition(const TTimeZone& From, std::int64_t D, std::uint8_t NextDenominator,
                         std::uint16_t TimeBase, bool ZoneRanges)
{
    const std::int64_t L = CheckedDiv<std::int64_t>(4 * std::int64_t(TimeBase), From.TS_Denominator);
    const std::int64_t Num = From.TS_Numerator;
    const std::int64_t Q = CheckedDiv(D, L);
    const std::int64_t R = CheckedMod(D, L);
    TBarStep S{From.Measure + CheckedDiv(Q, Num), From.Beat + CheckedMod(Q, Num), From.Ticks + R};
    // A zone keeps ticks in 16 and beats in 8 bits; values outside them come only from a map out
    // of order and are errors there.
    const auto CheckZone = [&] {
        if (ZoneRanges) {
            CheckedCast<std::uint16_t>(S.Ticks);
            CheckedCast<std::uint8_t>(S.Beat);
        }
    };
    CheckZone();
    const std::int64_t Unit = NextDenominator == 8 ? TimeBase / 2 : TimeBase;
    if (Unit <= 0)
        throw EDivByZero("Beat of zero ticks");
    while (S.Ticks >= Unit) {
        ++S.Beat;
        S.Ticks -= Unit;
        CheckZone();
    }
    while (S.Beat > Num) {
        ++S.Measure;
        S.Beat -= Num;
    }
    CheckedCast<std::int32_t>(S.Measure);
    return S;
}
}

void TMidiFunctions::ReloadTempoTimeSign()
{
    TSongLockGuard Lock(Song.SongLock);
    ReloadTempoTimeSignUnlocked();
}

void TMidiFunctions::ReloadTempoTimeSignUnlocked()
{
    Q_ASSERT(SongLockHeldHere(&Song.SongLock));
    const int Tracks = std::min<int>(Song.NumberOfSourceTracks, static_cast<int>(Song.MidiTrack.size()));
    int TempoCount = 0;
    int SignCount = 0;
    for (int T = 0; T < Tracks; ++T)
        ForEachExaminedEvent(Song.MidiTrack[T], [&](const TypMidiEvent& E) {
            TempoCount += IsMetaOfType(E, 0x51);
            SignCount += IsMetaOfType(E, 0x58);
        });

    Song.SourceTempoElements = TempoCount > 0 ? TempoCount + 1 : 2;
    Song.TimeSignElements = SignCount > 0 ? SignCount + 1 : 2;
    Song.SourceTempo.assign(Song.SourceTempoElements, TTempo{});
    Song.TimeSignature.assign(Song.TimeSignElements, TTimeSign{});
    for (auto& E : Song.SourceTempo)
        E.SongPosition = -1;
    for (auto& E : Song.TimeSignature)
        E.SongPosition = -1;

    int TempoIdx = 0;
    int SignIdx = 0;
    for (int T = 0; T < Tracks; ++T)
        ForEachExaminedEvent(Song.MidiTrack[T], [&](const TypMidiEvent& E) {
            if (IsMetaOfType(E, 0x51))
                Song.SourceTempo[TempoIdx++] = TempoFromEvent(E);
            else if (IsMetaOfType(E, 0x58))
                Song.TimeSignature[SignIdx++] = TimeSignFromEvent(E);
        });
    SortByPosition(Song.SourceTempo, TempoIdx);
    SortByPosition(Song.TimeSignature, SignIdx);

    if (Song.SourceTempo[0].SongPosition == -1) {
        TTempo& D = Song.SourceTempo[0];
        D.SongPosition = 0;
        D.Tempo = 120;
        D.TempoLongInt = DefaultTempoLongInt;
    }
    if (Song.TimeSignature[0].SongPosition == -1) {
        TTimeSign& D = Song.TimeSignature[0];
        D.SongPosition = 0;
        D.Numerator = 4;
        D.Denominator = 4;
    }
    const std::int32_t EndEntry = CheckedAdd(Song.MaxSongPosition, 1);
    for (std::size_t I = 1; I < Song.SourceTempo.size(); ++I)
        if (Song.SourceTempo[I].SongPosition == -1) {
            Song.SourceTempo[I] = Song.SourceTempo[I - 1];
            Song.SourceTempo[I].SongPosition = EndEntry;
        }
    for (std::size_t I = 1; I < Song.TimeSignature.size(); ++I)
        if (Song.TimeSignature[I].SongPosition == -1) {
            Song.TimeSignature[I] = Song.TimeSignature[I - 1];
            Song.TimeSignature[I].SongPosition = EndEntry;
        }
}

void TMidiFunctions::SetTimeZones()
{
    TSongLockGuard Lock(Song.SongLock);
    SetTimeZonesUnlocked();
}

void TMidiFunctions::SetTimeZonesUnlocked()
{
    Q_ASSERT(SongLockHeldHere(&Song.SongLock));
    ATempo& Tempo = Song.SourceTempo;
    ATimeSign& Sign = Song.TimeSignature;
    if (Song.SourceTempoElements < 0 || Song.SourceTempoElements > static_cast<int>(Tempo.size())
        || Song.TimeSignElements < 0 || Song.TimeSignElements > static_cast<int>(Sign.size()))
        throw ERangeError("Tempo map counts out of range");
    Tempo.resize(Song.SourceTempoElements);
    Sign.resize(Song.TimeSignElements);
    SortByPosition(Tempo, Tempo.size());
    SortByPosition(Sign, Sign.size());

    if (Tempo.empty() || Tempo[0].SongPosition != 0) {
        TTempo D;
        D.SongPosition = 0;
        D.Tempo = 120;
        D.TempoLongInt = D.OriginalTempoLongint = D.OldTempoLongInt = DefaultTempoLongInt;
        Tempo.insert(Tempo.begin(), D);
        Song.SourceTempoElements = static_cast<std::int32_t>(Tempo.size());
    }
    Song.CurrentTempo = Tempo[0].Tempo;
    if (Sign.empty() || Sign[0].SongPosition != 0) {
        TTimeSign D;
        D.SongPosition = 0;
        D.Numerator = 4;
        D.Denominator = 4;
        D.TicksInMClick = 36;
        D._32NotesInQNote = 8;
        Sign.insert(Sign.begin(), D);
        Song.TimeSignElements = static_cast<std::int32_t>(Sign.size());
    }
    // Half-note metres are counted in quarters: 3/2 becomes 6/4.
    for (TTimeSign& S : Sign)
        if (S.Denominator == 2) {
            S.Denominator = 4;
            S.Numerator = CheckedCast<std::uint8_t>(S.Numerator * 2);
        }

    const std::int32_t Max = Song.MaxSongPosition;
    const std::int32_t Behind = CheckedAdd(Max, 1);
    ATimeZone& Zones = Song.TimeZone;
    Zones.assign(Tempo.size() + Sign.size(), TTimeZone{});
    for (TTimeZone& Z : Zones)
        Z.SongPosition = Behind;

    const auto SetTempo = [&](TTimeZone& Z, const TTempo& T) {
        Z.Tempo = T.Tempo;
        Z.TempoLongInt = T.TempoLongInt;
        Z.TempoComp = T.TempoLongInt / 1000.0 / Song.SourceTimeBase;
    };
    const auto SetMetre = [&](TTimeZone& Z, const TTimeSign& S) {
        Z.TS_Numerator = S.Numerator;
        Z.TS_Denominator = S.Denominator;
    };
    std::int64_t T = 0;
    std::int64_t S = 0;
    std::size_t K = 0;
    while (At(Tempo, T).SongPosition <= Max || At(Sign, S).SongPosition <= Max) {
        if (K >= Zones.size())
            throw ERangeError("Too many time zones");
        TTimeZone& Z = Zones[K];
        const TTempo& TE = At(Tempo, T);
        const TTimeSign& SE = At(Sign, S);
        if (TE.SongPosition == SE.SongPosition) {
            Z.SongPosition = TE.SongPosition;
            SetTempo(Z, TE);
            SetMetre(Z, SE);
            ++T;
            ++S;
        } else if (TE.SongPosition < SE.SongPosition) {
            Z.SongPosition = TE.SongPosition;
            SetTempo(Z, TE);
            SetMetre(Z, At(Sign, S - 1));
            ++T;
        } else {
            Z.SongPosition = SE.SongPosition;
            SetTempo(Z, At(Tempo, T - 1));
            SetMetre(Z, SE);
            ++S;
        }
        ++K;
    }
    if (K == 0)
        throw ERangeError("No time zone before the song end");

    Song.TimeZoneElements = static_cast<std::int32_t>(K + 1);
    Zones.resize(K + 2);
    for (std::size_t E = K; E < K + 2; ++E) {
        Zones[E].SongPosition = Behind;
        Zones[E].Tempo = Zones[K - 1].Tempo;
        Zones[E].TempoComp = Zones[K - 1].TempoComp;
        Zones[E].TempoLongInt = Zones[K - 1].TempoLongInt;
        Zones[E].TS_Numerator = Zones[K - 1].TS_Numerator;
        Zones[E].TS_Denominator = Zones[K - 1].TS_Denominator;
    }
    TTimeZone& First = Zones[0];
    First.Measure = 1;
    First.Beat = 1;
    First.Ticks = 0;
    First.Time = 0;
    First.TimeVST = 0;
    First.DisplayTimeOffset = 0;
    First.DisplayTimerPrep = CheckedDiv<std::int32_t>(CheckedMul(First.TempoLongInt, 4), First.TS_Denominator);
    UpdateTimeZonesUnlocked();
}

void TMidiFunctions::UpdateTimeZones()
{
    TSongLockGuard Lock(Song.SongLock);
    UpdateTimeZonesUnlocked();
}

void TMidiFunctions::UpdateTimeZonesUnlocked()
{
    Q_ASSERT(SongLockHeldHere(&Song.SongLock));
    ATimeZone& Zones = Song.TimeZone;
    const std::int64_t Last = Song.TimeZoneElements;
    if (Last < 1 || Last >= static_cast<std::int64_t>(Zones.size()))
        throw ERangeError("Time zones not built");
    const std::uint16_t TB = Song.SourceTimeBase;

    // Zone starts. The sum runs in the order of the zones, so carrying it gives the same values
    // as summing anew for each zone.
    double Sum = 0.0;
    for (std::int64_t Z = 1; Z <= Last; ++Z) {
        TTimeZone& Cur = Zones[Z];
        const TTimeZone& Prev = Zones[Z - 1];
        const std::int64_t D = std::int64_t(Cur.SongPosition) - Prev.SongPosition;
        Sum += static_cast<double>(D) * Prev.TempoComp;
        Cur.Time = RoundTo<std::int32_t>(Sum);
        Cur.TimeVST = RoundTo<std::int32_t>(Sum * 2.0);
        const TBarStep Bar = StepBarPosition(Prev, D, Cur.TS_Denominator, TB, true);
        Cur.Measure = static_cast<std::int32_t>(Bar.Measure);
        Cur.Beat = static_cast<std::uint8_t>(Bar.Beat);
        Cur.Ticks = static_cast<std::uint16_t>(Bar.Ticks);
        Cur.DisplayTimeOffset = RoundTo<std::int32_t>(Cur.Ticks * Prev.TempoComp);
        Cur.DisplayTimerPrep = CheckedDiv<std::int32_t>(CheckedMul(Cur.TempoLongInt, 4), Cur.TS_Denominator);
    }

    // Song end.
    Song.MTB_Length = TB < 10 ? 1 : TB < 100 ? 2 : TB < 1000 ? 3 : TB < 10000 ? 4 : 5;
    std::int64_t EndZone = 1;
    while (EndZone <= Last && Zones[EndZone].SongPosition < Song.MaxSongPosition)
        ++EndZone;
    if (EndZone > Last)
        throw ERangeError("No zone behind the song end");
    const TTimeZone& P = Zones[EndZone - 1];
    const std::int64_t D = std::int64_t(Song.MaxSongPosition) - P.SongPosition;
    Song.MaxSongPositionTime = CheckedAdd(P.Time, RoundTo<std::int32_t>(static_cast<double>(D) * P.TempoComp));
    const TBarStep End = StepBarPosition(P, D, Zones[EndZone].TS_Denominator, TB, false);
    Song.MaxSongPositionMeasure = static_cast<std::int32_t>(End.Measure);
    Song.MaxSongPositionBeat = CheckedCast<std::int32_t>(End.Beat);
    Song.MaxSongPositionTicks = CheckedCast<std::int32_t>(End.Ticks);
    Song.MaxSongPositionMTC = QString::number(Song.MaxSongPositionMeasure)
                              + QString::number(Song.MaxSongPositionBeat).rightJustified(2, '0')
                              + QString::number(Song.MaxSongPositionTicks).rightJustified(Song.MTB_Length, '0');
    Song.MTC_Length = Song.MTB_Length + (Song.MaxSongPositionMeasure < 1000 ? 7 : 8);
}

std::int32_t TimeInZone(const TTimeZone& Z, int Position)
{
    const std::int64_t D = std::int64_t(Position) - Z.SongPosition;
    return CheckedAdd(Z.Time, RoundTo<std::int32_t>(static_cast<double>(D) * Z.TempoComp));
}

namespace {

std::int32_t TimeVSTInZone(const TTimeZone& Z, int Position)
{
    const std::int64_t D = std::int64_t(Position) - Z.SongPosition;
    // Single precision on purpose: the song's tracks have always been timed so for the software
    // instruments, and the effect lists are not.
    float F = static_cast<float>(Z.TempoComp * 2.0);
    F = static_cast<float>(static_cast<double>(F) * static_cast<double>(D));
    return CheckedAdd(Z.TimeVST, RoundTo<std::int32_t>(F));
}

std::int32_t TimeVSTListInZone(const TTimeZone& Z, int Position)
{
    const std::int32_t D2 = CheckedMul(CheckedSub(static_cast<std::int32_t>(Position), Z.SongPosition), 2);
    return CheckedAdd(Z.TimeVST, RoundTo<std::int32_t>(static_cast<double>(D2) * Z.TempoComp));
}

// The zone of a tick for a walk in position order: the zone of the last tick is tried first, so
// a track costs one search per zone change instead of one per event. Answers what FindTimeZone
// answers for any order of ticks.
class TZoneCursor
{
public:
    explicit TZoneCursor(const TSongFields& Song) : FSong(Song), FEndZone(Song.TimeZoneElements - 1) {}
    const TTimeZone& Of(int Position)
    {
        const ATimeZone& Zones = FSong.TimeZone;
        if (!(FZone < FEndZone && Zones[FZone].SongPosition <= Position && Position < Zones[FZone + 1].SongPosition))
            FZone = FSong.FindTimeZone(Position);
        return Zones[FZone];
    }

private:
    const TSongFields& FSong;
    int FEndZone;
    int FZone = 0;
};

// The times of an event of Track: the first event and events at tick 0 start the song. Effect
// lists (ListForm) take their half-milliseconds in double precision.
void TimeEvent(TZoneCursor& Cursor, const TMyTrack& Track, TypMidiEvent& E, bool ListForm)
{
    if (&E == Track.TrkFirstEvent || E.Position == 0) {
        E.TimePosition = 0;
        E.TimeVSTPosition = 0;
        return;
    }
    const TTimeZone& Z = Cursor.Of(E.Position);
    const std::int32_t Ms = TimeInZone(Z, E.Position);
    const std::int32_t Half = ListForm ? TimeVSTListInZone(Z, E.Position) : TimeVSTInZone(Z, E.Position);
    E.TimePosition = Ms;
    E.TimeVSTPosition = Half;
}

// Times every event of a list; Largest, when given, takes the latest time. Each run is one zone
// lookup per zone change of the list.
void TimeList(const TSongFields& Song, const TMyTrack& Track, bool ListForm, std::int32_t* Largest)
{
    TZoneCursor Cursor(Song);
    // One guard around the walk rather than one per event: an event whose time fails keeps its
    // old times and the walk goes on behind it.
    PtrMidiEvent E = Track.TrkFirstEvent;
    while (E) {
        try {
            for (; E; E = E->NextEvent) {
                PrefetchFollowing(E);
                TimeEvent(Cursor, Track, *E, ListForm);
                if (Largest)
                    *Largest = std::max(*Largest, E->TimePosition);
            }
        } catch (const ERangeError&) {
        } catch (const EDivByZero&) {
        }
        if (E) {
            if (Largest)
                *Largest = std::max(*Largest, E->TimePosition);
            E = E->NextEvent;
        }
    }
}
}

std::int32_t TMidiFunctions::GetTimePosition(int Position) const
{
    return TimeInZone(Song.TimeZone[Song.FindTimeZone(Position)], Position);
}

std::int32_t TMidiFunctions::GetTimeVSTPosition(int Position) const
{
    return TimeVSTInZone(Song.TimeZone[Song.FindTimeZone(Position)], Position);
}

std::int32_t TMidiFunctions::GetTimeVSTListPosition(int Position) const
{
    return TimeVSTListInZone(Song.TimeZone[Song.FindTimeZone(Position)], Position);
}

namespace {
// Arithmetic errors of one event's time leave that event as it was; the walk goes on.
template <typename F>
void Guarded(F&& Compute)
{
    try {
        Compute();
    } catch (const ERangeError&) {
    } catch (const EDivByZero&) {
    }
}

struct TEffectListRow
{
    int InstrumValue;
    TMyTrack TSongFields::*List;
    bool NeedsMotifDSPs;
};

const TEffectListRow EffectListRows[] = {
    {9, &TSongFields::Tyros1DSPTrack, false},
    {26, &TSongFields::MotifESDSPTrack, true},
    {31, &TSongFields::Tyros2DSPTrack, false},
    {41, &TSongFields::PSRS900DSPTrack, false},
    {51, &TSongFields::MotifXSDSPTrack, true},
    {54, &TSongFields::Tyros3DSPTrack, false},
    {59, &TSongFields::PSRS910DSPTrack, false},
    {62, &TSongFields::Tyros4DSPTrack, false},
    {69, &TSongFields::MotifXFDSPTrack, true},
    {70, &TSongFields::PSRS950DSPTrack, false},
    {74, &TSongFields::Tyros5DSPTrack, false},
    {80, &TSongFields::PSRS970DSPTrack, false},
    {87, &TSongFields::GenosDSPTrack, false},
    {97, &TSongFields::PSRSX900DSPTrack, false},
    {106, &TSongFields::Genos2DSPTrack, false},
    {108, &TSongFields::PSRSX920DSPTrack, false},
};
}

void TMidiFunctions::SetTimePositions()
{
    TSongLockGuard Lock(Song.SongLock);
    SetTimePositionsUnlocked();
}

void TMidiFunctions::SetTimePositionsUnlocked()
{
    Q_ASSERT(SongLockHeldHere(&Song.SongLock));
    // The zone lookup is not guarded per event: without zones nothing can be timed.
    if (Song.TimeZoneElements < 1 || static_cast<int>(Song.TimeZone.size()) < Song.TimeZoneElements)
        throw ERangeError("Time zones not built");
    std::int32_t SongLength = 0;
    const int Tracks = std::min<int>(Song.NumberOfSourceTracks, static_cast<int>(Song.MidiTrack.size()));
    for (int T = 0; T < Tracks; ++T)
        TimeList(Song, Song.MidiTrack[T], false, &SongLength);
    FinishTimePositions(SongLength);
}

void TMidiFunctions::SetTimePositionsOfLinked(const TLinkedEvents& Linked, const TMyTrack* Tracks, int TrackCount)
{
    TSongLockGuard Lock(Song.SongLock);
    // The song's latest event may have been unlinked, or the track table made anew: all again.
    const int Now = std::min<int>(Song.NumberOfSourceTracks, static_cast<int>(Song.MidiTrack.size()));
    if (Linked.LatestUnlinkedTime >= FSongLength || Tracks != Song.MidiTrack.data() || TrackCount != Now
        || Song.TimeZoneElements < 1 || static_cast<int>(Song.TimeZone.size()) < Song.TimeZoneElements) {
        SetTimePositionsUnlocked();
        return;
    }
    // What the walk would give them; events of other lists (effect lists) are timed with their
    // lists below, as by the walk.
    std::int32_t SongLength = FSongLength;
    TZoneCursor Cursor(Song);
    for (const auto& [E, Track] : Linked.Events) {
        if (Track < Tracks || Track >= Tracks + TrackCount)
            continue;
        try {
            TimeEvent(Cursor, *Track, *E, false);
        } catch (const ERangeError&) {
        } catch (const EDivByZero&) {
        }
        SongLength = std::max(SongLength, E->TimePosition);
    }
    FinishTimePositions(SongLength);
}

void TMidiFunctions::FinishTimePositions(std::int32_t SongLength)
{
    FSongLength = SongLength;
    if (MidiPlayer)
        MidiPlayer->SongLength = SongLength;

    Guarded([&] { Song.TimePositionOfFirstNote = GetTimePosition(Song.TickPositionOfFirstNote); });

    const int Model = Song.MidiRouting[0].InstrumValue;
    for (const TEffectListRow& Row : EffectListRows) {
        if (Row.InstrumValue != Model || (Row.NeedsMotifDSPs && !Song.MotifDSPsEnabled))
            continue;
        const TMyTrack& List = Song.*Row.List;
        if (List.TrkFirstEvent == nullptr)
            continue;
        TimeList(Song, List, true, nullptr);
        const std::optional<TVocalHarmonySwitches> Vocal = VocalHarmonySwitches(Song, Row.InstrumValue);
        if (!Vocal)
            continue;
        const std::int32_t Count = Vocal->Count;
        const std::span<PtrMidiEvent> Switches = Vocal->Switches;
        for (std::int32_t I = 0; I < Count; ++I) {
            if (I >= static_cast<std::int32_t>(Switches.size()))
                throw ERangeError("Too many vocal harmony switches");
            const PtrMidiEvent E = Switches[I];
            if (E == nullptr)
                continue;
            Guarded([&] {
                const std::int32_t Ms = GetTimePosition(E->Position);
                const std::int32_t Half = GetTimeVSTListPosition(E->Position);
                E->TimePosition = Ms;
                E->TimeVSTPosition = Half;
            });
        }
    }

    for (TCountInRec& C : Song.CountInArray)
        Guarded([&] { C.FirstNoteTime = GetTimePosition(C.FirstNotePos); });
}

void TMidiFunctions::SetFirstValues(const std::function<void(int Track, PtrMidiEvent E)>& AlsoVisit)
{
    TSongLockGuard Lock(Song.SongLock);
    for (int Ch = 0; Ch < 16; ++Ch) {
        Song.FirstPatches[Ch] = nullptr;
        Song.MidiData[Ch].Patch = -1;
        Song.MidiData[Ch].PatchEvent = nullptr;
        for (int C = 0; C < 128; ++C) {
            Song.FirstControllers[Ch][C] = nullptr;
            Song.MidiData[Ch].CtrlArray[C] = TCtrlRec{};
        }
    }

    // The lyric prompter is addressed on channel 16 by bank 77 near the song start, then bank LSB
    // and program change shortly after; those three are not the channel's first values.
    constexpr int NoRemote = -100;
    const int Tracks = std::min<int>(Song.NumberOfSourceTracks, static_cast<int>(Song.MidiTrack.size()));
    for (int T = 0; T < Tracks; ++T) {
        const TMyTrack& Track = Song.MidiTrack[T];
        if (Track.TrkIgnore)
            continue;
        int Anchor = NoRemote;
        ForEachExaminedEvent(Track, [&](TypMidiEvent& E) {
            if (AlsoVisit && (E.Command & 0xF0) == 0x90)
                AlsoVisit(T, &E);
            const int Ch = E.Command & 15;
            const int Kind = E.Command & 0xF0;
            if (Kind == 0xB0) {
                const int Number = E.Value[1];
                if (Number > 127 || Song.FirstControllers[Ch][Number] != nullptr)
                    return;
                if (E.Command == 0xBF && E.Position < 100 && Number == 0 && E.Value[2] == 77) {
                    Song.TellvoxRemoteCtrl00 = &E;
                    Anchor = E.Position;
                } else if (E.Command == 0xBF && Number == 32 && Anchor > NoRemote) {
                    if (E.Position < Anchor + 20) {
                        Song.TellvoxRemoteCtrl32 = &E;
                    } else {
                        Song.TellvoxRemoteCtrl00 = Song.TellvoxRemoteCtrl32 = Song.TellvoxRemotePatch = nullptr;
                        Anchor = NoRemote;
                    }
                } else {
                    Song.FirstControllers[Ch][Number] = &E;
                    Song.MidiData[Ch].CtrlArray[Number] = TCtrlRec{&E, E.Value[2]};
                }
            } else if (Kind == 0xC0) {
                if (Song.FirstPatches[Ch] != nullptr)
                    return;
                if (E.Command == 0xCF && Anchor > NoRemote) {
                    if (E.Position < Anchor + 40)
                        Song.TellvoxRemotePatch = &E;
                    else
                        Song.TellvoxRemoteCtrl00 = Song.TellvoxRemoteCtrl32 = Song.TellvoxRemotePatch = nullptr;
                    Anchor = NoRemote;
                } else {
                    Song.FirstPatches[Ch] = &E;
                    Song.MidiData[Ch].Patch = static_cast<std::int8_t>(E.Value[1]);
                    Song.MidiData[Ch].PatchEvent = &E;
                }
            }
        });
    }
}

void TMidiFunctions::UpdateTimeZoneData()
{
    TSongLockGuard Lock(Song.SongLock);
    ReloadTempoTimeSignUnlocked();
    SetTimeZonesAndPositionsUnlocked();
}

void TMidiFunctions::SetTimeZonesAndPositions()
{
    TSongLockGuard Lock(Song.SongLock);
    SetTimeZonesAndPositionsUnlocked();
}

void TMidiFunctions::SetTimeZonesAndPositionsUnlocked()
{
    Q_ASSERT(SongLockHeldHere(&Song.SongLock));
    SetTimeZonesUnlocked();
    Song.BackupTempo.clear();
    for (const TTempo& T : Song.SourceTempo)
        Song.BackupTempo.push_back(T.Tempo);
    Song.CurrentTimeZone = 0;
    SetTimePositionsUnlocked();
    // The player stops at the first end zone: one millisecond behind the last event.
    const std::int32_t Behind = Song.MaxSongPosition + 1;
    for (std::int32_t Z = 0; Z < Song.TimeZoneElements; ++Z)
        if (Song.TimeZone[Z].SongPosition == Behind)
            Song.TimeZone[Z].Time = CheckedAdd(FSongLength, 1);
}
