#pragma once
// The voice browsers' tables, read from their text lists (built in as resources, or a user's file):
// the GM-structure map (128 programs of capital tone and variations, plus the kit entry), the GEM kit
// list, and the drum-set list that the drum-kit editors take note names from. No widgets here.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// One element of a GM-structure map: a variation, or a kit (its program in CC32).
struct TVariation
{
    std::int8_t CC00 = 0;
    std::int8_t CC32 = 0;
    QString Name;
};
using TVariations = std::vector<TVariation>;

// Lines of a text list; empty when it cannot be read. A final line break adds no line.
QStringList ReadTextLines(const QString& Path);

// A user's list file beside the program: a byte-order mark selects UTF-8 or UTF-16, else the
// text is Windows-1252. CR, LF and CR LF each end a row; a break after the last row adds none, so
// inner empty rows stay (the callers skip them). Nothing when the file does not exist or cannot
// be read.
std::optional<QStringList> ReadOverrideRows(const QString& Path);

// A decimal integer with optional leading blanks and sign and nothing after it, in Low..High.
std::optional<int> ParseStrictInt(const QString& Text, int Low, int High);

// A line's tab-separated fields; a final empty field is dropped, inner empty ones stay.
QStringList SplitFields(const QString& Line);

// "n name": the decimal number before the first blank and the text after it (trailing blanks kept).
// Nothing when the field has no blank or its number is not an integer in Low..High.
struct TNumberedField
{
    int Number = 0;
    QString Name;
};
std::optional<TNumberedField> ParseNumberedField(const QString& Field, int Low = 0, int High = 127);

// Entries 0-127: a program's capital tone (element 0, bank CapitalCC00) and variations; entry 128
// the kits. Empty when the list does not hold exactly 129 lines.
struct TGMStructureMap
{
    std::vector<TVariations> Entries;
    bool IsEmpty() const { return Entries.size() != 129; }
    const TVariations& Kits() const { return Entries[128]; }
};

// How a list's numbers become elements: NumberInCC32 for GM2 (the number is the bank LSB), else
// the number is the bank MSB. KitCC00: the bank of the kits of line 129; ReadKits false leaves
// entry 128 empty (the GEM Genesys kits come from their own list).
struct TMapFormat
{
    int CapitalCC00 = 0;
    bool NumberInCC32 = false;
    bool ReadKits = true;
    int KitCC00 = 0;
};

// Fields that are not "n name" with n in 0-127 are skipped and reported in Warnings with their
// line number, so no value above 127 ever reaches a message; the good fields are kept.
TGMStructureMap ReadGMStructureMap(const QStringList& Lines, const TMapFormat& Format, QStringList* Warnings);

// GEM kit lines "bank<TAB>program<TAB>name", bank and program counted from 1 (1-128): elements
// (bank-1, program-1, name). Lines outside that range are reported and skipped.
TVariations ReadGEMKitList(const QStringList& Lines, QStringList* Warnings);

// The GM browser's kit line: first field the kit of program 0, then "program name" fields.
struct TGMKit
{
    QString Name;
    std::int8_t Patch = 0;
};
std::vector<TGMKit> ReadGMKitLine(const QString& Line, QStringList* Warnings);

// The kit name and drum-note names the drum-kit editors take from a drum-set list.
struct TDrumSetNames
{
    bool Found = false;
    QString KitName;                   // "Unknown drum set" / "Unbekanntes Drum Kit" when not found
    std::array<QString, 128> Notes;    // empty: the note keeps the editor's default name
};
// The first line that begins with the program and a blank. PlusRule: a line with a "+" field takes
// the first line's names first and then its own.
TDrumSetNames DrumSetNamesByProgram(const QStringList& DrumSet, int Program, bool PlusRule, bool German);
// The line at Index (the GEM Genesys lists go by position); its first field is the kit name alone.
TDrumSetNames DrumSetNamesByLine(const QStringList& DrumSet, int Index, bool German);
