// The Ketron browsers: list files, voice names and their repairs, preview, OK, Cancel, solo,
// save to the revoicer, the windows.
#include "BrowserFixture.h"
#include "patches/QV_Ketron_SD1000_Patches.h"
#include "patches/QV_Ketron_SD3_Patches.h"
#include "patches/QV_Ketron_SD40_Patches.h"
#include "patches/QV_Ketron_SD5_Patches.h"
#include "patches/QV_Ketron_SD7_Patches.h"
#include "patches/QV_Ketron_SD9_Patches.h"
#include "patches/QV_Ketron_X1_Patches.h"
#include "patches/QV_Ketron_XD3_Patches.h"
#include "patches/QV_Ketron_XD9_Patches.h"
#include "patches/QV_PreparePatches.h"
#include "patches/QV_VoiceBrowsers.h"
#include "revoicer/QV_Revoicer.h"
#include "support/TempRegistry.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {
QStringList Items(const QListWidget* L)
{
    QStringList Out;
    for (int I = 0; I < L->count(); ++I)
        Out << L->item(I)->text();
    return Out;
}

QStringList Names(const TKetronPatches& B)
{
    QStringList Out;
    for (const TKetronVoice& V : B.SoundsArr)
        Out << V.Name;
    return Out;
}

// Rows of N voices "V1".."VN" on bank 0, programs 1.., five columns.
QByteArray FiveColumnRows(int N)
{
    QByteArray Out;
    for (int I = 1; I <= N; ++I)
        Out += "Piano\tV" + QByteArray::number(I) + "\t0\t0\t" + QByteArray::number((I - 1) % 128 + 1) + "\n";
    return Out;
}

std::unique_ptr<TVoiceBrowser> MakeKetron(int Value, TSettingsFields& Song, TMidiPlayer* Player, TBrowserHost& Host)
{
    switch (Value) {
    case 11: return std::make_unique<TX1Patches>(Song, Player, &Host);
    case 32: return std::make_unique<TSD5Patches>(Song, Player, &Host);
    case 47: return std::make_unique<TSD3Patches>(Song, Player, &Host);
    case 49: return std::make_unique<TXD3Patches>(Song, Player, &Host);
    case 50: return std::make_unique<TXD9Patches>(Song, Player, &Host);
    case 73: return std::make_unique<TKetronSD1000Patches>(Song, Player, &Host);
    case 79: return std::make_unique<TKetronSD7Patches>(Song, Player, &Host);
    case 84: return std::make_unique<TKetronSD40Patches>(Song, Player, &Host);
    default: return std::make_unique<TKetronSD9Patches>(Song, Player, &Host);
    }
}
}

class KetronTest : public BrowserTest
{
protected:
    QTemporaryDir Folder;
    void SetUp() override
    {
        BrowserTest::SetUp();
        TKetronPatches::ListFolders = {Folder.path()};
    }
    void TearDown() override
    {
        TKetronPatches::ListFolders.clear();
        BrowserTest::TearDown();
    }
    void WriteFile(const QString& Name, const QByteArray& Bytes)
    {
        QFile F(Folder.path() + "/" + Name);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(Bytes);
    }
};

// --- Lists --------------------------------------------------------------------------------------

