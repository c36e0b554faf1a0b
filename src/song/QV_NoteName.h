#pragma once
#include <QString>

// Name of MIDI note Key (0-127): pitch name and octave, "C-2" for 0, "C3" for 60, "G8" for 127.
// German names call B-flat "B" and B natural "H".
QString NoteName(int Key, bool German = false);
