// The options dialog's OK and Cancel: what they store, delete and rebuild, the port grid's
// handlers and checks, the model options and the discard after a reload request.
#include "CommandsFixture.h"
#include "app/QV_Main.h"
#include "app/QV_Start.h"
#include "app/QV_Tag.h"
#include "drums/QV_DrumsMain.h"
#include "patches/QV_Patches.h"
#include "support/SmfBuilder.h"
#include "platform/MidiPorts.h"
#include "platform/Registry.h"
#include "platform/ScriptedDialogs.h"
#include "playback/QV_MidiPlayer.h"
#include "playback/QV_Options.h"
#include "support/TempRegistry.h"
#include "vst/QV_VSTInstruments.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {
const QString Base = "SOFTWARE\\Valdrenk\\" + ProgramTitle;

using TValues = std::map<QString, QString>;

// Every value of the program key as readable text.
TValues StoredValues()
{
    TValues Values;
    TRegistryStore& Store = TRegistryStore::Instance();
    for (const QString& Name : Store.ValueNames(Base)) {
        const TRegValue V = *Store.Read(Base, Name);
        Values[Name] = V.Type == TRegValue::Integer ? QString::number(V.Int) : V.Str;
    }
    return Values;
}

// Names whose value was added, changed or deleted between two snapshots.
QStringList ChangedNames(const TValues& Before, const TValues& After)
{
    QStringList Names;
    for (const auto& [Name, Value] : After)
        if (!Before.contains(Name) || Before.at(Name) != Value)
            Names << Name;
    for (const auto& [Name, Value] : Before)
        if (!After.contains(Name))
            Names << Name;
    Names.sort();
    return Names;
}

bool TabVisible(TOptionsForm* F, QWidget* Tab)
{
    return F->PageControl->isTabVisible(F->PageControl->indexOf(Tab));
}

class OptionsApply : public TCommandsFixture
{
public:
    TOptionsForm* F = nullptr;

    // The program with three output devices (all on the capture port, so every port opens),
    // port 0 a Genos on "Port B" and port 1 the General MIDI set on "Port C".
    void SetUp() override
    {
        TCommandsFixture::SetUp();
        MidiPlayer->MidiDeviceList = {{1, "Port A"}, {1, "Port B"}, {1, "Port C"}};
        MidiPlayer->MidiOutputDevNum = 3;
        MidiPlayer->MidiInputListElm = 0;
        MainForm->MultiMidi = true;
        SetPort(0, "Port B", "Yamaha Genos", 87);
        SetPort(1, "Port C", "GM Soundset", 0);
        MainForm->MidiRouteElements = 2;
        MainForm->MidiRouting[0].Delay = 35;
    }

    void SetPort(int P, const QString& Device, const QString& Model, int Value)
    {
        TMidiRouting& R = MainForm->MidiRouting[static_cast<std::size_t>(P)];
        R = {};
        R.OutputName = Device;
        R.Instrument = Model;
        R.InstrumValue = static_cast<std::uint8_t>(Value);
    }

    void Open()
    {
        MainForm->PMS_ShowSettingsClick();
        F = OptionsForm;
        ASSERT_TRUE(F->isVisible());
    }

    // A click on a check box of the port grid, as the user makes it.
    void Click(int Row, int Col, bool On)
    {
        F->ASG_MidiOutputs->item(Row, Col)->setCheckState(On ? Qt::Checked : Qt::Unchecked);
    }
    QString Model(int Row) const { return F->ASG_MidiOutputs->item(Row, 3)->text(); }
    bool Box(int Row, int Col) const { return F->ASG_MidiOutputs->item(Row, Col)->checkState() == Qt::Checked; }
};
}

TEST_F(OptionsApply, OkStoresExactlyThePortsAndRebuildsRoutingAndOutputs)
{
    TRegistryStore::Instance().Write(Base, "MidiInstrument05", TRegValue::FromString("Yamaha Tyros"));
    TRegistryStore::Instance().Write(Base, "MidiOutput99", TRegValue::FromString("Stale"));
    MidiPlayer->Realtime[3].Port = 1;
    MidiPlayer->Realtime[4].Port = 2;   // a port that does not exist any more
    Open();
    ASSERT_EQ(F->ASG_MidiOutputs->rowCount(), 3);
    EXPECT_TRUE(Box(1, 0) && Box(1, 1));
    EXPECT_TRUE(Box(2, 0) && !Box(2, 1));
    EXPECT_EQ(Model(0), "-");

    Click(0, 0, true);   // Port A becomes a further port
    EXPECT_EQ(Model(0), "GM Soundset");
    F->ASG_MidiOutputs->item(2, 3)->setText("Roland SC-88");
    const TValues Before = StoredValues();
    F->Btn_Close->click();

    EXPECT_FALSE(F->isVisible());
    EXPECT_EQ(GetTag(MainForm->Btn_Options), 0);
    ASSERT_EQ(MainForm->MidiRouteElements, 3);
    const auto& R = MainForm->MidiRouting;
    EXPECT_EQ(R[0].OutputName, "Port B");
    EXPECT_EQ(R[0].Instrument, "Yamaha Genos");
    EXPECT_EQ(R[0].InstrumValue, 87);
    EXPECT_EQ(R[0].Delay, 35);   // the default port keeps its delay
    EXPECT_EQ(R[1].OutputName, "Port A");   // further ports in grid order
    EXPECT_EQ(R[1].Instrument, "GM Soundset");
    EXPECT_EQ(R[2].OutputName, "Port C");
    EXPECT_EQ(R[2].Instrument, "Roland SC-88");
    EXPECT_EQ(R[2].InstrumValue, 15);
    EXPECT_EQ(MidiPlayer->MidiOutputArray.size(), 3u);
    EXPECT_EQ(MidiPlayer->Realtime[3].Port, 1);
    EXPECT_EQ(MidiPlayer->Realtime[4].Port, 2);

    const TValues After = StoredValues();
    // Nothing but the ports: the language box agrees with the running language.
    EXPECT_EQ(ChangedNames(Before, After),
              (QStringList{"MidiInstrument00", "MidiInstrument01", "MidiInstrument02", "MidiInstrument05",
                           "MidiOutput00", "MidiOutput01", "MidiOutput02", "MidiOutput99"}));
    EXPECT_EQ(After.at("MidiOutput01"), "Port A");
    EXPECT_EQ(After.at("MidiInstrument02"), "Roland SC-88");
    EXPECT_FALSE(After.contains("MidiInstrument05"));
    EXPECT_FALSE(After.contains("MidiOutput99"));
}

