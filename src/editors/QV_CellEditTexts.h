#pragma once
// Readers of the texts the user types into the event list's cells: hexadecimal bytes, note names,
// positions and the meta event values. Pure functions, so the list's commit and its tests share them.
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

// Byte of the first two characters of Pair: digits count their code minus 48, every other
// character its upper-cased code minus 55 (so A-F give 10-15). Nothing when the pair's value lies
// outside 0-255, as for characters that are no hexadecimal digits.
std::optional<std::uint8_t> HexPairToByte(const QString& Pair);
// True when Text holds nothing but hexadecimal digits and blanks.
bool IsHexText(const QString& Text);
// Upper-cased groups of Text split at blanks, each cut into pairs from the left, a lone digit
// taking a leading "0": "f 0a 123" gives "0F", "0A", "12", "03".
QStringList HexGroups(const QString& Text);
// One byte per group of HexGroups; a group that is no byte stops the bytes there.
std::string HexTextToBytes(const QString& Text);
// The stored form of a typed SysEx message: the bytes after an F0 (added when the text does not
// begin with it), ending with F7 (appended when the text does not end with it). Text becomes those
// groups joined by single blanks.
std::string SysexTextToBytes(QString& Text);
// Sequencer-specific data: the bytes after a leading 7F group (which is optional in the text).
// Text becomes those groups joined by single blanks.
std::string SequencerTextToBytes(QString& Text);
// Note number 0-127 of a note name as the list writes it ("C3" is 60), -1 for any other text.
int NoteNumberOfName(const QString& Name, bool German);

// Measure, beat and tick of a position text of digits and points ("5", "5.3.", ".2.3"); a part
// that is empty, no number or out of its range (0-65535, beat 0-255) reads 0.
struct TPositionParts
{
    int Measure = 0;
    int Beat = 0;
    int Tick = 0;
};
TPositionParts ParsePositionText(const QString& Text);

// Tempo data (microseconds per quarter, three bytes) of a tempo in beats per minute; nothing for a
// tempo outside 0 < Bpm < 351, or one so slow that its quarter does not fit 24 bits.
std::optional<std::string> TempoBytes(float Bpm);
// Time-signature data of a text such as "6/8" (numerator, exponent, 24, 8); Error is 0 when it
// was read, else the number of the refused check: 5 a character other than digits and "/", 4 no
// "/", 3 a numerator outside 1-64, 2 a denominator that is no power of two from 1 to 64.
struct TTimeSignature
{
    std::string Data;
    int Error = 0;
};
TTimeSignature ReadTimeSignatureText(const QString& Text);
// Key-signature data of a key name such as "F# min" or "Bb mol": sharps (flats negative) as the
// major key's, then 1 for minor. A name not in the key list gives 0 sharps.
std::string KeySignatureBytes(const QString& Text);
// Lyric data: the text in the 8-bit code page with its first line marker ("***_NP_***" a line
// feed, else "***_NL_***" a carriage return) turned back into its character.
std::string LyricBytes(const QString& Text);
// Data of an XF chord meta event (43 7B 01 root type bass bass-type) from a chord name such as
// "F#m7", "C/E" or, with German names, "H7"; nothing for a name the list cannot read.
std::optional<std::string> XFChordBytes(const QString& Text, bool GermanChords);
