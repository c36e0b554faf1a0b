#include "CommandsFixture.h"

#include "app/QV_Tag.h"
#include "support/SmfBuilder.h"
#include "editors/QV_ListEditor.h"
#include "editors/QV_Lyrics.h"
#include "patches/QV_Patches.h"
#include "playback/QV_Controllers.h"
#include "playback/QV_MidiPlayer.h"
#include "vst/QV_VSTInstruments.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

namespace {
const QColor Silver(192, 192, 192);
const QColor Orange(225, 101, 18);
const QColor Aqua(0, 255, 255);

void WriteFile(const QString& Name, const QByteArray& Bytes)
{
    QFile F(Name);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(Bytes);
}

void Press(QWidget* W, Qt::MouseButton Button)
{
    QMouseEvent Down(QEvent::MouseButtonPress, QPointF(2, 2), W->mapToGlobal(QPointF(2, 2)), Button, Button,
                     Qt::NoModifier);
    QApplication::sendEvent(W, &Down);
}
}

using MainCommands = TCommandsFixture;

TEST_F(MainCommands, SoundsToggleNeedsASongAndShowsItsStateOnBothButtons)
{
    Form->Btn_Sounds->click();
    EXPECT_EQ(GetTag(Form->Btn_Sounds), 0);
    EXPECT_FALSE(PatchesForm->isVisible());

    Form->MidiFileLoaded = true;
    Form->Btn_Sounds1->click();   // the compact twin runs the same command
    EXPECT_EQ(GetTag(Form->Btn_Sounds), 1);
    EXPECT_EQ(Form->Btn_Sounds->FaceIndex(), 11);
    EXPECT_EQ(FontColor(Form->Btn_Sounds1), Orange);
    EXPECT_TRUE(PatchesForm->isVisible());

    Form->Btn_Sounds->click();
    EXPECT_EQ(GetTag(Form->Btn_Sounds), 0);
    EXPECT_EQ(Form->Btn_Sounds->FaceIndex(), 10);
    EXPECT_EQ(FontColor(Form->Btn_Sounds1), Silver);
    EXPECT_FALSE(PatchesForm->isVisible());
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(MainCommands, OnColourIsAquaOnlyInTheCompactWindowWithItsGaugeColour)
{
    const struct { bool Small, GaugeColor; QColor Expected; } Cases[] = {
        {false, false, Orange}, {false, true, Orange}, {true, false, Orange}, {true, true, Aqua}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(QString("%1 %2").arg(C.Small).arg(C.GaugeColor).toStdString());
        Form->SmallerMainFormHeight = C.Small;
        Form->SmallerMainFormGaugeColor = C.GaugeColor;
        EXPECT_EQ(Form->ToggleOnColor(), C.Expected);
    }
}

TEST_F(MainCommands, LyricsToggleTakesTheFirstTestThatHolds)
{
    const QString NotEnabled = "\"Lyrics Import\" is not enabled.";
    const QString NoSong = "Please open a midi file.";
    const QString NoLyrics = "No lyrics found.";
    const struct {
        const char* Name;
        bool ShowLyrics, Loaded;
        int Tag, Hyphens;
        QString Message;
        int TagAfter;
    } Cases[] = {
        {"ImportOff", false, true, 1, 5, NotEnabled, 1},
        {"NoSong", true, false, 0, 5, NoSong, 0},
        {"OnGoesOffEvenWithoutLyrics", true, true, 1, 0, QString(), 0},
        {"NoLyrics", true, true, 0, 0, NoLyrics, 0},
        {"SwitchesOn", true, true, 0, 3, QString(), 1},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        Script->Shown.clear();
        Form->ShowLyrics = C.ShowLyrics;
        Form->MidiFileLoaded = C.Loaded;
        SetTag(Form->Btn_Lyrics, C.Tag);
        Form->HyphenArrayElements = C.Hyphens;
        Form->Btn_Lyrics->click();
        EXPECT_EQ(Messages(), C.Message.isEmpty() ? QStringList() : QStringList{C.Message});
        EXPECT_EQ(GetTag(Form->Btn_Lyrics), C.TagAfter);
    }

    Form->CurrLanguage = "Deutsch";
    Script->Shown.clear();
    Form->ShowLyrics = false;
    Form->Menu_LyricsClick();
    EXPECT_EQ(Messages(), QStringList{"\"Lyrics Import\" ist abgeschaltet."});
}

TEST_F(MainCommands, LyricsShowInTheDisplayPanelOrTheirOwnWindow)
{
    Form->MidiFileLoaded = true;
    Form->HyphenArrayElements = 12;
    const struct { bool ExtraWindow, Small, Host, InWindow; } Cases[] = {
        {false, false, false, false}, {true, false, false, true}, {false, true, false, true}, {false, false, true, true}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(C.ExtraWindow).arg(C.Small).arg(C.Host).toStdString());
        Form->DisplayPanel->hide();
        LyricsForm->hide();
        SetTag(Form->Btn_Lyrics, 0);
        Form->LyricsExtraWindow = C.ExtraWindow;
        Form->SmallerMainFormHeight = C.Small;
        Form->LumbrookPresent = C.Host;
        Form->Menu_LyricsClick();
        EXPECT_EQ(LyricsForm->isVisible(), C.InWindow);
        EXPECT_EQ(Form->DisplayPanel->isHidden(), C.InWindow);
        Form->Menu_LyricsClick();   // off again: both hidden
        EXPECT_FALSE(LyricsForm->isVisible());
        EXPECT_TRUE(Form->DisplayPanel->isHidden());
    }
}

