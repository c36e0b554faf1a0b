// The GM2 and GEM browsers: tables, clicks and their messages, OK and Cancel, voice names.
#include "BrowserFixture.h"
#include "patches/QV_GEM_GMX_Patches.h"
#include "patches/QV_GEM_GenesysProS_Patches.h"
#include "patches/QV_GEM_Genesys_Patches.h"
#include "patches/QV_GM2_Soundset_Patches.h"
#include "revoicer/QV_Revoicer.h"
#include "support/TempRegistry.h"

#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>

namespace {
// Category, capital tone and (when >= 0) variation rows clicked in that order.
void Choose(TGMStructurePatches& B, int Program, int Variation = -1)
{
    B.LB_Categories->setCurrentRow(Program / 8);
    B.LB_CapitalTones->setCurrentRow(Program % 8);
    if (Variation >= 0)
        B.LB_Variations->setCurrentRow(Variation);
}

// 0 GM2, 1 GEM Genesys Pro, 2 Genesys Pro S/XP, 3 GM-X.
std::unique_ptr<TGMStructurePatches> MakeBrowser(int Which, TSettingsFields& Song, TMidiPlayer* Player, TBrowserHost& Host)
{
    switch (Which) {
    case 0: return std::make_unique<TGM2Patches>(Song, Player, &Host);
    case 1: return std::make_unique<TGEMPatches>(Song, Player, &Host);
    case 2: return std::make_unique<TGEMSPatches>(Song, Player, &Host);
    default: return std::make_unique<TGEMGMXPatches>(Song, Player, &Host);
    }
}
}

TEST_F(BrowserTest, GM2VariationWritesTheSongAtOnceAndSendsAllThree)
{
    TGM2Patches B(Song, Player.get(), &Host);
    SetSlot(0, 0, 0, 5);
    Song.MidiData[0].CtrlArray[32].Event->DLength = 0;
    Bind(B, Song, 0);
    QStringList Capitals;
    B.LB_Categories->setCurrentRow(0);
    for (int I = 0; I < B.LB_CapitalTones->count(); ++I)
        Capitals << B.LB_CapitalTones->item(I)->text();
    EXPECT_EQ(Capitals.value(1), "Bright Acoustic Piano ");
    Sent();
    Choose(B, 0, 1);
    EXPECT_EQ(B.LB_Variations->currentItem()->text(), "Wet Acoustic Grand ");
    EXPECT_EQ(std::tuple(B.CC00, B.CC32, B.Patch), std::tuple(std::int8_t(121), std::int8_t(1), std::int8_t(0)));
    EXPECT_EQ(Sent(), (TMessages{{0xB0, 0, 121}, {0xB0, 32, 0}, {0xC0, 0}, {0xB0, 0, 121}, {0xB0, 32, 1}, {0xC0, 0}}));
    const TMidiChannelData& D = Song.MidiData[0];
    EXPECT_EQ(D.CtrlArray[0].Event->Value[2], 121);
    EXPECT_EQ(D.CtrlArray[32].Event->Value[2], 1);
    EXPECT_EQ(D.CtrlArray[32].Event->DLength, 3);   // switched on again
    EXPECT_EQ(D.PatchEvent->Value[1], 0);
    EXPECT_EQ(D.CtrlArray[32].Value, 1);

    // Cancel puts the slot's voice back into its state, its events and their untransposed copies.
    Sent();
    B.Btn_CancelClick();
    EXPECT_EQ(D.CtrlArray[0].Event->Value[2], 0);
    EXPECT_EQ(D.CtrlArray[0].Event->ValueOrg[2], 0);
    EXPECT_EQ(D.CtrlArray[32].Event->DLength, 3);
    EXPECT_EQ(D.PatchEvent->Value[1], 5);
    EXPECT_EQ(D.PatchEvent->ValueOrg[1], 5);
    EXPECT_EQ(D.Patch, 5);
    EXPECT_EQ(Sent(), (TMessages{{0xB0, 0, 0}, {0xB0, 32, 0}, {0xC0, 5}}));
}

