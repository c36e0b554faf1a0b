#pragma once
// The rules of live transposition (TMidiPlayer::Transpose): which channels are drum kits, how a
// voice class moves its notes, key signatures and XF chord roots.
#include <cstdint>
#include <optional>

enum class TVoiceClass { Normal, Bass, FixedWindow, FixedOctave };

// True when the model (instrument value 0-108) plays a drum kit on this bank select. Msb and Lsb
// are -1 when the channel has no such bank select event; Patch is 0-based.
bool IsDrumKitVoice(int InstrumValue, int Msb, int Lsb, int Patch);

// Class of a melodic voice; Mega is set for a model's Mega Voice (HasMegaName: the voice name
// contains "(Mega)"), whose notes above 95 are sound effects and never move.
TVoiceClass VoiceClassOf(int InstrumValue, int Msb, int Lsb, int Patch, bool HasMegaName, bool& Mega);

struct TNoteShift
{
    int Amount = 0;          // global semitones, -9 to +9
    int Octave = 0;          // the channel's octave shift, -1 to +1
    bool Intelligent = false;
    int Mode = 1;            // intelligent mode 1-4 (anything else counts as 1)
    int Slot = 0;            // channel slot 0-15
    bool Mega = false;
};

// Sounding note for the note as read (0-127); nothing when the note keeps its current value.
// Results always lie in 0-127: anything outside is folded by octaves.
std::optional<int> TransposedNote(TVoiceClass Class, int Note, const TNoteShift& Shift);

// A note moved out of 0-127 comes back by whole octaves, so it keeps its pitch class.
int FoldIntoRange(int Note);

// Key-signature byte (sharps/flats, -7 to +7 as an unsigned byte) moved by Amount semitones and
// spelled from the major-key table; other bytes come back unchanged.
int TransposeKey(int Sf, int Amount);

// XF chord root or bass byte moved by Amount semitones; nothing when the byte stays as it is
// (no note, an unknown letter, or a spelling the name tables lack such as Cb).
std::optional<std::uint8_t> TransposeXFNote(std::uint8_t Value, int Amount);
