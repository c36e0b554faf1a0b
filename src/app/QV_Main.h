#pragma once
// The main window. It owns the song (TSongFields) that every other window reads and writes, and
// the settings (TSettingsFields) with the routines that reach the settings store.
#include "app/QV_ProgramTitle.h"
#include "app/QV_Settings.h"
#include "app/QV_Skin.h"

#include <QMainWindow>
#include <array>
#include <map>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QSlider;
class QTextEdit;
class QTimer;
class QDateTime;
class TVrTimer;
class TOptionsForm;

class TMainForm : public QMainWindow, public TSettingsFields
{
    Q_OBJECT
public:
    // Arguments: the command line without the program name.
    explicit TMainForm(const QStringList& Arguments = {}, QWidget* Parent = nullptr);
    ~TMainForm() override;

    void FormCreate();
    void FormShow();
    void FormClose();
    void ClearMidiMemory() override;

    // Song loading waits for both: set by the transpose-range dialog's and the instrument host's
    // creation, the last windows made at start.
    bool AllFormsCreated = false;
    bool MidiDriverReady = false;

    // File named on the command line or by a second start, opened by the autoload timer.
    QString AutoloadFileName;

    // A second start handed over its command line.
    void JvAppInstances1CmdLineReceived(const QStringList& CmdLine);

    // --- Start-up state ---
    QStringList CommandLine;
    bool Terminating = false;    // the start refused to go on (screen checks)
    QString ProgramDir;          // folder of the program file, with a trailing "/"
    QString WindowsTempPath;     // temporary folder, with a trailing "/"
    QString WindowsVersion;      // operating-system version text, for the about box
    int WindowsMajorVersion = 10;
    int ScreenDPISetting = 96;
    QString VersionString;
    bool LumbrookPresent = false;     // host mode never applies to this program
    bool LumbrookAutoInstrm = false;
    bool OpenFirstFile = true;
    std::int8_t LastRoutedChannel = -1;
    int ActiveMidiChannel = 0;
    int ActiveMidiIndex = 0;
    QString BackupSongPosition = "1:01";
    bool CtrlKeyPressed = false;
    bool ShiftKeyPressed = false;
    bool KorgKronosSetToGM2 = false;
    bool Looping = false;
    int LoopStart = 0;
    QString LoopStartBackup = "1";
    int LoopEnd = 0;
    QString LoopEndBackup = "999";
    bool MasterVolume = false;
    bool ShowLoopData = false;
    int RecBackupTrackIndex = -1;
    int RecMidiChannel = -1;
    bool RecSendLocalOff = true;
    int SPCnt = 0;

    // --- Skin and placement ---
    TBitmapList GUIBitmapList;
    void UpdateSkinGUI(bool FirstStart);
    void CheckFormLayout(std::int32_t& FrmHeight, std::int32_t& FrmLeft, std::int32_t& FrmTop,
                         std::int32_t& FrmWidth) override;
    void CheckFormPosition(std::int32_t& Left, std::int32_t& Top) override;
    // Design pixels (96 per inch) to pixels of the monitor under the window's top-left corner.
    int DPICalc(int cNumber) const;
    // The area windows are kept on: the primary work area or the whole desktop.
    QRect PlacementArea() const;

