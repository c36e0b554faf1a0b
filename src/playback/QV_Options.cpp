#include "QV_Options.h"

#include "app/QV_Settings.h"
#include "platform/Dialogs.h"
#include "playback/QV_MidiPlayer.h"
#include "song/QV_ProgramTitle.h"
#include "ui/QV_FormKit.h"
#include "vst/QV_VSTInstruments.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <map>
#include <functional>
#include <initializer_list>
#include <utility>

TOptionsForm* OptionsForm = nullptr;

namespace {
const QString Q = QStringLiteral("\"");
const QString GMSoundset = QStringLiteral("GM Soundset");

bool IsOneOf(const QString& Name, std::initializer_list<const char*> Names)
{
    return std::any_of(Names.begin(), Names.end(), [&Name](const char* N) { return Name == QLatin1String(N); });
}

// The Korg Pa models with a track equalizer, by instrument value: their names differ from the
// short ones a user might expect ("Korg Pa1000 (Musikant)").
bool IsKorgValue(std::optional<std::uint8_t> Value)
{
    constexpr int Korg[] = {42, 43, 52, 63, 64, 75, 82, 90, 91, 103};
    return Value && std::find(std::begin(Korg), std::end(Korg), *Value) != std::end(Korg);
}

bool IsMotifModel(const QString& Model)
{
    return IsOneOf(Model, {"Yamaha Motif XF", "Yamaha Motif-Rack ES", "Yamaha Motif-Rack XS"});
}

bool IsYamahaDSPModel(const QString& Model)
{
    return IsOneOf(Model, {"Yamaha Genos", "Yamaha Genos2", "Yamaha PSR-S900", "Yamaha PSR-S910", "Yamaha PSR-S950",
                           "Yamaha PSR-S970", "Yamaha PSR-SX900", "Yamaha PSR-SX920", "Yamaha Tyros",
                           "Yamaha Tyros 2", "Yamaha Tyros 3", "Yamaha Tyros 4", "Yamaha Tyros 5"});
}

bool IsYamahaMasterEQModel(const QString& Model)
{
    return IsOneOf(Model, {"Yamaha Genos", "Yamaha Genos2", "Yamaha Tyros 3", "Yamaha Tyros 4", "Yamaha Tyros 5",
                           "Yamaha PSR-S970", "Yamaha PSR-SX900", "Yamaha PSR-SX920"});
}

bool IsYamahaVocalModel(const QString& Model)
{
    return IsYamahaMasterEQModel(Model) && Model != QLatin1String("Yamaha Tyros 3");
}

constexpr TAudioOutput MotifXFOutputs[] = {
    {"Output L+ R", 0}, {"Assignable Output L+ R", 8}, {"Assignable Output L", 64}, {"Assignable Output R", 65}};
constexpr TAudioOutput MotifESOutputs[] = {
    {"Output L+ R", 0},          {"Assignable Output 1+ 2", 8}, {"Assignable Output 3+ 4", 9},
    {"Assignable Output 1", 64}, {"Assignable Output 2", 65},   {"Assignable Output 3", 66},
    {"Assignable Output 4", 67}};
constexpr TAudioOutput Integra7Outputs[] = {
    {"Stereo Output A", 0}, {"Stereo Output B", 1}, {"Stereo Output C", 2}, {"Stereo Output D", 3},
    {"Mono Output 1", 4},   {"Mono Output 2", 5},   {"Mono Output 3", 6},   {"Mono Output 4", 7},
    {"Mono Output 5", 8},   {"Mono Output 6", 9},   {"Mono Output 7", 10},  {"Mono Output 8", 11}};
// OK also takes the other Motif family's names of the shared codes.
constexpr TAudioOutput MotifESAlsoAccepts[] = {
    {"Assignable Output L+ R", 8}, {"Assignable Output L", 64}, {"Assignable Output R", 65}};
constexpr TAudioOutput MotifXFAlsoAccepts[] = {
    {"Assignable Output 1+ 2", 8}, {"Assignable Output 1", 64}, {"Assignable Output 2", 65}};

std::optional<int> CodeIn(std::span<const TAudioOutput> List, const QString& Text)
{
    for (const TAudioOutput& O : List)
        if (Text == QLatin1String(O.Text))
            return O.Code;
    return std::nullopt;
}

// A drop-down cell editor for the cells the form allows one in; the other cells get none.
class TGridComboDelegate final : public QStyledItemDelegate
{
public:
    using TItems = std::function<std::optional<QStringList>(int Row, int Col)>;
    using TPicked = std::function<void(int Row, int Col, const QString& Text)>;
    TGridComboDelegate(QObject* Parent, TItems Items, TPicked Picked)
        : QStyledItemDelegate(Parent), FItems(std::move(Items)), FPicked(std::move(Picked))
    {
    }

    QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem&, const QModelIndex& Index) const override
    {
        const auto Items = FItems(Index.row(), Index.column());
        if (!Items)
            return nullptr;
        auto* Box = new QComboBox(Parent);
        Box->addItems(*Items);
        return Box;
    }
    void setEditorData(QWidget* Editor, const QModelIndex& Index) const override
    {
        auto* Box = static_cast<QComboBox*>(Editor);
        Box->setCurrentIndex(Box->findText(Index.data().toString()));
    }
    void setModelData(QWidget* Editor, QAbstractItemModel* Model, const QModelIndex& Index) const override
    {
        const QString Text = static_cast<QComboBox*>(Editor)->currentText();
        if (Text.isEmpty())
            return;
        Model->setData(Index, Text);
        if (FPicked)
            FPicked(Index.row(), Index.column(), Text);
    }

private:
    TItems FItems;
    TPicked FPicked;
};

QCheckBox* Check(QWidget* Parent, QLayout* Layout, const char* Name, const QString& Caption)
{
    auto* C = Named(new QCheckBox(Caption, Parent), Name);
    Layout->addWidget(C);
    return C;
}

QCheckBox* RowCheck(QWidget* Parent, QFormLayout* Form, const char* Name, const QString& Caption)
{
    auto* C = Named(new QCheckBox(Caption, Parent), Name);
    Form->addRow(C);
    return C;
}

// The distance field of a model page.
void DistanceRow(QWidget* Parent, QFormLayout* Form, QLabel*& Label, const char* LabelName, QLineEdit*& Field,
                 const char* FieldName)
{
    Label = Named(new QLabel("Abstand zwischen Sysexs:", Parent), LabelName);
    Field = Named(new QLineEdit(Parent), FieldName);
    Field->setMaximumWidth(50);
    Form->addRow(Label, Field);
}

QTableWidget* Grid(QWidget* Parent, const char* Name, int Columns)
{
    auto* G = Named(new QTableWidget(0, Columns, Parent), Name);
    G->horizontalHeader()->setStretchLastSection(true);
    G->horizontalHeader()->hide();
    G->verticalHeader()->hide();
    G->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked);
    return G;
}

QGroupBox* Group(QWidget* Parent, const char* Name, const QString& Caption)
{
    return Named(new QGroupBox(Caption, Parent), Name);
}

// Measure, beat and ticks edits of one position row; measure and ticks take digits only.
void PositionRow(QWidget* Parent, QFormLayout* Form, QLabel*& Label, const QString& Caption, const char* LabelName,
                 QLineEdit*& Measure, const char* MeasureName, QLineEdit*& Beat, const char* BeatName,
                 QLineEdit*& Ticks, const char* TicksName)
{
    Label = Named(new QLabel(Caption, Parent), LabelName);
    auto* Row = new QHBoxLayout;
    Measure = Named(new QLineEdit(Parent), MeasureName);
    Beat = Named(new QLineEdit(Parent), BeatName);
    Ticks = Named(new QLineEdit(Parent), TicksName);
    for (QLineEdit* E : {Measure, Beat, Ticks}) {
        E->setMaximumWidth(50);
        Row->addWidget(E);
    }
    auto* Digits = new QRegularExpressionValidator(QRegularExpression("[0-9]*"), Parent);
    Measure->setValidator(Digits);
    Ticks->setValidator(Digits);
    Form->addRow(Label, Row);
}

void SetTabVisible(QTabWidget* Pages, QWidget* Tab, bool Visible)
{
    Pages->setTabVisible(Pages->indexOf(Tab), Visible);
}

QString CellText(const QTableWidget* G, int Row, int Col)
{
    const QTableWidgetItem* Item = G->item(Row, Col);
    return Item ? Item->text() : QString();
}

bool CellChecked(const QTableWidget* G, int Row, int Col)
{
    const QTableWidgetItem* Item = G->item(Row, Col);
    return Item && Item->checkState() == Qt::Checked;
}

QString TwoDigits(int N)
{
    return QString::number(N).rightJustified(2, '0');
}
}

std::span<const TAudioOutput> AudioOutputsOf(int Value)
{
    switch (Value) {
    case 26: return MotifESOutputs;
    case 51:
    case 69: return MotifXFOutputs;
    case 71: return Integra7Outputs;
    default: return {};
    }
}

QString AudioOutputText(int Value, int Code)
{
    for (const TAudioOutput& O : AudioOutputsOf(Value))
        if (O.Code == Code)
            return QString::fromLatin1(O.Text);
    return QStringLiteral("Output L+ R");
}

int AudioOutputCode(int Value, const QString& Text)
{
    if (const auto Code = CodeIn(AudioOutputsOf(Value), Text))
        return *Code;
    const auto Also = Value == 26 ? CodeIn(MotifESAlsoAccepts, Text)
                                  : (Value == 51 || Value == 69 ? CodeIn(MotifXFAlsoAccepts, Text) : std::nullopt);
    return Also.value_or(0);
}