TEST_F(OptionsApply, FewerPortsMoveTheirChannelsToPortZeroAndDeleteTheirValues)
{
    MidiPlayer->MidiDeviceList.push_back({1, "Port D"});
    MidiPlayer->MidiOutputDevNum = 4;
    SetPort(2, "Port A", "GM Soundset", 0);
    SetPort(3, "Port D", "GM Soundset", 0);
    MainForm->MidiRouteElements = 4;
    for (int P = 0; P < 4; ++P) {
        MainForm->WriteStrToUserRegistry(QString("MidiInstrument0%1").arg(P), "GM Soundset");
        MainForm->WriteStrToUserRegistry(QString("MidiOutput0%1").arg(P), "x");
    }
    for (int C = 0; C < 4; ++C)
        MidiPlayer->Realtime[static_cast<std::size_t>(C)].Port = static_cast<std::uint8_t>(C);
    Open();
    Click(0, 0, false);
    Click(3, 0, false);
    F->Btn_Close->click();

    EXPECT_EQ(MainForm->MidiRouteElements, 2);
    EXPECT_EQ(MidiPlayer->MidiOutputArray.size(), 2u);
    const int Expected[] = {0, 1, 0, 0};
    for (int C = 0; C < 4; ++C)
        EXPECT_EQ(MidiPlayer->Realtime[static_cast<std::size_t>(C)].Port, Expected[C]) << "channel " << C;
    const TValues After = StoredValues();
    for (const char* Gone : {"MidiInstrument02", "MidiInstrument03", "MidiOutput02", "MidiOutput03"})
        EXPECT_FALSE(After.contains(Gone)) << Gone;
    EXPECT_EQ(After.at("MidiOutput01"), "Port C");
}

TEST_F(OptionsApply, OkWithoutChangesKeepsEverySetting)
{
    // Values away from their defaults, so a control filled or read wrongly shows up as a change.
    MainForm->RecMidiThru = true;
    MainForm->AutoSysex = true;
    MainForm->SysexsOnExtraTrack = true;
    MainForm->RemoveCountIn = true;
    MainForm->GrabMidiDriver = false;
    MainForm->VirtualSynthDelay = -40;
    MainForm->UseGermanChords = true;
    MainForm->KorgDSPsEnabled = true;
    MainForm->MotifDSPsEnabled = true;
    MainForm->MotifGMSxPosition = 7;
    MainForm->YamahaDSPsEnabled = false;
    MainForm->YamahaVocalHarmony = true;
    MainForm->YamahaAutoVocalHarmony = true;
    MainForm->YamahaAutoVocalHarmonyIdx = 12;
    MainForm->YamahaDSPsSysexDelta = 9;
    MainForm->RolandDefaultMap = 2;
    MainForm->MotifAudioRouting[3] = 64;
    MainForm->RolandIntegra7AudioRouting[2] = 5;
    for (const auto& [Model, Value] : {std::pair{"Roland SC-88", 15}, std::pair{"Yamaha Tyros 4", 62},
                                       std::pair{"Yamaha Motif XF", 69}, std::pair{"Roland Integra-7", 71}}) {
        SCOPED_TRACE(Model);
        SetPort(0, "Port B", Model, Value);
        Open();
        const TValues Before = StoredValues();
        F->Btn_Close->click();
        for (const QString& Name : ChangedNames(Before, StoredValues()))
            EXPECT_TRUE(Name.startsWith("MidiInstrument") || Name.startsWith("MidiOutput")) << Name.toStdString();
        EXPECT_TRUE(Script->Shown.empty());
        EXPECT_TRUE(MainForm->RecMidiThru);
        EXPECT_EQ(MainForm->VirtualSynthDelay, -40);
        EXPECT_EQ(MainForm->YamahaAutoVocalHarmonyIdx, 12);
        EXPECT_EQ(MainForm->RolandDefaultMap, 2);
    }
}

