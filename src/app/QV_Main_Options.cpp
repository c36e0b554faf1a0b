// The settings menu's first command: opens the options dialog with the current settings, or
// closes it when it is open.
#include "QV_Main.h"

#include "playback/QV_MidiPlayer.h"
#include "playback/QV_Options.h"
#include "app/QV_Tag.h"
#include "drums/QV_DrumsMain.h"
#include "drums/QV_DrumsSec.h"
#include "drums/QV_DrumsThird.h"
#include "editors/QV_ListEditor.h"
#include "editors/QV_Lyrics.h"
#include "patches/QV_Patches.h"
#include "patches/QV_VoiceBrowsers.h"
#include "revoicer/QV_Revoicer.h"
#include "song/QV_Waiting.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QSignalBlocker>
#include <initializer_list>
#include <memory>
#include <vector>

namespace {
void SetTabVisible(TOptionsForm* F, QWidget* Tab, bool Visible)
{
    F->PageControl->setTabVisible(F->PageControl->indexOf(Tab), Visible);
}

void SetChecked(QCheckBox* Box, bool Value, bool Enabled = true)
{
    Box->setChecked(Value);
    Box->setEnabled(Enabled);
}

bool IsOneOf(int Value, std::initializer_list<int> Set)
{
    return std::find(Set.begin(), Set.end(), Value) != Set.end();
}

// A stored position is a tick count within the first beat: measure "001", beat "1", the ticks
// with at least three digits.
void ShowPosition(QLineEdit* Measure, QLineEdit* Beat, QLineEdit* Ticks, int Value)
{
    Measure->setText("001");
    Beat->setText("1");
    Ticks->setText(QString::number(Value).rightJustified(3, '0'));
}

QTableWidgetItem* CheckItem(bool Checked)
{
    auto* Item = new QTableWidgetItem;
    Item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    Item->setCheckState(Checked ? Qt::Checked : Qt::Unchecked);
    return Item;
}
}

namespace {
// What the options dialog's OK does to the main window and the windows it reaches.
class TMainOptionsHost final : public TOptionsHost
{
public:
    explicit TMainOptionsHost(TMainForm& Main) : M(Main) {}
    void StopPlayer() override { M.StopButtonClick(); }
    void OptionsClosed() override { SetTag(M.Btn_Options, 0); }
    void ShowRoutingPanel() override { M.ShowRoutingPanel(); }
    void IntelligentTransposeChanged() override
    {
        M.Panel_ITModes->setVisible(M.IntelligentTranspose);
        // Waiting for the event list: it rebuilds the shown track at its current row there.
        if (EventListForm && EventListForm->ShowingTrack > -1)
            RecordWaitingCall("UpdateDisplayedEvents");
    }
    void LyricsExtraWindowChanged() override
    {
        if (M.HyphenArrayElements == 0 || GetTag(M.Btn_Lyrics) != 1)
            return;
        if (LyricsForm)
            LyricsForm->setVisible(M.LyricsExtraWindow);
        M.DisplayPanel->setVisible(!M.LyricsExtraWindow);
    }
    // With a song the browsers of the slots' ports other than port 0 are made too: the options may
    // have routed a slot to a new model.
    void HideVoiceBrowsers() override
    {
        TVoiceBrowsers& Browsers = M.Browsers();
        Browsers.HideAll();
        if (!M.MidiFileLoaded || !MidiPlayer)
            return;
        for (int C = 0; C < 16; ++C)
            if (const int Port = MidiPlayer->Realtime[static_cast<std::size_t>(C)].Port; Port != 0)
                Browsers.Create(M.MidiRouting[static_cast<std::size_t>(std::min(Port, 99))].InstrumValue);
    }
    void SetEffectPanel() override { M.OptionsEffectPanel(); }
    void RefreshLyrics() override
    {
        // Only a song with lyrics shows chords in the other spelling.
        if (!M.MidiFileLoaded || !M.ShowLyrics || M.HyphenArrayElements <= 5)
            return;
        const bool Transposed = GetTag(M.Transpose_Null) != 0;
        const bool XFTrack = M.XF_Format && M.XF_Track >= 0 && M.XF_Track < M.NumberOfSourceTracks;
        // The chord events hold transposed roots: the table is read again from the roots as read.
        if (XFTrack && Transposed) {
            TSongLockGuard Lock(M.SongLock);
            TLyricsForm::ResetXFChords(M);
        }
        M.ReadAndShowLyrics();
        if (Transposed && (M.ChordsFoundInLyrics || XFTrack)) {
            if (XFTrack)
                M.TransposeChange();
            M.TextTransposeChange();
        }
        M.ShowTBLyrics();
    }
    void DiscardSong() override { M.OptionsDiscardSong(); }
    void RefreshVoiceNames() override
    {
        for (int C = 0; C < 16; ++C)
            if (MidiPlayer && MidiPlayer->Realtime[static_cast<std::size_t>(C)].Port > 0)
                M.DisplayPatchName(C);
    }
    void Reskin() override { M.UpdateSkinGUI(false); }
    void ApplyLyricsFont() override
    {
        if (!LyricsForm)
            return;
        LyricsForm->ApplyLyricsFont(M);
    }

private:
    TMainForm& M;
};
}