QStringList RolandDefaultMaps(const QString& Model)
{
    static const std::map<QString, QStringList> Maps = {
        {"Roland SC-88", {"SC-55", "SC-88"}},
        {"Roland SC-88Pro", {"SC-55", "SC-88", "SC-88Pro"}},
        {"Roland SC-880", {"SC-55", "SC-88", "SC-880"}},
        {"Roland SC-8820", {"SC-55", "SC-88", "SC-88Pro", "SC-8820"}},
        {"Roland SC-8850", {"SC-55", "SC-88", "SC-88Pro", "SC-8850"}},
        {"Roland SC-D70", {"SC-55", "SC-88", "SC-88Pro", "SC-D70"}},
        {"Roland SC-VA (VSTi)", {"SC-55", "SC-88", "SC-88Pro", "SC-8820"}},
    };
    const auto It = Maps.find(Model);
    return It == Maps.end() ? QStringList() : It->second;
}

std::optional<int> StrictInt(const QString& Text)
{
    static const QRegularExpression Number("^-?[0-9]+$");
    if (!Number.match(Text).hasMatch())
        return std::nullopt;
    bool Ok = false;
    const int Value = Text.toInt(&Ok, 10);
    return Ok ? std::optional<int>(Value) : std::nullopt;
}

TOptionsForm::TOptionsForm(TSettingsFields& Settings, QWidget* Parent) : QDialog(Parent), FSettings(Settings)
{
    setObjectName("OptionsForm");
    setWindowTitle("Einstellungen");
    resize(660, 440);   // every page's tab in view
    auto* Main = new QVBoxLayout(this);
    PageControl = Named(new QTabWidget(this), "PageControl");
    Main->addWidget(PageControl);

    // General page: switches, lyrics, look.
    TS_Options = Named(new QWidget, "TS_Options");
    PageControl->addTab(TS_Options, " Optionen ");
    auto* OptionsLayout = new QHBoxLayout(TS_Options);
    GB_Special = Group(TS_Options, "GB_Special", " Allgemein ");
    auto* Special = new QVBoxLayout(GB_Special);
    CB_IntelligentTranspose = Check(GB_Special, Special, "CB_IntelligentTranspose", "Intelligente Transponierung");
    CB_RemoveCountIn = Check(GB_Special, Special, "CB_RemoveCountIn", QString::fromUtf8("Vorzähler entfernen"));
    CB_RemoveCountInRadical = Check(GB_Special, Special, "CB_RemoveCountInRadical", "Radikal entfernen");
    CB_RemoveCountInRadical->setToolTip(
        "Hi-Hat und Side stick aus ersten zwei Takte (wird nicht in Registry gespeichert)");
    CB_AutoProgChange = Check(GB_Special, Special, "CB_AutoProgChange", "Sounds automatisch anpassen");
    CB_AutoSysex = Check(GB_Special, Special, "CB_AutoSysex", "Sysexs automatisch anpassen");
    CB_SysexsOnExtraTrack = Check(GB_Special, Special, "CB_SysexsOnExtraTrack", "Sysexs auf extra Spur (Format 1)");
    CB_TE_AutoClips = Check(GB_Special, Special, "CB_TE_AutoClips", "Spuren in Clips unterteilen");
    CB_InsertSongname = Check(GB_Special, Special, "CB_InsertSongname", QString::fromUtf8("Songname als Meta einfügen"));
    Special->addStretch();
    OptionsLayout->addWidget(GB_Special);
    auto* OptionsRight = new QVBoxLayout;
    OptionsLayout->addLayout(OptionsRight);
    GB_Lyrics = Group(TS_Options, "GB_Lyrics", " Lyrics-Einstellungen ");
    auto* Lyrics = new QVBoxLayout(GB_Lyrics);
    CB_ShowLyrics = Check(GB_Lyrics, Lyrics, "CB_ShowLyrics", "Lyrics importieren und zeigen");
    CB_ShowXFChords = Check(GB_Lyrics, Lyrics, "CB_ShowXFChords", "Zeige XF-Akkorde");
    CB_UseGermanChords = Check(GB_Lyrics, Lyrics, "CB_UseGermanChords", "Deutsche Akkorde (H)");
    CB_LyricsExtraWindow = Check(GB_Lyrics, Lyrics, "CB_LyricsExtraWindow", "in Extra-Fenster");
    auto* FontRow = new QHBoxLayout;
    Btn_LyricsFont = Named(new QPushButton("Schrift", GB_Lyrics), "Btn_LyricsFont");
    L_VirtualSynthDelay = Named(new QLabel("Versatz", GB_Lyrics), "L_VirtualSynthDelay");
    E_VirtualSynthDelay = Named(new QLineEdit(GB_Lyrics), "E_VirtualSynthDelay");
    E_VirtualSynthDelay->setMaxLength(4);
    E_VirtualSynthDelay->setMaximumWidth(60);
    FontRow->addWidget(Btn_LyricsFont);
    FontRow->addWidget(L_VirtualSynthDelay);
    FontRow->addWidget(E_VirtualSynthDelay);
    Lyrics->addLayout(FontRow);
    OptionsRight->addWidget(GB_Lyrics);
    GB_Look = Group(TS_Options, "GB_Look", " Look ");
    auto* Look = new QVBoxLayout(GB_Look);
    CB_Skins = Named(new QComboBox(GB_Look), "CB_Skins");
    CB_Skins->addItems({"Focusrot-Look", "Standard-Look"});
    Look->addWidget(CB_Skins);
    OptionsRight->addWidget(GB_Look);
    OptionsRight->addStretch();

    // MIDI page: the simple port choice, the model switches and the input.
    TS_Midi = Named(new QWidget, "TS_Midi");
    PageControl->addTab(TS_Midi, " MIDI ");
    auto* MidiLayout = new QVBoxLayout(TS_Midi);
    GB_MidiOutput = Group(TS_Midi, "GB_MidiOutput", " MIDI Ausgang ");
    auto* Output = new QFormLayout(GB_MidiOutput);
    L_MidiOutput = Named(new QLabel("Anschluss", GB_MidiOutput), "L_MidiOutput");
    CB_MidiOutput = Named(new QComboBox(GB_MidiOutput), "CB_MidiOutput");
    Output->addRow(L_MidiOutput, CB_MidiOutput);
    L_ChooseInstrument = Named(new QLabel(QString::fromUtf8("Instrument auswählen:"), GB_MidiOutput), "L_ChooseInstrument");
    CB_Instrument = Named(new QComboBox(GB_MidiOutput), "CB_Instrument");
    Output->addRow(L_ChooseInstrument, CB_Instrument);
    CB_RouteDefaultMap = Named(new QCheckBox("Roland Default Tone Map", GB_MidiOutput), "CB_RouteDefaultMap");
    CB_DefaultMap = Named(new QComboBox(GB_MidiOutput), "CB_DefaultMap");
    Output->addRow(CB_RouteDefaultMap, CB_DefaultMap);
    CB_MultiMidi = RowCheck(GB_MidiOutput, Output, "CB_MultiMidi", "Erweitertes MIDI-Routing");
    CB_GrabMidiDriver = RowCheck(GB_MidiOutput, Output, "CB_GrabMidiDriver", "Verbindung offen halten");
    CB_KorgDSPsEnabled = RowCheck(GB_MidiOutput, Output, "CB_KorgDSPsEnabled", "Korg PA-xxx Spuren-Equalizer");
    CB_LimexTE200 = RowCheck(GB_MidiOutput, Output, "CB_LimexTE200", "Limex HQ2x0 Trad-Excl.200v3");
    CB_KorgDSPsEnabled->hide();
    CB_LimexTE200->hide();
    MidiLayout->addWidget(GB_MidiOutput);
    GB_MidiInput = Group(TS_Midi, "GB_MidiInput", " MIDI Eingang ");
    auto* Input = new QFormLayout(GB_MidiInput);
    L_MidiInput = Named(new QLabel("Anschluss", GB_MidiInput), "L_MidiInput");
    CB_MidiInput = Named(new QComboBox(GB_MidiInput), "CB_MidiInput");
    Input->addRow(L_MidiInput, CB_MidiInput);
    CB_MidiThru = RowCheck(GB_MidiInput, Input, "CB_MidiThru", "MIDI Thru");
    MidiLayout->addWidget(GB_MidiInput);
    MidiLayout->addStretch();

    // Routing page: one row per output device.
    TS_MidiRouting = Named(new QWidget, "TS_MidiRouting");
    PageControl->addTab(TS_MidiRouting, " Routing ");
    auto* RoutingLayout = new QVBoxLayout(TS_MidiRouting);
    GB_MidiOutputs = Group(TS_MidiRouting, "GB_MidiOutputs", " Einstellungen ");
    auto* Outputs = new QVBoxLayout(GB_MidiOutputs);
    // The column captions are labels of the form; the grid's header shows their texts.
    L_Visible = Named(new QLabel("B", GB_MidiOutputs), "L_Visible");
    L_Default = Named(new QLabel("D", GB_MidiOutputs), "L_Default");
    L_Name = Named(new QLabel("MIDI-Port:", GB_MidiOutputs), "L_Name");
    for (QLabel* L : {L_Visible, L_Default, L_Name})
        L->hide();
    ASG_MidiOutputs = Grid(GB_MidiOutputs, "ASG_MidiOutputs", 4);
    ASG_MidiOutputs->horizontalHeader()->show();
    Outputs->addWidget(ASG_MidiOutputs);
    RoutingLayout->addWidget(GB_MidiOutputs);

    // Model pages.
    TS_YamahaDSPs = Named(new QWidget, "TS_YamahaDSPs");
    PageControl->addTab(TS_YamahaDSPs, "Yamaha DSPs");
    auto* YamahaLayout = new QVBoxLayout(TS_YamahaDSPs);
    GB_TyrosDSPs = Group(TS_YamahaDSPs, "GB_TyrosDSPs", " Yamaha DSPs ");
    auto* YamahaForm = new QFormLayout(GB_TyrosDSPs);
    CB_YamahaDSPsEnabled = RowCheck(GB_TyrosDSPs, YamahaForm, "CB_YamahaDSPsEnabled", "DSP Verwaltung");
    CB_YamahaDSPShowAllParams = RowCheck(GB_TyrosDSPs, YamahaForm, "CB_YamahaDSPShowAllParams", "Alle DSP-Parameter");
    CB_YamahaMasterEQ = RowCheck(GB_TyrosDSPs, YamahaForm, "CB_YamahaMasterEQ", "Master Equalizer");
    CB_YamahaVocalHarmony = RowCheck(GB_TyrosDSPs, YamahaForm, "CB_YamahaVocalHarmony", "Vocal Harmony");
    PositionRow(GB_TyrosDSPs, YamahaForm, L_XGSystemOnPosition, "XG System On Pos.:", "L_XGSystemOnPosition",
                E_XGSystemOnPositionMeasure, "E_XGSystemOnPositionMeasure", E_XGSystemOnPositionBeat,
                "E_XGSystemOnPositionBeat", E_XGSystemOnPositionTicks, "E_XGSystemOnPositionTicks");
    PositionRow(GB_TyrosDSPs, YamahaForm, L_DSPsFromPosition, "DSP Sysex Position:", "L_DSPsFromPosition",
                E_DSPsFromPositionMeasure, "E_DSPsFromPositionMeasure", E_DSPsFromPositionBeat,
                "E_DSPsFromPositionBeat", E_DSPsFromPositionTicks, "E_DSPsFromPositionTicks");
    DistanceRow(GB_TyrosDSPs, YamahaForm, L_SysexsDeltaPosition, "L_SysexsDeltaPosition", E_SysexsDeltaPosition,
                "E_SysexsDeltaPosition");
    YamahaLayout->addWidget(GB_TyrosDSPs);
    GB_YamahaAutoFX = Group(TS_YamahaDSPs, "GB_YamahaAutoFX", " Automatisch anpassen ");
    auto* AutoFx = new QVBoxLayout(GB_YamahaAutoFX);
    CB_YamahaAutoReverb = Check(GB_YamahaAutoFX, AutoFx, "CB_YamahaAutoReverb", "Reverb mit User Fx");
    CB_YamahaAutoChorus = Check(GB_YamahaAutoFX, AutoFx, "CB_YamahaAutoChorus", "Chorus mit User Fx");
    CB_YamahaAutoMasterEQ = Check(GB_YamahaAutoFX, AutoFx, "CB_YamahaAutoMasterEQ", "MasterEQ mit User Fx");
    auto* VocalRow = new QHBoxLayout;
    CB_YamahaAutoVocalHarmony = Named(new QCheckBox("VocalHarmony User #", GB_YamahaAutoFX), "CB_YamahaAutoVocalHarmony");
    CB_YamahaAutoVocalHarmonyIdx = Named(new QComboBox(GB_YamahaAutoFX), "CB_YamahaAutoVocalHarmonyIdx");
    for (int I = 1; I <= 33; ++I)
        CB_YamahaAutoVocalHarmonyIdx->addItem(QString::number(I).rightJustified(2, ' ') + " VocalHarm.User "
                                              + QString::number(I));
    VocalRow->addWidget(CB_YamahaAutoVocalHarmony);
    VocalRow->addWidget(CB_YamahaAutoVocalHarmonyIdx);
    AutoFx->addLayout(VocalRow);
    CB_YamahaAutoRemoveMicVolume = Check(GB_YamahaAutoFX, AutoFx, "CB_YamahaAutoRemoveMicVolume", "Mic-Volume entfernen");
    YamahaLayout->addWidget(GB_YamahaAutoFX);
    YamahaLayout->addStretch();

    TS_MotifDSPs = Named(new QWidget, "TS_MotifDSPs");
    PageControl->addTab(TS_MotifDSPs, "Motif DSPs");
    auto* MotifLayout = new QVBoxLayout(TS_MotifDSPs);
    GB_YamahaMotifDSPs = Group(TS_MotifDSPs, "GB_YamahaMotifDSPs", " Yamaha Motif - DSPs ");
    auto* MotifForm = new QFormLayout(GB_YamahaMotifDSPs);
    CB_MotifDSPsEnabled = RowCheck(GB_YamahaMotifDSPs, MotifForm, "CB_MotifDSPsEnabled", "DSP Verwaltung");
    CB_MotifMasterEQFX = RowCheck(GB_YamahaMotifDSPs, MotifForm, "CB_MotifMasterEQFX", "Master EQ / FX");
    PositionRow(GB_YamahaMotifDSPs, MotifForm, L_MotifGMResetPosition, "GM Reset Position:", "L_MotifGMResetPosition",
                E_MotifGMResetPositionMeasure, "E_MotifGMResetPositionMeasure", E_MotifGMResetPositionBeat,
                "E_MotifGMResetPositionBeat", E_MotifGMResetPositionTicks, "E_MotifGMResetPositionTicks");
    PositionRow(GB_YamahaMotifDSPs, MotifForm, L_MotifDSPsFromPosition, "DSP Sysex Position:", "L_MotifDSPsFromPosition",
                E_MotifDSPsFromPositionMeasure, "E_MotifDSPsFromPositionMeasure", E_MotifDSPsFromPositionBeat,
                "E_MotifDSPsFromPositionBeat", E_MotifDSPsFromPositionTicks, "E_MotifDSPsFromPositionTicks");
    DistanceRow(GB_YamahaMotifDSPs, MotifForm, L_MotifSysexsDeltaPosition, "L_MotifSysexsDeltaPosition",
                E_MotifSysexsDeltaPosition, "E_MotifSysexsDeltaPosition");
    MotifLayout->addWidget(GB_YamahaMotifDSPs);
    GB_MotifAutoFX = Group(TS_MotifDSPs, "GB_MotifAutoFX", " Automatisch anpassen ");
    auto* MotifFx = new QVBoxLayout(GB_MotifAutoFX);
    CB_MotifAutoReverb = Check(GB_MotifAutoFX, MotifFx, "CB_MotifAutoReverb", "Reverb mit User Fx");
    CB_MotifAutoChorus = Check(GB_MotifAutoFX, MotifFx, "CB_MotifAutoChorus", "Chorus mit User Fx");
    CB_MotifAutoMasterEQ = Check(GB_MotifAutoFX, MotifFx, "CB_MotifAutoMasterEQ", "MasterEQ mit User Fx");
    CB_MotifAutoMasterFX = Check(GB_MotifAutoFX, MotifFx, "CB_MotifAutoMasterFX", "MasterFX mit User Fx");
    CB_MotifAutoPartEQ = Check(GB_MotifAutoFX, MotifFx, "CB_MotifAutoPartEQ", "PartEQ auf Kanal 10");
    CB_MotifAutoPartEQ->hide();
    MotifLayout->addWidget(GB_MotifAutoFX);
    MotifLayout->addStretch();

    const auto AudioRoutingPage = [this](QWidget*& Page, const char* PageName, const QString& Caption,
                                         QCheckBox*& Auto, const char* AutoName, QCheckBox*& Always,
                                         const char* AlwaysName, QTableWidget*& Table, const char* TableName) {
        Page = Named(new QWidget, PageName);
        PageControl->addTab(Page, Caption);
        auto* Layout = new QVBoxLayout(Page);
        Auto = Check(Page, Layout, AutoName, "Audio Routing automatisch anpassen");
        Always = Check(Page, Layout, AlwaysName, QString::fromUtf8("immer überschreiben"));
        Table = Grid(Page, TableName, 2);
        Table->setRowCount(16);
        Layout->addWidget(Table);
        QTableWidget* G = Table;
        Table->setItemDelegate(new TGridComboDelegate(
            Table, [this, G](int, int Col) { return AudioRoutingEditorItems(G, Col); }, nullptr));
    };
    AudioRoutingPage(TS_MotifAudioRouting, "TS_MotifAudioRouting", "Motif Audio Routing", CB_MotifAutoRouting,
                     "CB_MotifAutoRouting", CB_MotifAlwaysNewRouting, "CB_MotifAlwaysNewRouting",
                     ASG_MotifAudioRouting, "ASG_MotifAudioRouting");
    AudioRoutingPage(TS_Integra7AudioRouting, "TS_Integra7AudioRouting", "Integra-7 Audio Routing",
                     CB_Integra7AutoRouting, "CB_Integra7AutoRouting", CB_Integra7AlwaysNewRouting,
                     "CB_Integra7AlwaysNewRouting", ASG_Integra7AudioRouting, "ASG_Integra7AudioRouting");

    // Outside the pages.
    auto* Bottom = new QHBoxLayout;
    CB_SwitchToEnglish = Named(new QCheckBox(QString::fromUtf8("Menüs und Texte in Englisch"), this), "CB_SwitchToEnglish");
    Btn_Close = Named(new QPushButton("Ok", this), "Btn_Close");
    Btn_Cancel = Named(new QPushButton("Abbrechen", this), "Btn_Cancel");
    Btn_Close->setAutoDefault(false);
    Btn_Cancel->setAutoDefault(false);
    Bottom->addWidget(CB_SwitchToEnglish);
    Bottom->addStretch();
    Bottom->addWidget(Btn_Close);
    Bottom->addWidget(Btn_Cancel);
    Main->addLayout(Bottom);

    // Each switch copies itself into the dialog's field of the same name; toggled also reports
    // the opening fill's changes, which therefore runs with the signals blocked.
    for (auto [Box, Field] : {std::pair{CB_AutoProgChange, &AutoProgChange}, std::pair{CB_InsertSongname, &InsertSongName},
                              std::pair{CB_IntelligentTranspose, &IntelligentTranspose},
                              std::pair{CB_SysexsOnExtraTrack, &SysexsOnExtraTrack},
                              std::pair{CB_TE_AutoClips, &TracksEditor_AutoClips},
                              std::pair{CB_RemoveCountInRadical, &RemoveCountInRadical},
                              std::pair{CB_LyricsExtraWindow, &LyricsExtraWindow}, std::pair{CB_ShowXFChords, &ShowXFChords},
                              std::pair{CB_GrabMidiDriver, &GrabMidiDriver}}) {
        connect(Box, &QCheckBox::toggled, this, [this, Field = Field](bool On) {
            *Field = On;
            UpdateControls();
        });
    }
    // The MIDI-thru box shares the driver box's handler, which reads the driver box.
    connect(CB_MidiThru, &QCheckBox::toggled, this, [this] { GrabMidiDriver = CB_GrabMidiDriver->isChecked(); });
    connect(CB_AutoSysex, &QCheckBox::toggled, this, &TOptionsForm::CB_AutoSysexClick);
    connect(CB_RemoveCountIn, &QCheckBox::toggled, this, &TOptionsForm::CB_RemoveCountInClick);
    connect(CB_ShowLyrics, &QCheckBox::toggled, this, &TOptionsForm::CB_ShowLyricsClick);
    connect(CB_RouteDefaultMap, &QCheckBox::toggled, this, &TOptionsForm::CB_RouteDefaultMapClick);
    connect(CB_DefaultMap, &QComboBox::activated, this, &TOptionsForm::CB_DefaultMapChange);
    connect(CB_MultiMidi, &QCheckBox::toggled, this, &TOptionsForm::CB_MultiMidiClick);
    connect(CB_MidiOutput, &QComboBox::activated, this, &TOptionsForm::CB_MidiOutputChange);
    connect(CB_Instrument, &QComboBox::activated, this, &TOptionsForm::CB_InstrumentChange);
    connect(CB_SwitchToEnglish, &QCheckBox::clicked, this, &TOptionsForm::CB_SwitchToEnglishMouseUp);
    connect(E_VirtualSynthDelay, &QLineEdit::textChanged, this, &TOptionsForm::E_VirtualSynthDelayChange);
    E_VirtualSynthDelay->installEventFilter(this);
    connect(Btn_LyricsFont, &QPushButton::clicked, this, &TOptionsForm::Btn_LyricsFontClick);
    connect(CB_Skins, &QComboBox::activated, this, &TOptionsForm::CB_SkinsChange);
    connect(Btn_Close, &QPushButton::clicked, this, &TOptionsForm::Btn_CloseClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &TOptionsForm::Btn_CancelClick);
    for (QCheckBox* Box : {CB_YamahaDSPsEnabled, CB_YamahaMasterEQ, CB_YamahaVocalHarmony, CB_YamahaAutoVocalHarmony,
                           CB_Integra7AutoRouting, CB_MotifAutoRouting})
        connect(Box, &QCheckBox::toggled, this, &TOptionsForm::UpdateControls);
    connect(CB_MotifDSPsEnabled, &QCheckBox::toggled, this, [this] {
        SetTabVisible(PageControl, TS_MotifAudioRouting, CB_AutoSysex->isChecked() && CB_MotifDSPsEnabled->isChecked());
        UpdateControls();
    });
    connect(ASG_MidiOutputs, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* Item) {
        if (FSettingGrid || Item->column() > 1)
            return;
        ASG_MidiOutputsCheckBoxClick(Item->column(), Item->row(), Item->checkState() == Qt::Checked);
    });
    ASG_MidiOutputs->setItemDelegate(new TGridComboDelegate(
        ASG_MidiOutputs, [this](int Row, int Col) { return ASG_MidiOutputsGetEditorType(Col, Row); },
        [this](int Row, int Col, const QString& Text) {
            ASG_MidiOutputsComboChange(Col, Row, Text);
            ASG_MidiOutputsEditingDone();
        }));
    ASG_MidiOutputs->viewport()->installEventFilter(this);

    FormCreate();
    UpdateControls();
}

