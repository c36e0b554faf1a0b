#pragma once
// The built-in tables of drum handling at load: the Korg program tables of the channel-10 repair
// and the bank selects that choose a drum kit on each model.
#include <QString>

// Program after the steps of table Table ("Pa1X", "Pa80", "Pa800", "Pa500"), applied in order;
// a program no step names, and any program of an unknown table, is returned unchanged.
int MapDrumProgram(const QString& Table, int Program);
int DrumProgramStepCount(const QString& Table);

// Drum part (1 or 2) that the first bank select MSB and LSB (-1 = no such event) and the program
// (-1 = none) of a channel choose on instrument Model, or 0 when they choose no drum kit there.
int DrumPartOfBankSelect(int Model, int Msb, int Lsb, int Program);
int DrumPartRuleCount();
