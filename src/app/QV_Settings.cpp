#include "QV_Settings.h"

#include "song/QV_ProgramTitle.h"
#include "platform/CodePage.h"
#include "platform/Dialogs.h"
#include "platform/Registry.h"
#include "app/QV_RegExport.h"
#include "effects/QV_EffectModels.h"

#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <vector>

namespace {
const QString ProgramKey = QStringLiteral("SOFTWARE\\Valdrenk\\") + ProgramTitle;

// Value names that end in a number below 100 carry it in two digits ("MidiInstrument07").
QString TwoDigits(int N)
{
    return QString::number(N).rightJustified(2, QChar('0'));
}

// A stored value outside 0..255 for a one-byte field is clamped rather than wrapped.
std::uint8_t ToByte(std::int32_t Value)
{
    return static_cast<std::uint8_t>(std::clamp(Value, 0, 255));
}

// Chord texts beyond this are taken as a damaged counter, not as a list to read.
constexpr std::int32_t MaxChordTexts = 1000;

// The lines of a settings file: a byte-order mark selects UTF-8 or UTF-16, otherwise the file is
// Windows-1252; lines end at CR, LF or CR LF.
QStringList ReadTextLines(const QByteArray& Bytes)
{
    QString Text;
    if (Bytes.startsWith("\xEF\xBB\xBF"))
        Text = QString::fromUtf8(Bytes.mid(3));
    else if (Bytes.startsWith("\xFF\xFE"))
        Text = QStringDecoder(QStringConverter::Utf16LE)(Bytes.mid(2));
    else if (Bytes.startsWith("\xFE\xFF"))
        Text = QStringDecoder(QStringConverter::Utf16BE)(Bytes.mid(2));
    else
        Text = DecodeCp1252(std::string_view(Bytes.constData(), static_cast<std::size_t>(Bytes.size())));
    return Text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
}

// Every "\\" pair becomes one "\", scanning from the left; other backslashes stay.
QString Unescaped(const QString& Text)
{
    QString Result;
    Result.reserve(Text.size());
    for (qsizetype I = 0; I < Text.size(); ++I) {
        Result += Text[I];
        if (Text[I] == QChar('\\') && I + 1 < Text.size() && Text[I + 1] == QChar('\\'))
            ++I;
    }
    return Result;
}

// One quote removed at each end where present.
QString Unquoted(QString Text)
{
    if (Text.startsWith(QChar('"')))
        Text.remove(0, 1);
    if (Text.endsWith(QChar('"')))
        Text.chop(1);
    return Text;
}

struct TValueLine
{
    QString Name;
    QString Data;
};

// A value line is name "=" data with the "=" not first. A quoted name runs to the quote before
// the "=" and is unescaped like a text, so names with "\" (or "=") come back as they were written.
std::optional<TValueLine> SplitValueLine(const QString& Line)
{
    if (Line.startsWith(QChar('"'))) {
        const qsizetype End = Line.indexOf(QStringLiteral("\"="), 1);
        if (End > 0)
            return TValueLine{Unescaped(Line.mid(1, End - 1)), Line.mid(End + 2)};
    }
    const qsizetype Equal = Line.indexOf(QChar('='));
    if (Equal < 1)
        return std::nullopt;
    return TValueLine{Unescaped(Unquoted(Line.left(Equal))), Line.mid(Equal + 1)};
}

// "dword:" and one to eight hexadecimal digits; 80000000 and up are the negative values.
std::optional<std::int32_t> DwordData(const QString& Data)
{
    static const QRegularExpression Hex(QStringLiteral("^[0-9A-Fa-f]{1,8}$"));
    const QString Digits = Data.mid(Data.indexOf(QChar(':')) + 1);
    if (!Hex.match(Digits).hasMatch())
        return std::nullopt;
    return static_cast<std::int32_t>(Digits.toUInt(nullptr, 16));
}

// Holds the store's changes in memory while a file is imported and writes them once at the end.
class TStoreBatch
{
public:
    explicit TStoreBatch(TRegistryStore& Store) : FStore(Store) { FStore.BeginUpdate(); }
    ~TStoreBatch() { Finish(); }
    bool Finish()
    {
        if (FDone)
            return true;
        FDone = true;
        return FStore.EndUpdate();
    }

private:
    TRegistryStore& FStore;
    bool FDone = false;
};
}

TSettingsFields::TSettingsFields() = default;
TSettingsFields::~TSettingsFields() = default;

