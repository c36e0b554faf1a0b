// The tracks editor command of the main window: populating the editor from the loaded song's
// project text or with new clips, closing it, and what the main window shows of recording.
#include "app/QV_Main.h"
#include "editors/QV_TracksEditor.h"
#include "playback/QV_MidiPlayer.h"
#include "platform/ScriptedDialogs.h"
#include "song/QV_MidiFunctions.h"
#include "song/SongFixture.h"
#include "support/TempRegistry.h"

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>

namespace {
class TracksEditorCommand : public ::testing::Test
{
protected:
    TTempRegistry Registry;
    TScriptedDialogsGuard Dialogs;
    std::unique_ptr<TMainForm> Form = std::make_unique<TMainForm>();
    std::unique_ptr<TMidiFunctions> Fn = std::make_unique<TMidiFunctions>(*Form);
    std::unique_ptr<TMidiPlayer> Player = std::make_unique<TMidiPlayer>();
    std::unique_ptr<TTracksEditorForm> Editor = std::make_unique<TTracksEditorForm>(Form.get());

    void SetUp() override
    {
        MainForm = Form.get();
        MidiFunctions = Fn.get();
        MidiPlayer = Player.get();
        TracksEditorForm = Editor.get();
        Form->CurrLanguage = "Englisch";
        Form->SourceTimeBase = 480;
        Form->MidiFileFormat = 1;
        Form->MidiFileOrgFormat = 1;
        FrameTracks(*Form, 3, 19200);   // ten measures of 4/4
        Form->MidiTrack[1].TrkName = "One";
        Form->MidiTrack[2].TrkName = "Two";
        Fn->UpdateTimeZoneData();
        Form->MidiFileLoaded = true;
    }
    void TearDown() override
    {
        TracksEditorForm = nullptr;
        MidiPlayer = nullptr;
        MidiFunctions = nullptr;
        MainForm = nullptr;
        Form->ClearMidiMemory();
    }
    int Tag() const { return Form->PME_TracksEditor->data().toInt(); }
    void Project(const QStringList& Tracks)
    {
        Fn->ProjectSourceData = QStringList{"Sonavira Project Data v1.0", "ActivePos=960", "QNWidth=6", "HScrPos=4",
                                            "VScrPos=2", "VZoomIdx=3", "TrkCnt=3"}
                                + Tracks;
    }
};

const QStringList TwoTracks = {"TrkIdx=1", "TrkHeight=80", "TrkMidiIdx=0", "TrkName=Lead", "CAElm=1", "CA_BC=7",
                               "CA_Mute=n", "CA_Name=Verse", "CA_NC=8", "CA_PB=0", "CA_PE=3839", "CA_Trp=0",
                               "CA_Vel=0", "TrkIdx=2", "TrkHeight=60", "TrkMidiIdx=1", "TrkName=", "CAElm=0"};
}

TEST_F(TracksEditorCommand, WithoutASongOnlyAsksForOne)
{
    Form->MidiFileLoaded = false;
    Form->PME_TracksEditor->trigger();
    ASSERT_EQ(Dialogs->Shown.size(), 1u);
    EXPECT_EQ(Dialogs->Shown[0].Text, "Please open a midi file.");
    EXPECT_EQ(Dialogs->Shown[0].Caption, ProgramTitle);
    EXPECT_EQ(Tag(), 0);
    EXPECT_FALSE(Editor->Initialized);
}

TEST_F(TracksEditorCommand, PopulatesTheEditorFromTheProjectText)
{
    Project(TwoTracks);
    PtrMidiEvent Port = Form->MidiTrack[1].TrkFirstEvent;
    Port->Selected = true;
    Editor->gLastUsedTool = 4;
    Editor->gEditMode = 2;
    Player->State = stPlaying;

    Form->PME_TracksEditor->trigger();
    EXPECT_TRUE(Dialogs->Shown.empty());
    EXPECT_EQ(Tag(), 1);
    EXPECT_TRUE(Editor->isVisible());
    EXPECT_TRUE(Editor->Initialized);
    EXPECT_TRUE(Editor->Showing);
    EXPECT_EQ(Editor->QNWidth, 6);
    EXPECT_EQ(Editor->VertZoomIndex, 3);
    EXPECT_EQ(Editor->ActivePosition, 960);
    EXPECT_EQ(Editor->HScrollBar->maximum(), Form->MaxSongPositionMeasure);
    EXPECT_EQ(Editor->HScrollBar->value(), 4);
    EXPECT_EQ(Editor->HScrollBar->toolTip(), "4");
    EXPECT_EQ(Editor->VScrollBar->maximum(), 2);
    EXPECT_EQ(Editor->VScrollBar->value(), 2);
    EXPECT_EQ(Editor->ZoomHProgress->value(), 6);
    EXPECT_EQ(Editor->ZoomHProgress->toolTip(), "6");
    EXPECT_EQ(Editor->ZoomVProgress->value(), 3);
    EXPECT_TRUE(Editor->Cursor_Arrow->isChecked());
    EXPECT_EQ(Editor->gEditMode, 0);
    EXPECT_EQ(Editor->gLastUsedTool, -1);
    EXPECT_EQ(Editor->EndBar, Form->MaxSongPositionMeasure);
    EXPECT_TRUE(Editor->PositionTimer->isActive());
    EXPECT_FALSE(Port->Selected);
    EXPECT_EQ(Form->MidiTrack[1].TrkName, "Lead");
    EXPECT_EQ(Form->MidiTrack[1].TE_TrackHeight, 80);
    ASSERT_EQ(Form->MidiTrack[1].TE_ClipsArray.size(), 1u);
    EXPECT_EQ(Form->MidiTrack[1].TE_ClipsArray[0].Name, "Verse");
    EXPECT_EQ(Form->MidiTrack[2].TrkName, "Two");
}

