// The mixer's strips, the active channel with its controller panel, the faders with the master
// fader and reset, and the routines the main window forwards to it.
#include "QV_Mixer.h"

#include "app/QV_Main.h"
#include "app/QV_Skin.h"
#include "app/QV_Tag.h"
#include "ui/QV_HintPause.h"
#include "drums/QV_DrumsMain.h"
#include "drums/QV_DrumsSec.h"
#include "drums/QV_DrumsThird.h"
#include "editors/QV_ListEditor.h"
#include "effects/QV_EffectWindows.h"
#include "patches/QV_Patches.h"
#include "platform/Checked.h"
#include "platform/MidiPorts.h"
#include "playback/QV_MidiPlayer.h"
#include "playback/QV_PlayerViews.h"
#include "playback/QV_VirtualKeys.h"
#include "song/QV_Data.h"
#include "song/QV_Waiting.h"
#include "ui/QV_FormKit.h"

#include <QApplication>
#include <QComboBox>
#include <QDebug>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QThread>
#include <algorithm>

namespace {
// The form's labels are light grey on the dark panels.
QLabel* StripLabel(QWidget* Parent, const QString& Name, const QString& Caption, int X, int Y, int W, int H)
{
    QLabel* L = NewLabel(Parent, Name, Caption, X, Y, W, H);
    L->setStyleSheet("color: #d8d8d8;");
    return L;
}

QString Two(int N)
{
    return QString::number(N).rightJustified(2, '0');
}

// The fader's look: skin image 1 normal, 3 for the active strip.
void ShowFaderImage(QSlider* Fader, int Image)
{
    Fader->setProperty("BitmapIndex", Image);
    Fader->setStyleSheet(Image == 3 ? "QSlider { background: #6a5510; border-radius: 3px; }" : QString());
}

bool InSet(int Value, std::initializer_list<int> Set)
{
    return std::find(Set.begin(), Set.end(), Value) != Set.end();
}

// Byte Index (from 0) of the event's stored SysEx bytes, or nothing when the event is unbound or
// too short to hold it.
std::optional<int> ByteOf(std::span<const PtrMidiEvent> Entries, std::size_t Entry, std::size_t Index)
{
    if (Entry >= Entries.size() || !Entries[Entry] || Entries[Entry]->Meta.size() <= Index)
        return std::nullopt;
    return static_cast<std::uint8_t>(Entries[Entry]->Meta[Index]);
}

std::optional<int> Word14(std::span<const PtrMidiEvent> Entries, std::size_t Entry, std::size_t Index)
{
    const auto Hi = ByteOf(Entries, Entry, Index);
    const auto Lo = ByteOf(Entries, Entry, Index + 1);
    if (!Hi || !Lo)
        return std::nullopt;
    return 128 * *Hi + *Lo;
}

QString MotifOutput(int Value, bool ES)
{
    if (ES) {
        switch (Value) {
        case 8: return "Assignable Output 1+2";
        case 9: return "Assignable Output 3+4";
        case 64: return "Assignable Output 1";
        case 65: return "Assignable Output 2";
        case 66: return "Assignable Output 3";
        case 67: return "Assignable Output 4";
        default: return "Output L+R";
        }
    }
    switch (Value) {
    case 8: return "Assignable Output L+R";
    case 64: return "Assignable Output L";
    case 65: return "Assignable Output R";
    default: return "Output L+R";
    }
}

QString Integra7Output(int Value)
{
    static const char* Stereo[] = {"Stereo Output A", "Stereo Output B", "Stereo Output C", "Stereo Output D"};
    if (Value >= 0 && Value <= 3)
        return Stereo[Value];
    if (Value >= 4 && Value <= 11)
        return "Mono Output " + QString::number(Value - 3);
    return Stereo[0];
}

// Rows of the main instrument's part-EQ window, tested in this order; the values are disjoint.
enum class TGate { Yamaha, Motif, Korg, None };
struct TPartEQRow
{
    std::vector<int> Values;
    TGate Gate;
    const char* Window;
    TMultiPartAnchors TSongFields::*Record;   // nullptr: the record is not bound by the song yet
    TPartEQMapping Mapping;
};

const std::vector<TPartEQRow>& PartEQRows()
{
    using M = TPartEQMapping;
    static const std::vector<TPartEQRow> Rows = {
        {{9}, TGate::Yamaha, "Tyros1MultiPartForm", &TSongFields::Tyros1MultiPart, M::Yamaha},
        {{26}, TGate::Motif, "MotifESMultiPartForm", nullptr, M::MotifES},
        {{31}, TGate::Yamaha, "Tyros2MultiPartForm", &TSongFields::Tyros2MultiPart, M::Yamaha},
        {{41}, TGate::Yamaha, "PSRS900MultiPartForm", &TSongFields::PSRS900MultiPart, M::Yamaha},
        {{51}, TGate::Motif, "MotifXSMultiPartForm", nullptr, M::MotifXS},
        {{54}, TGate::Yamaha, "Tyros3MultiPartForm", &TSongFields::Tyros3MultiPart, M::Yamaha},
        {{59}, TGate::Yamaha, "PSRS910MultiPartForm", &TSongFields::PSRS910MultiPart, M::Yamaha},
        {{62}, TGate::Yamaha, "Tyros4MultiPartForm", &TSongFields::Tyros4MultiPart, M::Yamaha},
        {{69}, TGate::Motif, "MotifXFMultiPartForm", nullptr, M::MotifXS},
        {{70}, TGate::Yamaha, "PSRS950MultiPartForm", &TSongFields::PSRS950MultiPart, M::Yamaha},
        {{42, 43, 52, 63, 64, 75, 82, 90, 91, 103}, TGate::Korg, "KorgPaXXXPartEQForm", nullptr, M::Korg},
        {{71}, TGate::None, "RolandIntegra7PartEQForm", nullptr, M::Integra7},
        {{74}, TGate::Yamaha, "Tyros5MultiPartForm", &TSongFields::Tyros5MultiPart, M::Yamaha},
        {{80}, TGate::Yamaha, "PSRS970MultiPartForm", &TSongFields::PSRS970MultiPart, M::Yamaha},
        {{87}, TGate::Yamaha, "GenosMultiPartForm", &TSongFields::GenosMultiPart, M::Yamaha},
        {{97}, TGate::Yamaha, "PSRSX900MultiPartForm", &TSongFields::PSRSX900MultiPart, M::Yamaha},
        {{106}, TGate::Yamaha, "Genos2MultiPartForm", &TSongFields::Genos2MultiPart, M::Yamaha},
        {{108}, TGate::Yamaha, "PSRSX920MultiPartForm", &TSongFields::PSRSX920MultiPart, M::Yamaha},
    };
    return Rows;
}
}

