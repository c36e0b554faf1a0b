// The transpose and velocity dialog: what it hands its opener, undo, press and hold, the wheel
// and its transport keys.
#include "KeysFixture.h"

#include "editors/QV_KeyEditor.h"
#include "editors/QV_TracksEditor.h"
#include "platform/Clock.h"
#include "playback/QV_TransVelo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

namespace {
class TransVeloForm : public KeysFixture
{
protected:
    TKeyEditorForm KeyEditor{&Song};
    TTracksEditorForm TracksEditor{&Song};
    std::unique_ptr<TTransVeloForm> Form;
    void SetUp() override
    {
        KeysFixture::SetUp();
        KeyEditorForm = &KeyEditor;
        TracksEditorForm = &TracksEditor;
        Form = std::make_unique<TTransVeloForm>(&Song);
        ::TransVeloForm = Form.get();
    }
    void TearDown() override
    {
        ::TransVeloForm = nullptr;
        KeyEditorForm = nullptr;
        TracksEditorForm = nullptr;
        KeysFixture::TearDown();
    }
    void Values(bool Transpose, int T, bool Velocity, int V)
    {
        Form->CB_Transpose->setChecked(Transpose);
        Form->E_Transpose->setValue(T);
        Form->CB_Velocity->setChecked(Velocity);
        Form->E_Velocity->setValue(V);
    }
};

TEST_F(TransVeloForm, OpensWithItsControlsInTheirFirstState)
{
    Form->ShowFor(TTransVeloForm::KeyEditorOpener, &KeyEditor, true);
    EXPECT_EQ(Form->windowTitle(), "Transpose / Velocity");
    EXPECT_FALSE(Form->E_Transpose->isEnabled());
    EXPECT_FALSE(Form->L_Semitones->isEnabled());
    EXPECT_FALSE(Form->CB_VelocityMode->isEnabled());
    EXPECT_EQ(Form->CB_VelocityMode->currentText(), "Add./Sub.");
    EXPECT_FALSE(Form->Btn_Undo->isEnabled());
    EXPECT_EQ(Form->E_Velocity->minimum(), -100);
    Form->CB_Transpose->setChecked(true);
    EXPECT_TRUE(Form->E_Transpose->isEnabled());
    EXPECT_TRUE(Form->L_Semitones->isEnabled());
    Form->grab().save("/tmp/tessarine-transvelo.png");
}

struct TExecuteCase
{
    const char* Name;
    bool Transpose;
    int T;
    bool Velocity;
    int V;
    int Opener;
    QStringList Calls;
};
class TransVeloExecute : public TransVeloForm, public ::testing::WithParamInterface<TExecuteCase> {};

TEST_P(TransVeloExecute, HandsTheCheckedValuesToTheOpener)
{
    const TExecuteCase& C = GetParam();
    Form->ShowFor(C.Opener, nullptr, false);
    Values(C.Transpose, C.T, C.Velocity, C.V);
    Form->Btn_Execute->click();
    EXPECT_EQ(WaitingCalls(), C.Calls);
    EXPECT_EQ(Form->Btn_Undo->isEnabled(), !C.Calls.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(TransVelo, TransVeloExecute, ::testing::Values(
    TExecuteCase{"BothUnchecked", false, 5, false, 5, 1, {}},
    TExecuteCase{"BothZero", true, 0, true, 0, 1, {}},
    TExecuteCase{"OnlyVelocity", false, 7, true, -10, 1, {"KeyEditor.ModifyTansposeVelocity 0 -10"}},
    TExecuteCase{"BothToTheTracksEditor", true, -12, true, 5, 2, {"TracksEditor.ModifyTansposeVelocity -12 5"}},
    TExecuteCase{"NoOpener", true, 3, false, 0, 0, {}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(TransVeloForm, UndoTakesBackOnceAndOnlyForTheEditorThatChanged)
{
    Form->ShowFor(TTransVeloForm::KeyEditorOpener, &KeyEditor, true);
    Values(true, 2, false, 0);
    Form->Btn_Execute->click();
    Form->Btn_Execute->click();
    Form->Btn_Undo->click();
    EXPECT_EQ(WaitingCalls().filter("Undo").size(), 1);
    EXPECT_FALSE(Form->Btn_Undo->isEnabled());

    Form->Btn_Execute->click();
    Form->Btn_CloseClick();
    EXPECT_EQ(Form->Opener(), 0);
    Form->ShowFor(TTransVeloForm::KeyEditorOpener, &KeyEditor, false);
    EXPECT_TRUE(Form->Btn_Undo->isEnabled()) << "reopened for the same editor";
    Form->ShowFor(TTransVeloForm::TracksEditorOpener, &TracksEditor, true);
    EXPECT_FALSE(Form->Btn_Undo->isEnabled()) << "the tracks editor has nothing of this to undo";
    Form->ShowFor(TTransVeloForm::KeyEditorOpener, &KeyEditor, false);
    EXPECT_TRUE(Form->Btn_Undo->isEnabled());
}

TEST_F(TransVeloForm, HoldingAButtonStepsAfterHalfASecondAndStopsAtTheEnds)
{
    Form->CB_Transpose->setChecked(true);
    Form->EditMouseDown(Form->E_Transpose, Qt::LeftButton);
    EXPECT_EQ(Form->E_Transpose->value(), 0) << "the press itself changes nothing";
    EXPECT_TRUE(Form->TransposeTimer->isActive());
    EXPECT_EQ(Form->TransposeTimer->interval(), 500);
    Form->TransposeTimerTimer();
    Form->TransposeTimerTimer();
    EXPECT_EQ(Form->E_Transpose->value(), -2);
    EXPECT_EQ(Form->TransposeTimer->interval(), 100);
    Form->E_Transpose->setValue(-100);
    Form->TransposeTimerTimer();
    EXPECT_EQ(Form->E_Transpose->value(), -100);
    EXPECT_FALSE(Form->TransposeTimer->isActive());

    Form->EditMouseDown(Form->E_Velocity, Qt::RightButton);
    Form->VelocityTimerTimer();
    EXPECT_EQ(Form->E_Velocity->value(), 1);
    Form->EditMouseUp(Form->E_Velocity);
    EXPECT_FALSE(Form->VelocityTimer->isActive());
}

TEST_F(TransVeloForm, WheelCountsOnlyEventsAtLeast25MsApart)
{
    Form->fOverTranspose = true;
    Form->fPrevWheelTime = timeGetTime() - 1000;
    Form->FormMouseWheel(Qt::NoButton, 120);
    EXPECT_EQ(Form->E_Transpose->value(), 1);
    Form->fPrevWheelTime = timeGetTime();
    Form->FormMouseWheel(Qt::NoButton, 120);
    EXPECT_EQ(Form->E_Transpose->value(), 1) << "too soon after the last";
    Form->fPrevWheelTime = timeGetTime() - 30;
    Form->FormMouseWheel(Qt::NoButton, -120);
    EXPECT_EQ(Form->E_Transpose->value(), 0);
    Form->fPrevWheelTime = timeGetTime() - 30;
    Form->FormMouseWheel(Qt::LeftButton, -120);
    EXPECT_EQ(Form->E_Transpose->value(), 0) << "a held button stops the wheel";
    EXPECT_EQ(Form->E_Velocity->value(), 0) << "the mouse is not over the velocity";
}

TEST_F(TransVeloForm, TransportKeysAndEscKeepTheOpener)
{
    std::vector<int> Located;
    KeyTarget.SetTrackBar = [&](int P) { Located.push_back(P); };
    Player->LastPlayTimePosition = 1500;
    Form->ShowFor(TTransVeloForm::TracksEditorOpener, &TracksEditor, true);
    for (char C : {'\r', '0', '9', '5'}) {
        QChar Key(C);
        Form->FormKeyPress(Key);
        EXPECT_EQ(Key.isNull(), C != '5') << C;
    }
    EXPECT_EQ(Commands, (std::vector<TKeyCommand>{TKeyCommand::PlayButtonClick, TKeyCommand::StopButtonClick}));
    EXPECT_EQ(Located, std::vector<int>{1500});
    QChar Esc(27);
    Form->FormKeyPress(Esc);
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(Form->Opener(), TTransVeloForm::TracksEditorOpener);
    TracksEditor.FormClose();   // the opener's close meets the hidden dialog: nothing happens
    EXPECT_EQ(Form->Opener(), TTransVeloForm::TracksEditorOpener);
}
} // namespace