TEST_F(OptionsApply, CancelAndEscChangeNothing)
{
    const auto EditEverything = [this] {
        F->CB_SwitchToEnglish->setChecked(false);
        F->CB_AutoSysex->click();
        F->CB_RemoveCountIn->click();
        F->CB_MultiMidi->click();
        Click(0, 1, true);
        F->E_VirtualSynthDelay->setText("250");
        F->CB_YamahaDSPsEnabled->click();
        F->E_DSPsFromPositionTicks->setText("7");
    };
    const TValues Before = StoredValues();
    const bool AutoSysex = MainForm->AutoSysex;
    for (const bool Esc : {false, true}) {
        SCOPED_TRACE(Esc ? "Esc" : "Cancel");
        Open();
        EditEverything();
        if (Esc) {
            QKeyEvent Key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(F, &Key);
        } else {
            F->Btn_Cancel->click();
        }
        EXPECT_FALSE(F->isVisible());
        EXPECT_EQ(GetTag(MainForm->Btn_Options), 0);
        EXPECT_EQ(StoredValues(), Before);
        EXPECT_EQ(MainForm->AutoSysex, AutoSysex);
        EXPECT_EQ(MainForm->VirtualSynthDelay, 0);
        EXPECT_EQ(MainForm->YamahaDSPsFromPosition, 100);
        EXPECT_EQ(MainForm->MidiRouting[0].OutputName, "Port B");
        EXPECT_EQ(MainForm->MidiRouteElements, 2);
        EXPECT_TRUE(Script->Shown.size() <= 1u);   // only the language box's restart note
    }
    // The next opening shows the stored routing again.
    Open();
    EXPECT_TRUE(Box(1, 1));
    EXPECT_FALSE(Box(0, 1));
}

struct TRefusalCase
{
    const char* Name;
    std::function<void(OptionsApply&, TOptionsForm*)> Edit;
    const char* Message;
};

class OptionsRefusal : public OptionsApply, public ::testing::WithParamInterface<TRefusalCase>
{
};

TEST_P(OptionsRefusal, RefusedPortsApplyNothingAndKeepTheDialogOpen)
{
    Open();
    // Edits of other settings that a refused OK must not apply either.
    F->CB_SwitchToEnglish->setChecked(false);
    F->CB_InsertSongname->click();
    GetParam().Edit(*this, F);
    const TValues Before = StoredValues();
    const bool InsertSongName = MainForm->InsertSongName;
    F->Btn_Close->click();

    ASSERT_EQ(Script->Shown.size(), 1u);
    EXPECT_EQ(Script->Shown[0].Text, GetParam().Message);
    EXPECT_EQ(Script->Shown[0].Caption, ApplicationTitle());
    EXPECT_TRUE(F->isVisible());
    EXPECT_EQ(GetTag(MainForm->Btn_Options), 1);
    EXPECT_EQ(StoredValues(), Before);
    EXPECT_EQ(MainForm->InsertSongName, InsertSongName);
    EXPECT_EQ(MainForm->MidiRouteElements, 2);
    EXPECT_EQ(MainForm->MidiRouting[0].Instrument, "Yamaha Genos");
}

