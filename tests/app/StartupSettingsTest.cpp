#include "app/QV_Settings.h"
#include "platform/Registry.h"
#include "platform/ScriptedDialogs.h"
#include "support/TempRegistry.h"

#include <QFile>
#include <QVariant>
#include <functional>
#include <gtest/gtest.h>

namespace {
const QString Base = QStringLiteral("SOFTWARE\\Valdrenk\\Tessarine 13");

using TGetter = std::function<QVariant(const TSettingsFields&)>;

// One setting: where it is stored, its default, a value unlike the default, and the field it sets.
struct TSettingCase
{
    const char* Subdir;
    const char* Name;
    QVariant Default;
    QVariant Stored;   // invalid: covered by its own test
    TGetter Field;
};

#define B(F) [](const TSettingsFields& S) { return QVariant(bool(S.F)); }
#define I(F) [](const TSettingsFields& S) { return QVariant(int(S.F)); }
#define T(F) [](const TSettingsFields& S) { return QVariant(QString(S.F)); }
// An effect window's place, kept by its model key and stored name.
#define IP(Key, Group, F) [](const TSettingsFields& S) { return QVariant(int(S.EffectWindowPlace(Key, Group).F)); }
#define BP(Key, Group, F) [](const TSettingsFields& S) { return QVariant(bool(S.EffectWindowPlace(Key, Group).F)); }

const QVariant Yes(true), No(false);
QVariant Num(int N) { return QVariant(N); }
QVariant Txt(const char* S) { return QVariant(QString::fromUtf8(S)); }

// Every setting of the program key, and a sample of the model subkeys' window places.
const std::vector<TSettingCase>& Cases()
{
    static const std::vector<TSettingCase> Table = {
        {"", "AutoBackupEnabled", Yes, No, B(AutoBackupEnabled)},
        {"", "AutoShowEventEditor", No, Yes, B(AutoShowEventEditor)},
        {"", "FilterHarvel", No, Yes, B(FilterHarvel)},
        {"", "DontSaveSMF33", No, Yes, B(DontSaveSMF33)},
        {"", "PelloSpezial", No, Yes, B(PelloSpezial)},
        {"", "Flag_RufinTelloway", No, Yes, B(Flag_RufinTelloway)},
        {"", "Flag_Dorwick", No, Yes, B(Flag_Dorwick)},
        {"", "MTamsenEnabled", No, Yes, B(Flag_Tamsen)},
        {"", "MTamsenReverbOver", No, Yes, B(Flag_TamsenReverbOver)},
        {"", "MultiTrackExport", No, Yes, B(MultiTrackExport)},
        {"", "ConfirmTerminate", Yes, No, B(ConfirmTerminate)},
        {"", "IgnoreDoubleNotes", No, Yes, B(IgnoreDoubleNotes)},
        {"", "InsertSongName", No, Yes, B(InsertSongName)},
        {"", "UseWorkArea", No, Yes, B(UseWorkArea)},
        {"", "DestPath", Txt(""), Txt("D:\\Out\\"), T(DestPath)},
        {"", "SourcePath", Txt(""), Txt("D:\\In"), T(SourcePath)},
        {"", "DisplayFontColor", Num(12695462), Num(255), I(DisplayFontColor)},
        {"", "DisplayFontHeight", Num(-40), Num(-12), I(DisplayFontHeight)},
        {"", "DisplayFontName", Txt("Times New Roman"), Txt("Arial"), T(DisplayFontName)},
        {"", "DisplayFontSize", Num(30), Num(9), I(DisplayFontSize)},
        {"", "DisplayStripes", Yes, No, B(DisplayStripes)},
        {"", "DisplayLevelBack", Num(1523067), Num(1), I(DisplayLevelBack)},
        {"", "DisplayLevelColor", Num(4817631), Num(2), I(DisplayLevelColor)},
        {"", "DisplaySpacing", Yes, No, B(DisplaySpacing)},
        {"", "DisplayTickHeight", Num(2), Num(5), I(DisplayTickHeight)},
        {"", "AutoSysex", Yes, No, B(AutoSysex)},
        {"", "AutoProgChange", Yes, No, B(AutoProgChange)},
        {"", "SysexsOnExtraTrack", No, {}, B(SysexsOnExtraTrack)},
        {"", "MidiInputName", Txt(""), Txt("Port 2"), T(MidiInputName)},
        {"", "RecLatency", Num(3), Num(7), I(RecLatency)},
        {"", "RecMidiMode", Num(1), Num(0), I(RecMidiMode)},
        {"", "RecMidiThru", No, Yes, B(RecMidiThru)},
        {"", "RecQuantize", Num(0), Num(4), I(RecQuantize)},
        {"", "MultiMidi", No, Yes, B(MultiMidi)},
        {"", "MidiInstrument00", Txt("GM Soundset"), Txt("Yamaha Genos"),
         [](const TSettingsFields& S) { return QVariant(S.MidiRouteLoad[0].Instrument); }},
        {"", "MidiOutput00", Txt(""), Txt("USB MIDI"),
         [](const TSettingsFields& S) { return QVariant(S.MidiRouteLoad[0].OutputName); }},
        {"", "AlphaGMStructure", No, Yes, B(AlphaGMStructure)},
        {"", "KorgDSPsEnabled", No, Yes, B(KorgDSPsEnabled)},
        {"", "Korgi30GMStructure", No, Yes, B(Korgi30GMStructure)},
        {"", "LimexGMStructure", No, Yes, B(LimexGMStructure)},
        {"", "LimexTE200", No, Yes, B(LimexTE200)},
        {"", "RolandDefaultMap", Num(0), Num(2), I(RolandDefaultMap)},
        {"", "RouteDefaultMap", No, Yes, B(RouteDefaultMap)},
        {"", "EventListNaturalOrder", No, Yes, B(EventListNaturalOrder)},
        {"", "KeyEditor_CtrlHeight", Num(128), Num(64), I(KeyEditor_CtrlHeight)},
        {"", "KeyEditor_NoteLengthIdx", Num(3), Num(1), I(KeyEditor_NoteLengthIdx)},
        {"", "KeyEditor_QNWidth", Num(32), Num(48), I(KeyEditor_QNWidth)},
        {"", "KeyEditor_RasterIdx", Num(1), Num(2), I(KeyEditor_RasterIdx)},
        {"", "KeyEditor_WhiteNoteHeight", Num(24), Num(12), I(KeyEditor_WhiteNoteHeight)},
        {"", "LyricsExtraWindow", Yes, No, B(LyricsExtraWindow)},
        {"", "ShowLyrics", Yes, No, B(ShowLyrics)},
        {"", "ShowXFChords", Yes, No, B(ShowXFChords)},
        {"", "LyricsFormMaximized", Yes, No, B(LyricsFormMaximized)},
        {"", "LyricsFontColor", Num(16777215), Num(0), I(LyricsFontColor)},
        {"", "LyricsFontHeight", Num(-23), Num(-30), I(LyricsFontHeight)},
        {"", "LyricsFontName", Txt("Courier New"), Txt("Arial"), T(LyricsFontName)},
        {"", "LyricsFontSize", Num(17), Num(20), I(LyricsFontSize)},
        {"", "LyricsInsertSpaceAtEOL", No, Yes, B(LyricsInsertSpaceAtEOL)},
        {"", "LyricsSpotLine", Num(5), Num(1), I(LyricsSpotLine)},
        {"", "MidiOutputPriority", Num(0), Num(2), I(MidiOutputPriority)},
        {"", "MinNoteLength", Num(20), Num(30), I(MinNoteLength)},
        {"", "RevoicerExtended", Yes, No, B(RevoicerExtended)},
        {"", "RolandIntegra7AlwaysNewRouting", No, Yes, B(RolandIntegra7AlwaysNewRouting)},
        {"", "RolandIntegra7AutoRouting", No, Yes, B(RolandIntegra7AutoRouting)},
        {"", "RolandIntegra7AudioRouting00", Num(0), Num(3), I(RolandIntegra7AudioRouting[0])},
        {"", "RolandIntegra7AudioRouting15", Num(0), Num(4), I(RolandIntegra7AudioRouting[15])},
        {"", "RolandIntegra7ReverbLevel", Num(0), Num(90), I(RolandIntegra7ReverbLevel)},
        {"", "IntelligentTranspose", Yes, No, B(IntelligentTranspose)},
        {"", "IntelligentTransposeMode", Num(1), Num(3), I(IntelligentTransp_M)},
        {"", "DisplayActive", Yes, No, B(DisplayActive)},
        {"", "GeneralMidiCheck", Yes, No, B(GeneralMidiCheck)},
        {"", "GrabMidiDriver", Yes, No, B(GrabMidiDriver)},
        {"", "PrevCommandMode", Num(0), Num(2), I(PrevCommandMode)},
        {"", "RemoveCountIn", No, Yes, B(RemoveCountIn)},
        {"", "ResetBassDrumReverb", No, Yes, B(ResetBassDrumReverb)},
        {"", "SaveMidiRunningMode", No, Yes, B(SaveMidiRunningMode)},
        {"", "SkinIndex", Num(2), Num(5), I(SkinIndex)},
        {"", "SmallerMainFormHeight", No, Yes, B(SmallerMainFormHeight)},
        {"", "SmallerMainFormGaugeColor", Yes, No, B(SmallerMainFormGaugeColor)},
        {"", "TraceMidiData", No, Yes, B(TraceMidiData)},
        {"", "TracksEditor_AutoClips", Yes, No, B(TracksEditor_AutoClips)},
        {"", "TracksEditor_QNWidth", Num(3), Num(6), I(TracksEditor_QNWidth)},
        {"", "TracksEditor_VertZoomIndex", Num(2), Num(0), I(TracksEditor_VertZoomIndex)},
        {"", "UseGermanChords", No, Yes, B(UseGermanChords)},
        {"", "VirtualSynthDelay", Num(0), Num(120), I(VirtualSynthDelay)},
        {"", "x64_VSTiEnabled", No, Yes, B(VSTiEnabled)},
        {"", "WordBoxSearch", No, Yes, B(WordBoxSearch)},
        {"", "ExportMP3DestPath", Txt(""), Txt("E:\\mp3"), T(ExportMP3DestPath)},
        {"", "ExportMP3FilterIdx", Num(8), Num(2), I(ExportMP3FilterIdx)},
        {"", "ExportWavDestPath", Txt(""), Txt("E:\\wav"), T(ExportWavDestPath)},
        {"", "ExportWavFilterIdx", Num(1), Num(3), I(ExportWavFilterIdx)},
        {"", "MotifAudioRouting00", Num(0), Num(1), I(MotifAudioRouting[0])},
        {"", "MotifAudioRouting15", Num(0), Num(2), I(MotifAudioRouting[15])},
        {"", "MotifAlwaysNewRouting", No, Yes, B(MotifAlwaysNewRouting)},
        {"", "MotifAutoChorus", No, Yes, B(MotifAutoChorus)},
        {"", "MotifAutoMasterEQ", No, Yes, B(MotifAutoMasterEQ)},
        {"", "MotifAutoMasterFX", No, Yes, B(MotifAutoMasterFX)},
        {"", "MotifAutoPartEQ", No, Yes, B(MotifAutoPartEQ)},
        {"", "MotifAutoReverb", No, Yes, B(MotifAutoReverb)},
        {"", "MotifAutoRouting", No, Yes, B(MotifAutoRouting)},
        {"", "MotifDSPsEnabled", No, Yes, B(MotifDSPsEnabled)},
        {"", "MotifDSPsFromPosition", Num(100), Num(200), I(MotifDSPsFromPosition)},
        {"", "MotifDSPsSysexDelta", Num(4), Num(8), I(MotifDSPsSysexDelta)},
        {"", "MotifMasterEQFX", Yes, No, B(MotifMasterEQFX)},
        {"", "MotifGMSxPosition", Num(20), Num(40), I(MotifGMSxPosition)},
        {"", "MotifXFInsertsDelay", Num(500), Num(250), I(MotifXFInsertsDelay)},
        {"", "MotifXSInsertsDelay", Num(500), Num(260), I(MotifXSInsertsDelay)},
        {"", "YamahaAutoChorus", No, Yes, B(YamahaAutoChorus)},
        {"", "YamahaAutoMasterEQ", No, Yes, B(YamahaAutoMasterEQ)},
        {"", "YamahaAutoRemoveMicVolume", No, Yes, B(YamahaAutoRemoveMicVolume)},
        {"", "YamahaAutoReverb", No, Yes, B(YamahaAutoReverb)},
        {"", "YamahaAutoVocalHarmony", No, Yes, B(YamahaAutoVocalHarmony)},
        {"", "YamahaAutoVocalHarmonyIdx", Num(1), Num(7), I(YamahaAutoVocalHarmonyIdx)},
        {"", "YamahaDSPsEnabled", Yes, No, B(YamahaDSPsEnabled)},
        {"", "YamahaDSPShowAllParams", No, Yes, B(YamahaDSPShowAllParams)},
        {"", "YamahaDSPsFromPosition", Num(100), Num(300), I(YamahaDSPsFromPosition)},
        {"", "YamahaDSPsMaxMeasure", Num(5), Num(9), I(YamahaDSPsMaxMeasure)},
        {"", "YamahaDSPsSysexDelta", Num(4), Num(6), I(YamahaDSPsSysexDelta)},
        {"", "YamahaMasterEQ", No, Yes, B(YamahaMasterEQ)},
        {"", "YamahaVocalHarmony", No, Yes, B(YamahaVocalHarmony)},
        {"", "YamahaXGSxPosition", Num(20), Num(30), I(YamahaXGSxPosition)},
        // Window places under the program key.
        {"", "KorgPaXXXPartEQFormLeft", Num(-9999), Num(11), I(KorgPaXXXPartEQFormLeft)},
        {"", "KorgPaXXXPartEQFormVis", No, Yes, B(KorgPaXXXPartEQFormVis)},
        {"", "ControllerFormTop", Num(-9999), Num(12), I(ControllerFormTop)},
        {"", "ControllerFormVis", No, Yes, B(ControllerFormVis)},
        {"", "DrumsMainFormLeft", Num(-9999), Num(13), I(DrumsMainFormLeft)},
        {"", "DrumsSecFormTop", Num(-9999), Num(14), I(DrumsSecFormTop)},
        {"", "DrumsThirdFormVis", No, Yes, B(DrumsThirdFormVis)},
        {"", "EventListFormHeight", Num(-9999), Num(400), I(EventListFormHeight)},
        {"", "EventListFormWidth", Num(-9999), Num(600), I(EventListFormWidth)},
        {"", "KeyEditorFormLeft", Num(-9999), Num(15), I(KeyEditorFormLeft)},
        {"", "KeyEditorFormWidth", Num(-9999), Num(900), I(KeyEditorFormWidth)},
        {"", "MainFormLeft", Num(-9999), Num(16), I(MainFormLeft)},
        {"", "MainFormTop", Num(-9999), Num(17), I(MainFormTop)},
        {"", "LyricsFormHeight", Num(-9999), Num(300), I(LyricsFormHeight)},
        {"", "LyricsFormVis", No, Yes, B(LyricsFormVis)},
        {"", "PatchFormLeft", Num(-9999), Num(18), I(PatchFormLeft)},
        {"", "PatchFormVis", No, Yes, B(PatchFormVis)},
        {"", "RevoicerFormTop", Num(-9999), Num(19), I(RevoicerFormTop)},
        {"", "RolandBK9PartEQFormVis", No, Yes, B(RolandBK9PartEQFormVis)},
        {"", "RolandIntegra7PartEQFormLeft", Num(-9999), Num(20), I(RolandIntegra7PartEQFormLeft)},
        {"", "SCInsertsFormLeft", Num(-9999), Num(21), I(RolandInsertsFormLeft)},
        {"", "SCInsertsFormTop", Num(-9999), Num(22), I(RolandInsertsFormTop)},
        {"", "SCInsertsFormVis", No, Yes, B(RolandInsertsFormVis)},
        {"", "TracksEditorFormHeight", Num(800), Num(500), I(TracksEditorFormHeight)},
        {"", "TracksEditorFormWidth", Num(1333), Num(1000), I(TracksEditorFormWidth)},
        {"", "TracksEditorFormLeft", Num(-9999), Num(23), I(TracksEditorFormLeft)},
        {"", "TransposeFormLeft", Num(-9999), Num(24), I(TransposeFormLeft)},
        {"", "VirtualKeysFormTop", Num(-9999), Num(25), I(VirtualKeysFormTop)},
        // Window places in the model subkeys, whose names need not be the models' table names.
        {"Yamaha Genos", "ChorusFormLeft", Num(-9999), Num(31), IP("Yamaha Genos", "ChorusForm", Left)},
        {"Yamaha Genos", "Dsp16FormVis", No, Yes, BP("Yamaha Genos", "Dsp16Form", Vis)},
        {"Yamaha Genos2", "VocalHarmonyFormTop", Num(-9999), Num(32), IP("Yamaha Genos2", "VocalHarmonyForm", Top)},
        {"Yamaha Motif-Rack ES", "MasterFXFormLeft", Num(-9999), Num(33), IP("Yamaha Motif-Rack ES", "MasterFXForm", Left)},
        {"Yamaha Motif-Rack XF", "ReverbFormVis", No, Yes, BP("Yamaha Motif-Rack XF", "ReverbForm", Vis)},
        {"Yamaha Motif-Rack XF", "InsertA00FormLeft", Num(-9999), Num(34), I(MotifXFDSPArray[0].FormLeft)},
        {"Yamaha Motif-Rack XF", "InsertB15FormVis", No, Yes, B(MotifXFDSPArray[31].FormVis)},
        {"Yamaha Motif-Rack XS", "InsertB07FormTop", Num(-9999), Num(35), I(MotifXSDSPArray[15].FormTop)},
        {"Yamaha PSR-S900", "Dsp4FormLeft", Num(-9999), Num(36), IP("Yamaha PSR-S900", "Dsp4Form", Left)},
        {"Yamaha PSR-S910", "MultiPartFormTop", Num(-9999), Num(37), IP("Yamaha PSR-S910", "MultiPartForm", Top)},
        {"Yamaha PSR-S950", "ReverbFormVis", No, Yes, BP("Yamaha PSR-S950", "ReverbForm", Vis)},
        {"Yamaha PSR-S970", "VocalEffectFormLeft", Num(-9999), Num(38), IP("Yamaha PSR-S970", "VocalEffectForm", Left)},
        {"Yamaha PSR-SX900", "Dsp6FormTop", Num(-9999), Num(39), IP("Yamaha PSR-SX900", "Dsp6Form", Top)},
        {"Yamaha PSR-SX920", "Dsp16FormLeft", Num(-9999), Num(40), IP("Yamaha PSR-SX920", "Dsp16Form", Left)},
        {"Yamaha Tyros", "Dsp6FormLeft", Num(-9999), Num(41), IP("Yamaha Tyros", "Dsp6Form", Left)},
        {"Yamaha Tyros2", "ChorusFormVis", No, Yes, BP("Yamaha Tyros2", "ChorusForm", Vis)},
        {"Yamaha Tyros3", "Dsp9FormTop", Num(-9999), Num(42), IP("Yamaha Tyros3", "Dsp9Form", Top)},
        {"Yamaha Tyros4", "VocalHarmonyFormLeft", Num(-9999), Num(43), IP("Yamaha Tyros4", "VocalHarmonyForm", Left)},
        {"Yamaha Tyros5", "Dsp7FormVis", No, Yes, BP("Yamaha Tyros5", "Dsp7Form", Vis)},
    };
    return Table;
}

#undef B
#undef I
#undef T
#undef IP
#undef BP

class StartupSettingsTest : public ::testing::Test
{
protected:
    TTempRegistry Temp;
    TScriptedDialogsGuard Shown;
    TSettingsFields S;

