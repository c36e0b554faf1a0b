// The patch overview with the program's windows and a loaded song: the double click's road to a
// prepared browser, the dispatch by instrument value, and the program-change insert.
#include "VoicesFixture.h"
#include "app/ChannelFixture.h"
#include "app/QV_Mixer.h"
#include "patches/QV_GM2_Soundset_Patches.h"
#include "patches/QV_GM_Soundset_Patches.h"
#include "patches/QV_Ketron_SD9_Patches.h"
#include "patches/QV_Patches.h"
#include "patches/QV_VoiceBrowsers.h"
#include "platform/Checked.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>

namespace {
void Mouse(QWidget* W, QEvent::Type Type, Qt::MouseButton Button)
{
    QMouseEvent E(Type, QPointF(3, 3), W->mapToGlobal(QPointF(3, 3)), Button, Button, Qt::NoModifier);
    QCoreApplication::sendEvent(W, &E);
}
}

class PatchesRoadTest : public TChannelTest
{
protected:
    void DoubleClick(int Slot) { Mouse(PatchesForm->L_Patch[static_cast<std::size_t>(Slot)], QEvent::MouseButtonDblClick, Qt::LeftButton); }
    TVoiceBrowser* Visible() { return F->Browsers().VisibleBrowser(); }
    // Slot on port Port, whose instrument is Value.
    void Route(int Slot, int Port, int Value)
    {
        MidiPlayer->Realtime[static_cast<std::size_t>(Slot)].Port = static_cast<std::uint8_t>(Port);
        F->MidiRouting[static_cast<std::size_t>(Port)].InstrumValue = static_cast<std::uint8_t>(Value);
    }
    void TearDown() override
    {
        F->Browsers().HideAll();
        TChannelTest::TearDown();
    }
};

TEST_F(PatchesRoadTest, DoubleClickOpensTheGMBrowserPreparedForTheSlot)
{
    Load(VoicesFixtureSong(true));
    EXPECT_EQ(PatchesForm->L_Patch[1]->text(), "Fingered Bs");
    DoubleClick(1);
    auto* GM = qobject_cast<TGMPatches*>(Visible());
    ASSERT_TRUE(GM);
    EXPECT_EQ(GM->MidiIndex, 1);
    EXPECT_EQ(GM->BackupPatch, 33);
    EXPECT_EQ(GM->BackupName, "Fingered Bs");
    EXPECT_EQ(GM->LB_Tones->currentItem()->text(), "Fingered Bs");
    EXPECT_EQ(PatchesForm->DisplayedMidiIndex, 1);
    EXPECT_FALSE(PatchesForm->ShowInstrumentPatches);
    EXPECT_EQ(PatchesForm->InstrumentValue, 0);

    // A second double click on the open slot of a GM model prepares it again from the slot.
    F->MidiData[1].Patch = 40;
    DoubleClick(1);
    EXPECT_EQ(GM->BackupPatch, 40);

    // The strip's right click takes the same road.
    F->Mixer->TB_Volume00MouseDown(0, Qt::RightButton);
    EXPECT_EQ(GM->MidiIndex, 0);
    EXPECT_EQ(PatchesForm->DisplayedMidiIndex, 0);
    EXPECT_TRUE(GM->isVisible());
}

TEST_F(PatchesRoadTest, DoubleClicksThatOpenNothing)
{
    // Never placed (-9999): made centred on the main window.
    EXPECT_EQ(PatchesForm->geometry().center(), F->geometry().center());
    DoubleClick(0);   // no song yet
    EXPECT_EQ(Visible(), nullptr);
    Load(VoicesFixtureSong(true));
    for (int Slot : {4, 5}) {   // no program; not in use
        SCOPED_TRACE(Slot);
        DoubleClick(Slot);
        EXPECT_EQ(Visible(), nullptr);
        EXPECT_EQ(PatchesForm->DisplayedMidiIndex, -1);
    }
}

TEST_F(PatchesRoadTest, YamahaModelOnPortZeroLeavesTheOpenSlotAlone)
{
    Load(VoicesFixtureSong(true));
    // Port 0 a Genos (its browser is not built: nothing to cancel); slots 0 and 1 on a GM port.
    F->MidiRouting[0].InstrumValue = 87;
    Route(0, 1, 0);
    Route(1, 1, 0);
    DoubleClick(0);
    auto* GM = qobject_cast<TGMPatches*>(Visible());
    ASSERT_TRUE(GM);
    F->MidiData[0].Patch = 40;
    DoubleClick(0);
    EXPECT_EQ(GM->BackupPatch, 19);   // not prepared again
    DoubleClick(1);
    EXPECT_EQ(GM->MidiIndex, 1);
    EXPECT_EQ(PatchesForm->DisplayedMidiIndex, 1);
}

