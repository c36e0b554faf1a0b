// The main window's own commands: the menu buttons, the window toggles, the full/compact switch,
// the manual and files dropped on the window.
#include "QV_Main.h"

#include "app/QV_Tag.h"
#include "editors/QV_Lyrics.h"
#include "patches/QV_Patches.h"
#include "platform/Dialogs.h"
#include "playback/QV_Controllers.h"
#include "song/QV_MidiFunctions.h"
#include "vst/QV_VSTInstruments.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLayout>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <functional>

namespace {
QString AppTitle()
{
    return ApplicationTitle();
}

const QColor Silver = BgrColor(0xC0C0C0);

// Passes mouse presses (and releases) of a control to handlers that want the button.
class TMouseHandler : public QObject
{
public:
    TMouseHandler(QObject* Control, std::function<void(Qt::MouseButton)> Down, std::function<void()> Up = {})
        : QObject(Control), FDown(std::move(Down)), FUp(std::move(Up))
    {
        Control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::MouseButtonPress) {
            FDown(static_cast<QMouseEvent*>(Event)->button());
            return true;
        }
        if (Event->type() == QEvent::MouseButtonRelease && FUp) {
            FUp();
            return true;
        }
        return QObject::eventFilter(Watched, Event);
    }

private:
    std::function<void(Qt::MouseButton)> FDown;
    std::function<void()> FUp;
};

// "Open" of a program as the shell answers it: above 32 when it started, otherwise 2 (file not
// found), 5 (access denied) or 31 (it could not be started).
int ShellOpenProgram(const QString& Path)
{
    const QFileInfo Info(Path);
    if (!Info.exists())
        return 2;
    if (!Info.isFile() || !Info.isExecutable())
        return 5;
    return QProcess::startDetached(Path, {}) ? 42 : 31;
}
}

