// The routing popup: the active channel, or all 16, to another output port.
#include "QV_Routing.h"

#include "app/QV_Main.h"
#include "app/QV_Mixer.h"
#include "drums/QV_DrumKitForm.h"
#include "drums/QV_DrumsMain.h"
#include "drums/QV_DrumsSec.h"
#include "drums/QV_DrumsThird.h"
#include "editors/QV_ListEditor.h"
#include "patches/QV_VoiceBrowsers.h"
#include "platform/Dialogs.h"
#include "playback/QV_MidiPlayer.h"
#include "revoicer/QV_Revoicer.h"
#include "song/QV_Data.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <functional>
#include <initializer_list>

namespace {
bool In(int Value, std::initializer_list<int> Values)
{
    return std::find(Values.begin(), Values.end(), Value) != Values.end();
}

// Passes a mouse press on a panel or label to a handler.
class TPressFilter : public QObject
{
public:
    TPressFilter(QObject* Parent, std::function<void(Qt::KeyboardModifiers)> OnPress)
        : QObject(Parent), FOnPress(std::move(OnPress)) {}

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::MouseButtonPress)
            FOnPress(static_cast<QMouseEvent*>(Event)->modifiers());
        return QObject::eventFilter(Watched, Event);
    }

private:
    std::function<void(Qt::KeyboardModifiers)> FOnPress;
};

// A drum channel leaves instrument OldValue for port Port: its rhythm-part SysEx for a part other
// than 10 is switched off (Sound Canvas or MP11 to a port other than 0) or on (to port 0).
void SwitchRhythmPartSysex(TSongFields& Song, int Channel, int OldValue, int Port)
{
    if (Channel < 0 || Channel > 15)
        return;
    const auto Switch = [&Song](PtrMidiEvent E, int DLength) {
        // Byte 6 is the part of the address 40 1p 15: part 10 (1p = 10) is a drum part anyway.
        if (!E || E->Meta.size() < 6 || static_cast<std::uint8_t>(E->Meta[5]) <= 0x10)
            return;
        TSongLockGuard Lock(Song.SongLock);
        E->DLength = DLength;
    };
    const std::size_t C = static_cast<std::size_t>(Channel);
    if (In(OldValue, {1, 2, 3, 4, 15, 17, 83})) {
        if (Port != 0)
            Switch(Song.RolandDrumSysexArray[C], 0);
    } else if (OldValue == 67) {
        if (Port != 0)
            Switch(Song.MP11DrumsSysexArray[C], 0);
    } else if (Port == 0) {
        Switch(Song.RolandDrumSysexArray[C], 10);
    }
}
}

TDrumBank DrumBankFor(int V, bool RouteDefaultMap, int RolandDefaultMap)
{
    if (In(V, {1, 2, 3, 4, 15, 17, 83}))
        return {0, RouteDefaultMap ? RolandDefaultMap : 0, true, true};
    if (In(V, {5, 6, 7, 8, 9, 18, 19, 26, 31, 33, 34, 41, 51, 54, 59, 62, 69, 70, 74, 80, 87, 97, 106, 108}))
        return {127, 0, true, true};
    if (In(V, {13, 28}))
        return {15, 0, true, true};
    if (In(V, {14, 16, 36, 37, 42, 43, 45, 48, 52, 53, 61, 63, 64, 68, 71, 75, 78, 82, 90, 91, 103}))
        return {120, 0, true, true};
    if (In(V, {22, 24, 38, 60, 72}))
        return {0, 4, true, true};
    if (V == 25)
        return {86, 64, true, true};
    if (In(V, {65, 66, 67, 77, 81, 85, 86, 88, 89, 93, 94, 95, 96, 98, 99, 105}))
        return {0, 0, true, true};
    if (V == 100)
        return {0, 0, true, false};
    return {0, 0, std::nullopt, std::nullopt};
}

void TMainForm::ConnectRouting()
{
    MidiOuts = new QMenu(this);
    MidiOuts->setObjectName("MidiOuts");
    auto* Filter = new TPressFilter(this, [this](Qt::KeyboardModifiers Shift) { Panel_MidiRoutingMouseDown(Shift); });
    Panel_MidiRouting->installEventFilter(Filter);
    L_MidiRouting->installEventFilter(Filter);
}

