#include "QV_Main.h"

#include "app/QV_Mixer.h"

#include "platform/Clock.h"
#include "editors/QV_TracksEditor.h"
#include "patches/QV_Patches.h"
#include "platform/Dialogs.h"
#include "platform/Registry.h"
#include "playback/QV_MidiPlayer.h"
#include "song/QV_MidiFunctions.h"
#include "song/QV_SongNotifier.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QSysInfo>
#include <QPlainTextEdit>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cmath>

TMainForm* MainForm = nullptr;

namespace {
// The system's language name as the user's desktop reports it ("Deutsch", "English").
QString GetOSLanguageName()
{
    return QLocale::system().nativeLanguageName().left(50);
}

QString GetWindowsTempPath()
{
    QString Path = QDir::tempPath();
    if (!Path.endsWith('/'))
        Path += '/';
    return Path;
}
}

QString ChooseLanguage(const QString* StoredLang, const QString& OSLanguageName)
{
    QString Text;
    if (StoredLang) {
        Text = *StoredLang;
        if (Text == "de")
            Text = "Deutsch";
    } else {
        Text = OSLanguageName;
    }
    return Text.toLower().contains("deutsch") ? QStringLiteral("Deutsch") : QStringLiteral("Englisch");
}

void ClampFormPosition(int& Left, int& Top, const QRect& Area)
{
    if (Left <= -9999 || Top <= -9999)
        return;   // never placed: the window is centred
    if (Left < Area.left())
        Left = Area.left();
    if (Left > Area.left() + Area.width() - 50)
        Left = Area.left() + Area.width() - 50;
    // Above the area the window goes to 0 and the lower limit is the area's height, as the
    // settings of earlier releases were written with these rules.
    if (Top < Area.top())
        Top = 0;
    if (Top > Area.height() - 50)
        Top = Area.height() - 50;
}

void ClampFormLayout(int& FrmHeight, int& FrmLeft, int& FrmTop, int& FrmWidth, const QRect& Area)
{
    if (FrmHeight <= -9999 || FrmLeft <= -9999 || FrmTop <= -9999 || FrmWidth <= -9999)
        return;
    if (FrmHeight > Area.height())
        FrmHeight = Area.height();
    if (FrmWidth > Area.width())
        FrmWidth = Area.width();
    ClampFormPosition(FrmLeft, FrmTop, Area);
}

std::optional<TScreenRefusal> CheckScreen(QSize Size, int BitsPerPixel, bool German)
{
    if (Size.width() < 1024 || Size.height() < 720) {
        if (German)
            return TScreenRefusal{QString::fromUtf8("Die Bildschirmauflösung muß midestens 1024x720 sein!\rist aber ")
                                      + QString::number(Size.width()) + "x" + QString::number(Size.height())
                                      + " ...\r\rProgramm wird beendet.",
                                  "Fehler!"};
        return TScreenRefusal{"Screen resolution must be at least 1024x720!\rProgram will terminate.", "Error"};
    }
    if (BitsPerPixel < 16) {
        if (German)
            return TScreenRefusal{QString::fromUtf8("Die Farbtiefe muß midestens 16 Bit sein (65536 Farben)!\rProgramm wird beendet."),
                                  "Fehler!"};
        return TScreenRefusal{"The colours must be at least 16 bit (65536)!\rProgram will terminate.", "Error!"};
    }
    return std::nullopt;
}

