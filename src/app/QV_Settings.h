#pragma once
// The main window's settings: the routines every window uses to reach the settings store, the
// instrument-model table, and the fields that the start-up reading fills. TMainForm inherits this
// struct, so the settings are read and tested without a window.
#include "app/MyRegistry.h"
#include "song/QV_SongFields.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
class QWidget;

// One instrument model: its display name (compared exactly, capitals included) and its instrument
// value 0-108, the number every subsystem dispatches on.
struct TInstrument
{
    QString Name;
    std::uint8_t Value = 0;
};

constexpr int InstrumentModelCount = 109;

// A window's stored place; -9999 = never placed (centred when first shown).
struct TFormPlace
{
    std::int32_t Left = -9999;
    std::int32_t Top = -9999;
    bool Vis = false;
};

struct TSettingsFields : TSongFields
{
    TSettingsFields();
    ~TSettingsFields() override;

    // Shared by all settings routines, which set every switch and the path before each use.
    TMyRegistry MyRegistry;

    // Settings routines. The program key is "SOFTWARE\Valdrenk\" + ProgramTitle, the model key the
    // program key + "\" + Subdir (which may name a deeper key). Reads and existence tests never
    // create a key and never show anything: a missing or unreadable value gives DefValue. Writes
    // create the key; a refused write shows a warning box "Error" and the caller goes on. No
    // routine lets an error reach its caller.
    bool KeyInUserRegistry(const QString& Key);   // tests for a value named Key, not a subkey
    bool ReadBoolFromUserRegistry(const QString& Key, bool DefValue);
    std::int32_t ReadIntFromUserRegistry(const QString& Key, std::int32_t DefValue);
    QString ReadStrFromUserRegistry(const QString& Key, const QString& DefValue);
    void WriteBoolToUserRegistry(const QString& Key, bool Contens);
    void WriteIntToUserRegistry(const QString& Key, std::int32_t Contens);
    void WriteStrToUserRegistry(const QString& Key, const QString& Contens);
    void DeleteFromRegistry(const QString& Key);
    bool KeyInUserRegistrySubdir(const QString& Subdir, const QString& Key);
    bool ReadBoolFromUserRegistrySubdir(const QString& Subdir, const QString& Key, bool DefValue);
    std::int32_t ReadIntFromUserRegistrySubdir(const QString& Subdir, const QString& Key, std::int32_t DefValue);
    QString ReadStrFromUserRegistrySubdir(const QString& Subdir, const QString& Key, const QString& DefValue);
    void WriteBoolToUserRegistrySubdir(const QString& Subdir, const QString& Key, bool Contens);
    void WriteIntToUserRegistrySubdir(const QString& Subdir, const QString& Key, std::int32_t Contens);
    void WriteStrToUserRegistrySubdir(const QString& Subdir, const QString& Key, const QString& Contens);

    // Fills InstrumentArray from the built-in model table, in display order.
    void FillInstrumentArray();
    // Instrument value of the first model whose name equals Name exactly; nothing when none does.
    std::optional<std::uint8_t> InstrumentValueOfName(const QString& Name) const;

    // Reads every start-up setting into the fields below (and the settings of TSongFields), with
    // its default when it is missing or of another kind. Needs InstrumentArray filled. The main
    // window's creation calls it; it shows nothing and creates no key.
    void ReadStartupSettings();

    // Stores the values of a settings export file below the program key; keys are created as
    // needed, nothing is deleted. A file of the previous major version lands in the current key.
    // False when the file is missing or holds no section of the program's tree (not a settings file).
    bool ImportRegistryFile(const QString& RegFileName);

    // The settings menu's export and import commands (dialogs, questions and messages included).
    // ImportSettings answers true when settings were imported and the program must restart.
    void ExportSettings(QWidget* Parent);
    bool ImportSettings(QWidget* Parent);

    // Pull a saved window place back onto the screen; the main window supplies the screen rule,
    // without a screen they leave the values as they are. -9999 stands for "never placed".
    virtual void CheckFormLayout(std::int32_t& FrmHeight, std::int32_t& FrmLeft, std::int32_t& FrmTop,
                                 std::int32_t& FrmWidth);
    virtual void CheckFormPosition(std::int32_t& Left, std::int32_t& Top);

    // The instrument models in display order (index), each with its instrument value.
    std::array<TInstrument, InstrumentModelCount> InstrumentArray{};