TOptionsForm::~TOptionsForm() = default;

bool TOptionsForm::German() const
{
    return FSettings.IsGerman();
}

QString TOptionsForm::Txt(const char* German, const char* English) const
{
    return QString::fromUtf8(this->German() ? German : English);
}

void TOptionsForm::FormCreate()
{
    if (!German())
        SetEnglishTexts();
    for (int Row = 0; Row < 16; ++Row) {
        const QString Channel = (German() ? "Midikanal " : "Midi channel ") + QString::number(Row + 1);
        for (QTableWidget* G : {ASG_Integra7AudioRouting, ASG_MotifAudioRouting}) {
            auto* Item = new QTableWidgetItem(Channel);
            Item->setFlags(Qt::ItemIsEnabled);
            G->setItem(Row, 0, Item);
        }
        ASG_Integra7AudioRouting->setItem(Row, 1, new QTableWidgetItem("Stereo Output A"));
        ASG_MotifAudioRouting->setItem(Row, 1, new QTableWidgetItem("Output L+ R"));
    }
    ASG_MidiOutputs->setHorizontalHeaderLabels({L_Visible->text(), L_Default->text(), L_Name->text(), "Instrument"});
    const QScreen* Screen = screen();
    const double Scale = Screen ? Screen->logicalDotsPerInch() / 96.0 : 1.0;
    const int Widths[] = {20, 20, 150, 120};
    for (int Col = 0; Col < 4; ++Col)
        ASG_MidiOutputs->setColumnWidth(Col, static_cast<int>(Widths[Col] * Scale));
}

