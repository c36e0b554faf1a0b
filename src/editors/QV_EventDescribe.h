#pragma once
// Texts of the event list's value columns (5 "Value 1", 6 "Length / Expl.", 7 "Value 2") for meta
// and SysEx events. Pure functions of the event and the settings, so the list's model asks for them
// per visible cell instead of keeping strings.
#include <QString>
#include <cstdint>
#include <optional>
#include <span>

struct TypMidiEvent;

struct TEventTexts
{
    QString Value1;
    QString Explanation;
    QString Value2;
};

// The settings the describers read; the event list fills them from the main window's settings.
struct TDescribeSettings
{
    bool German = false;         // window language "Deutsch"
    bool GermanChords = false;   // German note names in chord texts (H for B natural)
    int FirstPortModel = 0;      // instrument value (0-108) of the first output port: names XG effect blocks
};

// Every byte as two upper-case hex digits, separated by single blanks.
QString SysexBytesToHex(std::span<const std::uint8_t> Bytes);
// Note name of an XF chord byte: letter 1-7 (C-B) in the low nibble, accidental in the high one
// (0 "bbb" to 6 "###"). German names: "B" becomes "H", "Bb" and "A#" become "B".
QString XFNoteName(std::uint8_t Note, bool GermanChords);
// Suffix of XF chord type 0-37 ("" major, "m7", ... "cc" for 34), nullptr for other types.
const char* XFChordTypeSuffix(std::uint8_t Type);
// The text of an XF chord event from its meta data (43 7B 01 cr ct bn bt).
QString XFChordName(std::span<const std::uint8_t> Meta, const TDescribeSettings& Settings);
// Code 0-37 of an XF chord type name (exact, case-sensitive); -1 for none. "cc" (34) is only
// written, never read back.
int XFChordTypeCode(const QString& Name);
// Sharps (flats negative) of a major key name "Cb" to "C#"; nothing for another text.
std::optional<int> KeySharpsOfName(const QString& Name);
// Columns 5-7 of a meta event (FF) row.
TEventTexts DescribeMetaEvent(const TypMidiEvent& Event, const TDescribeSettings& Settings);
// Columns 5-7 of a SysEx (F0) or continuation (F7) row.
TEventTexts DescribeSysexEvent(const TypMidiEvent& Event, const TDescribeSettings& Settings);
