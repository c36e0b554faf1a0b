#include "QV_MidiPlayer.h"

#include "QV_PlayerViews.h"
#include "song/QV_SongFields.h"
#include "platform/Dialogs.h"
#include "platform/MidiPorts.h"
#include "song/QV_Data.h"
#include "song/QV_MidiFunctions.h"
#include "song/QV_SongNotifier.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>
#include <algorithm>
#include <utility>
#include <chrono>
#include <cmath>
#include <thread>

TMidiPlayer* MidiPlayer = nullptr;

namespace {
constexpr std::size_t TraceRingSize = 340000;

// The views of a player without windows: nothing shown, every window closed.
TPlayerViews& NoViews()
{
    static TPlayerViews Views;
    return Views;
}

const std::uint8_t GMOn[] = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
const std::uint8_t GM2On[] = {0xF0, 0x7E, 0x7F, 0x09, 0x03, 0xF7};
const std::uint8_t GSReset[] = {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7};
const std::uint8_t GSResetDevice00[] = {0xF0, 0x41, 0x00, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7};
const std::uint8_t XGOn[] = {0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7};
const std::uint8_t KetronReset[] = {0xF0, 0x26, 0x7B, 0x0E, 0x00, 0x01, 0xF7};

void Wait(int Milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(Milliseconds));
}

template <std::size_t N>
bool OneOf(int Value, const int (&Values)[N])
{
    return std::find(std::begin(Values), std::end(Values), Value) != std::end(Values);
}

// The message as it leaves: the lead byte (F0 or F7) and the event's stored bytes.
std::vector<std::uint8_t> SysexBytes(std::uint8_t Lead, const std::string& Meta)
{
    std::vector<std::uint8_t> Bytes;
    Bytes.reserve(Meta.size() + 1);
    Bytes.push_back(Lead);
    Bytes.insert(Bytes.end(), Meta.begin(), Meta.end());
    return Bytes;
}

// Effect list of each Yamaha model by the instrument value of port 0, in the order they are played.
struct TEffectListOfModel
{
    int InstrumValue;
    TMyTrack TSongFields::*Track;
};
const TEffectListOfModel EffectLists[] = {
    {9, &TSongFields::Tyros1DSPTrack},    {26, &TSongFields::MotifESDSPTrack},  {31, &TSongFields::Tyros2DSPTrack},
    {41, &TSongFields::PSRS900DSPTrack},  {51, &TSongFields::MotifXSDSPTrack},  {54, &TSongFields::Tyros3DSPTrack},
    {59, &TSongFields::PSRS910DSPTrack},  {62, &TSongFields::Tyros4DSPTrack},   {69, &TSongFields::MotifXFDSPTrack},
    {70, &TSongFields::PSRS950DSPTrack},  {74, &TSongFields::Tyros5DSPTrack},   {80, &TSongFields::PSRS970DSPTrack},
    {87, &TSongFields::GenosDSPTrack},    {97, &TSongFields::PSRSX900DSPTrack}, {106, &TSongFields::Genos2DSPTrack},
    {108, &TSongFields::PSRSX920DSPTrack},
};

// Zone that holds a time (Field = &TTimeZone::Time) or a tick (&TTimeZone::SongPosition): the last
// zone starting at or before it, else the first; nullptr without zones.
const TTimeZone* ZoneOf(const TSongFields& Song, std::int32_t TTimeZone::*Field, int Value)
{
    const int Count = std::min<int>(Song.TimeZoneElements, static_cast<int>(Song.TimeZone.size()));
    if (Count <= 0)
        return nullptr;
    int Found = 0;
    for (int I = 0; I < Count; ++I)
        if (Song.TimeZone[static_cast<std::size_t>(I)].*Field <= Value)
            Found = I;
    return &Song.TimeZone[static_cast<std::size_t>(Found)];
}
} // namespace

RealtimeChannel::RealtimeChannel()
{
    Reset();
}

void RealtimeChannel::Reset()
{
    PendingCtrl.fill(-1);
    PendingDrumLevel.fill(-1);
    PendingDrumLowPass.fill(-1);
    PendingDrumPitch.fill(-1);
    PendingDrumReverb.fill(-1);
    Port = 0;
    PendingPatch = -1;
    SoundOffCache = -1;
    VelocityOffset = 0;
    PendingVolume = -1;
}

void SortDeviceList(std::vector<TDeviceList>& Devices)
{
    // Sorted as the texts "Name<TAB>DeviceID": names first, then the device numbers as text.
    std::stable_sort(Devices.begin(), Devices.end(), [](const TDeviceList& A, const TDeviceList& B) {
        const QString KeyA = A.Name + '\t' + QString::number(A.DeviceID);
        const QString KeyB = B.Name + '\t' + QString::number(B.DeviceID);
        return KeyA.compare(KeyB, Qt::CaseInsensitive) < 0;
    });
    for (TDeviceList& D : Devices) {
        D.VSTi = false;
        D.VSTiHandle = 0;
        D.VSTiUniqueID = 0;
    }
}

TMidiPlayer::TMidiPlayer() : MidiInputX(std::make_unique<TMidiInput>()), Views(&NoViews())
{
    RecordingEventsArray.resize(MaxRecordingEvents);
    RecordingNotesArray.fill(-1);
    MidiInputX->OnMidiInput = [this](std::span<const std::uint8_t> Message) { QueueMidiInput(Message); };
    ResetRealtimeChannels();
    for (auto& Row : LastCtrl)
        Row.fill(255);
    LastPatch.fill(255);
    PlayerTimer.SetInterval(1);
    PlayerTimer.OnTimer = [this] { PlayerTimerTimer(); };
}

TMidiPlayer::TMidiPlayer(TSongFields& Song) : TMidiPlayer()
{
    FSong = &Song;
    FormCreate();
}