    // The stored port set-up (Delay, Instrument, OutputName); the VST host turns it into MidiRouting.
    std::array<TMidiRouting, 100> MidiRouteLoad{};

    // General behaviour.
    bool AutoBackupEnabled = true;
    bool AutoShowEventEditor = false;
    QStringList ChordTextArray;
    std::int32_t ChordTextArrayElm = 0;
    bool ConfirmTerminate = true;
    QString DestPath;
    bool FilterHarvel = false;
    bool Flag_Dorwick = false;
    bool Flag_RufinTelloway = false;
    bool Flag_Tamsen = false;
    bool Flag_TamsenReverbOver = false;
    // The stored "MultiTrackExport": only whether the export menu item is shown.
    bool MultiTrackExport = false;
    bool PelloSpezial = false;
    QString SourcePath;
    bool UseWorkArea = false;

    // Main-window display; colours are platform colour numbers (low byte red).
    std::int32_t DisplayFontColor = 12695462;
    std::int32_t DisplayFontHeight = -40;
    QString DisplayFontName = QStringLiteral("Times New Roman");
    std::int32_t DisplayFontSize = 30;
    std::int32_t DisplayLevelBack = 1523067;
    std::int32_t DisplayLevelColor = 4817631;
    bool DisplaySpacing = true;
    bool DisplayStripes = true;
    std::int32_t DisplayTickHeight = 2;
    std::int32_t SkinIndex = 2;   // 1 to 6
    bool SmallerMainFormGaugeColor = true;
    bool SmallerMainFormHeight = false;

    // Voices, MIDI input and playback.
    bool AutoProgChange = true;
    QString MidiInputName;
    std::int32_t MidiInputDeviceID = -1;   // the chosen input's device; -1 none
    std::int32_t MidiInputIndex = -1;      // its place in the player's input list; -1 none
    std::uint8_t MidiOutputPriority = 0;
    bool ResetBassDrumReverb = false;
    bool RevoicerExtended = true;
    bool UseGermanChords = false;
    std::int32_t VirtualSynthDelay = 0;
    bool VSTiEnabled = false;

    // Model options.
    bool AlphaGMStructure = false;
    bool KorgDSPsEnabled = false;
    bool Korgi30GMStructure = false;
    bool LimexGMStructure = false;
    bool LimexTE200 = false;
    std::int32_t RolandDefaultMap = 0;
    bool RouteDefaultMap = false;
    bool RolandIntegra7AlwaysNewRouting = false;
    std::array<std::int32_t, 16> RolandIntegra7AudioRouting{};
    bool RolandIntegra7AutoRouting = false;
    bool RolandIntegra7OutputAssign = true;
    std::int32_t RolandIntegra7ReverbLevel = 0;
    bool MotifAlwaysNewRouting = false;
    std::array<std::int32_t, 16> MotifAudioRouting{};
    bool MotifAutoChorus = false;
    bool MotifAutoMasterEQ = false;
    bool MotifAutoMasterFX = false;
    bool MotifAutoPartEQ = false;
    bool MotifAutoReverb = false;
    bool MotifAutoRouting = false;
    bool MotifMasterEQFX = true;
    bool YamahaAutoChorus = false;
    bool YamahaAutoMasterEQ = false;
    bool YamahaAutoRemoveMicVolume = false;
    bool YamahaAutoReverb = false;
    bool YamahaAutoVocalHarmony = false;
    std::int32_t YamahaAutoVocalHarmonyIdx = 1;
    bool YamahaDSPShowAllParams = false;
    std::int32_t YamahaDSPsMaxMeasure = 5;
    bool YamahaMasterEQ = false;
    bool YamahaVocalHarmony = false;

    // Editors.
    bool EventListNaturalOrder = false;
    std::int32_t KeyEditor_CtrlHeight = 128;
    std::int32_t KeyEditor_NoteLengthIdx = 3;
    std::int32_t KeyEditor_QNWidth = 32;
    std::int32_t KeyEditor_RasterIdx = 1;
    std::int32_t KeyEditor_WhiteNoteHeight = 24;