template <typename TOp>
void TSettingsFields::WithUserRegistry(const QString& Subdir, TRegAccess Access, TOp&& Op)
{
    MyRegistry.CanCreate = Access == TRegAccess::Write;
    MyRegistry.RootKey = kHKEY_CURRENT_USER;
    MyRegistry.SaveNewKey = false;
    MyRegistry.RegPath = "\\" + ProgramKey + "\\";
    if (!Subdir.isEmpty())
        MyRegistry.RegPath += Subdir + "\\";
    try {
        MyRegistry.Open();
        if (MyRegistry.IsOpen())
            Op();
    } catch (...) {
        // A settings routine never passes an error on: the reader has its default already, a
        // writer was told by the component.
    }
    MyRegistry.Close();
    MyRegistry.CanCreate = false;
}

bool TSettingsFields::KeyInUserRegistry(const QString& Key)
{
    return KeyInUserRegistrySubdir({}, Key);
}

bool TSettingsFields::ReadBoolFromUserRegistry(const QString& Key, bool DefValue)
{
    return ReadBoolFromUserRegistrySubdir({}, Key, DefValue);
}

std::int32_t TSettingsFields::ReadIntFromUserRegistry(const QString& Key, std::int32_t DefValue)
{
    return ReadIntFromUserRegistrySubdir({}, Key, DefValue);
}

QString TSettingsFields::ReadStrFromUserRegistry(const QString& Key, const QString& DefValue)
{
    return ReadStrFromUserRegistrySubdir({}, Key, DefValue);
}

void TSettingsFields::WriteBoolToUserRegistry(const QString& Key, bool Contens)
{
    WriteBoolToUserRegistrySubdir({}, Key, Contens);
}

void TSettingsFields::WriteIntToUserRegistry(const QString& Key, std::int32_t Contens)
{
    WriteIntToUserRegistrySubdir({}, Key, Contens);
}

void TSettingsFields::WriteStrToUserRegistry(const QString& Key, const QString& Contens)
{
    WriteStrToUserRegistrySubdir({}, Key, Contens);
}

void TSettingsFields::DeleteFromRegistry(const QString& Key)
{
    WithUserRegistry({}, TRegAccess::Write, [&] { MyRegistry.DeleteValue({}, Key); });
}

bool TSettingsFields::KeyInUserRegistrySubdir(const QString& Subdir, const QString& Key)
{
    bool Result = false;
    WithUserRegistry(Subdir, TRegAccess::Read, [&] { Result = MyRegistry.ValueExists({}, Key); });
    return Result;
}

bool TSettingsFields::ReadBoolFromUserRegistrySubdir(const QString& Subdir, const QString& Key, bool DefValue)
{
    bool Result = DefValue;
    WithUserRegistry(Subdir, TRegAccess::Read, [&] {
        if (MyRegistry.ValueExists({}, Key))
            Result = MyRegistry.ReadBool({}, Key, DefValue);
    });
    return Result;
}

std::int32_t TSettingsFields::ReadIntFromUserRegistrySubdir(const QString& Subdir, const QString& Key,
                                                            std::int32_t DefValue)
{
    std::int32_t Result = DefValue;
    WithUserRegistry(Subdir, TRegAccess::Read, [&] {
        if (MyRegistry.ValueExists({}, Key))
            Result = MyRegistry.ReadInteger({}, Key, DefValue);
    });
    return Result;
}

QString TSettingsFields::ReadStrFromUserRegistrySubdir(const QString& Subdir, const QString& Key,
                                                       const QString& DefValue)
{
    QString Result = DefValue;
    WithUserRegistry(Subdir, TRegAccess::Read, [&] {
        if (MyRegistry.ValueExists({}, Key))
            Result = MyRegistry.ReadString({}, Key, DefValue);
    });
    return Result;
}

void TSettingsFields::WriteBoolToUserRegistrySubdir(const QString& Subdir, const QString& Key, bool Contens)
{
    WithUserRegistry(Subdir, TRegAccess::Write, [&] { MyRegistry.WriteBool({}, Key, Contens); });
}

void TSettingsFields::WriteIntToUserRegistrySubdir(const QString& Subdir, const QString& Key,
                                                   std::int32_t Contens)
{
    WithUserRegistry(Subdir, TRegAccess::Write, [&] { MyRegistry.WriteInteger({}, Key, Contens); });
}

void TSettingsFields::WriteStrToUserRegistrySubdir(const QString& Subdir, const QString& Key,
                                                   const QString& Contens)
{
    WithUserRegistry(Subdir, TRegAccess::Write, [&] { MyRegistry.WriteString({}, Key, Contens); });
}

