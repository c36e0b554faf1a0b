#pragma once
// The main window. It owns the song (TSongFields) that every other window reads and writes, and
// the settings (TSettingsFields) with the routines that reach the settings store.
#include "song/QV_ProgramTitle.h"
#include "app/QV_Settings.h"
#include "app/QV_Skin.h"
#include "effects/QV_EffectWindows.h"

#include <QMainWindow>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QSlider;
class QPlainTextEdit;
class QTimer;
class QDateTime;
class QFontMetrics;
class QMimeData;
class TVrTimer;
class TMixer;
class TOptionsForm;
class TBrowserHost;
class TVoiceBrowsers;
struct TLoadHooks;
struct TDrumNoteTally;
struct TNoteTally;
struct TSavedChannelValues;
enum class TEffectGate;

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
    // Connects the main window to its song's signals.
    void ConnectSong();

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
    bool AltKeyPressed = false;
    bool KorgKronosSetToGM2 = false;
    QString LoopStartBackup = "1";
    QString LoopEndBackup = "999";
    bool MasterVolume = false;
    bool ShowLoopData = false;
    int SPCnt = 0;

    // --- Skin and placement ---
    TBitmapList GUIBitmapList;
    // The strips' octave buttons: 9/10 minus off/lit, 11/12 plus off/lit.
    TBitmapList MixerBitmapList;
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
    // Picture buttons (bitmap 10 off, 11 on) and their text twins of the compact window.
    TBitmapButton* Btn_Drums = nullptr;
    QPushButton* Btn_Drums1 = nullptr;
    TBitmapButton* Btn_Sounds = nullptr;
    QPushButton* Btn_Sounds1 = nullptr;
    TBitmapButton* Btn_EventEditor = nullptr;
    QPushButton* Btn_EventEditor1 = nullptr;
    TBitmapButton* Btn_Lyrics = nullptr;
    QPushButton* Btn_Lyrics1 = nullptr;
    TClickImage* L_VSTi = nullptr;
    TClickImage* L_ControllerOverview = nullptr;
    TClickImage* L_TrackEqualizer = nullptr;
    QLabel* L_DebugTiming = nullptr;
    QLabel* L_DebugTimingShow = nullptr;
    QLabel* BaseTempo = nullptr;      // tempo display
    QLabel* L_Transpose = nullptr;    // transposition display
    TBitmapButton* Btn_Loop = nullptr;
    QSlider* TrackBar = nullptr;      // song position
    QLabel* L_MidiRouting = nullptr;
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
    QPlainTextEdit* MyMemo = nullptr;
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
    // Twins of the Yamaha panel's buttons on its compact copy, with the same tags and handlers.
    TBitmapButton* Btn_YamahaMinReverb = nullptr;
    TBitmapButton* Btn_YamahaMinChorus = nullptr;
    std::array<TBitmapButton*, 7> Btn_YamahaMinDSP{};   // Btn_YamahaMinDSP1 .. 7
    TBitmapButton* Btn_YamahaMinMasterEQ = nullptr;
    TBitmapButton* Btn_YamahaMinVocalHarmony = nullptr;
    TBitmapButton* Btn_YamahaMinVocalEffect = nullptr;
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
    QProgressBar* ProgressBar = nullptr;   // progress of creating effect windows during a load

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
    QAction* PMF_MultiModeDorwick = nullptr;
    QAction* PMF_YamahaConverter = nullptr;
    QAction* PMF_MultiProduction = nullptr;
    QAction* PMF_PelloraProduction = nullptr;
    QAction* PMF_Counters = nullptr;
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
    QAction* PME_MidiShorter = nullptr;
    QAction* PME_Revoicer = nullptr;
    QAction* PME_RangeMessage = nullptr;
    QMenu* PME_Drums = nullptr;
    QAction* PMED_ShowMainDrumEditor = nullptr;
    QAction* PMED_ShowSecDrumEditor = nullptr;
    QAction* PMED_ShowThirdDrumEditor = nullptr;
    QAction* PMED_Sep = nullptr;
    QAction* PMED_DrumSplitter = nullptr;
    QAction* PMED_DrumMerger = nullptr;
    QMenu* PM_Drums = nullptr;   // the drum button's menu; each item twins a PMED_ item
    QAction* PMD_ShowMainDrumEditor = nullptr;
    QAction* PMD_ShowSecDrumEditor = nullptr;
    QAction* PMD_ShowThirdDrumEditor = nullptr;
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
    QTimer* DisplayMessageTimer = nullptr;   // one shot, 500 ms

    // Titles of the file dialogs.
    QString OpenDialogTitle = QString::fromUtf8("Öffnen");
    QString SaveDialogTitle = "Speichern";
    QString OpenRegDialogTitle = "Einstellungen importieren ...";
    QString SaveRegDialogTitle = " Einstellungen exportieren ...";

    // --- Opening a song (QV_Main_Open.cpp) ---
    bool MidifileConverted = false;
    bool InstrumentChanged = false;   // port 0's model changed since the song was loaded
    bool AutoBackupChanged = false;   // the song changed since the last backup
    QString AutoBackupFileName;
    QString LoopStartMTC;
    QString LoopEndMTC;
    bool LoopDataChanged = false;
    bool VSTiInUse = false;        // a software instrument plays the song (audio export possible)
    bool VSTiOnly = false;
    bool Loading = false;          // a load is running: commands that need the song wait
    QStringList LastLoadSteps;     // the steps the last load ran, in order, for diagnosis
    std::vector<double> LastLoadStepMs;   // the processor time each of them took
    void LoadStep(const char* Name);
    // Loads FileToOpen, or with CreateNew the new-song dialog's empty song, as the loaded song.
    // A file that cannot be opened or is too short is reported here; reader errors are raised.
    void OpenMidiFile(const QString& FileToOpen, bool CreateNew);
    // The open command's window steps, as hooks of the song engine's load chain.
    TLoadHooks LoadHooks();
    void SetLoopAndTransportDefaults();
    void ShowLoadedSong();     // track names, active strip, recording, range and undo items
    void ResetSongDialogs();   // the dialogs holding song data; the first song's windows
    // The open command's whole load inside an error trap, then the recent-files list.
    void DoOpenMidifile(const QString& NewMidifile);
    // Shows MidiFileName in L_FileName, the whole path as its tooltip.
    void ShowSongFileName();
    void DoOpenProject(const QString& NewProject);
    void PMF_MidifileNewClick();
    // Opens the new-song dialog's song and sets the File menu for it. Errors of the open are
    // swallowed here: the song then counts as not loaded.
    void NewSongFromDialog();
    void PMF_MidifileOpenClick();
    void PMF_ProjectOpenClick();
    void PMF_Midifile1Click(int Index);   // a recent-files entry
    void PMF_PropertiesClick();
    // Save writes the song under its name in the format it was read in; Save as asks for a name.
    void PMF_MidifileSaveClick();
    void PMF_MidifileSaveAsClick();
    void PMF_ProjectSaveClick();
    void PMF_ProjectSaveAsClick();
    // Removes the lyric events of LyricsTrack (its first event stays).
    void DeleteLyrics();
    // Effect windows of port 0's model, created or reset for the next song.
    virtual void PrepareEffectWindows();
    // Bank select MSB and LSB before every program change, channel activity, channel 10's program.
    void PrepareProgramChanges();
    void AutoBackupTimerTimer();
    void AutoloadTimerTimer();

    TVrTimer* AutoBackupTimer = nullptr;
    // Enables the range commands and shows the note check's message as the song check left them.
    void ApplyRangeCommandState();
    // A bank select LSB given a value: it is sent and written from now on.
    static void SetBankLsb(PtrMidiEvent E, std::uint8_t Value);

    // --- Tracks editor and recording (QV_Main_Tracks.cpp) ---
    // The tracks editor command: makes the window visible and populates it, or closes it when it
    // is populated. The populated mark is PME_TracksEditor's data (1 populated, 0 not).
    void PME_TracksEditorClick();
    void TracksEditorClosed();
    void PopulateTracksEditor();
    void ChannelStripActivated(int MidiIndex);
    void UndoCommandChanged();

    // --- Channel state after loading (QV_Main_Channels.cpp, QV_Main_DrumRepair.cpp,
    //     QV_Main_DrumParts.cpp, QV_Main_DrumWindows.cpp, QV_Main_EffectWindows.cpp) ---
    // The per-channel state the windows read, rebuilt after the song's opening events are complete:
    // tables reset, first values, default controllers, statistics, volumes, channel-10 repair,
    // drum parts, strip captions and the drum notes in use.
    void BuildChannelState();
    void ResetDrumAndParameterTables();
    // Switched-off anchor events with default values for the first controllers an active channel
    // lacks (volume, pan, expression, sound controllers, effect sends, modulation).
    void InsertDefaultControllers();
    // Velocity statistics per channel (NotesVelocities) and note-number statistics per track; walks
    // the song unless given the notes tallied already.
    void GatherVelocityStatistics(const TNoteTally* Tallied = nullptr);
    void ShowVolumes();
    // Channel 10's first bank select and program made a drum-kit choice the model on its port knows.
    void RepairDrumChannel();
    // Drum parts from the bank select on each channel's model, then from instrument SysEx.
    void FindDrumPartsFromBankSelect();
    void FindDrumPartsFromSysex();
    void ShowChannelCaptions();
    // Which notes each channel plays, their counts and mean velocities; no notes, no drum part.
    // Walks the song unless given the notes tallied already.
    void CountDrumNotes(const TDrumNoteTally* Tallied = nullptr);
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
    // Stores the place, size and visibility of every window and the editors' view values.
    void WriteWindowSettings();
    // The places of the models' effect windows that exist, below each model's key.
    void WriteEffectWindowPlaces();

    // Shows the recent files (LastMidifilesList, at most 9) in the File menu.
    void UpdateRecentFilesMenu();

    // --- Settings menu ---
    void PMS_ShowSettingsClick();
    void FillVocalHarmonyLists(TOptionsForm* F);
    // What the options dialog's OK asks of the main window (QV_Main_Options.cpp).
    void ShowRoutingPanel();      // routing panel and port label
    void OptionsEffectPanel();    // effect panel of port 0's model
    void OptionsDiscardSong();    // stops, closes the song's windows and discards the song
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

    // --- Main window commands (QV_Main_Commands.cpp) ---
    QString MessageToBeDisplayed;   // shown once by DisplayMessageTimer
    void Btn_FileClick();
    void Btn_EditClick();
    void Menu_SoundsClick();
    void Menu_LyricsClick();
    void Btn_EventEditorMouseDown(Qt::MouseButton Button);
    void Btn_SwitchDesignClick();
    void L_VSTiMouseDown(Qt::MouseButton Button);
    void L_ControllerOverviewClick();
    void L_TrackEqualizerClick();
    void PMH_ManualClick();
    // Files dropped on the window: only the first counts (".mid" opens, ".instr" switches).
    void DropedAFileDropFiles(const QStringList& Files);
    void DisplayMessageTimerTimer();
    // The twins' font colour while on: aqua in the compact window with its gauge colour, else orange.
    QColor ToggleOnColor() const;

    // --- Voice browsers (QV_Main_Patch.cpp) ---
    // The browsers of the routed instruments; made at the first use, after the player.
    TVoiceBrowsers& Browsers();
    // The slot's voice name from the browser of its port's instrument ("???" without a program).
    QString PatchName(int MidiIndex) override;
    // The caption of a drum-kit editor's menu items (Editor 0 main, 1 second, 2 third).
    void UpdateDrumEditorMenuCaption(int Editor);

    // --- Patch-change insertion (QV_Main_Patch.cpp) ---
    // Writes bank select MSB 0, LSB 0 and program 0 for channel MidiIndex (0-15) at
    // PatchPosition + 4 * MidiIndex - 4, -2 and + 0 ticks. Raises EMidiError when memory runs out.
    void InsertPatch(int MidiIndex, int PatchPosition);

    // --- Instrument file and instrument switch (QV_Main_Instrument.cpp) ---
    // Switches output port 0 to the model named in an ".instr" file; reports only by message boxes.
    void LoadInstrumentFile(const QString& FileName);
    // Effect buttons released, loop off, tempo and transposition at their defaults and, when a
    // song was loaded, the discarded file label and the volumes back at 100.
    void ShowSongDiscarded(bool WasLoaded);
    // Shows the effect panel and buttons that suit instrument value Value on port 0.
    void LayoutEffectPanels(int Value);

    // --- Effect window buttons (QV_Main_Effects.cpp) ---
    void Btn_YamahaDSP1Click(QObject* Sender);
    void Btn_YamahaVocalHarmonyClick();
    void Btn_YamahaVocalEffectClick();
    void Btn_GenosDSP1Click(QObject* Sender);
    void Btn_GenosReverbClick();
    void Btn_GenosChorusClick();
    void Btn_GenosMasterEQClick();
    void Btn_GenosVocalHarmonyClick();
    void Btn_GenosVocalEffectClick();
    // The effect windows of one model as the buttons reach them; empty for models without.
    struct TModelFxWindows
    {
        enum TPanel { YamahaDSP, Motif, Genos } Panel = YamahaDSP;
        TEffectForm *Chorus = nullptr, *Reverb = nullptr, *DSP1 = nullptr, *MultiPart = nullptr;
        TEffectForm *MasterEQ = nullptr, *MasterFX = nullptr, *Variation = nullptr;
        TEffectForm *VocalHarmony = nullptr, *VocalEffect = nullptr;
        bool HasMasterEQ = false;              // the Yamaha panel's EQ button serves this model
        TYamahaDSPSlot* Blocks = nullptr;      // insertion blocks in their order
        int BlockCount = 0;                    // blocks in use
        std::array<TMotifXSDSPArray, 32>* Inserts = nullptr;   // Motif XS and XF: 2p insert A, 2p+1 B
    };
    std::optional<TModelFxWindows> FxWindowsOf(int Value);
    // Hides the effect windows a switch of port 0's model leaves behind.
    void HideEffectWindowsOnSwitch(int Value);

    // --- Drum window commands (QV_Main_Drums.cpp) ---
    void Btn_DrumsMouseDown(Qt::MouseButton Button);
    void Btn_DrumsMouseUp();
    // Ctrl+D and the drum button: shows or hides the first drum editor.
    void ToggleFirstDrumEditor();
    void PMD_ShowMainDrumEditorClick();
    void PMD_ShowSecDrumEditorClick();
    void PMD_ShowThirdDrumEditorClick();
    void PMED_DrumSplitterClick();
    void PMED_DrumMergerClick();
    // Brings a drum window to the front, or shows it with its solo label coloured by the channel.
    void ShowDrumWindow(QWidget* Window, QLabel* Solo, int Channel, bool SetsButton);

    // --- Effect windows of the models, by block ---
    bool UseYamahaMasterEQ = false;       // YamahaMasterEQ as it was when the song was loaded
    bool UseYamahaVocalHarmony = false;   // YamahaVocalHarmony likewise
    // The insertion-block slots of the model with this tag ("Tyros4"), as many as its row of the
    // effect-model table has blocks; empty for a tag the table does not know.
    std::span<TYamahaDSPSlot> DSPArray(const QString& Tag);
    // Whether the setting that opens a model's effect windows (Yamaha, Motif, Korg) is on.
    bool EffectGateOpen(TEffectGate Gate) const;

    // --- Channel strips (QV_Mixer*.cpp): the mixer, and its routines other windows call ---
    TMixer* Mixer = nullptr;
    // Strip MidiIndex (0-15) becomes the active channel; a strip without events is refused.
    void SetMidiChannel(int MidiIndex);

    // --- The main window's own keys (QV_Main_Keys.cpp); Key is a virtual-key code. The window sees
    // every key before its focused control; the keys it does not use go to the virtual keyboard.
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void FormKeyPress(QObject* Sender, QChar& Key);
    void FormKeyUp(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void InstallKeyPreview();
    void MoveBarMouseDown(Qt::MouseButton Button);
    // The wheel (Direction 1 up, -1 down) at Pos of the window moves the slider under it: a
    // fader, a controller of the active strip or the velocity editor's range.
    void FormMouseWheel(int Direction, QPoint Pos, Qt::KeyboardModifiers Shift, Qt::MouseButtons Buttons);
    void SetControllerPanelHeight(int MidiOutIndex);   // output port 0-99
    void UpdateMuteButtons();
    void UpdateSoloButtons(int MidiIndex);
    void DoMute(int MidiIndex);
    void DoSolo(int MidiIndex);
    void CalculateLoopPoints();
    void Btn_LoopClick();
    // Level gauge of strip MidiChannel (0-15; above does nothing) at Value 0-127.
    void DisplayVolume(int MidiChannel, int Value);

    // --- Transport, display timer and song-position bar (QV_Transport*.cpp) ---
    TBitmapButton* PlayButton = nullptr;
    TBitmapButton* StopButton = nullptr;
    TBitmapButton* RewButton = nullptr;
    TBitmapButton* ForwButton = nullptr;
    TBitmapButton* RecButton = nullptr;
    QLabel* SongPosition = nullptr;       // measure and beat, "1:01" at the start
    QTimer* DisplayTimer = nullptr;       // 51 ms while playing
    QTimer* TransportTimer = nullptr;     // 50 ms while winding
    int PlayButtonTag = 0;                // 1 after Play started playback
    int DisplayTimerTag = 0;              // re-entrancy guards of the two timers
    int TransportTimerTag = 0;
    std::int8_t TransportDirection = 0;   // -1 rewind, +1 forward
    bool PlayingBeforeSeek = false;
    int TrackBarPosition = 0;             // the bar's last drawn step, 0-447
    // Lyric cursor: last syllable shown (-1 before the first), its line, and the selection.
    int CurrentHyphen = -1;
    int CurrentLine = 0;
    bool FirstLine = true;
    int FirstVisibleLine = 0;
    int StopCol = 0;
    void PlayButtonClick();
    void StopButtonClick();
    void StopButtonMouseDown(Qt::MouseButton Button);
    void StopButtonMouseUp(Qt::MouseButton Button);
    void RewButtonMouseDown(Qt::MouseButton Button);
    void RewButtonMouseUp(Qt::MouseButton Button);
    void ForwButtonMouseDown(Qt::MouseButton Button);
    void ForwButtonMouseUp(Qt::MouseButton Button);
    void RecButtonMouseDown(Qt::MouseButton Button);
    // Writes the player's timing trace beside the song (when it holds lines) and clears it.
    void SaveMidiTimingLog();
    void DisplayTimerTimer();
    void TrackBarMouseDown(Qt::MouseButton Button, int X);
    void TrackBarChange();
    void TrackBarMouseUp(Qt::MouseButton Button);
    void TransportTimerTimer();
    void ShowTBLyrics();
    // --- Lyrics displays (QV_Main_Lyrics.cpp) ---
    // Reads the syllables again, writes the XF chords over them (or a beat sheet) and fills the
    // main window's memo and the lyrics window's; the cursor goes back to the start.
    void ReadAndShowLyrics();
    // The chord lines of the lyrics for the current transposition; both memos are refreshed.
    void TextTransposeChange();
    std::vector<int> LyricsLineLength{0};   // where each memo line starts, one closing 0
    int IsExtChordLine(const QString& TextString) const;
    bool IsChordLineText(const QString& TextString) const;
    // The bar's range after a load: 0 to the song length in ms, at 0, without locating.
    void ResetTrackBar();
    // Global transposition (Transpose_Null's Tag, -9 to +9) and tempo offset (Tempo_Null's Tag,
    // -32 to +32 BPM), and the intelligent-transpose mode buttons.
    void Transpose_MinusClick();
    void Transpose_NullClick();
    void Transpose_PlusClick();
    void IT_Mode1Click(int Mode);
    void Tempo_MinusClick();
    void Tempo_NullClick();
    void Tempo_PlusClick();
    // The global and per-channel transposition to the player; a playing song's notes are silenced.
    void TransposeChange();
    // The tempo offset to the song: at once when stopped, by the playback tick while playing.
    void TempoChange();

    // --- Routing of the active channel, or all channels, to an output port (QV_Routing.cpp) ---
    QMenu* MidiOuts = nullptr;
    bool SetAllMidiOuts = false;   // the Ctrl key was held when the popup opened
    void Panel_MidiRoutingMouseDown(Qt::KeyboardModifiers Shift);
    // Port 0 to MidiRouteElements-1.
    void MidiRoutingItemClick(int Port);

    // --- Commands of modules still waiting to be built (QV_Main_Waiting.cpp) ---
    void PME_ListEditorClick();
    // Opens the event list on the track (format 1) or channel entry (format 0) of channel slot
    // TrackToList the first time, or closes it when it shows.
    void DoOpenListEditor(int TrackToList);
    void PME_KeyEditorClick();
    void DisplayPatchName(int MidiIndex);

protected:
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;

private:
    // Shared pointers: their deleters are fixed where they are made, so this header needs no
    // complete type.
    std::shared_ptr<TBrowserHost> FBrowserHost;
    std::shared_ptr<TVoiceBrowsers> FVoiceBrowsers;
    void OpenWithDialog(bool Project);
    // True when FileName was written; a failure has been shown.
    bool SaveSongAs(const QString& FileName, bool Project);
    // Empty when cancelled, or when the user would not replace an existing file.
    QString AskSaveName(bool Project);
    // Both skip a window that does not exist.
    void WriteWindowPlace(const QString& Name, const QWidget* W, int StoredLeft, int StoredTop, bool WithVis);
    void WriteWindowLayout(const QString& Name, const QWidget* W, int StoredLeft, int StoredTop, bool WithVis);
    void Terminate();
    void ResetRegistry();
    void CreateControls();   // the form: controls, German captions, design positions
    void CreateMenus();
    void ConnectCommands();   // binds the buttons and menu items of the commands units
    // Shows a picture button and its twin on or off and keeps the state in the button's Tag.
    void ShowToggle(TBitmapButton* Button, QPushButton* Twin, bool On);
    std::map<QString, std::vector<TYamahaDSPSlot>> FDSPArrays;
    // Transport internals (QV_Transport*.cpp).
    bool FTrackBarAttached = true;   // the bar's change locates; off while playing
    std::shared_ptr<TSavedChannelValues> FSavedValues;
    void CreateTransport();
    void EndWinding(TBitmapButton* Button, int IdlePicture, Qt::MouseButton MouseButton);
    void StartWinding(TBitmapButton* Button, int HeldPicture, std::int8_t Direction, Qt::MouseButton MouseButton);
    void FinishRecording();
    void SetOutputControlsEnabled(bool Enabled);
    void ResetLyricCursor();
    void ShowLyricSelection(int FirstVisible, int Line, int Length);
    void SaveChannelValues();
    void QueueChangedChannelValues();
    void QueueCurrentChannelValues();
    void SecondStop();
    void EndOfSong();
    void ConnectTempoAndTranspose();
    void ConnectRouting();
    void WriteDrumBank(int Strip, int InstrumValue);
    void ChangeTransposition(int NewValue, bool FromReset);
    void ChangeTempoOffset(int NewValue);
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

// The file label's text: the whole path when it fits in Width pixels, else the file's name in
// full behind as much of its folder as fits ("…der/Songs/My Song.mid"); a name too wide on its
// own is shortened in its middle.
QString FileNameForLabel(const QString& FileName, const QFontMetrics& Metrics, int Width);
// The name the song is saved under: a project's ".qvp" extension becomes ".mid".
QString MidiNameOfProject(const QString& FileName);
// The backup file's name (without extension) for a song saved as SongFileName at Now.
QString BackupFileBaseName(const QString& Folder, const QString& SongFileName, const QDateTime& Now);
// The audio export's file name after choosing filter entry FilterIndex (from 1).
QString ExportFileNameForType(const QString& FileName, int FilterIndex);
// The local files of a drop, in their order; folders and other addresses do not count.
QStringList DroppedFiles(const QMimeData& Data);

// The clamping of a saved window rectangle or position onto Area (see CheckFormLayout).
void ClampFormLayout(int& FrmHeight, int& FrmLeft, int& FrmTop, int& FrmWidth, const QRect& Area);
void ClampFormPosition(int& Left, int& Top, const QRect& Area);