// --- Free routines ---

int ControllerPanelHeight(int Value, bool AutoSysex)
{
    if (InSet(Value, {0, 10, 11, 20, 30, 32, 40, 46, 47, 49, 50}))
        return 99;
    if (InSet(Value, {1, 2, 3, 4, 15, 17, 22, 25, 38, 67, 83}))
        return AutoSysex ? 277 : 229;
    if (InSet(Value, {26, 45, 51, 55, 60, 61, 65, 66, 68, 69, 71, 72, 73, 76, 77, 79, 81, 84, 85, 86, 88, 89, 92, 93, 94,
                      95, 96, 98, 99, 100, 101, 105}))
        return 200;
    return 229;
}

TPartEQValues ReadPartEQ(TPartEQMapping Mapping, std::span<const PtrMidiEvent> Entries)
{
    TPartEQValues Out;
    auto Put = [&Out](const char* Slider, std::optional<int> Value) {
        if (Value)
            Out.Sliders.emplace_back(QString::fromLatin1(Slider), *Value);
    };
    switch (Mapping) {
    case TPartEQMapping::Yamaha:
        Put("EQBassGain", ByteOf(Entries, 1, 6));
        Put("EQBassFrequency", ByteOf(Entries, 0, 6));
        Put("EQTrebleGain", ByteOf(Entries, 3, 6));
        Put("EQTrebleFrequency", ByteOf(Entries, 2, 6));
        break;
    case TPartEQMapping::MotifES:
    case TPartEQMapping::MotifXS:
        Put("EQBassGain", ByteOf(Entries, 1, 7));
        Put("EQBassFrequency", Word14(Entries, 0, 7));
        Put("EQMidGain", ByteOf(Entries, 3, 7));
        Put("EQMidFrequency", Word14(Entries, 2, 7));
        Put("EQMidQ", ByteOf(Entries, 4, 7));
        Put("EQTrebleGain", ByteOf(Entries, 6, 7));
        Put("EQTrebleFrequency", Word14(Entries, 5, 7));
        if (const auto Assign = ByteOf(Entries, 7, 7))
            Out.OutputAssign = MotifOutput(*Assign, Mapping == TPartEQMapping::MotifES);
        break;
    case TPartEQMapping::Korg: {
        // A signed 7-bit value: 64 and above count down from 0.
        auto Signed = [&](std::size_t Index) -> std::optional<int> {
            const auto V = ByteOf(Entries, 0, Index);
            return V ? std::optional<int>(*V < 64 ? *V : *V - 128) : std::nullopt;
        };
        Put("EQLowGain", Signed(15));
        Put("EQMidGain", Signed(17));
        Put("EQHiGain", Signed(19));
        break;
    }
    case TPartEQMapping::Integra7Route:
        if (const auto Assign = ByteOf(Entries, 8, 10))
            Out.OutputAssign = Integra7Output(*Assign);
        [[fallthrough]];
    case TPartEQMapping::Integra7:
        Put("EQLowGain", ByteOf(Entries, 3, 10));
        Put("EQLowFreq", ByteOf(Entries, 2, 10));
        Put("EQMidGain", ByteOf(Entries, 5, 10));
        Put("EQMidFreq", ByteOf(Entries, 4, 10));
        Put("EQMidQ", ByteOf(Entries, 6, 10));
        Put("EQHiGain", ByteOf(Entries, 1, 10));
        Put("EQHiFreq", ByteOf(Entries, 0, 10));
        break;
    }
    return Out;
}