void TSettingsFields::FillInstrumentArray()
{
    QFile File(QStringLiteral(":/app/data/InstrumentModels.txt"));
    const bool Opened = File.open(QIODevice::ReadOnly);
    Q_ASSERT(Opened);
    if (!Opened)
        return;
    // Rows: display index, name, instrument value, separated by tabs.
    for (const QByteArray& Raw : File.readAll().split('\n')) {
        const QString Line = QString::fromUtf8(Raw).trimmed();
        if (Line.isEmpty() || Line.startsWith(QChar('#')))
            continue;
        const QStringList Fields = Line.split(QChar('\t'));
        bool IndexOk = false, ValueOk = false;
        const int Index = Fields.value(0).toInt(&IndexOk);
        const int Value = Fields.value(2).toInt(&ValueOk);
        Q_ASSERT(Fields.size() == 3 && IndexOk && ValueOk && Index >= 0 && Index < InstrumentModelCount);
        if (Fields.size() != 3 || !IndexOk || !ValueOk || Index < 0 || Index >= InstrumentModelCount)
            continue;
        InstrumentArray[static_cast<std::size_t>(Index)] = {Fields[1], static_cast<std::uint8_t>(Value)};
    }
}

std::optional<std::uint8_t> TSettingsFields::InstrumentValueOfName(const QString& Name) const
{
    for (const TInstrument& Model : InstrumentArray)
        if (Model.Name == Name)
            return Model.Value;
    return std::nullopt;
}

void TSettingsFields::CheckFormLayout(std::int32_t&, std::int32_t&, std::int32_t&, std::int32_t&) {}

void TSettingsFields::CheckFormPosition(std::int32_t&, std::int32_t&) {}

void TSettingsFields::ReadPlace(const QString& Subdir, const QString& Group, std::int32_t& Left,
                                std::int32_t& Top, bool* Vis)
{
    Left = ReadIntFromUserRegistrySubdir(Subdir, Group + "Left", -9999);
    Top = ReadIntFromUserRegistrySubdir(Subdir, Group + "Top", -9999);
    if (Vis)
        *Vis = ReadBoolFromUserRegistrySubdir(Subdir, Group + "Vis", false);
    CheckFormPosition(Left, Top);
}

void TSettingsFields::ReadLayout(const QString& Group, std::int32_t& Height, std::int32_t& Left,
                                 std::int32_t& Top, std::int32_t& Width, bool* Vis, std::int32_t DefHeight,
                                 std::int32_t DefWidth)
{
    Height = ReadIntFromUserRegistry(Group + "Height", DefHeight);
    Left = ReadIntFromUserRegistry(Group + "Left", -9999);
    Top = ReadIntFromUserRegistry(Group + "Top", -9999);
    if (Vis)
        *Vis = ReadBoolFromUserRegistry(Group + "Vis", false);
    Width = ReadIntFromUserRegistry(Group + "Width", DefWidth);
    CheckFormPosition(Left, Top);
    CheckFormLayout(Height, Left, Top, Width);
}

void TSettingsFields::ReadModelWindowPlaces()
{
    for (const TEffectModel& Model : EffectModels().Models()) {
        if (Model.Key.isEmpty())
            continue;
        // The inserts' places travel with the song's insert slots.
        auto& Inserts = Model.Inserts == TEffectInserts::MotifXF ? MotifXFDSPArray : MotifXSDSPArray;
        for (const TEffectWindowGroup& Group : EffectWindowGroups(Model, TEffectGroupNames::Stored)) {
            if (Group.Insert) {
                auto& Slot = Inserts[static_cast<std::size_t>(Group.Index)];
                ReadPlace(Model.Key, Group.Name, Slot.FormLeft, Slot.FormTop, &Slot.FormVis);
                continue;
            }
            TFormPlace Place;
            ReadPlace(Model.Key, Group.Name, Place.Left, Place.Top, &Place.Vis);
            EffectWindowPlaces[Model.Key + "\\" + Group.Name] = Place;
        }
    }
}

TFormPlace TSettingsFields::EffectWindowPlace(const QString& Subkey, const QString& Group) const
{
    const auto It = EffectWindowPlaces.find(Subkey + "\\" + Group);
    return It == EffectWindowPlaces.end() ? TFormPlace() : It->second;
}

