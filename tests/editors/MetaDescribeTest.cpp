// Meta rows of the event list and XF chord names.
#include "DescribeSupport.h"
#include "editors/QV_EventDescribe.h"
#include "song/QV_Data.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {
TypMidiEvent MetaEvent(int Type, const std::string& Data)
{
    TypMidiEvent E;
    E.Command = 0xFF;
    E.DType = 2;
    E.MType = static_cast<std::int8_t>(Type);
    E.Meta = Data;
    E.DLength = static_cast<std::int32_t>(Data.size());
    return E;
}

struct TMetaCase
{
    const char* Name;
    int Type;
    std::string Data;
    bool German;
    const char* Value1;
    const char* Explanation;
    const char* Value2;
};

class MetaRows : public ::testing::TestWithParam<TMetaCase> {};

TEST_P(MetaRows, FillAllThreeColumns)
{
    const TMetaCase& C = GetParam();
    TDescribeSettings S;
    S.German = C.German;
    const TEventTexts T = DescribeMetaEvent(MetaEvent(C.Type, C.Data), S);
    EXPECT_EQ(T.Value1, QString::fromUtf8(C.Value1));
    EXPECT_EQ(T.Explanation, QString::fromUtf8(C.Explanation));
    EXPECT_EQ(T.Value2, QString::fromUtf8(C.Value2));
}

using std::string_literals::operator""s;