TMidiPlayer::~TMidiPlayer()
{
    PlayerTimer.SetEnabled(false);
    // The port's thread calls into this object until the port is closed.
    MidiInputX->Close();
    if (State == stPlaying) {
        for (auto& Out : MidiOutputArray)
            if (Out && Out->Open())
                Out->Close();
    }
}

void TMidiPlayer::FormCreate()
{
    TimePosition = 0;
    SwitchToVSTiTimer = false;
    RealtimeInsertFx = false;
    RealtimeSysex.clear();
    SetMidiInputHandler(nullptr);

    DrumUpdateTimer = new QTimer(&FUiContext);   // FUiContext deletes both
    DrumUpdateTimer->setInterval(100);
    QObject::connect(DrumUpdateTimer, &QTimer::timeout, &FUiContext, [this] { DrumUpdateTimerTimer(); });
    DrumUpdateTimer->start();
    SlidersUpdateTimer = new QTimer(&FUiContext);
    SlidersUpdateTimer->setInterval(60);
    QObject::connect(SlidersUpdateTimer, &QTimer::timeout, &FUiContext, [this] { SlidersUpdateTimerTimer(); });
    SlidersUpdateTimer->start();

    TMidiInput InputX;
    const int Inputs = TMidiInput::NumDevs();
    MidiInputList.assign(static_cast<std::size_t>(std::max(Inputs, 0)), TDeviceList{});
    MidiInputListElm = 0;
    for (int D = 0; D < Inputs; ++D) {
        if (!InputX.SetDeviceID(D))
            continue;   // a device that cannot be selected is skipped silently
        MidiInputList[static_cast<std::size_t>(MidiInputListElm++)] = {D, InputX.ProductName(), false, 0, 0};
    }

    // Our own synthesizer and capture ports always exist, so the "no MIDI interface" messages
    // cannot arise; the count still comes from what could be selected.
    TMidiOutput OutputX;
    const int Outputs = TMidiOutput::NumDevs();
    MidiDeviceList.clear();
    MidiRealOutputDevNum = 0;
    for (int D = 0; D < Outputs; ++D) {
        if (!OutputX.SetDeviceID(D))
            continue;
        MidiDeviceList.push_back({D, OutputX.ProductName(), false, 0, 0});
        ++MidiRealOutputDevNum;
    }
    MidiOutputDevNum = MidiRealOutputDevNum;
    SortDeviceList(MidiDeviceList);
}

void TMidiPlayer::SetViews(TPlayerViews* NewViews)
{
    Views = NewViews ? NewViews : &NoViews();
}

void TMidiPlayer::ResetRealtimeChannels()
{
    for (std::size_t I = 0; I < Realtime.size(); ++I) {
        Realtime[I].Reset();
        Realtime[I].OutChannel = static_cast<std::uint8_t>(I < 16 ? I : 0);
    }
}

void TMidiPlayer::InitializeRealtimeData()
{
    for (RealtimeChannel& R : Realtime)
        R.Reset();
    RMSValue.fill(ChannelMeter{});
    RealtimeData = false;
    RealtimeInsertFx = false;
    RealtimeSysex.clear();
}

void TMidiPlayer::TraceMIDIProc(std::uint32_t TimeStamp, const QString& MsgString)
{
    if (!FSong || !FSong->TraceMidiData)
        return;
    if (DebugMidiTiming.empty())
        DebugMidiTiming.resize(TraceRingSize + 1);
    ++DebugMidiTimingSort;
    DebugMidiTiming[static_cast<std::size_t>(DebugMidiTimingCount)] = {QString::number(DebugMidiTimingSort) + " " + MsgString,
                                                                      TimeStamp};
    DebugMidiTimingCount = DebugMidiTimingCount < static_cast<int>(TraceRingSize) - 1 ? DebugMidiTimingCount + 1 : 0;
}

void TMidiPlayer::CreateMidiOutputs()
{
    Q_ASSERT(FSong);
    std::lock_guard Lock(FPortLock);
    MidiOutputArray.clear();
    const int Ports = std::clamp(FSong->MidiRouteElements, 0, 100);
    for (int P = 0; P < Ports; ++P) {
        const TMidiRouting& Route = FSong->MidiRouting[static_cast<std::size_t>(P)];
        if (Route.VSTi) {
            MidiOutputArray.push_back(nullptr);
            continue;
        }
        auto Out = std::make_unique<TMidiOutput>();
        // A port with no device chosen plays on the built-in synthesizer, so a fresh machine sounds.
        const int Device = Route.OutputDevID >= 0 ? Route.OutputDevID : MidiSynthDeviceID;
        if (!Out->SetDeviceID(Device))
            ReportPortFailure(P, QString("Cannot open MIDI output %1: no such device %2").arg(P).arg(Device));
        MidiOutputArray.push_back(std::move(Out));
    }
    State = stStopped;
    TempoChanged = false;
}

QStringList TMidiPlayer::PortErrors() const
{
    std::lock_guard Lock(FPortLock);
    return FPortErrors;
}

bool TMidiPlayer::IsWavetable(int Port) const
{
    return FSong && Port >= 0 && Port < 100 && FSong->MidiRouting[static_cast<std::size_t>(Port)].MSWavetable;
}

bool TMidiPlayer::PortIsPlugin(int Port) const
{
    return FSong && Port >= 0 && Port < 100 && FSong->MidiRouting[static_cast<std::size_t>(Port)].VSTi;
}

void TMidiPlayer::ReportPortFailure(int Port, const QString& Error)
{
    // Caller holds FPortLock.
    if (std::find(FReportedPorts.begin(), FReportedPorts.end(), Port) != FReportedPorts.end())
        return;
    FReportedPorts.push_back(Port);
    FPortErrors.push_back(Error);
}

