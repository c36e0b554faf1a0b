#pragma once
// Texts and sums of the transport's displays, apart from the window so they are tested alone.
#include "song/QV_SongFwd.h"

#include <QString>
#include <optional>

// Hint of the song-position bar at Ms: "2:05.040", "5.040 s" or "40 ms" (no leading zeros).
QString PositionHint(int Ms);

// Step 0-447 of the bar's drawing for Pos of SongLength ms; 64-bit, so songs past 80 minutes
// (where Pos x 448 leaves 32 bits) still step. 0 for an empty song.
int TrackBarStepOf(int Pos, int SongLength);

// Index of the tempo zone holding time Pos (ms): the last zone when no pair of zones brackets it.
// 0 without zones.
int TimeZoneIndexAt(const TSongFields& Song, int Pos);

// "12:03": measure and two-digit beat of time Pos (ms); nothing when the tempo map cannot tell.
std::optional<QString> MeasureBeatText(const TSongFields& Song, int Pos);

// Measure and beat of a "12:03" text as integers (0 for a part that is no number).
bool SameMeasureAndBeat(const QString& A, const QString& B);

// A text of blanks only (a line the lyric cursor steps over).
bool IsBlankLyric(const QString& Text);

// Vocal-harmony auto-switches of the model with instrument value InstrumValue (Tyros4 62, Tyros5
// 74, PSR-S970 80, Genos 87, PSR-SX900 97, Genos2 106, PSR-SX920 108); every other model has none.
// The list is read from entry 0; empty entries are stepped over.
// The switch due before Time (ms) at the list's index, which moves past it; nullptr when none is
// due. At most one per call, as the display timer sends one a tick.
PtrMidiEvent DueVocalSwitch(TSongFields& Song, int InstrumValue, int Time);
// After a locate to Time: the switch in force there when the index moved, which it then follows;
// nullptr before the first switch or when the index stays.
PtrMidiEvent LocatedVocalSwitch(TSongFields& Song, int InstrumValue, int Time);
// The list starts again from its first entry.
void RewindVocalSwitches(TSongFields& Song, int InstrumValue);
