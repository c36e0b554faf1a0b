#pragma once
// The options dialog. The main window fills its controls from the settings before showing it;
// the controls and the dialog's own fields hold the edits until OK (Btn_CloseClick), which checks
// the ports first and then copies, stores and applies every changed setting. Cancel and Esc
// close it without applying anything; only the lyrics font and the skin act at once.
#include <QDialog>
#include <QStringList>
#include <memory>
#include <optional>
#include <span>
class QCheckBox;
class QComboBox;
class QFont;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;
struct TSettingsFields;

// What OK and the look handlers do to the other windows. The main window supplies it; without
// one the dialog changes only the settings, the routing and the player's ports.
class TOptionsHost
{
public:
    virtual ~TOptionsHost() = default;
    virtual void StopPlayer() = 0;                  // the stop command, while playing
    virtual void OptionsClosed() = 0;               // OK, Cancel and Esc alike
    virtual void ShowRoutingPanel() = 0;            // routing panel, port label, controller panel
    virtual void IntelligentTransposeChanged() = 0;
    virtual void LyricsExtraWindowChanged() = 0;
    virtual void HideVoiceBrowsers() = 0;
    virtual void SetEffectPanel() = 0;              // for port 0's model and the new options
    virtual void RefreshLyrics() = 0;               // after the chord spelling changed
    virtual void DiscardSong() = 0;                 // after a reload request
    virtual void RefreshVoiceNames() = 0;           // channels on ports above 0
    virtual void Reskin() = 0;                      // SkinIndex changed
    virtual void ApplyLyricsFont() = 0;             // the Lyrics font settings changed
};

// An output choice of an audio-routing grid and the code stored for it.
struct TAudioOutput
{
    const char* Text;
    int Code;
};
// The outputs a grid offers for instrument value Value of port 0 (26, 51 and 69 the Motif
// models, 71 the Integra-7); empty for other models.
std::span<const TAudioOutput> AudioOutputsOf(int Value);
// The text shown for a stored code: "Output L+ R" for a code the model does not offer.
QString AudioOutputText(int Value, int Code);
// The code OK stores for a text; 0 for a text the model does not accept.
int AudioOutputCode(int Value, const QString& Text);

// The Roland default tone maps offered for a model name; empty for a model without them.
QStringList RolandDefaultMaps(const QString& Model);

// The strict number reading of the dialog's fields: an optional minus sign and digits only,
// within the int range. "12a", "1-2", "" and "-" give nothing.
std::optional<int> StrictInt(const QString& Text);

class TOptionsForm : public QDialog
{
    Q_OBJECT
public:
    explicit TOptionsForm(TSettingsFields& Settings, QWidget* Parent = nullptr);
    ~TOptionsForm() override;
    void FormCreate();
    // Sets every enabled state from the boxes it depends on; the opening fill ends with it.
    void UpdateControls();
    void SetHost(std::unique_ptr<TOptionsHost> Host);
    TOptionsHost* Host() const { return FHost.get(); }

    // The model-dependent tabs and boxes for a model name, by the rules each handler applies:
    // K the Korg box, I the Integra-7 tab, M the Motif tabs, Y1 the Yamaha tab, Y23 the Yamaha
    // tab's model-dependent boxes. Shown only while the dialog's AutoSysex is on.
    enum TModelRule { RuleK = 1, RuleI = 2, RuleM = 4, RuleY1 = 8, RuleY23 = 16 };
    void SetModelControls(const QString& Model, int Rules);
    // Offers the Roland default tone maps of Model (rule R), or hides them for other models.
    void SetRolandDefaultMap(const QString& Model);

    // OK: applies everything or, when the ports are refused, nothing.
    void Btn_CloseClick();
    void Btn_CancelClick();

    // Port grid handlers. Row and column count from 0.
    // Items of column 3's drop-down for Row, or nothing when the cell has no editor.
    std::optional<QStringList> ASG_MidiOutputsGetEditorType(int ACol, int ARow) const;
    void ASG_MidiOutputsCheckBoxClick(int ACol, int ARow, bool State);
    void ASG_MidiOutputsComboChange(int ACol, int ARow, const QString& Text);
    void ASG_MidiOutputsEditingDone();
    void CB_MultiMidiClick();
    void CB_MidiOutputChange();
    void CB_InstrumentChange();
    void CB_DefaultMapChange();
    // Items of an audio-routing grid's drop-down (column 1 only).
    std::optional<QStringList> AudioRoutingEditorItems(const QTableWidget* Grid, int ACol) const;

