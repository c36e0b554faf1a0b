#pragma once
// Position and time texts of the event list's columns 1 and 2.
#include <QString>

struct TSongFields;

// "001.01.000": measure (at least three digits), beat (two) and tick, through the song's tempo map.
// The tick field has 2 to 5 digits by the beat unit (the time base, half of it in x/8 metres).
// Raises ERangeError when the song has no tempo map.
QString TicksToStr(const TSongFields& Song, int TicksValue);
// "001:05.432": minutes (three digits), seconds, milliseconds; German uses a decimal comma. A
// negative time or one of 256 minutes or more gives "999.04.000".
QString TimeToStr(int TimeValue, bool German);