TEST_F(MainCommands, SwitchDesignMovesThePanelsAndStoresTheChoice)
{
    Form->CurrLanguage = "Deutsch";
    ASSERT_FALSE(Form->SmallerMainFormHeight);
    Form->MidiFileLoaded = true;
    Form->HyphenArrayElements = 4;
    Form->LyricsExtraWindow = false;
    Form->Menu_LyricsClick();   // lyrics on, in the display panel
    ASSERT_FALSE(Form->DisplayPanel->isHidden());

    Form->Btn_SwitchDesign->click();   // to compact
    EXPECT_TRUE(Form->SmallerMainFormHeight);
    EXPECT_EQ(Form->Btn_SwitchDesign->text(), "zu Original Design");
    EXPECT_EQ(Form->Panel_Top->height(), 45);
    EXPECT_EQ(Form->Panel_Sliders->y(), 45);
    EXPECT_EQ(Form->Panel_Bottom->y(), 475);
    EXPECT_EQ(Form->centralWidget()->height(), 485);
    EXPECT_EQ(Form->height(), 485);
    for (QPushButton* B : {Form->Btn_Drums1, Form->Btn_EventEditor1, Form->Btn_Lyrics1, Form->Btn_Sounds1})
        EXPECT_FALSE(B->isHidden()) << B->objectName().toStdString();
    for (QProgressBar* G : Form->Vol2Gauge)
        EXPECT_FALSE(G->isHidden());
    EXPECT_EQ(Setting("SmallerMainFormHeight"), TRegValue::FromInteger(1));
    EXPECT_TRUE(Form->DisplayPanel->isHidden());   // the lyrics moved to their window
    EXPECT_TRUE(LyricsForm->isVisible());
    EXPECT_EQ(Form->L3_ActiveInstrument->isHidden(), Form->Panel_MidiRouting->isHidden() == false);

    Form->Btn_SwitchDesign->click();   // back to full
    EXPECT_FALSE(Form->SmallerMainFormHeight);
    EXPECT_EQ(Form->Btn_SwitchDesign->text(), "zu Minimal Design");
    EXPECT_EQ(Form->Panel_Top->height(), 33);
    EXPECT_EQ(Form->Panel_Sliders->y(), 307);
    EXPECT_EQ(Form->Panel_Bottom->y(), 737);
    EXPECT_EQ(Form->centralWidget()->height(), 747);
    EXPECT_EQ(Form->height(), 747);
    EXPECT_TRUE(Form->Btn_Sounds1->isHidden());
    EXPECT_TRUE(Form->Vol2Gauge[15]->isHidden());
    EXPECT_EQ(Setting("SmallerMainFormHeight"), TRegValue::FromInteger(0));
    EXPECT_TRUE(Form->DisplayPanel->isHidden());   // not moved back
    EXPECT_TRUE(LyricsForm->isVisible());
}

TEST_F(MainCommands, EnglishSwitchKeepsItsCaption)
{
    Form->SetEnglishTexts();
    Form->Btn_SwitchDesignClick();
    EXPECT_EQ(Form->Btn_SwitchDesign->text(), "Switch design");
}