INSTANTIATE_TEST_SUITE_P(
    Ports, OptionsRefusal,
    ::testing::Values(
        TRefusalCase{"NoUsedRow",
                     [](OptionsApply& T, TOptionsForm*) {
                         for (int Row = 0; Row < 3; ++Row)
                             T.F->ASG_MidiOutputs->item(Row, 0)->setCheckState(Qt::Unchecked);
                     },
                     "Please select the default MIDI output!"},
        TRefusalCase{"DefaultBoxCleared",
                     [](OptionsApply&, TOptionsForm* F) { F->ASG_MidiOutputs->item(1, 1)->setCheckState(Qt::Unchecked); },
                     "Please select the default MIDI output!"},
        TRefusalCase{"DefaultModelUnset",
                     [](OptionsApply&, TOptionsForm* F) { F->ASG_MidiOutputs->item(1, 3)->setText("-"); },
                     "Please select an instrument for MIDI output: \"Port B\"!"},
        TRefusalCase{"DefaultModelUnknown",
                     [](OptionsApply&, TOptionsForm* F) { F->ASG_MidiOutputs->item(1, 3)->setText("Yamaha Genos3"); },
                     "Please select an instrument for MIDI output: \"Port B\"!"},
        TRefusalCase{"DefaultDeviceGone",
                     [](OptionsApply&, TOptionsForm*) { MidiPlayer->MidiDeviceList[1].DeviceID = -1; },
                     "Error routing MIDI output \"Port B\"!"},
        TRefusalCase{"FurtherModelUnset",
                     [](OptionsApply&, TOptionsForm* F) { F->ASG_MidiOutputs->item(2, 3)->setText("-"); },
                     "Please select an instrument for MIDI output \"Port C\"!"},
        TRefusalCase{"FurtherDeviceRenamed",
                     [](OptionsApply&, TOptionsForm*) { MidiPlayer->MidiDeviceList[2].Name = "Port C2"; },
                     "Error routing MIDI output \"Port C\"!"},
        TRefusalCase{"MoreThanHundredPorts",
                     [](OptionsApply&, TOptionsForm* F) {
                         F->ASG_MidiOutputs->setRowCount(101);
                         for (int Row = 3; Row < 101; ++Row) {
                             const QString Name = QString("Extra %1").arg(Row);
                             MidiPlayer->MidiDeviceList.push_back({1, Name});
                             for (int Col = 0; Col < 2; ++Col) {
                                 auto* Item = new QTableWidgetItem;
                                 Item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
                                 Item->setCheckState(Qt::Unchecked);
                                 F->ASG_MidiOutputs->setItem(Row, Col, Item);
                             }
                             F->ASG_MidiOutputs->setItem(Row, 2, new QTableWidgetItem(Name));
                             F->ASG_MidiOutputs->setItem(Row, 3, new QTableWidgetItem("-"));
                             F->ASG_MidiOutputs->item(Row, 0)->setCheckState(Qt::Checked);
                         }
                         F->ASG_MidiOutputs->item(0, 0)->setCheckState(Qt::Checked);
                         MidiPlayer->MidiOutputDevNum = 101;
                     },
                     "At most 100 MIDI outputs can be used!"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(OptionsApply, GridKeepsOneDefaultAndTheSimpleChoicesFollowIt)
{
    Open();
    EXPECT_FALSE(F->ASG_MidiOutputsGetEditorType(3, 0));   // row not in use: no model editor
    EXPECT_FALSE(F->ASG_MidiOutputsGetEditorType(2, 1));   // the device name is never edited
    ASSERT_TRUE(F->ASG_MidiOutputsGetEditorType(3, 1));
    EXPECT_EQ(F->ASG_MidiOutputsGetEditorType(3, 1)->size(), 109);

    // Clearing the default row's use box: the first used row takes over, with the drop-downs.
    Click(1, 0, false);
    EXPECT_FALSE(Box(1, 1));
    EXPECT_EQ(Model(1), "-");
    EXPECT_TRUE(Box(2, 1));
    EXPECT_EQ(F->CB_Instrument->currentText(), "GM Soundset");
    EXPECT_EQ(F->CB_MidiOutput->currentText(), "Port C");

    // Setting the default box of an unused row sets its use box and clears every other default.
    Click(0, 1, true);
    EXPECT_TRUE(Box(0, 0));
    EXPECT_EQ(Model(0), "GM Soundset");
    EXPECT_FALSE(Box(2, 1));
    EXPECT_TRUE(Box(2, 0));
    EXPECT_EQ(F->CB_MidiOutput->currentText(), "Port A");

    // A model picked for the default row reaches the simple choice; for other rows it does not.
    F->ASG_MidiOutputsComboChange(3, 2, "Korg Pa1000 (Musikant)");
    EXPECT_EQ(F->CB_Instrument->currentText(), "GM Soundset");
    F->ASG_MidiOutputsComboChange(3, 0, "Roland SC-8820");
    EXPECT_EQ(F->CB_Instrument->currentText(), "Roland SC-8820");

    // The simple device choice moves the default row.
    F->CB_MidiOutput->setCurrentIndex(F->CB_MidiOutput->findText("Port B"));
    F->CB_MidiOutputChange();
    EXPECT_FALSE(Box(0, 0));
    EXPECT_EQ(Model(0), "-");
    EXPECT_TRUE(Box(1, 0) && Box(1, 1));
    EXPECT_EQ(Model(1), "Roland SC-8820");
}

TEST_F(OptionsApply, RolandMapsFallBackToTheModelsLastMap)
{
    MainForm->RolandDefaultMap = 6;
    MainForm->RouteDefaultMap = true;
    Open();
    EXPECT_TRUE(F->CB_DefaultMap->isHidden());   // a Genos has no tone maps
    F->CB_Instrument->setCurrentIndex(F->CB_Instrument->findText("Roland SC-8820"));
    F->CB_InstrumentChange();
    EXPECT_EQ(Model(1), "Roland SC-8820");
    ASSERT_FALSE(F->CB_DefaultMap->isHidden());
    QStringList Items;
    for (int I = 0; I < F->CB_DefaultMap->count(); ++I)
        Items << F->CB_DefaultMap->itemText(I);
    EXPECT_EQ(Items, (QStringList{"SC-55", "SC-88", "SC-88Pro", "SC-8820"}));
    EXPECT_EQ(F->MidiDefaultMap, 4);
    EXPECT_TRUE(F->CB_DefaultMap->isEnabled());
    F->Btn_Close->click();
    EXPECT_EQ(MainForm->RolandDefaultMap, 4);
    EXPECT_EQ(StoredValues().at("RolandDefaultMap"), "4");
}

struct TRuleCase
{
    const char* Name;
    const char* Model;
    bool AutoSysex;
    bool Korg, Integra, Motif, MotifMasterEQ, Yamaha, YamahaMasterEQ, Vocal;
};

class OptionsModelRules : public OptionsApply, public ::testing::WithParamInterface<TRuleCase>
{
};

TEST_P(OptionsModelRules, ModelChoiceShowsItsOptions)
{
    const TRuleCase& C = GetParam();
    MainForm->AutoSysex = C.AutoSysex;
    MainForm->MotifDSPsEnabled = true;
    Open();
    F->CB_Instrument->setCurrentIndex(F->CB_Instrument->findText(C.Model));
    ASSERT_GE(F->CB_Instrument->currentIndex(), 0);
    F->CB_InstrumentChange();
    EXPECT_EQ(!F->CB_KorgDSPsEnabled->isHidden(), C.Korg);
    EXPECT_EQ(TabVisible(F, F->TS_Integra7AudioRouting), C.Integra);
    EXPECT_EQ(TabVisible(F, F->TS_MotifDSPs), C.Motif);
    EXPECT_EQ(TabVisible(F, F->TS_MotifAudioRouting), C.Motif);
    if (C.Motif)
        EXPECT_EQ(F->CB_MotifAutoMasterEQ->isVisibleTo(F->TS_MotifDSPs), C.MotifMasterEQ);
    EXPECT_EQ(TabVisible(F, F->TS_YamahaDSPs), C.Yamaha);
    EXPECT_EQ(F->GB_YamahaAutoFX->isVisibleTo(F->TS_YamahaDSPs), C.YamahaMasterEQ);
    EXPECT_EQ(F->CB_YamahaVocalHarmony->isVisibleTo(F->TS_YamahaDSPs), C.Vocal);
    EXPECT_EQ(F->CB_YamahaAutoVocalHarmonyIdx->isVisibleTo(F->TS_YamahaDSPs), C.Vocal);
}

INSTANTIATE_TEST_SUITE_P(
    Models, OptionsModelRules,
    ::testing::Values(
        //          name            model                    auto   korg   integ  motif  mEQ    yam    yEQ    vocal
        TRuleCase{"KorgPa1000", "Korg Pa1000 (Musikant)", true, true, false, false, false, false, false, false},
        TRuleCase{"KorgWithoutAutoSysex", "Korg Pa1000 (Musikant)", false, false, false, false, false, false, false, false},
        TRuleCase{"Integra7", "Roland Integra-7", true, false, true, false, false, false, false, false},
        TRuleCase{"MotifES", "Yamaha Motif-Rack ES", true, false, false, true, false, false, false, false},
        TRuleCase{"MotifXF", "Yamaha Motif XF", true, false, false, true, true, false, false, false},
        TRuleCase{"Tyros3", "Yamaha Tyros 3", true, false, false, false, false, true, true, false},
        TRuleCase{"Tyros4", "Yamaha Tyros 4", true, false, false, false, false, true, true, true},
        TRuleCase{"PsrS900", "Yamaha PSR-S900", true, false, false, false, false, true, false, false},
        TRuleCase{"GenosWithoutAutoSysex", "Yamaha Genos", false, false, false, false, false, false, true, true},
        TRuleCase{"GeneralMidi", "GM Soundset", true, false, false, false, false, false, false, false}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(OptionsApply, NumberFieldsTakeWholeNumbersOnly)
{
    Open();
    // The text the field had when it got the focus, what is typed, what it then shows.
    struct TCase { const char* OnEntry; const char* Typed; const char* Shown; int Delay; };
    const TCase Cases[] = {
        {"0", "12", "12", 12}, {"0", "12a", "0", 0},  {"7", "1-2", "7", 7},    {"7", "-", "-", 0},
        {"7", "-5", "-5", -5}, {"7", "", "", 0},       {"12", "x", "12", 12}, {"7", "--", "7", 7},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Typed);
        F->E_VirtualSynthDelay->setText(C.OnEntry);
        F->E_VirtualSynthDelayEnter();
        F->E_VirtualSynthDelay->setText(C.Typed);
        EXPECT_EQ(F->E_VirtualSynthDelay->text(), C.Shown);
        EXPECT_EQ(F->VirtualSynthDelay, C.Delay);
    }

    // Ticks and distance fields: a whole number replaces the stored value, anything else keeps it.
    F->E_DSPsFromPositionTicks->setText("12");
    F->E_XGSystemOnPositionTicks->setText("1-2");
    F->E_SysexsDeltaPosition->setText("4x");
    F->E_MotifSysexsDeltaPosition->setText("9");
    F->Btn_Close->click();
    EXPECT_EQ(MainForm->YamahaDSPsFromPosition, 12);
    EXPECT_EQ(MainForm->YamahaXGSxPosition, 20);
    EXPECT_EQ(MainForm->YamahaDSPsSysexDelta, 4);
    EXPECT_EQ(MainForm->MotifDSPsSysexDelta, 9);
    const TValues After = StoredValues();
    EXPECT_EQ(After.at("YamahaDSPsFromPosition"), "12");
    EXPECT_FALSE(After.contains("YamahaXGSxPosition"));
    EXPECT_FALSE(After.contains("YamahaDSPsSysexDelta"));
    Open();
    EXPECT_EQ(F->E_DSPsFromPositionTicks->text(), "012");
    EXPECT_EQ(F->E_DSPsFromPositionMeasure->text(), "001");
    EXPECT_EQ(F->E_DSPsFromPositionBeat->text(), "1");
}

TEST_F(OptionsApply, ChangedSwitchesAreStoredAndRadicalRemovalIsNot)
{
    MainForm->RemoveCountIn = true;
    Open();
    const TValues Before = StoredValues();
    F->CB_RemoveCountInRadical->click();
    F->CB_InsertSongname->click();
    F->CB_IntelligentTranspose->click();
    F->CB_UseGermanChords->click();
    F->CB_MidiThru->setChecked(true);
    F->Btn_Close->click();
    EXPECT_TRUE(MainForm->RemoveCountInRadical);
    EXPECT_TRUE(MainForm->InsertSongName);
    EXPECT_FALSE(MainForm->IntelligentTranspose);
    EXPECT_TRUE(MainForm->UseGermanChords);
    EXPECT_FALSE(MainForm->Panel_ITModes->isVisibleTo(MainForm));
    const QStringList Changed = ChangedNames(Before, StoredValues());
    for (const char* Name : {"InsertSongName", "IntelligentTranspose", "UseGermanChords"})
        EXPECT_TRUE(Changed.contains(Name)) << Name;
    EXPECT_FALSE(Changed.contains("RemoveCountInRadical"));
    EXPECT_TRUE(Changed.contains("RecMidiThru"));
    EXPECT_TRUE(MainForm->RecMidiThru);
    for (const char* Name : {"DisplayFontColor", "DisplayLevelColor", "DisplaySpacing", "LyricsFormMaximized"})
        EXPECT_FALSE(Changed.contains(Name)) << Name;
}

TEST_F(OptionsApply, AudioRoutingCodesFollowPortZerosModel)
{
    struct TCase { int Value; const char* Text; int Code; };
    const TCase Codes[] = {
        {26, "Assignable Output 3+ 4", 9}, {26, "Assignable Output L", 64}, {69, "Assignable Output 1+ 2", 8},
        {69, "Assignable Output 3+ 4", 0}, {71, "Mono Output 8", 11},       {71, "Output L+ R", 0},
        {87, "Stereo Output B", 0},
    };
    for (const TCase& C : Codes)
        EXPECT_EQ(AudioOutputCode(C.Value, C.Text), C.Code) << C.Value << " " << C.Text;
    EXPECT_EQ(AudioOutputText(69, 9), "Output L+ R");

    SetPort(0, "Port B", "Yamaha Motif-Rack ES", 26);
    Open();
    F->ASG_MotifAudioRouting->item(4, 1)->setText("Assignable Output 3+ 4");
    F->ASG_Integra7AudioRouting->item(15, 1)->setText("Mono Output 8");
    F->Btn_Close->click();
    EXPECT_EQ(MainForm->MotifAudioRouting[4], 9);
    EXPECT_EQ(StoredValues().at("MotifAudioRouting04"), "9");
    EXPECT_EQ(MainForm->RolandIntegra7AudioRouting[15], 0);   // not an Integra-7 on port 0
    EXPECT_FALSE(StoredValues().contains("RolandIntegra7AudioRouting15"));

    SetPort(0, "Port B", "Roland Integra-7", 71);
    Open();
    F->ASG_Integra7AudioRouting->item(15, 1)->setText("Mono Output 8");
    F->Btn_Close->click();
    EXPECT_EQ(StoredValues().at("RolandIntegra7AudioRouting15"), "11");
}

TEST_F(OptionsApply, PluginPortsGetTheirModelAndLatency)
{
    VSTiForm->AudioTotalLatencyTime = 42;
    TDeviceList Plugin{7, "Soft Synth", true, 3, 99};
    MidiPlayer->MidiDeviceList = {{1, "Port A"}, Plugin, {8, "Roland SC-VA Player", true, 4, 5}};
    SetPort(0, "Port A", "Yamaha Genos", 87);
    MainForm->MidiRouteElements = 1;
    Open();
    Click(1, 0, true);
    F->ASG_MidiOutputs->item(1, 3)->setText("Yamaha Genos");
    Click(2, 0, true);
    F->Btn_Close->click();
    const auto& R = MainForm->MidiRouting;
    ASSERT_EQ(MainForm->MidiRouteElements, 3);
    EXPECT_EQ(R[1].Instrument, "GM Soundset");
    EXPECT_EQ(R[1].InstrumValue, 0);
    EXPECT_EQ(R[1].Delay, 42);
    EXPECT_TRUE(R[1].VSTi);
    EXPECT_EQ(R[2].Instrument, "Roland SC-VA (VSTi)");
    EXPECT_EQ(R[2].InstrumValue, 83);
    EXPECT_FALSE(MidiPlayer->MidiOutputArray[1]);   // a plug-in port has no output object

    // The same plug-in as the default port keeps its model and the old delay.
    MainForm->MidiRouting[0].Delay = 10;
    Open();
    Click(1, 1, true);
    F->ASG_MidiOutputs->item(1, 3)->setText("Yamaha Genos");
    F->Btn_Close->click();
    EXPECT_EQ(R[0].OutputName, "Soft Synth");
    EXPECT_EQ(R[0].Instrument, "Yamaha Genos");
    EXPECT_EQ(R[0].Delay, 10);
}

TEST_F(OptionsApply, ReloadRequestsShowTheirMessageAndDiscardTheSong)
{
    struct TCase
    {
        const char* Name;
        bool SongLoaded;
        std::function<void(OptionsApply&)> Edit;
        QStringList Messages;
    };
    const QString Main = "You changed the setting of the main instrument.\rPlease reload the midi file!";
    const QString Korg = "You changed the setting \"Korg track equalizer\".\rPlease reload the midi file!";
    const QString Motif = "You aktivated the support for Motif DSP.\rPlease reload the midi file!";
    const auto PickModel = [](OptionsApply& T, const char* Name) {
        T.F->CB_Instrument->setCurrentIndex(T.F->CB_Instrument->findText(Name));
        T.F->CB_InstrumentChange();
    };
    const TCase Cases[] = {
        {"MainInstrumentWithSong", true, [&](OptionsApply& T) { PickModel(T, "Yamaha Tyros 4"); }, {Main}},
        {"MainInstrumentWithoutSong", false, [&](OptionsApply& T) { PickModel(T, "Yamaha Tyros 4"); }, {}},
        {"FurtherPortModelOnly", true,
         [](OptionsApply& T) { T.F->ASG_MidiOutputs->item(2, 3)->setText("Roland SC-88"); }, {}},
        {"KorgSwitch", true, [](OptionsApply& T) { T.F->CB_KorgDSPsEnabled->setChecked(true); }, {Korg}},
        {"KorgAndMainOneMessageEach", true,
         [&](OptionsApply& T) {
             PickModel(T, "Korg Pa1000 (Musikant)");
             T.F->CB_KorgDSPsEnabled->setChecked(true);
         },
         {Main, Korg}},
        {"MotifOn", true,
         [&](OptionsApply& T) {
             T.F->CB_MotifDSPsEnabled->setChecked(true);
             T.F->CB_AutoSysex->setChecked(true);
         },
         {Motif}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        Script->Shown.clear();
        SetPort(0, "Port B", "Yamaha Genos", 87);
        MainForm->MidiFileLoaded = C.SongLoaded;
        MainForm->InstrumentChanged = false;
        MainForm->KorgDSPsEnabled = false;
        MainForm->MotifDSPsEnabled = false;
        MainForm->AutoSysex = false;
        MainForm->L_FileName->setText("song.mid");
        if (QString(C.Name) == "MotifOn")
            SetPort(0, "Port B", "Yamaha Motif XF", 69);
        Open();
        C.Edit(*this);
        F->Btn_Close->click();
        EXPECT_EQ(Script->MessageTexts(), C.Messages);
        const bool Discarded = !C.Messages.isEmpty();
        EXPECT_EQ(MainForm->MidiFileLoaded, C.SongLoaded && !Discarded);
        EXPECT_EQ(MainForm->InstrumentChanged, Discarded);
        EXPECT_EQ(MainForm->L_FileName->text(), Discarded ? "... Midifile discarded ..." : "song.mid");
    }
}

TEST_F(OptionsApply, SkinAndLyricsFontActAtOnceAndSurviveCancel)
{
    MainForm->SkinIndex = 2;
    Open();
    F->CB_Skins->setCurrentIndex(0);
    F->CB_SkinsChange();
    QFont Font("DejaVu Sans");
    Font.setPointSize(24);
    F->SetLyricsFont(Font);
    F->Btn_Cancel->click();
    EXPECT_EQ(MainForm->SkinIndex, 1);
    const TValues After = StoredValues();
    EXPECT_EQ(After.at("SkinIndex"), "1");
    EXPECT_EQ(After.at("LyricsFontName"), "DejaVu Sans");
    EXPECT_EQ(After.at("LyricsFontSize"), "24");
    EXPECT_EQ(After.at("LyricsFontHeight"), "-32");
    EXPECT_EQ(After.at("LyricsFontColor"), "16777215");
}

namespace {
// One start of the program as far as the options dialog needs: it reads "Lang" when made.
struct TStart
{
    TApplicationObjects Objects;
    TStart()
    {
        Objects.CreateAll();
        MidiPlayer->MidiInputListElm = 0;
    }
};

// Each page of the dialog, all made visible, saved when the test run asks for screenshots.
void SavePages(TOptionsForm* F, const QString& Language)
{
    const QString Dir = qEnvironmentVariable("TESSARINE_SCREENSHOTS");
    if (Dir.isEmpty())
        return;
    for (int I = 0; I < F->PageControl->count(); ++I) {
        F->PageControl->setTabVisible(I, true);
        F->PageControl->setCurrentIndex(I);
        F->grab().save(Dir + "/options_" + Language + "_" + F->PageControl->widget(I)->objectName() + ".png");
    }
}
}

TEST(OptionsLanguage, TheChosenLanguageComesUpAtTheNextStart)
{
    TTempRegistry Registry;
    TScriptedDialogsGuard Dialogs;
    TRegistryStore::Instance().Write(Base, "Lang", TRegValue::FromString("en"));
    {
        TStart Start;
        EXPECT_EQ(MainForm->CurrLanguage, "Englisch");
        TOptionsForm* F = OptionsForm;
        EXPECT_EQ(F->Btn_Cancel->text(), "Cancel");
        EXPECT_EQ(F->PageControl->tabText(F->PageControl->indexOf(F->TS_Options)), " General ");
        EXPECT_EQ(F->CB_IntelligentTranspose->text(), "Inteligent transpose");
        MainForm->PMS_ShowSettingsClick();
        SavePages(F, "en");
        EXPECT_TRUE(F->CB_SwitchToEnglish->isChecked());
        F->CB_SwitchToEnglish->click();
        EXPECT_EQ(Dialogs->MessageTexts(), QStringList{"Please restart the Tessarine to switch to german language."});
        EXPECT_EQ(Dialogs->Shown.back().Caption, ApplicationTitle());
        // A further port on the capture device, which the next start brings back.
        ASSERT_TRUE(F->CB_MultiMidi->isEnabled());
        F->CB_MultiMidi->setChecked(true);
        const int Row = F->CB_MidiOutput->findText("Tessarine Capture");
        ASSERT_GE(Row, 0);
        F->ASG_MidiOutputs->item(Row, 0)->setCheckState(Qt::Checked);
        F->Btn_Close->click();
        EXPECT_EQ(TRegistryStore::Instance().Read(Base, "Lang")->Str, "de");
        EXPECT_EQ(MainForm->CurrLanguage, "Englisch");   // only at the next start
    }
    Dialogs->Shown.clear();
    {
        TStart Start;
        EXPECT_EQ(MainForm->CurrLanguage, "Deutsch");
        ASSERT_EQ(MainForm->MidiRouteElements, 2);
        EXPECT_EQ(MainForm->MidiRouting[0].OutputName, "Tessarine Synthesizer");
        EXPECT_EQ(MainForm->MidiRouting[1].OutputName, "Tessarine Capture");
        EXPECT_EQ(MainForm->MidiRouting[1].Instrument, "GM Soundset");
        TOptionsForm* F = OptionsForm;
        EXPECT_EQ(F->Btn_Cancel->text(), "Abbrechen");
        EXPECT_EQ(F->Btn_Close->text(), "Ok");
        EXPECT_EQ(F->CB_SwitchToEnglish->text(), QString::fromUtf8("Menüs und Texte in Englisch"));
        EXPECT_EQ(F->PageControl->tabText(F->PageControl->indexOf(F->TS_Options)), " Optionen ");
        MainForm->PMS_ShowSettingsClick();
        SavePages(F, "de");
        EXPECT_FALSE(F->CB_SwitchToEnglish->isChecked());
        F->CB_SwitchToEnglish->click();
        EXPECT_EQ(Dialogs->MessageTexts(),
                  QStringList{"Der Wechsel zur englischen Sprache erfolgt\rnach einem Neustart vom Tessarine."});
        F->Btn_Close->click();
        EXPECT_EQ(TRegistryStore::Instance().Read(Base, "Lang")->Str, "en");
    }
    TStart Third;
    EXPECT_EQ(MainForm->CurrLanguage, "Englisch");
}

TEST_F(OptionsApply, NewMainInstrumentWithALoadedSongDiscardsItAndClosesItsWindows)
{
    QTemporaryDir Dir;
    const QString File = Dir.filePath("song.mid");
    {
        const TBytes Bytes = TSmfBuilder(480)
                                 .Track(TTrackBytes().Meta(0, 0x51, std::string("\x07\xA1\x20", 3)).End(0))
                                 .Track(TTrackBytes()
                                            .Ev(0, {0xC0, 5})
                                            .Ev(0, {0x90, 60, 100})
                                            .Ev(480, {0x80, 60, 0})
                                            .Ev(0, {0x99, 36, 100})
                                            .Ev(240, {0x89, 36, 0})
                                            .End(0))
                                 .Bytes();
        QFile Out(File);
        ASSERT_TRUE(Out.open(QIODevice::WriteOnly));
        Out.write(reinterpret_cast<const char*>(Bytes.data()), static_cast<qint64>(Bytes.size()));
    }
    for (const bool Tamsen : {false, true}) {
        SCOPED_TRACE(Tamsen ? "Tamsen" : "plain");
        Script->Shown.clear();
        MainForm->Flag_Tamsen = Tamsen;
        SetPort(0, "Port B", "Yamaha Genos", 87);
        MainForm->DoOpenMidifile(File);
        ASSERT_TRUE(MainForm->MidiFileLoaded) << Script->MessageTexts().join("|").toStdString();
        MainForm->Menu_SoundsClick();
        ASSERT_TRUE(PatchesForm->isVisible());
        DrumsMainForm->show();
        if (GetTag(MainForm->Btn_Loop) == 0)
            MainForm->Btn_LoopClick();
        MainForm->BaseTempo->setText("96");
        Script->Shown.clear();

        Open();
        F->CB_Instrument->setCurrentIndex(F->CB_Instrument->findText("Yamaha Tyros 4"));
        F->CB_InstrumentChange();
        F->Btn_Close->click();

        EXPECT_EQ(Script->MessageTexts(),
                  QStringList{"You changed the setting of the main instrument.\rPlease reload the midi file!"});
        EXPECT_EQ(MainForm->MidiRouting[0].Instrument, "Yamaha Tyros 4");
        EXPECT_FALSE(MainForm->MidiFileLoaded);
        EXPECT_TRUE(MainForm->InstrumentChanged);
        EXPECT_EQ(MainForm->L_FileName->text(), "... Midifile discarded ...");
        EXPECT_EQ(MainForm->BaseTempo->text(), "120");
        EXPECT_EQ(GetTag(MainForm->Btn_Loop), 0);
        EXPECT_EQ(DrumsMainForm->isVisible(), Tamsen);
        EXPECT_EQ(PatchesForm->isVisible(), Tamsen);
        // Commands that need a song refuse until the next load.
        Script->Shown.clear();
        MainForm->PME_ListEditorClick();
        EXPECT_EQ(Script->MessageTexts(), QStringList{"Please open a midi file."});
        DrumsMainForm->hide();
        PatchesForm->hide();
        SetTag(MainForm->Btn_Sounds, 0);
    }
}

TEST_F(OptionsApply, StoredRoutingBecomesTheLiveOneAtStart)
{
    auto& Load = MainForm->MidiRouteLoad;
    Load = {};
    Load[0] = {0, "Yamaha Genos3", 0, "Gone"};   // neither model nor device known
    Load[2] = {0, "Roland SC-88", 0, "Port C"};  // entry 1 is free
    Load[3] = {0, "GM Soundset", 0, "Unplugged"};
    MidiPlayer->MidiDeviceList.push_back({MidiSynthDeviceID, "Tessarine Synthesizer"});
    MidiPlayer->Realtime[5].Port = 3;
    VSTiForm->RebuildMidiOutputList();
    const auto& R = MainForm->MidiRouting;
    ASSERT_EQ(MainForm->MidiRouteElements, 3);
    EXPECT_EQ(R[0].Instrument, "GM Soundset");
    EXPECT_EQ(R[0].OutputName, "Tessarine Synthesizer");
    EXPECT_EQ(R[0].OutputDevID, MidiSynthDeviceID);
    EXPECT_EQ(R[1].Instrument, "Roland SC-88");
    EXPECT_EQ(R[1].InstrumValue, 15);
    EXPECT_EQ(R[1].OutputName, "Port C");
    EXPECT_EQ(R[2].OutputName, "Unplugged");   // kept, so the dialog and the next save still name it
    EXPECT_EQ(R[2].OutputDevID, -1);
    EXPECT_EQ(MidiPlayer->Realtime[5].Port, 0);
}