void TOptionsForm::SetEnglishTexts()
{
    setWindowTitle(" Options");
    CB_SwitchToEnglish->setText("Menues and text in english");
    CB_SwitchToEnglish->setToolTip("Deactivating this setting the Tessarine will show all menues and messages in german");
    PageControl->setTabText(PageControl->indexOf(TS_Options), " General ");
    GB_Special->setTitle(" Extras ");
    GB_Lyrics->setTitle(" Lyrics settings ");
    const std::pair<QAbstractButton*, const char*> Texts[] = {
        {CB_IntelligentTranspose, "Inteligent transpose"},
        {CB_RemoveCountIn, "Remove Count In"},
        {CB_RemoveCountInRadical, "Radical remove"},
        {CB_AutoProgChange, "Automatic sounds converter"},
        {CB_AutoSysex, "Automatic sysex insert"},
        {CB_SysexsOnExtraTrack, "Sysexs on extra track"},
        {CB_TE_AutoClips, "Split tracks into clips"},
        {CB_InsertSongname, "Insert song name as Meta"},
        {CB_ShowLyrics, "Import and show lyrics"},
        {CB_ShowXFChords, "Show XF chords"},
        {CB_LyricsExtraWindow, "in extra window"},
        {Btn_LyricsFont, "Font"},
        {CB_UseGermanChords, "Use german chords"},
        {CB_GrabMidiDriver, "Grab MIDI driver"},
        {CB_MultiMidi, "Extended MIDI routing"},
        {CB_KorgDSPsEnabled, "Track equalizer"},
        {CB_LimexTE200, "with Tradition Exclusiv 200v3"},
        {CB_YamahaDSPsEnabled, "DSP management"},
        {CB_YamahaDSPShowAllParams, "All DSP parameters"},
        {CB_YamahaAutoReverb, "Reverb to User FX"},
        {CB_YamahaAutoChorus, "Chorus to User FX"},
        {CB_YamahaAutoMasterEQ, "MasterEQ to User FX"},
        {CB_YamahaAutoRemoveMicVolume, "Remove Mic-Volume"},
        {CB_MotifDSPsEnabled, "DSP management"},
        {CB_MotifAutoReverb, "Reverb to User FX"},
        {CB_MotifAutoChorus, "Chorus to User FX"},
        {CB_MotifAutoMasterEQ, "MasterEQ to User FX"},
        {CB_MotifAutoMasterFX, "MasterFX to User FX"},
        {CB_MotifAutoRouting, "Automatic insert Motif audio routing"},
        {CB_MotifAlwaysNewRouting, "always overwrite"},
        {CB_Integra7AutoRouting, "Automatic insert audio routing"},
        {CB_Integra7AlwaysNewRouting, "always overwrite"},
        {Btn_Cancel, "Cancel"},
    };
    for (const auto& [Control, Text] : Texts)
        Control->setText(Text);
    CB_UseGermanChords->setToolTip("Use german chords (H instead of B)");
    GB_MidiInput->setTitle(" Input ");
    GB_MidiOutput->setTitle(" Output ");
    L_VirtualSynthDelay->setText("Offset");
    L_MidiInput->setText("Device");
    L_MidiOutput->setText("Device");
    GB_MidiOutputs->setTitle(" Options ");
    L_ChooseInstrument->setText("Select instrument");
    L_Name->setText("MIDI output:");
    L_Visible->setText("U");
    L_Visible->setToolTip("Use");
    L_SysexsDeltaPosition->setText("Distance between sysexs");
    L_MotifSysexsDeltaPosition->setText("Distance between sysexs");
    GB_YamahaAutoFX->setTitle(" Automatic set ");
    GB_MotifAutoFX->setTitle(" Automatic set ");
}

void TOptionsForm::SetHost(std::unique_ptr<TOptionsHost> Host)
{
    FHost = std::move(Host);
}