TEST_F(MainCommands, EditMenuOpensOnlyWithASong)
{
    Form->show();
    Form->Btn_Edit->click();
    EXPECT_FALSE(Form->PopupMenu_Edit->isVisible());
    Form->MidiFileLoaded = true;
    Form->Btn_Edit->click();
    EXPECT_TRUE(Form->PopupMenu_Edit->isVisible());
    const QPoint Below = Form->Btn_Edit->mapToGlobal(QPoint(0, Form->Btn_Edit->height() + 2));
    EXPECT_EQ(Form->PopupMenu_Edit->pos(), Below);
    Form->PopupMenu_Edit->close();
    Form->Btn_File->click();
    EXPECT_TRUE(Form->PopupMenu_File->isVisible());
    Form->PopupMenu_File->close();
    ASSERT_NE(Form->PME_Drums, nullptr);
    EXPECT_EQ(Form->PME_Drums->actions().size(), 6);
}

TEST_F(MainCommands, EventEditorButtonsOpenListOrKeyEditorByMouseButton)
{
    Form->MidiFileLoaded = true;
    Press(Form->Btn_EventEditor, Qt::LeftButton);
    EXPECT_TRUE(EventListForm->isVisible());
    Press(Form->Btn_EventEditor1, Qt::RightButton);
    Press(Form->Btn_EventEditor, Qt::MiddleButton);
    EXPECT_EQ(WaitingCalls(), (QStringList{"PME_KeyEditorClick"}));
    Press(Form->Btn_EventEditor, Qt::LeftButton);
    EXPECT_FALSE(EventListForm->isVisible()) << "the second click closes the list";
}

TEST_F(MainCommands, ControllerAndVSTiLabels)
{
    Form->L_ControllerOverviewClick();
    EXPECT_FALSE(ControllerForm->isVisible());
    EXPECT_EQ(GetTag(Form->L_ControllerOverview), 0);
    Form->MidiFileLoaded = true;
    Form->L_ControllerOverviewClick();
    EXPECT_TRUE(ControllerForm->isVisible());
    Form->L_ControllerOverviewClick();
    EXPECT_FALSE(ControllerForm->isVisible());

    Press(Form->L_VSTi, Qt::RightButton);
    EXPECT_FALSE(VSTiForm->isVisible());
    Press(Form->L_VSTi, Qt::LeftButton);
    EXPECT_TRUE(VSTiForm->isVisible());
    Press(Form->L_VSTi, Qt::LeftButton);   // already shown: stays, comes to the front
    EXPECT_TRUE(VSTiForm->isVisible());
}

TEST_F(MainCommands, PartEqualizerOpensTheWindowOfPort0sModel)
{
    struct TCase
    {
        const char* Name;
        int Value;
        TEffectForm** Window;
        bool* Switch;   // the enable switch the row needs, or none
    };
    const TCase Cases[] = {
        {"Tyros4", 62, &EffectForm("Tyros4MultiPartForm"), &Form->YamahaDSPsEnabled},
        {"PSR-SX920", 108, &EffectForm("PSRSX920MultiPartForm"), &Form->YamahaDSPsEnabled},
        {"MotifXF", 69, &EffectForm("MotifXFMultiPartForm"), &Form->MotifDSPsEnabled},
        {"Pa900", 75, &EffectForm("KorgPaXXXPartEQForm"), &Form->KorgDSPsEnabled},
        {"Pa5X", 103, &EffectForm("KorgPaXXXPartEQForm"), &Form->KorgDSPsEnabled},
        {"Integra7", 71, &EffectForm("RolandIntegra7PartEQForm"), nullptr},
    };
    Form->MidiFileLoaded = true;
    Form->AutoSysex = true;
    Form->RolandIntegra7OutputAssign = false;   // the plain part-EQ window, not the one with routing
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TEffectForm* W = MakeFx(*C.Window);
        Form->MidiRouting[0].InstrumValue = C.Value;
        if (C.Switch) {
            *C.Switch = false;
            Form->L_TrackEqualizer->clicked();
            EXPECT_FALSE(W->isVisible());
            *C.Switch = true;
        }
        Form->L_TrackEqualizer->clicked();
        EXPECT_TRUE(W->isVisible());
        EXPECT_EQ(W->ActiveParameter, 1);
        Form->L_TrackEqualizerClick();
        EXPECT_FALSE(W->isVisible());
        Cleanup.back()();
        Cleanup.pop_back();
    }

    // The Integra-7's routing variant, and a model without a window.
    TEffectForm* Route = MakeFx(EffectForm("RolandIntegra7PartEQRouteForm"));
    Form->MidiRouting[0].InstrumValue = 71;
    Form->RolandIntegra7OutputAssign = true;
    Form->L_TrackEqualizerClick();
    EXPECT_TRUE(Route->isVisible());
    Form->MidiRouting[0].InstrumValue = 0;
    Form->L_TrackEqualizerClick();
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(MainCommands, PartEqualizerRefusals)
{
    Form->L_TrackEqualizerClick();
    Form->MidiFileLoaded = true;
    Form->AutoSysex = false;
    Form->L_TrackEqualizerClick();
    Form->CurrLanguage = "Deutsch";
    Form->L_TrackEqualizerClick();
    EXPECT_EQ(Messages(), (QStringList{"Please open a midi file.",
                                       "Please enabled \"Automatic sysex insert\", to gain access to the DSPs.",
                                       "Bitte aktivieren Sie \"Sysex automatisch anpassen\" um Zugang zu den DSPs zu "
                                       "bekommen."}));
}