std::optional<int> MasterFaderPosition(int Reference, int Snapshot, int Master)
{
    // A channel without a volume of its own has nothing to scale: its fader stays.
    if (Reference <= 0 || Snapshot <= 0)
        return std::nullopt;
    return std::clamp((Reference + Master) * Snapshot / Reference, 1, 127);
}

// --- The strip core ---

void TChannelStrip::Create(QWidget* Panel, int StripIndex)
{
    Index = StripIndex;
    const int X = 8 + Index * 63;
    const QString N = Two(Index);
    const QString Channel = QString::number(Index + 1);
    // The strip's channel number on the left, the active strip's marker beside it.
    L_MChannel = StripLabel(Panel, "L_MChannel" + N, Channel, X + 30, 4, 28, 16);
    L_MChannel->setAlignment(Qt::AlignCenter);
    L_MChannel->setStyleSheet("color: #ffd000; font-weight: bold;");
    L_MChannel->hide();
    Btn_Mute = NewButton(Panel, "Btn_Mute" + N, "M", X, 22, 28, 20);
    Btn_Solo = NewButton(Panel, "Btn_Solo" + N, "S", X + 30, 22, 28, 20);
    Btn_Rec = NewButton(Panel, "Btn_Rec" + N, "R", X + 15, 208, 28, 16);
    L_MidiChannel = StripLabel(Panel, "L_MidiChannel" + N, Channel, X, 4, 28, 16);
    L_MidiChannel->setAlignment(Qt::AlignCenter);
    TB_Volume = Named(new QSlider(Qt::Vertical, Panel), "TB_Volume" + N);
    TB_Volume->setGeometry(X + 4, 46, 22, 160);
    TB_Volume->setRange(0, 127);
    TB_Volume->setValue(100);
    TB_Volume->setEnabled(false);   // until a song is loaded
    Vol1Gauge = Named(new QProgressBar(Panel), "Vol1Gauge" + N);
    Vol1Gauge->setOrientation(Qt::Vertical);
    Vol1Gauge->setGeometry(X + 34, 46, 12, 160);
    Vol1Gauge->setRange(0, 127);
    Vol1Gauge->setValue(0);
    Vol1Gauge->setTextVisible(false);
    Vol2Gauge = Named(new QProgressBar(Panel), "Vol2Gauge" + N);
    Vol2Gauge->setGeometry(X, 210, 58, 6);
    Vol2Gauge->setRange(0, 127);
    Vol2Gauge->setTextVisible(false);
    Vol2Gauge->hide();
    FL_Volume = StripLabel(Panel, "FL_Volume" + N, "100", X, 226, 58, 16);
    FL_Volume->setAlignment(Qt::AlignCenter);
    // The velocity offset between the octave buttons.
    TransposeMinus = Named(new TBitmapButton("-", Panel), "TransposeMinus" + N);
    TransposeMinus->setGeometry(X, 242, 14, 16);
    L_Velocity = StripLabel(Panel, "L_Velocity" + N, "0", X + 15, 242, 28, 16);
    L_Velocity->setAlignment(Qt::AlignCenter);
    L_Velocity->setStyleSheet("color: silver;");
    TransposePlus = Named(new TBitmapButton("+", Panel), "TransposePlus" + N);
    TransposePlus->setGeometry(X + 44, 242, 14, 16);
    for (QWidget* W : std::initializer_list<QWidget*>{L_MChannel, Btn_Mute, Btn_Solo, Btn_Rec, L_MidiChannel, TB_Volume,
                                                      FL_Volume, L_Velocity, Vol1Gauge, Vol2Gauge, TransposeMinus,
                                                      TransposePlus}) {
        SetTag(W, Index);
        if (W != L_MChannel && W != FL_Volume)
            W->setToolTip("Midikanal " + Channel);
    }
}

int TChannelStrip::OutChannel() const
{
    bool Ok = false;
    const int Channel = L_MidiChannel->text().toInt(&Ok);
    // The program only ever writes 1-16 here.
    if (!Ok || Channel < 1 || Channel > 16)
        throw ERangeError("channel label of strip " + std::to_string(Index) + " is not 1-16");
    return Channel - 1;
}