bool TMidiPlayer::OpenPort(int Port)
{
    std::lock_guard Lock(FPortLock);
    if (Port < 0 || Port >= static_cast<int>(MidiOutputArray.size()) || !MidiOutputArray[static_cast<std::size_t>(Port)])
        return false;
    TMidiOutput& Out = *MidiOutputArray[static_cast<std::size_t>(Port)];
    if (Out.Open())
        return true;
    ReportPortFailure(Port, Out.LastError());
    return false;
}

bool TMidiPlayer::CanSendNow(int Port)
{
    if (PortIsPlugin(Port) || State == stPlaying)
        return true;
    return FSong && FSong->GrabMidiDriver && OpenPort(Port);
}

TMidiOutput* TMidiPlayer::PluginOutput()
{
    // Waiting for the plug-in host: until it exists its instrument is the built-in synthesizer.
    if (!FPluginOutput) {
        FPluginOutput = std::make_unique<TMidiOutput>();
        if (!FPluginOutput->SetDeviceID(MidiSynthDeviceID))
            return nullptr;
    }
    return FPluginOutput->Open() ? FPluginOutput.get() : nullptr;
}

void TMidiPlayer::SendShort(int Port, std::uint8_t Status, std::uint8_t Data1, std::uint8_t Data2)
{
    std::lock_guard Lock(FPortLock);
    if (PortIsPlugin(Port)) {
        if (TMidiOutput* Plugin = PluginOutput())
            Plugin->PutShort(Status, Data1, Data2);
        return;
    }
    // A missing output object or a port out of range loses this message only.
    if (Port >= 0 && Port < static_cast<int>(MidiOutputArray.size()) && MidiOutputArray[static_cast<std::size_t>(Port)])
        MidiOutputArray[static_cast<std::size_t>(Port)]->PutShort(Status, Data1, Data2);
}

bool TMidiPlayer::PortTakesMessagesNow(int Port)
{
    if (PortIsPlugin(Port))
        return true;
    if (State == stPlaying)
        return true;
    return FSong && FSong->GrabMidiDriver && OpenPort(Port);
}

bool TMidiPlayer::SendShortOutsideTick(int Port, std::uint8_t Status, std::uint8_t Data1, std::uint8_t Data2)
{
    if (!PortTakesMessagesNow(Port))
        return false;
    SendShort(Port, Status, Data1, Data2);
    return true;
}

bool TMidiPlayer::SendLongOutsideTick(int Port, std::span<const std::uint8_t> Bytes)
{
    if (!PortTakesMessagesNow(Port))
        return false;
    SendLong(Port, Bytes);
    return true;
}

void TMidiPlayer::SendLong(int Port, std::span<const std::uint8_t> Bytes)
{
    std::lock_guard Lock(FPortLock);
    if (PortIsPlugin(Port)) {
        if (TMidiOutput* Plugin = PluginOutput())
            Plugin->PutLong(Bytes);
        return;
    }
    if (Port >= 0 && Port < static_cast<int>(MidiOutputArray.size()) && MidiOutputArray[static_cast<std::size_t>(Port)])
        MidiOutputArray[static_cast<std::size_t>(Port)]->PutLong(Bytes);
}

void TMidiPlayer::SendSysexMessage(int Port, std::span<const std::uint8_t> Message, bool SkipOnWavetable)
{
    Q_ASSERT(FSong && Port >= 0 && Port < 100);
    if (SkipOnWavetable && FSong->MidiRouting[static_cast<std::size_t>(Port)].MSWavetable)
        return;
    // Every kind of message reaches a plug-in port too; a MIDI port must open first.
    if (!PortIsPlugin(Port) && !OpenPort(Port))
        return;
    SendLong(Port, Message);
}

void TMidiPlayer::SendCustomSysex(int MidiOut, const std::string& SysexMeta)
{
    const std::vector<std::uint8_t> Bytes = SysexBytes(0xF0, SysexMeta);
    SendSysexMessage(MidiOut, Bytes, true);
}

void TMidiPlayer::SendGMOnSysex(int Port) { SendSysexMessage(Port, GMOn, false); }
void TMidiPlayer::SendGM2OnSysex(int Port) { SendSysexMessage(Port, GM2On, false); }
void TMidiPlayer::SendGSResetSysex(int Port) { SendSysexMessage(Port, GSReset, true); }
void TMidiPlayer::SendGSResetDevice00Sysex(int Port) { SendSysexMessage(Port, GSResetDevice00, true); }
void TMidiPlayer::SendXGOnSysex(int Port) { SendSysexMessage(Port, XGOn, true); }
void TMidiPlayer::SendKetronResetSysex(int Port) { SendSysexMessage(Port, KetronReset, true); }

void TMidiPlayer::SendResetForInstrument(int Port, int InstrumValue)
{
    static const int GS[] = {1, 2, 3, 4, 12, 15, 17, 22, 25, 60, 61, 71, 72, 83};
    static const int XG[] = {5, 6, 7, 8, 9, 18, 19, 31, 33, 34, 41, 54, 59, 62, 70, 74, 80, 87, 97, 106, 108};
    static const int Ketron[] = {10, 11, 20, 30, 32, 40, 46, 47, 49, 50, 55, 73, 76, 79, 84, 92, 101, 104};
    static const int GM2[] = {14, 16, 36, 37, 42, 43, 48, 52, 63, 64, 75, 78, 82, 90, 91, 100, 103};
    static const int None[] = {13, 28, 35, 45, 68};
    if (OneOf(InstrumValue, GS))
        SendGSResetSysex(Port);
    else if (OneOf(InstrumValue, XG))
        SendXGOnSysex(Port);
    else if (OneOf(InstrumValue, Ketron))
        SendKetronResetSysex(Port);
    else if (OneOf(InstrumValue, GM2))
        SendGM2OnSysex(Port);
    else if (InstrumValue == 67)
        SendGSResetDevice00Sysex(Port);
    else if (!OneOf(InstrumValue, None))
        SendGMOnSysex(Port);
}

