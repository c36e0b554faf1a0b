// Conversions between ticks, bar positions and milliseconds over the zones of the tempo map.
#include "QV_SongFields.h"

#include "platform/Checked.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {
// Decimal digits of a non-negative value (1 for 0).
int Digits(std::int64_t Value)
{
    int N = 1;
    while (Value >= 10) {
        Value /= 10;
        ++N;
    }
    return N;
}

std::int64_t Power10(int Exponent)
{
    std::int64_t R = 1;
    for (int I = 0; I < Exponent; ++I)
        R = CheckedMul<std::int64_t>(R, 10);
    return R;
}

// Appends Tail to Head as digits, Tail zero-padded to Width: the number the text "Head" + "Tail"
// would read as.
std::int64_t Concat(std::int64_t Head, std::int64_t Tail, int Width)
{
    const int W = std::max(Width, Digits(Tail));
    return CheckedAdd(CheckedMul(Head, Power10(W)), Tail);
}

// The sort key of a bar position: measure digits, beat with at least two digits, ticks padded to
// MTB_Length. Positions compare by measure, beat, tick this way; a key past the 32-bit range is an
// error, as converting the key text would be.
std::int32_t SortKey(int Measure, int Beat, int Ticks, int TickWidth)
{
    if (Measure < 0 || Beat < 0 || Ticks < 0)
        throw ERangeError("Invalid position");
    const std::int64_t Key = Concat(Concat(Measure, Beat, 2), Ticks, TickWidth);
    return CheckedCast<std::int32_t>(Key);
}

QString ZeroPadded(std::int64_t Value, int Width)
{
    return QString::number(Value).rightJustified(Width, '0');
}

using TBarPos = TSongFields::TBarPosition;

// Measure, beat and tick of SongPos counted from the start of its zone.
TBarPos BarPositionOf(const TSongFields& Song, int SongPos)
{
    const TTimeZone& Z = Song.TimeZone[Song.FindTimeZone(SongPos)];
    const std::int64_t TB = Song.SourceTimeBase;
    std::int64_t D = std::int64_t(SongPos) - Z.SongPosition;
    if (D < 0)
        D = 0;
    const std::int64_t L = CheckedDiv<std::int64_t>(TB * 4, Z.TS_Denominator);
    const std::int64_t Num = Z.TS_Numerator;
    TBarPos P;
    P.Ticks = Z.Ticks + CheckedMod(D, L);
    P.Beat = Z.Beat + CheckedMod(CheckedDiv(D, L), Num);
    P.Measure = Z.Measure + CheckedDiv(CheckedDiv(D, L), Num);
    const std::int64_t Unit = Z.TS_Denominator == 8 ? TB / 2 : TB;
    if (Unit <= 0)
        throw EDivByZero("Beat of zero ticks");
    while (P.Ticks >= Unit) {
        ++P.Beat;
        P.Ticks -= Unit;
    }
    while (P.Beat > Num) {
        ++P.Measure;
        P.Beat -= Num;
    }
    return P;
}

// Zone whose bar position is the last at or before the given one; the end zone when none.
int FindZoneByBarPosition(const TSongFields& Song, int Measure, int Beat, int Ticks)
{
    const int EndZone = Song.TimeZoneElements - 1;
    if (EndZone < 0 || EndZone >= static_cast<int>(Song.TimeZone.size()))
        throw ERangeError("No time zones");
    const std::int32_t Key = SortKey(Measure, Beat, Ticks, Song.MTB_Length);
    const auto ZoneKey = [&](int I) {
        const TTimeZone& Z = Song.TimeZone[I];
        return SortKey(Z.Measure, Z.Beat, Z.Ticks, Song.MTB_Length);
    };
    for (int I = 0; I < EndZone; ++I)
        if (ZoneKey(I) <= Key && Key < ZoneKey(I + 1))
            return I;
    return EndZone;
}

