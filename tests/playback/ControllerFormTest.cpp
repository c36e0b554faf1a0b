// The controller overview: rows shown per controller, moving a slider (song, message, pending
// value), the keys and the wheel.
#include "KeysFixture.h"

#include "drums/QV_DrumsSec.h"
#include "app/QV_Skin.h"
#include "playback/QV_Controllers.h"
#include "song/QV_SongNotifier.h"

#include <QAction>
#include <QLabel>
#include <QSlider>

namespace {
class ControllerForm : public KeysFixture
{
protected:
    std::unique_ptr<TControllerForm> Form;
    void SetUp() override
    {
        KeysFixture::SetUp();
        Form = std::make_unique<TControllerForm>(&Song);
        Form->ShowController();
    }
    void Choose(int Controller)
    {
        for (QAction* Item : Form->PM_Controller)
            if (Item->property("Tag").toInt() == Controller)
                Item->trigger();
    }
    PtrMidiEvent PanEvent() const { return Song.MidiData[0].CtrlArray[10].Event; }
};

TEST_F(ControllerForm, OpensWithItsRowsAndThePanControllerShown)
{
    Form->show();
    EXPECT_EQ(Form->L_ControllerNumber->text(), "Controller 10 - Panorama");
    EXPECT_EQ(Form->L_ControllerOverview->text(), "Controller overview");
    ASSERT_NE(Form->findChild<QSlider*>("MidiCh15_CtrlValue"), nullptr);
    ASSERT_NE(Form->findChild<QLabel*>("L_MidiIndex15Value"), nullptr);
    ASSERT_NE(Form->findChild<QAction*>("PM_Controller94"), nullptr);
    EXPECT_EQ(Form->L_MidiIndex[3]->text(), "MIDI Kanal 04");
    Form->grab().save("/tmp/tessarine-controllers.png");
}

struct TRowCase
{
    const char* Name;
    int Controller;
    int Slot;
    int Position;
    const char* Shown;
    bool Enabled;
};
class ControllerRows : public ControllerForm, public ::testing::WithParamInterface<TRowCase> {};

TEST_P(ControllerRows, ShowTheSlotsValueOrItsStand_in)
{
    const TRowCase& C = GetParam();
    Choose(C.Controller);
    EXPECT_EQ(Form->MidiCh_CtrlValue[C.Slot]->value(), C.Position);
    EXPECT_EQ(Form->L_MidiIndexValue[C.Slot]->text(), C.Shown);
    EXPECT_EQ(Form->MidiCh_CtrlValue[C.Slot]->isEnabled(), C.Enabled);
    EXPECT_TRUE(Captured().empty()) << "showing sends nothing";
}

INSTANTIATE_TEST_SUITE_P(Controllers, ControllerRows, ::testing::Values(
    TRowCase{"PanOfTheSong", 10, 0, 30, "-34", true},
    TRowCase{"PanOfAnInactiveSlot", 10, 2, 64, "0", false},
    TRowCase{"ExpressionOfAnInactiveSlot", 11, 2, 0, "0", false},
    TRowCase{"ActiveSlotWithoutPanShowsCentre", 10, 1, 64, "0", true},
    TRowCase{"ActiveSlotWithoutExpressionShowsFull", 11, 1, 127, "127", true},
    TRowCase{"ActiveSlotWithoutReverbShowsItsDefault", 91, 1, 40, "40", true}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(ControllerForm, PanSliderToZeroWritesTheSongSendsAndTellsTheMainWindow)
{
    std::vector<std::array<int, 3>> Told;
    QObject::connect(Form.get(), &TControllerForm::CtrlValueChanged, Form.get(),
                     [&](int S, int C, int V) { Told.push_back({S, C, V}); });
    int Changed = 0;
    QObject::connect(&Song.Notifier(), &TSongNotifier::Changed, Form.get(), [&] { ++Changed; });
    Form->MidiCh_CtrlValue[0]->setValue(0);
    EXPECT_EQ(Form->L_MidiIndexValue[0]->text(), "-64");
    EXPECT_EQ(PanEvent()->Value[2], 0);
    EXPECT_EQ(Song.MidiData[0].CtrlArray[10].Value, 0);
    EXPECT_EQ(Captured(), (std::vector<TBytes>{{0xB0, 10, 0}}));
    EXPECT_EQ(Told, (std::vector<std::array<int, 3>>{{0, 10, 0}}));
    EXPECT_EQ(Changed, 1);
}

struct TSendCase
{
    const char* Name;
    bool Grab;
    bool Playing;
    enum { Capture, Plugin, Missing } Route;
    int OutChannel;
    bool ForcedByDrumEditor;
    TBytes Sent;       // empty: nothing reaches the capture port
    int Pending;       // PendingCtrl[10] of the slot afterwards
};
class ControllerSending : public ControllerForm, public ::testing::WithParamInterface<TSendCase> {};

TEST_P(ControllerSending, SendsWhenThePortTakesItElseKeepsItForTheStart)
{
    const TSendCase& C = GetParam();
    Song.GrabMidiDriver = C.Grab;
    if (C.Route != TSendCase::Capture) {
        Song.MidiRouteElements = 2;
        Song.MidiRouting[1].VSTi = C.Route == TSendCase::Plugin;
        Song.MidiRouting[1].OutputDevID = 9999;
        setenv("TESSARINE_SYNTH_DRIVER", "file", 0);
        Player->CreateMidiOutputs();
        Player->Realtime[0].Port = 1;
    }
    Player->Realtime[0].OutChannel = static_cast<std::uint8_t>(C.OutChannel);
    if (C.Playing) {
        ASSERT_TRUE(Player->MidiOutputArray[0]->Open());
        Player->State = stPlaying;
    }
    TDrumsSecForm Drums;
    Drums.DrumMidiChannel = C.ForcedByDrumEditor ? 0 : 16;
    Drums.ForceToChannel10 = true;
    DrumsSecForm = &Drums;
    Form->MidiCh_CtrlValue[0]->setValue(90);
    DrumsSecForm = nullptr;
    EXPECT_EQ(Captured(), C.Sent.empty() ? std::vector<TBytes>{} : std::vector<TBytes>{C.Sent});
    EXPECT_EQ(Player->Realtime[0].PendingCtrl[10], C.Pending);
    EXPECT_EQ(PanEvent()->Value[2], 90) << "the song changes in every case";
}

INSTANTIATE_TEST_SUITE_P(Controllers, ControllerSending, ::testing::Values(
    TSendCase{"StoppedWithGrabbedPort", true, false, TSendCase::Capture, 0, false, {0xB0, 10, 90}, -1},
    TSendCase{"StoppedWithoutGrab", false, false, TSendCase::Capture, 0, false, {}, 90},
    TSendCase{"PlayingWithoutGrab", false, true, TSendCase::Capture, 0, false, {0xB0, 10, 90}, -1},
    TSendCase{"PortThatDoesNotOpen", true, false, TSendCase::Missing, 0, false, {}, 90},
    TSendCase{"PluginPortTakesItAtOnce", false, false, TSendCase::Plugin, 0, false, {}, -1},
    TSendCase{"SwappedChannel", true, false, TSendCase::Capture, 5, false, {0xB5, 10, 90}, -1},
    TSendCase{"DrumEditorForcesChannel10", true, false, TSendCase::Capture, 5, true, {0xB9, 10, 90}, -1}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(ControllerForm, ASlotWithoutAnEventOfTheControllerChangesOnlyItsValue)
{
    int Changed = 0;
    QObject::connect(&Song.Notifier(), &TSongNotifier::Changed, Form.get(), [&] { ++Changed; });
    Form->MidiCh_CtrlValue[1]->setValue(20);
    EXPECT_EQ(Form->L_MidiIndexValue[1]->text(), "-44");
    EXPECT_EQ(Song.MidiData[1].CtrlArray[10].Value, 20);
    EXPECT_TRUE(Captured().empty());
    EXPECT_EQ(Player->Realtime[1].PendingCtrl[10], -1);
    EXPECT_EQ(Changed, 0);
}

TEST_F(ControllerForm, ASwitchedOffEventIsWrittenAgainOnceMoved)
{
    PanEvent()->DLength = 0;
    Form->MidiCh_CtrlValue[0]->setValue(31);
    EXPECT_EQ(PanEvent()->DLength, 3);
}

TEST_F(ControllerForm, DoubleClickResetsOnceAndAtTheResetValueDoesNothing)
{
    Form->L_MidiIndex00ValueDblClick(0);
    EXPECT_EQ(Form->MidiCh_CtrlValue[0]->value(), 64);
    Form->L_MidiIndex00ValueDblClick(0);
    EXPECT_EQ(Captured(), (std::vector<TBytes>{{0xB0, 10, 64}}));
    Choose(11);
    Form->L_MidiIndex00ValueDblClick(0);
    EXPECT_EQ(Song.MidiData[0].CtrlArray[11].Event->Value[2], 127);
}

TEST_F(ControllerForm, ArrowKeysMoveTheRowsSliderAndSkipInactiveSlots)
{
    Song.MidiData[5].Active = true;
    Form->ShowController();
    const auto Press = [this](int Key) {
        int K = Key;
        Form->FormKeyDown(K, Qt::NoModifier);
        EXPECT_EQ(K, 0) << "every key is used";
    };
    Press(VK::Right);
    EXPECT_EQ(Form->MidiCh_CtrlValue[0]->value(), 31);
    Press(VK::Down);
    EXPECT_EQ(Form->ActiveParameter, 2);
    Press(VK::Down);
    EXPECT_EQ(Form->ActiveParameter, 6);
    Press(VK::Down);
    EXPECT_EQ(Form->ActiveParameter, 6) << "no active slot below";
    Press(VK::Left);
    EXPECT_EQ(Form->MidiCh_CtrlValue[5]->value(), 63);
    Press(VK::Up);
    Press(VK::Up);
    Press(VK::Up);
    EXPECT_EQ(Form->ActiveParameter, 1);
}

TEST_F(ControllerForm, EscClosesAndOtherKeysPlayOnTheKeyboard)
{
    TVirtualKeysForm Keys(&Song);
    VirtualKeysForm = &Keys;
    int Closed = 0;
    QObject::connect(Form.get(), &TControllerForm::Closed, Form.get(), [&] { ++Closed; });
    Form->show();
    int Key = 'A';
    Form->FormKeyDown(Key, Qt::NoModifier);
    EXPECT_EQ(Captured(), (std::vector<TBytes>{{0x90, 60, 100}}));
    Key = VK::Escape;
    Form->FormKeyDown(Key, Qt::NoModifier);
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(Closed, 1);
    VirtualKeysForm = nullptr;
}

TEST_F(ControllerForm, WheelMovesTheSliderAtTheMouseHeightByOneStep)
{
    QSlider* Row = Form->MidiCh_CtrlValue[0];
    const QPoint OnRow = Form->Panel_Middle->pos() + QPoint(5, Row->y() + 3);
    Form->FormMouseWheel(OnRow, false, Qt::NoButton, Qt::NoModifier);
    EXPECT_EQ(Row->value(), 31);
    Form->FormMouseWheel(OnRow, true, Qt::NoButton, Qt::ShiftModifier);
    Form->FormMouseWheel(OnRow, true, Qt::LeftButton, Qt::NoModifier);
    Form->FormMouseWheel(OnRow + QPoint(Form->Panel_Middle->width() + 1, 0), true, Qt::NoButton, Qt::NoModifier);
    EXPECT_EQ(Row->value(), 31) << "Shift, the left button and a place right of the panel are ignored";
    EXPECT_EQ(Form->MidiCh_CtrlValue[1]->value(), 64);
}
} // namespace