void RunTrapped(const std::function<void()>& Handler)
{
    try {
        Handler();
    } catch (const std::exception& E) {
        qWarning("Mixer: %s", E.what());
    }
}

bool TStripMouseFilter::eventFilter(QObject* Watched, QEvent* Event)
{
    switch (Event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* M = static_cast<QMouseEvent*>(Event);
        if (OnPress)
            RunTrapped([&] { OnPress(Watched, M->button(), M->modifiers()); });
        // A button reacts on the press; its own click must not run a second time.
        return qobject_cast<QPushButton*>(Watched) != nullptr;
    }
    case QEvent::MouseButtonRelease:
        if (OnRelease)
            RunTrapped([&] { OnRelease(Watched); });
        return qobject_cast<QPushButton*>(Watched) != nullptr;
    case QEvent::MouseButtonDblClick:
        if (OnDoubleClick)
            RunTrapped([&] { OnDoubleClick(Watched); });
        return false;
    case QEvent::Enter:
    case QEvent::Leave:
        // The velocity labels' hints come slower while the mouse rests on them (they are clicked
        // and held), and every other hint comes at once again after.
        if (Watched->objectName().startsWith("L_Velocity"))
            SetHintPause(Event->type() == QEvent::Enter ? 500 : 30);
        return false;
    default:
        return false;
    }
}

// --- The mixer ---

TMixer::TMixer(TMainForm& MainForm) : QObject(&MainForm), Form(MainForm), Song(MainForm)
{
    Sleep = [](int Ms) { QThread::msleep(static_cast<unsigned long>(Ms)); };
    TempoWait = Sleep;
    RecTranspose.fill(0);
    SliderSnapshot.fill(-1);
}

TMixer::~TMixer() = default;

void TMixer::CreateStrips(QWidget* Panel)
{
    for (int C = 0; C < 16; ++C)
        Strips[C].Create(Panel, C);
}

QProgressBar* TMixer::LevelGauge(int Strip) const
{
    // The compact window shows the second set; strip 0's gauge tells which set is in use.
    const TChannelStrip& S = Strips[static_cast<std::size_t>(Strip)];
    return Strips[0].Vol2Gauge->isHidden() ? S.Vol1Gauge : S.Vol2Gauge;
}

int TMixer::StripPort(int Strip) const
{
    const int Port = MidiPlayer ? MidiPlayer->Realtime[static_cast<std::size_t>(Strip)].Port : 0;
    return Port >= 0 && Port < 100 ? Port : 0;
}

std::uint8_t TMixer::ControlStatus(int Strip, int Channel)
{
    return DrumEditorForcesChannel10(Strip) ? 0xB9 : static_cast<std::uint8_t>(0xB0 + Channel);
}

bool TMixer::SendToStrip(int Strip, std::uint8_t Status, std::uint8_t Data1, std::uint8_t Data2, bool PluginAlways)
{
    if (!MidiPlayer)
        return false;
    const int Port = StripPort(Strip);
    // The faders reach a software instrument only while playing; mute and solo at once.
    if (!PluginAlways && Song.MidiRouting[Port].VSTi && MidiPlayer->State != stPlaying)
        return false;
    try {
        return MidiPlayer->SendShortOutsideTick(Port, Status, Data1, Data2);
    } catch (const std::exception&) {
        return true;   // the port took it and failed: this message is lost, nothing is kept for later
    }
}

void TMixer::FocusDummy()
{
    if (Form.DummyTrackBar)
        Form.DummyTrackBar->setFocus();
}

// --- Active channel ---