void TMainForm::ShowRoutingPanel()
{
    const bool Routing = MultiMidi && MidiRouteElements > 1;
    Panel_MidiRouting->setVisible(Routing);
    L3_ActiveInstrument->setVisible(!Routing);
    int Port = 0;
    if (MidiFileLoaded && Routing && ActiveMidiIndex >= 0 && ActiveMidiIndex < 16 && MidiPlayer)
        Port = MidiPlayer->Realtime[static_cast<std::size_t>(ActiveMidiIndex)].Port;
    const TMidiRouting& Route = MidiRouting[static_cast<std::size_t>(Port)];
    const QString Text = Route.VSTi ? Route.OutputName : Route.Instrument;
    L_MidiRouting->setText(Text);
    L3_ActiveInstrument->setText(Text);
    SetControllerPanelHeight(Port);
}

void TMainForm::OptionsEffectPanel()
{
    const int Value = MidiRouting[0].InstrumValue;
    LayoutEffectPanels(Value);
    if (Panel_YamahaDSPs->isHidden() && Panel_GenosDSPs->isHidden())
        HideEffectWindowsOnSwitch(Value);
}

void TMainForm::OptionsDiscardSong()
{
    if (MidiPlayer && MidiPlayer->State == stPlaying)
        StopButtonClick();
    StopButtonClick();   // the second stop rewinds to the song's start
    const int Value = MidiRouting[0].InstrumValue;
    if (RevoicerForm && RevoicerForm->isVisible())
        RevoicerForm->LoadRevoiceData(Value);
    if (!Flag_Tamsen && DrumsMainForm && DrumsMainForm->isVisible()) {
        for (QWidget* W : std::initializer_list<QWidget*>{DrumsMainForm, DrumsSecForm, DrumsThirdForm})
            if (W)
                W->hide();
        ShowToggle(Btn_Drums, Btn_Drums1, false);
    }
    if (EventListForm && EventListForm->isVisible())
        PME_ListEditorClick();
    if (!Flag_Tamsen && PatchesForm && PatchesForm->isVisible()) {
        Menu_SoundsClick();
        ShowToggle(Btn_Sounds, Btn_Sounds1, false);
    }
    HideEffectWindowsOnSwitch(Value);
    ShowSongDiscarded(MidiFileLoaded);
    // Waiting for the MIDI input: it is closed here once recording and thru can open it.
    RecMidiChannel = -1;
    RecMidiIndex = -1;
    InstrumentChanged = true;
    MidiFileLoaded = false;
}

void TMainForm::FillVocalHarmonyLists(TOptionsForm* F)
{
    const std::pair<const char*, QStringList*> Lists[] = {
        {"Yamaha Genos", &F->YamahaGenosAutoVocalHarmony},
        {"Yamaha PSR-S970", &F->YamahaPSRS970AutoVocalHarmony},
        {"Yamaha PSR-SX900", &F->YamahaPSRSX900AutoVocalHarmony},
        {"Yamaha PSR-SX920", &F->YamahaPSRSX920AutoVocalHarmony},
        {"Yamaha Tyros4", &F->YamahaTyros4AutoVocalHarmony},
        {"Yamaha Tyros5", &F->YamahaTyros5AutoVocalHarmony},
    };
    for (const auto& [Model, List] : Lists) {
        List->clear();
        for (int I = 1; I <= 33; ++I) {
            const QString NN = QString::number(I).rightJustified(2, '0');
            const QString Name = "VocalHarmonyUserData" + NN;
            if (KeyInUserRegistrySubdir(Model, Name)) {
                QString Text = ReadStrFromUserRegistrySubdir(Model, Name, NN);
                const qsizetype Marker = Text.indexOf(":VH=");
                if (Marker >= 0)
                    Text.truncate(Marker);
                *List << QString::number(I) + " " + Text;
            } else {
                *List << QString::number(I) + " VocalHarm.User " + QString::number(I);
            }
        }
    }
}

