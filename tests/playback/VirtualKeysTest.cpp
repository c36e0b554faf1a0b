// The on-screen keyboard: notes from the computer keys and the mouse, where they go, the cases
// that must not leave a note hanging or a key dead, and the program-wide command keys.
#include "KeysFixture.h"

#include "drums/QV_DrumsSec.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSpinBox>

namespace {
class VirtualKeys : public KeysFixture
{
protected:
    std::unique_ptr<TVirtualKeysForm> Form;
    void SetUp() override
    {
        KeysFixture::SetUp();
        Form = std::make_unique<TVirtualKeysForm>(&Song);
    }
    int Down(int Key, Qt::KeyboardModifiers Shift = Qt::NoModifier)
    {
        Form->FormKeyDown(nullptr, Key, Shift);
        return Key;
    }
    int Up(int Key, Qt::KeyboardModifiers Shift = Qt::NoModifier)
    {
        Form->FormKeyUp(nullptr, Key, Shift);
        return Key;
    }
    QChar Press(char C)
    {
        QChar Key(C);
        Form->FormKeyPress(nullptr, Key);
        return Key;
    }
    QLabel* Mark(const char* Name) const { return Form->findChild<QLabel*>(QString("KeyOn_") + Name); }
};

TEST_F(VirtualKeys, OpensWithItsKeysAndTheEnglishCaptions)
{
    Form->show();
    EXPECT_EQ(Form->windowTitle(), " Virtual Keyboard");
    EXPECT_EQ(Form->findChildren<QLabel*>(QRegularExpression("^Key[BT]?_")).size(), 28);
    for (QLabel* M : Form->KeyOn)
        EXPECT_FALSE(M->isVisible());
    EXPECT_EQ(Form->findChild<QLabel*>("L_KeyZ")->text(), "Y");
    EXPECT_EQ(Form->findChild<QLabel*>("L_KeyOE")->text(), ";");
    EXPECT_EQ(Form->findChild<QLabel*>("L_KeyAE")->text(), "'");
    EXPECT_EQ(Form->findChild<QLabel*>("KeyT_F1")->property("Tag").toInt(), 77);
    EXPECT_EQ(Form->findChild<QLabel*>("KeyB_F1"), nullptr);
    EXPECT_EQ(Form->E_Velocity->value(), 100);
    Form->grab().save("/tmp/tessarine-virtualkeys.png");
}

struct TNoteCase
{
    const char* Name;
    int Octave;
    int Key;
    Qt::KeyboardModifiers Shift;
    int Velocity;
    TBytes NoteOn;
};
class VirtualKeysNotes : public VirtualKeys, public ::testing::WithParamInterface<TNoteCase> {};

TEST_P(VirtualKeysNotes, KeyPlaysItsNoteInTheOctave)
{
    const TNoteCase& C = GetParam();
    Form->PlayOctave = C.Octave;
    Form->E_Velocity->setValue(C.Velocity);
    Down(C.Key, C.Shift);
    Up(C.Key);
    EXPECT_EQ(Captured(), (std::vector<TBytes>{C.NoteOn, {0x80, C.NoteOn[1], 64}}));
}

INSTANTIATE_TEST_SUITE_P(Keys, VirtualKeysNotes, ::testing::Values(
    TNoteCase{"LowestA", -3, 'A', Qt::NoModifier, 100, {0x90, 24, 100}},
    TNoteCase{"HighestUmlautA", 3, VK::OemUmlautA, Qt::NoModifier, 100, {0x90, 113, 100}},
    TNoteCase{"UmlautO", 0, VK::OemUmlautO, Qt::NoModifier, 90, {0x90, 76, 90}},
    TNoteCase{"BlackKeyW", 0, 'W', Qt::NoModifier, 100, {0x90, 61, 100}},
    TNoteCase{"ZIsGSharp", 0, 'Z', Qt::NoModifier, 100, {0x90, 68, 100}},
    TNoteCase{"ShiftAddsThirtyUpTo127", 0, 'A', Qt::ShiftModifier, 110, {0x90, 60, 127}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(VirtualKeys, AHeldKeyIsOneNoteAndItsMarkFollowsTheKey)
{
    Down('A');
    Down('A');   // auto-repeat
    EXPECT_TRUE(Mark("C")->isVisibleTo(Form.get()));
    Up('A');
    EXPECT_FALSE(Mark("C")->isVisibleTo(Form.get()));
    EXPECT_EQ(Captured(), (std::vector<TBytes>{{0x90, 60, 100}, {0x80, 60, 64}}));
}

TEST_F(VirtualKeys, CtrlPlaysNothingButAReleaseUnderCtrlStillEndsASoundingNote)
{
    Down('A', Qt::ControlModifier);
    Up('A', Qt::ControlModifier);
    EXPECT_TRUE(Captured().empty());
    Down('S');
    Up('S', Qt::ControlModifier);   // Ctrl went down while S was held
    EXPECT_EQ(Captured(), (std::vector<TBytes>{{0x90, 62, 100}, {0x80, 62, 64}}));
    EXPECT_FALSE(Form->NotesArray[62]);
}

TEST_F(VirtualKeys, AFailedNoteOffDoesNotLeaveTheKeyDead)
{
    Down('A');
    Song.GrabMidiDriver = false;   // the port may no longer be taken outside playback
    Up('A');
    Song.GrabMidiDriver = true;
    Down('A');
    EXPECT_EQ(Captured(), (std::vector<TBytes>{{0x90, 60, 100}, {0x90, 60, 100}}));
}

TEST_F(VirtualKeys, WithoutGrabbedPortTheMessageShowsOnceAndNothingIsSent)
{
    Song.GrabMidiDriver = false;
    Down('A');
    Up('A');
    Down('D');
    EXPECT_TRUE(Captured().empty());
    ASSERT_EQ(Dialogs->Shown.size(), 1u);
    EXPECT_EQ(Dialogs->Shown[0].Text, "To use the Virtual Keyboard you need to activate the setting \"Grab MIDI driver\"!");
    EXPECT_TRUE(Mark("E")->isVisibleTo(Form.get())) << "the marks follow the keys";
}

TEST_F(VirtualKeys, WithoutASongNothingIsSentButTheMarksFollow)
{
    Song.MidiFileLoaded = false;
    Down('H');
    EXPECT_TRUE(Mark("A")->isVisibleTo(Form.get()));
    Down('X');
    Up('H');
    EXPECT_TRUE(Captured().empty());
    EXPECT_TRUE(Dialogs->Shown.empty());
}

TEST_F(VirtualKeys, NotesGoToTheSlotsPortAndChannelOrToChannel10ForTheDrumEditor)
{
    Form->SetChannel(1, 4);
    Down('A');
    Up('A');
    TDrumsSecForm Drums;
    Drums.DrumMidiChannel = 1;
    Drums.ForceToChannel10 = true;
    DrumsSecForm = &Drums;
    Down('A');
    Up('A');
    DrumsSecForm = nullptr;
    EXPECT_EQ(Captured(), (std::vector<TBytes>{{0x94, 60, 100}, {0x84, 60, 64}, {0x99, 60, 100}, {0x89, 60, 64}}));
}

TEST_F(VirtualKeys, OctaveKeysSilenceFirstAndStopAtThree)
{
    Down('A');
    for (int I = 0; I < 5; ++I)
        Down('M');
    EXPECT_EQ(Form->PlayOctave, 3);
    EXPECT_EQ(Form->findChild<QLabel*>("L_Octave")->text(), "3");
    const std::vector<TBytes> Sent = Captured();
    ASSERT_EQ(Sent.size(), 7u) << "one note and three silencings";
    EXPECT_EQ(Sent[1], (TBytes{0xB0, 120, 0}));
    EXPECT_EQ(Sent[2], (TBytes{0xB0, 123, 0}));
    EXPECT_FALSE(Form->NotesArray[60]);
    EXPECT_FALSE(Mark("C")->isVisibleTo(Form.get()));
    for (int I = 0; I < 8; ++I)
        Down('N');
    EXPECT_EQ(Form->PlayOctave, -3);
}

TEST_F(VirtualKeys, MouseOnAKeyPlaysWithTheRightButtonLouder)
{
    QLabel* Key = Form->findChild<QLabel*>("Key_Fis");
    Form->PlayOctave = 1;
    const QPointF At(3, 3);
    QMouseEvent Press(QEvent::MouseButtonPress, At, Key->mapToGlobal(At), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(Key, &Press);
    EXPECT_TRUE(Mark("Fis")->isVisibleTo(Form.get()));
    QMouseEvent Release(QEvent::MouseButtonRelease, At, Key->mapToGlobal(At), Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Key, &Release);
    EXPECT_EQ(Captured(), (std::vector<TBytes>{{0x90, 78, 127}, {0x80, 78, 64}}));
    EXPECT_FALSE(Mark("Fis")->isVisibleTo(Form.get()));
}

TEST_F(VirtualKeys, QtKeyEventsPlayAndAutoRepeatedReleasesAreDropped)
{
    Form->show();
    QKeyEvent Down(QEvent::KeyPress, Qt::Key_Odiaeresis, Qt::NoModifier, QString::fromUtf8("ö"));
    QApplication::sendEvent(Form.get(), &Down);
    QKeyEvent Repeat(QEvent::KeyRelease, Qt::Key_Odiaeresis, Qt::NoModifier, QString::fromUtf8("ö"), true);
    QApplication::sendEvent(Form.get(), &Repeat);
    EXPECT_EQ(Captured().size(), 1u);
    QKeyEvent Up(QEvent::KeyRelease, Qt::Key_Odiaeresis, Qt::NoModifier, QString::fromUtf8("ö"));
    QApplication::sendEvent(Form.get(), &Up);
    EXPECT_EQ(Captured(), (std::vector<TBytes>{{0x90, 76, 100}, {0x80, 76, 64}}));
}

TEST_F(VirtualKeys, VelocityIsStoredAndReadAtCreation)
{
    Form->E_Velocity->setValue(77);
    TVirtualKeysForm Again(&Song);
    EXPECT_EQ(Again.E_Velocity->value(), 77);
}

struct TCommandCase
{
    const char* Name;
    int Key;
    Qt::KeyboardModifiers Shift;
    bool Loaded;
    std::vector<TKeyCommand> Commands;
    bool Used;
};
class VirtualKeysCommands : public VirtualKeys, public ::testing::WithParamInterface<TCommandCase> {};

TEST_P(VirtualKeysCommands, KeyRunsItsMainWindowCommand)
{
    const TCommandCase& C = GetParam();
    Song.MidiFileLoaded = C.Loaded;
    EXPECT_EQ(Down(C.Key, C.Shift) == 0, C.Used);
    EXPECT_EQ(Commands, C.Commands);
}

using K = TKeyCommand;
INSTANTIATE_TEST_SUITE_P(Keys, VirtualKeysCommands, ::testing::Values(
    TCommandCase{"F1Manual", VK::F1, Qt::NoModifier, false, {K::PMH_ManualClick}, false},
    TCommandCase{"F2OpenWithoutSong", VK::F1 + 1, Qt::NoModifier, false, {K::PMF_MidifileOpenClick}, false},
    TCommandCase{"F3NeedsASong", VK::F1 + 2, Qt::NoModifier, false, {}, false},
    TCommandCase{"F4SaveAs", VK::F1 + 3, Qt::NoModifier, true, {K::PMF_MidifileSaveAsClick}, false},
    TCommandCase{"F5EventList", VK::F1 + 4, Qt::NoModifier, true, {K::PME_ListEditorClick}, false},
    TCommandCase{"CtrlF5KeyEditor", VK::F1 + 4, Qt::ControlModifier, true, {K::PME_KeyEditorClick}, false},
    TCommandCase{"F6CopyTrack", VK::F1 + 5, Qt::NoModifier, true, {K::PME_CopyTrackClick}, false},
    TCommandCase{"CtrlF7DeleteRange", VK::F1 + 6, Qt::ControlModifier, true, {K::PME_DeleteRangeClick}, false},
    TCommandCase{"CtrlF8TransposeRange", VK::F1 + 7, Qt::ControlModifier, true, {K::PME_TransposeRangeClick}, false},
    TCommandCase{"F9MidiPage", VK::F1 + 8, Qt::NoModifier, false, {K::PMS_ShowSettingsMidiPage}, false},
    TCommandCase{"CtrlF9KeepsPage", VK::F1 + 8, Qt::ControlModifier, false, {K::PMS_ShowSettingsClick}, false},
    TCommandCase{"F12Design", VK::F12, Qt::NoModifier, false, {K::Btn_SwitchDesignClick}, false},
    TCommandCase{"InsertStops", VK::Insert, Qt::NoModifier, true, {K::StopButtonClick}, true},
    TCommandCase{"InsertWithoutSong", VK::Insert, Qt::NoModifier, false, {}, false}),
    [](const auto& Info) { return std::string(Info.param.Name); });

struct TCharCase
{
    const char* Name;
    char Key;
    bool Playing;
    bool Recording;
    std::vector<TKeyCommand> Commands;
    std::vector<int> Located;
};
class VirtualKeysCharacters : public VirtualKeys, public ::testing::WithParamInterface<TCharCase> {};

TEST_P(VirtualKeysCharacters, CharacterRunsItsTransportCommand)
{
    const TCharCase& C = GetParam();
    std::vector<int> Located;
    KeyTarget.SetTrackBar = [&](int P) { Located.push_back(P); };
    Player->LastPlayTimePosition = 2500;
    Player->State = C.Playing ? stPlaying : stStopped;
    Song.RecordingMidi = C.Recording;
    EXPECT_TRUE(Press(C.Key).isNull());
    EXPECT_EQ(Commands, C.Commands);
    EXPECT_EQ(Located, C.Located);
}

INSTANTIATE_TEST_SUITE_P(Keys, VirtualKeysCharacters, ::testing::Values(
    TCharCase{"EnterPlays", '\r', false, false, {K::PlayButtonClick}, {}},
    TCharCase{"SpaceStartsAStoppedSong", ' ', false, false, {K::PlayButtonClick}, {}},
    TCharCase{"SpaceStopsAPlayingSong", ' ', true, false, {K::StopButtonClick}, {}},
    TCharCase{"StarRecords", '*', false, false, {K::RecButtonMouseDown}, {}},
    TCharCase{"StarEndsARecording", '*', true, true, {K::PlayButtonClick}, {}},
    TCharCase{"ZeroStops", '0', true, false, {K::StopButtonClick}, {}},
    TCharCase{"NineLocatesTheLastStart", '9', false, false, {}, {2500}},
    TCharCase{"NineWhilePlayingDoesNothing", '9', true, false, {}, {}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(VirtualKeys, PageUpWhilePlayingStopsWindsAndPlaysAgainOnRelease)
{
    std::vector<int> Winding;
    KeyTarget.Wind = [&](int Direction) { Winding.push_back(Direction); };
    bool Running = false;
    KeyTarget.TransportTimerRunning = [&] { return Running; };
    Player->State = stPlaying;
    EXPECT_EQ(Down(VK::Prior, Qt::ShiftModifier), 0);
    EXPECT_TRUE(KeyTarget.PlayingBeforeSeek);
    EXPECT_TRUE(KeyTarget.Shift());
    EXPECT_EQ(KeyTarget.TransportDirection, 1);
    Running = true;
    Down(VK::Prior);   // auto-repeat while winding
    EXPECT_EQ(Up(VK::Prior), 0);
    EXPECT_EQ(Winding, (std::vector<int>{1, 0}));
    EXPECT_EQ(Commands, (std::vector<TKeyCommand>{K::StopButtonClick, K::PlayButtonClick}));
    EXPECT_FALSE(KeyTarget.PlayingBeforeSeek);

    Running = false;
    Player->State = stStopped;
    Commands.clear();
    Down(VK::Subtract);
    Up(VK::Subtract);
    EXPECT_EQ(Winding, (std::vector<int>{1, 0, -1, 0}));
    EXPECT_TRUE(Commands.empty()) << "a stopped song stays stopped";
}

TEST(VirtualKeyCodes, QtKeysGiveTheWindowsCodes)
{
    struct TCase { int QtKey; Qt::KeyboardModifiers Mods; int Code; };
    for (const TCase& C : {TCase{Qt::Key_A, Qt::NoModifier, 65}, TCase{Qt::Key_Z, Qt::NoModifier, 90},
                           TCase{Qt::Key_Odiaeresis, Qt::NoModifier, 192}, TCase{Qt::Key_Adiaeresis, Qt::NoModifier, 222},
                           TCase{Qt::Key_Plus, Qt::KeypadModifier, VK::Add}, TCase{Qt::Key_Minus, Qt::KeypadModifier, VK::Subtract},
                           TCase{Qt::Key_Plus, Qt::NoModifier, 187}, TCase{Qt::Key_F9, Qt::NoModifier, 120},
                           TCase{Qt::Key_PageUp, Qt::NoModifier, VK::Prior}, TCase{Qt::Key_Insert, Qt::NoModifier, VK::Insert},
                           TCase{Qt::Key_Control, Qt::ControlModifier, VK::Control}, TCase{Qt::Key_Eacute, Qt::NoModifier, 0}}) {
        SCOPED_TRACE(C.QtKey);
        EXPECT_EQ(VirtualKeyOf(QKeyEvent(QEvent::KeyPress, C.QtKey, C.Mods)), C.Code);
    }
}

TEST(VirtualKeyButtons, BitmapFollowsTheScreenScale)
{
    TVirtualKeysForm Form;
    for (auto [Dpi, Index] : {std::pair{96, 0}, {119, 0}, {120, 1}, {144, 2}, {192, 4}, {240, 6}, {288, 7}, {384, 9}, {72, 9}}) {
        Form.UpdateButtonBitmaps(Dpi);
        EXPECT_EQ(Form.ButtonBitmapIndex, Index) << Dpi;
    }
}
} // namespace