void TOptionsForm::UpdateControls()
{
    CB_SysexsOnExtraTrack->setEnabled(CB_AutoSysex->isChecked());
    CB_RemoveCountInRadical->setEnabled(CB_RemoveCountIn->isChecked());
    const bool Lyrics = CB_ShowLyrics->isChecked();
    for (QWidget* W : std::initializer_list<QWidget*>{CB_ShowXFChords, Btn_LyricsFont, CB_LyricsExtraWindow,
                                                      L_VirtualSynthDelay, E_VirtualSynthDelay, CB_UseGermanChords})
        W->setEnabled(Lyrics);
    CB_DefaultMap->setEnabled(CB_RouteDefaultMap->isChecked());

    const bool IntegraRouting = CB_Integra7AutoRouting->isChecked();
    CB_Integra7AlwaysNewRouting->setEnabled(IntegraRouting);
    ASG_Integra7AudioRouting->setEnabled(IntegraRouting);

    const bool Motif = CB_MotifDSPsEnabled->isChecked();
    for (QWidget* W : std::initializer_list<QWidget*>{
             CB_MotifMasterEQFX, L_MotifGMResetPosition, E_MotifGMResetPositionMeasure, E_MotifGMResetPositionBeat,
             E_MotifGMResetPositionTicks, L_MotifDSPsFromPosition, E_MotifDSPsFromPositionMeasure,
             E_MotifDSPsFromPositionBeat, E_MotifDSPsFromPositionTicks, L_MotifSysexsDeltaPosition,
             E_MotifSysexsDeltaPosition, CB_MotifAutoChorus, CB_MotifAutoMasterEQ, CB_MotifAutoMasterFX,
             CB_MotifAutoReverb, CB_MotifAutoPartEQ})
        W->setEnabled(Motif);
    const bool MotifRouting = CB_MotifAutoRouting->isChecked();
    CB_MotifAlwaysNewRouting->setEnabled(MotifRouting);
    ASG_MotifAudioRouting->setEnabled(MotifRouting);

    // The vocal-harmony box and its list follow their own boxes, not DSP management.
    const bool Yamaha = CB_YamahaDSPsEnabled->isChecked();
    for (QWidget* W : std::initializer_list<QWidget*>{
             L_XGSystemOnPosition, E_XGSystemOnPositionMeasure, E_XGSystemOnPositionBeat, E_XGSystemOnPositionTicks,
             L_DSPsFromPosition, E_DSPsFromPositionMeasure, E_DSPsFromPositionBeat, E_DSPsFromPositionTicks,
             L_SysexsDeltaPosition, E_SysexsDeltaPosition, CB_YamahaDSPShowAllParams, CB_YamahaMasterEQ,
             CB_YamahaVocalHarmony, CB_YamahaAutoChorus, CB_YamahaAutoReverb, CB_YamahaAutoRemoveMicVolume})
        W->setEnabled(Yamaha);
    CB_YamahaAutoMasterEQ->setEnabled(Yamaha && CB_YamahaMasterEQ->isChecked());
    const bool Vocal = CB_YamahaVocalHarmony->isChecked();
    CB_YamahaAutoVocalHarmony->setEnabled(Vocal);
    CB_YamahaAutoVocalHarmonyIdx->setEnabled(Vocal && CB_YamahaAutoVocalHarmony->isChecked());
}

namespace {
// Clears a dependent switch and its field as its handler would, without running that handler.
void ClearSwitch(QCheckBox* Box, bool& Field)
{
    const QSignalBlocker Block(Box);
    Box->setChecked(false);
    Field = false;
}
}

void TOptionsForm::CB_AutoSysexClick()
{
    AutoSysex = CB_AutoSysex->isChecked();
    if (!AutoSysex)
        ClearSwitch(CB_SysexsOnExtraTrack, SysexsOnExtraTrack);
    SetModelControls(CB_Instrument->currentText(), RuleK | RuleI | RuleM | RuleY1);
    UpdateControls();
}

void TOptionsForm::CB_RemoveCountInClick()
{
    RemoveCountIn = CB_RemoveCountIn->isChecked();
    if (!RemoveCountIn)
        ClearSwitch(CB_RemoveCountInRadical, RemoveCountInRadical);
    UpdateControls();
}

void TOptionsForm::CB_ShowLyricsClick()
{
    ShowLyrics = CB_ShowLyrics->isChecked();
    UpdateControls();
}

void TOptionsForm::CB_RouteDefaultMapClick()
{
    MidiRouteDefaultMap = CB_RouteDefaultMap->isChecked();
    UpdateControls();
}

void TOptionsForm::CB_DefaultMapChange()
{
    if (const int Index = CB_DefaultMap->currentIndex(); Index >= 0)
        MidiDefaultMap = Index + 1;
    else
        CB_DefaultMap->setCurrentIndex(MidiDefaultMap - 1);
}

void TOptionsForm::CB_MultiMidiClick()
{
    MultiMidi = CB_MultiMidi->isChecked();
    SetTabVisible(PageControl, TS_MidiRouting, MultiMidi);
}

void TOptionsForm::CB_SwitchToEnglishMouseUp()
{
    Message(CB_SwitchToEnglish->isChecked()
                ? QString("Der Wechsel zur englischen Sprache erfolgt\rnach einem Neustart vom Tessarine.")
                : QString("Please restart the Tessarine to switch to german language."));
}

void TOptionsForm::SetModelControls(const QString& Model, int Rules)
{
    if (Rules & RuleK)
        CB_KorgDSPsEnabled->setVisible(AutoSysex && IsKorgValue(FSettings.InstrumentValueOfName(Model)));
    if (Rules & RuleI)
        SetTabVisible(PageControl, TS_Integra7AudioRouting, AutoSysex && Model == QLatin1String("Roland Integra-7"));
    if (Rules & RuleM) {
        const bool Motif = IsMotifModel(Model);
        SetTabVisible(PageControl, TS_MotifDSPs, AutoSysex && Motif);
        if (Motif)
            CB_MotifAutoMasterEQ->setVisible(Model != QLatin1String("Yamaha Motif-Rack ES"));
        SetTabVisible(PageControl, TS_MotifAudioRouting, AutoSysex && Motif && CB_MotifDSPsEnabled->isChecked());
    }
    if (Rules & RuleY1)
        SetTabVisible(PageControl, TS_YamahaDSPs, AutoSysex && IsYamahaDSPModel(Model));
    if (Rules & RuleY23) {
        const bool MasterEQ = IsYamahaMasterEQModel(Model);
        for (QWidget* W : std::initializer_list<QWidget*>{GB_YamahaAutoFX, CB_YamahaMasterEQ, CB_YamahaAutoMasterEQ})
            W->setVisible(MasterEQ);
        const bool Vocal = IsYamahaVocalModel(Model);
        for (QWidget* W : std::initializer_list<QWidget*>{CB_YamahaAutoRemoveMicVolume, CB_YamahaAutoVocalHarmony,
                                                          CB_YamahaAutoVocalHarmonyIdx, CB_YamahaVocalHarmony})
            W->setVisible(Vocal);
    }
}

void TOptionsForm::SetRolandDefaultMap(const QString& Model)
{
    const QStringList Maps = RolandDefaultMaps(Model);
    if (Maps.isEmpty()) {
        CB_DefaultMap->hide();
        CB_RouteDefaultMap->hide();
        return;
    }
    const QSignalBlocker Block(CB_DefaultMap);
    CB_DefaultMap->clear();
    CB_DefaultMap->addItems(Maps);
    if (MidiDefaultMap < 1 || MidiDefaultMap > Maps.size())
        MidiDefaultMap = static_cast<int>(Maps.size());
    CB_DefaultMap->setCurrentIndex(MidiDefaultMap - 1);
    CB_DefaultMap->setEnabled(MidiRouteDefaultMap);
    CB_DefaultMap->show();
    CB_RouteDefaultMap->show();
}

// --- Port grid ---

int TOptionsForm::DefaultRow() const
{
    for (int Row = 0; Row < ASG_MidiOutputs->rowCount(); ++Row)
        if (CellChecked(ASG_MidiOutputs, Row, 1))
            return Row;
    return -1;
}

bool TOptionsForm::RowUsed(int Row) const
{
    return CellChecked(ASG_MidiOutputs, Row, 0);
}

void TOptionsForm::SetRowChecks(int Row, bool Use, bool Default)
{
    const bool Was = std::exchange(FSettingGrid, true);
    for (auto [Col, On] : {std::pair{0, Use}, std::pair{1, Default}})
        if (QTableWidgetItem* Item = ASG_MidiOutputs->item(Row, Col))
            Item->setCheckState(On ? Qt::Checked : Qt::Unchecked);
    FSettingGrid = Was;
}

namespace {
void SetCell(QTableWidget* G, int Row, int Col, const QString& Text)
{
    if (QTableWidgetItem* Item = G->item(Row, Col))
        Item->setText(Text);
    else
        G->setItem(Row, Col, new QTableWidgetItem(Text));
}

void SelectText(QComboBox* Box, const QString& Text)
{
    const QSignalBlocker Block(Box);
    Box->setCurrentIndex(Box->findText(Text));
}
}

std::optional<QStringList> TOptionsForm::ASG_MidiOutputsGetEditorType(int ACol, int ARow) const
{
    if (ACol != 3 || !RowUsed(ARow))
        return std::nullopt;
    QStringList Names;
    for (const TInstrument& I : FSettings.InstrumentArray)
        Names << I.Name;
    return Names;
}

