#include "patches/QV_VoiceTables.h"

#include <gtest/gtest.h>

namespace {
QStringList Lines(const char* Path)
{
    return ReadTextLines(QString(":/patches/data/") + Path);
}

// A map list of 129 lines whose first program line is Line.
QStringList MapWithFirstLine(const QString& Line)
{
    QStringList L{Line};
    for (int P = 1; P < 128; ++P)
        L << QString("P%1").arg(P);
    L << "Kit0\t8 Kit8";
    return L;
}
}

TEST(VoiceTables, BuiltInListsLoadWithTheirCounts)
{
    const QStringList GM = Lines("GM_Soundset.txt");
    ASSERT_EQ(GM.size(), 129);
    EXPECT_EQ(GM[19], "Church Org");
    EXPECT_EQ(GM[127], "Gun Shot");
    const auto Kits = ReadGMKitLine(GM[128], nullptr);
    ASSERT_EQ(Kits.size(), 9u);
    EXPECT_EQ(Kits[4].Name, "TR-808");
    EXPECT_EQ(Kits[4].Patch, 25);

    QStringList Warnings;
    const TGMStructureMap GM2 = ReadGMStructureMap(
        Lines("GM2_Soundset.txt"), {.CapitalCC00 = 121, .NumberInCC32 = true, .ReadKits = true, .KitCC00 = 120}, &Warnings);
    ASSERT_FALSE(GM2.IsEmpty());
    int Variations = 0, Without = 0;
    for (int P = 0; P < 128; ++P) {
        Variations += static_cast<int>(GM2.Entries[P].size()) - 1;
        Without += GM2.Entries[P].size() == 1;
    }
    EXPECT_EQ(Variations, 128);
    EXPECT_EQ(Without, 64);
    EXPECT_EQ(GM2.Entries[1][0].Name, "Bright Acoustic Piano ");
    EXPECT_EQ(GM2.Entries[0][1].Name, "Wet Acoustic Grand ");
    EXPECT_EQ(GM2.Entries[0][1].CC00, 121);
    EXPECT_EQ(GM2.Entries[0][1].CC32, 1);
    ASSERT_EQ(GM2.Kits().size(), 9u);
    EXPECT_EQ(GM2.Kits()[4].Name, "Analog");
    EXPECT_EQ(GM2.Kits()[4].CC00, 120);
    EXPECT_EQ(GM2.Kits()[4].CC32, 25);

    const TGMStructureMap GEM = ReadGMStructureMap(Lines("GEM_Genesys.txt"), {.ReadKits = false}, &Warnings);
    ASSERT_FALSE(GEM.IsEmpty());
    EXPECT_EQ(GEM.Entries[0][3].Name, "PianoStage");
    EXPECT_EQ(GEM.Entries[0][3].CC00, 3);
    const TVariations GEMKits = ReadGEMKitList(Lines("GEM_Genesys_Kits.txt"), &Warnings);
    ASSERT_EQ(GEMKits.size(), 112u);
    EXPECT_EQ(GEMKits[0].Name, "DK_Stand.1");
    EXPECT_EQ(GEMKits[0].CC00, 1);
    EXPECT_EQ(GEMKits[0].CC32, 112);
    EXPECT_EQ(GEMKits[104].Name, "DK_STN_GM2");
    EXPECT_EQ(Lines("GEM_Genesys_DrumSet.txt").size(), 112);

    const TGMStructureMap GMX = ReadGMStructureMap(Lines("GEM_GMX.txt"), {.ReadKits = true}, &Warnings);
    ASSERT_EQ(GMX.Kits().size(), 16u);
    EXPECT_EQ(GMX.Kits()[3].Name, "Room 2");
    EXPECT_EQ(GMX.Kits()[3].CC32, 9);
    EXPECT_EQ(GMX.Entries[4][1].Name, "Rhodes Tine");
    EXPECT_EQ(GMX.Entries[4][1].CC00, 11);
    EXPECT_TRUE(Warnings.isEmpty()) << Warnings.join('\n').toStdString();
}