    // The offset field: typing keeps only whole numbers; anything else puts back the text the
    // field had when it got the focus.
    void E_VirtualSynthDelayEnter();
    void E_VirtualSynthDelayChange();

    // Lyrics font and look: act and store at once, whatever OK or Cancel follow.
    void Btn_LyricsFontClick();
    void SetLyricsFont(const QFont& Font);
    void CB_SkinsChange();
    void UpdateInstrumentGUI();

    QTabWidget* PageControl = nullptr;
    QWidget* TS_Options = nullptr;
    QWidget* TS_Midi = nullptr;
    QWidget* TS_MidiRouting = nullptr;
    QWidget* TS_Integra7AudioRouting = nullptr;
    QWidget* TS_MotifDSPs = nullptr;
    QWidget* TS_MotifAudioRouting = nullptr;
    QWidget* TS_YamahaDSPs = nullptr;
    QPushButton* Btn_Close = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    QCheckBox* CB_SwitchToEnglish = nullptr;

    QGroupBox* GB_Special = nullptr;
    QGroupBox* GB_Lyrics = nullptr;
    QGroupBox* GB_Look = nullptr;
    QGroupBox* GB_MidiOutput = nullptr;
    QGroupBox* GB_MidiInput = nullptr;
    QGroupBox* GB_MidiOutputs = nullptr;
    QLabel* L_MidiInput = nullptr;
    QLabel* L_MidiOutput = nullptr;
    QLabel* L_ChooseInstrument = nullptr;
    QLabel* L_Name = nullptr;
    QLabel* L_Visible = nullptr;
    QLabel* L_Default = nullptr;

    QComboBox* CB_MidiInput = nullptr;
    QCheckBox* CB_MidiThru = nullptr;
    QComboBox* CB_MidiOutput = nullptr;
    QTableWidget* ASG_MidiOutputs = nullptr;
    QComboBox* CB_Instrument = nullptr;
    QComboBox* CB_DefaultMap = nullptr;
    QCheckBox* CB_RouteDefaultMap = nullptr;
    QCheckBox* CB_KorgDSPsEnabled = nullptr;
    QCheckBox* CB_LimexTE200 = nullptr;
    QCheckBox* CB_IntelligentTranspose = nullptr;
    QCheckBox* CB_AutoSysex = nullptr;
    QCheckBox* CB_SysexsOnExtraTrack = nullptr;
    QCheckBox* CB_TE_AutoClips = nullptr;
    QCheckBox* CB_AutoProgChange = nullptr;
    QCheckBox* CB_InsertSongname = nullptr;
    QCheckBox* CB_MultiMidi = nullptr;
    QCheckBox* CB_RemoveCountIn = nullptr;
    QCheckBox* CB_RemoveCountInRadical = nullptr;
    QCheckBox* CB_GrabMidiDriver = nullptr;
    QCheckBox* CB_ShowLyrics = nullptr;
    QCheckBox* CB_ShowXFChords = nullptr;
    QPushButton* Btn_LyricsFont = nullptr;
    QCheckBox* CB_LyricsExtraWindow = nullptr;
    QLabel* L_VirtualSynthDelay = nullptr;
    QLineEdit* E_VirtualSynthDelay = nullptr;
    QCheckBox* CB_UseGermanChords = nullptr;
    QCheckBox* CB_Integra7AutoRouting = nullptr;
    QCheckBox* CB_Integra7AlwaysNewRouting = nullptr;
    QTableWidget* ASG_Integra7AudioRouting = nullptr;
    QComboBox* CB_Skins = nullptr;

    QGroupBox* GB_YamahaMotifDSPs = nullptr;
    QGroupBox* GB_MotifAutoFX = nullptr;
    QCheckBox* CB_MotifDSPsEnabled = nullptr;
    QCheckBox* CB_MotifMasterEQFX = nullptr;
    QLabel* L_MotifGMResetPosition = nullptr;
    QLineEdit* E_MotifGMResetPositionMeasure = nullptr;
    QLineEdit* E_MotifGMResetPositionBeat = nullptr;
    QLineEdit* E_MotifGMResetPositionTicks = nullptr;
    QLabel* L_MotifDSPsFromPosition = nullptr;
    QLineEdit* E_MotifDSPsFromPositionMeasure = nullptr;
    QLineEdit* E_MotifDSPsFromPositionBeat = nullptr;
    QLineEdit* E_MotifDSPsFromPositionTicks = nullptr;
    QLabel* L_MotifSysexsDeltaPosition = nullptr;
    QLineEdit* E_MotifSysexsDeltaPosition = nullptr;
    QCheckBox* CB_MotifAutoChorus = nullptr;
    QCheckBox* CB_MotifAutoMasterEQ = nullptr;
    QCheckBox* CB_MotifAutoMasterFX = nullptr;
    QCheckBox* CB_MotifAutoReverb = nullptr;
    QCheckBox* CB_MotifAutoPartEQ = nullptr;
    QCheckBox* CB_MotifAutoRouting = nullptr;
    QCheckBox* CB_MotifAlwaysNewRouting = nullptr;
    QTableWidget* ASG_MotifAudioRouting = nullptr;