void TMainForm::ConnectCommands()
{
    connect(Btn_File, &QPushButton::clicked, this, &TMainForm::Btn_FileClick);
    connect(Btn_Edit, &QPushButton::clicked, this, &TMainForm::Btn_EditClick);
    for (QPushButton* B : {static_cast<QPushButton*>(Btn_Sounds), Btn_Sounds1})
        connect(B, &QPushButton::clicked, this, &TMainForm::Menu_SoundsClick);
    for (QPushButton* B : {static_cast<QPushButton*>(Btn_Lyrics), Btn_Lyrics1})
        connect(B, &QPushButton::clicked, this, &TMainForm::Menu_LyricsClick);
    for (QPushButton* B : {static_cast<QPushButton*>(Btn_EventEditor), Btn_EventEditor1})
        new TMouseHandler(B, [this](Qt::MouseButton Button) { Btn_EventEditorMouseDown(Button); });
    for (QPushButton* B : {static_cast<QPushButton*>(Btn_Drums), Btn_Drums1})
        new TMouseHandler(B, [this](Qt::MouseButton Button) { Btn_DrumsMouseDown(Button); },
                          [this] { Btn_DrumsMouseUp(); });
    new TMouseHandler(L_VSTi, [this](Qt::MouseButton Button) { L_VSTiMouseDown(Button); });
    connect(Btn_SwitchDesign, &QPushButton::clicked, this, &TMainForm::Btn_SwitchDesignClick);
    connect(L_ControllerOverview, &TClickImage::clicked, this, &TMainForm::L_ControllerOverviewClick);
    connect(L_TrackEqualizer, &TClickImage::clicked, this, &TMainForm::L_TrackEqualizerClick);
    connect(PMH_Manual, &QAction::triggered, this, &TMainForm::PMH_ManualClick);
    connect(DisplayMessageTimer, &QTimer::timeout, this, &TMainForm::DisplayMessageTimerTimer);

    // Effect buttons: each twin of the compact panel calls the same handler with itself as sender.
    for (TBitmapButton* B : findChildren<TBitmapButton*>()) {
        const QString Name = B->objectName();
        if (Name.startsWith("Btn_YamahaVocalHarmony") || Name.startsWith("Btn_YamahaMinVocalHarmony"))
            connect(B, &QPushButton::clicked, this, &TMainForm::Btn_YamahaVocalHarmonyClick);
        else if (Name.startsWith("Btn_YamahaVocalEffect") || Name.startsWith("Btn_YamahaMinVocalEffect"))
            connect(B, &QPushButton::clicked, this, &TMainForm::Btn_YamahaVocalEffectClick);
        else if (Name.startsWith("Btn_Yamaha"))
            connect(B, &QPushButton::clicked, this, [this, B] { Btn_YamahaDSP1Click(B); });
        else if (Name.startsWith("Btn_GenosDSP") || B == Btn_GenosVariation)
            connect(B, &QPushButton::clicked, this, [this, B] { Btn_GenosDSP1Click(B); });
    }
    connect(Btn_GenosReverb, &QPushButton::clicked, this, &TMainForm::Btn_GenosReverbClick);
    connect(Btn_GenosChorus, &QPushButton::clicked, this, &TMainForm::Btn_GenosChorusClick);
    connect(Btn_GenosMasterEQ, &QPushButton::clicked, this, &TMainForm::Btn_GenosMasterEQClick);
    connect(Btn_GenosVocalHarmony, &QPushButton::clicked, this, &TMainForm::Btn_GenosVocalHarmonyClick);
    connect(Btn_GenosVocalEffect, &QPushButton::clicked, this, &TMainForm::Btn_GenosVocalEffectClick);

    for (QAction* A : {PMED_ShowMainDrumEditor, PMD_ShowMainDrumEditor})
        connect(A, &QAction::triggered, this, &TMainForm::PMD_ShowMainDrumEditorClick);
    for (QAction* A : {PMED_ShowSecDrumEditor, PMD_ShowSecDrumEditor})
        connect(A, &QAction::triggered, this, &TMainForm::PMD_ShowSecDrumEditorClick);
    for (QAction* A : {PMED_ShowThirdDrumEditor, PMD_ShowThirdDrumEditor})
        connect(A, &QAction::triggered, this, &TMainForm::PMD_ShowThirdDrumEditorClick);
    connect(PMED_DrumSplitter, &QAction::triggered, this, &TMainForm::PMED_DrumSplitterClick);
    connect(PMED_DrumMerger, &QAction::triggered, this, &TMainForm::PMED_DrumMergerClick);
}

QColor TMainForm::ToggleOnColor() const
{
    return BgrColor(SmallerMainFormHeight && SmallerMainFormGaugeColor ? 0xFFFF00 : 0x1265E1);
}

void TMainForm::ShowToggle(TBitmapButton* Button, QPushButton* Twin, bool On)
{
    SetTag(Button, On ? 1 : 0);
    Button->ShowBitmap(GUIBitmapList, On ? 11 : 10);
    SetFontColor(Twin, On ? ToggleOnColor() : Silver);
}

void TMainForm::Btn_FileClick()
{
    PopupBelow(PopupMenu_File, Btn_File);
}

void TMainForm::Btn_EditClick()
{
    if (MidiFileLoaded)
        PopupBelow(PopupMenu_Edit, Btn_Edit);
}

void TMainForm::Menu_SoundsClick()
{
    if (MidiFileLoaded) {
        const bool On = GetTag(Btn_Sounds) == 0;
        ShowToggle(Btn_Sounds, Btn_Sounds1, On);
        if (PatchesForm)
            PatchesForm->setVisible(On);
    }
    DummyTrackBar->setFocus();
}