void TMixer::SetMidiChannel(int MidiIndex)
{
    if (MidiIndex < 0 || MidiIndex > 15)
        throw ERangeError("strip index " + std::to_string(MidiIndex) + " out of 0-15");
    if (!Song.MidiData[MidiIndex].Active)
        return;
    const int Channel = Strips[MidiIndex].OutChannel();
    if (VirtualKeysForm) {
        VirtualKeysForm->MidiChannel = Channel;
        VirtualKeysForm->MidiIndex = MidiIndex;
        VirtualKeysForm->PlayOctave = 0;
    }
    if (MidiIndex == Form.ActiveMidiIndex)
        return;

    if (Form.ActiveMidiIndex >= 0 && Form.ActiveMidiIndex <= 15)
        ShowFaderImage(Strips[Form.ActiveMidiIndex].TB_Volume, 1);
    Form.ActiveMidiChannel = Channel;
    Form.ActiveMidiIndex = MidiIndex;
    const int Port = StripPort(MidiIndex);
    const TMidiRouting& Route = Song.MidiRouting[Port];
    Form.L_MidiRouting->setText(Route.VSTi ? Route.OutputName : Route.Instrument);
    Form.L_MidiRouting->setToolTip("\"" + Route.Instrument + "\" " + Song.Tr("am MIDI-Ausgang", "on MIDI output") + " \""
                                   + Route.OutputName + "\"");
    Form.Panel_MidiRouting->setVisible(Song.MultiMidi && Song.MidiRouteElements > 1);
    const QString Active = Song.Tr("Aktiver Midikanal: ", "Active midi channel: ") + QString::number(Channel + 1);
    Form.L1_ActiveMidiIndex->setText(Active);
    Form.L3_ActiveMidiIndex->setText(Active);
    Form.L3_ActiveInstrument->setVisible(Form.Panel_MidiRouting->isHidden());
    SetControllerPanelHeight(Port);
    ShowFaderImage(Strips[MidiIndex].TB_Volume, 3);

    const TMidiChannelData& Data = Song.MidiData[MidiIndex];
    for (std::size_t R = 0; R < ControllerRows.size(); ++R) {
        const TControllerRow& Row = ControllerRows[R];
        const TCtrlRec& Ctrl = Data.CtrlArray[static_cast<std::size_t>(Row.Controller)];
        ShowControllerSlider(Row.Controller, Ctrl.Event && Ctrl.Value <= 127 ? Ctrl.Value : Row.Default);
    }

    Form.L_MidiChannel->setText(Strips[MidiIndex].L_MidiChannel->text());
    for (TChannelStrip& S : Strips)
        S.L_MChannel->hide();
    for (int K = 0; K < 16; ++K) {
        const bool Swapped = Strips[K].L_MidiChannel->text() != QString::number(K + 1);
        SetFontColor(Strips[K].L_MidiChannel, Swapped ? QColor(255, 0, 0) : QColor(76, 87, 97));
        if (PatchesForm) {
            SetFontColor(PatchesForm->L_Patch[K], Qt::black);
            SetFontColor(PatchesForm->L_MidiChannel[K], Swapped ? QColor(0, 255, 255) : QColor(Qt::black));
        }
    }
    Strips[MidiIndex].L_MChannel->show();
    if (PatchesForm) {
        SetFontColor(PatchesForm->L_Patch[MidiIndex], QColor(255, 255, 0));
        SetFontColor(PatchesForm->L_MidiChannel[MidiIndex], QColor(255, 255, 0));
    }
    ApplyPartEQ();
}

void TMixer::ApplyPartEQ()
{
    const int Value = Song.MidiRouting[0].InstrumValue;
    for (const TPartEQRow& Row : PartEQRows()) {
        if (std::find(Row.Values.begin(), Row.Values.end(), Value) == Row.Values.end())
            continue;
        const bool Gate = Row.Gate == TGate::Yamaha  ? Song.YamahaDSPsEnabled
                          : Row.Gate == TGate::Motif ? Song.MotifDSPsEnabled
                          : Row.Gate == TGate::Korg  ? Form.KorgDSPsEnabled
                                                     : true;
        if (!Song.AutoSysex || !Gate)
            return;
        TPartEQMapping Mapping = Row.Mapping;
        QString Name = Row.Window;
        if (Mapping == TPartEQMapping::Integra7 && Form.RolandIntegra7OutputAssign) {
            Mapping = TPartEQMapping::Integra7Route;
            Name = "RolandIntegra7PartEQRouteForm";
        }
        TEffectForm* Window = EffectForm(Name);
        if (!Window)
            return;   // made when first opened
        const int Channel = Form.ActiveMidiChannel;
        // The Motif, Korg and Integra-7 records wait for the SysEx scan to bind them: read as unbound.
        std::array<PtrMidiEvent, 9> Entries{};
        if (Row.Record) {
            const auto& Record = (Song.*Row.Record)[static_cast<std::size_t>(Channel)];
            std::copy(Record.begin(), Record.end(), Entries.begin());
        }
        const TPartEQValues Values = ReadPartEQ(Mapping, Entries);
        if (auto* Caption = Window->findChild<QLabel*>("L_MidiChannel"))
            Caption->setText("Ch " + QString::number(Channel + 1) + " - " + Song.PatchName(Form.ActiveMidiIndex));
        if (Values.OutputAssign)
            if (auto* Assign = Window->findChild<QLabel*>("L_OutputAssign"))
                Assign->setText(*Values.OutputAssign);
        for (const auto& [SliderName, Position] : Values.Sliders) {
            // The window's own handlers then update only their value labels.
            Window->setProperty("SettingValues", true);
            if (auto* Slider = Window->findChild<QSlider*>(SliderName))
                Slider->setValue(Position);
            Window->setProperty("SettingValues", false);
        }
        return;
    }
}

