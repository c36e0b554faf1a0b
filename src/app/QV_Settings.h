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
    bool DisplayActive = true;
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
    bool GrabMidiDriver = true;
    bool IntelligentTranspose = true;
    std::uint8_t IntelligentTransp_M = 1;
    QString MidiInputName;
    std::uint8_t MidiOutputPriority = 0;
    bool RecMidiThru = false;
    bool ResetBassDrumReverb = false;
    bool RevoicerExtended = true;
    bool TraceMidiData = false;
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

    // Saved places of the Yamaha effect windows, stored in the model subkeys (named in the comments)
    // under the window name without the model tag: "ChorusFormLeft", "Dsp2FormTop" ...
    // "Yamaha Genos"
    std::int32_t GenosChorusFormLeft = -9999, GenosChorusFormTop = -9999; bool GenosChorusFormVis = false;
    std::int32_t GenosDsp1FormLeft = -9999, GenosDsp1FormTop = -9999; bool GenosDsp1FormVis = false;
    std::int32_t GenosDsp2FormLeft = -9999, GenosDsp2FormTop = -9999; bool GenosDsp2FormVis = false;
    std::int32_t GenosDsp3FormLeft = -9999, GenosDsp3FormTop = -9999; bool GenosDsp3FormVis = false;
    std::int32_t GenosDsp4FormLeft = -9999, GenosDsp4FormTop = -9999; bool GenosDsp4FormVis = false;
    std::int32_t GenosDsp5FormLeft = -9999, GenosDsp5FormTop = -9999; bool GenosDsp5FormVis = false;
    std::int32_t GenosDsp6FormLeft = -9999, GenosDsp6FormTop = -9999; bool GenosDsp6FormVis = false;
    std::int32_t GenosDsp7FormLeft = -9999, GenosDsp7FormTop = -9999; bool GenosDsp7FormVis = false;
    std::int32_t GenosDsp8FormLeft = -9999, GenosDsp8FormTop = -9999; bool GenosDsp8FormVis = false;
    std::int32_t GenosDsp9FormLeft = -9999, GenosDsp9FormTop = -9999; bool GenosDsp9FormVis = false;
    std::int32_t GenosDsp10FormLeft = -9999, GenosDsp10FormTop = -9999; bool GenosDsp10FormVis = false;
    std::int32_t GenosDsp11FormLeft = -9999, GenosDsp11FormTop = -9999; bool GenosDsp11FormVis = false;
    std::int32_t GenosDsp12FormLeft = -9999, GenosDsp12FormTop = -9999; bool GenosDsp12FormVis = false;
    std::int32_t GenosDsp13FormLeft = -9999, GenosDsp13FormTop = -9999; bool GenosDsp13FormVis = false;
    std::int32_t GenosDsp14FormLeft = -9999, GenosDsp14FormTop = -9999; bool GenosDsp14FormVis = false;
    std::int32_t GenosDsp15FormLeft = -9999, GenosDsp15FormTop = -9999; bool GenosDsp15FormVis = false;
    std::int32_t GenosDsp16FormLeft = -9999, GenosDsp16FormTop = -9999; bool GenosDsp16FormVis = false;
    std::int32_t GenosMasterEQFormLeft = -9999, GenosMasterEQFormTop = -9999; bool GenosMasterEQFormVis = false;
    std::int32_t GenosMultiPartFormLeft = -9999, GenosMultiPartFormTop = -9999; bool GenosMultiPartFormVis = false;
    std::int32_t GenosReverbFormLeft = -9999, GenosReverbFormTop = -9999; bool GenosReverbFormVis = false;
    std::int32_t GenosVariationFormLeft = -9999, GenosVariationFormTop = -9999; bool GenosVariationFormVis = false;
    std::int32_t GenosVocalEffectFormLeft = -9999, GenosVocalEffectFormTop = -9999; bool GenosVocalEffectFormVis = false;
    std::int32_t GenosVocalHarmonyFormLeft = -9999, GenosVocalHarmonyFormTop = -9999; bool GenosVocalHarmonyFormVis = false;
    // "Yamaha Genos2"
    std::int32_t Genos2ChorusFormLeft = -9999, Genos2ChorusFormTop = -9999; bool Genos2ChorusFormVis = false;
    std::int32_t Genos2Dsp1FormLeft = -9999, Genos2Dsp1FormTop = -9999; bool Genos2Dsp1FormVis = false;
    std::int32_t Genos2Dsp2FormLeft = -9999, Genos2Dsp2FormTop = -9999; bool Genos2Dsp2FormVis = false;
    std::int32_t Genos2Dsp3FormLeft = -9999, Genos2Dsp3FormTop = -9999; bool Genos2Dsp3FormVis = false;
    std::int32_t Genos2Dsp4FormLeft = -9999, Genos2Dsp4FormTop = -9999; bool Genos2Dsp4FormVis = false;
    std::int32_t Genos2Dsp5FormLeft = -9999, Genos2Dsp5FormTop = -9999; bool Genos2Dsp5FormVis = false;
    std::int32_t Genos2Dsp6FormLeft = -9999, Genos2Dsp6FormTop = -9999; bool Genos2Dsp6FormVis = false;
    std::int32_t Genos2Dsp7FormLeft = -9999, Genos2Dsp7FormTop = -9999; bool Genos2Dsp7FormVis = false;
    std::int32_t Genos2Dsp8FormLeft = -9999, Genos2Dsp8FormTop = -9999; bool Genos2Dsp8FormVis = false;
    std::int32_t Genos2Dsp9FormLeft = -9999, Genos2Dsp9FormTop = -9999; bool Genos2Dsp9FormVis = false;
    std::int32_t Genos2Dsp10FormLeft = -9999, Genos2Dsp10FormTop = -9999; bool Genos2Dsp10FormVis = false;
    std::int32_t Genos2Dsp11FormLeft = -9999, Genos2Dsp11FormTop = -9999; bool Genos2Dsp11FormVis = false;
    std::int32_t Genos2Dsp12FormLeft = -9999, Genos2Dsp12FormTop = -9999; bool Genos2Dsp12FormVis = false;
    std::int32_t Genos2Dsp13FormLeft = -9999, Genos2Dsp13FormTop = -9999; bool Genos2Dsp13FormVis = false;
    std::int32_t Genos2Dsp14FormLeft = -9999, Genos2Dsp14FormTop = -9999; bool Genos2Dsp14FormVis = false;
    std::int32_t Genos2Dsp15FormLeft = -9999, Genos2Dsp15FormTop = -9999; bool Genos2Dsp15FormVis = false;
    std::int32_t Genos2Dsp16FormLeft = -9999, Genos2Dsp16FormTop = -9999; bool Genos2Dsp16FormVis = false;
    std::int32_t Genos2MasterEQFormLeft = -9999, Genos2MasterEQFormTop = -9999; bool Genos2MasterEQFormVis = false;
    std::int32_t Genos2MultiPartFormLeft = -9999, Genos2MultiPartFormTop = -9999; bool Genos2MultiPartFormVis = false;
    std::int32_t Genos2ReverbFormLeft = -9999, Genos2ReverbFormTop = -9999; bool Genos2ReverbFormVis = false;
    std::int32_t Genos2VariationFormLeft = -9999, Genos2VariationFormTop = -9999; bool Genos2VariationFormVis = false;
    std::int32_t Genos2VocalEffectFormLeft = -9999, Genos2VocalEffectFormTop = -9999; bool Genos2VocalEffectFormVis = false;
    std::int32_t Genos2VocalHarmonyFormLeft = -9999, Genos2VocalHarmonyFormTop = -9999; bool Genos2VocalHarmonyFormVis = false;
    // "Yamaha Motif-Rack ES"
    std::int32_t MotifESChorusFormLeft = -9999, MotifESChorusFormTop = -9999; bool MotifESChorusFormVis = false;
    std::int32_t MotifESMasterEQFormLeft = -9999, MotifESMasterEQFormTop = -9999; bool MotifESMasterEQFormVis = false;
    std::int32_t MotifESMasterFXFormLeft = -9999, MotifESMasterFXFormTop = -9999; bool MotifESMasterFXFormVis = false;
    std::int32_t MotifESMultiPartFormLeft = -9999, MotifESMultiPartFormTop = -9999; bool MotifESMultiPartFormVis = false;
    std::int32_t MotifESReverbFormLeft = -9999, MotifESReverbFormTop = -9999; bool MotifESReverbFormVis = false;
    // "Yamaha Motif-Rack XF"
    std::int32_t MotifXFChorusFormLeft = -9999, MotifXFChorusFormTop = -9999; bool MotifXFChorusFormVis = false;
    std::int32_t MotifXFMasterEQFormLeft = -9999, MotifXFMasterEQFormTop = -9999; bool MotifXFMasterEQFormVis = false;
    std::int32_t MotifXFMasterFXFormLeft = -9999, MotifXFMasterFXFormTop = -9999; bool MotifXFMasterFXFormVis = false;
    std::int32_t MotifXFMultiPartFormLeft = -9999, MotifXFMultiPartFormTop = -9999; bool MotifXFMultiPartFormVis = false;
    std::int32_t MotifXFReverbFormLeft = -9999, MotifXFReverbFormTop = -9999; bool MotifXFReverbFormVis = false;
    // "Yamaha Motif-Rack XS"
    std::int32_t MotifXSChorusFormLeft = -9999, MotifXSChorusFormTop = -9999; bool MotifXSChorusFormVis = false;
    std::int32_t MotifXSMasterEQFormLeft = -9999, MotifXSMasterEQFormTop = -9999; bool MotifXSMasterEQFormVis = false;
    std::int32_t MotifXSMasterFXFormLeft = -9999, MotifXSMasterFXFormTop = -9999; bool MotifXSMasterFXFormVis = false;
    std::int32_t MotifXSMultiPartFormLeft = -9999, MotifXSMultiPartFormTop = -9999; bool MotifXSMultiPartFormVis = false;
    std::int32_t MotifXSReverbFormLeft = -9999, MotifXSReverbFormTop = -9999; bool MotifXSReverbFormVis = false;
    // "Yamaha PSR-S900"
    std::int32_t PSRS900ChorusFormLeft = -9999, PSRS900ChorusFormTop = -9999; bool PSRS900ChorusFormVis = false;
    std::int32_t PSRS900Dsp1FormLeft = -9999, PSRS900Dsp1FormTop = -9999; bool PSRS900Dsp1FormVis = false;
    std::int32_t PSRS900Dsp2FormLeft = -9999, PSRS900Dsp2FormTop = -9999; bool PSRS900Dsp2FormVis = false;
    std::int32_t PSRS900Dsp3FormLeft = -9999, PSRS900Dsp3FormTop = -9999; bool PSRS900Dsp3FormVis = false;
    std::int32_t PSRS900Dsp4FormLeft = -9999, PSRS900Dsp4FormTop = -9999; bool PSRS900Dsp4FormVis = false;
    std::int32_t PSRS900MultiPartFormLeft = -9999, PSRS900MultiPartFormTop = -9999; bool PSRS900MultiPartFormVis = false;
    std::int32_t PSRS900ReverbFormLeft = -9999, PSRS900ReverbFormTop = -9999; bool PSRS900ReverbFormVis = false;
    // "Yamaha PSR-S910"
    std::int32_t PSRS910ChorusFormLeft = -9999, PSRS910ChorusFormTop = -9999; bool PSRS910ChorusFormVis = false;
    std::int32_t PSRS910Dsp1FormLeft = -9999, PSRS910Dsp1FormTop = -9999; bool PSRS910Dsp1FormVis = false;
    std::int32_t PSRS910Dsp2FormLeft = -9999, PSRS910Dsp2FormTop = -9999; bool PSRS910Dsp2FormVis = false;
    std::int32_t PSRS910Dsp3FormLeft = -9999, PSRS910Dsp3FormTop = -9999; bool PSRS910Dsp3FormVis = false;
    std::int32_t PSRS910Dsp4FormLeft = -9999, PSRS910Dsp4FormTop = -9999; bool PSRS910Dsp4FormVis = false;
    std::int32_t PSRS910MultiPartFormLeft = -9999, PSRS910MultiPartFormTop = -9999; bool PSRS910MultiPartFormVis = false;
    std::int32_t PSRS910ReverbFormLeft = -9999, PSRS910ReverbFormTop = -9999; bool PSRS910ReverbFormVis = false;
    // "Yamaha PSR-S950"
    std::int32_t PSRS950ChorusFormLeft = -9999, PSRS950ChorusFormTop = -9999; bool PSRS950ChorusFormVis = false;
    std::int32_t PSRS950Dsp1FormLeft = -9999, PSRS950Dsp1FormTop = -9999; bool PSRS950Dsp1FormVis = false;
    std::int32_t PSRS950Dsp2FormLeft = -9999, PSRS950Dsp2FormTop = -9999; bool PSRS950Dsp2FormVis = false;
    std::int32_t PSRS950Dsp3FormLeft = -9999, PSRS950Dsp3FormTop = -9999; bool PSRS950Dsp3FormVis = false;
    std::int32_t PSRS950Dsp4FormLeft = -9999, PSRS950Dsp4FormTop = -9999; bool PSRS950Dsp4FormVis = false;
    std::int32_t PSRS950MultiPartFormLeft = -9999, PSRS950MultiPartFormTop = -9999; bool PSRS950MultiPartFormVis = false;
    std::int32_t PSRS950ReverbFormLeft = -9999, PSRS950ReverbFormTop = -9999; bool PSRS950ReverbFormVis = false;
    // "Yamaha PSR-S970"
    std::int32_t PSRS970ChorusFormLeft = -9999, PSRS970ChorusFormTop = -9999; bool PSRS970ChorusFormVis = false;
    std::int32_t PSRS970Dsp1FormLeft = -9999, PSRS970Dsp1FormTop = -9999; bool PSRS970Dsp1FormVis = false;
    std::int32_t PSRS970Dsp2FormLeft = -9999, PSRS970Dsp2FormTop = -9999; bool PSRS970Dsp2FormVis = false;
    std::int32_t PSRS970Dsp3FormLeft = -9999, PSRS970Dsp3FormTop = -9999; bool PSRS970Dsp3FormVis = false;
    std::int32_t PSRS970Dsp4FormLeft = -9999, PSRS970Dsp4FormTop = -9999; bool PSRS970Dsp4FormVis = false;
    std::int32_t PSRS970MasterEQFormLeft = -9999, PSRS970MasterEQFormTop = -9999; bool PSRS970MasterEQFormVis = false;
    std::int32_t PSRS970MultiPartFormLeft = -9999, PSRS970MultiPartFormTop = -9999; bool PSRS970MultiPartFormVis = false;
    std::int32_t PSRS970ReverbFormLeft = -9999, PSRS970ReverbFormTop = -9999; bool PSRS970ReverbFormVis = false;
    std::int32_t PSRS970VocalEffectFormLeft = -9999, PSRS970VocalEffectFormTop = -9999; bool PSRS970VocalEffectFormVis = false;
    std::int32_t PSRS970VocalHarmonyFormLeft = -9999, PSRS970VocalHarmonyFormTop = -9999; bool PSRS970VocalHarmonyFormVis = false;
    // "Yamaha PSR-SX900"
    std::int32_t PSRSX900ChorusFormLeft = -9999, PSRSX900ChorusFormTop = -9999; bool PSRSX900ChorusFormVis = false;
    std::int32_t PSRSX900Dsp1FormLeft = -9999, PSRSX900Dsp1FormTop = -9999; bool PSRSX900Dsp1FormVis = false;
    std::int32_t PSRSX900Dsp2FormLeft = -9999, PSRSX900Dsp2FormTop = -9999; bool PSRSX900Dsp2FormVis = false;
    std::int32_t PSRSX900Dsp3FormLeft = -9999, PSRSX900Dsp3FormTop = -9999; bool PSRSX900Dsp3FormVis = false;
    std::int32_t PSRSX900Dsp4FormLeft = -9999, PSRSX900Dsp4FormTop = -9999; bool PSRSX900Dsp4FormVis = false;
    std::int32_t PSRSX900Dsp5FormLeft = -9999, PSRSX900Dsp5FormTop = -9999; bool PSRSX900Dsp5FormVis = false;
    std::int32_t PSRSX900Dsp6FormLeft = -9999, PSRSX900Dsp6FormTop = -9999; bool PSRSX900Dsp6FormVis = false;
    std::int32_t PSRSX900MasterEQFormLeft = -9999, PSRSX900MasterEQFormTop = -9999; bool PSRSX900MasterEQFormVis = false;
    std::int32_t PSRSX900MultiPartFormLeft = -9999, PSRSX900MultiPartFormTop = -9999; bool PSRSX900MultiPartFormVis = false;
    std::int32_t PSRSX900ReverbFormLeft = -9999, PSRSX900ReverbFormTop = -9999; bool PSRSX900ReverbFormVis = false;
    std::int32_t PSRSX900VariationFormLeft = -9999, PSRSX900VariationFormTop = -9999; bool PSRSX900VariationFormVis = false;
    std::int32_t PSRSX900VocalEffectFormLeft = -9999, PSRSX900VocalEffectFormTop = -9999; bool PSRSX900VocalEffectFormVis = false;
    std::int32_t PSRSX900VocalHarmonyFormLeft = -9999, PSRSX900VocalHarmonyFormTop = -9999; bool PSRSX900VocalHarmonyFormVis = false;
    // "Yamaha PSR-SX920"
    std::int32_t PSRSX920ChorusFormLeft = -9999, PSRSX920ChorusFormTop = -9999; bool PSRSX920ChorusFormVis = false;
    std::int32_t PSRSX920Dsp1FormLeft = -9999, PSRSX920Dsp1FormTop = -9999; bool PSRSX920Dsp1FormVis = false;
    std::int32_t PSRSX920Dsp2FormLeft = -9999, PSRSX920Dsp2FormTop = -9999; bool PSRSX920Dsp2FormVis = false;
    std::int32_t PSRSX920Dsp3FormLeft = -9999, PSRSX920Dsp3FormTop = -9999; bool PSRSX920Dsp3FormVis = false;
    std::int32_t PSRSX920Dsp4FormLeft = -9999, PSRSX920Dsp4FormTop = -9999; bool PSRSX920Dsp4FormVis = false;
    std::int32_t PSRSX920Dsp5FormLeft = -9999, PSRSX920Dsp5FormTop = -9999; bool PSRSX920Dsp5FormVis = false;
    std::int32_t PSRSX920Dsp6FormLeft = -9999, PSRSX920Dsp6FormTop = -9999; bool PSRSX920Dsp6FormVis = false;
    std::int32_t PSRSX920Dsp7FormLeft = -9999, PSRSX920Dsp7FormTop = -9999; bool PSRSX920Dsp7FormVis = false;
    std::int32_t PSRSX920Dsp8FormLeft = -9999, PSRSX920Dsp8FormTop = -9999; bool PSRSX920Dsp8FormVis = false;
    std::int32_t PSRSX920Dsp9FormLeft = -9999, PSRSX920Dsp9FormTop = -9999; bool PSRSX920Dsp9FormVis = false;
    std::int32_t PSRSX920Dsp10FormLeft = -9999, PSRSX920Dsp10FormTop = -9999; bool PSRSX920Dsp10FormVis = false;
    std::int32_t PSRSX920Dsp11FormLeft = -9999, PSRSX920Dsp11FormTop = -9999; bool PSRSX920Dsp11FormVis = false;
    std::int32_t PSRSX920Dsp12FormLeft = -9999, PSRSX920Dsp12FormTop = -9999; bool PSRSX920Dsp12FormVis = false;
    std::int32_t PSRSX920Dsp13FormLeft = -9999, PSRSX920Dsp13FormTop = -9999; bool PSRSX920Dsp13FormVis = false;
    std::int32_t PSRSX920Dsp14FormLeft = -9999, PSRSX920Dsp14FormTop = -9999; bool PSRSX920Dsp14FormVis = false;
    std::int32_t PSRSX920Dsp15FormLeft = -9999, PSRSX920Dsp15FormTop = -9999; bool PSRSX920Dsp15FormVis = false;
    std::int32_t PSRSX920Dsp16FormLeft = -9999, PSRSX920Dsp16FormTop = -9999; bool PSRSX920Dsp16FormVis = false;
    std::int32_t PSRSX920MasterEQFormLeft = -9999, PSRSX920MasterEQFormTop = -9999; bool PSRSX920MasterEQFormVis = false;
    std::int32_t PSRSX920MultiPartFormLeft = -9999, PSRSX920MultiPartFormTop = -9999; bool PSRSX920MultiPartFormVis = false;
    std::int32_t PSRSX920ReverbFormLeft = -9999, PSRSX920ReverbFormTop = -9999; bool PSRSX920ReverbFormVis = false;
    std::int32_t PSRSX920VariationFormLeft = -9999, PSRSX920VariationFormTop = -9999; bool PSRSX920VariationFormVis = false;
    std::int32_t PSRSX920VocalEffectFormLeft = -9999, PSRSX920VocalEffectFormTop = -9999; bool PSRSX920VocalEffectFormVis = false;
    std::int32_t PSRSX920VocalHarmonyFormLeft = -9999, PSRSX920VocalHarmonyFormTop = -9999; bool PSRSX920VocalHarmonyFormVis = false;
    // "Yamaha Tyros"
    std::int32_t Tyros1ChorusFormLeft = -9999, Tyros1ChorusFormTop = -9999; bool Tyros1ChorusFormVis = false;
    std::int32_t Tyros1Dsp1FormLeft = -9999, Tyros1Dsp1FormTop = -9999; bool Tyros1Dsp1FormVis = false;
    std::int32_t Tyros1Dsp2FormLeft = -9999, Tyros1Dsp2FormTop = -9999; bool Tyros1Dsp2FormVis = false;
    std::int32_t Tyros1Dsp3FormLeft = -9999, Tyros1Dsp3FormTop = -9999; bool Tyros1Dsp3FormVis = false;
    std::int32_t Tyros1Dsp4FormLeft = -9999, Tyros1Dsp4FormTop = -9999; bool Tyros1Dsp4FormVis = false;
    std::int32_t Tyros1Dsp5FormLeft = -9999, Tyros1Dsp5FormTop = -9999; bool Tyros1Dsp5FormVis = false;
    std::int32_t Tyros1Dsp6FormLeft = -9999, Tyros1Dsp6FormTop = -9999; bool Tyros1Dsp6FormVis = false;
    std::int32_t Tyros1MultiPartFormLeft = -9999, Tyros1MultiPartFormTop = -9999; bool Tyros1MultiPartFormVis = false;
    std::int32_t Tyros1ReverbFormLeft = -9999, Tyros1ReverbFormTop = -9999; bool Tyros1ReverbFormVis = false;
    // "Yamaha Tyros2"
    std::int32_t Tyros2ChorusFormLeft = -9999, Tyros2ChorusFormTop = -9999; bool Tyros2ChorusFormVis = false;
    std::int32_t Tyros2Dsp1FormLeft = -9999, Tyros2Dsp1FormTop = -9999; bool Tyros2Dsp1FormVis = false;
    std::int32_t Tyros2Dsp2FormLeft = -9999, Tyros2Dsp2FormTop = -9999; bool Tyros2Dsp2FormVis = false;
    std::int32_t Tyros2Dsp3FormLeft = -9999, Tyros2Dsp3FormTop = -9999; bool Tyros2Dsp3FormVis = false;
    std::int32_t Tyros2Dsp4FormLeft = -9999, Tyros2Dsp4FormTop = -9999; bool Tyros2Dsp4FormVis = false;
    std::int32_t Tyros2Dsp5FormLeft = -9999, Tyros2Dsp5FormTop = -9999; bool Tyros2Dsp5FormVis = false;
    std::int32_t Tyros2Dsp6FormLeft = -9999, Tyros2Dsp6FormTop = -9999; bool Tyros2Dsp6FormVis = false;
    std::int32_t Tyros2MultiPartFormLeft = -9999, Tyros2MultiPartFormTop = -9999; bool Tyros2MultiPartFormVis = false;
    std::int32_t Tyros2ReverbFormLeft = -9999, Tyros2ReverbFormTop = -9999; bool Tyros2ReverbFormVis = false;
    // "Yamaha Tyros3"
    std::int32_t Tyros3ChorusFormLeft = -9999, Tyros3ChorusFormTop = -9999; bool Tyros3ChorusFormVis = false;
    std::int32_t Tyros3Dsp1FormLeft = -9999, Tyros3Dsp1FormTop = -9999; bool Tyros3Dsp1FormVis = false;
    std::int32_t Tyros3Dsp2FormLeft = -9999, Tyros3Dsp2FormTop = -9999; bool Tyros3Dsp2FormVis = false;
    std::int32_t Tyros3Dsp3FormLeft = -9999, Tyros3Dsp3FormTop = -9999; bool Tyros3Dsp3FormVis = false;
    std::int32_t Tyros3Dsp4FormLeft = -9999, Tyros3Dsp4FormTop = -9999; bool Tyros3Dsp4FormVis = false;
    std::int32_t Tyros3Dsp5FormLeft = -9999, Tyros3Dsp5FormTop = -9999; bool Tyros3Dsp5FormVis = false;
    std::int32_t Tyros3Dsp6FormLeft = -9999, Tyros3Dsp6FormTop = -9999; bool Tyros3Dsp6FormVis = false;
    std::int32_t Tyros3Dsp7FormLeft = -9999, Tyros3Dsp7FormTop = -9999; bool Tyros3Dsp7FormVis = false;
    std::int32_t Tyros3Dsp8FormLeft = -9999, Tyros3Dsp8FormTop = -9999; bool Tyros3Dsp8FormVis = false;
    std::int32_t Tyros3Dsp9FormLeft = -9999, Tyros3Dsp9FormTop = -9999; bool Tyros3Dsp9FormVis = false;
    std::int32_t Tyros3MasterEQFormLeft = -9999, Tyros3MasterEQFormTop = -9999; bool Tyros3MasterEQFormVis = false;
    std::int32_t Tyros3MultiPartFormLeft = -9999, Tyros3MultiPartFormTop = -9999; bool Tyros3MultiPartFormVis = false;
    std::int32_t Tyros3ReverbFormLeft = -9999, Tyros3ReverbFormTop = -9999; bool Tyros3ReverbFormVis = false;
    // "Yamaha Tyros4"
    std::int32_t Tyros4ChorusFormLeft = -9999, Tyros4ChorusFormTop = -9999; bool Tyros4ChorusFormVis = false;
    std::int32_t Tyros4Dsp1FormLeft = -9999, Tyros4Dsp1FormTop = -9999; bool Tyros4Dsp1FormVis = false;
    std::int32_t Tyros4Dsp2FormLeft = -9999, Tyros4Dsp2FormTop = -9999; bool Tyros4Dsp2FormVis = false;
    std::int32_t Tyros4Dsp3FormLeft = -9999, Tyros4Dsp3FormTop = -9999; bool Tyros4Dsp3FormVis = false;
    std::int32_t Tyros4Dsp4FormLeft = -9999, Tyros4Dsp4FormTop = -9999; bool Tyros4Dsp4FormVis = false;
    std::int32_t Tyros4Dsp5FormLeft = -9999, Tyros4Dsp5FormTop = -9999; bool Tyros4Dsp5FormVis = false;
    std::int32_t Tyros4Dsp6FormLeft = -9999, Tyros4Dsp6FormTop = -9999; bool Tyros4Dsp6FormVis = false;
    std::int32_t Tyros4Dsp7FormLeft = -9999, Tyros4Dsp7FormTop = -9999; bool Tyros4Dsp7FormVis = false;
    std::int32_t Tyros4Dsp8FormLeft = -9999, Tyros4Dsp8FormTop = -9999; bool Tyros4Dsp8FormVis = false;
    std::int32_t Tyros4Dsp9FormLeft = -9999, Tyros4Dsp9FormTop = -9999; bool Tyros4Dsp9FormVis = false;
    std::int32_t Tyros4MasterEQFormLeft = -9999, Tyros4MasterEQFormTop = -9999; bool Tyros4MasterEQFormVis = false;
    std::int32_t Tyros4MultiPartFormLeft = -9999, Tyros4MultiPartFormTop = -9999; bool Tyros4MultiPartFormVis = false;
    std::int32_t Tyros4ReverbFormLeft = -9999, Tyros4ReverbFormTop = -9999; bool Tyros4ReverbFormVis = false;
    std::int32_t Tyros4VocalEffectFormLeft = -9999, Tyros4VocalEffectFormTop = -9999; bool Tyros4VocalEffectFormVis = false;
    std::int32_t Tyros4VocalHarmonyFormLeft = -9999, Tyros4VocalHarmonyFormTop = -9999; bool Tyros4VocalHarmonyFormVis = false;
    // "Yamaha Tyros5"
    std::int32_t Tyros5ChorusFormLeft = -9999, Tyros5ChorusFormTop = -9999; bool Tyros5ChorusFormVis = false;
    std::int32_t Tyros5Dsp1FormLeft = -9999, Tyros5Dsp1FormTop = -9999; bool Tyros5Dsp1FormVis = false;
    std::int32_t Tyros5Dsp2FormLeft = -9999, Tyros5Dsp2FormTop = -9999; bool Tyros5Dsp2FormVis = false;
    std::int32_t Tyros5Dsp3FormLeft = -9999, Tyros5Dsp3FormTop = -9999; bool Tyros5Dsp3FormVis = false;
    std::int32_t Tyros5Dsp4FormLeft = -9999, Tyros5Dsp4FormTop = -9999; bool Tyros5Dsp4FormVis = false;
    std::int32_t Tyros5Dsp5FormLeft = -9999, Tyros5Dsp5FormTop = -9999; bool Tyros5Dsp5FormVis = false;
    std::int32_t Tyros5Dsp6FormLeft = -9999, Tyros5Dsp6FormTop = -9999; bool Tyros5Dsp6FormVis = false;
    std::int32_t Tyros5Dsp7FormLeft = -9999, Tyros5Dsp7FormTop = -9999; bool Tyros5Dsp7FormVis = false;
    std::int32_t Tyros5MasterEQFormLeft = -9999, Tyros5MasterEQFormTop = -9999; bool Tyros5MasterEQFormVis = false;
    std::int32_t Tyros5MultiPartFormLeft = -9999, Tyros5MultiPartFormTop = -9999; bool Tyros5MultiPartFormVis = false;
    std::int32_t Tyros5ReverbFormLeft = -9999, Tyros5ReverbFormTop = -9999; bool Tyros5ReverbFormVis = false;
    std::int32_t Tyros5VocalEffectFormLeft = -9999, Tyros5VocalEffectFormTop = -9999; bool Tyros5VocalEffectFormVis = false;
    std::int32_t Tyros5VocalHarmonyFormLeft = -9999, Tyros5VocalHarmonyFormTop = -9999; bool Tyros5VocalHarmonyFormVis = false;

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
    void ReadModelWindowPlaces(const QString& Subdir);
    void ReadOutputRouting();
};