    void SetUp() override { S.FillInstrumentArray(); }
    TRegistryStore& Store() { return TRegistryStore::Instance(); }
    void Put(const QString& Subdir, const QString& Name, const QVariant& Value)
    {
        const QString Path = Subdir.isEmpty() ? Base : Base + "\\" + Subdir;
        TRegValue V;
        if (Value.typeId() == QMetaType::Bool)
            V = TRegValue::FromInteger(Value.toBool() ? 1 : 0);
        else if (Value.typeId() == QMetaType::Int)
            V = TRegValue::FromInteger(Value.toInt());
        else
            V = TRegValue::FromString(Value.toString());
        ASSERT_TRUE(Store().Write(Path, Name, V));
    }
};
}

TEST_F(StartupSettingsTest, EmptyStoreGivesEveryDefaultAndStaysEmpty)
{
    S.ReadStartupSettings();
    for (const TSettingCase& Case : Cases()) {
        SCOPED_TRACE(std::string(Case.Subdir) + "\\" + Case.Name);
        EXPECT_EQ(Case.Field(S), Case.Default);
    }
    EXPECT_EQ(S.ChordTextArrayElm, 5);
    EXPECT_EQ(S.ChordTextArray, (QStringList{"*", "Instrumental:", "Intro:", "Refrain:", "Solo:"}));
    EXPECT_TRUE(S.LastMidifilesList.isEmpty());
    EXPECT_TRUE(S.RolandIntegra7OutputAssign);
    for (std::size_t P = 1; P < 100; ++P)
        EXPECT_TRUE(S.MidiRouteLoad[P].Instrument.isEmpty());
    EXPECT_TRUE(Shown->Shown.empty());
    EXPECT_FALSE(QFile::exists(Temp.FileName()));
}