    // --- Form controls (German captions; English set in code) ---
    TSkinPanel* Panel_Top = nullptr;
    TSkinPanel* Panel_Display = nullptr;
    TSkinPanel* DisplayPanel = nullptr;
    TSkinPanel* Panel_Logo = nullptr;
    TSkinPanel* Panel_Buttons = nullptr;
    TSkinPanel* Panel_Player = nullptr;
    TSkinPanel* Panel_LoopCover = nullptr;
    TSkinPanel* Panel_ITModes = nullptr;
    TSkinPanel* Panel_Sliders = nullptr;
    TSkinPanel* Panel_Bottom = nullptr;
    TSkinPanel* Panel_GenosDSPs = nullptr;
    TSkinPanel* Panel_YamahaDSPs = nullptr;
    TSkinPanel* Panel_YamahaDSPsMin = nullptr;
    TSkinPanel* Panel_YamahaDSPsExtra = nullptr;
    TSkinPanel* Panel_YamahaDSPsMinExtra = nullptr;
    TSkinPanel* Panel_Controllers = nullptr;
    TSkinPanel* Panel_MidiRouting = nullptr;
    TClickImage* Img_Minimize = nullptr;
    TClickImage* Img_Exit = nullptr;
    QPushButton* Btn_File = nullptr;
    QPushButton* Btn_Edit = nullptr;
    QPushButton* Btn_Options = nullptr;
    QPushButton* Btn_Help = nullptr;
    QPushButton* Btn_SwitchDesign = nullptr;
    QPushButton* Btn_Drums = nullptr;
    QPushButton* Btn_Drums1 = nullptr;
    QPushButton* Btn_Sounds = nullptr;
    QPushButton* Btn_Sounds1 = nullptr;
    QPushButton* Btn_EventEditor = nullptr;
    QPushButton* Btn_EventEditor1 = nullptr;
    QPushButton* Btn_Lyrics = nullptr;
    QPushButton* Btn_Lyrics1 = nullptr;
    QLabel* L1_ActiveMidiIndex = nullptr;
    QLabel* L3_ActiveMidiIndex = nullptr;
    QLabel* L3_ActiveInstrument = nullptr;
    QLabel* L_LoopStart = nullptr;
    QLineEdit* E_LoopStart = nullptr;
    QLabel* L_LoopLength = nullptr;
    QLineEdit* E_LoopLength = nullptr;
    QLabel* L_ActiveteLoop = nullptr;
    QLabel* L_FileName = nullptr;
    QLabel* L_BusyLoading = nullptr;
    QLabel* L_Value = nullptr;
    QLabel* L_Key = nullptr;
    QLabel* Key = nullptr;
    QLabel* L_MidiChannel = nullptr;
    QTextEdit* MyMemo = nullptr;
    QSlider* DummyTrackBar = nullptr;
    TBitmapButton* Transpose_Plus = nullptr;
    TBitmapButton* Transpose_Null = nullptr;
    TBitmapButton* Transpose_Minus = nullptr;
    TBitmapButton* Tempo_Minus = nullptr;
    TBitmapButton* Tempo_Null = nullptr;
    TBitmapButton* Tempo_Plus = nullptr;
    std::array<TBitmapButton*, 4> IT_Mode{};          // IT_Mode1 .. IT_Mode4
    std::array<TBitmapButton*, 16> Btn_GenosDSP{};    // Btn_GenosDSP1 .. 16
    TBitmapButton* Btn_GenosReverb = nullptr;
    TBitmapButton* Btn_GenosChorus = nullptr;
    TBitmapButton* Btn_GenosVariation = nullptr;
    TBitmapButton* Btn_GenosMasterEQ = nullptr;
    TBitmapButton* Btn_GenosVocalHarmony = nullptr;
    TBitmapButton* Btn_GenosVocalEffect = nullptr;
    TBitmapButton* Btn_YamahaReverb = nullptr;
    TBitmapButton* Btn_YamahaChorus = nullptr;
    std::array<TBitmapButton*, 7> Btn_YamahaDSP{};    // Btn_YamahaDSP1 .. 7
    TBitmapButton* Btn_YamahaMasterEQ = nullptr;
    TBitmapButton* Btn_YamahaVocalHarmony = nullptr;
    TBitmapButton* Btn_YamahaVocalEffect = nullptr;
    // Channel strips, index = channel 0-15 (object names carry two digits: "Btn_Solo00").
    std::array<QLabel*, 16> L_MChannel{};
    std::array<QPushButton*, 16> Btn_Solo{};
    std::array<QPushButton*, 16> Btn_Mute{};
    std::array<QSlider*, 16> TB_Volume{};
    std::array<QLabel*, 16> FL_Volume{};
    std::array<QLabel*, 16> L_Velocity{};
    std::array<QProgressBar*, 16> Vol1Gauge{};
    std::array<QProgressBar*, 16> Vol2Gauge{};
    // The strips' channel labels L_MidiChannel00 .. 15 (L_MidiChannel alone is the active channel's).
    std::array<QLabel*, 16> L_MidiChannels{};
    std::array<QPushButton*, 16> Btn_Rec{};
    QLabel* L_Transpose = nullptr;
    QProgressBar* ProgressBar = nullptr;   // progress of creating effect windows during a load
    QPushButton* L_TrackEqualizer = nullptr;