void TOptionsForm::ASG_MidiOutputsCheckBoxClick(int ACol, int ARow, bool State)
{
    const bool Was = std::exchange(FSettingGrid, true);
    if (ACol == 0) {
        if (State) {
            if (CellText(ASG_MidiOutputs, ARow, 3) == "-")
                SetCell(ASG_MidiOutputs, ARow, 3, GMSoundset);
        } else {
            SetCell(ASG_MidiOutputs, ARow, 3, "-");
            SetRowChecks(ARow, false, false);
        }
        if (DefaultRow() < 0) {
            for (int Row = 0; Row < ASG_MidiOutputs->rowCount(); ++Row) {
                if (!RowUsed(Row))
                    continue;
                SetRowChecks(Row, true, true);
                SelectText(CB_Instrument, CellText(ASG_MidiOutputs, Row, 3));
                SelectText(CB_MidiOutput, CellText(ASG_MidiOutputs, Row, 2));
                break;
            }
        }
    } else if (ACol == 1) {
        if (State) {
            SetRowChecks(ARow, true, true);
            if (CellText(ASG_MidiOutputs, ARow, 3) == "-")
                SetCell(ASG_MidiOutputs, ARow, 3, GMSoundset);
            const QString Model = CellText(ASG_MidiOutputs, ARow, 3);
            SelectText(CB_Instrument, Model);
            SelectText(CB_MidiOutput, CellText(ASG_MidiOutputs, ARow, 2));
            SetModelControls(Model, RuleK | RuleM | RuleY1 | RuleY23);
            SetRolandDefaultMap(Model);
        }
        for (int Row = 0; Row < ASG_MidiOutputs->rowCount(); ++Row)
            if (Row != ARow && CellChecked(ASG_MidiOutputs, Row, 1))
                SetRowChecks(Row, RowUsed(Row), false);
    }
    FSettingGrid = Was;
    ASG_MidiOutputsEditingDone();
}

void TOptionsForm::ASG_MidiOutputsComboChange(int ACol, int ARow, const QString& Text)
{
    if (ACol != 3 || ARow != DefaultRow())
        return;
    SelectText(CB_Instrument, Text);
    SetModelControls(Text, RuleM | RuleY1 | RuleY23);
    SetRolandDefaultMap(Text);
}

void TOptionsForm::ASG_MidiOutputsEditingDone()
{
    const int Default = DefaultRow();
    CB_KorgDSPsEnabled->setVisible(
        AutoSysex && Default >= 0 && IsKorgValue(FSettings.InstrumentValueOfName(CellText(ASG_MidiOutputs, Default, 3))));
    bool Limex = false;
    for (int Row = 0; Row < ASG_MidiOutputs->rowCount(); ++Row)
        Limex |= IsOneOf(CellText(ASG_MidiOutputs, Row, 3), {"Limex HQ200", "Limex HQ260", "Limex Quattropack"});
    CB_LimexTE200->setVisible(Limex);
}

void TOptionsForm::CB_MidiOutputChange()
{
    const QString Device = CB_MidiOutput->currentText();
    const QString Model = CB_Instrument->currentText();
    const int Default = DefaultRow();
    const bool Was = std::exchange(FSettingGrid, true);
    for (int Row = 0; Row < ASG_MidiOutputs->rowCount(); ++Row) {
        if (Row == Default) {
            SetRowChecks(Row, false, false);
            SetCell(ASG_MidiOutputs, Row, 3, "-");
        }
        if (CellText(ASG_MidiOutputs, Row, 2) == Device) {
            SetRowChecks(Row, true, true);
            SetCell(ASG_MidiOutputs, Row, 3, Model);
        }
    }
    FSettingGrid = Was;
}

void TOptionsForm::CB_InstrumentChange()
{
    const QString Model = CB_Instrument->currentText();
    SetModelControls(Model, RuleK | RuleI | RuleM | RuleY1 | RuleY23);
    const bool Was = std::exchange(FSettingGrid, true);
    for (int Row = 0; Row < ASG_MidiOutputs->rowCount(); ++Row) {
        if (CellText(ASG_MidiOutputs, Row, 2) != CB_MidiOutput->currentText())
            continue;
        SetCell(ASG_MidiOutputs, Row, 3, Model);
        SetRolandDefaultMap(Model);
    }
    FSettingGrid = Was;
    ASG_MidiOutputsEditingDone();
}

std::optional<QStringList> TOptionsForm::AudioRoutingEditorItems(const QTableWidget* Grid, int ACol) const
{
    if (ACol != 1)
        return std::nullopt;
    int Value = 71;
    if (Grid == ASG_MotifAudioRouting) {
        const QString Model = CB_Instrument->currentText();
        Value = Model == "Yamaha Motif XF" ? 69 : Model == "Yamaha Motif-Rack ES" ? 26 : Model == "Yamaha Motif-Rack XS" ? 51 : -1;
    }
    QStringList Items;
    for (const TAudioOutput& O : AudioOutputsOf(Value))
        Items << QString::fromLatin1(O.Text);
    return Items;
}

// --- Offset field ---

void TOptionsForm::E_VirtualSynthDelayEnter()
{
    VirtualSynthDelayOnEntry = E_VirtualSynthDelay->text();
}

void TOptionsForm::E_VirtualSynthDelayChange()
{
    const QString Text = E_VirtualSynthDelay->text();
    if (Text.isEmpty() || Text == "-") {
        VirtualSynthDelay = 0;
        VirtualSynthDelayOnEntry = "0";
        return;
    }
    // Digits and minus signs that make no number ("1-2") are refused like any other text.
    if (const auto Value = StrictInt(Text)) {
        VirtualSynthDelay = *Value;
        return;
    }
    // Putting the old text back runs this handler again, so the value follows the text shown.
    if (!StrictInt(VirtualSynthDelayOnEntry))
        VirtualSynthDelayOnEntry = "0";
    E_VirtualSynthDelay->setText(VirtualSynthDelayOnEntry);
}

// --- Look and lyrics font ---

void TOptionsForm::Btn_LyricsFontClick()
{
    QFont Current(FSettings.LyricsFontName);
    Current.setPointSize(FSettings.LyricsFontSize);
    bool Ok = false;
    const QFont Font = QFontDialog::getFont(&Ok, Current, this, German() ? "Schrift" : "Font");
    if (Ok)
        SetLyricsFont(Font);
}

void TOptionsForm::SetLyricsFont(const QFont& Font)
{
    FSettings.LyricsFontName = Font.family();
    FSettings.LyricsFontSize = Font.pointSize();
    // The stored height is the negative pixel height at 96 pixels per inch, as the settings keep it.
    FSettings.LyricsFontHeight = -static_cast<int>(std::lround(Font.pointSizeF() * 96.0 / 72.0));
    FSettings.WriteIntToUserRegistry("LyricsFontColor", FSettings.LyricsFontColor);
    FSettings.WriteIntToUserRegistry("LyricsFontHeight", FSettings.LyricsFontHeight);
    FSettings.WriteStrToUserRegistry("LyricsFontName", FSettings.LyricsFontName);
    FSettings.WriteIntToUserRegistry("LyricsFontSize", FSettings.LyricsFontSize);
    if (FHost)
        FHost->ApplyLyricsFont();
}

void TOptionsForm::CB_SkinsChange()
{
    const int Skin = CB_Skins->currentIndex() + 1;
    if (Skin < 1 || FSettings.SkinIndex == Skin)
        return;
    FSettings.SkinIndex = Skin;
    FSettings.WriteIntToUserRegistry("SkinIndex", Skin);
    if (FHost)
        FHost->Reskin();
    UpdateInstrumentGUI();
}

void TOptionsForm::UpdateInstrumentGUI()
{
    // Waiting for the models' effect windows to take a skin: none of them draws skin bitmaps yet.
}

// --- OK and Cancel ---

void TOptionsForm::Message(const QString& Text)
{
    ShowMessage(this, Text, ApplicationTitle());
}

void TOptionsForm::CloseDialog()
{
    hide();
    if (FHost)
        FHost->OptionsClosed();
}

void TOptionsForm::Btn_CancelClick()
{
    CloseDialog();
}

void TOptionsForm::keyPressEvent(QKeyEvent* Event)
{
    if (Event->key() == Qt::Key_Escape) {
        Btn_CancelClick();
        return;
    }
    QDialog::keyPressEvent(Event);
}

void TOptionsForm::closeEvent(QCloseEvent* Event)
{
    QDialog::closeEvent(Event);
    if (FHost)
        FHost->OptionsClosed();
}

bool TOptionsForm::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == E_VirtualSynthDelay && Event->type() == QEvent::FocusIn)
        E_VirtualSynthDelayEnter();
    if (Watched == ASG_MidiOutputs->viewport() && Event->type() == QEvent::ToolTip) {
        // The grid's column hints.
        auto* Help = static_cast<QHelpEvent*>(Event);
        const int Col = ASG_MidiOutputs->columnAt(Help->pos().x());
        const QString Hint = Col == 0 ? (German() ? "Benutzen" : "Use")
                             : Col == 1 ? (German() ? "Default MIDI Port" : "Default MIDI port")
                                        : QString();
        if (Hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(Help->globalPos(), Hint, ASG_MidiOutputs);
        return true;
    }
    return QDialog::eventFilter(Watched, Event);
}

// --- OK: the port check, the new routing and the settings it stores ---

struct TOptionsForm::TPortPlan
{
    bool Apply = false;                 // false: the routing stays as it is
    std::vector<TMidiRouting> Ports;    // port 0 first
};