TMainForm::TMainForm(const QStringList& Arguments, QWidget* Parent) : QMainWindow(Parent), CommandLine(Arguments)
{
    setObjectName("MainForm");
    GUIBitmapList = TBitmapList::BuiltIn();
    MixerBitmapList = TBitmapList::BuiltInMixer();
    CreateControls();
    CreateMenus();
    Mixer->CreateControls();
    AutoBackupTimer = new TVrTimer;
    AutoBackupTimer->SetInterval(600000);
    AutoBackupTimer->OnTimer = [this] { AutoBackupTimerTimer(); };
    connect(AutoloadTimer, &QTimer::timeout, this, &TMainForm::AutoloadTimerTimer);
    connect(PMF_MidifileNew, &QAction::triggered, this, &TMainForm::PMF_MidifileNewClick);
    connect(PMF_MidifileOpen, &QAction::triggered, this, &TMainForm::PMF_MidifileOpenClick);
    connect(PMF_ProjectOpen, &QAction::triggered, this, &TMainForm::PMF_ProjectOpenClick);
    connect(PMF_Properties, &QAction::triggered, this, &TMainForm::PMF_PropertiesClick);
    connect(PMF_MidifileSave, &QAction::triggered, this, &TMainForm::PMF_MidifileSaveClick);
    connect(PMF_MidifileSaveAs, &QAction::triggered, this, &TMainForm::PMF_MidifileSaveAsClick);
    connect(PMF_ProjectSave, &QAction::triggered, this, &TMainForm::PMF_ProjectSaveClick);
    connect(PMF_ProjectSaveAs, &QAction::triggered, this, &TMainForm::PMF_ProjectSaveAsClick);
    for (int I = 0; I < 9; ++I)
        connect(PMF_Midifile[I], &QAction::triggered, this, [this, I] { PMF_Midifile1Click(I); });
    connect(Btn_Help, &QPushButton::clicked, this, &TMainForm::Btn_HelpClick);
    connect(PMF_Exit, &QAction::triggered, this, &TMainForm::PMF_ExitClick);
    connect(Img_Exit, &TClickImage::clicked, this, &TMainForm::PMF_ExitClick);
    connect(Img_Minimize, &TClickImage::clicked, this, &TMainForm::DIB_FL_MinimizeClick);
    connect(Btn_Options, &QPushButton::clicked, this, [this] { PopupBelow(PopupMenu_Settings, Btn_Options); });
    connect(PMS_ShowSettings, &QAction::triggered, this, &TMainForm::PMS_ShowSettingsClick);
    connect(PMS_ExportSettings, &QAction::triggered, this, &TMainForm::PMS_ExportSettingsClick);
    connect(PMS_ImportSettings, &QAction::triggered, this, &TMainForm::PMS_ImportSettingsClick);
    connect(PMH_Updates, &QAction::triggered, this, &TMainForm::PMH_UpdatesClick);
    connect(PMH_AssocWithMID, &QAction::triggered, this, &TMainForm::PMH_AssocWithMIDClick);
    connect(PMH_About, &QAction::triggered, this, &TMainForm::PMH_AboutClick);
    ConnectCommands();
    connect(PME_TracksEditor, &QAction::triggered, this, &TMainForm::PME_TracksEditorClick);
    ConnectSong();
    FormCreate();
}

void TMainForm::ConnectSong()
{
    const TSongNotifier* Notifier = &this->Notifier();
    connect(Notifier, &TSongNotifier::SongCleared, this, [this] { PME_TracksEditor->setData(0); });
    connect(Notifier, &TSongNotifier::VoiceNameChanged, this, &TMainForm::DisplayPatchName);
    connect(Notifier, &TSongNotifier::ChannelActivated, this, &TMainForm::ChannelStripActivated);
    connect(Notifier, &TSongNotifier::UndoStateChanged, this, &TMainForm::UndoCommandChanged);
    connect(Notifier, &TSongNotifier::Changed, this, [this] { AutoBackupChanged = true; });
    connect(Notifier, &TSongNotifier::NewSongRequested, this, &TMainForm::NewSongFromDialog);
    connect(Notifier, &TSongNotifier::FormsCreated, this, [this] { AllFormsCreated = true; });
    connect(Notifier, &TSongNotifier::MidiDriverReady, this, [this] { MidiDriverReady = true; });
    // A lyric or chord event added, changed or deleted elsewhere: the displays read the song again.
    connect(Notifier, &TSongNotifier::LyricsChanged, this, [this] {
        ReadAndShowLyrics();
        ShowTBLyrics();
    });
    connect(Notifier, &TSongNotifier::TempoDisplayChanged, this, [this](const QString& MeasureBeat) {
        BaseTempo->setText(QString::number(CurrentTempo));
        // A new tempo map gives the song another length; a stopped song's bar would keep the old one.
        if (MidiPlayer && TrackBar->maximum() != MidiPlayer->SongLength)
            TrackBar->setMaximum(std::max(0, MidiPlayer->SongLength));
        if (!MeasureBeat.isEmpty()) {
            SongPosition->setText(MeasureBeat);
            BackupSongPosition = MeasureBeat;
        }
    });
}

TMainForm::~TMainForm()
{
    delete AutoBackupTimer;   // stops its thread before the window goes
}

QRect TMainForm::PlacementArea() const
{
    const QScreen* Screen = QGuiApplication::primaryScreen();
    if (!Screen)
        return QRect(0, 0, 1024, 768);
    return UseWorkArea ? Screen->availableGeometry() : Screen->virtualGeometry();
}

void TMainForm::CheckFormLayout(std::int32_t& FrmHeight, std::int32_t& FrmLeft, std::int32_t& FrmTop,
                                std::int32_t& FrmWidth)
{
    ClampFormLayout(FrmHeight, FrmLeft, FrmTop, FrmWidth, PlacementArea());
}