void TMixer::SetControllerPanelHeight(int MidiOutIndex)
{
    if (MidiOutIndex < 0 || MidiOutIndex > 99)
        throw ERangeError("output port " + std::to_string(MidiOutIndex) + " out of 0-99");
    const int Height = ControllerPanelHeight(Song.MidiRouting[MidiOutIndex].InstrumValue, Song.AutoSysex);
    Form.Panel_Controllers->resize(Form.Panel_Controllers->width(), Form.DPICalc(Height));
}

// --- Faders ---

void TMixer::TB_Volume00Change(int Strip)
{
    TMidiChannelData& Data = Song.MidiData[Strip];
    if (!Song.MidiFileLoaded || !Data.Active)
        return;
    Form.AutoBackupChanged = true;
    TChannelStrip& S = Strips[Strip];
    const int Channel = S.OutChannel();
    const int V = S.TB_Volume->value();
    S.FL_Volume->setText(QString::number(V));
    const PtrMidiEvent Event = WriteControllerValue(Strip, 7, V);

    if (!SendToStrip(Strip, ControlStatus(Strip, Channel), 7, static_cast<std::uint8_t>(V), false) && MidiPlayer)
        // Kept in the strip's own slot: play preparation sends each slot on its own port and channel.
        MidiPlayer->Realtime[static_cast<std::size_t>(Strip)].PendingVolume = static_cast<std::int8_t>(V);
    if (Event)
        RewriteEventListCell(Event);
}

PtrMidiEvent TMixer::WriteControllerValue(int Strip, int Controller, int V)
{
    PtrMidiEvent Event = nullptr;
    bool SwitchedOn = false;
    {
        TSongLockGuard Lock(Song.SongLock);
        TCtrlRec& Ctrl = Song.MidiData[Strip].CtrlArray[static_cast<std::size_t>(Controller)];
        Ctrl.Value = static_cast<std::uint8_t>(V);
        Event = Ctrl.Event;
        if (Event) {
            Event->Value[2] = static_cast<std::uint8_t>(V);
            if (Event->DLength == 0) {
                Event->DLength = 3;
                SwitchedOn = true;
            }
        }
    }
    if (SwitchedOn && EventListForm && EventListForm->Showing && EventListForm->isVisible()
        && EventListForm->CB_TrackList && EventListForm->CB_TrackList->currentIndex() >= 0)
        EventListForm->ShowEventsOnTrack(EventListForm->CB_TrackList->currentIndex());
    return Event;
}

void TMixer::TB_ControllerChange(int Row)
{
    const TControllerRow& R = ControllerRows[static_cast<std::size_t>(Row)];
    const int Strip = Form.ActiveMidiIndex;
    if (!Song.MidiFileLoaded || Strip < 0 || Strip > 15)
        return;
    const int V = R.Slider->value();
    R.Value->setText(QString::number(R.Controller == 10 ? V - 64 : V));
    // Without an event of this controller the song has nothing to change: the value only shows.
    if (!Song.MidiData[Strip].CtrlArray[static_cast<std::size_t>(R.Controller)].Event) {
        Song.MidiData[Strip].CtrlArray[static_cast<std::size_t>(R.Controller)].Value = static_cast<std::uint8_t>(V);
        return;
    }
    Form.AutoBackupChanged = true;
    const PtrMidiEvent Event = WriteControllerValue(Strip, R.Controller, V);
    const std::uint8_t Status = ControlStatus(Strip, Strips[Strip].OutChannel());
    if (!SendToStrip(Strip, Status, static_cast<std::uint8_t>(R.Controller), static_cast<std::uint8_t>(V), false) && MidiPlayer)
        MidiPlayer->Realtime[static_cast<std::size_t>(Strip)].PendingCtrl[static_cast<std::size_t>(R.Controller)] = V;
    if (MidiPlayer && MidiPlayer->Views->ControllerWindowShows(R.Controller))
        MidiPlayer->Views->ShowController();
    RewriteEventListCell(Event);
}

void TMixer::TB_PanoramaMouseUp()
{
    FocusDummy();
}