void TMidiPlayer::SendInsertSysexs()
{
    // Waiting for the Roland insertion-effect window, which owns the anchors of these events:
    // until it exists no song has any, and nothing is sent.
}

void TMidiPlayer::Play()
{
    PreparePlay();
    StartPlay();
}

void TMidiPlayer::PreparePlay()
{
    Q_ASSERT(FSong);
    TSongFields& Song = *FSong;
    if (MidiOutputArray.size() != static_cast<std::size_t>(std::clamp(Song.MidiRouteElements, 0, 100)))
        CreateMidiOutputs();

    // A port that fails to open is skipped and reported once; the others still get their set-up.
    std::vector<bool> Usable(MidiOutputArray.size(), false);
    for (std::size_t P = 0; P < MidiOutputArray.size(); ++P)
        Usable[P] = PortIsPlugin(static_cast<int>(P)) || OpenPort(static_cast<int>(P));
    const auto Reachable = [&](int Port) {
        return Port >= 0 && Port < static_cast<int>(Usable.size()) && Usable[static_cast<std::size_t>(Port)];
    };

    const bool OtherPortUsed = std::any_of(Realtime.begin(), Realtime.begin() + 16,
                                           [](const RealtimeChannel& R) { return R.Port != 0; });
    if (Song.MultiMidi && Song.MidiRouteElements > 1 && TimePosition == 0 && OtherPortUsed) {
        for (int P = 1; P < Song.MidiRouteElements && P < 100; ++P)
            if (Reachable(P) && !Song.MidiRouting[static_cast<std::size_t>(P)].MSWavetable)
                SendResetForInstrument(P, Song.MidiRouting[static_cast<std::size_t>(P)].InstrumValue);
        Wait(300);   // slow instruments need the time to reset
    }

    if (!Song.MidiRouting[0].MSWavetable && Reachable(0)) {
        if (RealtimeInsertFx) {
            SendInsertSysexs();
            RealtimeInsertFx = false;
        }
        if (!RealtimeSysex.empty()) {
            SendLong(0, SysexBytes(0xF0, RealtimeSysex));
            RealtimeSysex.clear();
        }
    }

    if (Song.RecMidiThru && Song.RecSendLocalOff)
        for (int C = 0; C < 16; ++C)
            if (!PortIsPlugin(Realtime[static_cast<std::size_t>(C)].Port))
                SendShort(Realtime[static_cast<std::size_t>(C)].Port, static_cast<std::uint8_t>(0xB0 + C), 122, 0);

    // Pending values, paced so slow instruments keep up. A slot whose port did not open keeps them.
    for (std::size_t I = 0; I < 16; ++I) {
        RealtimeChannel& R = Realtime[I];
        LastCtrl00[I] = nullptr;
        LastCtrl32[I] = nullptr;
        if (!Reachable(R.Port))
            continue;
        const int Port = R.Port;
        const auto S = static_cast<std::uint8_t>(0xB0 + (R.OutChannel & 0x0F));
        const auto Send = [&](std::uint8_t Status, int D1, int D2, int Pause) {
            SendShort(Port, Status, static_cast<std::uint8_t>(D1), static_cast<std::uint8_t>(D2));
            if (Pause)
                Wait(Pause);
        };
        if (R.SoundOffCache >= 0) {
            Send(S, 120, 0, 1);
            R.SoundOffCache = -1;
        }
        for (const int Bank : {0, 32}) {
            if (R.PendingCtrl[static_cast<std::size_t>(Bank)] >= 0) {
                Send(S, Bank, R.PendingCtrl[static_cast<std::size_t>(Bank)], 1);
                R.PendingCtrl[static_cast<std::size_t>(Bank)] = -1;
            }
        }
        if (R.PendingPatch >= 0) {
            Send(static_cast<std::uint8_t>(0xC0 + (R.OutChannel & 0x0F)), R.PendingPatch, 0, 1);
            R.PendingPatch = -1;
        }
        const TMidiChannelData& Channel = Song.MidiData[I];
        for (std::size_t K = 0; K < 128; ++K) {
            if (R.PendingCtrl[K] >= 0) {
                Send(S, static_cast<int>(K), R.PendingCtrl[K], 1);
                R.PendingCtrl[K] = -1;
            }
            if (Channel.DrumPart == 0)
                continue;
            // NRPN MSB per drum parameter: level 26, low-pass 20, pitch 24, reverb 29.
            const std::pair<std::array<std::int8_t, 128>*, int> Drums[] = {
                {&R.PendingDrumLevel, 26}, {&R.PendingDrumLowPass, 20}, {&R.PendingDrumPitch, 24}, {&R.PendingDrumReverb, 29}};
            for (const auto& [Values, Msb] : Drums) {
                if ((*Values)[K] < 0)
                    continue;
                // The note moved by the drum's transpose, kept when that leaves 0-127.
                const int Note = DrumNoteAfterTranspose(static_cast<int>(K), Channel.DrumArray[K].Transpose);
                Send(S, 99, Msb, 0);
                Send(S, 98, Note, 0);
                Send(S, 6, (*Values)[K], 3);
                (*Values)[K] = -1;
            }
        }
        if (R.PendingVolume >= 0) {
            Send(S, 7, R.PendingVolume, 1);
            R.PendingVolume = -1;
        }
    }

    // Shown after the sends, never from the tick: each failing port once.
    const QStringList Errors = PortErrors();
    for (; FShownPortErrors < Errors.size(); ++FShownPortErrors)
        ShowMessage(nullptr, Errors[FShownPortErrors], QCoreApplication::applicationName(), TMsgIcon::Warning);
}

