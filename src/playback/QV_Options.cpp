#include "QV_Options.h"

#include "ui/QV_FormKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <initializer_list>
#include <utility>

TOptionsForm* OptionsForm = nullptr;

namespace {
QCheckBox* Check(QWidget* Parent, QLayout* Layout, const char* Name, const QString& Caption)
{
    auto* C = Named(new QCheckBox(Caption, Parent), Name);
    Layout->addWidget(C);
    return C;
}

QTableWidget* Grid(QWidget* Parent, const char* Name, int Columns)
{
    auto* G = Named(new QTableWidget(0, Columns, Parent), Name);
    G->horizontalHeader()->setStretchLastSection(true);
    G->verticalHeader()->hide();
    return G;
}

// Measure, beat and ticks edits of one position row.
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
    Form->addRow(Label, Row);
}
}

TOptionsForm::TOptionsForm(QWidget* Parent) : QDialog(Parent)
{
    setObjectName("OptionsForm");
    setWindowTitle("Einstellungen");
    auto* Main = new QVBoxLayout(this);
    PageControl = Named(new QTabWidget(this), "PageControl");
    Main->addWidget(PageControl);

    TS_Options = Named(new QWidget, "TS_Options");
    PageControl->addTab(TS_Options, "Optionen");
    auto* Grid1 = new QGridLayout(TS_Options);
    auto* Left = new QVBoxLayout;
    auto* Right = new QVBoxLayout;
    Grid1->addLayout(Left, 0, 0);
    Grid1->addLayout(Right, 0, 1);
    CB_SwitchToEnglish = Check(TS_Options, Left, "CB_SwitchToEnglish", "English");
    Left->addWidget(new QLabel("MIDI-Eingang", TS_Options));
    CB_MidiInput = Named(new QComboBox(TS_Options), "CB_MidiInput");
    Left->addWidget(CB_MidiInput);
    CB_MidiThru = Check(TS_Options, Left, "CB_MidiThru", "MIDI-Thru");
    Left->addWidget(new QLabel("MIDI-Ausgang", TS_Options));
    CB_MidiOutput = Named(new QComboBox(TS_Options), "CB_MidiOutput");
    Left->addWidget(CB_MidiOutput);
    Left->addWidget(new QLabel("Instrument", TS_Options));
    CB_Instrument = Named(new QComboBox(TS_Options), "CB_Instrument");
    Left->addWidget(CB_Instrument);
    CB_DefaultMap = Named(new QComboBox(TS_Options), "CB_DefaultMap");
    Left->addWidget(CB_DefaultMap);
    CB_RouteDefaultMap = Check(TS_Options, Left, "CB_RouteDefaultMap", "Map senden");
    Left->addWidget(new QLabel("Skin", TS_Options));
    CB_Skins = Named(new QComboBox(TS_Options), "CB_Skins");
    CB_Skins->addItems({"Focusrot-Look", "Standard-Look"});
    Left->addWidget(CB_Skins);
    Left->addStretch();
    CB_KorgDSPsEnabled = Check(TS_Options, Right, "CB_KorgDSPsEnabled", "Korg Part-EQ");
    CB_LimexTE200 = Check(TS_Options, Right, "CB_LimexTE200", "Limex TE200");
    CB_IntelligentTranspose = Check(TS_Options, Right, "CB_IntelligentTranspose", "Intelligent Transpose");
    CB_AutoSysex = Check(TS_Options, Right, "CB_AutoSysex", "Sysex automatisch");
    CB_SysexsOnExtraTrack = Check(TS_Options, Right, "CB_SysexsOnExtraTrack", "Sysex auf eigener Spur");
    CB_TE_AutoClips = Check(TS_Options, Right, "CB_TE_AutoClips", "Automatische Clips");
    CB_AutoProgChange = Check(TS_Options, Right, "CB_AutoProgChange", "Sounds automatisch anpassen");
    CB_InsertSongname = Check(TS_Options, Right, "CB_InsertSongname", "Songnamen einfügen");
    CB_MultiMidi = Check(TS_Options, Right, "CB_MultiMidi", "Mehrere MIDI-Ausgänge");
    CB_RemoveCountIn = Check(TS_Options, Right, "CB_RemoveCountIn", "Vorzähler entfernen");
    CB_RemoveCountInRadical = Check(TS_Options, Right, "CB_RemoveCountInRadical", "Radikal entfernen");
    CB_GrabMidiDriver = Check(TS_Options, Right, "CB_GrabMidiDriver", "MIDI-Treiber belegen");
    CB_ShowLyrics = Check(TS_Options, Right, "CB_ShowLyrics", "Lyrics anzeigen");
    CB_ShowXFChords = Check(TS_Options, Right, "CB_ShowXFChords", "XF-Akkorde anzeigen");
    Btn_LyricsFont = Named(new QPushButton("Lyrics-Schrift", TS_Options), "Btn_LyricsFont");
    Right->addWidget(Btn_LyricsFont);
    CB_LyricsExtraWindow = Check(TS_Options, Right, "CB_LyricsExtraWindow", "Lyrics im eigenen Fenster");
    auto* DelayRow = new QHBoxLayout;
    L_VirtualSynthDelay = Named(new QLabel("Verzögerung (ms)", TS_Options), "L_VirtualSynthDelay");
    E_VirtualSynthDelay = Named(new QLineEdit(TS_Options), "E_VirtualSynthDelay");
    DelayRow->addWidget(L_VirtualSynthDelay);
    DelayRow->addWidget(E_VirtualSynthDelay);
    Right->addLayout(DelayRow);
    CB_UseGermanChords = Check(TS_Options, Right, "CB_UseGermanChords", "Deutsche Akkordnamen");
    Right->addStretch();

    TS_MidiRouting = Named(new QWidget, "TS_MidiRouting");
    PageControl->addTab(TS_MidiRouting, "MIDI-Routing");
    auto* RoutingLayout = new QVBoxLayout(TS_MidiRouting);
    ASG_MidiOutputs = Grid(TS_MidiRouting, "ASG_MidiOutputs", 4);
    RoutingLayout->addWidget(ASG_MidiOutputs);

    TS_Integra7AudioRouting = Named(new QWidget, "TS_Integra7AudioRouting");
    PageControl->addTab(TS_Integra7AudioRouting, "Integra-7");
    auto* IntegraLayout = new QVBoxLayout(TS_Integra7AudioRouting);
    CB_Integra7AutoRouting = Check(TS_Integra7AudioRouting, IntegraLayout, "CB_Integra7AutoRouting", "Automatisches Routing");
    CB_Integra7AlwaysNewRouting =
        Check(TS_Integra7AudioRouting, IntegraLayout, "CB_Integra7AlwaysNewRouting", "Immer neues Routing");
    ASG_Integra7AudioRouting = Grid(TS_Integra7AudioRouting, "ASG_Integra7AudioRouting", 2);
    ASG_Integra7AudioRouting->setRowCount(16);
    IntegraLayout->addWidget(ASG_Integra7AudioRouting);

    TS_MotifDSPs = Named(new QWidget, "TS_MotifDSPs");
    PageControl->addTab(TS_MotifDSPs, "Motif");
    auto* MotifForm = new QFormLayout(TS_MotifDSPs);
    CB_MotifDSPsEnabled = Named(new QCheckBox("Motif-Effekte", TS_MotifDSPs), "CB_MotifDSPsEnabled");
    MotifForm->addRow(CB_MotifDSPsEnabled);
    CB_MotifMasterEQFX = Named(new QCheckBox("Master EQ/FX", TS_MotifDSPs), "CB_MotifMasterEQFX");
    MotifForm->addRow(CB_MotifMasterEQFX);
    PositionRow(TS_MotifDSPs, MotifForm, L_MotifGMResetPosition, "GM-Reset", "L_MotifGMResetPosition",
                E_MotifGMResetPositionMeasure, "E_MotifGMResetPositionMeasure", E_MotifGMResetPositionBeat,
                "E_MotifGMResetPositionBeat", E_MotifGMResetPositionTicks, "E_MotifGMResetPositionTicks");
    PositionRow(TS_MotifDSPs, MotifForm, L_MotifDSPsFromPosition, "Effekte ab", "L_MotifDSPsFromPosition",
                E_MotifDSPsFromPositionMeasure, "E_MotifDSPsFromPositionMeasure", E_MotifDSPsFromPositionBeat,
                "E_MotifDSPsFromPositionBeat", E_MotifDSPsFromPositionTicks, "E_MotifDSPsFromPositionTicks");
    L_MotifSysexsDeltaPosition = Named(new QLabel("Sysex-Abstand", TS_MotifDSPs), "L_MotifSysexsDeltaPosition");
    E_MotifSysexsDeltaPosition = Named(new QLineEdit(TS_MotifDSPs), "E_MotifSysexsDeltaPosition");
    MotifForm->addRow(L_MotifSysexsDeltaPosition, E_MotifSysexsDeltaPosition);
    for (auto [Box, Name, Caption] : {std::tuple{&CB_MotifAutoChorus, "CB_MotifAutoChorus", "Auto Chorus"},
                                      std::tuple{&CB_MotifAutoMasterEQ, "CB_MotifAutoMasterEQ", "Auto Master EQ"},
                                      std::tuple{&CB_MotifAutoMasterFX, "CB_MotifAutoMasterFX", "Auto Master FX"},
                                      std::tuple{&CB_MotifAutoReverb, "CB_MotifAutoReverb", "Auto Reverb"},
                                      std::tuple{&CB_MotifAutoPartEQ, "CB_MotifAutoPartEQ", "Auto Part EQ"}}) {
        *Box = Named(new QCheckBox(Caption, TS_MotifDSPs), Name);
        MotifForm->addRow(*Box);
    }

    TS_MotifAudioRouting = Named(new QWidget, "TS_MotifAudioRouting");
    PageControl->addTab(TS_MotifAudioRouting, "Motif Audio");
    auto* MotifAudio = new QVBoxLayout(TS_MotifAudioRouting);
    CB_MotifAutoRouting = Check(TS_MotifAudioRouting, MotifAudio, "CB_MotifAutoRouting", "Automatisches Routing");
    CB_MotifAlwaysNewRouting = Check(TS_MotifAudioRouting, MotifAudio, "CB_MotifAlwaysNewRouting", "Immer neues Routing");
    ASG_MotifAudioRouting = Grid(TS_MotifAudioRouting, "ASG_MotifAudioRouting", 2);
    ASG_MotifAudioRouting->setRowCount(16);
    MotifAudio->addWidget(ASG_MotifAudioRouting);

    TS_YamahaDSPs = Named(new QWidget, "TS_YamahaDSPs");
    PageControl->addTab(TS_YamahaDSPs, "Yamaha");
    auto* YamahaForm = new QFormLayout(TS_YamahaDSPs);
    CB_YamahaDSPsEnabled = Named(new QCheckBox("Yamaha-Effekte", TS_YamahaDSPs), "CB_YamahaDSPsEnabled");
    YamahaForm->addRow(CB_YamahaDSPsEnabled);
    CB_YamahaDSPShowAllParams = Named(new QCheckBox("Alle Parameter zeigen", TS_YamahaDSPs), "CB_YamahaDSPShowAllParams");
    YamahaForm->addRow(CB_YamahaDSPShowAllParams);
    PositionRow(TS_YamahaDSPs, YamahaForm, L_XGSystemOnPosition, "XG System On", "L_XGSystemOnPosition",
                E_XGSystemOnPositionMeasure, "E_XGSystemOnPositionMeasure", E_XGSystemOnPositionBeat,
                "E_XGSystemOnPositionBeat", E_XGSystemOnPositionTicks, "E_XGSystemOnPositionTicks");
    PositionRow(TS_YamahaDSPs, YamahaForm, L_DSPsFromPosition, "Effekte ab", "L_DSPsFromPosition",
                E_DSPsFromPositionMeasure, "E_DSPsFromPositionMeasure", E_DSPsFromPositionBeat,
                "E_DSPsFromPositionBeat", E_DSPsFromPositionTicks, "E_DSPsFromPositionTicks");
    L_SysexsDeltaPosition = Named(new QLabel("Sysex-Abstand", TS_YamahaDSPs), "L_SysexsDeltaPosition");
    E_SysexsDeltaPosition = Named(new QLineEdit(TS_YamahaDSPs), "E_SysexsDeltaPosition");
    YamahaForm->addRow(L_SysexsDeltaPosition, E_SysexsDeltaPosition);
    CB_YamahaMasterEQ = Named(new QCheckBox("Master EQ", TS_YamahaDSPs), "CB_YamahaMasterEQ");
    YamahaForm->addRow(CB_YamahaMasterEQ);
    CB_YamahaVocalHarmony = Named(new QCheckBox("Vocal Harmony", TS_YamahaDSPs), "CB_YamahaVocalHarmony");
    YamahaForm->addRow(CB_YamahaVocalHarmony);
    GB_YamahaAutoFX = Named(new QGroupBox("Automatisch", TS_YamahaDSPs), "GB_YamahaAutoFX");
    auto* AutoFx = new QVBoxLayout(GB_YamahaAutoFX);
    CB_YamahaAutoChorus = Check(GB_YamahaAutoFX, AutoFx, "CB_YamahaAutoChorus", "Chorus");
    CB_YamahaAutoReverb = Check(GB_YamahaAutoFX, AutoFx, "CB_YamahaAutoReverb", "Reverb");
    CB_YamahaAutoMasterEQ = Check(GB_YamahaAutoFX, AutoFx, "CB_YamahaAutoMasterEQ", "Master EQ");
    CB_YamahaAutoRemoveMicVolume = Check(GB_YamahaAutoFX, AutoFx, "CB_YamahaAutoRemoveMicVolume", "Mikrofon-Lautstärke entfernen");
    CB_YamahaAutoVocalHarmony = Check(GB_YamahaAutoFX, AutoFx, "CB_YamahaAutoVocalHarmony", "Vocal Harmony");
    CB_YamahaAutoVocalHarmonyIdx = Named(new QComboBox(GB_YamahaAutoFX), "CB_YamahaAutoVocalHarmonyIdx");
    AutoFx->addWidget(CB_YamahaAutoVocalHarmonyIdx);
    YamahaForm->addRow(GB_YamahaAutoFX);

    // Each switch copies itself into the dialog's field of the same name; toggled also reports
    // the opening fill's changes, which therefore runs with the signals blocked.
    for (auto [Box, Field] : {std::pair{CB_AutoProgChange, &AutoProgChange}, std::pair{CB_InsertSongname, &InsertSongName},
                              std::pair{CB_IntelligentTranspose, &IntelligentTranspose},
                              std::pair{CB_SysexsOnExtraTrack, &SysexsOnExtraTrack},
                              std::pair{CB_TE_AutoClips, &TracksEditor_AutoClips},
                              std::pair{CB_RemoveCountInRadical, &RemoveCountInRadical},
                              std::pair{CB_LyricsExtraWindow, &LyricsExtraWindow}, std::pair{CB_ShowXFChords, &ShowXFChords},
                              std::pair{CB_GrabMidiDriver, &GrabMidiDriver}}) {
        connect(Box, &QCheckBox::toggled, this, [this, Field](bool On) {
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

    FormCreate();
    UpdateControls();
}

void TOptionsForm::FormCreate()
{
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
             L_MotifGMResetPosition, E_MotifGMResetPositionMeasure, E_MotifGMResetPositionBeat,
             E_MotifGMResetPositionTicks, L_MotifDSPsFromPosition, E_MotifDSPsFromPositionMeasure,
             E_MotifDSPsFromPositionBeat, E_MotifDSPsFromPositionTicks, L_MotifSysexsDeltaPosition,
             E_MotifSysexsDeltaPosition, CB_MotifAutoChorus, CB_MotifAutoMasterEQ, CB_MotifAutoMasterFX,
             CB_MotifAutoReverb, CB_MotifAutoPartEQ})
        W->setEnabled(Motif);
    const bool MotifRouting = CB_MotifAutoRouting->isChecked();
    CB_MotifAlwaysNewRouting->setEnabled(MotifRouting);
    ASG_MotifAudioRouting->setEnabled(MotifRouting);

    const bool Yamaha = CB_YamahaDSPsEnabled->isChecked();
    for (QWidget* W : std::initializer_list<QWidget*>{
             L_XGSystemOnPosition, E_XGSystemOnPositionMeasure, E_XGSystemOnPositionBeat, E_XGSystemOnPositionTicks,
             L_DSPsFromPosition, E_DSPsFromPositionMeasure, E_DSPsFromPositionBeat, E_DSPsFromPositionTicks,
             L_SysexsDeltaPosition, E_SysexsDeltaPosition, CB_YamahaDSPShowAllParams, CB_YamahaMasterEQ,
             CB_YamahaVocalHarmony, CB_YamahaAutoChorus, CB_YamahaAutoReverb, CB_YamahaAutoRemoveMicVolume})
        W->setEnabled(Yamaha);
    CB_YamahaAutoMasterEQ->setEnabled(Yamaha && CB_YamahaMasterEQ->isChecked());
    const bool Vocal = Yamaha && CB_YamahaVocalHarmony->isChecked();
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
    // Waiting for the player's options: the model tabs and the Korg box follow the instrument there.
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

#include "moc_QV_Options.cpp"