TEST_F(TracksEditorCommand, ClosingAndReopeningKeepsTheClipEdits)
{
    Project(TwoTracks);
    Form->PME_TracksEditor->trigger();
    Form->MidiTrack[1].TE_ClipsArray[0].PosEnd = 1919;   // an edit in the editor
    Form->MidiTrack[1].TE_ClipsArray.push_back({});
    Form->MidiTrack[1].TE_ClipsArrayElm = 2;

    Form->PME_TracksEditor->trigger();   // closes
    EXPECT_EQ(Tag(), 0);
    EXPECT_FALSE(Editor->Showing);
    EXPECT_FALSE(Editor->isVisible());
    EXPECT_EQ(Form->MidiTrack[1].TE_ClipsArrayElm, 2);

    Form->PME_TracksEditor->trigger();   // opens again: the project's view, the edited clips
    EXPECT_EQ(Tag(), 1);
    EXPECT_EQ(Editor->QNWidth, 6);
    ASSERT_EQ(Form->MidiTrack[1].TE_ClipsArray.size(), 2u);
    EXPECT_EQ(Form->MidiTrack[1].TE_ClipsArray[0].PosEnd, 1919);
}

TEST_F(TracksEditorCommand, WithoutAProjectTheSettingsAndNewClipsServe)
{
    Form->TracksEditor_QNWidth = 9;
    Form->TracksEditor_VertZoomIndex = 1;
    Form->TracksEditor_AutoClips = false;
    Editor->ActivePosition = 5000;
    Form->PME_TracksEditor->trigger();
    EXPECT_EQ(Editor->QNWidth, 9);
    EXPECT_EQ(Editor->VertZoomIndex, 1);
    EXPECT_EQ(Editor->ActivePosition, 0);
    EXPECT_EQ(Editor->HScrollBar->value(), 1);
    EXPECT_EQ(Editor->VScrollBar->value(), 1);
    EXPECT_FALSE(Editor->PositionTimer->isActive());
    for (int T : {1, 2}) {
        ASSERT_EQ(Form->MidiTrack[T].TE_ClipsArray.size(), 1u);
        EXPECT_EQ(Form->MidiTrack[T].TE_ClipsArray[0].PosEnd, 19200);
    }
}

TEST_F(TracksEditorCommand, DamagedProjectTextShowsItsErrorAndStaysPopulated)
{
    Project({"TrkIdx=1", "TrkHeight=x"});
    Form->PME_TracksEditor->trigger();
    ASSERT_EQ(Dialogs->Shown.size(), 1u);
    EXPECT_EQ(Dialogs->Shown[0].Text, "'x' is not a valid integer value");
    EXPECT_EQ(Tag(), 1);
    EXPECT_FALSE(Editor->Initialized);
    Form->PME_TracksEditor->trigger();   // the next choice closes
    EXPECT_EQ(Tag(), 0);
    EXPECT_FALSE(Editor->isVisible());
}

TEST_F(TracksEditorCommand, FreeingTheSongAndClosingTheWindowResetTheEditor)
{
    Form->PME_TracksEditor->trigger();
    Editor->close();
    EXPECT_EQ(Tag(), 0);
    EXPECT_FALSE(Editor->Showing);
    EXPECT_TRUE(Editor->Initialized);

    Form->PME_TracksEditor->trigger();
    Form->ClearMidiMemory();
    EXPECT_EQ(Tag(), 0);
    EXPECT_FALSE(Editor->Initialized);
    EXPECT_FALSE(Editor->Showing);
    EXPECT_FALSE(Editor->isVisible());
    EXPECT_FALSE(Form->TE_ClipsMade);
}

TEST_F(TracksEditorCommand, ActivationAndRecordingShowInTheMainWindow)
{
    Form->TB_Volume[4]->setValue(20);
    Form->TB_Volume[4]->setEnabled(false);
    Form->FL_Volume[4]->setText("20");
    Form->PME_TracksEditor->trigger();
    ASSERT_TRUE(Fn->ActivateMidiIndex(4));
    EXPECT_EQ(Form->FL_Volume[4]->text(), "100");
    EXPECT_TRUE(Form->TB_Volume[4]->isEnabled());
    EXPECT_EQ(Form->TB_Volume[4]->value(), 100);
    // The editor showed the song, so the new track got its clip there.
    ASSERT_EQ(Form->MidiTrack[3].TE_ClipsArray.size(), 1u);
    EXPECT_EQ(Editor->VScrollBar->maximum(), 3);

    Form->RecMidiIndex = 4;
    TRecordingEventArr R;
    R.MidiMessage = 0x94;
    R.Data1 = 60;
    R.Data2 = 100;
    R.PlayTime = 1000;
    Player->RecordingEventsArray = {R};
    Player->RecordingEventsArrayElm = 1;
    Fn->ImportRecordedEvents();
    EXPECT_EQ(Form->PMC_Undo->text(), "Undo - Recording on midi channel 5");
    EXPECT_TRUE(Form->PMC_Undo->isEnabled());
    EXPECT_EQ(Form->PMC_Undo->data().toInt(), 5);
}