void TMainForm::PMS_ShowSettingsClick()
{
    TOptionsForm* F = OptionsForm;
    if (!F)
        return;
    if (!F->Host())
        F->SetHost(std::make_unique<TMainOptionsHost>(*this));
    if (Btn_Options->property("Tag").toInt() != 0) {
        Btn_Options->setProperty("Tag", 0);
        F->hide();
        return;
    }
    Btn_Options->setProperty("Tag", 1);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TMidiRouting& Entry0 = MidiRouting[0];
    const int Model = Entry0.InstrumValue;
    // Our fill, not the user's clicks: the dialog's handlers stay quiet until UpdateControls. Only
    // the value controls: the page control's tab bar must still switch pages.
    std::vector<QSignalBlocker> Blockers;
    for (QWidget* W : F->findChildren<QWidget*>()) {
        const QString Name = W->objectName();
        if (Name.startsWith("CB_") || Name.startsWith("E_") || Name.startsWith("ASG_"))
            Blockers.emplace_back(W);
    }

    F->CB_SwitchToEnglish->setChecked(!IsGerman());

    // Set also without an input device, or OK would take the box's last state for the setting.
    F->CB_MidiThru->setChecked(RecMidiThru);
    F->CB_MidiInput->clear();
    const int Inputs = MidiPlayer ? MidiPlayer->MidiInputListElm : 0;
    if (Inputs == 0) {
        F->CB_MidiInput->addItem(Tr("kein MIDI-Eingang", "no MIDI input"));
        F->CB_MidiInput->setCurrentIndex(0);
        F->CB_MidiInput->setEnabled(false);
        F->CB_MidiThru->setEnabled(false);
    } else {
        for (int I = 0; I < Inputs; ++I)
            F->CB_MidiInput->addItem(MidiPlayer->MidiInputList[I].Name);
        F->CB_MidiInput->setEnabled(true);
        F->CB_MidiInput->setCurrentIndex(F->CB_MidiInput->findText(MidiInputName));
        F->CB_MidiThru->setEnabled(true);
    }

    bool LimexPort = false;
    const int Outputs = MidiPlayer ? MidiPlayer->MidiOutputDevNum : 0;
    F->CB_MidiOutput->clear();
    F->ASG_MidiOutputs->clearContents();
    F->ASG_MidiOutputs->setRowCount(0);
    if (Outputs == 0) {
        F->CB_MidiOutput->addItem(Tr("kein MIDI-Ausgang", "no MIDI output"));
        F->CB_MidiOutput->setCurrentIndex(0);
        F->CB_MidiOutput->setEnabled(false);
    } else {
        F->CB_MidiOutput->setEnabled(true);
        F->ASG_MidiOutputs->setRowCount(Outputs);
        for (int I = 0; I < Outputs; ++I) {
            const QString Device = MidiPlayer->MidiDeviceList[I].Name;
            F->CB_MidiOutput->addItem(Device);
            const bool IsEntry0 = Device == Entry0.OutputName;
            F->ASG_MidiOutputs->setItem(I, 0, CheckItem(IsEntry0));
            F->ASG_MidiOutputs->setItem(I, 1, CheckItem(IsEntry0));
            F->ASG_MidiOutputs->setItem(I, 2, new QTableWidgetItem(Device));
            F->ASG_MidiOutputs->setItem(I, 3, new QTableWidgetItem(IsEntry0 ? Entry0.Instrument : "-"));
            for (int R = 0; R < MidiRouteElements; ++R) {
                if (MidiRouting[R].OutputName != Device)
                    continue;
                F->ASG_MidiOutputs->item(I, 0)->setCheckState(Qt::Checked);
                F->ASG_MidiOutputs->item(I, 3)->setText(MidiRouting[R].Instrument);
                LimexPort |= IsOneOf(MidiRouting[R].InstrumValue, {65, 66, 77});
                break;
            }
        }
        F->CB_MidiOutput->setCurrentIndex(F->CB_MidiOutput->findText(Entry0.OutputName));
    }

    F->PrevMainInstrument = Entry0.Instrument;
    F->CB_Instrument->clear();
    for (const TInstrument& I : InstrumentArray)
        F->CB_Instrument->addItem(I.Name);
    F->CB_Instrument->setCurrentIndex(F->CB_Instrument->findText(Entry0.Instrument));

    F->MidiDefaultMap = RolandDefaultMap;
    F->CB_RouteDefaultMap->setChecked(RouteDefaultMap);
    F->MidiRouteDefaultMap = RouteDefaultMap;
    F->SetRolandDefaultMap(Entry0.Instrument);

    F->CB_KorgDSPsEnabled->setChecked(KorgDSPsEnabled);
    F->CB_KorgDSPsEnabled->setVisible(AutoSysex && IsOneOf(Model, {42, 43, 52, 63, 64, 75, 82, 90, 91, 103}));
    F->CB_LimexTE200->setChecked(LimexTE200);
    F->CB_LimexTE200->setVisible(LimexPort);
    F->CB_IntelligentTranspose->setChecked(F->IntelligentTranspose = IntelligentTranspose);
    F->CB_AutoSysex->setChecked(F->AutoSysex = AutoSysex);
    F->CB_SysexsOnExtraTrack->setChecked(F->SysexsOnExtraTrack = SysexsOnExtraTrack);
    F->CB_TE_AutoClips->setChecked(F->TracksEditor_AutoClips = TracksEditor_AutoClips);
    F->CB_AutoProgChange->setChecked(F->AutoProgChange = AutoProgChange);
    F->CB_InsertSongname->setChecked(F->InsertSongName = InsertSongName);
    const bool SeveralOutputs = Outputs > 1;
    F->MultiMidi = MultiMidi && SeveralOutputs;
    SetChecked(F->CB_MultiMidi, F->MultiMidi, SeveralOutputs);
    SetTabVisible(F, F->TS_MidiRouting, F->MultiMidi);
    F->CB_RemoveCountIn->setChecked(F->RemoveCountIn = RemoveCountIn);
    F->CB_RemoveCountInRadical->setChecked(F->RemoveCountInRadical = RemoveCountInRadical);
    F->CB_GrabMidiDriver->setChecked(F->GrabMidiDriver = GrabMidiDriver);
    F->CB_ShowLyrics->setChecked(F->ShowLyrics = ShowLyrics);
    F->CB_ShowXFChords->setChecked(F->ShowXFChords = ShowXFChords);
    F->CB_LyricsExtraWindow->setChecked(F->LyricsExtraWindow = LyricsExtraWindow);
    F->VirtualSynthDelay = VirtualSynthDelay;
    F->E_VirtualSynthDelay->setText(QString::number(VirtualSynthDelay));
    F->VirtualSynthDelayOnEntry = F->E_VirtualSynthDelay->text();
    F->CB_UseGermanChords->setChecked(UseGermanChords);
    F->CB_Integra7AutoRouting->setChecked(RolandIntegra7AutoRouting);
    F->CB_Integra7AlwaysNewRouting->setChecked(RolandIntegra7AlwaysNewRouting);

    if (Model == 71) {
        SetTabVisible(F, F->TS_Integra7AudioRouting, AutoSysex);
        for (int P = 0; P < 16; ++P)
            F->ASG_Integra7AudioRouting->setItem(P, 1,
                                                 new QTableWidgetItem(AudioOutputText(71, RolandIntegra7AudioRouting[P])));
    } else {
        SetTabVisible(F, F->TS_Integra7AudioRouting, false);
    }

    SetChecked(F->CB_MotifDSPsEnabled, MotifDSPsEnabled);
    F->CB_MotifMasterEQFX->setChecked(MotifMasterEQFX);
    ShowPosition(F->E_MotifDSPsFromPositionMeasure, F->E_MotifDSPsFromPositionBeat, F->E_MotifDSPsFromPositionTicks,
                 MotifDSPsFromPosition);
    ShowPosition(F->E_MotifGMResetPositionMeasure, F->E_MotifGMResetPositionBeat, F->E_MotifGMResetPositionTicks,
                 MotifGMSxPosition);
    F->E_MotifSysexsDeltaPosition->setText(QString::number(MotifDSPsSysexDelta));
    F->CB_MotifAutoChorus->setChecked(MotifAutoChorus);
    F->CB_MotifAutoMasterEQ->setChecked(MotifAutoMasterEQ);
    F->CB_MotifAutoMasterFX->setChecked(MotifAutoMasterFX);
    F->CB_MotifAutoReverb->setChecked(MotifAutoReverb);
    F->CB_MotifAutoPartEQ->setChecked(MotifAutoPartEQ);
    F->CB_MotifAutoMasterEQ->setVisible(Model == 51);
    F->CB_MotifAutoRouting->setChecked(MotifAutoRouting);
    F->CB_MotifAlwaysNewRouting->setChecked(MotifAlwaysNewRouting);
    for (int P = 0; P < 16; ++P)
        F->ASG_MotifAudioRouting->setItem(P, 1, new QTableWidgetItem(AudioOutputText(IsOneOf(Model, {26, 51, 69}) ? Model : -1, MotifAudioRouting[P])));
    const bool Motif = IsOneOf(Model, {26, 51, 69});
    SetTabVisible(F, F->TS_MotifDSPs, Motif && AutoSysex);
    SetTabVisible(F, F->TS_MotifAudioRouting, Motif && AutoSysex && MotifDSPsEnabled);

    SetTabVisible(F, F->TS_YamahaDSPs,
                  AutoSysex && IsOneOf(Model, {9, 31, 41, 54, 59, 62, 70, 74, 80, 87, 97, 106, 108}));
    F->CB_YamahaDSPsEnabled->setChecked(YamahaDSPsEnabled);
    F->CB_YamahaDSPShowAllParams->setChecked(YamahaDSPShowAllParams);
    ShowPosition(F->E_DSPsFromPositionMeasure, F->E_DSPsFromPositionBeat, F->E_DSPsFromPositionTicks,
                 YamahaDSPsFromPosition);
    ShowPosition(F->E_XGSystemOnPositionMeasure, F->E_XGSystemOnPositionBeat, F->E_XGSystemOnPositionTicks,
                 YamahaXGSxPosition);
    F->E_SysexsDeltaPosition->setText(QString::number(YamahaDSPsSysexDelta));
    F->CB_YamahaMasterEQ->setChecked(YamahaMasterEQ);
    F->CB_YamahaVocalHarmony->setChecked(YamahaVocalHarmony);
    F->CB_YamahaAutoChorus->setChecked(YamahaAutoChorus);
    F->CB_YamahaAutoReverb->setChecked(YamahaAutoReverb);
    F->CB_YamahaAutoMasterEQ->setChecked(YamahaAutoMasterEQ);
    F->CB_YamahaAutoRemoveMicVolume->setChecked(YamahaAutoRemoveMicVolume);
    F->CB_YamahaAutoVocalHarmony->setChecked(YamahaAutoVocalHarmony);
    const bool NewYamaha = IsOneOf(Model, {54, 62, 74, 80, 87, 97, 106, 108});
    F->GB_YamahaAutoFX->setVisible(NewYamaha);
    F->CB_YamahaMasterEQ->setVisible(NewYamaha);
    F->CB_YamahaAutoMasterEQ->setVisible(NewYamaha);
    FillVocalHarmonyLists(F);
    F->CB_YamahaAutoRemoveMicVolume->setVisible(true);
    const bool VocalHarmony = IsOneOf(Model, {62, 74, 80, 87, 97, 106, 108});
    F->CB_YamahaVocalHarmony->setVisible(VocalHarmony);
    F->CB_YamahaAutoVocalHarmony->setVisible(VocalHarmony);
    F->CB_YamahaAutoVocalHarmonyIdx->setVisible(VocalHarmony);
    F->CB_YamahaAutoVocalHarmonyIdx->setCurrentIndex(YamahaAutoVocalHarmonyIdx - 1);
    if (VocalHarmony) {
        const std::map<int, const QStringList*> ListOf = {
            {62, &F->YamahaTyros4AutoVocalHarmony}, {74, &F->YamahaTyros5AutoVocalHarmony},
            {80, &F->YamahaPSRS970AutoVocalHarmony}, {87, &F->YamahaGenosAutoVocalHarmony},
            {97, &F->YamahaPSRSX900AutoVocalHarmony}, {106, &F->YamahaGenosAutoVocalHarmony},
            {108, &F->YamahaPSRSX920AutoVocalHarmony}};
        F->CB_YamahaAutoVocalHarmonyIdx->clear();
        F->CB_YamahaAutoVocalHarmonyIdx->addItems(*ListOf.at(Model));
        F->CB_YamahaAutoVocalHarmonyIdx->setCurrentIndex(YamahaAutoVocalHarmonyIdx - 1);
    }

    F->CB_Skins->setCurrentIndex(SkinIndex - 1);
    F->PageControl->setCurrentWidget(F->TS_Options);
    Blockers.clear();
    F->UpdateControls();
    // At opening the harmony list also needs DSP management; clicks leave that box out.
    if (!YamahaDSPsEnabled)
        F->CB_YamahaAutoVocalHarmonyIdx->setEnabled(false);
    F->show();
    QApplication::restoreOverrideCursor();
}
