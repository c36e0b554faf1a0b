// A loaded song with the program's windows: voice names from the browsers, and a choice made in
// a browser the patch overview opened.
#include "VoicesFixture.h"
#include "app/ChannelFixture.h"
#include "drums/QV_DrumsMain.h"
#include "editors/QV_EventListVoices.h"
#include "patches/QV_GM2_Soundset_Patches.h"
#include "patches/QV_GM_Soundset_Patches.h"
#include "patches/QV_Ketron_SD9_Patches.h"
#include "patches/QV_Patches.h"
#include "patches/QV_VoiceBrowsers.h"
#include "playback/QV_Options.h"
#include "playback/QV_VirtualKeys.h"
#include "platform/MidiPorts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {
std::vector<std::vector<std::uint8_t>> Sent()
{
    std::vector<std::vector<std::uint8_t>> Out;
    for (const TCapturedMidi& M : MidiCapture::Messages())
        Out.push_back(M.Bytes);
    MidiCapture::Clear();
    return Out;
}
}

class LoadedSongTest : public TChannelTest
{
protected:
    // Port 0 plays into the capture port, as if playing.
    void PlayIntoCapture()
    {
        F->MidiRouting[0].OutputDevID = MidiCaptureDeviceID;
        MidiPlayer->CreateMidiOutputs();
        ASSERT_TRUE(MidiPlayer->MidiOutputArray[0]->Open());
        MidiPlayer->State = stPlaying;
        MidiCapture::Clear();
    }
    void TearDown() override
    {
        MidiPlayer->State = stStopped;
        TChannelTest::TearDown();
    }
    TVoiceBrowser* Open(int Slot)
    {
        PatchesForm->DisplayedMidiIndex = Slot;
        PatchesForm->ShowInstrumentPatches = true;
        PatchesForm->DisplayInstrumentPatches(Slot);
        PatchesForm->ShowInstrumentPatches = false;
        return F->Browsers().VisibleBrowser();
    }
};

TEST_F(LoadedSongTest, DefaultInstrumentNamesEveryChannel)
{
    F->MidiRouting[0].InstrumValue = 0;
    Load(VoicesFixtureSong());
    EXPECT_EQ(F->PatchName(0), "Church Org");
    EXPECT_EQ(F->PatchName(1), "Fingered Bs");
    EXPECT_EQ(F->PatchName(9), "TR-808");
    EXPECT_EQ(F->PatchName(5), "???");   // no program
    EXPECT_EQ(PatchesForm->L_Patch[0]->text(), "Church Org");
    EXPECT_EQ(PatchesForm->L_Patch[9]->text(), "TR-808");
    QStringList TrackNames;
    for (int T = 1; T < F->NumberOfSourceTracks; ++T)
        TrackNames << F->MidiTrack[T].TrkName;
    EXPECT_EQ(TrackNames, (QStringList{"Church Org", "Fingered Bs", "TR-808"}));
    // The event list asks the instrument's browser instance.
    ASSERT_TRUE(VoiceBrowserInstance(0));
    EXPECT_EQ(VoiceBrowserInstance(0)->ProgramChangeName(0, 0, 19), "Church Org");
    EXPECT_EQ(VoiceBrowserInstance(0)->DrumsChangeName(0, 0, 48), "Orchestra");
    EXPECT_EQ(EventPatchName(*F, -1, -1, *F->MidiData[0].PatchEvent), "Church Org");
    EXPECT_EQ(EventPatchName(*F, -1, -1, *F->MidiData[9].PatchEvent), "TR-808");
}

// An instrument whose own browser is not built yet names nothing, and no other model's browser
// repairs its bank selects.
TEST_F(LoadedSongTest, InstrumentWithoutBrowserKeepsItsBanks)
{
    F->MidiRouting[0].InstrumValue = 40;
    F->AutoProgChange = true;
    Load(VoicesFixtureSong());
    EXPECT_EQ(F->PatchName(0), "???");
    EXPECT_EQ(F->MidiData[0].CtrlArray[0].Event->DLength, 3);
}