void TMainForm::Panel_MidiRoutingMouseDown(Qt::KeyboardModifiers Shift)
{
    if (!MidiFileLoaded || !MultiMidi || MidiRouteElements < 2)
        return;
    if (MidiPlayer->State == stPlaying) {
        ShowMessage(this, Tr("Bitte halten Sie die Wiedergabe an.", "Not allowed during playback."), ApplicationTitle());
        DummyTrackBar->setFocus();
        return;
    }
    SetAllMidiOuts = Shift.testFlag(Qt::ControlModifier);
    MidiOuts->clear();
    QAction* Title = MidiOuts->addAction(
        SetAllMidiOuts ? Tr("Route ALLE Midikanäle zu ...", "Route ALL midi channels to ...")
                       : Tr("Route Midikanal ", "Route MIDI channel ") + QString::number(ActiveMidiChannel + 1)
                             + Tr(" zu ...", " to ..."));
    Title->setEnabled(false);
    const int Current = ActiveMidiIndex >= 0 && ActiveMidiIndex < 16 ? MidiPlayer->Realtime[static_cast<std::size_t>(ActiveMidiIndex)].Port : -1;
    for (int P = 0; P < std::min(MidiRouteElements, 100); ++P) {
        const TMidiRouting& Route = MidiRouting[static_cast<std::size_t>(P)];
        QString Name = Route.Instrument;
        if (Route.VSTi && !Name.contains("(VSTi)"))
            Name += " (VSTi)";
        QAction* Item = MidiOuts->addAction("\"" + Name + "\"" + Tr(" am MIDI-Ausgang ", " on MIDI output ") + "\""
                                            + Route.OutputName + "\"");
        Item->setCheckable(true);
        Item->setChecked(P == Current);
        Item->setToolTip(QString::number(Route.Delay));
        Item->setData(P);
        connect(Item, &QAction::triggered, this, [this, P] { MidiRoutingItemClick(P); });
    }
    MidiOuts->popup(Panel_MidiRouting->mapToGlobal(QPoint(14, Panel_MidiRouting->height() - 4)));
    DummyTrackBar->setFocus();
}

void TMainForm::WriteDrumBank(int Strip, int InstrumValue)
{
    const TDrumBank Bank = DrumBankFor(InstrumValue, RouteDefaultMap, RolandDefaultMap);
    TSongLockGuard Lock(SongLock);
    for (const auto& [Controller, Value, On] : {std::tuple(0, Bank.Msb, Bank.MsbOn), std::tuple(32, Bank.Lsb, Bank.LsbOn)}) {
        TCtrlRec& Ctrl = MidiData[Strip].CtrlArray[static_cast<std::size_t>(Controller)];
        Ctrl.Value = static_cast<std::uint8_t>(Value);
        // A channel without a bank event keeps the value in its state only.
        if (!Ctrl.Event)
            continue;
        if (On)
            Ctrl.Event->DLength = *On ? 3 : 0;
        Ctrl.Event->Value[2] = static_cast<std::uint8_t>(Value);
        Ctrl.Event->ValueOrg[2] = static_cast<std::uint8_t>(Value);
    }
}