void TMixer::RewriteEventListCell(PtrMidiEvent Changed)
{
    if (!EventListForm || EventListForm->ShowingTrack < 0 || !EventListForm->CB_Filter
        || EventListForm->CB_Filter->currentIndex() < 0)
        return;
    const int Shown = EventListForm->ShowingTrack;
    const bool Format0 = Song.MidiFileFormat == 0;
    if (!Format0 && Shown >= static_cast<int>(Song.MidiTrack.size()))
        return;
    const TMyTrack& Track = Song.MidiTrack[Format0 ? 0 : static_cast<std::size_t>(Shown)];
    if (!Track.TrkFirstEvent || !Track.TrkFirstEvent->NextEvent)
        return;
    PtrMidiEvent E = Track.TrkFirstEvent->NextEvent;
    if (E->MType == 0x2F && E->Command == 0xFF)
        return;
    const int Kind = EventListForm->CB_Filter->currentIndex();
    for (; E && E->NextEvent; E = E->NextEvent) {
        const int Status = E->Command;
        bool Counts = E->DLength != 0 && (Status & 0xF0) != 0x80;
        if (Counts && Format0) {
            if (Shown == 0)
                Counts = Status == 0xFF && InSet(E->MType, {0x51, 0x54, 0x58, 0x59});
            else if (Shown == 1)
                Counts = Status == 0xFF && ((E->MType >= 1 && E->MType <= 9) || E->MType == 0x7F);
            else if (Shown == 10)
                Counts = Status >= 0xF0 && Status <= 0xFE;
            else
                Counts = Status < 0xF0 && (Status & 0x0F) + 1 == Shown;
        }
        if (Counts && Kind > 0) {
            static const int KindStatus[] = {0, 0x90, 0xC0, 0xB0, 0xA0, 0xD0, 0xE0};
            if (Kind <= 6)
                Counts = (Status & 0xF0) == KindStatus[Kind];
            else if (Kind == 7)
                Counts = Status == 0xF0 || Status == 0xF7;
            else if (Kind == 8)
                Counts = Status == 0xFF;
        }
        if (Counts && E == Changed) {
            // The list describes its rows from the events when it draws them: showing the list
            // again puts the new value in the event's value cell, on the same current row.
            EventListForm->UpdateDisplayedEvents();
            return;
        }
    }
}

void TMixer::TB_Volume00MouseDown(int Strip, Qt::MouseButton Button)
{
    if (!Song.MidiFileLoaded)
        return;
    FocusDummy();
    SetMidiChannel(Strip);
    // The right button opens the strip's voice browser by the patch overview's road.
    if (Button != Qt::RightButton || !PatchesForm)
        return;
    try {
        PatchesForm->L_Patch00DblClick(Strip);
    } catch (const ERangeError&) {
        // A port past the routing table opens no browser.
    }
}

void TMixer::TB_Volume00MouseUp()
{
    FocusDummy();
}

void TMixer::FL_Volume00DblClick(int Strip)
{
    Strips[Strip].TB_Volume->setValue(100);
}

int TMixer::TakeVolumeSnapshot()
{
    int Reference = -1;
    for (int I = 0; I < 16; ++I) {
        // A channel without a volume event of its own counts as having no volume: it stays.
        const TCtrlRec& Volume = Song.MidiData[I].CtrlArray[7];
        SliderSnapshot[I] = static_cast<std::int8_t>(Volume.Event && Volume.Value <= 127 ? Volume.Value : -1);
        if (SliderSnapshot[I] > 0 && (Reference < 0 || SliderSnapshot[I] > SliderSnapshot[Reference]))
            Reference = I;
    }
    return Reference;
}

void TMixer::TB_MasterVolMouseDown()
{
    if (!Song.MidiFileLoaded)
        return;
    SetTag(TB_MasterVol, TakeVolumeSnapshot());
}

void TMixer::MasterVolumeSnapshot()
{
    if (!Song.MidiFileLoaded)
        return;
    MasterVolumeMaxIdx = TakeVolumeSnapshot();
    MasterVolumeDelta = 0;
}

void TMixer::MasterVolumeStep(int Direction)
{
    // Without a reference strip there is no volume to scale: the keys do nothing, and the steps
    // are not counted either.
    if (!Song.MidiFileLoaded || MasterVolumeMaxIdx < 0 || MasterVolumeMaxIdx > 15)
        return;
    MasterVolumeDelta += Direction;
    for (int I = 0; I < 16; ++I)
        if (const auto W = MasterFaderPosition(SliderSnapshot[MasterVolumeMaxIdx], SliderSnapshot[I], MasterVolumeDelta))
            Strips[I].TB_Volume->setValue(*W);
}

void TMixer::TB_MasterVolChange()
{
    const int Reference = GetTag(TB_MasterVol);
    if (!Song.MidiFileLoaded || Reference < 0 || Reference > 15)
        return;
    for (int I = 0; I < 16; ++I)
        if (const auto W = MasterFaderPosition(SliderSnapshot[Reference], SliderSnapshot[I], TB_MasterVol->value()))
            Strips[I].TB_Volume->setValue(*W);   // a fader that really moves runs its change handler
}

void TMixer::TB_MasterVolMouseUp()
{
    {
        const QSignalBlocker Block(TB_MasterVol);   // the channel faders keep their new values
        TB_MasterVol->setValue(0);
    }
    FocusDummy();
}