TEST_F(KetronTest, BuiltInListsLoadFromTheResources)
{
    TKetronSD9Patches SD9(Song, Player.get(), &Host);
    EXPECT_EQ(Items(SD9.LB_Categories), (QStringList{"Flute", "Piano", "Zdouble"}));   // sorted
    EXPECT_EQ(Names(SD9), (QStringList{"Pan Flute", "Grand Piano", "Rocket", "Pipe"}));
    EXPECT_EQ(SD9.SoundsArr[0].CC00, 73);
    EXPECT_EQ(SD9.SoundsArr[0].Patch, 24);   // the list counts programs from 1
    EXPECT_EQ(Items(SD9.LB_Drums).value(0), "Standard 1 (SD)");
    EXPECT_TRUE(SD9.ListWarnings.isEmpty());

    TSD3Patches SD3(Song, Player.get(), &Host);
    EXPECT_EQ(Items(SD3.LB_Categories), (QStringList{"Accordeon", "Flute"}));   // in the list's order
    EXPECT_EQ(SD3.LiveDrumsArr[0].Name, "Bachata");
    EXPECT_EQ(SD3.LiveDrumsArr[76].Name, "Tradition2");
    EXPECT_EQ(SD3.LiveDrumsArr[76].CC00, 4);
    EXPECT_TRUE(SD3.LiveDrumsArr[16].Name.isEmpty());   // a gap of the numbering
    EXPECT_EQ(Items(SD3.LB_User).value(127), "User Voice 128");

    TX1Patches X1(Song, Player.get(), &Host);
    ASSERT_FALSE(X1.Map.IsEmpty());
    EXPECT_EQ(X1.Map.Entries[0].size(), 8u);
    EXPECT_EQ(Items(X1.LB_Drums), (QStringList{"Standard", "Folk", "Acoustic", "Hard Rock"}));
    for (int V : {32, 49, 50, 73, 79, 84}) {
        SCOPED_TRACE(V);
        const auto B = MakeKetron(V, Song, Player.get(), Host);
        EXPECT_EQ(B->LB_Drums->item(0)->text(), V == 32 || V == 49 || V == 50 ? "Standard" : "Standard 1 (SD)");
        EXPECT_TRUE(B->ListWarnings.isEmpty());
    }
}

struct TKetronListCase
{
    const char* Name;
    int Value;                  // the model
    QByteArray File;            // "_Ketron_<model>.txt"; empty: none written
    QStringList Categories;
    QStringList Voices;
    QStringList Messages;
    bool WriteEmpty = false;
};

class KetronListTest : public KetronTest, public ::testing::WithParamInterface<TKetronListCase> {};

TEST_P(KetronListTest, OverrideFileBuildsTheTable)
{
    const TKetronListCase& C = GetParam();
    static const std::map<int, QString> Model{{92, "SD9"}, {47, "SD3"}, {32, "SD5"}, {50, "XD9"}};
    if (!C.File.isEmpty() || C.WriteEmpty)
        WriteFile("_Ketron_" + Model.at(C.Value) + ".txt", C.File);
    const auto B = MakeKetron(C.Value, Song, Player.get(), Host);
    auto& K = static_cast<TKetronPatches&>(*B);
    EXPECT_EQ(Items(K.LB_Categories), C.Categories);
    EXPECT_EQ(Names(K), C.Voices);
    EXPECT_EQ(Dialogs->MessageTexts().join('\n').split('\n', Qt::SkipEmptyParts), C.Messages);
    EXPECT_EQ(K.ListWarnings, C.Messages);
}