TEST_F(MainCommands, ManualReportsWhatTheShellAnswers)
{
    QTemporaryDir Dir;
    Form->ProgramDir = Dir.path() + "/";
    const QString P = Dir.path();
    WriteFile(P + "/Bedienungsanleitung.exe", "not a program");   // exists but cannot run
    const struct { const char* Language; QString Expected; } Cases[] = {
        {"Englisch", "File \"" + P + "/OperatingManual.exe\" not found"},
        {"Deutsch", "Zugriff auf Datei \"" + P + "/Bedienungsanleitung.exe\" verweigert!"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Language);
        Script->Shown.clear();
        Form->CurrLanguage = C.Language;
        Form->PMH_Manual->trigger();
        ASSERT_EQ(Script->Shown.size(), 1u);
        EXPECT_EQ(Script->Shown[0].Text, C.Expected);
        EXPECT_EQ(Script->Shown[0].Caption, "Error");
    }

    // English prefers a local manual when there is one.
    Script->Shown.clear();
    Form->CurrLanguage = "Englisch";
    WriteFile(P + "/LocalManual.exe", "#!/bin/sh\nexit 0\n");
    QFile::setPermissions(P + "/LocalManual.exe", QFile::ReadOwner | QFile::ExeOwner);
    Form->PMH_ManualClick();
    EXPECT_TRUE(Messages().isEmpty());

    Form->LumbrookPresent = true;
    Form->PMH_ManualClick();
    ASSERT_EQ(Script->Shown.size(), 1u);
    EXPECT_EQ(Script->Shown[0].Text, "Please open from start menu, Tessarine!");
    EXPECT_EQ(Script->Shown[0].Caption, " Note");
}

class FileDrop : public TCommandsFixture
{
protected:
    QTemporaryDir Songs, Temp;

    void SetUp() override
    {
        TCommandsFixture::SetUp();
        Form->WindowsTempPath = Temp.path() + "/";
        ASSERT_TRUE(Form->AllFormsCreated);
        ASSERT_TRUE(Form->MidiDriverReady);
    }