void TMidiPlayer::StartPlay()
{
    // The tick reads the drum editors' channels from here, never from the windows.
    for (int K = 0; K < 3; ++K) {
        DrumMidiChannel[static_cast<std::size_t>(K)] = Views->DrumMidiChannel(K);
        DrumForceToChannel10[static_cast<std::size_t>(K)] = Views->DrumForcedToChannel10(K);
    }
    LastPlayTimePosition = TimePosition;
    SwitchToVSTiTimer = false;
    MidiPlayerFadeout = false;
    FEndPosted = false;
    StartTime = static_cast<std::int64_t>(timeGetTime()) - TimePosition;
    // The plug-in host's audio clock hand-over waits for the host; the player keeps the clock.
    PlayerTimerTag = 0;
    State = stPlaying;
    EventListPlayRow = 0;
    PlayerTimer.SetEnabled(true);
    Views->EventListFollow(true);
    TraceMIDIProc(timeGetTime(), "PLAY started!");
}

void TMidiPlayer::SendChannelOff(bool NotesToo)
{
    for (int C = 0; C < 16; ++C) {
        const int Port = Realtime[static_cast<std::size_t>(C)].Port;
        SendShort(Port, static_cast<std::uint8_t>(0xB0 + C), 120, 0);
        if (NotesToo)
            SendShort(Port, static_cast<std::uint8_t>(0xB0 + C), 123, 0);
    }
}

void TMidiPlayer::Stop(bool VSTiFadeOut)
{
    Q_ASSERT(FSong);
    TSongFields& Song = *FSong;
    QString Label;
    try {
        if (State == stPlaying) {
            Label = "0";
            Views->EventListFollow(false);
            // Returns once a running tick has ended, so nothing is sent behind the all-notes-off.
            PlayerTimer.SetEnabled(false);
            PlayerTimerTag = 1000;
            Label = "2";
            if (VSTiFadeOut) {
                SendChannelOff(true);
                if (Song.RecMidiThru && Song.RecSendLocalOff)
                    for (int C = 0; C < 16; ++C)
                        if (!PortIsPlugin(Realtime[static_cast<std::size_t>(C)].Port))
                            SendShort(Realtime[static_cast<std::size_t>(C)].Port, static_cast<std::uint8_t>(0xB0 + C), 122, 127);
            }
            Label = "3";
            if (!Song.GrabMidiDriver) {
                Wait(50);
                std::lock_guard Lock(FPortLock);
                for (auto& Out : MidiOutputArray)
                    if (Out && Out->Open())
                        Out->Close();
            }
            Label = "4";
            {
                TSongLockGuard Lock(Song.SongLock);
                for (TMidiChannelData& Channel : Song.MidiData)
                    for (TDrumsRec& Drum : Channel.DrumArray)
                        Drum.XValue = 0;
            }
            RMSValue.fill(ChannelMeter{});
            Label = "5";
            for (int Editor = 0; Editor < 3; ++Editor)
                for (int Row = 0; Row < 20; ++Row)
                    Views->SetDrumPeak(Editor, Row, false);
        } else {
            {
                TSongLockGuard Lock(Song.SongLock);
                RewindUnlocked();
                // The second stop starts the song afresh: every slot gets back its first program
                // and controllers, whatever playback set.
                Song.ReadFirstValues();
            }
            ShowRestoredChannels();
        }
    } catch (const std::exception&) {
        State = stStopped;
        ShowMessage(nullptr, "MidiPlayer-STOP: Error Level " + Label, QCoreApplication::applicationName(), TMsgIcon::Error);
        return;
    }
    State = stStopped;
}

void TMidiPlayer::ShowRestoredChannels()
{
    ShowChannelSliders();
    Views->ShowController();
    for (int Ch = 0; Ch < 16; ++Ch)
        emit FSong->Notifier().VoiceNameChanged(Ch);
}

void TMidiPlayer::ShowChannelSliders()
{
    TSongFields& Song = *FSong;
    const int ActiveIndex = Views->ActiveMidiIndex();
    for (int Ch = 0; Ch < 16; ++Ch) {
        const std::uint8_t Volume = Song.MidiData[static_cast<std::size_t>(Ch)].CtrlArray[7].Value;
        if (Volume < 128)
            Views->ShowVolumeFader(Ch, Volume);
    }
    if (ActiveIndex >= 0 && ActiveIndex < 16)
        for (const int C : {10, 11, 91, 93, 71, 72, 73, 74, 94})
            if (const std::uint8_t V = Song.MidiData[static_cast<std::size_t>(ActiveIndex)].CtrlArray[static_cast<std::size_t>(C)].Value;
                V < 128)
                Views->ShowControllerSlider(C, V);
}

void TMidiPlayer::RewindUnlocked()
{
    TSongFields& Song = *FSong;
    TimePosition = 0;
    for (int T = 0; T < Song.NumberOfSourceTracks && T < static_cast<int>(Song.MidiTrack.size()); ++T)
        Song.MidiTrack[static_cast<std::size_t>(T)].TrkPlayEvent = Song.MidiTrack[static_cast<std::size_t>(T)].TrkFirstEvent;
    if (TMyTrack* List = EffectListOfPort0(); List && List->TrkFirstEvent)
        List->TrkPlayEvent = List->TrkFirstEvent;
}

TMyTrack* TMidiPlayer::EffectListOfPort0() const
{
    for (const TEffectListOfModel& List : EffectLists)
        if (FSong->MidiRouting[0].InstrumValue == List.InstrumValue)
            return &(FSong->*List.Track);
    return nullptr;
}

