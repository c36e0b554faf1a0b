#pragma once
// The links of the SysEx naming chain, for the describer's own units. Each link tests the message
// and, where it recognises it, replaces Label; the last link that recognises a message names it.
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <string_view>

struct TDescribeSettings;

// A stored SysEx message (without F0, with its closing F7) read by 1-based positions, as the
// makers' documents count the bytes after F0. Reads past the end give -1, so no test needs a
// length check of its own to stay inside the message.
class TSysexBytes
{
public:
    explicit TSysexBytes(std::string_view Meta) : FMeta(Meta) {}
    int Size() const { return static_cast<int>(FMeta.size()); }
    int At(int Pos) const
    {
        return Pos >= 1 && Pos <= Size() ? static_cast<std::uint8_t>(FMeta[static_cast<std::size_t>(Pos - 1)]) : -1;
    }
    bool Has(int Pos) const { return Pos >= 1 && Pos <= Size(); }
    // The message begins with Pattern.
    bool Begins(std::initializer_list<std::uint8_t> Pattern) const;
    // The message is Pattern, byte for byte, closing F7 included.
    bool Is(std::initializer_list<std::uint8_t> Pattern) const;
    // The same for a stored pattern (one of the list editor's recognition patterns).
    // An empty pattern (a table that failed to load) never matches.
    bool Begins(std::string_view Pattern) const { return !Pattern.empty() && FMeta.starts_with(Pattern); }
    bool Is(std::string_view Pattern) const { return !Pattern.empty() && FMeta == Pattern; }
    std::string_view View() const { return FMeta; }

private:
    std::string_view FMeta;
};

// Universal, Ketron, Korg, Technics, GS, Limex, BK-9 and Integra-7 messages: the chain's first links.
void DescribeSysexMakers(const TSysexBytes& M, QString& Label);
// Motif ES, XF and XS parameter changes.
void DescribeSysexMotif(const TSysexBytes& M, QString& Label);
// XG effect blocks, named after the first port's model.
void DescribeSysexYamahaFx(const TSysexBytes& M, const TDescribeSettings& Settings, QString& Label);
// XG master EQ, multi part, offsets and drum set-ups; organ flutes, control and vocal messages.
void DescribeSysexYamaha(const TSysexBytes& M, QString& Label);

// Pieces the list editor's naming of an edited message shares with this chain, where the two name
// a message alike.

// Makers' names and whole messages (resets, system on): every later link may replace them.
void DescribeSysexGeneral(const TSysexBytes& M, QString& Label);
// Korg Pa part EQ: the channel is the byte after the eight-byte header.
void DescribeKorgPaPartEq(const TSysexBytes& M, QString& Label);
// Rhythm mode of a GS part block (address 40 1n 15) for a message that begins like GS.
void DescribeGsPartMode(const TSysexBytes& M, const char* Maker, QString& Label);
// GS insertion effect: switch, type and parameters.
void DescribeRolandInsertion(const TSysexBytes& M, QString& Label);
void DescribeRolandBk9(const TSysexBytes& M, QString& Label);
// Part EQ parameter Index (0-7) of Part of a Roland Model, or nothing.
void DescribeRolandPartEq(const char* Model, int Part, int Index, QString& Label);
// Integra-7 part output 00-0B (" to Stereo Output A" ...), or nullptr.
const char* Integra7OutputSuffix(int Output);
// One Motif model's parameter changes; ModelId is byte 4 (00 ES, 12 XF, 03 XS).
void DescribeSysexMotifModel(const TSysexBytes& M, int ModelId, QString& Label);

// The arrangers from the Genos on (models 87, 97, 106, 108): twenty insertion blocks.
bool IsGenosFamily(int Model);
// XG effect block parameter names by address low, or empty. CapitalCat: the list editor writes
// "CAT Variation" and "CAT Insertion" where the list view writes "Cat".
QString XgReverbName(int Al);
QString XgChorusName(int Al);
QString XgVariationName(int Al, bool CapitalCat);
QString XgInsertionName(int Al, bool CapitalCat);
// Genos2 ambient drums depth of a channel (43 10 4C 0A, channel 00-0F).
void DescribeAmbientDrums(const TSysexBytes& M, int Model, QString& Label);

// XG multi part (08), controller offset (0A, 40-45) and drum setup names by address low, or nullptr.
const char* XgMultiPartName(int Al);
const char* XgOffsetName(int Al);
const char* XgDrumName(int Al);
// Guide, score and style control of the arrangers.
void DescribeYamahaControl(const TSysexBytes& M, QString& Label);
// Vocal harmony or vocal effect label of block 04 00 by address low and its data byte (-1: none).
QString XgVocalBlockLabel(int Al, int Data);
// Vocoder part, vocal harmony chorus and reverb.
void DescribeVocalMessages(const TSysexBytes& M, QString& Label);