void TMixer::Btn_ResetClick()
{
    if (!Song.MidiFileLoaded || !MidiPlayer)
        return;
    auto Pass = [this](bool SecondPass) {
        if (GetTag(Btn_Reset) != 0)
            return;
        Btn_Reset->ShowBitmap(Form.GUIBitmapList, 7);
        SetTag(Btn_Reset, 1);
        QApplication::processEvents();
        int Pacing = 0;
        const std::array<int, 3> DrumChannels = {DrumsMainForm ? DrumsMainForm->DrumMidiChannel : 16,
                                                 DrumsSecForm ? DrumsSecForm->DrumMidiChannel : 16,
                                                 DrumsThirdForm ? DrumsThirdForm->DrumMidiChannel : 16};
        for (int I = 0; I < 16; ++I) {
            if (!Song.MidiData[I].Active)
                continue;
            const int Port = StripPort(I);
            const auto C = static_cast<std::uint8_t>(I);
            if (Song.MidiRouting[Port].VSTi) {
                for (const auto& [S, D1, D2] : {std::tuple{0xB0 + C, 120, 0}, {0xB0 + C, 123, 0}, {0xE0 + C, 0, 64}})
                    MidiPlayer->SendShortOutsideTick(Port, static_cast<std::uint8_t>(S), static_cast<std::uint8_t>(D1),
                                                     static_cast<std::uint8_t>(D2));
                continue;
            }
            if (SecondPass && std::find(DrumChannels.begin(), DrumChannels.end(), I) != DrumChannels.end())
                continue;
            if (Song.GrabMidiDriver)
                for (const auto& [S, D1, D2] : {std::tuple{0xE0 + C, 0, 64}, {0xB0 + C, 120, 0}, {0xB0 + C, 123, 0}})
                    MidiPlayer->SendShortOutsideTick(Port, static_cast<std::uint8_t>(S), static_cast<std::uint8_t>(D1),
                                                     static_cast<std::uint8_t>(D2));
            // Instruments drop messages that come too fast: a pause after every fifth channel.
            Pacing += 2;
            if (Pacing > 10) {
                Sleep(15);
                Pacing -= 10;
            }
        }
        for (int K = 0; K < 10; ++K) {
            QApplication::processEvents();
            Sleep(10);
        }
        Btn_Reset->ShowBitmap(Form.GUIBitmapList, 6);
        SetTag(Btn_Reset, 0);
    };
    if (MidiPlayer->State == stPlaying)
        Pass(false);
    if (Song.GrabMidiDriver)
        Pass(true);
}

void TMixer::DisplayVolume(int MidiChannel, int Value)
{
    if (MidiChannel < 0 || MidiChannel > 15)
        return;
    LevelGauge(MidiChannel)->setValue(std::clamp(Value, 0, 127));
}

// --- The main window's entries ---

void TMainForm::SetMidiChannel(int MidiIndex)
{
    Mixer->SetMidiChannel(MidiIndex);
}

void TMainForm::SetControllerPanelHeight(int MidiOutIndex)
{
    Mixer->SetControllerPanelHeight(MidiOutIndex);
}

void TMainForm::UpdateMuteButtons()
{
    Mixer->UpdateMuteButtons();
}

void TMainForm::UpdateSoloButtons(int MidiIndex)
{
    Mixer->UpdateSoloButtons(MidiIndex);
}

void TMainForm::DoMute(int MidiIndex)
{
    Mixer->DoMute(MidiIndex);
}

void TMainForm::DoSolo(int MidiIndex)
{
    Mixer->DoSolo(MidiIndex);
}

void TMainForm::CalculateLoopPoints()
{
    Mixer->CalculateLoopPoints();
}

void TMainForm::Btn_LoopClick()
{
    Mixer->Btn_LoopClick();
}

void TMixer::ShowVolumeFader(int Strip, int Value)
{
    if (Strip < 0 || Strip > 15)
        return;
    TChannelStrip& S = Strips[static_cast<std::size_t>(Strip)];
    const QSignalBlocker Block(S.TB_Volume);
    S.TB_Volume->setValue(Value);
    S.FL_Volume->setText(QString::number(S.TB_Volume->value()));
}

void TMixer::ShowControllerSlider(int Controller, int Value)
{
    for (const TControllerRow& Row : ControllerRows)
        if (Row.Controller == Controller && Row.Slider) {
            const QSignalBlocker Block(Row.Slider);
            Row.Slider->setValue(Value);
            Row.Value->setText(QString::number(Controller == 10 ? Row.Slider->value() - 64 : Row.Slider->value()));
        }
}

void TMainForm::DisplayVolume(int MidiChannel, int Value)
{
    Mixer->DisplayVolume(MidiChannel, Value);
}

#include "moc_QV_Mixer.cpp"