void TMainForm::Menu_LyricsClick()
{
    const QString Q = "\"";
    if (!ShowLyrics) {
        ShowMessage(this, Tr(Q + "Lyrics Import" + Q + " ist abgeschaltet.", Q + "Lyrics Import" + Q + " is not enabled."),
                    AppTitle());
        return;
    }
    if (!MidiFileLoaded) {
        ShowMessage(this, Tr(QString::fromUtf8("Bitte öffnen Sie ein Midifile."), "Please open a midi file."), AppTitle());
        return;
    }
    // Switching off comes before the test for lyrics, so lyrics shown earlier can always be hidden.
    if (GetTag(Btn_Lyrics) != 0) {
        ShowToggle(Btn_Lyrics, Btn_Lyrics1, false);
        DisplayPanel->hide();
        if (LyricsForm)
            LyricsForm->hide();
        return;
    }
    if (HyphenArrayElements == 0) {
        ShowMessage(this, Tr("In diesem Midifile wurden keine Lyrics gefunden.", "No lyrics found."), AppTitle());
        return;
    }
    ShowToggle(Btn_Lyrics, Btn_Lyrics1, true);
    if (LyricsExtraWindow || SmallerMainFormHeight || LumbrookPresent) {
        if (LyricsForm)
            LyricsForm->show();
    } else {
        DisplayPanel->show();
    }
}

void TMainForm::Btn_EventEditorMouseDown(Qt::MouseButton Button)
{
    if (Button == Qt::LeftButton)
        PME_ListEditorClick();
    else if (Button == Qt::RightButton)
        PME_KeyEditorClick();
}

void TMainForm::Btn_SwitchDesignClick()
{
    const bool ToFull = SmallerMainFormHeight;
    if (IsGerman())
        Btn_SwitchDesign->setText(ToFull ? "zu Minimal Design" : "zu Original Design");
    for (QPushButton* B : {Btn_Drums1, Btn_EventEditor1, Btn_Lyrics1, Btn_Sounds1})
        B->setVisible(!ToFull);
    Panel_Top->resize(Panel_Top->width(), DPICalc(ToFull ? 33 : 45));
    Panel_Sliders->move(Panel_Sliders->x(), DPICalc(ToFull ? 307 : 45));
    Panel_Bottom->move(Panel_Bottom->x(), DPICalc(ToFull ? 737 : 475));
    if (ToFull) {
        Panel_Player->show();
        TrackBar->show();
    }
    const int ClientHeight = DPICalc(ToFull ? 747 : 485);
    centralWidget()->setFixedHeight(ClientHeight);
    layout()->activate();   // or the old fixed height would still bound the window
    resize(width(), ClientHeight);
    SmallerMainFormHeight = !ToFull;
    WriteBoolToUserRegistry("SmallerMainFormHeight", SmallerMainFormHeight);
    L3_ActiveInstrument->setVisible(Panel_MidiRouting->isHidden());
    // The compact window has no display panel: lyrics shown there move to the lyrics window.
    if (!ToFull && GetTag(Btn_Lyrics) == 1 && !DisplayPanel->isHidden()) {
        DisplayPanel->hide();
        if (LyricsForm)
            LyricsForm->show();
    }
    for (QProgressBar* G : Vol2Gauge)
        G->setVisible(SmallerMainFormHeight);
}

void TMainForm::L_VSTiMouseDown(Qt::MouseButton Button)
{
    if (Button != Qt::LeftButton || !VSTiForm)
        return;
    if (VSTiForm->isVisible()) {
        VSTiForm->raise();
        VSTiForm->activateWindow();
    } else {
        VSTiForm->show();
    }
}

void TMainForm::L_ControllerOverviewClick()
{
    if (MidiFileLoaded) {
        SetTag(L_ControllerOverview, GetTag(L_ControllerOverview) == 0 ? 1 : 0);
        if (ControllerForm)
            ControllerForm->setVisible(GetTag(L_ControllerOverview) == 1);
    }
    DummyTrackBar->setFocus();
}