INSTANTIATE_TEST_SUITE_P(
    Ketron, KetronListTest,
    ::testing::Values(
        TKetronListCase{"SortedIntoCategories", 92, "Bass\tA\t0\t33\nPiano\tB\t0\t1\nBass\tC\t0\t34\n", {"Bass", "Piano"},
                  {"A", "C", "B"}, {}},
        TKetronListCase{"CaseKeepsTwoAdjacentCategories", 92, "Piano\tA\t0\t1\npiano\tB\t0\t2\nPiano\tC\t0\t3\n",
                  {"Piano", "piano"}, {"A", "C", "B"}, {}},
        TKetronListCase{"EmptyCategoryJoinsTheRowAbove", 92, "Strings\tA\t0\t1\n\tB\t0\t2\nBass\tC\t0\t3\n",
                  {"Bass", "Strings"}, {"C", "A", "B"}, {}},
        TKetronListCase{"BlanksAroundCategoryGo", 92, " Bass \tA\t0\t1\nBass\tB\t0\t2\n", {"Bass"}, {"A", "B"}, {}},
        // An empty line, or two breaks at the end, no longer empties the list.
        TKetronListCase{"EmptyLinesAreSkipped", 92, "Bass\tA\t0\t1\n\nPiano\tB\t0\t2\n\n", {"Bass", "Piano"}, {"A", "B"}, {}},
        TKetronListCase{"CarriageReturnsEndRows", 92, "Bass\tA\t0\t1\rPiano\tB\t0\t2\r\n", {"Bass", "Piano"}, {"A", "B"}, {}},
        // Bad rows are named by their line in the file; the rows around them are kept.
        TKetronListCase{"BadRowsReportedByLine", 92,
                  "Bass\tA\t0\t1\nBass\tB\t0\t129\nBass\tC\t0\t0\nBass\tD\t0 \t3\nBass\tE\t128\t3\nBass\tF\t0\nBass\tG\t+1\t4\n",
                  {"Bass"}, {"A", "G"},
                  {QString::fromUtf8("Fehler in Zeile 2 beim Import der Sounds für Ketron SD9"),
                   QString::fromUtf8("Fehler in Zeile 3 beim Import der Sounds für Ketron SD9"),
                   QString::fromUtf8("Fehler in Zeile 4 beim Import der Sounds für Ketron SD9"),
                   QString::fromUtf8("Fehler in Zeile 5 beim Import der Sounds für Ketron SD9"),
                   QString::fromUtf8("Fehler in Zeile 6 beim Import der Sounds für Ketron SD9")}},
        TKetronListCase{"EmptyFileKeepsTheBuiltInList", 92, {}, {"Flute", "Piano", "Zdouble"},
                  {"Pan Flute", "Grand Piano", "Rocket", "Pipe"}, {}, true},
        TKetronListCase{"SD3NeedsExactly307Rows", 47, FiveColumnRows(306), {"Accordeon", "Flute"},
                  {"Accordion", "Alpen", "Fife"}, {}},
        TKetronListCase{"SD5EmptyFileEmptiesTheList", 32, {}, {}, {}, {}, true},
        TKetronListCase{"SD5BadRowLeftOut", 32, "Sax\tA\t0\t0\t1\nSax\tB\tx\t0\t2\nBrass\tC\t1\t0\t3\n", {"Sax", "Brass"},
                  {"A", "C"}, {QString::fromUtf8("Fehler in Zeile 2 beim Import der Sounds für Ketron SD5")}},
        TKetronListCase{"XD9NeedsExactly295Rows", 50, FiveColumnRows(294), {"Piano"}, {"Honky"}, {}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(KetronTest, FullSizeFilesReplaceTheFiveColumnLists)
{
    WriteFile("_Ketron_SD3.txt", "Flute\tZ\t0\t0\t1\n" + FiveColumnRows(306));   // used unsorted
    TSD3Patches SD3(Song, Player.get(), &Host);
    ASSERT_EQ(SD3.SoundsArr.size(), 307u);
    EXPECT_EQ(Items(SD3.LB_Categories), (QStringList{"Flute", "Piano"}));

    WriteFile("_Ketron_XD9.txt", FiveColumnRows(295));
    // User names: a byte-order mark picks the encoding; 127 rows are not a user list.
    QByteArray Utf16("\xFF\xFE", 2);
    for (int I = 0; I < 128; ++I) {
        const QString Row = QString::fromUtf8("Stimme ä%1\r\n").arg(I);
        Utf16.append(reinterpret_cast<const char*>(Row.utf16()), Row.size() * 2);
    }
    WriteFile("_Ketron_XD9_User.txt", Utf16);
    WriteFile("_Ketron_XD3_User.txt", QByteArray("x\n").repeated(127));
    TXD9Patches XD9(Song, Player.get(), &Host);
    EXPECT_EQ(XD9.SoundsArr.size(), 295u);
    EXPECT_EQ(XD9.LB_User->item(5)->text(), QString::fromUtf8("Stimme ä5"));
    TXD3Patches XD3(Song, Player.get(), &Host);
    EXPECT_EQ(XD3.LB_User->item(0)->text(), "User Voice 1");
    EXPECT_EQ(XD3.LB_User->count(), 128);

    // Without a mark the file is Windows-1252.
    WriteFile("_Ketron_SD9.txt", "Bass\tFretl\xE9ss\t0\t1\n");
    TKetronSD9Patches SD9(Song, Player.get(), &Host);
    EXPECT_EQ(Names(SD9), QStringList{QString::fromUtf8("Fretléss")});
}

// --- Names --------------------------------------------------------------------------------------

struct TKetronNameCase
{
    const char* Name;
    int Value;
    int Slot;
    int Msb, Lsb, Program;   // -1: no event
    bool Auto;
    const char* Language;
    const char* Expected;
    int MsbAfter;            // the slot's bank MSB value after the call
    int ProgramAfter;
    int MsbLengthAfter;      // data length of the bank MSB event after the call
    int DrumPart = 0;
};

class KetronNameTest : public KetronTest, public ::testing::WithParamInterface<TKetronNameCase> {};

TEST_P(KetronNameTest, PatchNameNamesAndRepairs)
{
    const TKetronNameCase& C = GetParam();
    Song.AutoProgChange = C.Auto;
    Song.CurrLanguage = C.Language;
    const auto B = MakeKetron(C.Value, Song, Player.get(), Host);
    SetSlot(C.Slot, C.Msb, C.Lsb, C.Program);
    TMidiChannelData& D = Song.MidiData[C.Slot];
    D.DrumPart = static_cast<std::uint8_t>(C.DrumPart);
    if (D.CtrlArray[0].Event)
        D.CtrlArray[0].Event->DLength = 0;
    const int Lsb = SlotCtrlValue(D, 32);
    EXPECT_EQ(B->PatchName(C.Slot), QString::fromUtf8(C.Expected));
    EXPECT_EQ(SlotCtrlValue(D, 0), C.MsbAfter);
    EXPECT_EQ(D.Patch, C.ProgramAfter);
    EXPECT_EQ(D.PatchEvent->Value[1], C.ProgramAfter);
    if (D.CtrlArray[0].Event) {
        EXPECT_EQ(D.CtrlArray[0].Event->DLength, C.MsbLengthAfter);
        EXPECT_EQ(D.CtrlArray[0].Event->Value[2], C.MsbAfter);
    }
    // With the repairs on, the bank LSB event is switched off on every call, found or not.
    if (D.CtrlArray[32].Event) {
        EXPECT_EQ(D.CtrlArray[32].Event->DLength, C.Auto ? 0 : 3);
        EXPECT_EQ(SlotCtrlValue(D, 32), C.Auto ? 0 : Lsb);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ketron, KetronNameTest,
    ::testing::Values(
        TKetronNameCase{"SD9Listed", 92, 0, 73, 5, 24, true, "Englisch", "Pan Flute", 73, 24, 0},
        TKetronNameCase{"SD9UnlistedOff", 92, 0, 72, 0, 0, false, "Englisch", "Unknown sound", 72, 0, 0},
        TKetronNameCase{"SD9UnlistedOffGerman", 92, 0, 72, 0, 0, false, "Deutsch", "Unbek. Sound", 72, 0, 0},
        TKetronNameCase{"SD9UnlistedRepaired", 92, 0, 72, 0, 0, true, "Englisch", "Grand Piano", 0, 0, 3},
        TKetronNameCase{"SD9NoBankEvent", 92, 0, -1, -1, 0, true, "", "Grand Piano", 0, 0, 0},
        TKetronNameCase{"SD9DrumPartIsAKit", 92, 2, 0, 0, 8, true, "Englisch", "Folk (SD)", 0, 8, 3, 1},
        TKetronNameCase{"SD3DrumPartIsASound", 47, 2, 0, 0, 23, true, "Englisch", "Accordion", 0, 23, 0, 1},
        TKetronNameCase{"SD9UnknownKitOff", 92, 9, 0, 0, 4, false, "Englisch", "Unknown drumset", 0, 4, 0},
        TKetronNameCase{"SD9UnknownKitRepaired", 92, 9, 5, 0, 4, true, "Englisch", "Standard 1", 0, 0, 3},
        TKetronNameCase{"SD9KitFoundStillBank0", 92, 9, 7, 0, 0, true, "Englisch", "Standard 1 (SD)", 0, 0, 3},
        TKetronNameCase{"SD5LiveDrum", 32, 0, 4, 0, 0, true, "Englisch", "Bachata", 4, 0, 0},
        TKetronNameCase{"SD5LiveDrumGap", 32, 0, 4, 0, 16, true, "Englisch", "", 4, 16, 0},
        TKetronNameCase{"SD5Bariton", 32, 0, 0, 0, 67, true, "Englisch", "Bariton", 0, 67, 0},
        TKetronNameCase{"SD3Bank4IsUnlisted", 47, 0, 4, 0, 73, false, "Englisch", "Unknown sound", 4, 73, 0},
        TKetronNameCase{"SD3UserVoice", 47, 0, 2, 0, 0, true, "Englisch", "User Voice 1", 2, 0, 0},
        TKetronNameCase{"SD3UnknownKitRepaired", 47, 9, 0, 0, 3, true, "Englisch", "Standard", 0, 0, 3},
        TKetronNameCase{"XD9Honky", 50, 0, 10, 0, 3, true, "Englisch", "Honky", 0, 3, 3},
        TKetronNameCase{"X1Variation", 11, 0, 3, 0, 0, true, "Englisch", "Flash Card Voice 1", 3, 0, 0},
        TKetronNameCase{"X1UnlistedKeepsLength", 11, 0, 8, 0, 0, true, "Englisch", "Grand Piano", 0, 0, 0},
        TKetronNameCase{"X1Kit", 11, 9, 0, 0, 8, true, "Englisch", "Folk", 0, 8, 0},
        TKetronNameCase{"X1UnknownKitRepaired", 11, 9, 3, 0, 1, true, "Englisch", "Standard", 0, 0, 0},
        TKetronNameCase{"X1UnknownKitOff", 11, 9, 3, 0, 1, false, "Englisch", "Unknown drumkit", 3, 1, 0}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(KetronTest, ProgramAndKitNamesWriteNothing)
{
    TKetronSD9Patches SD9(Song, Player.get(), &Host);
    EXPECT_EQ(SD9.ProgramChangeName(73, 5, 24), "Pan Flute");
    EXPECT_EQ(SD9.ProgramChangeName(-1, 0, 0), "Grand Piano");
    EXPECT_EQ(SD9.DrumsChangeName(0, 0, 4), "Standard 1 (SD)");
    EXPECT_EQ(SD9.DrumsChangeName(0, 0, 16), "Rock 1");
    // A kit row "#n" takes the notes of row n first (the drum-kit editors read them).
    const TDrumSetNames Rock3 = SD9.DrumSetNames(0, 0, 20);
    EXPECT_EQ(Rock3.KitName, "Rock 3");
    EXPECT_EQ(Rock3.Notes[35], "Kick 1");
    EXPECT_EQ(Rock3.Notes[36], "Kick 2");
    Song.AutoProgChange = false;
    EXPECT_EQ(SD9.ProgramChangeName(-1, 0, 0), "Unknown sound");
    EXPECT_EQ(SD9.DrumsChangeName(0, 0, 4), "Unknown drumset");
    TX1Patches X1(Song, Player.get(), &Host);
    EXPECT_EQ(X1.DrumsChangeName(0, 0, 1), "Unknown drumkit");
    Song.AutoProgChange = true;
    EXPECT_EQ(X1.DrumsChangeName(0, 0, 1), "Standard");

    // The registry makes each model's browser, and the song's names come from it.
    TVoiceBrowsers Browsers(Song, Player.get(), &Host, nullptr);
    Song.MidiRouting[0].InstrumValue = 92;
    Browsers.CreateForRouting();
    ASSERT_NE(qobject_cast<TKetronSD9Patches*>(Browsers.Find(92)), nullptr);
    EXPECT_EQ(VoiceBrowserInstance(92)->ProgramChangeName(72, 0, 1), "Rocket");
    SetSlot(4, 72, 0, 1);
    EXPECT_EQ(Browsers.PatchName(4), "Rocket");
    for (int V : {11, 32, 47, 49, 50, 73, 79, 84})
        EXPECT_EQ(Browsers.Create(V)->Profile.InstrumValue, V);
}

// --- Preview, OK, Cancel ------------------------------------------------------------------------

TEST_F(KetronTest, ChoicesPreviewInOrderOrWaitForTheStart)
{
    TKetronSD9Patches SD9(Song, Player.get(), &Host);
    SetSlot(0, 0, 0, 0);
    Bind(SD9, Song, 0);
    SD9.LB_Categories->setCurrentRow(1);   // Piano
    EXPECT_EQ(Items(SD9.LB_Variations), (QStringList{"Grand Piano", "Rocket"}));
    EXPECT_TRUE(Sent().empty());
    SD9.LB_Variations->setCurrentRow(1);
    EXPECT_EQ(Sent(), (TMessages{{0xB0, 0, 72}, {0xB0, 32, 0}, {0xC0, 1}}));
    EXPECT_EQ(std::tuple(SD9.gCC00, SD9.gCC32, SD9.gPatch), std::tuple(std::int8_t(72), std::int8_t(0), std::int8_t(1)));
    EXPECT_TRUE(SD9.Btn_SaveToRevoicer->isEnabled());

    // A kit sends its program alone; a kit outside the model's kit set is not taken.
    SD9.DrumSet[1] = "4 Nothing";
    SD9.LB_Drums->setCurrentRow(3);
    EXPECT_EQ(Sent(), (TMessages{{0xC0, 16}}));
    SD9.LB_Drums->setCurrentRow(1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(SD9.gPatch, 16);

    // Stopped without the driver: the values wait in the player.
    Song.GrabMidiDriver = false;
    TSD3Patches SD3(Song, Player.get(), &Host);
    SetSlot(3, 0, 0, 0);
    Bind(SD3, Song, 3);
    SD3.RB_User->click();
    EXPECT_TRUE(SD3.LB_User->isVisible() || !SD3.isVisible());
    SD3.LB_User->setCurrentRow(9);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Player->Realtime[3].PendingCtrl[0], 2);
    EXPECT_EQ(Player->Realtime[3].PendingCtrl[32], 0);
    EXPECT_EQ(Player->Realtime[3].PendingPatch, 9);
    SD3.LB_Categories->setCurrentRow(0);
    SD3.LB_Variations->setCurrentRow(0);
    SD3.RB_GM2->click();   // not on the user bank any more: the factory choice stays shown
    EXPECT_EQ(SD3.LB_Variations->count(), 2);
}

TEST_F(KetronTest, OkWritesTheSlotAndCancelRestoresAndResends)
{
    TKetronSD9Patches SD9(Song, Player.get(), &Host);
    SetSlot(0, 0, 0, 0);
    TMidiChannelData& D = Song.MidiData[0];
    D.CtrlArray[0].Event->DLength = 0;
    Bind(SD9, Song, 0);
    SD9.LB_Categories->setCurrentRow(1);
    SD9.LB_Variations->setCurrentRow(1);
    Sent();
    SD9.Btn_OK->click();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(D.CtrlArray[0].Event->Value[2], 72);
    EXPECT_EQ(D.CtrlArray[0].Event->DLength, 3);
    EXPECT_EQ(D.CtrlArray[0].Event->ValueOrg[2], 0);
    EXPECT_EQ(D.PatchEvent->Value[1], 1);
    EXPECT_TRUE(Host.Calls.contains("AutoBackupChanged 1"));
    EXPECT_TRUE(Host.Calls.contains("DisplayPatchName 0"));

    Bind(SD9, Song, 0);
    SD9.BackupCC00 = 0;
    SD9.BackupPatch = 0;
    SD9.Btn_CancelClick();
    EXPECT_EQ(Sent(), (TMessages{{0xB0, 0, 0}, {0xB0, 32, 0}, {0xC0, 0}}));
    EXPECT_EQ(D.CtrlArray[0].Event->Value[2], 0);
    EXPECT_EQ(D.CtrlArray[0].Event->DLength, 3);   // an OK made it part of the song
    EXPECT_EQ(D.Patch, 0);

    // A slot whose events went (edited away while the window was open): only its state changes.
    SetSlot(5, -1, -1, 4);
    Song.MidiData[5].PatchEvent = nullptr;
    Bind(SD9, Song, 5);
    SD9.gCC00 = 10;
    SD9.gPatch = 79;
    SD9.Btn_OKClick();
    EXPECT_EQ(SlotCtrlValue(Song.MidiData[5], 0), 10);
    EXPECT_EQ(Song.MidiData[5].Patch, 79);
    SD9.Btn_CancelClick();
    EXPECT_EQ(Song.MidiData[5].Patch, 4);
}

TEST_F(KetronTest, PreparationShowsTheSlotsVoiceOrKit)
{
    TKetronSD9Patches SD9(Song, Player.get(), &Host);
    SetSlot(2, 72, 0, 1);
    Song.MidiData[2].Solo = true;
    PreparePatches(SD9, {2, "3", "Rocket"});
    EXPECT_EQ(SD9.windowTitle(), " Ketron SD9 - midi-channel 3");
    EXPECT_EQ(SD9.LB_Categories->currentItem()->text(), "Piano");
    EXPECT_EQ(SD9.LB_Variations->currentItem()->text(), "Rocket");
    EXPECT_EQ(std::tuple(SD9.BackupCC00, SD9.BackupPatch), std::tuple(std::int8_t(72), std::int8_t(1)));
    EXPECT_TRUE(SD9.CB_Solo->isChecked());
    EXPECT_FALSE(Song.MidiData[2].Solo == false);
    EXPECT_TRUE(Sent().empty());

    SetSlot(9, 0, 0, 16);
    PreparePatches(SD9, {9, "10", ""});
    EXPECT_EQ(SD9.LB_Drums->currentItem()->text(), "Rock 1");
    EXPECT_EQ(SD9.L_Categories->text(), "Drumsets:");

    TSD3Patches SD3(Song, Player.get(), &Host);
    SetSlot(1, 2, 0, 7);
    PreparePatches(SD3, {1, "2", ""});
    EXPECT_TRUE(SD3.RB_User->isChecked());
    EXPECT_EQ(SD3.LB_User->currentRow(), 7);

    TX1Patches X1(Song, Player.get(), &Host);
    Song.CurrLanguage = "Deutsch";
    SetSlot(9, 0, 0, 1);   // no such kit: the opener selects none and repairs nothing
    PreparePatches(X1, {9, "10", ""});
    EXPECT_EQ(X1.windowTitle(), " Ketron X1 - Midikanal 10");
    EXPECT_EQ(X1.LB_Drums->currentRow(), -1);
    EXPECT_EQ(Song.MidiData[9].Patch, 1);
}

// --- Solo and revoicer --------------------------------------------------------------------------

TEST_F(KetronTest, SoloSilencesEachSlotsOwnChannel)
{
    TKetronSD9Patches SD9(Song, Player.get(), &Host);
    for (int S = 0; S < 16; ++S)
        Song.MidiData[S].Active = S < 3;
    // Slots 1 and 2 swapped their output channels.
    Player->Realtime[1].OutChannel = 2;
    Player->Realtime[2].OutChannel = 1;
    SD9.MidiIndex = 0;
    SD9.CB_Solo->click();
    const TMessages M = Sent();
    ASSERT_EQ(M.size(), 30u);
    EXPECT_EQ(M[0], (std::vector<std::uint8_t>{0xB2, 120, 0}));   // slot 1 plays on channel 3
    EXPECT_EQ(M[2], (std::vector<std::uint8_t>{0xB1, 120, 0}));
    SD9.CB_Solo->click();
    EXPECT_FALSE(Song.MidiData[0].Solo);

    // An inactive slot: the box goes back to the slot's flag.
    SD9.MidiIndex = 7;
    SD9.CB_Solo->click();
    EXPECT_FALSE(SD9.CB_Solo->isChecked());
    EXPECT_FALSE(Song.MidiData[7].Solo);
}

TEST_F(KetronTest, SaveToRevoicerGrowsTheGridPastItsRows)
{
    TTempRegistry Registry;
    TRevoicerForm Revoicer(nullptr, &Song);
    Revoicer.LoadRevoiceData(92);
    Host.RevoicerWindow = &Revoicer;
    TKetronSD9Patches SD9(Song, Player.get(), &Host);
    SetSlot(0, 0, 0, 0);
    Bind(SD9, Song, 0);
    SD9.LB_Categories->setCurrentRow(1);
    SD9.LB_Variations->setCurrentRow(1);
    SD9.Btn_SaveToRevoicer->click();
    EXPECT_EQ(Song.ReadStrFromUserRegistrySubdir("Revoicer\\Instrument92", "Pos000", ""),
              "Grand Piano\t0\t0\t0\tRocket\t72\t0\t1");
    EXPECT_EQ(Revoicer.ASG_Revoicer->item(0, 4)->text(), "72/0/1");

    Revoicer.RevoicerArray.resize(140);
    Revoicer.RevoicerArrayElm = 140;
    SetSlot(1, 72, 0, 1);
    Bind(SD9, Song, 1);
    SD9.LB_Variations->setCurrentRow(0);
    SD9.Btn_SaveToRevoicerClick();
    ASSERT_EQ(Revoicer.ASG_Revoicer->rowCount(), 141);
    EXPECT_EQ(Revoicer.ASG_Revoicer->item(140, 0)->text(), "141");
    EXPECT_EQ(Song.ReadIntFromUserRegistrySubdir("Revoicer\\Instrument92", "RevoicerArrayElm", 0), 141);
}

// --- Windows ------------------------------------------------------------------------------------

TEST_F(KetronTest, WindowsOpenWithTheirControls)
{
    for (int V : {11, 32, 47, 49, 50, 73, 79, 84, 92}) {
        SCOPED_TRACE(V);
        const auto B = MakeKetron(V, Song, Player.get(), Host);
        B->show();
        EXPECT_EQ(B->Btn_Cancel->text(), "Cancel");
        EXPECT_EQ(B->Btn_SaveToRevoicer->text(), "save to Revoicer");
        EXPECT_EQ(B->L_Categories->text(), "Categories:");
        EXPECT_EQ(B->CB_Solo->text(), "Solo");
        EXPECT_EQ(B->Btn_GoToFirstNote->text(), "<|>");
        EXPECT_EQ(B->size().width(), V == 11 ? 370 : 316);
        if (auto* K = qobject_cast<TKetronPatches*>(B.get())) {
            EXPECT_EQ(K->L_Tones->text(), "Sounds:");
            EXPECT_EQ(K->RB_User != nullptr, K->Model.FiveColumns);
            EXPECT_EQ(K->Btn_GoToFirstNote->toolTip(), K->Model.FiveColumns ? "zur ersten Note" : "goto first note");
        }
        if (V == 92 || V == 47 || V == 11) {
            if (auto* K = qobject_cast<TKetronPatches*>(B.get()))
                K->LB_Categories->setCurrentRow(0);
            else
                B->LB_Categories->setCurrentRow(0);
            B->grab().save(QString("/tmp/ketron_%1.png").arg(V));
        }
        // Escape cancels, Enter accepts; both close.
        Key(B->LB_Categories, Qt::Key_Escape);
        EXPECT_FALSE(B->isVisible());
    }
}