// Tick of a bar position from the zone that holds it; Clamp limits it to the song end.
int BarPositionToSongPosition(const TSongFields& Song, int Measure, int Beat, int Ticks, bool Clamp)
{
    if (Measure < 1 || Beat < 1 || Ticks < 0 || Ticks > Song.SourceTimeBase)
        return -1;
    const int Zone = FindZoneByBarPosition(Song, Measure, Beat, Ticks);
    if (Clamp && Zone == Song.TimeZoneElements - 1)
        return Song.MaxSongPosition;
    const TTimeZone& Z = Song.TimeZone[Zone];
    const std::int64_t Beats = std::int64_t(Measure - Z.Measure) * Z.TS_Numerator + Beat - Z.Beat;
    const std::int64_t Pos = Z.SongPosition
                             + CheckedDiv<std::int64_t>(std::int64_t(Song.SourceTimeBase) * 4 * Beats,
                                                        Z.TS_Denominator)
                             + Ticks - Z.Ticks;
    if (Pos < 0)
        return -1;
    if (Clamp && Pos > Song.MaxSongPosition)
        return Song.MaxSongPosition;
    return CheckedCast<int>(Pos);
}

// Ticks of Beats beats of the metre at SongPos: beats x (ticks per quarter x 4) / denominator.
int TicksOfBeatsAt(const TSongFields& Song, int SongPos, std::int64_t Beats)
{
    const TTimeZone& Z = Song.TimeZone[Song.FindTimeZone(SongPos)];
    if (Z.TS_Numerator == 0 || Z.TS_Denominator == 0)
        throw EDivByZero("Damaged time signature");
    return CheckedCast<int>(CheckedDiv<std::int64_t>(std::int64_t(Song.SourceTimeBase) * 4 * Beats, Z.TS_Denominator));
}

int NumeratorAt(const TSongFields& Song, int SongPos)
{
    return Song.TimeZone[Song.FindTimeZone(SongPos)].TS_Numerator;
}
}

int TSongFields::FindTimeZone(int SongPos) const
{
    const int EndZone = TimeZoneElements - 1;
    if (EndZone < 0 || EndZone >= static_cast<int>(TimeZone.size()))
        throw ERangeError("No time zones");
    // The zones are in position order (SetTimeZones sorts them): the zone is the one before the
    // first that starts behind SongPos. Of two zones with one start the first holds no tick.
    const auto Begin = TimeZone.begin();
    const auto After = std::upper_bound(Begin, Begin + EndZone + 1, SongPos,
                                        [](int Pos, const TTimeZone& Z) { return Pos < Z.SongPosition; });
    const int N = static_cast<int>(After - Begin) - 1;
    return N >= 0 && N < EndZone ? N : EndZone;
}

int TSongFields::MTCToSongPosition(int Measure, int Beat, int Ticks) const
{
    return BarPositionToSongPosition(*this, Measure, Beat, Ticks, true);
}

int TSongFields::MTCToSongPositionEx(int Measure, int Beat, int Ticks) const
{
    return BarPositionToSongPosition(*this, Measure, Beat, Ticks, false);
}

TSongFields::TBarPosition TSongFields::BarPositionOf(int SongPos) const
{
    return ::BarPositionOf(*this, SongPos);
}

QString TSongFields::SongPositionToMTC(int SongPos) const
{
    const TBarPos P = ::BarPositionOf(*this, SongPos);
    QString Text = QString::number(P.Beat) + "." + ZeroPadded(P.Ticks, MTB_Length);
    if (Text.size() < MTB_Length + 3)
        Text.prepend('0');
    return (QString::number(P.Measure) + "." + Text).rightJustified(MTC_Length, '0');
}