    // Menus.
    QMenu* PopupMenu_File = nullptr;
    QAction* PMF_MidifileNew = nullptr;
    QAction* PMF_MidifileOpen = nullptr;
    QAction* PMF_MidifileSave = nullptr;
    QAction* PMF_MidifileSaveAs = nullptr;
    QMenu* PMF_Project = nullptr;
    QAction* PMF_ProjectOpen = nullptr;
    QAction* PMF_ProjectSave = nullptr;
    QAction* PMF_ProjectSaveAs = nullptr;
    QAction* PMF_Properties = nullptr;
    QMenu* PMF_AudioProduction = nullptr;
    QAction* PMF_ExportMP3 = nullptr;
    QAction* PMF_ExportWav = nullptr;
    QAction* PMF_MultiMode = nullptr;
    QAction* PMF_MultiTrackExport = nullptr;
    QAction* PMF_FileHistory = nullptr;
    std::array<QAction*, 9> PMF_Midifile{};   // PMF_Midifile1 .. 9
    QAction* PMF_Sep1 = nullptr;
    QAction* PMF_Exit = nullptr;
    QMenu* PopupMenu_Edit = nullptr;
    QMenu* PME_Range = nullptr;
    QAction* PME_CopyRange = nullptr;
    QAction* PME_DeleteRange = nullptr;
    QAction* PME_TransposeRange = nullptr;
    QMenu* PME_Track = nullptr;
    QAction* PME_CopyTrack = nullptr;
    QAction* PME_DeleteTrack = nullptr;
    QAction* PME_MoveTrack = nullptr;
    QAction* PME_ListEditor = nullptr;
    QAction* PME_KeyEditor = nullptr;
    QAction* PME_TracksEditor = nullptr;
    QAction* PME_MidiLonger = nullptr;
    QAction* PME_Revoicer = nullptr;
    QAction* PME_RangeMessage = nullptr;
    QMenu* PopupMenu_Copy = nullptr;
    QAction* PMC_CopyHeader = nullptr;
    QAction* PMC_CopyStartPosition = nullptr;
    QAction* PMC_CopyEndPosition = nullptr;
    QAction* PMC_CopyDestPosition = nullptr;
    QAction* PMC_DeleteHeader = nullptr;
    QAction* PMC_DeleteStartPosition = nullptr;
    QAction* PMC_DeleteEndPosition = nullptr;
    QAction* PMC_Undo = nullptr;
    QMenu* PopupMenu_Settings = nullptr;
    QAction* PMS_ShowSettings = nullptr;
    QAction* PMS_Sep1 = nullptr;
    QAction* PMS_ExportSettings = nullptr;
    QAction* PMS_ImportSettings = nullptr;
    QAction* PMS_Sep2 = nullptr;
    QAction* PMS_ShowVSTSettings = nullptr;
    QMenu* PopupMenu_Help = nullptr;
    QAction* PMH_Manual = nullptr;
    QAction* PMH_Updates = nullptr;
    QAction* PMH_AssocWithMID = nullptr;
    QAction* PMH_Sep = nullptr;
    QAction* PMH_About = nullptr;
    QMenu* PopupMenu_RecMidiMode = nullptr;
    QAction* PMRM_Info = nullptr;
    QAction* PMRM_Exchange = nullptr;
    QAction* PMRM_Mix = nullptr;
    QTimer* AutoloadTimer = nullptr;
    // Drum windows: the drum button's popup menu and the Edit menu's drum submenu.
    QMenu* PM_Drums = nullptr;
    QAction* PMD_ShowMainDrumEditor = nullptr;
    QAction* PMD_ShowSecDrumEditor = nullptr;
    QAction* PMD_ShowThirdDrumEditor = nullptr;
    QMenu* PME_Drums = nullptr;
    QAction* PMED_ShowMainDrumEditor = nullptr;
    QAction* PMED_ShowSecDrumEditor = nullptr;
    QAction* PMED_ShowThirdDrumEditor = nullptr;
    QAction* PMED_Sep = nullptr;
    QAction* PMED_DrumSplitter = nullptr;
    QAction* PMED_DrumMerger = nullptr;