TEST_F(BrowserTest, GEMSendsBankMsbAndProgramWithoutLsb)
{
    TGEMPatches B(Song, Player.get(), &Host);
    SetSlot(0, 0, 7, 0);
    Bind(B, Song, 0);
    Sent();
    Choose(B, 1);
    EXPECT_EQ(std::tuple(B.CC00, B.CC32, B.Patch), std::tuple(std::int8_t(0), std::int8_t(0), std::int8_t(1)));
    EXPECT_EQ(Sent(), (TMessages{{0xB0, 0, 0}, {0xC0, 1}}));
    B.LB_Variations->setCurrentRow(2);
    EXPECT_EQ(B.LB_Variations->currentItem()->text(), "Pianoctave");
    EXPECT_EQ(B.CC00, 2);
    EXPECT_EQ(Sent(), (TMessages{{0xB0, 0, 2}, {0xC0, 1}}));
    EXPECT_EQ(Song.MidiData[0].PatchEvent->Value[1], 0);   // the GEM browsers write only on OK

    // Not reachable: controller 0 and the program wait; controller 32 keeps what it held.
    Song.GrabMidiDriver = false;
    Player->Realtime[0].PendingCtrl[32] = 44;
    B.LB_Variations->setCurrentRow(1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Player->Realtime[0].PendingCtrl[0], 1);
    EXPECT_EQ(Player->Realtime[0].PendingPatch, 1);
    EXPECT_EQ(Player->Realtime[0].PendingCtrl[32], 44);

    // OK writes the triple and leaves the bank LSB event switched off, holding the chosen value.
    B.Btn_OKClick();
    const TMidiChannelData& D = Song.MidiData[0];
    EXPECT_EQ(D.CtrlArray[0].Event->Value[2], 1);
    EXPECT_EQ(D.CtrlArray[0].Event->DLength, 3);
    EXPECT_EQ(D.CtrlArray[32].Event->DLength, 0);
    EXPECT_EQ(D.CtrlArray[32].Event->Value[2], 0);
    EXPECT_EQ(D.PatchEvent->Value[1], 1);

    // Cancel of a GEM browser: exactly controller 0 and the program.
    Song.GrabMidiDriver = true;
    Bind(B, Song, 0);
    B.Btn_CancelClick();
    EXPECT_EQ(Sent(), (TMessages{{0xB0, 0, 1}, {0xC0, 1}}));
}

struct TKitCase
{
    const char* Name;
    int Browser;     // 0 GM2, 1 GEM, 2 GEM S, 3 GM-X
    int Row;
    int Cc32Before;
    int Msb, Lsb, Program;   // the triple afterwards
    TMessages Bytes;         // on MIDI channel 10
};

class KitClickTest : public BrowserTest, public ::testing::WithParamInterface<TKitCase>
{
};

TEST_P(KitClickTest, SetsTheTripleAndSendsIt)
{
    const TKitCase& C = GetParam();
    const auto B = MakeBrowser(C.Browser, Song, Player.get(), Host);
    SetSlot(9, 0, C.Cc32Before, 0);
    Bind(*B, Song, 9);
    Sent();
    B->LB_Drums->setCurrentRow(C.Row);
    EXPECT_EQ(std::tuple(int(B->CC00), int(B->CC32), int(B->Patch)), std::tuple(C.Msb, C.Lsb, C.Program));
    EXPECT_EQ(Sent(), C.Bytes);
}

