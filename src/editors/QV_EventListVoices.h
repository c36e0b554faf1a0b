#pragma once
// Voice names of the event list's program-change rows: which instrument value's browser is asked,
// for a voice or for a drum kit, and the two cases no browser answers (the Tellvox prompter's remote
// control and the organ flutes of the Tyros 3, 4 and 5).
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

struct TypMidiEvent;
struct TSongFields;

// One instrument value's row of the dispatch table (editors/data/VoiceBrowsers.txt).
struct TVoiceDispatch
{
    int Value = 0;
    QString Model;
    QString BrowserClass;
    QString VoiceOperation;   // ProgramChangeName, or ProgramChangeNames on seven Yamaha models
    // Besides MIDI channel 10, the browser is asked for a drum kit when the channel's drum-part mark
    // is set (DrumPart), for these bank MSBs, for this bank LSB with any MSB, or for one MSB together
    // with one of some LSBs.
    bool DrumPart = false;
    std::vector<int> DrumMsbs;
    int DrumLsb = -1;
    int DrumMsbWithLsb = -1;
    std::vector<int> DrumLsbsWithMsb;
};

// The 109 rows, index = instrument value.
const std::vector<TVoiceDispatch>& VoiceDispatchTable();
// The row of Value; any value outside 1-108 uses the row of 0 (General MIDI).
const TVoiceDispatch& VoiceDispatchOf(int Value);
// Channel 0-15; DrumPartMark is the channel's MidiData DrumPart.
bool AsksForDrumKit(const TVoiceDispatch& Row, int Channel, int DrumPartMark, int Msb, int Lsb);

// True when a preset's 21 Settings first occur in a stored organ-flute message (without F0) at its
// 11th byte, right after the header and the channel.
bool OrganFluteMatches(const std::string& Meta, const std::string& Settings);

// Column 7 of a program-change row: the voice or drum-kit name that the bank MSB and LSB (-1 for
// none) and the event's program select on the instrument routed to the event's channel; empty while
// that instrument's browser does not exist.
QString EventPatchName(const TSongFields& Song, std::int8_t Msb, std::int8_t Lsb, const TypMidiEvent& Event);