    // Titles of the file dialogs.
    QString OpenDialogTitle = QString::fromUtf8("Öffnen");
    QString SaveDialogTitle = "Speichern";
    QString OpenRegDialogTitle = "Einstellungen importieren ...";
    QString SaveRegDialogTitle = " Einstellungen exportieren ...";

    // --- Opening a song (QV_Main_Open.cpp) ---
    QString MidiFileName;          // the name the song is saved under
    bool MidifileConverted = false;
    bool InstrumentChanged = false;
    bool AutoBackupChanged = false;   // the song changed since the last backup
    QString AutoBackupFileName;
    int TickOrgPosOfFirstNote = 0;
    QString LoopStartMTC;
    QString LoopEndMTC;
    bool LoopDataChanged = false;
    bool VSTiInUse = false;
    bool VSTiOnly = false;
    int LyricsTrack = -1;
    bool Loading = false;          // a load is running: commands that need the song wait
    QStringList LastLoadSteps;     // the steps the last load ran, in order, for diagnosis
    void LoadStep(const char* Name) { LastLoadSteps << QString::fromLatin1(Name); }
    // Loads FileToOpen, or with CreateNew the new-song dialog's empty song, as the loaded song.
    // A file that cannot be opened or is too short is reported here; reader errors are raised.
    void OpenMidiFile(const QString& FileToOpen, bool CreateNew);
    // The open command's whole load inside an error trap, then the recent-files list.
    void DoOpenMidifile(const QString& NewMidifile);
    void DoOpenProject(const QString& NewProject);
    void PMF_MidifileNewClick();
    void PMF_MidifileOpenClick();
    void PMF_ProjectOpenClick();
    void PMF_Midifile1Click(int Index);   // a recent-files entry
    void PMF_PropertiesClick();
    // Removes the lyric events of LyricsTrack (its first event stays).
    void DeleteLyrics();
    // Effect windows of port 0's model, created or reset for the next song.
    virtual void PrepareEffectWindows();
    // Bank select MSB and LSB before every program change, channel activity, channel 10's program.
    void PrepareProgramChanges();
    void AutoBackupTimerTimer();
    void AutoloadTimerTimer();
    void LoadInstrumentFile(const QString& FileName);
    void PME_ListEditorClick();
    void PlayButtonClick();
    TVrTimer* AutoBackupTimer = nullptr;
    // Enables the range commands and shows the note check's message as the song check left them.
    void ApplyRangeCommandState();
    bool ChannelHasNotes(int Channel) const;
    // A bank select LSB given a value: it is sent and written from now on.
    static void SetBankLsb(PtrMidiEvent E, std::uint8_t Value);

    // --- Channel state after loading (QV_Main_Channels.cpp, QV_Main_DrumRepair.cpp,
    //     QV_Main_DrumParts.cpp, QV_Main_DrumWindows.cpp, QV_Main_EffectWindows.cpp) ---
    // Copies of YamahaMasterEQ and YamahaVocalHarmony that hold for the loaded song.
    bool UseYamahaMasterEQ = false;
    bool UseYamahaVocalHarmony = false;
    // Effect editor windows made by loads, one per window class (insertion blocks live in their
    // slots); they stay until the program ends.
    std::map<QString, QWidget*> EffectForms;
    // The per-channel state the windows read, rebuilt after the song's opening events are complete:
    // tables reset, first values, default controllers, statistics, volumes, channel-10 repair,
    // drum parts, strip captions and the drum notes in use.
    void BuildChannelState();
    void ResetDrumAndParameterTables();
    // Copies FirstPatches and FirstControllers into each channel's Patch and CtrlArray.
    void ReadFirstValues();
    // Switched-off anchor events with default values for the first controllers an active channel
    // lacks (volume, pan, expression, sound controllers, effect sends, modulation).
    void InsertDefaultControllers();
    // Velocity statistics per channel (NotesVelocities) and note-number statistics per track.
    void GatherVelocityStatistics();
    void ShowVolumes();
    // Channel 10's first bank select and program made a drum-kit choice the model on its port knows.
    void RepairDrumChannel();
    // Drum parts from the bank select on each channel's model, then from instrument SysEx.
    void FindDrumPartsFromBankSelect();
    void FindDrumPartsFromSysex();
    void ShowChannelCaptions();
    // Which notes each channel plays, their counts and mean velocities; no notes, no drum part.
    void CountDrumNotes();
    // The three drum-kit windows set up for the loaded song, with their menu items.
    void PrepareDrumWindows();
    // The multi-part anchors of a Yamaha model with an effect SysEx list, or nullptr.
    TMultiPartAnchors* MultiPartAnchorsOf(int Model);
    // Instrument value of the output port channel C (0-15) plays on.
    int ChannelInstrument(int C) const;
    int ChannelPort(int C) const;