void TMainForm::MidiRoutingItemClick(int Port)
{
    const int Active = ActiveMidiIndex;
    if (Port < 0 || Port >= std::min(MidiRouteElements, 100) || Active < 0 || Active > 15)
        return;
    const int OldValue = MidiRouting[MidiPlayer->Realtime[static_cast<std::size_t>(Active)].Port].InstrumValue;
    const int NewValue = MidiRouting[static_cast<std::size_t>(Port)].InstrumValue;
    Browsers().CancelVisible(OldValue);

    // The kit names and the editors' menu captions follow the new drum bank.
    const auto RefreshDrumEditors = [this](int Strip) {
        const std::array<TDrumKitForm*, 3> Editors{DrumsMainForm, DrumsSecForm, DrumsThirdForm};
        for (int N = 0; N < 3; ++N) {
            TDrumKitForm* Drums = Editors[static_cast<std::size_t>(N)];
            if (!Drums || Drums->DrumMidiChannel != Strip)
                continue;
            const TMidiChannelData& D = MidiData[Strip];
            Drums->ForceUpdate = true;
            if (Drums->Switch)
                Drums->Switch->setEnabled(true);
            Drums->UpdateDrumsNames(D.CtrlArray[0].Value, D.CtrlArray[32].Value, D.Patch);
            UpdateDrumEditorMenuCaption(N);
        }
    };
    const int Delay = MidiRouting[static_cast<std::size_t>(Port)].Delay;
    const bool ListShown = EventListForm && EventListForm->ShowingTrack != -1;
    if (SetAllMidiOuts) {
        for (int C = 0; C < 16; ++C) {
            MidiPlayer->Realtime[static_cast<std::size_t>(C)].Port = static_cast<std::uint8_t>(Port);
            if (MidiData[C].DrumPart != 0)
                WriteDrumBank(C, NewValue);
            DisplayPatchName(C);
            if (MidiData[C].Active && MidiData[C].DrumPart != 0)
                RefreshDrumEditors(C);
        }
        if (MidiFileFormat == 1)
            for (int T = 0; T < NumberOfSourceTracks; ++T)
                MidiTrack[static_cast<std::size_t>(T)].TrkDelay = Delay;
        if (ListShown)
            EventListForm->UpdateDisplayedEvents();
    } else {
        MidiPlayer->Realtime[static_cast<std::size_t>(Active)].Port = static_cast<std::uint8_t>(Port);
        if (MidiData[Active].DrumPart != 0 && OldValue != NewValue)
            SwitchRhythmPartSysex(*this, ActiveMidiChannel, OldValue, Port);
        if (MidiData[Active].DrumPart != 0)
            WriteDrumBank(Active, NewValue);
        DisplayPatchName(Active);
        if (MidiData[Active].DrumPart != 0)
            RefreshDrumEditors(Active);
        if (MidiFileFormat == 0) {
            if (ListShown && EventListForm->ShowingTrack == Active + 1)
                EventListForm->UpdateDisplayedEvents();
        } else {
            // Only the strip's first track: later tracks of the strip keep their own delay.
            for (int T = 0; T < NumberOfSourceTracks; ++T)
                if (MidiTrack[static_cast<std::size_t>(T)].TrkMidiIndex == Active) {
                    MidiTrack[static_cast<std::size_t>(T)].TrkDelay = Delay;
                    if (ListShown && EventListForm->ShowingTrack == T)
                        EventListForm->UpdateDisplayedEvents();
                    break;
                }
        }
    }

    int OnPlugins = 0;
    for (int C = 0; C < 16; ++C)
        OnPlugins += MidiRouting[MidiPlayer->Realtime[static_cast<std::size_t>(C)].Port].VSTi ? 1 : 0;
    VSTiInUse = OnPlugins > 0;
    VSTiOnly = OnPlugins == 16;
    for (QAction* Item : {PMF_ExportMP3, PMF_ExportWav, PMF_MultiTrackExport})
        if (Item)
            Item->setEnabled(VSTiInUse);
    if (VSTiInUse && VSTiOnly)
        for (int T = 0; T < NumberOfSourceTracks; ++T)
            MidiTrack[static_cast<std::size_t>(T)].TrkDelay = 0;

    const int ActivePort = MidiPlayer->Realtime[static_cast<std::size_t>(Active)].Port;
    const TMidiRouting& Route = MidiRouting[static_cast<std::size_t>(ActivePort)];
    L_MidiRouting->setText(Route.VSTi ? Route.OutputName : Route.Instrument);
    L_MidiRouting->setToolTip("\"" + Route.Instrument + "\"" + Tr(" am MIDI-Ausgang ", " on MIDI output ") + "\""
                              + Route.OutputName + "\"");
    // The revoicer shows the voices of port 0's instrument.
    if (RevoicerForm && RevoicerForm->isVisible() && ActivePort == 0
        && MidiRouting[0].InstrumValue != RevoicerForm->LoadedInstrumentIndex)
        RevoicerForm->LoadRevoiceData(MidiRouting[0].InstrumValue);
    SetControllerPanelHeight(ActivePort);
    AutoBackupChanged = true;
}