TEST_F(StartupSettingsTest, StoredValuesReachTheirFields)
{
    for (const TSettingCase& Case : Cases())
        if (Case.Stored.isValid())
            Put(Case.Subdir, Case.Name, Case.Stored);
    S.ReadStartupSettings();
    for (const TSettingCase& Case : Cases()) {
        if (!Case.Stored.isValid())
            continue;
        SCOPED_TRACE(std::string(Case.Subdir) + "\\" + Case.Name);
        EXPECT_EQ(Case.Field(S), Case.Stored);
    }
}

TEST_F(StartupSettingsTest, ValuesOfTheWrongKindFallBackToTheirDefaults)
{
    Put("", "SkinIndex", Txt("4"));
    Put("", "DisplayFontName", Num(3));
    Put("", "AutoSysex", Txt("no"));
    S.ReadStartupSettings();
    EXPECT_EQ(S.SkinIndex, 2);
    EXPECT_EQ(S.DisplayFontName, "Times New Roman");
    EXPECT_TRUE(S.AutoSysex);
}

TEST_F(StartupSettingsTest, ExtraSysexTrackNeedsAutomaticSysex)
{
    struct TRow { bool AutoSysex; bool Extra; bool Expected; };
    for (const TRow Row : {TRow{true, true, true}, TRow{false, true, false}, TRow{true, false, false}}) {
        Put("", "AutoSysex", Row.AutoSysex);
        Put("", "SysexsOnExtraTrack", Row.Extra);
        S.ReadStartupSettings();
        EXPECT_EQ(S.SysexsOnExtraTrack, Row.Expected) << Row.AutoSysex << Row.Extra;
    }
}