// A user's list with numbers that are no MIDI data byte keeps its good fields and names the bad.
TEST(VoiceTables, BadFieldsAreReportedAndGoodOnesKept)
{
    QStringList Warnings;
    const TGMStructureMap Map = ReadGMStructureMap(
        MapWithFirstLine("Cap\t1 Good\t200 TooHigh\t-1 Negative\tx NotANumber\t5NoBlank\t127 Last"), {}, &Warnings);
    ASSERT_FALSE(Map.IsEmpty());
    ASSERT_EQ(Map.Entries[0].size(), 3u);
    EXPECT_EQ(Map.Entries[0][1].Name, "Good");
    EXPECT_EQ(Map.Entries[0][2].CC00, 127);
    EXPECT_EQ(Warnings.size(), 4);
    EXPECT_TRUE(Warnings[0].startsWith("Zeile 1:"));

    Warnings.clear();
    const TVariations Kits = ReadGEMKitList({"2\t113\tGood", "0\t5\tBankZero", "129\t1\tBankHigh", "2\t129\tProgramHigh",
                                             "2\t113", "a\t1\tNotANumber", "128\t128\tEdge"},
                                            &Warnings);
    ASSERT_EQ(Kits.size(), 2u);
    EXPECT_EQ(Kits[1].CC00, 127);
    EXPECT_EQ(Kits[1].CC32, 127);
    EXPECT_EQ(Warnings.size(), 5);
}

TEST(VoiceTables, MapNeedsExactly129Lines)
{
    for (const int Count : {0, 128, 130}) {
        SCOPED_TRACE(Count);
        QStringList L = MapWithFirstLine("Cap");
        while (L.size() > Count)
            L.removeLast();
        while (L.size() < Count)
            L << "More";
        EXPECT_TRUE(ReadGMStructureMap(L, {}, nullptr).IsEmpty());
    }
}

TEST(VoiceTables, FieldsKeepTrailingBlanksAndDropOnlyAFinalEmptyField)
{
    EXPECT_EQ(SplitFields("a\t\tb\t"), (QStringList{"a", "", "b"}));
    const auto F = ParseNumberedField("1 Wet Acoustic Grand ");
    ASSERT_TRUE(F);
    EXPECT_EQ(F->Number, 1);
    EXPECT_EQ(F->Name, "Wet Acoustic Grand ");
}

struct TDrumSetCase
{
    const char* Name;
    int Program;
    QString KitName;
    std::vector<std::pair<int, QString>> Notes;   // notes that must carry these names
    std::vector<int> Unnamed;                     // notes that must keep the default
};

class DrumSetTest : public ::testing::TestWithParam<TDrumSetCase>
{
};

TEST_P(DrumSetTest, EditorsReadKitAndNoteNames)
{
    const QStringList List{"0 Standard 1\t36 Kick\t38 Snare\t42 Hat", "16 Rock\t+\t38 Rock Snare\t42 -\t200 Out\tx Bad",
                           "101 Kick&Snare\t36 Big Kick", "5 Gold - Premium Kit\t40 Clap"};
    const TDrumSetCase& C = GetParam();
    const TDrumSetNames N = DrumSetNamesByProgram(List, C.Program, true, false);
    EXPECT_EQ(N.KitName, C.KitName);
    for (const auto& [Note, Name] : C.Notes)
        EXPECT_EQ(N.Notes[Note], Name) << Note;
    for (const int Note : C.Unnamed)
        EXPECT_TRUE(N.Notes[Note].isEmpty()) << Note;
}

INSTANTIATE_TEST_SUITE_P(
    VoiceTables, DrumSetTest,
    ::testing::Values(TDrumSetCase{"PlusTakesFirstLineThenOwn", 16, "Rock", {{36, "Kick"}, {38, "Rock Snare"}, {42, "Hat"}}, {}},
                      TDrumSetCase{"WithoutPlusOnlyOwnNotes", 101, "Kick&Snare", {{36, "Big Kick"}}, {38, 42}},
                      TDrumSetCase{"PremiumCut", 5, "Gold", {{40, "Clap"}}, {36}},
                      TDrumSetCase{"UnknownProgram", 7, "Unknown drum set", {}, {36, 38}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(VoiceTables, GMDrumSetOrchestraHasItsGapAndApplause)
{
    const QStringList DrumSet = Lines("GM_Soundset_DrumSet.txt");
    ASSERT_EQ(DrumSet.size(), 9);
    EXPECT_TRUE(DrumSet[7].contains("46 Timpani A#\t\t47 Timpani B"));
    const TDrumSetNames N = DrumSetNamesByProgram(DrumSet, 48, false, true);
    EXPECT_EQ(N.KitName, "Orchestra");
    EXPECT_EQ(N.Notes[88], "Applause");
    EXPECT_EQ(N.Notes[27], "Closed Hi-hat 2");
    EXPECT_EQ(DrumSetNamesByProgram(DrumSet, 56, false, true).Notes[84], "Bubble");
    EXPECT_EQ(DrumSetNamesByProgram(DrumSet, 3, false, true).KitName, "Unbekanntes Drum Kit");
}