    // Lyrics, recent files and audio export.
    QString ExportMP3DestPath;
    std::int32_t ExportMP3FilterIdx = 8;
    QString ExportWavDestPath;
    std::int32_t ExportWavFilterIdx = 1;
    QStringList LastMidifilesList;   // most recent first
    bool LyricsExtraWindow = true;
    std::int32_t LyricsFontColor = 16777215;
    std::int32_t LyricsFontHeight = -23;
    QString LyricsFontName = QStringLiteral("Courier New");
    std::int32_t LyricsFontSize = 17;
    bool LyricsFormMaximized = true;
    bool LyricsInsertSpaceAtEOL = false;
    std::int32_t LyricsSpotLine = 5;
    bool ShowLyrics = true;
    bool ShowXFChords = true;

    // Saved window places below the program key: -9999 = never placed (centred when first shown).
    std::int32_t ControllerFormLeft = -9999, ControllerFormTop = -9999; bool ControllerFormVis = false;
    std::int32_t DrumsMainFormLeft = -9999, DrumsMainFormTop = -9999; bool DrumsMainFormVis = false;
    std::int32_t DrumsSecFormLeft = -9999, DrumsSecFormTop = -9999; bool DrumsSecFormVis = false;
    std::int32_t DrumsThirdFormLeft = -9999, DrumsThirdFormTop = -9999; bool DrumsThirdFormVis = false;
    std::int32_t EventListFormHeight = -9999, EventListFormLeft = -9999, EventListFormTop = -9999,
                 EventListFormWidth = -9999;
    std::int32_t KeyEditorFormHeight = -9999, KeyEditorFormLeft = -9999, KeyEditorFormTop = -9999,
                 KeyEditorFormWidth = -9999;
    std::int32_t KorgPaXXXPartEQFormLeft = -9999, KorgPaXXXPartEQFormTop = -9999;
    bool KorgPaXXXPartEQFormVis = false;
    std::int32_t LyricsFormHeight = -9999, LyricsFormLeft = -9999, LyricsFormTop = -9999,
                 LyricsFormWidth = -9999;
    bool LyricsFormVis = false;
    std::int32_t MainFormLeft = -9999, MainFormTop = -9999;
    std::int32_t PatchFormLeft = -9999, PatchFormTop = -9999; bool PatchFormVis = false;
    std::int32_t RevoicerFormLeft = -9999, RevoicerFormTop = -9999;
    std::int32_t RolandBK9PartEQFormLeft = -9999, RolandBK9PartEQFormTop = -9999;
    bool RolandBK9PartEQFormVis = false;
    std::int32_t RolandInsertsFormLeft = -9999, RolandInsertsFormTop = -9999;   // stored as "SCInsertsForm..."
    bool RolandInsertsFormVis = false;
    std::int32_t RolandIntegra7PartEQFormLeft = -9999, RolandIntegra7PartEQFormTop = -9999;
    bool RolandIntegra7PartEQFormVis = false;
    std::int32_t TracksEditorFormHeight = 800, TracksEditorFormLeft = -9999, TracksEditorFormTop = -9999,
                 TracksEditorFormWidth = 1333;
    std::int32_t TransposeFormLeft = -9999, TransposeFormTop = -9999;
    std::int32_t VirtualKeysFormLeft = -9999, VirtualKeysFormTop = -9999;

    // Saved places of the models' effect windows by settings key: the model's subkey, "\" and
    // the window's stored name ("Yamaha Tyros4\Dsp2Form"). A missing entry reads as never placed.
    std::map<QString, TFormPlace> EffectWindowPlaces;
    // The place stored for Group below model key Subkey; never placed (-9999) when there is none.
    TFormPlace EffectWindowPlace(const QString& Subkey, const QString& Group) const;

private:
    enum class TRegAccess { Read, Write };
    // Points MyRegistry at the program key (Subdir empty) or a model key, runs Op with it open and
    // closes it again; errors inside Op end there.
    template <typename TOp>
    void WithUserRegistry(const QString& Subdir, TRegAccess Access, TOp&& Op);

    void ReadPlace(const QString& Subdir, const QString& Group, std::int32_t& Left, std::int32_t& Top,
                   bool* Vis);
    void ReadLayout(const QString& Group, std::int32_t& Height, std::int32_t& Left, std::int32_t& Top,
                    std::int32_t& Width, bool* Vis, std::int32_t DefHeight = -9999, std::int32_t DefWidth = -9999);
    void ReadModelWindowPlaces();
    void ReadOutputRouting();
};