void TMidiPlayer::PlayerTimerTimer()
{
    int Idle = 0;
    if (!PlayerTimerTag.compare_exchange_strong(Idle, 1))
        return;
    if (FSong) {
        try {
            // A list refresh or an edit holds the song for a few hundred microseconds at most:
            // try again within this millisecond, and only then skip the tick (the next one sends
            // what became due). The tick never waits on the lock itself.
            const auto GiveUp = std::chrono::steady_clock::now() + std::chrono::microseconds(500);
            while (!FSong->RunTickLocked([this] { TickUnlocked(); })
                   && std::chrono::steady_clock::now() < GiveUp)
                std::this_thread::sleep_for(std::chrono::microseconds(50));
        } catch (const std::exception&) {
            // A damaged tempo map loses this tick's recomputation; the next tick plays on.
        }
    }
    if (SwitchToVSTiTimer.exchange(false)) {
        PlayerTimer.SetEnabled(false);
        PlayerTimerTag = 99;
    } else {
        PlayerTimerTag = 0;
    }
}

void TMidiPlayer::TickUnlocked()
{
    TSongFields& Song = *FSong;
    if (State == stPlaying && !FEndPosted) {
        if (TempoChanged.exchange(false))
            TempoChangeUnlocked();
        TimePosition = static_cast<std::int32_t>(static_cast<std::int64_t>(timeGetTime()) - StartTime);
        if (TimePosition > SongLength + 3300) {
            // The tick never stops the player itself: it stops sending and asks the
            // user-interface thread, where Stop shows its messages and the display follows.
            FEndPosted = true;
            QMetaObject::invokeMethod(&FUiContext, [this] {
                if (State == stPlaying)
                    Stop(false);
            }, Qt::QueuedConnection);
        } else {
            PrevTimePosition = TimePosition;
            const int Now = TimePosition;
            for (int T = 0; T < Song.NumberOfSourceTracks && T < static_cast<int>(Song.MidiTrack.size()); ++T) {
                TMyTrack& Track = Song.MidiTrack[static_cast<std::size_t>(T)];
                if (Track.TrkIgnore || !Track.TrkPlayEvent)
                    continue;
                int Due = Now;
                if (Track.TrkDelay != 0) {
                    const int D = Track.TrkDelay;
                    if (Song.Looping && Now + D >= Song.LoopEnd) {
                        if (Track.TrkLoopPos == 0 && Track.TrkPlayEvent == Track.TrkLoopEnd && Track.TrkLoopStart) {
                            Track.TrkPlayEvent = Track.TrkLoopStart;
                            Track.TrkLoopPos = Song.LoopEnd - Song.LoopStart - D;
                        }
                    } else {
                        Track.TrkLoopPos = 0;
                    }
                    Due = Now + D - Track.TrkLoopPos + 2;
                }
                PtrMidiEvent E = Track.TrkPlayEvent;
                PtrMidiEvent Played = nullptr;
                while (E->TimePosition <= Due) {
                    PlayEvent(E);
                    Played = E;
                    if (!E->NextEvent)
                        break;
                    E = E->NextEvent;
                }
                Track.TrkPlayEvent = E;
                const int Listed = EventListTrack.load(std::memory_order_relaxed);
                if (Played && Played->ListPos > 0 && Listed >= 0 && (Song.MidiFileFormat == 0 || T == Listed))
                    EventListPlayRow.store(Played->ListPos, std::memory_order_relaxed);
            }
            PlayEffectListsUnlocked();
        }
    }
    LoopWrapUnlocked();
}