void TMainForm::PMH_ManualClick()
{
    if (LumbrookPresent) {
        ShowMessage(this, Tr(QString::fromUtf8("Bitte aus dem Startmenü des Tessarine öffnen!"),
                             "Please open from start menu, Tessarine!"),
                    Tr(" Hinweis", " Note"));
        return;
    }
    QString Path;
    if (IsGerman())
        Path = ProgramDir + "Bedienungsanleitung.exe";
    else if (QFileInfo::exists(ProgramDir + "LocalManual.exe"))
        Path = ProgramDir + "LocalManual.exe";
    else
        Path = ProgramDir + "OperatingManual.exe";
    const int Result = ShellOpenProgram(Path);
    if (Result > 32)
        return;
    const QString P = "\"" + Path + "\"";
    QString Text;
    switch (Result) {
    case 0: Text = Tr("Kein Speicher oder Resourcen übrig!", "Out of memory or resources"); break;
    case 2: Text = Tr("Datei " + P + " nicht gefunden!", "File " + P + " not found"); break;
    case 5: Text = Tr("Zugriff auf Datei " + P + " verweigert!", "Access to file " + P + " denied"); break;
    case 8:
        Text = Tr(QString::fromUtf8("Nicht genügend Speicher um den Vorgang zu beenden!"),
                  "There was not enough memory to complete the operation.");
        break;
    default:
        Text = Tr("Unbekannter Fehler beim Aufruf der Datei " + P, "Unexpected error completing the operation.");
        break;
    }
    ShowMessage(this, Text, "Error", TMsgIcon::Error);
}

void TMainForm::DropedAFileDropFiles(const QStringList& Files)
{
    if (!AllFormsCreated || !MidiDriverReady || Files.isEmpty())
        return;
    const QFileInfo Info(Files.first());
    if (!Info.isFile())
        return;
    const QString Ext = "." + Info.suffix().toLower();
    if (Ext == ".instr") {
        LoadInstrumentFile(Info.filePath());
        return;
    }
    if (Ext != ".mid")
        return;
    // The folder keeps its case (paths are case-sensitive here); the comparison ignores it.
    const QString Folder = Info.absolutePath() + "/";
    // Folders keep their case: on this system two spellings are two folders.
    if (Folder != SourcePath) {
        SourcePath = Folder;
        WriteStrToUserRegistry("SourcePath", SourcePath);
    }
    DoOpenMidifile(Info.filePath());
    if (!MidiFileLoaded)
        return;   // the open command has reported the failure
    // A short pause before playing, on a timer: the window keeps painting meanwhile. A song
    // opened or closed in between is not this drop's any more.
    const QString Dropped = MidiFileName;
    QTimer::singleShot(100, this, [this, Dropped, Name = Info.fileName()] {
        if (!MidiFileLoaded || MidiFileName != Dropped)
            return;
        if (AutoShowEventEditor)
            PME_ListEditorClick();
        else
            PlayButtonClick();
        const QString CopyDir = WindowsTempPath + "Tessarine";
        if (!QDir().mkpath(CopyDir))
            return;
        if (MidiFunctions)
            MidiFunctions->SaveToXFFormat(CopyDir + "/" + Name);
    });
}

void TMainForm::dragEnterEvent(QDragEnterEvent* Event)
{
    if (Event->mimeData()->hasUrls())
        Event->acceptProposedAction();
}

QStringList DroppedFiles(const QMimeData& Data)
{
    QStringList Files;
    for (const QUrl& Url : Data.urls()) {
        if (Url.isLocalFile() && QFileInfo(Url.toLocalFile()).isFile())
            Files << Url.toLocalFile();
    }
    return Files;
}

void TMainForm::dropEvent(QDropEvent* Event)
{
    const QStringList Files = DroppedFiles(*Event->mimeData());
    Event->acceptProposedAction();
    if (Files.isEmpty())
        return;
    raise();
    activateWindow();
    DropedAFileDropFiles(Files);
}

void TMainForm::DisplayMessageTimerTimer()
{
    DisplayMessageTimer->stop();
    if (!MessageToBeDisplayed.isEmpty()) {
        ShowMessage(this, MessageToBeDisplayed, AppTitle());
        MessageToBeDisplayed.clear();
    }
}
