// Preparing a browser for a slot before the overview shows it.
#include "BrowserFixture.h"
#include "patches/QV_GEM_Genesys_Patches.h"
#include "patches/QV_GM2_Soundset_Patches.h"
#include "patches/QV_GM_Soundset_Patches.h"
#include "patches/QV_PreparePatches.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

TEST_F(BrowserTest, GMPreparationSelectsTheVoiceOrTheKit)
{
    TGMPatches B(Song, Player.get(), &Host);
    SetSlot(4, 8, 3, 19);
    Song.MidiData[4].Solo = true;
    PreparePatches(B, {4, "5", "Church Org"});
    EXPECT_EQ(B.windowTitle(), " General Midi Soundset - midi-channel 5");
    EXPECT_EQ(std::tuple(int(B.MidiChannel), int(B.MidiIndex), int(B.BackupPatch), int(B.Patch)), std::tuple(4, 4, 19, 19));
    EXPECT_EQ(B.BackupName, "Church Org");
    EXPECT_EQ(B.LB_Categories->currentRow(), 2);
    EXPECT_EQ(B.LB_Tones->currentItem()->text(), "Church Org");
    EXPECT_TRUE(B.LB_Drums->isHidden());
    EXPECT_TRUE(B.CB_Solo->isChecked());
    EXPECT_TRUE(Song.MidiData[4].Solo);   // showing the state runs no solo
    EXPECT_TRUE(Sent().empty());

    // The drum slot on a program without a kit: with the converter the slot's state falls back to
    // the first kit; the song's event and the browser's choice keep the old program.
    SetSlot(9, -1, -1, 3);
    PreparePatches(B, {9, "10", "Standard"});
    EXPECT_EQ(B.windowTitle(), " General Midi Soundset - midi-channel 10");
    EXPECT_EQ(B.L_Categories->text(), "Drumsets:");
    EXPECT_FALSE(B.LB_Drums->isHidden());
    EXPECT_EQ(B.LB_Drums->currentRow(), 0);
    EXPECT_EQ(Song.MidiData[9].Patch, 0);
    EXPECT_EQ(Song.MidiData[9].PatchEvent->Value[1], 3);
    EXPECT_EQ(B.Patch, 3);

    Song.AutoProgChange = false;
    SetSlot(9, -1, -1, 3);
    PreparePatches(B, {9, "10", "Standard"});
    EXPECT_EQ(B.LB_Drums->currentRow(), -1);
    EXPECT_EQ(Song.MidiData[9].Patch, 3);
}

struct TPrepareCase
{
    const char* Name;
    bool GM2;      // else GEM Genesys Pro
    int Msb, Lsb, Program;
    bool Auto;
    int VariationRow;      // selected afterwards, -1 none
    int MsbAfter, LsbAfter;
};

class PrepareVariationTest : public BrowserTest, public ::testing::WithParamInterface<TPrepareCase>
{
};

TEST_P(PrepareVariationTest, SelectsOrRepairsTheVariation)
{
    const TPrepareCase& C = GetParam();
    std::unique_ptr<TGMStructurePatches> B;
    if (C.GM2)
        B = std::make_unique<TGM2Patches>(Song, Player.get(), &Host);
    else
        B = std::make_unique<TGEMPatches>(Song, Player.get(), &Host);
    SetSlot(2, C.Msb, C.Lsb, C.Program);
    Song.AutoProgChange = C.Auto;
    PreparePatches(*B, {2, "3", "x"});
    EXPECT_EQ(B->LB_CapitalTones->currentRow(), C.Program % 8);
    EXPECT_EQ(B->LB_Variations->currentRow(), C.VariationRow);
    const TMidiChannelData& D = Song.MidiData[2];
    EXPECT_EQ(SlotCtrlValue(D, 0), C.MsbAfter);
    EXPECT_EQ(SlotCtrlValue(D, 32), C.LsbAfter);
    // The backup is what the slot had before the repair, so Cancel undoes the repair.
    EXPECT_EQ(B->BackupCC00, C.Msb);
    EXPECT_EQ(B->BackupCC32, C.Lsb);
    EXPECT_FALSE(B->Btn_SaveToRevoicer->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Prepare, PrepareVariationTest,
    ::testing::Values(TPrepareCase{"GM2Found", true, 121, 1, 7, true, 1, 121, 1},
                      TPrepareCase{"GM2LsbRepaired", true, 121, 6, 7, true, 0, 121, 0},
                      TPrepareCase{"GM2LeftAlone", true, 121, 6, 7, false, -1, 121, 6},
                      TPrepareCase{"GEMFound", false, 2, 0, 1, true, 2, 2, 0},
                      TPrepareCase{"GEMMsbRepaired", false, 9, 0, 1, true, 0, 0, 0},
                      TPrepareCase{"GEMNoBankEvents", false, -1, -1, 1, false, -1, -1, -1}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// A slot without bank-select events: the backup is "none", Cancel writes only the program and
// sends no controller at all.
TEST_F(BrowserTest, SlotWithoutBankEventsCancelsWithoutThem)
{
    TGM2Patches B(Song, Player.get(), &Host);
    SetSlot(2, -1, -1, 7);
    Song.AutoProgChange = false;
    PreparePatches(B, {2, "3", "x"});
    EXPECT_EQ(B.BackupCC00, -1);
    B.LB_Variations->setCurrentRow(1);   // writes the slot's state; no event is created
    EXPECT_EQ(SlotCtrlValue(Song.MidiData[2], 32), 1);
    EXPECT_EQ(Song.MidiData[2].CtrlArray[32].Event, nullptr);
    Sent();
    B.Btn_CancelClick();
    EXPECT_EQ(SlotCtrlValue(Song.MidiData[2], 0), -1);
    EXPECT_EQ(SlotCtrlValue(Song.MidiData[2], 32), -1);
    EXPECT_EQ(Sent(), (TMessages{{0xC2, 7}}));
}

TEST_F(BrowserTest, GEMDrumPreparation)
{
    TGEMPatches B(Song, Player.get(), &Host);
    SetSlot(9, 1, 0, 112);
    PreparePatches(B, {9, "10", "x"});
    EXPECT_EQ(B.windowTitle(), " GEM Genesys Pro - midi-channel 10");
    EXPECT_EQ(B.LB_Drums->currentRow(), 0);
    EXPECT_TRUE(B.Btn_SaveToRevoicer->isHidden());
    SetSlot(9, 0, 0, 112);   // bank 0 has no kit 112
    PreparePatches(B, {9, "10", "x"});
    EXPECT_EQ(B.LB_Drums->currentRow(), 0);
    EXPECT_EQ(Song.MidiData[9].Patch, 0);
}