void TSettingsFields::ReadOutputRouting()
{
    MultiMidi = ReadBoolFromUserRegistry("MultiMidi", false);
    for (TMidiRouting& Route : MidiRouteLoad) {
        Route.Delay = 0;
        Route.Instrument.clear();
        Route.OutputName.clear();
    }
    QString First = ReadStrFromUserRegistry("MidiInstrument00", InstrumentArray[1].Name);
    if (First == QLatin1String("MB Music PRO.MAX/SX"))   // the name an earlier release stored
        First = QStringLiteral("MB Music PRO.DX/XS/MAX");
    MidiRouteLoad[0].Instrument = First;
    MidiRouteLoad[0].OutputName = ReadStrFromUserRegistry("MidiOutput00", {});
    if (!MultiMidi)
        return;
    for (int Port = 1; Port < 100; ++Port) {
        TMidiRouting& Route = MidiRouteLoad[static_cast<std::size_t>(Port)];
        Route.Instrument = ReadStrFromUserRegistry("MidiInstrument" + TwoDigits(Port), {});
        Route.OutputName = ReadStrFromUserRegistry("MidiOutput" + TwoDigits(Port), {});
    }
}

void TSettingsFields::ReadStartupSettings()
{
    // General behaviour.
    AutoBackupEnabled = ReadBoolFromUserRegistry("AutoBackupEnabled", true);
    AutoShowEventEditor = ReadBoolFromUserRegistry("AutoShowEventEditor", false);
    FilterHarvel = ReadBoolFromUserRegistry("FilterHarvel", false);
    DontSaveSMF33 = ReadBoolFromUserRegistry("DontSaveSMF33", false);
    PelloSpezial = ReadBoolFromUserRegistry("PelloSpezial", false);
    Flag_RufinTelloway = ReadBoolFromUserRegistry("Flag_RufinTelloway", false);
    Flag_Dorwick = ReadBoolFromUserRegistry("Flag_Dorwick", false);
    Flag_Tamsen = ReadBoolFromUserRegistry("MTamsenEnabled", false);
    Flag_TamsenReverbOver = ReadBoolFromUserRegistry("MTamsenReverbOver", false);
    MultiTrackExport = ReadBoolFromUserRegistry("MultiTrackExport", false);

    // A counter of -1 (or any other negative one) means the list was never stored.
    ChordTextArrayElm = std::min(ReadIntFromUserRegistry("ChordTextCounter", -1), MaxChordTexts);
    ChordTextArray.clear();
    if (ChordTextArrayElm < 0) {
        ChordTextArrayElm = 5;
        ChordTextArray = {"*", "Instrumental:", "Intro:", "Refrain:", "Solo:"};
    } else {
        for (int I = 0; I < ChordTextArrayElm; ++I)
            ChordTextArray << ReadStrFromUserRegistry("ChordText" + QString::number(I), {});
    }

    ConfirmTerminate = ReadBoolFromUserRegistry("ConfirmTerminate", true);
    IgnoreDoubleNotes = ReadBoolFromUserRegistry("IgnoreDoubleNotes", false);
    InsertSongName = ReadBoolFromUserRegistry("InsertSongName", false);
    UseWorkArea = ReadBoolFromUserRegistry("UseWorkArea", false);
    DestPath = ReadStrFromUserRegistry("DestPath", {});
    SourcePath = ReadStrFromUserRegistry("SourcePath", {});

    // Main-window display.
    DisplayFontColor = ReadIntFromUserRegistry("DisplayFontColor", 12695462);
    DisplayFontHeight = ReadIntFromUserRegistry("DisplayFontHeight", -40);
    DisplayFontName = ReadStrFromUserRegistry("DisplayFontName", "Times New Roman");
    DisplayFontSize = ReadIntFromUserRegistry("DisplayFontSize", 30);
    DisplayStripes = ReadBoolFromUserRegistry("DisplayStripes", true);
    DisplayLevelBack = ReadIntFromUserRegistry("DisplayLevelBack", 1523067);
    DisplayLevelColor = ReadIntFromUserRegistry("DisplayLevelColor", 4817631);
    DisplaySpacing = ReadBoolFromUserRegistry("DisplaySpacing", true);
    DisplayTickHeight = ReadIntFromUserRegistry("DisplayTickHeight", 2);

    // SysEx and voices; the extra SysEx track needs the automatic SysEx.
    AutoSysex = ReadBoolFromUserRegistry("AutoSysex", true);
    AutoProgChange = ReadBoolFromUserRegistry("AutoProgChange", true);
    SysexsOnExtraTrack = AutoSysex && ReadBoolFromUserRegistry("SysexsOnExtraTrack", false);

    // MIDI input and recording.
    MidiInputName = ReadStrFromUserRegistry("MidiInputName", {});
    RecLatency = ReadIntFromUserRegistry("RecLatency", 3);
    RecMidiMode = ReadIntFromUserRegistry("RecMidiMode", 1);
    RecMidiThru = ReadBoolFromUserRegistry("RecMidiThru", false);
    RecQuantize = ReadIntFromUserRegistry("RecQuantize", 0);

    ReadOutputRouting();

    // Model options.
    AlphaGMStructure = ReadBoolFromUserRegistry("AlphaGMStructure", false);
    KorgDSPsEnabled = ReadBoolFromUserRegistry("KorgDSPsEnabled", false);
    Korgi30GMStructure = ReadBoolFromUserRegistry("Korgi30GMStructure", false);
    ReadPlace({}, "KorgPaXXXPartEQForm", KorgPaXXXPartEQFormLeft, KorgPaXXXPartEQFormTop, &KorgPaXXXPartEQFormVis);
    LimexGMStructure = ReadBoolFromUserRegistry("LimexGMStructure", false);
    LimexTE200 = ReadBoolFromUserRegistry("LimexTE200", false);
    RolandDefaultMap = ReadIntFromUserRegistry("RolandDefaultMap", 0);
    RouteDefaultMap = ReadBoolFromUserRegistry("RouteDefaultMap", false);

    // Editors.
    ReadPlace({}, "ControllerForm", ControllerFormLeft, ControllerFormTop, &ControllerFormVis);
    ReadPlace({}, "DrumsMainForm", DrumsMainFormLeft, DrumsMainFormTop, &DrumsMainFormVis);
    ReadPlace({}, "DrumsSecForm", DrumsSecFormLeft, DrumsSecFormTop, &DrumsSecFormVis);
    ReadPlace({}, "DrumsThirdForm", DrumsThirdFormLeft, DrumsThirdFormTop, &DrumsThirdFormVis);
    ReadLayout("EventListForm", EventListFormHeight, EventListFormLeft, EventListFormTop, EventListFormWidth,
               nullptr);
    ReadLayout("KeyEditorForm", KeyEditorFormHeight, KeyEditorFormLeft, KeyEditorFormTop, KeyEditorFormWidth,
               nullptr);
    EventListNaturalOrder = ReadBoolFromUserRegistry("EventListNaturalOrder", false);
    KeyEditor_CtrlHeight = ReadIntFromUserRegistry("KeyEditor_CtrlHeight", 128);
    KeyEditor_NoteLengthIdx = ReadIntFromUserRegistry("KeyEditor_NoteLengthIdx", 3);
    KeyEditor_QNWidth = ReadIntFromUserRegistry("KeyEditor_QNWidth", 32);
    KeyEditor_RasterIdx = ReadIntFromUserRegistry("KeyEditor_RasterIdx", 1);
    KeyEditor_WhiteNoteHeight = ReadIntFromUserRegistry("KeyEditor_WhiteNoteHeight", 24);
    if (KeyEditor_WhiteNoteHeight == 0)
        KeyEditor_WhiteNoteHeight = 24;

    // Main window, lyrics and recent files.
    ReadPlace({}, "MainForm", MainFormLeft, MainFormTop, nullptr);
    LyricsExtraWindow = ReadBoolFromUserRegistry("LyricsExtraWindow", true);
    ShowLyrics = ReadBoolFromUserRegistry("ShowLyrics", true);
    ShowXFChords = ReadBoolFromUserRegistry("ShowXFChords", true);
    // Stored as the paths joined by tabs, most recent first.
    LastMidifilesList.clear();
    if (KeyInUserRegistry("LastMidifilesList")) {
        QString Text = ReadStrFromUserRegistry("LastMidifilesList", {});
        Text.replace(QChar('\t'), QChar('\r'));
        LastMidifilesList = Text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        if (!LastMidifilesList.isEmpty() && LastMidifilesList.last().isEmpty())
            LastMidifilesList.removeLast();   // a closing line break starts no further entry
    }
    ReadLayout("LyricsForm", LyricsFormHeight, LyricsFormLeft, LyricsFormTop, LyricsFormWidth, &LyricsFormVis);
    LyricsFormMaximized = ReadBoolFromUserRegistry("LyricsFormMaximized", true);
    LyricsFontColor = ReadIntFromUserRegistry("LyricsFontColor", 16777215);
    LyricsFontHeight = ReadIntFromUserRegistry("LyricsFontHeight", -23);
    LyricsFontName = ReadStrFromUserRegistry("LyricsFontName", "Courier New");
    LyricsFontSize = ReadIntFromUserRegistry("LyricsFontSize", 17);
    LyricsInsertSpaceAtEOL = ReadBoolFromUserRegistry("LyricsInsertSpaceAtEOL", false);
    LyricsSpotLine = ReadIntFromUserRegistry("LyricsSpotLine", 5);

    // Playback, voices and Roland models.
    MidiOutputPriority = ToByte(ReadIntFromUserRegistry("MidiOutputPriority", 0));
    MinNoteLength = ReadIntFromUserRegistry("MinNoteLength", 20);
    ReadPlace({}, "PatchForm", PatchFormLeft, PatchFormTop, &PatchFormVis);
    RevoicerExtended = ReadBoolFromUserRegistry("RevoicerExtended", true);
    ReadPlace({}, "RevoicerForm", RevoicerFormLeft, RevoicerFormTop, nullptr);
    ReadPlace({}, "RolandBK9PartEQForm", RolandBK9PartEQFormLeft, RolandBK9PartEQFormTop, &RolandBK9PartEQFormVis);
    RolandIntegra7AlwaysNewRouting = ReadBoolFromUserRegistry("RolandIntegra7AlwaysNewRouting", false);
    RolandIntegra7AutoRouting = ReadBoolFromUserRegistry("RolandIntegra7AutoRouting", false);
    RolandIntegra7OutputAssign = true;
    for (int P = 0; P < 16; ++P)
        RolandIntegra7AudioRouting[static_cast<std::size_t>(P)] =
            ReadIntFromUserRegistry("RolandIntegra7AudioRouting" + TwoDigits(P), 0);
    RolandIntegra7ReverbLevel = ReadIntFromUserRegistry("RolandIntegra7ReverbLevel", 0);
    ReadPlace({}, "RolandIntegra7PartEQForm", RolandIntegra7PartEQFormLeft, RolandIntegra7PartEQFormTop,
              &RolandIntegra7PartEQFormVis);
    ReadPlace({}, "SCInsertsForm", RolandInsertsFormLeft, RolandInsertsFormTop, &RolandInsertsFormVis);
    IntelligentTranspose = ReadBoolFromUserRegistry("IntelligentTranspose", true);
    IntelligentTransp_M = ToByte(ReadIntFromUserRegistry("IntelligentTransposeMode", 1));
    DisplayActive = ReadBoolFromUserRegistry("DisplayActive", true);
    GeneralMidiCheck = ReadBoolFromUserRegistry("GeneralMidiCheck", true);
    GrabMidiDriver = ReadBoolFromUserRegistry("GrabMidiDriver", true);
    PrevCommandMode = ReadIntFromUserRegistry("PrevCommandMode", 0);
    RemoveCountIn = ReadBoolFromUserRegistry("RemoveCountIn", false);
    ResetBassDrumReverb = ReadBoolFromUserRegistry("ResetBassDrumReverb", false);
    SaveMidiRunningMode = ReadBoolFromUserRegistry("SaveMidiRunningMode", false);
    SkinIndex = ReadIntFromUserRegistry("SkinIndex", 2);
    SmallerMainFormHeight = ReadBoolFromUserRegistry("SmallerMainFormHeight", false);
    SmallerMainFormGaugeColor = ReadBoolFromUserRegistry("SmallerMainFormGaugeColor", true);
    TraceMidiData = ReadBoolFromUserRegistry("TraceMidiData", false);
    ReadLayout("TracksEditorForm", TracksEditorFormHeight, TracksEditorFormLeft, TracksEditorFormTop,
               TracksEditorFormWidth, nullptr, 800, 1333);
    TracksEditor_AutoClips = ReadBoolFromUserRegistry("TracksEditor_AutoClips", true);
    TracksEditor_QNWidth = ReadIntFromUserRegistry("TracksEditor_QNWidth", 3);
    TracksEditor_VertZoomIndex = ReadIntFromUserRegistry("TracksEditor_VertZoomIndex", 2);
    ReadPlace({}, "TransposeForm", TransposeFormLeft, TransposeFormTop, nullptr);
    UseGermanChords = ReadBoolFromUserRegistry("UseGermanChords", false);
    ReadPlace({}, "VirtualKeysForm", VirtualKeysFormLeft, VirtualKeysFormTop, nullptr);
    VirtualSynthDelay = ReadIntFromUserRegistry("VirtualSynthDelay", 0);
    VSTiEnabled = ReadBoolFromUserRegistry("x64_VSTiEnabled", false);
    WordBoxSearch = ReadBoolFromUserRegistry("WordBoxSearch", false);
    ExportMP3DestPath = ReadStrFromUserRegistry("ExportMP3DestPath", {});
    ExportMP3FilterIdx = ReadIntFromUserRegistry("ExportMP3FilterIdx", 8);
    ExportWavDestPath = ReadStrFromUserRegistry("ExportWavDestPath", {});
    ExportWavFilterIdx = ReadIntFromUserRegistry("ExportWavFilterIdx", 1);

    // Motif options.
    for (int P = 0; P < 16; ++P)
        MotifAudioRouting[static_cast<std::size_t>(P)] = ReadIntFromUserRegistry("MotifAudioRouting" + TwoDigits(P), 0);
    MotifAlwaysNewRouting = ReadBoolFromUserRegistry("MotifAlwaysNewRouting", false);
    MotifAutoChorus = ReadBoolFromUserRegistry("MotifAutoChorus", false);
    MotifAutoMasterEQ = ReadBoolFromUserRegistry("MotifAutoMasterEQ", false);
    MotifAutoMasterFX = ReadBoolFromUserRegistry("MotifAutoMasterFX", false);
    MotifAutoPartEQ = ReadBoolFromUserRegistry("MotifAutoPartEQ", false);
    MotifAutoReverb = ReadBoolFromUserRegistry("MotifAutoReverb", false);
    MotifAutoRouting = ReadBoolFromUserRegistry("MotifAutoRouting", false);
    MotifDSPsEnabled = ReadBoolFromUserRegistry("MotifDSPsEnabled", false);
    MotifDSPsFromPosition = ReadIntFromUserRegistry("MotifDSPsFromPosition", 100);
    MotifDSPsSysexDelta = ReadIntFromUserRegistry("MotifDSPsSysexDelta", 4);
    MotifMasterEQFX = ReadBoolFromUserRegistry("MotifMasterEQFX", true);
    MotifGMSxPosition = ReadIntFromUserRegistry("MotifGMSxPosition", 20);
    MotifXFInsertsDelay = ReadIntFromUserRegistry("MotifXFInsertsDelay", 500);
    MotifXSInsertsDelay = ReadIntFromUserRegistry("MotifXSInsertsDelay", 500);

    ReadModelWindowPlaces();

    // Yamaha options.
    YamahaAutoChorus = ReadBoolFromUserRegistry("YamahaAutoChorus", false);
    YamahaAutoMasterEQ = ReadBoolFromUserRegistry("YamahaAutoMasterEQ", false);
    YamahaAutoRemoveMicVolume = ReadBoolFromUserRegistry("YamahaAutoRemoveMicVolume", false);
    YamahaAutoReverb = ReadBoolFromUserRegistry("YamahaAutoReverb", false);
    YamahaAutoVocalHarmony = ReadBoolFromUserRegistry("YamahaAutoVocalHarmony", false);
    YamahaAutoVocalHarmonyIdx = ReadIntFromUserRegistry("YamahaAutoVocalHarmonyIdx", 1);
    YamahaDSPsEnabled = ReadBoolFromUserRegistry("YamahaDSPsEnabled", true);
    YamahaDSPShowAllParams = ReadBoolFromUserRegistry("YamahaDSPShowAllParams", false);
    YamahaDSPsFromPosition = ReadIntFromUserRegistry("YamahaDSPsFromPosition", 100);
    YamahaDSPsMaxMeasure = ReadIntFromUserRegistry("YamahaDSPsMaxMeasure", 5);
    YamahaDSPsSysexDelta = ReadIntFromUserRegistry("YamahaDSPsSysexDelta", 4);
    YamahaMasterEQ = ReadBoolFromUserRegistry("YamahaMasterEQ", false);
    YamahaVocalHarmony = ReadBoolFromUserRegistry("YamahaVocalHarmony", false);
    YamahaXGSxPosition = ReadIntFromUserRegistry("YamahaXGSxPosition", 20);
}