void TMidiPlayer::PlayEvent(PtrMidiEvent E)
{
    TSongFields& Song = *FSong;
    if (E->Command >= 0xF0) {
        if ((E->Command == 0xF0 || E->Command == 0xF7) && E->DLength > 0) {
            // Every SysEx of the song goes to the port of MIDI channel 10.
            const int Port = Realtime[9].Port;
            if (!IsWavetable(Port))
                SendLong(Port, SysexBytes(E->Command, E->Meta));
        }
        return;
    }
    if (E->DLength <= 0)
        return;
    const int C = E->Command & 0x0F;
    const std::size_t Ch = static_cast<std::size_t>(C);
    TMidiChannelData& Channel = Song.MidiData[Ch];
    const RealtimeChannel& R = Realtime[Ch];
    const std::uint8_t Kind = E->Command & 0xF0;
    const std::uint8_t Remapped = R.OutChannel == C ? E->Command : static_cast<std::uint8_t>(Kind + (R.OutChannel & 0x0F));
    const int Port = R.Port;
    // Which drum editor serves this channel: 0 main, 1 second, 2 third, -1 none.
    int Editor = -1;
    for (int K = 0; K < 3; ++K)
        if (DrumMidiChannel[static_cast<std::size_t>(K)] == C) {
            Editor = K;
            break;
        }
    const auto Forced = [&]() -> std::uint8_t {
        if (Editor >= 1 && DrumForceToChannel10[static_cast<std::size_t>(Editor)] && Realtime[Ch].Port > 0)
            return static_cast<std::uint8_t>(Kind + 9);
        return E->Command;
    };
    const int Note = E->Value[1] & 0x7F;
    const auto PlayedNote = [&] {
        return static_cast<std::uint8_t>(DrumNoteAfterTranspose(Note, Channel.DrumArray[static_cast<std::size_t>(Note)].Transpose));
    };
    switch (Kind) {
    case 0x80:
        if (Channel.Mute)
            return;
        if (Editor >= 0) {
            if (!Channel.DrumArray[static_cast<std::size_t>(Note)].Mute)
                SendShort(Port, Editor == 0 ? E->Command : Forced(), PlayedNote(), E->Value[2]);
        } else {
            SendShort(Port, Remapped, E->Value[1], E->Value[2]);
        }
        if (FSong->DisplayActive && RMSValue[Ch].NotesOn > 0)
            --RMSValue[Ch].NotesOn;
        return;
    case 0x90: {
        if (Channel.Mute || E->Muted)
            return;
        int Velocity = 0;
        if (Editor >= 0) {
            if (Editor == 0)
                TraceMIDIProc(timeGetTime(), "TimePos: " + QString::number(TimePosition) + " Note on Ch.10 -----");
            else if (Editor == 1)
                TraceMIDIProc(timeGetTime(), "TimePos: " + QString::number(TimePosition) + " Note on Ch.14");
            TDrumsRec& Drum = Channel.DrumArray[static_cast<std::size_t>(Note)];
            if (!Drum.Mute) {
                Velocity = std::clamp(E->Value[2] + Drum.DeltaVelocity + R.VelocityOffset, 1, 127);
                Drum.XValue = TimePosition;
                SendShort(Port, Editor == 0 ? E->Command : Forced(), PlayedNote(), static_cast<std::uint8_t>(Velocity));
            }
        } else {
            Velocity = std::clamp(E->Value[2] + R.VelocityOffset, 1, 127);
            SendShort(Port, Remapped, E->Value[1], static_cast<std::uint8_t>(Velocity));
        }
        if (FSong->DisplayActive) {
            RMSValue[Ch].Peak = std::max<std::uint8_t>(RMSValue[Ch].Peak, static_cast<std::uint8_t>(Velocity));
            ++RMSValue[Ch].NotesOn;
        }
        return;
    }
    case 0xB0: {
        const int Ctrl = E->Value[1] & 0x7F;
        if (Editor >= 1)
            SendShort(Port, Forced(), E->Value[1], E->Value[2]);
        else if (!((Ctrl == 0 || Ctrl == 32) && IsWavetable(Port)))
            SendShort(Port, Remapped, E->Value[1], E->Value[2]);
        if (E == Song.TellvoxRemoteCtrl00 || E == Song.TellvoxRemoteCtrl32)
            return;
        ChaseControllerUnlocked(E);
        if (Ctrl == 7 || Ctrl == 10 || Ctrl == 11)
            UpdateSliders = true;
        return;
    }
    case 0xC0:
        SendShort(Port, Editor >= 1 ? Forced() : Remapped, E->Value[1], E->Value[2]);
        if (E == Song.TellvoxRemotePatch || E == Channel.PatchEvent)
            return;
        ChaseProgramChangeUnlocked(E);
        UpdatePatches = true;
        for (int K = 0; K < 3; ++K) {
            if (DrumMidiChannel[static_cast<std::size_t>(K)] != C)
                continue;
            (K == 0 ? UpdateDrumsMainForm : K == 1 ? UpdateDrumsSecForm : UpdateDrumsThirdForm) = true;
        }
        return;
    default:   // key pressure, channel pressure, pitch bend
        SendShort(Port, Remapped, E->Value[1], E->Value[2]);
        return;
    }
}

void TMidiPlayer::ChaseControllerUnlocked(PtrMidiEvent E)
{
    const std::size_t Ch = E->Command & 0x0F;
    const int Ctrl = E->Value[1] & 0x7F;
    if (Ctrl == 0) {
        LastCtrl00[Ch] = E;
    } else if (Ctrl == 32) {
        LastCtrl32[Ch] = E;
    } else {
        FSong->MidiData[Ch].CtrlArray[static_cast<std::size_t>(Ctrl)] = {E, E->Value[2]};
        LastCtrl[Ch][static_cast<std::size_t>(Ctrl)] = E->Value[2];
    }
}

void TMidiPlayer::ChaseProgramChangeUnlocked(PtrMidiEvent E)
{
    const std::size_t Ch = E->Command & 0x0F;
    TMidiChannelData& Channel = FSong->MidiData[Ch];
    Channel.Patch = static_cast<std::int8_t>(E->Value[1] & 0x7F);
    Channel.PatchEvent = E;
    // A bank select takes effect only with the program change after it.
    if (LastCtrl00[Ch]) {
        Channel.CtrlArray[0] = {LastCtrl00[Ch], LastCtrl00[Ch]->Value[2]};
        LastCtrl00[Ch] = nullptr;
    }
    if (LastCtrl32[Ch]) {
        Channel.CtrlArray[32] = {LastCtrl32[Ch], LastCtrl32[Ch]->Value[2]};
        LastCtrl32[Ch] = nullptr;
    }
    LastPatch[Ch] = E->Value[1];
}

void TMidiPlayer::PlayEffectListsUnlocked()
{
    TSongFields& Song = *FSong;
    if (Song.MidiRouting[0].MSWavetable)
        return;
    TMyTrack* List = EffectListOfPort0();
    if (List && List->TrkFirstEvent && List->TrkPlayEvent) {
        TMyTrack& Track = *List;
        PtrMidiEvent E = Track.TrkPlayEvent;
        while (E->TimePosition <= TimePosition) {
            if ((E->Command == 0xF0 || E->Command == 0xF7) && E->DLength > 0 && !PortIsPlugin(0))
                SendLong(0, SysexBytes(E->Command, E->Meta));
            if (!E->NextEvent)
                break;
            E = E->NextEvent;
        }
        Track.TrkPlayEvent = E;
    }
}