    // --- Exit ---
    void PMF_ExitClick();
    void DIB_FL_MinimizeClick();
    // Stops playback as the transport's stop button does.
    void StopButtonClick();
    // Stores the place, size and visibility of every window and the editors' view values.
    void WriteWindowSettings();

    // Shows the recent files (LastMidifilesList, at most 9) in the File menu.
    void UpdateRecentFilesMenu();

    // --- Settings menu ---
    void PMS_ShowSettingsClick();
    void FillVocalHarmonyLists(TOptionsForm* F);
    void PMS_ExportSettingsClick();
    void PMS_ImportSettingsClick();
    // Ends this run and starts the program again, so imported settings are read; the exit
    // command's settings are not written. Tests replace it.
    virtual void RestartProgram();

    // --- Help menu ---
    QString UpdateServer = "https://www.valdrenk.de";   // where the version list is fetched from
    void Btn_HelpClick();
    void PMH_UpdatesClick();
    void PMH_AssocWithMIDClick();
    void PMH_AboutClick();
    // The answer of the update check arrived (empty text: it failed).
    void UpdateCheckDone(const QString& Text);
    // Pops a menu up below a button of this window.
    void PopupBelow(QMenu* Menu, QWidget* Button);

    // The English texts and positions that replace the form's German ones.
    void SetEnglishTexts();

protected:
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;

private:
    void OpenWithDialog(bool Project);
    // Both skip a window that does not exist.
    void WriteWindowPlace(const QString& Name, const QWidget* W, int StoredLeft, int StoredTop, bool WithVis);
    void WriteWindowLayout(const QString& Name, const QWidget* W, int StoredLeft, int StoredTop, bool WithVis);
    void Terminate();
    void ResetRegistry();
    void CreateControls();   // the form: controls, German captions, design positions
    void CreateMenus();
};

// The program's main window, created first at start.
extern TMainForm* MainForm;

// Language from the stored "Lang" value (when present) or the system's language name:
// "Deutsch" when the text, lower-cased, contains "deutsch", else "Englisch". Only "de" exactly
// stands for German among the stored short forms.
QString ChooseLanguage(const QString* StoredLang, const QString& OSLanguageName);

// The message that refuses a screen, or nothing when the screen will do: at least 1024 x 720
// pixels and 16 bits per pixel.
struct TScreenRefusal
{
    QString Text;
    QString Caption;
};
std::optional<TScreenRefusal> CheckScreen(QSize Size, int BitsPerPixel, bool German);

// The file label's text: names over 88 characters lose leading folders behind "...\".
QString ShortFileNameForLabel(const QString& FileName);
// The name the song is saved under: a project's ".qvp" extension becomes ".mid".
QString MidiNameOfProject(const QString& FileName);
// The backup file's name (without extension) for a song saved as SongFileName at Now.
QString BackupFileBaseName(const QString& Folder, const QString& SongFileName, const QDateTime& Now);
// The audio export's file name after choosing filter entry FilterIndex (from 1).
QString ExportFileNameForType(const QString& FileName, int FilterIndex);

// Windows' MulDiv: Number * Numerator / Denominator rounded half away from zero.
int MulDiv(int Number, int Numerator, int Denominator);
// Design pixels (96 per inch) to pixels of the monitor under Window's top-left corner.
int DPICalcFor(const QWidget& Window, int cNumber);

// The clamping of a saved window rectangle or position onto Area (see CheckFormLayout).
void ClampFormLayout(int& FrmHeight, int& FrmLeft, int& FrmTop, int& FrmWidth, const QRect& Area);
void ClampFormPosition(int& Left, int& Top, const QRect& Area);