namespace {
constexpr int MaxPorts = 100;

bool OneOf(int Value, std::initializer_list<int> Values)
{
    return std::find(Values.begin(), Values.end(), Value) != Values.end();
}

// Copies Value into Setting and stores it when they differ; answers whether they did.
bool Change(TSettingsFields& S, bool& Setting, bool Value, const char* Name)
{
    if (Setting == Value)
        return false;
    Setting = Value;
    S.WriteBoolToUserRegistry(Name, Value);
    return true;
}

bool Change(TSettingsFields& S, std::int32_t& Setting, std::int32_t Value, const char* Name)
{
    if (Setting == Value)
        return false;
    Setting = Value;
    S.WriteIntToUserRegistry(Name, Value);
    return true;
}

// A ticks or distance field: only a whole number replaces the stored value.
void ChangeFromField(TSettingsFields& S, std::int32_t& Setting, const QLineEdit* Field, const char* Name)
{
    if (const auto Value = StrictInt(Field->text()))
        Change(S, Setting, *Value, Name);
}

void ChangeRouting(TSettingsFields& S, std::array<std::int32_t, 16>& Codes, const QTableWidget* Grid, int Value,
                   const char* Name)
{
    for (int Row = 0; Row < 16; ++Row) {
        const int Code = AudioOutputCode(Value, CellText(Grid, Row, 1));
        if (Codes[static_cast<std::size_t>(Row)] == Code)
            continue;
        Codes[static_cast<std::size_t>(Row)] = Code;
        S.WriteIntToUserRegistry(Name + TwoDigits(Row), Code);
    }
}
}

std::optional<QString> TOptionsForm::PlanPorts(TPortPlan& Plan) const
{
    Plan = {};
    // The tick reads the routing while playing; the play command disables the grid for that.
    if (!MidiPlayer || MidiPlayer->MidiOutputDevNum < 1 || !ASG_MidiOutputs->isEnabled()
        || MidiPlayer->State == stPlaying)
        return std::nullopt;
    const int Devices = std::min<int>(MidiPlayer->MidiOutputDevNum, static_cast<int>(MidiPlayer->MidiDeviceList.size()));
    const auto FindDevice = [&](const QString& Name) -> const TDeviceList* {
        for (int D = 0; D < Devices; ++D) {
            const TDeviceList& Device = MidiPlayer->MidiDeviceList[static_cast<std::size_t>(D)];
            if (Device.Name == Name)
                return Device.DeviceID == -1 ? nullptr : &Device;
        }
        return nullptr;
    };
    const auto Route = [&](const QString& Model, std::uint8_t Value, const TDeviceList& Device) {
        TMidiRouting R;
        R.Instrument = Model;
        R.InstrumValue = Value;
        R.OutputName = Device.Name;
        R.OutputDevID = Device.DeviceID;
        R.MSWavetable = Device.Name.contains("Microsoft GS Wavetable");
        R.VSTi = Device.VSTi;
        R.VSTiHandle = static_cast<std::intptr_t>(Device.VSTiHandle);
        R.VSTiUniqueID = Device.VSTiUniqueID;
        return R;
    };

    const int Default = DefaultRow();
    if (Default < 0)
        return Txt("Bitte wählen Sie den Default MIDI-Ausgang!", "Please select the default MIDI output!");
    const QString DefaultDevice = CellText(ASG_MidiOutputs, Default, 2);
    const QString DefaultModel = CellText(ASG_MidiOutputs, Default, 3);
    if (DefaultModel == "-")
        return Txt("Bitte wählen Sie ein Instrument am MIDI-Ausgang: ", "Please select an instrument for MIDI output: ")
             + Q + DefaultDevice + Q + Txt(" gewählt!", "!");
    const auto DefaultValue = FSettings.InstrumentValueOfName(DefaultModel);
    if (!DefaultValue)
        return Txt("Bitte wählen Sie ein Instrument am MIDI-Ausgang: ", "Please select an instrument for MIDI output: ")
             + Q + DefaultDevice + Q + "!";
    const TDeviceList* Device0 = FindDevice(DefaultDevice);
    if (!Device0)
        return Txt("Problem beim Routen des MIDI-Ausgangs ", "Error routing MIDI output ") + Q + DefaultDevice + Q + "!";

    TMidiRouting Port0 = Route(DefaultModel, *DefaultValue, *Device0);
    Port0.Delay = FSettings.MidiRouting[0].Delay;
    if (Port0.VSTi && Port0.OutputName == "Roland SC-VA (VSTi)" && Port0.InstrumValue != 83) {
        Port0.Instrument = "Roland SC-VA (VSTi)";
        Port0.InstrumValue = 83;
    }
    Plan.Ports.push_back(Port0);

    const std::uint32_t Latency = VSTiForm ? VSTiForm->AudioTotalLatencyTime : 0;
    for (int Row = 0; Row < ASG_MidiOutputs->rowCount(); ++Row) {
        if (Row == Default || !RowUsed(Row))
            continue;
        // The routing table holds 100 ports; more used rows cannot be applied.
        if (static_cast<int>(Plan.Ports.size()) == MaxPorts)
            return Txt("Es können höchstens 100 MIDI-Ausgänge benutzt werden!", "At most 100 MIDI outputs can be used!");
        const QString DeviceName = CellText(ASG_MidiOutputs, Row, 2);
        const QString Model = CellText(ASG_MidiOutputs, Row, 3);
        const auto Value = FSettings.InstrumentValueOfName(Model);
        if (!Value)
            return Txt("Bitte wählen Sie ein Instrument am MIDI-Ausgang ", "Please select an instrument for MIDI output ")
                 + Q + DeviceName + Q + "!";
        const TDeviceList* Device = FindDevice(DeviceName);
        if (!Device)
            return Txt("Problem beim Routen des MIDI-Ausgangs ", "Error routing MIDI output ") + Q + DeviceName + Q + "!";
        TMidiRouting Port = Route(Model, *Value, *Device);
        if (Port.VSTi) {
            Port.Delay = static_cast<std::int32_t>(Latency);
            if (Port.OutputName.startsWith("Roland SC-VA")) {
                Port.Instrument = "Roland SC-VA (VSTi)";
                Port.InstrumValue = 83;
            } else if (Port.InstrumValue != 0 && Port.InstrumValue != 16) {
                // A plug-in on a further port plays General MIDI (or GM2) only.
                Port.Instrument = "GM Soundset";
                Port.InstrumValue = 0;
            }
        }
        Plan.Ports.push_back(Port);
    }
    Plan.Apply = true;
    return std::nullopt;
}

void TOptionsForm::ApplyPorts(const TPortPlan& Plan)
{
    const int Ports = static_cast<int>(Plan.Ports.size());
    {
        // The tick reads the routing and the channels' ports with the song lock held.
        TSongLockGuard Lock(FSettings.SongLock);
        for (int P = 0; P < Ports; ++P)
            FSettings.MidiRouting[static_cast<std::size_t>(P)] = Plan.Ports[static_cast<std::size_t>(P)];
        FSettings.MidiRouteElements = Ports;
        for (int C = 0; C < 16; ++C)
            if (MidiPlayer->Realtime[static_cast<std::size_t>(C)].Port >= Ports)
                MidiPlayer->Realtime[static_cast<std::size_t>(C)].Port = 0;
    }
    // Releases the old output objects and makes one per port that is not a plug-in.
    MidiPlayer->CreateMidiOutputs();
    for (int P = 0; P < Ports; ++P) {
        const TMidiRouting& R = Plan.Ports[static_cast<std::size_t>(P)];
        FSettings.WriteStrToUserRegistry("MidiInstrument" + TwoDigits(P), R.Instrument);
        FSettings.WriteStrToUserRegistry("MidiOutput" + TwoDigits(P), R.OutputName);
    }
    // Every port no longer in use loses its stored values, or a later start with extended
    // routing would bring stale ports back.
    for (int P = Ports; P < MaxPorts; ++P) {
        for (const char* Name : {"MidiInstrument", "MidiOutput"})
            if (FSettings.KeyInUserRegistry(Name + TwoDigits(P)))
                FSettings.DeleteFromRegistry(Name + TwoDigits(P));
    }
}

