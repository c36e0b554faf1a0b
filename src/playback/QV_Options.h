#pragma once
// The options dialog. The main window fills its controls from the settings before showing it;
// the general switches copy themselves into the dialog's fields; OK, the port and model-option
// handlers and the storing of changed options come with the player's options.
#include <QDialog>
#include <QStringList>
#include <array>
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;

class TOptionsForm : public QDialog
{
    Q_OBJECT
public:
    explicit TOptionsForm(QWidget* Parent = nullptr);
    void FormCreate();
    // Sets every enabled state from the boxes it depends on; the opening fill ends with it.
    void UpdateControls();

    QTabWidget* PageControl = nullptr;
    QWidget* TS_Options = nullptr;
    QWidget* TS_MidiRouting = nullptr;
    QWidget* TS_Integra7AudioRouting = nullptr;
    QWidget* TS_MotifDSPs = nullptr;
    QWidget* TS_MotifAudioRouting = nullptr;
    QWidget* TS_YamahaDSPs = nullptr;

    QCheckBox* CB_SwitchToEnglish = nullptr;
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

    // The values the dialog was opened with.
    QString PrevMainInstrument;
    int MidiDefaultMap = 0;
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
    int VirtualSynthDelay = 0;
    QString VirtualSynthDelayOnEntry;
    QStringList YamahaGenosAutoVocalHarmony;
    QStringList YamahaGenos2AutoVocalHarmony;
    QStringList YamahaPSRS970AutoVocalHarmony;
    QStringList YamahaPSRSX900AutoVocalHarmony;
    QStringList YamahaPSRSX920AutoVocalHarmony;
    QStringList YamahaTyros4AutoVocalHarmony;
    QStringList YamahaTyros5AutoVocalHarmony;

private:
    void CB_AutoSysexClick();
    void CB_RemoveCountInClick();
    void CB_ShowLyricsClick();
    void CB_RouteDefaultMapClick();
};

extern TOptionsForm* OptionsForm;