TEST_F(StartupSettingsTest, SpecialValueRules)
{
    Put("", "KeyEditor_WhiteNoteHeight", Num(0));
    Put("", "RolandIntegra7AutoRouting", No);
    Put("", "MidiOutputPriority", Num(300));
    Put("", "IntelligentTransposeMode", Num(-4));
    S.RolandIntegra7OutputAssign = false;
    S.ReadStartupSettings();
    EXPECT_EQ(S.KeyEditor_WhiteNoteHeight, 24);
    EXPECT_TRUE(S.RolandIntegra7OutputAssign);
    EXPECT_EQ(S.MidiOutputPriority, 255);
    EXPECT_EQ(S.IntelligentTransp_M, 0);
}

TEST_F(StartupSettingsTest, ChordTextsFollowTheirCounter)
{
    Put("", "ChordTextCounter", Num(3));
    Put("", "ChordText0", Txt("Verse:"));
    Put("", "ChordText2", Txt("Bridge:"));
    Put("", "ChordText3", Txt("beyond the counter"));
    S.ReadStartupSettings();
    EXPECT_EQ(S.ChordTextArrayElm, 3);
    EXPECT_EQ(S.ChordTextArray, (QStringList{"Verse:", "", "Bridge:"}));

    Put("", "ChordTextCounter", Num(0));
    S.ReadStartupSettings();
    EXPECT_EQ(S.ChordTextArrayElm, 0);
    EXPECT_TRUE(S.ChordTextArray.isEmpty());

    Put("", "ChordTextCounter", Num(-7));   // damaged: as if never stored
    S.ReadStartupSettings();
    EXPECT_EQ(S.ChordTextArrayElm, 5);
    EXPECT_EQ(S.ChordTextArray.size(), 5);
}

