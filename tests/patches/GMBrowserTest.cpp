// The General MIDI browser and, through it, the frame every browser shares.
#include "BrowserFixture.h"
#include "patches/QV_GM_Soundset_Patches.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

class GMBrowserTest : public BrowserTest
{
protected:
    std::unique_ptr<TGMPatches> B;
    void SetUp() override
    {
        BrowserTest::SetUp();
        B = std::make_unique<TGMPatches>(Song, Player.get(), &Host);
    }
};

TEST_F(GMBrowserTest, CategoryClickListsEightNamesAndSendsNothing)
{
    SetSlot(2, 0, 0, 5);
    Bind(*B, Song, 2);
    B->LB_Categories->setCurrentRow(15);
    QStringList Names;
    for (int I = 0; I < B->LB_Tones->count(); ++I)
        Names << B->LB_Tones->item(I)->text();
    EXPECT_EQ(Names, (QStringList{"Gt.FretNoiz", "BreathNoise", "Seashore", "Bird", "Telephone", "Helicopter",
                                  "Applause", "Gun Shot"}));
    EXPECT_EQ(B->LB_Tones->currentRow(), -1);
    EXPECT_EQ(B->Patch, 5);
    EXPECT_TRUE(Sent().empty());
}

// A sound click sends the program alone; with the port not reachable it waits in the player.
TEST_F(GMBrowserTest, SoundClickSendsOnlyTheProgramOrLeavesItPending)
{
    SetSlot(3, 8, 3, 0);
    Bind(*B, Song, 3);
    B->LB_Categories->setCurrentRow(2);
    B->LB_Tones->setCurrentRow(3);
    EXPECT_EQ(B->Patch, 19);
    EXPECT_EQ(Sent(), (TMessages{{0xC3, 19}}));

    Song.GrabMidiDriver = false;
    B->LB_Tones->setCurrentRow(4);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Player->Realtime[3].PendingPatch, 20);
    EXPECT_EQ(Player->Realtime[3].PendingCtrl[0], -1);

    // A port routed to a software instrument takes it at once, through the instrument's own output
    // (the port has no MIDI output object), and nothing is left pending.
    Player->Realtime[3].PendingPatch = -1;
    Player->Realtime[3].Port = 1;
    B->LB_Tones->setCurrentRow(5);
    EXPECT_EQ(Player->Realtime[3].PendingPatch, -1);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(GMBrowserTest, KitClickReloadsTheEditorOnTheChannelAndSendsChannel10WhenForced)
{
    TDrumsSecForm Second(&Song);
    TDrumsSecForm Other(&Song);
    Second.DrumMidiChannel = 9;
    Second.ForceToChannel10 = true;
    Other.DrumMidiChannel = 4;
    Host.Editors = {nullptr, &Second, &Other};
    SetSlot(9, -1, -1, 0);
    Bind(*B, Song, 9);
    B->LB_Drums->setCurrentRow(4);
    EXPECT_EQ(B->Patch, 25);
    EXPECT_EQ(Second.LastPatch, 25);
    EXPECT_FALSE(Second.Switch->isEnabled());
    EXPECT_EQ(Other.LastPatch, -1);
    EXPECT_TRUE(Other.Switch->isEnabled());
    EXPECT_EQ(Sent(), (TMessages{{0xC9, 25}, {0xC9, 25}}));
}

struct TGMNameCase
{
    const char* Name;
    int Slot, Msb, Lsb, Program;
    bool Auto;
    QString Expected;
    int PatchAfter;       // slot state and program event afterwards
    bool BanksSwitchedOff;
};

class GMNameTest : public GMBrowserTest, public ::testing::WithParamInterface<TGMNameCase>
{
};