void TOptionsForm::Btn_CloseClick()
{
    TSettingsFields& S = FSettings;
    // All or nothing: the ports are checked before any setting changes.
    TPortPlan Plan;
    if (const auto Refusal = PlanPorts(Plan)) {
        Message(*Refusal);
        return;
    }
    bool Reload = false;

    const bool English = CB_SwitchToEnglish->isChecked();
    if (English == S.IsGerman())
        S.WriteStrToUserRegistry("Lang", English ? "en" : "de");

    if (MidiPlayer && MidiPlayer->MidiInputListElm > 0) {
        const int Index = CB_MidiInput->currentIndex();
        if (Index < 0 || Index >= static_cast<int>(MidiPlayer->MidiInputList.size())) {
            S.MidiInputDeviceID = -1;
            S.MidiInputIndex = -1;
            S.MidiInputName.clear();
        } else {
            const TDeviceList& Input = MidiPlayer->MidiInputList[static_cast<std::size_t>(Index)];
            S.MidiInputDeviceID = Input.DeviceID;
            S.MidiInputIndex = Index;
            S.MidiInputName = Input.Name;
            S.WriteStrToUserRegistry("MidiInputName", Input.Name);
        }
    }
    Change(S, S.RecMidiThru, CB_MidiThru->isChecked(), "RecMidiThru");

    if (Plan.Apply)
        ApplyPorts(Plan);

    const bool AutoSysexChanged = Change(S, S.AutoSysex, AutoSysex, "AutoSysex");
    Change(S, S.AutoProgChange, AutoProgChange, "AutoProgChange");
    Change(S, S.MultiMidi, MultiMidi, "MultiMidi");
    Change(S, S.SysexsOnExtraTrack, SysexsOnExtraTrack, "SysexsOnExtraTrack");
    Change(S, S.TracksEditor_AutoClips, TracksEditor_AutoClips, "TracksEditor_AutoClips");

    if (S.MidiFileLoaded && S.MidiRouting[0].Instrument != PrevMainInstrument) {
        Message(Txt("Sie haben die Einstellung für das Instrument geändert.\rUm fehlerhafte Zustände zu vermeiden "
                    "sollten Sie das Midifile neu laden!",
                    "You changed the setting of the main instrument.\rPlease reload the midi file!"));
        Reload = true;
    }
    if (FHost)
        FHost->ShowRoutingPanel();

    Change(S, S.RouteDefaultMap, MidiRouteDefaultMap, "RouteDefaultMap");
    Change(S, S.RolandDefaultMap, MidiDefaultMap, "RolandDefaultMap");
    if (Change(S, S.KorgDSPsEnabled, CB_KorgDSPsEnabled->isChecked(), "KorgDSPsEnabled") && S.MidiFileLoaded) {
        Message(Txt("Sie haben die Erweiterung \"Korg Spuren Equalizer\" umgeschaltet.\rBitte Midifile neu öffnen!",
                    "You changed the setting \"Korg track equalizer\".\rPlease reload the midi file!"));
        Reload = true;
    }
    if (Change(S, S.LimexTE200, CB_LimexTE200->isChecked(), "LimexTE200") && S.MidiFileLoaded) {
        Message(Txt("Sie haben die Erweiterung \"Limex Tradition Exclusiv 200v3\" umgeschaltet.\rBitte den ",
                    "You changed the extension \"Limex Tradition Exclusiv 200v3\".\rPlease restart the ")
                + ApplicationTitle() + Txt(" neu starten!", "!"));
        Reload = true;
    }

    if (FHost)
        FHost->HideVoiceBrowsers();

    Change(S, S.InsertSongName, InsertSongName, "InsertSongName");
    if (Change(S, S.IntelligentTranspose, IntelligentTranspose, "IntelligentTranspose") && FHost)
        FHost->IntelligentTransposeChanged();
    Change(S, S.ShowLyrics, ShowLyrics, "ShowLyrics");
    Change(S, S.ShowXFChords, ShowXFChords, "ShowXFChords");
    if (Change(S, S.LyricsExtraWindow, LyricsExtraWindow, "LyricsExtraWindow") && FHost)
        FHost->LyricsExtraWindowChanged();
    Change(S, S.VirtualSynthDelay, VirtualSynthDelay, "VirtualSynthDelay");
    Change(S, S.GrabMidiDriver, GrabMidiDriver, "GrabMidiDriver");
    Change(S, S.RemoveCountIn, RemoveCountIn, "RemoveCountIn");
    S.RemoveCountInRadical = RemoveCountInRadical;   // until the program ends, never stored
    if (Change(S, S.UseGermanChords, CB_UseGermanChords->isChecked(), "UseGermanChords") && FHost)
        FHost->RefreshLyrics();

    ApplyModelOptions(Reload, AutoSysexChanged);

    if (Reload) {
        if (FHost)
            FHost->DiscardSong();
    } else if (S.MidiFileLoaded && FHost) {
        FHost->RefreshVoiceNames();
    }
    CloseDialog();
}

void TOptionsForm::ApplyModelOptions(bool& Reload, bool AutoSysexChanged)
{
    TSettingsFields& S = FSettings;
    const int Value = S.MidiRouting[0].InstrumValue;

    Change(S, S.RolandIntegra7AlwaysNewRouting, CB_Integra7AlwaysNewRouting->isChecked(), "RolandIntegra7AlwaysNewRouting");
    Change(S, S.RolandIntegra7AutoRouting, CB_Integra7AutoRouting->isChecked(), "RolandIntegra7AutoRouting");
    if (Value == 71)
        ChangeRouting(S, S.RolandIntegra7AudioRouting, ASG_Integra7AudioRouting, Value, "RolandIntegra7AudioRouting");

    if (Change(S, S.MotifDSPsEnabled, CB_MotifDSPsEnabled->isChecked(), "MotifDSPsEnabled") && S.MotifDSPsEnabled
        && S.MidiFileLoaded && !Reload) {
        Message(Txt("Sie haben die Motif DSP-Verwaltung eingeschaltet.\rUm fehlerhafte Zustände zu vermeiden sollten "
                    "Sie das Midifile neu laden!",
                    "You aktivated the support for Motif DSP.\rPlease reload the midi file!"));
        Reload = true;
    }
    ChangeFromField(S, S.MotifDSPsFromPosition, E_MotifDSPsFromPositionTicks, "MotifDSPsFromPosition");
    ChangeFromField(S, S.MotifDSPsSysexDelta, E_MotifSysexsDeltaPosition, "MotifDSPsSysexDelta");
    Change(S, S.MotifMasterEQFX, CB_MotifMasterEQFX->isChecked(), "MotifMasterEQFX");
    ChangeFromField(S, S.MotifGMSxPosition, E_MotifGMResetPositionTicks, "MotifGMSxPosition");
    Change(S, S.MotifAlwaysNewRouting, CB_MotifAlwaysNewRouting->isChecked(), "MotifAlwaysNewRouting");
    Change(S, S.MotifAutoChorus, CB_MotifAutoChorus->isChecked(), "MotifAutoChorus");
    Change(S, S.MotifAutoMasterEQ, CB_MotifAutoMasterEQ->isChecked(), "MotifAutoMasterEQ");
    Change(S, S.MotifAutoMasterFX, CB_MotifAutoMasterFX->isChecked(), "MotifAutoMasterFX");
    Change(S, S.MotifAutoPartEQ, CB_MotifAutoPartEQ->isChecked(), "MotifAutoPartEQ");
    Change(S, S.MotifAutoReverb, CB_MotifAutoReverb->isChecked(), "MotifAutoReverb");
    Change(S, S.MotifAutoRouting, CB_MotifAutoRouting->isChecked(), "MotifAutoRouting");
    if (OneOf(Value, {26, 51, 69}))
        ChangeRouting(S, S.MotifAudioRouting, ASG_MotifAudioRouting, Value, "MotifAudioRouting");

    if (Change(S, S.YamahaDSPsEnabled, CB_YamahaDSPsEnabled->isChecked(), "YamahaDSPsEnabled") && S.YamahaDSPsEnabled
        && S.MidiFileLoaded && !Reload) {
        Message(Txt("Sie haben die DSP-Verwaltung eingeschaltet.\rUm fehlerhafte Zustände zu vermeiden sollten Sie das "
                    "Midifile neu laden!",
                    "You aktivated the support for DSP.\rPlease reload the midi file!"));
        Reload = true;
    }
    Change(S, S.YamahaAutoChorus, CB_YamahaAutoChorus->isChecked(), "YamahaAutoChorus");
    Change(S, S.YamahaAutoMasterEQ, CB_YamahaAutoMasterEQ->isChecked(), "YamahaAutoMasterEQ");
    Change(S, S.YamahaAutoRemoveMicVolume, CB_YamahaAutoRemoveMicVolume->isChecked(), "YamahaAutoRemoveMicVolume");
    Change(S, S.YamahaAutoReverb, CB_YamahaAutoReverb->isChecked(), "YamahaAutoReverb");
    Change(S, S.YamahaAutoVocalHarmony, CB_YamahaAutoVocalHarmony->isChecked(), "YamahaAutoVocalHarmony");
    if (const int Index = CB_YamahaAutoVocalHarmonyIdx->currentIndex(); Index >= 0)
        Change(S, S.YamahaAutoVocalHarmonyIdx, Index + 1, "YamahaAutoVocalHarmonyIdx");

    // The effect panel; switching automatic SysEx on under a managed model needs the song again.
    const bool YamahaPanel = S.AutoSysex && S.YamahaDSPsEnabled && OneOf(Value, {9, 31, 41, 54, 59, 62, 70, 74, 80});
    const bool MotifPanel = S.AutoSysex && S.MotifDSPsEnabled && OneOf(Value, {26, 51, 69});
    if ((YamahaPanel || MotifPanel) && S.MidiFileLoaded && AutoSysexChanged) {
        if (FHost && MidiPlayer && MidiPlayer->State == stPlaying)
            FHost->StopPlayer();
        if (!Reload) {
            Message(YamahaPanel ? Txt("Sie haben die automatisch Anpassung der Sysexs eingeschaltet.\rUm fehlerhafte "
                                      "Zustände zu vermeiden sollten Sie das Midifile neu laden!",
                                      "You aktivated the automatic sysex insert.\rPlease reload the midi file!")
                                : Txt("Sie haben die automatisch Anpassung der Sysexs eingeschaltet.\rUm fehlerhafte "
                                      "Zustände zu vermeiden sollten Sie das Midifile neu laden!",
                                      "You activated the automatic sysex insert.\rPlease reload the midi file!"));
            Reload = true;
        }
    }
    if (FHost)
        FHost->SetEffectPanel();

    Change(S, S.YamahaDSPShowAllParams, CB_YamahaDSPShowAllParams->isChecked(), "YamahaDSPShowAllParams");
    ChangeFromField(S, S.YamahaXGSxPosition, E_XGSystemOnPositionTicks, "YamahaXGSxPosition");
    ChangeFromField(S, S.YamahaDSPsFromPosition, E_DSPsFromPositionTicks, "YamahaDSPsFromPosition");
    ChangeFromField(S, S.YamahaDSPsSysexDelta, E_SysexsDeltaPosition, "YamahaDSPsSysexDelta");
    Change(S, S.YamahaMasterEQ, CB_YamahaMasterEQ->isChecked(), "YamahaMasterEQ");
    Change(S, S.YamahaVocalHarmony, CB_YamahaVocalHarmony->isChecked(), "YamahaVocalHarmony");
}

#include "moc_QV_Options.cpp"