TEST_F(StartupSettingsTest, RecentFilesAreSplitAtTabs)
{
    Put("", "LastMidifilesList", Txt("C:\\Songs\\b.mid\tC:\\Songs\\a.mid"));
    S.ReadStartupSettings();
    EXPECT_EQ(S.LastMidifilesList, (QStringList{"C:\\Songs\\b.mid", "C:\\Songs\\a.mid"}));

    Put("", "LastMidifilesList", Txt(""));
    S.ReadStartupSettings();
    EXPECT_TRUE(S.LastMidifilesList.isEmpty());
}

TEST_F(StartupSettingsTest, FurtherPortsAreReadOnlyWithMultiMidi)
{
    Put("", "MidiInstrument01", Txt("Yamaha Genos"));
    Put("", "MidiOutput01", Txt("Port B"));
    Put("", "MidiInstrument99", Txt("Korg Pa700"));
    S.ReadStartupSettings();
    EXPECT_TRUE(S.MidiRouteLoad[1].Instrument.isEmpty());
    EXPECT_TRUE(S.MidiRouteLoad[1].OutputName.isEmpty());

    Put("", "MultiMidi", Yes);
    S.ReadStartupSettings();
    EXPECT_EQ(S.MidiRouteLoad[1].Instrument, "Yamaha Genos");
    EXPECT_EQ(S.MidiRouteLoad[1].OutputName, "Port B");
    EXPECT_EQ(S.MidiRouteLoad[99].Instrument, "Korg Pa700");
    EXPECT_TRUE(S.MidiRouteLoad[2].Instrument.isEmpty());
    EXPECT_EQ(S.MidiRouteLoad[1].Delay, 0);
}