    // Runs the event loop until Done answers true (ten seconds at most).
    static void WaitForEvents(const std::function<bool()>& Done)
    {
        QDeadlineTimer Deadline(10000);
        while (!Done() && !Deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_TRUE(Done());
    }

    QString Song(const QString& Name)
    {
        const QString Path = Songs.path() + "/" + Name;
        const TBytes Bytes = TSmfBuilder(480).Track(TTrackBytes().Ev(0, {0x90, 60, 100}).Ev(480, {0x80, 60, 0}).End(0)).Bytes();
        WriteFile(Path, QByteArray(reinterpret_cast<const char*>(Bytes.data()), static_cast<qsizetype>(Bytes.size())));
        return Path;
    }
};

TEST_F(FileDrop, OnlyTheFirstExistingMidiFileIsOpened)
{
    const QString Capitals = Song("Ballad.MID");
    const QString Other = Song("Other.mid");
    const QString Project = Song("Song.qvp");
    const QString Text = Song("readme.txt");

    Form->DropedAFileDropFiles({Project, Other});
    Form->DropedAFileDropFiles({Text});
    Form->DropedAFileDropFiles({Songs.path() + "/missing.mid"});
    EXPECT_FALSE(Form->MidiFileLoaded);

    Form->DropedAFileDropFiles({Capitals, Other});
    EXPECT_TRUE(Form->MidiFileLoaded);
    EXPECT_EQ(Form->MidiFileName, Capitals);
    EXPECT_EQ(Form->SourcePath, Songs.path() + "/");
    EXPECT_EQ(Setting("SourcePath"), TRegValue::FromString(Songs.path() + "/"));
}

TEST_F(FileDrop, NothingHappensBeforeStartUpHasFinished)
{
    const QString File = Song("a.mid");
    Form->AllFormsCreated = false;
    Form->DropedAFileDropFiles({File});
    Form->AllFormsCreated = true;
    Form->MidiDriverReady = false;
    Form->DropedAFileDropFiles({File});
    EXPECT_FALSE(Form->MidiFileLoaded);
}

TEST_F(FileDrop, SourcePathKeepsTheFoldersOwnCase)
{
    // Folder names differing only in case are different folders here.
    const QString File = Song("a.mid");
    Form->SourcePath = (Songs.path() + "/").toUpper();
    Form->DropedAFileDropFiles({File});
    EXPECT_EQ(Form->SourcePath, Songs.path() + "/");
    Form->DropedAFileDropFiles({File});
    EXPECT_EQ(Setting("SourcePath"), TRegValue::FromString(Songs.path() + "/"));
}

// The drop returns at once; the rest follows on a timer while the window goes on painting.
TEST_F(FileDrop, ALoadedSongPlaysOrOpensTheListAndGetsAnXFCopy)
{
    const QString File = Song("Ballad.mid");
    const QString Copy = Temp.path() + "/Tessarine/Ballad.mid";
    for (const bool ShowList : {false, true}) {
        SCOPED_TRACE(ShowList);
        WaitingCalls().clear();
        Form->AutoShowEventEditor = ShowList;
        Form->DropedAFileDropFiles({File});
        EXPECT_TRUE(Form->MidiFileLoaded);
        EXPECT_TRUE(WaitingCalls().isEmpty());
        WaitForEvents([&] { return !WaitingCalls().isEmpty() && (ShowList || MidiPlayer->State == stPlaying); });
        EXPECT_EQ(WaitingCalls(), QStringList{"SaveToXFFormat " + Copy});
        EXPECT_EQ(MidiPlayer->State == stPlaying, !ShowList);
        Form->StopButtonClick();
        EXPECT_EQ(EventListForm->isVisible(), ShowList);
        EXPECT_TRUE(QDir(Temp.path() + "/Tessarine").exists());
    }
}

TEST_F(FileDrop, ASongOpenedBeforeThePauseEndsIsNotPlayedForTheDrop)
{
    Form->DropedAFileDropFiles({Song("Ballad.mid")});
    Form->DoOpenMidifile(Song("Other.mid"));
    ASSERT_TRUE(Form->MidiFileLoaded);
    WaitingCalls().clear();
    bool Fired = false;
    QTimer::singleShot(200, [&] { Fired = true; });   // the drop's 100 ms pause is over by then
    WaitForEvents([&] { return Fired; });
    EXPECT_TRUE(WaitingCalls().isEmpty());
}

TEST_F(FileDrop, ADropCarriesItsFilesButNoFolders)
{
    const QString First = Song("First.mid");
    const QString Second = Song("Second.instr");
    QMimeData Data;
    Data.setUrls({QUrl::fromLocalFile(Songs.path()), QUrl::fromLocalFile(First), QUrl("https://example.org/x.mid"),
                  QUrl::fromLocalFile(Second)});
    EXPECT_EQ(DroppedFiles(Data), (QStringList{First, Second}));
    EXPECT_TRUE(Form->acceptDrops());
}

TEST_F(MainCommands, MessageTimerShowsItsMessageOnce)
{
    Form->DisplayMessageTimer->start();
    Form->MessageToBeDisplayed = "Hello";
    Form->DisplayMessageTimerTimer();
    Form->DisplayMessageTimerTimer();
    EXPECT_FALSE(Form->DisplayMessageTimer->isActive());
    EXPECT_EQ(Messages(), QStringList{"Hello"});
    EXPECT_TRUE(Form->MessageToBeDisplayed.isEmpty());
}

TEST_F(MainCommands, ActionlessFileItemsAreHidden)
{
    for (QAction* A : {Form->PMF_MultiTrackExport, Form->PMF_MultiModeDorwick, Form->PMF_YamahaConverter,
                       Form->PMF_MultiProduction, Form->PMF_PelloraProduction, Form->PMF_Counters})
        EXPECT_FALSE(A->isVisible()) << A->objectName().toStdString();
    EXPECT_FALSE(Form->PMF_Counters->isEnabled());
    EXPECT_TRUE(Form->L_DebugTiming->isHidden());
    EXPECT_TRUE(Form->L_TrackEqualizer->isHidden());
}

// The list opens on the active channel: its own entry in format 0, the track playing it in format 1.
TEST_F(MainCommands, ListEditorOpensOnTheActiveChannel)
{
    QTemporaryDir Dir;
    const struct { const char* Name; TBytes Bytes; int Entry; } Cases[] = {
        {"Format1.mid",
         TSmfBuilder(480)
             .Track(TTrackBytes().End(0))
             .Track(TTrackBytes().Ev(0, {0x90, 60, 100}).Ev(480, {0x80, 60, 0}).End(0))
             .Track(TTrackBytes().Ev(0, {0xC2, 5}).Ev(0, {0x92, 64, 90}).Ev(480, {0x82, 64, 0}).End(0))
             .Bytes(),
         2},
        {"Format0.mid",
         TSmfBuilder(480, 0)
             .Track(TTrackBytes().Ev(0, {0x90, 60, 100}).Ev(0, {0xC2, 5}).Ev(0, {0x92, 64, 90})
                        .Ev(480, {0x80, 60, 0}).Ev(0, {0x82, 64, 0}).End(0))
             .Bytes(),
         3},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        const QString Path = Dir.filePath(C.Name);
        WriteFile(Path, QByteArray(reinterpret_cast<const char*>(C.Bytes.data()), static_cast<qsizetype>(C.Bytes.size())));
        Form->DoOpenMidifile(Path);
        ASSERT_TRUE(Form->MidiFileLoaded);
        Form->ActiveMidiIndex = 2;
        Form->PME_ListEditorClick();
        ASSERT_TRUE(EventListForm->isVisible());
        EXPECT_EQ(EventListForm->CB_TrackList->currentIndex(), C.Entry);
        EXPECT_EQ(EventListForm->ShowingTrack, C.Entry);
        const QAbstractItemModel* Rows = EventListForm->ASG_EventList->model();
        QStringList Types;
        for (int R = 0; R < Rows->rowCount(); ++R)
            Types << Rows->index(R, 4).data().toString();
        EXPECT_TRUE(Types.contains("Program change")) << Types.join("|").toStdString();
        Form->PME_ListEditorClick();
        EXPECT_FALSE(EventListForm->isVisible());
    }
}

// Moving the song position moves the shown list's current row to the event there.
TEST_F(MainCommands, LocateMovesTheListsPlayRow)
{
    QTemporaryDir Dir;
    TTrackBytes Notes;
    for (int I = 0; I < 8; ++I)
        Notes.Ev(I == 0 ? 0 : 240, {0x90, 60, 100}).Ev(240, {0x80, 60, 0});
    const TBytes Bytes = TSmfBuilder(480).Track(TTrackBytes().End(0)).Track(Notes.End(0)).Bytes();
    const QString Path = Dir.filePath("Walk.mid");
    WriteFile(Path, QByteArray(reinterpret_cast<const char*>(Bytes.data()), static_cast<qsizetype>(Bytes.size())));
    Form->DoOpenMidifile(Path);
    ASSERT_TRUE(Form->MidiFileLoaded);
    Form->ActiveMidiIndex = 0;
    Form->PME_ListEditorClick();
    ASSERT_TRUE(EventListForm->isVisible());
    MidiPlayer->MoveToTimePosition(1500);   // 120 bpm: the fourth note starts at 1500 ms
    const int Row = EventListForm->EventListPosition;
    EXPECT_GT(Row, 1);
    EXPECT_EQ(EventListForm->ASG_EventList->currentIndex().row(), Row - 1);
    EXPECT_EQ(EventListForm->ASG_EventList->model()->index(Row - 1, 2).data().toString(), "000:01.500");
    Form->PME_ListEditorClick();
}