TEST_F(LoadedSongTest, GMChoiceWhilePlayingThenOkAndCancel)
{
    Load(VoicesFixtureSong());
    PlayIntoCapture();
    TVoiceBrowser* B = Open(0);
    ASSERT_TRUE(qobject_cast<TGMPatches*>(B));
    EXPECT_EQ(PatchesForm->DisplayedMidiIndex, 0);
    auto* GM = static_cast<TGMPatches*>(B);
    EXPECT_EQ(GM->LB_Tones->currentItem()->text(), "Church Org");
    GM->LB_Tones->setCurrentRow(0);
    EXPECT_EQ(Sent(), (std::vector<std::vector<std::uint8_t>>{{0xC0, 16}}));
    GM->Btn_OK->click();
    EXPECT_EQ(F->MidiData[0].PatchEvent->Value[1], 16);
    EXPECT_EQ(F->PatchName(0), "Organ 1");
    EXPECT_EQ(PatchesForm->L_Patch[0]->text(), "Organ 1");
    EXPECT_EQ(PatchesForm->DisplayedMidiIndex, -1);
    EXPECT_TRUE(F->AutoBackupChanged);

    B = Open(0);
    static_cast<TGMPatches*>(B)->LB_Tones->setCurrentRow(5);
    Sent();
    B->Btn_Cancel->click();
    EXPECT_EQ(F->MidiData[0].PatchEvent->Value[1], 16);
    EXPECT_EQ(Sent(), (std::vector<std::vector<std::uint8_t>>{{0xC0, 16}}));
}

// On the GM2 sound set a choice sends bank select MSB, LSB and program in that order, and OK
// writes the slot's three events.
TEST_F(LoadedSongTest, GM2ChoiceSendsBankSelectThenProgram)
{
    F->MidiRouting[0].InstrumValue = 16;
    F->AutoProgChange = false;
    Load(VoicesFixtureSong());
    PlayIntoCapture();
    auto* B = qobject_cast<TGM2Patches*>(Open(1));
    ASSERT_TRUE(B);
    B->LB_Categories->setCurrentRow(0);
    B->LB_CapitalTones->setCurrentRow(7);
    B->LB_Variations->setCurrentRow(1);
    const auto Bytes = Sent();
    ASSERT_GE(Bytes.size(), 3u);
    EXPECT_EQ(std::vector(Bytes.end() - 3, Bytes.end()),
              (std::vector<std::vector<std::uint8_t>>{{0xB1, 0, 121}, {0xB1, 32, 1}, {0xC1, 7}}));
    B->Btn_OK->click();
    const TMidiChannelData& D = F->MidiData[1];
    ASSERT_TRUE(D.CtrlArray[0].Event && D.CtrlArray[32].Event && D.PatchEvent);
    EXPECT_EQ(D.CtrlArray[0].Event->Value[2], 121);
    EXPECT_EQ(D.CtrlArray[0].Event->DLength, 3);
    EXPECT_EQ(D.CtrlArray[32].Event->Value[2], 1);
    EXPECT_EQ(D.CtrlArray[32].Event->DLength, 3);
    EXPECT_EQ(D.PatchEvent->Value[1], 7);
    EXPECT_EQ(F->PatchName(1), "Pulse Clavinet ");
}