bool TSongFields::GetMeasureBeatFromSongPos(int SongPos, int& Measure, int& Beat) const
{
    Measure = 0;
    Beat = 0;
    try {
        const TBarPos P = ::BarPositionOf(*this, SongPos);
        Measure = CheckedCast<int>(P.Measure);
        Beat = CheckedCast<int>(P.Beat);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TSongFields::GetMeasureBeatFromTime(int TimePos, int& Measure, int& Beat) const
{
    Measure = 0;
    Beat = 0;
    try {
        const int EndZone = TimeZoneElements - 1;
        if (EndZone < 0 || EndZone >= static_cast<int>(TimeZone.size()))
            throw ERangeError("No time zones");
        int N = EndZone;
        for (int I = 0; I < EndZone; ++I)
            if (TimeZone[I].Time <= TimePos && TimePos < TimeZone[I + 1].Time) {
                N = I;
                break;
            }
        const TTimeZone& Z = TimeZone[N];
        const int BeatUnit = Z.TS_Denominator == 8 ? SourceTimeBase / 2 : SourceTimeBase;
        if (BeatUnit == 0 || Z.TS_Denominator == 0 || Z.TS_Numerator == 0)
            throw EDivByZero("Damaged time signature");
        // The intermediates are single precision, as the position display has always counted.
        const float StartFraction = static_cast<float>(double(Z.Ticks) / BeatUnit);
        const float BeatDuration = static_cast<float>(double(Z.TempoLongInt) * 4 / Z.TS_Denominator);
        const std::int32_t Elapsed = CheckedMul<std::int32_t>(CheckedSub<std::int32_t>(TimePos, Z.Time), 1000);
        const float Beats = static_cast<float>(double(Elapsed) / BeatDuration + StartFraction);
        const std::int64_t B = Trunc(Beats);
        std::int64_t NewBeat = Z.Beat + B % Z.TS_Numerator;
        std::int64_t NewMeasure = Z.Measure + Trunc(double(Beats) / Z.TS_Numerator);
        if (NewBeat > Z.TS_Numerator) {
            NewMeasure += NewBeat / Z.TS_Numerator;
            NewBeat %= Z.TS_Numerator;
        }
        Measure = CheckedCast<int>(NewMeasure);
        Beat = CheckedCast<int>(NewBeat);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

int TSongFields::TicksInMeasureAtPos(int SongPos) const
{
    return TicksOfBeatsAt(*this, SongPos, NumeratorAt(*this, SongPos));
}

int TSongFields::LongGapTicksAtPos(int SongPos) const
{
    // Two measures less one beat, in one division so that 6/8 at an odd resolution rounds once.
    return TicksOfBeatsAt(*this, SongPos, 2 * std::int64_t(NumeratorAt(*this, SongPos)) - 1);
}

void TSongFields::CalculateOffset()
{
    const int TB = SourceTimeBase;
    const int Count = std::min<int>(ChordsArrayElements, static_cast<int>(ChordsArray.size()));
    std::int64_t Sum = 0;
    int Counted = 0;
    for (int J = 0; J < Count; ++J) {
        THyphenArr& Chord = ChordsArray[static_cast<std::size_t>(J)];
        const int C = CheckedMod(Chord.SongPosition, TB);
        const int F = C < TB / 4 ? -C : C > (TB * 3) / 4 ? TB - C : TB;
        Chord.Offset = 0;
        if (F >= TB)
            continue;
        // Only a quarter that starts beat 1 (or 11, 21 ... in long metres) shows the offset. The
        // beat's last digit is read from the bar position, so songs of 1000 measures and more,
        // whose position text has one more measure digit, count the same.
        if (::BarPositionOf(*this, CheckedAdd(Chord.SongPosition, F)).Beat % 10 != 1)
            continue;
        Chord.Offset = F;
        Sum += F;
        ++Counted;
    }
    ChordsOffset = Counted > 0 ? static_cast<std::int32_t>(Sum / Counted) : 0;
}

int TSongFields::GetNextNoteOnChannel(int MidiChannel, int FromMs, int SongLength) const
{
    Q_ASSERT(MidiChannel >= 0 && MidiChannel < 16);
    int Best = SongLength;
    const int Tracks = std::min<int>(NumberOfSourceTracks, static_cast<int>(MidiTrack.size()));
    for (int T = 0; T < Tracks; ++T)
        for (PtrMidiEvent E = MidiTrack[static_cast<std::size_t>(T)].TrkFirstEvent; E; E = E->NextEvent)
            // A note-on of velocity 0 ends a note: it is no next note to jump to.
            if (E->Command == 0x90 + MidiChannel && E->Value[2] > 0 && E->TimePosition > FromMs) {
                Best = std::min<int>(Best, E->TimePosition);
                break;
            }
    return Best;
}