TEST_F(PatchesRoadTest, DispatchShowsExactlyTheBrowserOfTheSlotsValue)
{
    Load(VoicesFixtureSong(true));
    TVoiceBrowsers& B = F->Browsers();
    TVoiceBrowser* GM = B.Own(0);
    TVoiceBrowser* GM2 = B.Create(16);
    TVoiceBrowser* SD9 = B.Create(92);
    struct TCase
    {
        int Value;
        TVoiceBrowser* Shown;
        TVoiceBrowser* Prepared;   // bound to slot 1 afterwards
    };
    // Above 108 the GM procedure runs but no browser shows; a model without a built browser (5)
    // and one whose browser was never made (13) touch nothing.
    const TCase Cases[] = {{92, SD9, SD9}, {16, GM2, GM2}, {0, GM, GM}, {109, nullptr, GM}, {5, nullptr, nullptr},
                           {13, nullptr, nullptr}};
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Value);
        GM->show();   // open before: hidden by every dispatch
        for (TVoiceBrowser* X : {GM, GM2, SD9})
            X->MidiIndex = 7;
        Route(1, 2, C.Value);
        PatchesForm->ShowInstrumentPatches = true;
        PatchesForm->DisplayInstrumentPatches(1);
        PatchesForm->ShowInstrumentPatches = false;
        EXPECT_EQ(PatchesForm->InstrumentValue, C.Value);
        EXPECT_EQ(Visible(), C.Shown);
        for (TVoiceBrowser* X : {GM, GM2, SD9})
            EXPECT_EQ(X->MidiIndex, X == C.Prepared ? 1 : 7) << X->metaObject()->className();
    }
    // A refresh prepares but shows and hides nothing.
    Route(1, 2, 92);
    GM->show();
    SD9->MidiIndex = 7;
    PatchesForm->DisplayInstrumentPatches(1);
    EXPECT_EQ(SD9->MidiIndex, 1);
    EXPECT_TRUE(GM->isVisible());
    EXPECT_FALSE(SD9->isVisible());

    EXPECT_THROW(PatchesForm->DisplayInstrumentPatches(17), ERangeError);
    MidiPlayer->Realtime[1].Port = 100;
    EXPECT_THROW(PatchesForm->DisplayInstrumentPatches(1), ERangeError);
    MidiPlayer->Realtime[1].Port = 0;
}

TEST_F(PatchesRoadTest, RightClickOffersTheProgramChangeOnlyWhereNoneIs)
{
    Load(VoicesFixtureSong(true));
    QAction* Item = PatchesForm->PM_InsertPatch;
    Mouse(PatchesForm->L_Patch[1], QEvent::MouseButtonRelease, Qt::RightButton);   // has one
    EXPECT_FALSE(PatchesForm->PopupMenu_InsertPatch->isVisible());
    Mouse(PatchesForm->L_Patch[4], QEvent::MouseButtonRelease, Qt::RightButton);
    EXPECT_TRUE(PatchesForm->PopupMenu_InsertPatch->isVisible());
    EXPECT_EQ(Item->text(), "Insert program change");
    EXPECT_EQ(Item->property("Tag").toInt(), 4);
    PatchesForm->PopupMenu_InsertPatch->hide();

    Script->Answers = {TModalResult::No};
    Item->trigger();
    EXPECT_EQ(F->MidiData[4].PatchEvent, nullptr);
    EXPECT_EQ(Script->Shown.back().Text, "Insert patch change on channel 5?");
    EXPECT_EQ(Script->Shown.back().Buttons, TMsgButtons::YesNo);

    Script->Answers = {TModalResult::Yes};
    Item->trigger();
    const TMidiChannelData& D = F->MidiData[4];
    ASSERT_TRUE(D.PatchEvent && D.CtrlArray[0].Event && D.CtrlArray[32].Event);
    EXPECT_EQ(D.CtrlArray[0].Event->Position, 312);
    EXPECT_EQ(D.CtrlArray[32].Event->Position, 314);
    EXPECT_EQ(D.PatchEvent->Position, 316);
    EXPECT_EQ(PatchesForm->L_Patch[4]->text(), "Piano 1");
}

TEST_F(PatchesRoadTest, LoadChoosesTheLayoutAndForgetsTheOpenSlot)
{
    F->AutoSysex = true;
    F->MotifDSPsEnabled = true;
    F->MidiRouting[0].InstrumValue = 69;
    PatchesForm->DisplayedMidiIndex = 3;
    Load(VoicesFixtureSong(true));
    EXPECT_EQ(PatchesForm->DisplayedMidiIndex, -1);
    EXPECT_TRUE(PatchesForm->Panel_Motif->isVisibleTo(PatchesForm));
    EXPECT_EQ(PatchesForm->RzPanel->parentWidget(), PatchesForm->Panel_Motif);
    if (qEnvironmentVariableIsSet("TESSARINE_SHOTS"))
        PatchesForm->grab().save(qEnvironmentVariable("TESSARINE_SHOTS") + "/patches_loaded.png");
    F->MidiRouting[0].InstrumValue = 26;
    Load(VoicesFixtureSong(true));
    EXPECT_FALSE(PatchesForm->Panel_Motif->isVisibleTo(PatchesForm));
    EXPECT_EQ(PatchesForm->width(), 280);
    if (qEnvironmentVariableIsSet("TESSARINE_SHOTS"))
        PatchesForm->grab().save(qEnvironmentVariable("TESSARINE_SHOTS") + "/patches_normal.png");
}