bool TSettingsFields::ImportRegistryFile(const QString& RegFileName)
{
    QFile File(RegFileName);
    if (!File.exists() || !File.open(QIODevice::ReadOnly))
        return false;
    const QStringList Lines = ReadTextLines(File.readAll());
    File.close();

    // A file of the previous major version is recognised by its program key and lands in ours.
    const QString OldPrefix = QStringLiteral("[HKEY_CURRENT_USER\\SOFTWARE\\Valdrenk\\Tessarine 12");
    const bool OldVersion = std::any_of(Lines.begin(), Lines.end(), [&](const QString& Line) {
        return Line.startsWith(OldPrefix + "]", Qt::CaseInsensitive);
    });
    const QString Prefix = OldVersion ? OldPrefix : "[HKEY_CURRENT_USER\\" + ProgramKey;

    TRegistryStore& Store = TRegistryStore::Instance();
    TStoreBatch Batch(Store);
    QString KeyPath;   // empty outside the program's tree: those values are skipped
    bool SettingsFile = false;
    for (QString Line : Lines) {
        while (Line.endsWith(QChar(' ')) || Line.endsWith(QChar('\t')))
            Line.chop(1);
        if (Line.startsWith(QChar('['))) {
            KeyPath.clear();
            if (!Line.startsWith(Prefix, Qt::CaseInsensitive))
                continue;
            QString Below = Line.mid(Prefix.size());
            if (Below.endsWith(QChar(']')))
                Below.chop(1);
            // "Tessarine 130" is another program's key, not a subkey of ours.
            if (Below.isEmpty() || Below.startsWith(QChar('\\'))) {
                KeyPath = ProgramKey + Below;
                SettingsFile = true;
            }
            continue;
        }
        if (KeyPath.isEmpty())
            continue;
        const auto Value = SplitValueLine(Line);
        if (!Value || Value->Name.isEmpty())
            continue;
        std::optional<std::int32_t> Number;
        if (Value->Data.startsWith(QLatin1String("dword:"))) {
            Number = DwordData(Value->Data);
            if (!Number)
                continue;   // a malformed number: this value alone is skipped
        }
        MyRegistry.RootKey = kHKEY_CURRENT_USER;
        MyRegistry.RegPath = KeyPath;
        MyRegistry.CanCreate = true;
        MyRegistry.SaveNewKey = false;
        MyRegistry.Open();
        if (Number)
            MyRegistry.WriteInteger({}, Value->Name, *Number);
        else
            MyRegistry.WriteString({}, Value->Name, Unescaped(Unquoted(Value->Data)));
        MyRegistry.Close();
        MyRegistry.CanCreate = false;
    }
    if (!Batch.Finish()) {
        Store.Reload();   // nothing of the file counts as stored
        Dialogs().MessageBox(nullptr, QStringLiteral("Failed to write the settings file '%1'").arg(Store.FileName()),
                             QStringLiteral("Error"), TMsgButtons::OK, TMsgIcon::Warning);
    }
    return SettingsFile;
}