TEST_F(StartupSettingsTest, EarlierModelNameOfTheFirstPortIsReplaced)
{
    Put("", "MidiInstrument00", Txt("MB Music PRO.MAX/SX"));
    S.ReadStartupSettings();
    EXPECT_EQ(S.MidiRouteLoad[0].Instrument, "MB Music PRO.DX/XS/MAX");
}

namespace {
// Records which places went through the screen rules, and shifts them so the test can see it.
struct TClampingSettings : TSettingsFields
{
    int Layouts = 0;
    void CheckFormLayout(std::int32_t& FrmHeight, std::int32_t& FrmLeft, std::int32_t& FrmTop,
                         std::int32_t& FrmWidth) override
    {
        ++Layouts;
        FrmWidth = std::min(FrmWidth, 1024);
        FrmHeight = std::min(FrmHeight, 700);
    }
    void CheckFormPosition(std::int32_t& Left, std::int32_t& Top) override
    {
        if (Left > 2000)
            Left = 100;
        if (Top > 2000)
            Top = 100;
    }
};
}

TEST_F(StartupSettingsTest, PlacesGoThroughTheScreenRules)
{
    TClampingSettings C;
    C.FillInstrumentArray();
    Put("", "PatchFormLeft", Num(5000));
    Put("Yamaha Tyros5", "ReverbFormTop", Num(3000));
    C.ReadStartupSettings();
    EXPECT_EQ(C.PatchFormLeft, 100);
    EXPECT_EQ(C.EffectWindowPlace("Yamaha Tyros5", "ReverbForm").Top, 100);
    EXPECT_EQ(C.TracksEditorFormWidth, 1024);   // 1333 when nothing is stored, then clamped
    EXPECT_EQ(C.TracksEditorFormHeight, 700);
    EXPECT_EQ(C.Layouts, 4);   // event list, key editor, lyrics and tracks editor
}