// A song on a Ketron SD9: names with the repairs, a choice sent in order, OK and Cancel.
TEST_F(LoadedSongTest, KetronSD9NamesChoosesAndRestores)
{
    F->MidiRouting[0].InstrumValue = 92;
    F->AutoProgChange = true;
    Load(VoicesFixtureSong());
    EXPECT_EQ(F->MidiData[9].Patch, 0);   // kit 25 is not on the list: the repair took program 0
    EXPECT_EQ(F->PatchName(9), "Standard 1 (SD)");
    PlayIntoCapture();
    auto* B = qobject_cast<TKetronSD9Patches*>(Open(0));
    ASSERT_TRUE(B);
    EXPECT_EQ(B->windowTitle(), " Ketron SD9 - midi-channel 1");
    B->LB_Categories->setCurrentRow(1);
    B->LB_Variations->setCurrentRow(1);
    EXPECT_EQ(Sent(), (std::vector<std::vector<std::uint8_t>>{{0xB0, 0, 72}, {0xB0, 32, 0}, {0xC0, 1}}));
    B->Btn_OK->click();
    const TMidiChannelData& D = F->MidiData[0];
    EXPECT_EQ(D.CtrlArray[0].Event->Value[2], 72);
    EXPECT_EQ(D.PatchEvent->Value[1], 1);
    EXPECT_EQ(PatchesForm->L_Patch[0]->text(), "Rocket");
    EXPECT_TRUE(Sent().empty());

    B = qobject_cast<TKetronSD9Patches*>(Open(0));
    ASSERT_TRUE(B);
    EXPECT_EQ(B->LB_Variations->currentItem()->text(), "Rocket");
    B->LB_Variations->setCurrentRow(0);
    Sent();
    B->Btn_Cancel->click();
    EXPECT_EQ(Sent(), (std::vector<std::vector<std::uint8_t>>{{0xB0, 0, 72}, {0xB0, 32, 0}, {0xC0, 1}}));
    EXPECT_EQ(D.PatchEvent->Value[1], 1);
    EXPECT_EQ(F->PatchName(0), "Rocket");
}

TEST_F(LoadedSongTest, DrumEditorNamesKitAndNotesFromTheBrowser)
{
    Load(VoicesFixtureSong());
    ASSERT_EQ(DrumsMainForm->DrumMidiChannel, 9);
    EXPECT_EQ(DrumsMainForm->DrumSetName, "TR-808");
    EXPECT_EQ(F->MidiData[9].DrumArray[36].Name, "808 Bass Drum");
    DrumsMainForm->ForceUpdate = true;
    DrumsMainForm->UpdateDrumsNames(0, 0, 3);   // no kit on program 3
    EXPECT_EQ(DrumsMainForm->DrumSetName, "Unknown drum set");
    EXPECT_TRUE(F->MidiData[9].DrumArray[36].Name.isEmpty());
}

// The prepared browser binds the on-screen keyboard to its slot; a letter typed into its list
// plays there and leaves the list's selection alone.
TEST_F(LoadedSongTest, LettersInABrowserPlayOnItsChannel)
{
    Load(VoicesFixtureSong());
    PlayIntoCapture();
    auto* B = qobject_cast<TGMPatches*>(Open(1));
    ASSERT_TRUE(B);
    EXPECT_EQ(VirtualKeysForm->MidiIndex, 1);
    EXPECT_EQ(VirtualKeysForm->MidiChannel, 1);
    const int Row = B->LB_Tones->currentRow();
    QKeyEvent Press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(B->LB_Tones, &Press);
    EXPECT_EQ(B->LB_Tones->currentRow(), Row);
    const auto Bytes = Sent();
    ASSERT_FALSE(Bytes.empty());
    EXPECT_EQ(Bytes.front()[0], 0x91);
    QKeyEvent Release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(B->LB_Tones, &Release);
}

// Closing the options dialog hides the open browser and makes the browsers of the slots' other ports.
TEST_F(LoadedSongTest, OptionsCloseHidesBrowsersAndMakesThoseOfOtherPorts)
{
    Load(VoicesFixtureSong());
    ASSERT_TRUE(Open(0));
    F->MidiRouteElements = 2;
    F->MidiRouting[1].InstrumValue = 16;
    MidiPlayer->Realtime[3].Port = 1;
    F->PMS_ShowSettingsClick();   // the dialog takes the main window as its host
    ASSERT_TRUE(OptionsForm->Host());
    OptionsForm->Host()->HideVoiceBrowsers();
    EXPECT_EQ(F->Browsers().VisibleBrowser(), nullptr);
    EXPECT_TRUE(qobject_cast<TGM2Patches*>(F->Browsers().Find(16)));
    MidiPlayer->Realtime[3].Port = 0;
}