    QGroupBox* GB_TyrosDSPs = nullptr;
    QCheckBox* CB_YamahaDSPsEnabled = nullptr;
    QCheckBox* CB_YamahaDSPShowAllParams = nullptr;
    QLabel* L_XGSystemOnPosition = nullptr;
    QLineEdit* E_XGSystemOnPositionMeasure = nullptr;
    QLineEdit* E_XGSystemOnPositionBeat = nullptr;
    QLineEdit* E_XGSystemOnPositionTicks = nullptr;
    QLabel* L_DSPsFromPosition = nullptr;
    QLineEdit* E_DSPsFromPositionMeasure = nullptr;
    QLineEdit* E_DSPsFromPositionBeat = nullptr;
    QLineEdit* E_DSPsFromPositionTicks = nullptr;
    QLabel* L_SysexsDeltaPosition = nullptr;
    QLineEdit* E_SysexsDeltaPosition = nullptr;
    QGroupBox* GB_YamahaAutoFX = nullptr;
    QCheckBox* CB_YamahaMasterEQ = nullptr;
    QCheckBox* CB_YamahaVocalHarmony = nullptr;
    QCheckBox* CB_YamahaAutoChorus = nullptr;
    QCheckBox* CB_YamahaAutoReverb = nullptr;
    QCheckBox* CB_YamahaAutoMasterEQ = nullptr;
    QCheckBox* CB_YamahaAutoRemoveMicVolume = nullptr;
    QCheckBox* CB_YamahaAutoVocalHarmony = nullptr;
    QComboBox* CB_YamahaAutoVocalHarmonyIdx = nullptr;

    // The dialog's copies of the settings, filled when it opens.
    QString PrevMainInstrument;
    int MidiDefaultMap = 0;   // 1-based item of CB_DefaultMap
    bool MidiRouteDefaultMap = false;
    bool IntelligentTranspose = false;
    bool AutoSysex = false;
    bool SysexsOnExtraTrack = false;
    bool TracksEditor_AutoClips = false;
    bool AutoProgChange = false;
    bool InsertSongName = false;
    bool MultiMidi = false;
    bool RemoveCountIn = false;
    bool RemoveCountInRadical = false;
    bool GrabMidiDriver = false;
    bool ShowLyrics = false;
    bool ShowXFChords = false;
    bool LyricsExtraWindow = false;
    int VirtualSynthDelay = 0;   // milliseconds
    QString VirtualSynthDelayOnEntry;
    QStringList YamahaGenosAutoVocalHarmony;
    QStringList YamahaGenos2AutoVocalHarmony;
    QStringList YamahaPSRS970AutoVocalHarmony;
    QStringList YamahaPSRSX900AutoVocalHarmony;
    QStringList YamahaPSRSX920AutoVocalHarmony;
    QStringList YamahaTyros4AutoVocalHarmony;
    QStringList YamahaTyros5AutoVocalHarmony;

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void CB_AutoSysexClick();
    void CB_RemoveCountInClick();
    void CB_ShowLyricsClick();
    void CB_RouteDefaultMapClick();
    void CB_SwitchToEnglishMouseUp();
    void SetEnglishTexts();
    bool German() const;
    QString Txt(const char* German, const char* English) const;   // by the running language
    // The row whose default box is set, or -1.
    int DefaultRow() const;
    bool RowUsed(int Row) const;
    void SetRowChecks(int Row, bool Use, bool Default);
    // Checks the ports and builds the new routing; a refusal's text when a check fails.
    struct TPortPlan;
    std::optional<QString> PlanPorts(TPortPlan& Plan) const;
    void ApplyPorts(const TPortPlan& Plan);
    void ApplyModelOptions(bool& ReloadRequested, bool AutoSysexChanged);
    void Message(const QString& Text);
    void CloseDialog();

    TSettingsFields& FSettings;
    std::unique_ptr<TOptionsHost> FHost;
    bool FSettingGrid = false;   // our own change of a grid cell, not the user's
};

extern TOptionsForm* OptionsForm;