INSTANTIATE_TEST_SUITE_P(Describe, MetaRows, ::testing::Values(
    TMetaCase{"Tempo120", 0x51, "\x07\xA1\x20", false, "81", "Tempo", "120.00"},
    TMetaCase{"TempoZeroIs120", 0x51, "\0\0\0"s, false, "81", "Tempo", "120.00"},
    TMetaCase{"Tempo60", 0x51, "\x0F\x42\x40", false, "81", "Tempo", "60.00"},
    TMetaCase{"SlowTempoTwoDigits", 0x51, "\x6A\xCF\xC0", false, "81", "Tempo", "08.57"},
    TMetaCase{"ShortTempoShowsItsBytes", 0x51, "\x07\xA1", false, "81", "Tempo", "07 A1"},
    TMetaCase{"LyricNewLine", 5, "Hello\r", false, "5", "Lyric", "Hello***_NL_***"},
    TMetaCase{"LyricNewPage", 5, "\n", false, "5", "Lyric", "***_NP_***"},
    TMetaCase{"TextLineBreaks", 1, "a\nb\rc", false, "1", "Text", "a÷b¶c"},
    TMetaCase{"TextIs1252", 3, "F\xFC\x80", false, "3", "Track name", "Fü€"},
    TMetaCase{"CopyrightKeepsBreaks", 2, "a\nb", false, "2", "Copyright info", "a\nb"},
    TMetaCase{"Marker", 6, "Intro", false, "6", "Marker", "Intro"},
    TMetaCase{"MinorWithoutAccidentals", 0x59, "\x00\x01"s, false, "89", "Key signature", "C min"},
    TMetaCase{"MinorGerman", 0x59, "\x00\x01"s, true, "89", "Key signature", "C mol"},
    TMetaCase{"TwoFlats", 0x59, "\xFE\x00"s, false, "89", "Key signature", "Bb"},
    TMetaCase{"SevenSharps", 0x59, "\x07\x00"s, false, "89", "Key signature", "C#"},
    TMetaCase{"EightSharpsIsC", 0x59, "\x08\x00"s, false, "89", "Key signature", "C"},
    TMetaCase{"ShortKeySignature", 0x59, "\x02", false, "89", "Key signature", "02"},
    TMetaCase{"FourFour", 0x58, "\x04\x02\x18\x08", false, "88", "Time signature", "4/4"},
    TMetaCase{"SixEight", 0x58, "\x06\x03\x18\x08", false, "88", "Time signature", "6/8"},
    TMetaCase{"SmpteZero", 0x54, "\x20\0\0\0\0"s, false, "84", "SMPTE Offset", "00:00:00:00.00"},
    TMetaCase{"SmpteRateBitsHidden", 0x54, "\x61\x02\x03\x04\x05", false, "84", "SMPTE Offset", "01:02:03:04.05"},
    TMetaCase{"ShortSmpte", 0x54, "\x61\x02", false, "84", "SMPTE Offset", "61 02"},
    TMetaCase{"SequenceNumber", 0, "AB", false, "0", "Unknown meta event", "AB"},
    TMetaCase{"ChannelPrefixGerman", 32, "x", true, "32", "Unbekanntes Meta-Event", "x"},
    TMetaCase{"MiditempMeta", 75, "\x01\xFF", false, "75", "Miditemp MP11 Meta", "01 FF"},
    TMetaCase{"XfVersion", 127, "\x43\x7B\x00\x58\x46\x30\x32\x00\x1B"s, false, "127", "XF Version ID",
              "43 7B 00 58 46 30 32 00 1B"},
    TMetaCase{"XfChord", 127, "\x43\x7B\x01\x31\x00\x33\x7F"s, false, "127", "XF chord", "C/E"},
    TMetaCase{"XfChordGerman", 127, "\x43\x7B\x01\x31\x00\x33\x7F"s, true, "127", "XF-Akkord", "C/E"},
    TMetaCase{"SixByteChordIsSeqSpecific", 127, "\x43\x7B\x01\x31\x00\x33"s, false, "127", "Seq.specific",
              "43 7B 01 31 00 33"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(MetaRows, TempoUsesTheLocaleDecimalSeparator)
{
    const QLocale Before;
    QLocale::setDefault(QLocale(QLocale::German));
    const TEventTexts T = DescribeMetaEvent(MetaEvent(0x51, "\x07\xA1\x20"), {});
    QLocale::setDefault(Before);
    EXPECT_EQ(T.Value2, "120,00");
}

TEST(MetaRows, XfChordOfAnotherLengthIsNotNamed)
{
    // The stored length decides: a chord event hidden from saving (length 0) keeps its bytes.
    TypMidiEvent E = MetaEvent(127, "\x43\x7B\x01\x31\x00\x33\x7F"s);
    E.DLength = 0;
    EXPECT_EQ(DescribeMetaEvent(E, {}).Explanation, "Seq.specific");
}

struct TChordCase
{
    const char* Name;
    std::vector<std::uint8_t> Chord;   // cr ct bn bt
    bool German;
    bool GermanChords;
    const char* Text;
};

class XfChords : public ::testing::TestWithParam<TChordCase> {};

TEST_P(XfChords, NameRootTypeAndBass)
{
    const TChordCase& C = GetParam();
    std::vector<std::uint8_t> Meta = {0x43, 0x7B, 0x01};
    Meta.insert(Meta.end(), C.Chord.begin(), C.Chord.end());
    TDescribeSettings S;
    S.German = C.German;
    S.GermanChords = C.GermanChords;
    EXPECT_EQ(XFChordName(Meta, S), QString::fromUtf8(C.Text));
}

INSTANTIATE_TEST_SUITE_P(Describe, XfChords, ::testing::Values(
    TChordCase{"SameBassIsPlain", {0x31, 0x00, 0x31, 0x00}, false, false, "C"},
    TChordCase{"BassNote", {0x31, 0x00, 0x33, 0x7F}, false, false, "C/E"},
    TChordCase{"BMinor", {0x37, 0x08, 0x7F, 0x7F}, false, false, "Bm"},
    TChordCase{"BIsHInGerman", {0x37, 0x08, 0x7F, 0x7F}, false, true, "Hm"},
    TChordCase{"BFlatSeven", {0x27, 0x13, 0x7F, 0x7F}, false, false, "Bb7"},
    TChordCase{"BFlatIsBNotH", {0x27, 0x13, 0x7F, 0x7F}, false, true, "B7"},
    TChordCase{"ASharp", {0x46, 0x0A, 0x7F, 0x7F}, false, false, "A#m7"},
    TChordCase{"ASharpIsB", {0x46, 0x0A, 0x7F, 0x7F}, false, true, "Bm7"},
    TChordCase{"BDoubleFlatStays", {0x17, 0x00, 0x7F, 0x7F}, false, true, "Bbb"},
    TChordCase{"CcAlone", {0x31, 0x22, 0x33, 0x00}, false, false, "cc"},
    TChordCase{"NoChord", {0x31, 0x7F, 0x7F, 0x7F}, false, false, "no-chord"},
    TChordCase{"NoChordGerman", {0x31, 0x7F, 0x7F, 0x7F}, true, false, "kein-Akkord"},
    TChordCase{"UnknownType", {0x31, 0x28, 0x7F, 0x7F}, false, false, "C???"},
    TChordCase{"BassChord", {0x34, 0x13, 0x33, 0x08}, false, false, "F7/Em"},
    TChordCase{"BassNoteGerman", {0x34, 0x13, 0x37, 0x00}, false, true, "F7/H"},
    TChordCase{"BassCcEnglishAppends", {0x31, 0x00, 0x33, 0x22}, false, false, "C/Ecc"},
    TChordCase{"BassCcGermanReplaces", {0x31, 0x00, 0x33, 0x22}, true, false, "cc"},
    TChordCase{"NoLetterNoAccidental", {0x78, 0x13, 0x7F, 0x7F}, false, false, "7"},
    TChordCase{"TripleSharp", {0x65, 0x01, 0x7F, 0x7F}, false, false, "G###6"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(XfChords, ShortDataGivesNoText)
{
    const std::vector<std::uint8_t> Meta = {0x43, 0x7B, 0x01, 0x31, 0x00, 0x31};
    EXPECT_EQ(XFChordName(Meta, {}), QString());
}
}
