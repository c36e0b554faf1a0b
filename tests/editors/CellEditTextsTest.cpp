// The readers of texts typed into the event list's cells: hex bytes, note names, positions and
// the meta values (tempo, time and key signature, lyrics, XF chords), and the bar-position zone.
#include "editors/QV_CellEditTexts.h"
#include "editors/QV_ListEditor_Commit.h"
#include "song/QV_SongFields.h"

#include <gtest/gtest.h>

namespace {
std::string B(std::initializer_list<int> Bytes)
{
    std::string S;
    for (int X : Bytes)
        S += static_cast<char>(X);
    return S;
}

TEST(CellEditTexts, HexReadersNormaliseGroupsAndFrameTheMessage)
{
    EXPECT_EQ(HexTextToBytes("f 0a 123"), B({0x0F, 0x0A, 0x12, 0x03}));
    EXPECT_EQ(HexTextToBytes(""), "");
    struct TCase
    {
        const char* Typed;
        std::string Bytes;
        const char* Shown;
    };
    for (const TCase& C : {TCase{"43 10 4C", B({0x43, 0x10, 0x4C, 0xF7}), "43 10 4C F7"},
                           TCase{"F0 43 F7", B({0x43, 0xF7}), "43 F7"},
                           TCase{"f0 7e 7f 09 01 f7", B({0x7E, 0x7F, 0x09, 0x01, 0xF7}), "7E 7F 09 01 F7"},
                           TCase{"7E7F0901F7", B({0x7E, 0x7F, 0x09, 0x01, 0xF7}), "7E 7F 09 01 F7"},
                           TCase{"7e 7f 9 1", B({0x7E, 0x7F, 0x09, 0x01, 0xF7}), "7E 7F 09 01 F7"},
                           TCase{"F0", B({0xF7}), "F7"},
                           TCase{"F7", B({0xF7}), "F7"},
                           TCase{"123", B({0x12, 0x03, 0xF7}), "12 03 F7"},
                           // An F0 or F7 inside the message is data.
                           TCase{"41 F7 F0 42", B({0x41, 0xF7, 0xF0, 0x42, 0xF7}), "41 F7 F0 42 F7"}}) {
        SCOPED_TRACE(C.Typed);
        QString Text = C.Typed;
        EXPECT_EQ(SysexTextToBytes(Text), C.Bytes);
        EXPECT_EQ(Text, C.Shown);
    }
    for (const auto& [Typed, Bytes, Shown] :
         {std::tuple{"7F 43 7B 00", B({0x43, 0x7B, 0x00}), "43 7B 00"}, std::tuple{"43 7B 00", B({0x43, 0x7B, 0x00}), "43 7B 00"},
          std::tuple{"437B", B({0x43, 0x7B}), "43 7B"}, std::tuple{"5", B({0x05}), "05"}}) {
        SCOPED_TRACE(Typed);
        QString Text = Typed;
        EXPECT_EQ(SequencerTextToBytes(Text), Bytes);
        EXPECT_EQ(Text, Shown);
    }
    EXPECT_TRUE(IsHexText("0a Ff 9"));
    for (const char* Bad : {"G", "4,3", "43-10", "43\t10"})
        EXPECT_FALSE(IsHexText(Bad)) << Bad;
    EXPECT_EQ(HexPairToByte("4c"), 0x4C);
    EXPECT_EQ(HexPairToByte("ZZ"), std::nullopt);   // 595: no byte
}

TEST(CellEditTexts, NoteNamesByLanguage)
{
    EXPECT_EQ(NoteNumberOfName("C3", false), 60);
    EXPECT_EQ(NoteNumberOfName("C-2", false), 0);
    EXPECT_EQ(NoteNumberOfName("G8", false), 127);
    EXPECT_EQ(NoteNumberOfName("H2", true), 59);
    EXPECT_EQ(NoteNumberOfName("B2", true), 58);
    EXPECT_EQ(NoteNumberOfName("B2", false), 59);
    EXPECT_EQ(NoteNumberOfName("H2", false), -1);
    EXPECT_EQ(NoteNumberOfName("60", false), -1);
}

TEST(CellEditTexts, PositionPartsFallBackToZero)
{
    struct TCase
    {
        const char* Text;
        int Measure, Beat, Tick;
    };
    for (const TCase& C : {TCase{"5", 5, 1, 0}, TCase{"5.", 5, 0, 0}, TCase{"5.0", 5, 0, 0}, TCase{"5.3.", 5, 3, 0},
                           TCase{".2.3", 0, 2, 3}, TCase{"7.2.120", 7, 2, 120}, TCase{"65536.1.5", 0, 1, 5},
                           TCase{"3.256.0", 3, 0, 0}, TCase{"3.2.65536", 3, 2, 0}, TCase{"3.2.1.4", 3, 2, 0}}) {
        SCOPED_TRACE(C.Text);
        const TPositionParts P = ParsePositionText(C.Text);
        EXPECT_EQ(P.Measure, C.Measure);
        EXPECT_EQ(P.Beat, C.Beat);
        EXPECT_EQ(P.Tick, C.Tick);
    }
}

TEST(CellEditTexts, MetaValueReaders)
{
    EXPECT_EQ(TempoBytes(96.5f), B({0x09, 0x7C, 0xC2}));   // 621,762 microseconds
    EXPECT_EQ(TempoBytes(120.0f), B({0x07, 0xA1, 0x20}));
    EXPECT_TRUE(TempoBytes(350.9f));
    for (float Refused : {0.0f, -5.0f, 351.0f, 3.0f})   // 3 bpm: a quarter past 24 bits
        EXPECT_EQ(TempoBytes(Refused), std::nullopt) << Refused;

    struct TSign
    {
        const char* Text;
        std::string Data;
        int Error;
    };
    for (const TSign& C : {TSign{"6/8", B({6, 3, 24, 8}), 0}, TSign{"3/4", B({3, 2, 24, 8}), 0},
                           TSign{"64/1", B({64, 0, 24, 8}), 0}, TSign{"6/6", {}, 2}, TSign{"4/", {}, 2},
                           TSign{"4/4/4", {}, 2}, TSign{"0/4", {}, 3}, TSign{"65/4", {}, 3}, TSign{"/4", {}, 3},
                           TSign{"68", {}, 4}, TSign{"", {}, 4}, TSign{"6-8", {}, 5}}) {
        SCOPED_TRACE(C.Text);
        const TTimeSignature S = ReadTimeSignatureText(C.Text);
        EXPECT_EQ(S.Error, C.Error);
        EXPECT_EQ(S.Data, C.Data);
    }

    EXPECT_EQ(KeySignatureBytes("D min"), B({2, 1}));
    EXPECT_EQ(KeySignatureBytes("D mol"), B({2, 1}));
    EXPECT_EQ(KeySignatureBytes("Cb"), B({-7, 0}));
    EXPECT_EQ(KeySignatureBytes("C#"), B({7, 0}));
    EXPECT_EQ(KeySignatureBytes("X"), B({0, 0}));

    EXPECT_EQ(LyricBytes("***_NP_***"), "\n");
    EXPECT_EQ(LyricBytes("***_NL_***"), "\r");
    EXPECT_EQ(LyricBytes("Hallo***_NL_***"), "Hallo\r");
    // One marker per commit, the line feed first.
    EXPECT_EQ(LyricBytes("a***_NL_***b***_NP_***"), "a***_NL_***b\n");
    EXPECT_EQ(LyricBytes(QString::fromUtf8("Grüß")), "Gr\xFC\xDF");
}

TEST(CellEditTexts, XFChordNamesInBothNamings)
{
    struct TCase
    {
        const char* Text;
        bool German;
        std::optional<std::string> Data;
    };
    const auto Chord = [](int Root, int Type, int Bass, int BassType) {
        return std::optional(B({0x43, 0x7B, 0x01, Root, Type, Bass, BassType}));
    };
    for (const TCase& C : {TCase{"F#m7", false, Chord(0x44, 0x0A, 0x7F, 0x7F)},
                           TCase{"C/E", false, Chord(0x31, 0x00, 0x33, 0x00)},
                           TCase{"Bb7/D", false, Chord(0x27, 0x13, 0x32, 0x00)},
                           TCase{" C ", false, Chord(0x31, 0x00, 0x7F, 0x7F)},
                           TCase{"C/X", false, Chord(0x31, 0x00, 0x7F, 0x7F)},
                           TCase{"C/Ebm", false, Chord(0x31, 0x00, 0x23, 0x08)},
                           TCase{"C/Exy", false, Chord(0x31, 0x00, 0x33, 0x7F)},
                           TCase{"B", true, Chord(0x27, 0x00, 0x7F, 0x7F)},
                           TCase{"H7", true, Chord(0x37, 0x13, 0x7F, 0x7F)},
                           TCase{"Bb7", true, std::nullopt},
                           TCase{"Cxy", false, std::nullopt},
                           TCase{"X", false, std::nullopt},
                           TCase{"/E", false, std::nullopt},
                           TCase{"Ccc", false, std::nullopt}}) {
        SCOPED_TRACE(C.Text);
        EXPECT_EQ(XFChordBytes(C.Text, C.German), C.Data);
    }
}

TEST(CellEditTexts, BarPositionZone)
{
    TSongFields Song;
    TTimeZone A, Z;
    A.Measure = 1, A.Beat = 1;
    Z.Measure = 5, Z.Beat = 1;
    Song.TimeZone = {A, Z, TTimeZone{}};   // one entry after the last zone, as the map keeps it
    Song.TimeZoneElements = 2;
    EXPECT_EQ(FindTimeZone(Song, 1, 1, 0), 0);
    EXPECT_EQ(FindTimeZone(Song, 4, 4, 479), 0);
    EXPECT_EQ(FindTimeZone(Song, 5, 1, 0), 1);   // a zone's own start
    EXPECT_EQ(FindTimeZone(Song, 900, 2, 0), 1);
}
}