void TMainForm::CheckFormPosition(std::int32_t& Left, std::int32_t& Top)
{
    ClampFormPosition(Left, Top, PlacementArea());
}

int TMainForm::DPICalc(int cNumber) const
{
    return DPICalcFor(*this, cNumber);
}

void TMainForm::FormCreate()
{
    for (TSkinPanel* P : {Panel_Top, Panel_Display, Panel_Sliders, Panel_GenosDSPs, Panel_YamahaDSPs,
                          Panel_Buttons, Panel_ITModes, Panel_Controllers, Panel_Player, Panel_YamahaDSPsMin})
        P->setAttribute(Qt::WA_OpaquePaintEvent, false);
    SetApplicationTitle(" " + ProgramTitle + " x64");
    AllFormsCreated = false;
    LumbrookAutoInstrm = false;
    LumbrookPresent = false;
    MidiDriverReady = false;

    WindowsTempPath = GetWindowsTempPath();
    WindowsVersion = QSysInfo::prettyProductName();
    ProgramDir = QCoreApplication::applicationDirPath() + "/";

    if (const QString Problem = TRegistryStore::Instance().TakeLoadProblem(); !Problem.isEmpty())
        ShowMessage(this, Problem, ProgramTitle, TMsgIcon::Warning);

    // The stored language is read before the other settings; a change takes effect at next start.
    if (KeyInUserRegistry("Lang")) {
        const QString Stored = ReadStrFromUserRegistry("Lang", QString());
        CurrLanguage = ChooseLanguage(&Stored, GetOSLanguageName());
    } else {
        CurrLanguage = ChooseLanguage(nullptr, GetOSLanguageName());
    }
    const QString AppTitle = ApplicationTitle();
    if (IsGerman()) {
        PMH_About->setText(QString::fromUtf8("Info über ") + AppTitle);
    } else {
        SetEnglishTexts();
        PMH_About->setText("about" + AppTitle);
    }

    Panel_Logo->move(Panel_Logo->x(), DPICalc(60));
    Panel_Buttons->move(Panel_Buttons->x(), DPICalc(130));
    Panel_YamahaDSPs->hide();
    SPCnt = 0;

    VersionString = QString("(c) %1 - Version %2").arg(QDate::currentDate().year()).arg(ProgramVersion);
    Panel_Logo->setToolTip(VersionString);

    const QScreen* Screen = QGuiApplication::primaryScreen();
    const QSize ScreenSize = Screen ? Screen->size() : QSize();
    // Size first (depth taken as good), then the colour depth, each with its own message.
    if (const auto Refusal = CheckScreen(ScreenSize, 32, IsGerman())) {
        ShowMessage(this, Refusal->Text, Refusal->Caption, TMsgIcon::Error);
        Terminate();
        return;
    }
    if (Screen)
        ScreenDPISetting = static_cast<int>(std::lround(Screen->logicalDotsPerInch()));
    if (const auto Refusal = CheckScreen(ScreenSize, Screen ? Screen->depth() : 32, IsGerman())) {
        ShowMessage(this, Refusal->Text, Refusal->Caption, TMsgIcon::Error);
        Terminate();
        return;
    }

    DisplayPanel->setGeometry(DPICalc(68), DPICalc(81), DPICalc(595), DPICalc(155));
    Panel_LoopCover->resize(Panel_LoopCover->width(), DPICalc(128));

    FillInstrumentArray();

    if (!CommandLine.isEmpty()) {
        const QString First = CommandLine.first();
        const QString Lower = First.toLower();
        if (Lower.contains(".instr"))
            AutoloadFileName = First;
        if (Lower.contains(".mid"))
            AutoloadFileName = First;
        if (Lower.contains("reset_registry")) {
            const QString Q = "\"";
            const QString Question = IsGerman()
                ? "Soll der " + Q + ProgramTitle + Q + QString::fromUtf8(" zu Werkseinstellungen zurückgesetzt werden?")
                      + "\r(dabei gehen alle selbst gemachte Einstellungen verloren)"
                : "Reset " + Q + ProgramTitle + Q + " to factory settings?";
            if (AskYesNo(this, Question, AppTitle))
                ResetRegistry();
        }
    }

    ReadStartupSettings();

    adjustSize();   // the window's real size, so centring puts all of it on the screen
    if (MainFormLeft <= -9999 || MainFormTop <= -9999) {
        if (const QScreen* S = QGuiApplication::primaryScreen())
            move(S->availableGeometry().center() - rect().center());
    } else {
        move(MainFormLeft, MainFormTop);
    }

    PMRM_Exchange->setChecked(RecMidiMode == 0);
    PMRM_Mix->setChecked(RecMidiMode != 0);

    // Recent files that are gone are dropped; the list is written back only at exit.
    LastMidifilesList.erase(std::remove_if(LastMidifilesList.begin(), LastMidifilesList.end(),
                                           [](const QString& F) { return !QFileInfo::exists(F); }),
                            LastMidifilesList.end());
    UpdateRecentFilesMenu();

    if (SmallerMainFormHeight) {
        for (QPushButton* B : {Btn_Drums1, Btn_EventEditor1, Btn_Lyrics1, Btn_Sounds1})
            B->show();
        Panel_Top->resize(Panel_Top->width(), DPICalc(45));
        Panel_Sliders->move(Panel_Sliders->x(), DPICalc(45));
        Panel_Bottom->move(Panel_Bottom->x(), DPICalc(475));
        centralWidget()->setFixedHeight(485);
        L3_ActiveInstrument->setVisible(!Panel_MidiRouting->isVisible());
        for (QProgressBar* G : Vol2Gauge)
            G->show();
    }
    const QColor GaugeHigh = BgrColor(SmallerMainFormGaugeColor ? 0xFFFF00 : 1205729);
    for (QProgressBar* G : Vol2Gauge)
        G->setStyleSheet(QString("QProgressBar::chunk { background: %1; }").arg(GaugeHigh.name()));

    for (int I = 0; I < 4; ++I)
        IT_Mode[I]->setToolTip("Intelligent Transpose M" + QString::number(I + 1));
    Panel_ITModes->setVisible(IntelligentTranspose);
    if (LyricsSpotLine < 2)
        LyricsSpotLine = 5;
    LastRoutedChannel = -1;
    OpenFirstFile = true;
    UpdateSkinGUI(true);
    if (!AutoloadFileName.isEmpty())
        AutoloadTimer->start();
}