void TMidiPlayer::LoopWrapUnlocked()
{
    TSongFields& Song = *FSong;
    if (!Song.Looping || TimePosition < Song.LoopEnd - 1)
        return;
    SendChannelOff(true);
    TimePosition = Song.LoopStart;
    for (int T = 0; T < Song.NumberOfSourceTracks && T < static_cast<int>(Song.MidiTrack.size()); ++T) {
        TMyTrack& Track = Song.MidiTrack[static_cast<std::size_t>(T)];
        if (Track.TrkDelay == 0) {
            if (Track.TrkLoopStart)
                Track.TrkPlayEvent = Track.TrkLoopStart;
        } else {
            Track.TrkLoopPos = 0;
        }
    }
    RMSValue.fill(ChannelMeter{});
    StartTime = static_cast<std::int64_t>(timeGetTime()) - Song.LoopStart;
}

int TMidiPlayer::TimeToTicksUnlocked(int Time) const
{
    if (Time <= 0 || !FSong)
        return 0;
    const TTimeZone* Z = ZoneOf(*FSong, &TTimeZone::Time, Time);
    if (!Z || Z->TempoComp <= 0)
        return 0;
    return Z->SongPosition + static_cast<int>(std::nearbyint((Time - Z->Time) / Z->TempoComp));
}

void TMidiPlayer::ApplyTempoChange()
{
    Q_ASSERT(FSong);
    TSongLockGuard Lock(FSong->SongLock);
    TempoChangeUnlocked();
}

void TMidiPlayer::TempoChangeUnlocked()
{
    TSongFields& Song = *FSong;
    const int Now = TimePosition;
    const int Tick = TimeToTicksUnlocked(Now);
    const int Entries = std::min({Song.SourceTempoElements, static_cast<int>(Song.SourceTempo.size()),
                                  static_cast<int>(Song.BackupTempo.size())});
    for (int J = 0; J < Entries; ++J) {
        TTempo& T = Song.SourceTempo[static_cast<std::size_t>(J)];
        const int Bpm = std::max(25, Song.BackupTempo[static_cast<std::size_t>(J)] + TempoOffset.load());
        T.Tempo = static_cast<std::uint16_t>(Bpm);
        // Without an offset the loaded tempo comes back exactly, not rounded through whole BPM.
        T.TempoLongInt = TempoOffset.load() == 0 && T.OriginalTempoLongint > 0
                             ? T.OriginalTempoLongint
                             : static_cast<std::int32_t>(std::nearbyint(60000000.0 / Bpm));
    }
    if (MidiFunctions)
        MidiFunctions->SetTimeZonesUnlocked();

    // The k-th tempo event gets the k-th tempo; a song with more tempo events than table entries
    // keeps the rest as they are instead of reading past the table.
    // Entry 0 stands for the song's start when no tempo event is there, so a first tempo event
    // behind tick 0 takes entry 1.
    int K = 0;
    bool FirstTempoEvent = true;
    for (int T = 0; T < Song.NumberOfSourceTracks && T < static_cast<int>(Song.MidiTrack.size()) && K < Entries; ++T) {
        for (PtrMidiEvent E = Song.MidiTrack[static_cast<std::size_t>(T)].TrkFirstEvent; E && K < Entries; E = E->NextEvent) {
            if (E->Command != 0xFF || E->MType != 0x51)
                continue;
            if (std::exchange(FirstTempoEvent, false) && E->Position > 0 && ++K >= Entries)
                break;
            const std::int32_t V = Song.SourceTempo[static_cast<std::size_t>(K++)].TempoLongInt;
            E->Meta = std::string{static_cast<char>(V / 65536), static_cast<char>((V % 65536) / 256), static_cast<char>(V % 256)};
        }
    }

    int Longest = 0;
    for (int T = 0; T < Song.NumberOfSourceTracks && T < static_cast<int>(Song.MidiTrack.size()); ++T) {
        PtrMidiEvent First = Song.MidiTrack[static_cast<std::size_t>(T)].TrkFirstEvent;
        for (PtrMidiEvent E = First ? First->NextEvent : nullptr; E; E = E->NextEvent) {
            if (E->Position == 0) {
                E->TimePosition = 0;
                E->TimeVSTPosition = 0;
                continue;
            }
            const TTimeZone* Z = ZoneOf(Song, &TTimeZone::SongPosition, E->Position);
            if (!Z)
                continue;
            const double D = E->Position - Z->SongPosition;
            E->TimePosition = Z->Time + static_cast<int>(std::nearbyint(D * Z->TempoComp));
            E->TimeVSTPosition = Z->TimeVST + static_cast<int>(std::nearbyint(2 * D * Z->TempoComp));
            Longest = std::max(Longest, E->TimePosition);
        }
    }
    // Syllable times follow; the closing entry stays well behind the song end.
    const int Syllables = std::min<int>(Song.HyphenArrayElements, static_cast<int>(Song.HyphenArray.size()));
    for (int H = 0; H < Syllables; ++H) {
        THyphens& Syllable = Song.HyphenArray[static_cast<std::size_t>(H)];
        if (Syllable.TimePosition <= 0)
            continue;
        if (const TTimeZone* Z = ZoneOf(Song, &TTimeZone::SongPosition, Syllable.TickPosition))
            Syllable.TimePosition = Z->Time + static_cast<int>(std::nearbyint((Syllable.TickPosition - Z->SongPosition) * Z->TempoComp));
    }
    if (Syllables > 0 && Syllables < static_cast<int>(Song.HyphenArray.size()))
        Song.HyphenArray[static_cast<std::size_t>(Syllables)].TimePosition = Longest + 50000;
    if (Now > 0) {
        if (const TTimeZone* Z = ZoneOf(Song, &TTimeZone::SongPosition, Tick)) {
            TimePosition = Z->Time + static_cast<int>(std::nearbyint((Tick - Z->SongPosition) * Z->TempoComp));
            StartTime = static_cast<std::int64_t>(timeGetTime()) - TimePosition;
        }
    }
    SongLength = Longest;
}
