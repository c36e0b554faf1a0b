// Chord lines in lyric text: recognition and transposition in English and German names.
#include "song/QV_ChordText.h"

#include <QHash>

#include <gtest/gtest.h>

namespace {
const QStringList Markers{"*", "Instrumental:", "Intro:", "Refrain:", "Solo:"};

struct TTransposeCase
{
    const char* Text;
    int HalfTones;
    bool German;
    const char* Expected;
};

QString Transposed(const TTransposeCase& C)
{
    QString Text = QString::fromUtf8(C.Text);
    if (C.German)
        HyphenTransposeDE(Text, C.HalfTones, Markers);
    else
        HyphenTranspose(Text, C.HalfTones, Markers);
    return Text;
}
}

TEST(ChordText, TablesFollowTheRootAndTypeRule)
{
    EXPECT_EQ(ChordTableName(0, false), "C");
    EXPECT_EQ(ChordTableName(11, false), "B");
    EXPECT_EQ(ChordTableName(11, true), "H");
    EXPECT_EQ(ChordTableName(10, true), "B");
    EXPECT_EQ(ChordTableName(ChordTableHalf - 1, false), "BM(9)");
    EXPECT_EQ(ChordTableName(ChordTableHalf + 1, false), "C#");
    EXPECT_EQ(ChordTableName(2 * ChordTableHalf - 1, true), "HM(9)");
    EXPECT_EQ(ChordTableName(13 * 12 + 4, false), QString::fromUtf8("E°"));
    // Natural roots stand in both halves; the lowest index wins.
    EXPECT_EQ(ChordTableIndex("D", false), 2);
    EXPECT_EQ(ChordTableIndex("D#", false), ChordTableHalf + 3);
    EXPECT_EQ(ChordTableIndex("Bb", true), -1);
    EXPECT_EQ(ChordTableIndex("A#", true), -1);
    // Every name of both tables finds the first place it stands at, and nothing else is a name.
    for (const bool German : {false, true}) {
        QHash<QString, int> First;
        for (int I = 0; I < 2 * ChordTableHalf; ++I)
            First.insert(ChordTableName(I, German), First.value(ChordTableName(I, German), I));
        for (auto It = First.cbegin(); It != First.cend(); ++It)
            ASSERT_EQ(ChordTableIndex(It.key(), German), It.value()) << It.key().toStdString();
        for (const char* Not : {"", "c", "Cb", "H#", "Dbb", "C7x", "Xm", "#", "7"})
            EXPECT_EQ(ChordTableIndex(QString::fromLatin1(Not), German), -1) << Not;
    }
}

TEST(ChordText, TranspositionExamples)
{
    const TTransposeCase Cases[] = {
        // A longer bass makes room for itself; the chord after it moves one column.
        {"C   G/B   Am7", 2, false, "D   A/Db   Bm7   "},
        // Without bar lines longer names overwrite the blanks after them.
        {"C   G/B   Am7", 1, false, "Db  Ab/C  Bbm7  "},
        {"| C  | G  | Am | F  |", 1, false, "| Db  | Ab  | Bbm | Gb  |   "},
        {"C G", 1, false, "DbAb  "},
        {"C#m  F#7  B", 1, false, "Dm   G7   C   "},
        {"C#m  F#7  B", 0, false, "Dbm  Gb7  B   "},
        {"C#/F  Am", 1, false, "D/Gb   Bbm  "},
        {"|: C G :| Am", 5, false, "|: F C :| Dm   "},
        {"C  *  G", 3, false, "Eb *  Bb  "},
        {"Intro: C G", 2, false, "Intro: D A   "},
        {"C7/9  Dm", 2, false, "D7/9  Em   "},
        {"H  B", 1, true, "C  H   "},
        {"Eb/B  H", 2, true, "F/C   Db  "},
        {"B", 14, false, "Db  "},
        {"B", -1, false, "Bb  "},
        {"C", -13, false, "B   "},
        // A bass outside the table is written back as it stood.
        {"C/-  G", 2, false, "D/-  A   "},
    };
    for (const TTransposeCase& C : Cases)
        EXPECT_EQ(Transposed(C), QString::fromUtf8(C.Expected)) << C.Text << " by " << C.HalfTones;
}

TEST(ChordText, Recognition)
{
    const struct
    {
        const char* Text;
        bool German;
        int Chords;
    } Cases[] = {
        {"C   G/B   Am7", false, 3}, {"Intro: C G", false, 2}, {"C :|| G", false, 2}, {"C:| G", false, 0},
        {"x C", false, 0},           {"Intro:", false, 0},     {"Cm7/b5", false, 0}, {"", false, 0},
        {"H  B  Bb", true, 0},       {"H  B", true, 2},        {"C/-", false, 1},    {"C7/9 - / cc", false, 1},
        {"   ", false, 0},           {"Bb", false, 1},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(IsExtChordLine(QString::fromUtf8(C.Text), Markers, C.German), C.Chords) << C.Text;

    EXPECT_TRUE(IsChordLineText("  intro: ", Markers));
    EXPECT_FALSE(IsChordLineText("Intro: C", Markers));
    EXPECT_FALSE(IsChordLineText("*", {}));
    EXPECT_TRUE(IsBlankText(""));
    EXPECT_TRUE(IsBlankText("   "));
    EXPECT_FALSE(IsBlankText(" \t"));
    EXPECT_EQ(ChordTokenValue("Intro:", Markers, false), 0);
    EXPECT_EQ(ChordTokenValue("intro:", Markers, false), -1);   // markers match exactly here
    EXPECT_EQ(ChordTokenValue("C7/9", Markers, false), 1);
    EXPECT_TRUE(IsChordName("-", false));
    EXPECT_FALSE(IsChordName("Cm7/b5", false));
}