void TMainForm::UpdateRecentFilesMenu()
{
    const bool Any = !LastMidifilesList.isEmpty();
    PMF_FileHistory->setVisible(Any);
    PMF_Sep1->setVisible(Any);
    for (int K = 0; K < 9; ++K) {
        const bool Shown = K < LastMidifilesList.size();
        PMF_Midifile[K]->setText(Shown ? LastMidifilesList[K] : QString());
        PMF_Midifile[K]->setVisible(Shown);
    }
}

void TMainForm::Terminate()
{
    Terminating = true;
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void TMainForm::ResetRegistry()
{
    MyRegistry.RootKey = kHKEY_CURRENT_USER;
    MyRegistry.RegPath = "\\SOFTWARE\\Valdrenk\\";
    MyRegistry.CanCreate = true;
    MyRegistry.OnError = [](QObject*, bool, const QString&) {};   // a failure is ignored
    MyRegistry.Open();
    MyRegistry.DeleteKey(QString(), ProgramTitle);
    MyRegistry.Close();
    MyRegistry.CanCreate = false;
    MyRegistry.OnError = nullptr;
}

void TMainForm::UpdateSkinGUI(bool FirstStart)
{
    struct TSkin
    {
        const char* Tested;
        const char* Loaded;
        unsigned Display;
        unsigned Label;
        unsigned Gauge, High, Low;
    };
    static const TSkin Skins[6] = {
        {"_T13-FocusRedGUI.bml", "_T13-FocusRedGUI.bml", 10649937, 0xFFFF00, 10649937, 0, 10649937},
        {"_T13-StandardGUI.bml", "_T13-StandardGUI.bml", 1205729, 0x00FFFF, 1006796, 469082, 1205729},
        {"_T13-MarineGUI.bml", "_T13-MarineSliders.bml", 14394904, 0xFFFF00, 14394904, 0, 14394904},
        {"_T13-MilitaryGUI.bml", "_T13-MilitarySliders.bml", 7260620, 0x00FFFF, 7260620, 0, 7260620},
        {"_T13-NostalgieGUI.bml", "_T13-NostalgieSliders.bml", 10068048, 0x00FF00, 10068048, 0, 10068048},
        {"_T13-ClassicGUI.bml", "_T13-ClassicSliders.bml", 12831143, 0xFFFF00, 12831143, 0, 12831143},
    };
    if (SkinIndex == 1 && FirstStart)
        return;   // the form's own look
    if (SkinIndex >= 1 && SkinIndex <= 6) {
        const TSkin& S = Skins[SkinIndex - 1];
        if (QFileInfo::exists(ProgramDir + S.Tested)) {
            TBitmapList Loaded;
            // A tested file whose partner cannot be read keeps the current bitmaps.
            if (Loaded.LoadFromFile(ProgramDir + S.Loaded))
                GUIBitmapList = Loaded;
            DisplayPanel->SetColor(BgrColor(S.Display));
            MyMemo->setStyleSheet(QString("background: %1; color: white;").arg(BgrColor(S.Display).name()));
            for (int C = 0; C < 16; ++C) {
                L_MChannel[C]->setStyleSheet(QString("color: %1;").arg(BgrColor(S.Label).name()));
                Vol1Gauge[C]->setStyleSheet(
                    QString("QProgressBar { background: %1; } QProgressBar::chunk { background: qlineargradient("
                            "x1:0, y1:1, x2:0, y2:0, stop:0 %2, stop:1 %3); }")
                        .arg(BgrColor(S.Gauge).name(), BgrColor(S.Low).name(), BgrColor(S.High).name()));
            }
        }
    }
    const std::pair<TSkinPanel*, int> Backgrounds[] = {
        {Panel_Top, 0}, {Panel_Display, 1}, {Panel_Sliders, 2}, {Panel_Bottom, 3}, {Panel_Logo, 4},
        {Panel_GenosDSPs, 5}, {Panel_YamahaDSPs, 6}, {Panel_YamahaDSPsMin, 6}, {Panel_Buttons, 7},
        {Panel_ITModes, 8}, {Panel_Controllers, 9}, {Panel_MidiRouting, 14}};
    for (const auto& [P, Index] : Backgrounds)
        P->SetBackground(GUIBitmapList.Bitmap(Index));
    // A button that shows its on-bitmap keeps it under the new skin. The strips' octave buttons
    // show the mixer's own pictures, which no skin changes.
    for (TBitmapButton* B : findChildren<TBitmapButton*>())
        if (B->FaceList() != &MixerBitmapList)
            B->ShowBitmap(GUIBitmapList, B->FaceIndex() == 11 ? 11 : 10);
    Panel_YamahaDSPsExtra->SetBackground(GUIBitmapList.Bitmap(26));
    Panel_YamahaDSPsMinExtra->SetBackground(GUIBitmapList.Bitmap(26));
    Panel_Player->SetBackground(GUIBitmapList.Bitmap(25));
    if (PatchesForm)
        PatchesForm->SetSkin(GUIBitmapList.Bitmap(37), GUIBitmapList.Bitmap(38));
}

void TMainForm::FormShow()
{
    setWindowTitle(ProgramTitle);
}

void TMainForm::FormClose()
{
    if (MidiPlayer && MidiPlayer->State == stPlaying) {
        StopButtonClick();
        QThread::msleep(300);   // lets the last messages leave before the ports close
    }
}

void TMainForm::showEvent(QShowEvent* Event)
{
    FormShow();
    QMainWindow::showEvent(Event);
}

void TMainForm::closeEvent(QCloseEvent* Event)
{
    FormClose();
    QMainWindow::closeEvent(Event);
}

void TMainForm::JvAppInstances1CmdLineReceived(const QStringList& CmdLine)
{
    const auto ToFront = [this] {
        if (isMinimized())
            showNormal();
        raise();
        activateWindow();
    };
    if (LumbrookPresent || CmdLine.isEmpty()) {
        ToFront();
        return;
    }
    // The first song or instrument file is opened as a first start with it would; other lines
    // (and a call with none of them) change nothing.
    for (const QString& Line : CmdLine) {
        const QString Extension = "." + QFileInfo(Line).suffix().toLower();
        if (Extension == ".mid") {
            AutoloadFileName = Line;
            AutoloadTimer->start();
            ToFront();
            return;
        }
        if (Extension == ".instr") {
            ToFront();
            LoadInstrumentFile(Line);
            return;
        }
    }
}

void TMainForm::PMS_ExportSettingsClick()
{
    ExportSettings(this);
}

void TMainForm::PMS_ImportSettingsClick()
{
    if (ImportSettings(this))
        RestartProgram();
}

void TMainForm::RestartProgram()
{
    // A failed start is ignored: this run ends either way. The new copy must not hand its
    // command line to this one, which is still running for a moment.
    qputenv("TESSARINE_RESTARTED", "1");
    QProcess::startDetached(QCoreApplication::applicationFilePath(), {}, QCoreApplication::applicationDirPath());
    QCoreApplication::exit(0);
}

#include "moc_QV_Main.cpp"