INSTANTIATE_TEST_SUITE_P(
    GMStructure, KitClickTest,
    ::testing::Values(
        TKitCase{"GM2TR808", 0, 4, 5, 120, 0, 25, {{0xB9, 0, 120}, {0xB9, 32, 0}, {0xC9, 25}}},
        TKitCase{"GEMKeepsLsb", 1, 0, 5, 1, 5, 112, {{0xB9, 0, 1}, {0xC9, 112}}},
        TKitCase{"GEMSClearsLsb", 2, 0, 5, 1, 0, 112, {{0xB9, 0, 1}, {0xC9, 112}}},
        TKitCase{"GMXRoom2", 3, 3, 5, 0, 0, 9, {{0xB9, 0, 0}, {0xC9, 9}}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The GEM browsers' preview has no software-instrument path of its own: on such a port (which has
// no MIDI output object) it goes through the instrument's output, never through a missing object.
TEST_F(BrowserTest, GEMPreviewOnASoftwareInstrumentPort)
{
    TGEMPatches B(Song, Player.get(), &Host);
    SetSlot(2, 0, 0, 0);
    Bind(B, Song, 2);
    Player->Realtime[2].Port = 1;
    Song.GrabMidiDriver = false;
    Choose(B, 1, 1);
    B.Btn_CancelClick();
    EXPECT_EQ(Player->Realtime[2].PendingPatch, -1);
    EXPECT_EQ(Player->Realtime[2].PendingCtrl[0], -1);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(BrowserTest, RevoicerButtonFollowsPortAndChange)
{
    TGM2Patches B(Song, Player.get(), &Host);
    SetSlot(1, 121, 0, 0);
    Bind(B, Song, 1);
    Choose(B, 0, 1);
    EXPECT_TRUE(B.Btn_SaveToRevoicer->isEnabled());
    B.LB_Variations->setCurrentRow(0);   // back to the voice the window opened with
    EXPECT_FALSE(B.Btn_SaveToRevoicer->isEnabled());
    Player->Realtime[1].Port = 3;
    B.LB_Variations->setCurrentRow(2);
    EXPECT_FALSE(B.Btn_SaveToRevoicer->isEnabled());
}

struct TNameCase
{
    const char* Name;
    int Browser;   // 0 GM2, 1 GEM, 2 GEM S, 3 GM-X
    int Slot, Msb, Lsb, Program;
    bool Auto;
    QString Expected;
    int MsbAfter, LsbAfter, ProgramAfter;   // slot values afterwards (-1: none)
};

class GMStructureNameTest : public BrowserTest, public ::testing::WithParamInterface<TNameCase>
{
};

TEST_P(GMStructureNameTest, PatchNameAndItsRepair)
{
    const TNameCase& C = GetParam();
    const auto B = MakeBrowser(C.Browser, Song, Player.get(), Host);
    SetSlot(C.Slot, C.Msb, C.Lsb, C.Program);
    Song.AutoProgChange = C.Auto;
    EXPECT_EQ(B->PatchName(C.Slot), C.Expected);
    const TMidiChannelData& D = Song.MidiData[C.Slot];
    EXPECT_EQ(SlotCtrlValue(D, 0), C.MsbAfter);
    EXPECT_EQ(SlotCtrlValue(D, 32), C.LsbAfter);
    EXPECT_EQ(D.Patch, C.ProgramAfter);
    EXPECT_EQ(D.PatchEvent->Value[1], C.ProgramAfter);
    if (D.CtrlArray[0].Event) {
        EXPECT_EQ(D.CtrlArray[0].Event->Value[2], C.MsbAfter);
    }
    EXPECT_EQ(D.CtrlArray[0].Event == nullptr, C.Msb < 0);   // nothing is created
}

INSTANTIATE_TEST_SUITE_P(
    GMStructure, GMStructureNameTest,
    ::testing::Values(
        TNameCase{"GEMKit", 1, 9, 1, -1, 112, true, "DK_Stand.1", 1, -1, 112},
        TNameCase{"GEMKitRepaired", 1, 9, 0, -1, 0, true, "DK_STN_GM2", 15, -1, 88},
        TNameCase{"GEMKitUnknown", 1, 9, 0, -1, 0, false, "Unknown Drumkit", 0, -1, 0},
        TNameCase{"GEMVariationClearsLsb", 1, 2, 2, 9, 0, true, "PickPiano", 2, 0, 0},
        TNameCase{"GEMNoBankUnknown", 1, 2, -1, -1, 0, false, "Unknown sound", -1, -1, 0},
        TNameCase{"GEMNoBankRepaired", 1, 2, -1, -1, 0, true, "Piano1", 0, -1, 0},
        TNameCase{"GMXKitRepaired", 3, 9, 4, -1, 100, true, "Standard", 0, -1, 0},
        TNameCase{"GMXKitUnknown", 3, 9, 4, -1, 100, false, "Unknown drumset", 4, -1, 100},
        TNameCase{"GM2DrumPathOnMsb120", 0, 3, 120, 0, 25, false, "Analog", 120, 0, 25},
        TNameCase{"GM2DrumSlotWritesBanks", 0, 9, 121, 5, 8, true, "Room", 120, 0, 8},
        TNameCase{"GM2Variation", 0, 2, 121, 1, 7, true, "Pulse Clavinet ", 121, 1, 7},
        TNameCase{"GM2MsbZeroByLsb", 0, 2, 0, 1, 7, false, "Pulse Clavinet ", 0, 1, 7},
        TNameCase{"GM2MsbZeroRepaired", 0, 2, 0, 1, 7, true, "Clavinet ", 121, 0, 7}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(BrowserTest, NamesOfProgramChanges)
{
    TGM2Patches GM2(Song, Player.get(), &Host);
    TGEMPatches GEM(Song, Player.get(), &Host);
    TGEMSPatches GEMS(Song, Player.get(), &Host);
    TGEMGMXPatches GMX(Song, Player.get(), &Host);
    Song.AutoProgChange = false;
    EXPECT_EQ(GM2.ProgramChangeName(121, 1, 7), "Pulse Clavinet ");
    EXPECT_EQ(GM2.ProgramChangeName(0, 1, 7), "Pulse Clavinet ");
    EXPECT_EQ(GM2.ProgramChangeName(5, 1, 7), "Unknown sound");
    EXPECT_EQ(GMX.ProgramChangeName(11, 0, 4), "Rhodes Tine");
    EXPECT_EQ(GMX.ProgramChangeName(5, 0, 4), "Rhodex");
    EXPECT_EQ(GMX.ProgramChangeName(5, 3, 4), "Rhodex");
    EXPECT_EQ(GM2.DrumsChangeName(0, 0, 25), "Analog");
    Song.CurrLanguage = "Deutsch";
    EXPECT_EQ(GEM.DrumsChangeName(0, 0, 0), "Unbek. Drumset");
    EXPECT_EQ(GEMS.DrumsChangeName(0, 0, 0), "Unbek. Drumkit");
    Song.AutoProgChange = true;
    EXPECT_EQ(GM2.ProgramChangeName(5, 1, 7), "Clavinet ");
    EXPECT_EQ(GEM.DrumsChangeName(0, 0, 0), "DK_Stand.1");
}

TEST_F(BrowserTest, DrumKitEditorsFindGEMKitsByPosition)
{
    TGEMPatches GEM(Song, Player.get(), &Host);
    EXPECT_EQ(GEM.DrumSetNames(1, 0, 112).KitName, "DK_Stand.1");
    EXPECT_EQ(GEM.DrumSetNames(0, 0, 0).KitName, "DK_STN_GM2");   // line 105 for a kit not listed
    TGM2Patches GM2(Song, Player.get(), &Host);
    EXPECT_EQ(GM2.DrumSetNames(120, 0, 25).KitName, "Analog");
    EXPECT_EQ(GM2.DrumSetNames(120, 0, 25).Notes[36], "808 Bass Drum");
}

struct TFirstNoteCase
{
    const char* Name;
    bool GEM;
    Qt::MouseButton Button;
    int FirstNote, NextNote, SongLength;
    QStringList Calls;
};

class FirstNoteTest : public BrowserTest, public ::testing::WithParamInterface<TFirstNoteCase>
{
};

TEST_P(FirstNoteTest, JumpsToTheSlotsNote)
{
    const TFirstNoteCase& C = GetParam();
    const auto B = MakeBrowser(C.GEM ? 1 : 0, Song, Player.get(), Host);
    B->MidiIndex = 4;
    Song.CountInArray[4].FirstNoteTime = C.FirstNote;
    Host.NextNote = C.NextNote;
    Player->SongLength = C.SongLength;
    QMouseEvent Press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), C.Button, C.Button, Qt::NoModifier);
    QCoreApplication::sendEvent(B->Btn_GoToFirstNote, &Press);
    EXPECT_EQ(Host.Calls, C.Calls);
}

INSTANTIATE_TEST_SUITE_P(
    GMStructure, FirstNoteTest,
    ::testing::Values(TFirstNoteCase{"LeftToFirstNote", false, Qt::LeftButton, 12000, 0, 20000, {"MoveSongPosition 12000"}},
                      TFirstNoteCase{"LeftWithoutNotes", false, Qt::LeftButton, -1, 0, 20000, {}},
                      TFirstNoteCase{"RightToNextNote", false, Qt::RightButton, 12000, 15000, 20000, {"MoveSongPosition 15000"}},
                      TFirstNoteCase{"RightAfterLastNote", false, Qt::RightButton, 12000, 20000, 20000, {}},
                      TFirstNoteCase{"GEMRightIsFirstNote", true, Qt::RightButton, 12000, 15000, 20000, {"MoveSongPosition 12000"}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Saving a choice as a revoicer rule: the old voice's rule is replaced, another old voice appends.
TEST_F(BrowserTest, SaveToRevoicerWritesTheRuleOfTheOldVoice)
{
    TTempRegistry Registry;
    TRevoicerForm Revoicer(nullptr, &Song);
    Revoicer.LoadRevoiceData(16);
    Host.RevoicerWindow = &Revoicer;
    TGM2Patches B(Song, Player.get(), &Host);
    SetSlot(0, 121, 0, 5);
    Bind(B, Song, 0);
    auto Grid = [&Revoicer](int Row) {
        QStringList Cells;
        for (int C = 0; C < 5; ++C)
            Cells << (Revoicer.ASG_Revoicer->item(Row, C) ? Revoicer.ASG_Revoicer->item(Row, C)->text() : QString());
        return Cells;
    };
    auto Stored = [this](const char* Name) {
        return Song.ReadStrFromUserRegistrySubdir("Revoicer\\Instrument16", Name, "");
    };

    Choose(B, 7, 1);
    B.Btn_SaveToRevoicer->setEnabled(true);
    B.Btn_SaveToRevoicer->click();
    EXPECT_EQ(Grid(0), (QStringList{"1", "Electric Piano 2 ", "121/0/5", "Pulse Clavinet ", "121/1/7"}));
    EXPECT_EQ(Stored("Pos000"), "Electric Piano 2 \t121\t0\t5\tPulse Clavinet \t121\t1\t7");
    EXPECT_EQ(Song.ReadIntFromUserRegistrySubdir("Revoicer\\Instrument16", "RevoicerArrayElm", 0), 1);

    B.LB_Variations->setCurrentRow(0);
    B.Btn_SaveToRevoicerClick();
    EXPECT_EQ(Revoicer.RevoicerArrayElm, 1);
    EXPECT_EQ(Grid(0)[4], "121/0/7");

    // A slot that had no bank select saves -1 for it; the rule is appended.
    SetSlot(1, -1, -1, 2);
    Bind(B, Song, 1);
    Choose(B, 7, 1);
    B.Btn_SaveToRevoicerClick();
    EXPECT_EQ(Revoicer.RevoicerArrayElm, 2);
    EXPECT_EQ(Grid(1)[2], "-1/-1/2");
    EXPECT_TRUE(Stored("Pos001").contains("\t-1\t-1\t2\t"));

    // Rows past the grid are stored all the same; the row number has three digits at least.
    Revoicer.RevoicerArray.resize(1000);
    Revoicer.RevoicerArrayElm = 1000;
    SetSlot(2, 121, 0, 40);
    Bind(B, Song, 2);
    Choose(B, 7, 1);
    B.Btn_SaveToRevoicerClick();
    EXPECT_FALSE(Stored("Pos1000").isEmpty());
    EXPECT_EQ(Song.ReadIntFromUserRegistrySubdir("Revoicer\\Instrument16", "RevoicerArrayElm", 0), 1001);
}