TEST_P(GMNameTest, PatchNameAndItsRepair)
{
    const TGMNameCase& C = GetParam();
    SetSlot(C.Slot, C.Msb, C.Lsb, C.Program);
    Song.AutoProgChange = C.Auto;
    EXPECT_EQ(B->PatchName(C.Slot), C.Expected);
    const TMidiChannelData& D = Song.MidiData[C.Slot];
    EXPECT_EQ(D.Patch, C.PatchAfter);
    EXPECT_EQ(D.PatchEvent->Value[1], C.PatchAfter);
    for (const int Ctrl : {0, 32}) {
        const PtrMidiEvent E = D.CtrlArray[Ctrl].Event;
        if (!E)
            continue;
        EXPECT_EQ(E->DLength, C.BanksSwitchedOff ? 0 : 3) << Ctrl;
        EXPECT_EQ(D.CtrlArray[Ctrl].Value, C.BanksSwitchedOff ? 0 : (Ctrl == 0 ? C.Msb : C.Lsb)) << Ctrl;
    }
}

INSTANTIATE_TEST_SUITE_P(
    GMBrowser, GMNameTest,
    ::testing::Values(TGMNameCase{"KitFound", 9, -1, -1, 25, true, "TR-808", 25, false},
                      TGMNameCase{"KitMissingRepaired", 9, -1, -1, 3, true, "Standard", 0, false},
                      TGMNameCase{"KitMissingLeftAlone", 9, -1, -1, 3, false, "Standard", 3, false},
                      TGMNameCase{"BanksSwitchedOff", 4, 8, 3, 33, true, "Fingered Bs", 33, true},
                      TGMNameCase{"BanksKeptWithoutRepair", 4, 8, 3, 33, false, "Fingered Bs", 33, false}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(GMBrowserTest, NamesOfProgramChangesIgnoreBanks)
{
    EXPECT_EQ(B->ProgramChangeName(8, 0, 0), "Piano 1");
    EXPECT_EQ(B->DrumsChangeName(0, 0, 48), "Orchestra");
    EXPECT_EQ(B->DrumsChangeName(0, 0, 49), "Standard");
    Song.AutoProgChange = false;
    EXPECT_EQ(B->DrumsChangeName(5, 5, 49), "Standard");
}

TEST_F(GMBrowserTest, OkWritesOnlyTheProgramAndTellsTheWindows)
{
    TDrumsSecForm Second(&Song);
    Second.DrumMidiChannel = 2;
    Second.Switch->setEnabled(false);
    Host.Editors = {nullptr, &Second, nullptr};
    SetSlot(2, 8, 3, 5);
    Song.MidiData[2].CtrlArray[0].Event->DLength = 0;
    Bind(*B, Song, 2);
    B->show();
    B->LB_Categories->setCurrentRow(1);
    B->LB_Tones->setCurrentRow(2);
    Sent();
    B->Btn_OK->click();

    const TMidiChannelData& D = Song.MidiData[2];
    EXPECT_FALSE(B->isVisible());
    EXPECT_EQ(D.Patch, 10);
    EXPECT_EQ(D.PatchEvent->Value[1], 10);
    EXPECT_EQ(D.CtrlArray[0].Event->DLength, 0);   // the GM browser leaves the banks alone
    EXPECT_EQ(D.CtrlArray[0].Value, 8);
    EXPECT_EQ(D.CtrlArray[32].Event->Value[2], 3);
    EXPECT_TRUE(Second.ForceUpdate);
    EXPECT_TRUE(Second.Switch->isEnabled());
    EXPECT_EQ(Host.Calls, (QStringList{"BrowserClosed", "AutoBackupChanged 1", "DisplayPatchName 2",
                                       "UpdateDrumEditorMenu 1", "UpdateDisplayedEvents"}));
    EXPECT_TRUE(Sent().empty());   // OK sends nothing: the click did

    // OK on an unchanged choice clears the backup flag.
    Bind(*B, Song, 2);
    Host.Calls.clear();
    B->Btn_OKClick();
    EXPECT_TRUE(Host.Calls.contains("AutoBackupChanged 0"));
}

// Cancel restores the program in the slot and its event and sends it alone; the untransposed copy
// and the banks are not the GM browser's.
TEST_F(GMBrowserTest, CancelRestoresAndResendsTheProgram)
{
    SetSlot(1, 8, 3, 40);
    Song.MidiData[1].PatchEvent->ValueOrg[1] = 77;
    Bind(*B, Song, 1);
    B->show();
    B->LB_Categories->setCurrentRow(0);
    B->LB_Tones->setCurrentRow(1);
    Song.MidiData[1].Patch = 1;
    Song.MidiData[1].PatchEvent->Value[1] = 1;
    Sent();
    Key(B->LB_Tones, Qt::Key_Escape);
    const TMidiChannelData& D = Song.MidiData[1];
    EXPECT_FALSE(B->isVisible());
    EXPECT_EQ(D.Patch, 40);
    EXPECT_EQ(D.PatchEvent->Value[1], 40);
    EXPECT_EQ(D.PatchEvent->ValueOrg[1], 77);
    EXPECT_EQ(Sent(), (TMessages{{0xC1, 40}}));   // once: Esc cancels once
    EXPECT_EQ(Host.Calls.count("BrowserClosed"), 1);
    EXPECT_FALSE(Host.Calls.contains("DisplayPatchName 1"));

    Song.GrabMidiDriver = false;
    B->Btn_CancelClick();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Player->Realtime[1].PendingPatch, 40);
}

// A slot that had no program when the browser opened backs up "none": Cancel writes the slot's
// state only and sends nothing out of range.
TEST_F(GMBrowserTest, CancelOfASlotWithoutProgramSendsNothing)
{
    SetSlot(6, -1, -1, -1);
    Bind(*B, Song, 6);
    EXPECT_EQ(B->BackupPatch, -1);
    B->LB_Categories->setCurrentRow(0);
    B->LB_Tones->setCurrentRow(0);
    Sent();
    B->Btn_CancelClick();
    EXPECT_EQ(Song.MidiData[6].Patch, -1);
    EXPECT_EQ(Song.MidiData[6].PatchEvent, nullptr);
    EXPECT_TRUE(Sent().empty());
    Song.GrabMidiDriver = false;
    B->Btn_CancelClick();
    EXPECT_EQ(Player->Realtime[6].PendingPatch, -1);
}

TEST_F(GMBrowserTest, KeysGoToTheKeyboardAndLeaveTheListAlone)
{
    SetSlot(0, -1, -1, 9);
    Bind(*B, Song, 0);
    B->show();
    B->LB_Categories->setCurrentRow(1);
    B->LB_Tones->setCurrentRow(1);
    Sent();
    Key(B->LB_Tones, Qt::Key_A, "a");
    EXPECT_EQ(B->LB_Tones->currentRow(), 1);
    EXPECT_EQ(Host.ForwardedPresses, 1);
    EXPECT_EQ(Host.ForwardedReleases, 1);
    EXPECT_TRUE(Sent().empty());

    Key(B->LB_Tones, Qt::Key_Down);
    EXPECT_EQ(B->LB_Tones->currentRow(), 2);
    EXPECT_EQ(Sent(), (TMessages{{0xC0, 10}}));   // the arrow previews the voice it reaches

    Key(B->LB_Tones, Qt::Key_Return);
    EXPECT_FALSE(B->isVisible());
    EXPECT_EQ(Song.MidiData[0].Patch, 10);
    // Every key-up reaches the keyboard window, Esc and Enter included.
    EXPECT_EQ(Host.ForwardedReleases, 3);
}

// Solo: slot 5 muted before the first solo, then slots 3 and 7 soloed and cleared in turn.
TEST_F(GMBrowserTest, SoloMutesTheOthersAndRestoresTheMutesAfterTheLastSolo)
{
    for (int S = 0; S < 16; ++S)
        Song.MidiData[S].Active = S == 3 || S == 5 || S == 7;
    Song.MidiData[5].Mute = true;
    auto Muted = [this] {
        std::vector<int> M;
        for (int S = 0; S < 16; ++S)
            if (Song.MidiData[S].Mute)
                M.push_back(S);
        return M;
    };
    auto AllBut = [](std::initializer_list<int> Keep) {
        std::vector<int> M;
        for (int S = 0; S < 16; ++S)
            if (std::find(Keep.begin(), Keep.end(), S) == Keep.end())
                M.push_back(S);
        return M;
    };
    TGMPatches Seven(Song, Player.get(), &Host);
    Seven.MidiIndex = 7;
    B->MidiIndex = 3;

    B->CB_Solo->click();
    EXPECT_TRUE(Song.MidiData[3].Solo);
    EXPECT_TRUE(Song.MidiData[5].MuteBeforeFirstSolo);
    EXPECT_EQ(Muted(), AllBut({3}));
    const TMessages First = Sent();
    ASSERT_EQ(First.size(), 30u);   // All Sound Off and All Notes Off to the 15 others
    EXPECT_EQ(First[0], (std::vector<std::uint8_t>{0xB0, 120, 0}));
    EXPECT_EQ(First[1], (std::vector<std::uint8_t>{0xB0, 123, 0}));
    EXPECT_TRUE(Host.Calls.contains("EnableMuteButtons 0"));

    Seven.CB_Solo->click();
    EXPECT_EQ(Muted(), AllBut({3, 7}));
    B->CB_Solo->click();
    EXPECT_EQ(Muted(), AllBut({7}));
    Sent();
    Host.Calls.clear();
    Seven.CB_Solo->click();
    EXPECT_EQ(Muted(), (std::vector<int>{5}));
    EXPECT_EQ(Sent().size(), 34u);   // all 16 once, then slot 5 again
    EXPECT_TRUE(Host.Calls.contains("EnableMuteButtons 1"));

    // Stopped without the driver: nothing goes out, the silenced slots wait for the next start.
    Song.GrabMidiDriver = false;
    B->CB_Solo->click();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Player->Realtime[0].SoundOffCache, 1);
    EXPECT_EQ(Player->Realtime[3].SoundOffCache, -1);

    // An inactive slot: nothing changes, and the box goes back to the slot's flag.
    TGMPatches Idle(Song, Player.get(), &Host);
    Idle.MidiIndex = 12;
    const std::vector<int> Before = Muted();
    Idle.CB_Solo->click();
    EXPECT_FALSE(Idle.CB_Solo->isChecked());
    EXPECT_FALSE(Song.MidiData[12].Solo);
    EXPECT_EQ(Muted(), Before);
}

TEST_F(GMBrowserTest, EnglishCaptions)
{
    EXPECT_EQ(B->Btn_Cancel->text(), "Cancel");
    EXPECT_EQ(B->L_Categories->text(), "Categories:");
    EXPECT_EQ(B->windowTitle(), " General Midi Soundset");
    EXPECT_EQ(B->Btn_SaveToRevoicer, nullptr);
    Song.CurrLanguage = "Deutsch";
    TGMPatches German(Song, Player.get(), &Host);
    EXPECT_EQ(German.Btn_Cancel->text(), "Abbrechen");
    EXPECT_EQ(German.L_Categories->text(), "Kategorien:");
}

// Enter on a focused button is that button's: Cancel stays Cancel.
TEST_F(GMBrowserTest, EnterOnAFocusedButtonIsTheButtons)
{
    SetSlot(0, -1, -1, 9);
    Bind(*B, Song, 0);
    B->show();
    B->LB_Categories->setCurrentRow(1);
    B->LB_Tones->setCurrentRow(2);
    Key(B->Btn_Cancel, Qt::Key_Return);
    EXPECT_FALSE(B->isVisible());
    EXPECT_EQ(Song.MidiData[0].Patch, 9);
}