void TSettingsFields::ExportSettings(QWidget* Parent)
{
    TFileDialogRequest Request;
    Request.Caption = Tr(" Einstellungen exportieren ...", "Save settings");
    Request.FileName = QStringLiteral("Tessarine13.reg");
    Request.Filter = QStringLiteral("Registrierungs-Dateien (*.reg)");
    QString FileName = Dialogs().SaveFileName(Parent, Request);
    if (FileName.isEmpty())
        return;
    if (QFileInfo(FileName).suffix().isEmpty())
        FileName += QStringLiteral(".reg");
    if (!ExportRegistryToFile(ProgramKey, FileName)) {
        // Silence here would look like success to the user.
        const QString Name = QChar('"') + QFileInfo(FileName).fileName() + QChar('"');
        ShowMessage(Parent,
                    Tr("Die Einstellungen konnten nicht in die Datei " + Name + " geschrieben werden.",
                       "The settings could not be written to the file " + Name + "."),
                    ApplicationTitle(), TMsgIcon::Warning);
    }
}

bool TSettingsFields::ImportSettings(QWidget* Parent)
{
    TFileDialogRequest Request;
    Request.Caption = Tr("Einstellungen importieren ...", "Import settings");
    Request.Filter = QStringLiteral("Registrierungs-Dateien (*.reg)");
    const QString FileName = Dialogs().OpenFileName(Parent, Request);
    if (FileName.isEmpty())
        return false;
    const QString Title = ApplicationTitle();
    const QString Name = QChar('"') + QFileInfo(FileName).fileName() + QChar('"');
    if (!AskYesNo(Parent,
                  Tr("Sollen die Einstellungen aus der Datei " + Name + " geladen werden?",
                     "Load the settings from the file " + Name + "?"),
                  Title))
        return false;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    bool SettingsFile = true;
    try {
        SettingsFile = ImportRegistryFile(FileName);
    } catch (const std::exception&) {
        // What was stored stays stored; the restart below still loads it.
    }
    QGuiApplication::restoreOverrideCursor();
    if (!SettingsFile) {
        // Nothing was stored: a restart would only look as if something had been imported.
        ShowMessage(Parent,
                    Tr("Die Datei " + Name + " ist keine Einstellungs-Datei des" + Title
                           + "; es wurde nichts importiert.",
                       "The file " + Name + " is not a settings file of the" + Title + "; nothing was imported."),
                    Title, TMsgIcon::Warning);
        return false;
    }
    ShowMessage(Parent,
                Tr("Der" + Title + " wird jetzt neu gestartet, damit die neuen Einstellungen geladen werden.",
                   "The" + Title + " will be restarted now, in order to load the new settings."),
                Title);
    return true;
}
