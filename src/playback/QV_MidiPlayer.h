#pragma once
// The player: output ports, the per-channel real-time table, the player's state and clock, the
// 1 ms playback tick and the SysEx senders. It exists once, as MidiPlayer, created at start.
#include "song/QV_SongFwd.h"
#include "platform/Clock.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

class TMidiOutput;
class TMidiInput;
class TPlayerViews;
class QTimer;

enum TMidiPlayerState { stStopped, stPlaying };

// One channel slot: where its messages leave and the values pending for the next start.
struct RealtimeChannel
{
    std::uint8_t OutChannel = 0;      // MIDI channel 0-15 the slot plays on
    std::array<std::int32_t, 128> PendingCtrl;
    std::array<std::int8_t, 128> PendingDrumLevel;
    std::array<std::int8_t, 128> PendingDrumLowPass;
    std::array<std::int8_t, 128> PendingDrumPitch;
    std::array<std::int8_t, 128> PendingDrumReverb;
    std::uint8_t Port = 0;            // output port 0-99
    std::int8_t PendingPatch = -1;
    std::int8_t SoundOffCache = -1;
    std::int8_t VelocityOffset = 0;
    std::int8_t PendingVolume = -1;

    RealtimeChannel();
    // Everything but OutChannel back to its initial value.
    void Reset();
};

// Level meter of one channel: what the strip shows, held notes, loudest velocity since taken.
struct ChannelMeter
{
    std::uint8_t Level = 0;
    std::uint16_t NotesOn = 0;
    std::uint8_t Peak = 0;
};

// One message from the MIDI input while recording, in order of arrival.
struct TRecordingEventArr
{
    std::uint8_t MidiMessage = 0;   // status byte, channel replaced by the record channel
    std::uint8_t Data1 = 0;
    std::uint8_t Data2 = 0;
    std::int32_t PlayTime = 0;      // song time in milliseconds at arrival
    std::string Sysex;              // without the leading F0
    std::int32_t SysexLength = 0;
    std::int32_t Time = 0;
    std::int32_t PlayPos = 0;
    std::int32_t NoteOnIdx = -1;
    std::int32_t NoteOffIdx = -1;
};

// One message from the MIDI input as the input queue hands it out.
struct TMidiInMessage
{
    std::uint8_t MidiMessage = 0;      // status byte; F0 for SysEx
    std::uint8_t Data1 = 0;
    std::uint8_t Data2 = 0;
    std::uint32_t Time = 0;            // timeGetTime at arrival
    std::vector<std::uint8_t> Sysex;   // a SysEx message whole, F0 included; empty otherwise
    int SysexLength = 0;
};

// One MIDI device (or, added by the instrument host, a software instrument).
struct TDeviceList
{
    std::int32_t DeviceID = 0;
    QString Name;
    bool VSTi = false;
    std::uint32_t VSTiHandle = 0;
    std::uint32_t VSTiUniqueID = 0;
};

struct TDebugMsg
{
    QString DebugMessage;
    std::uint32_t TimeStamp = 0;
};

// Sorts devices by name without regard to case; equal names by the text of their device numbers.
void SortDeviceList(std::vector<TDeviceList>& Devices);

class TMidiPlayer
{
public:
    // Without a song the player holds only its tables (the song code's tests use it so).
    TMidiPlayer();
    // The program's player: lists the MIDI devices at once.
    explicit TMidiPlayer(TSongFields& Song);
    ~TMidiPlayer();
    TMidiPlayer(const TMidiPlayer&) = delete;
    TMidiPlayer& operator=(const TMidiPlayer&) = delete;

    // Written by the tick and read by the user-interface thread.
    std::atomic<TMidiPlayerState> State{stStopped};
    std::atomic<std::int32_t> TimePosition{0};
    std::atomic<std::int64_t> StartTime{0};   // timeGetTime at song position 0
    std::int32_t SongLength = 0;      // time of the song's last event in milliseconds
    std::atomic<bool> TempoChanged{false};
    // Beats per minute added to every tempo of the song; the tempo controls set it with TempoChanged.
    std::atomic<int> TempoOffset{0};
    std::int32_t PrevTimePosition = 0;
    std::int32_t LastPlayTimePosition = 0;
    std::array<RealtimeChannel, 17> Realtime;
    bool RealtimeData = false;
    bool RealtimeInsertFx = false;
    std::string RealtimeSysex;        // without the leading F0; sent to port 0 at the next start

    // Per port 0 to MidiRouteElements-1; empty for a port routed to a software instrument.
    std::vector<std::unique_ptr<TMidiOutput>> MidiOutputArray;

    // What the tick last played per channel: bank selects waiting for a program change, controller
    // values and program; 255 = nothing yet.
    std::array<PtrMidiEvent, 16> LastCtrl00{};
    std::array<PtrMidiEvent, 16> LastCtrl32{};
    std::array<std::array<std::uint8_t, 128>, 16> LastCtrl{};
    std::array<std::uint8_t, 16> LastPatch{};
    // Refresh requests for the display timers; set by the tick, cleared by the user-interface thread.
    std::atomic<bool> UpdateSliders{false}, UpdatePatches{false};
    std::atomic<bool> UpdateDrumsMainForm{false}, UpdateDrumsSecForm{false}, UpdateDrumsThirdForm{false};
    std::array<ChannelMeter, 16> RMSValue{};
    // The event list's shown track (-1 none; any track of a format 0 song counts), set by the list,
    // and the list row of the last event the tick played from it (0 none yet), read by the list.
    std::atomic<int> EventListTrack{-1};
    std::atomic<int> EventListPlayRow{0};
    std::atomic<bool> SwitchToVSTiTimer{false};
    std::atomic<bool> MidiPlayerFadeout{false};

    std::vector<TDeviceList> MidiDeviceList;   // outputs, sorted by name
    std::int32_t MidiOutputDevNum = 0;
    std::int32_t MidiRealOutputDevNum = 0;
    std::vector<TDeviceList> MidiInputList;    // inputs in driver order
    std::int32_t MidiInputListElm = 0;

    // The recording: RecordingEventsArrayElm messages in order of arrival. The array starts with
    // room for MaxRecordingEvents and grows; at RecordingLimit the recording keeps what it has and
    // takes no more, with a message.
    static constexpr int MaxRecordingEvents = 10000;
    static constexpr int RecordingLimit = 2000000;
    std::vector<TRecordingEventArr> RecordingEventsArray;
    std::int32_t RecordingEventsArrayElm = 0;
    std::array<std::int32_t, 128> RecordingNotesArray{};   // per note the waiting note-on's index; -1 none
    std::int32_t RecordingEventsArrayIdx = -1;
    std::int32_t RecordingFromPosition = -1;   // tick of the first recorded note-on; -1 none yet
    std::int32_t RecordingToPosition = 0;      // tick of the last note-off recorded after it

    // Live transposition: the global amount in semitones (-9 to +9) that Transpose applies.
    std::int8_t TransposeNew = 0;

    // The MIDI input. The port's messages queue up (at most MidiInputCapacity) and reach the bound
    // handler on the user-interface thread.
    static constexpr int MidiInputCapacity = 2048;
    std::unique_ptr<TMidiInput> MidiInputX;
    using TMidiInputHandler = void (TMidiPlayer::*)();
    // MidiInputXMidiInput, MidiInputXSlave or nullptr (unbound: arriving messages are dropped).
    void SetMidiInputHandler(TMidiInputHandler Handler);
    // What the port delivers, one whole message; safe from any thread.
    void QueueMidiInput(std::span<const std::uint8_t> Message);
    int MessageCount() const;
    std::optional<TMidiInMessage> GetMidiEvent();

    // Refresh of the windows from what the tick recorded; both run from the player's creation on.
    QTimer* DrumUpdateTimer = nullptr;     // 100 ms
    QTimer* SlidersUpdateTimer = nullptr;  // 60 ms
    // Never nullptr: without windows a do-nothing set.
    TPlayerViews* Views;
    void SetViews(TPlayerViews* NewViews);

    // The trace ring: 340,000 lines, the oldest overwritten; made at the first line.
    std::vector<TDebugMsg> DebugMidiTiming;
    std::int32_t DebugMidiTimingCount = 0;
    std::int32_t DebugMidiTimingSort = 0;

    // Drives the tick. Its tag is the tick's busy value: 0 idle, 1 a tick runs, 99 the clock is
    // with the plug-in host; 1000 until the first start keeps the tick inert.
    TVrTimer PlayerTimer;
    std::atomic<int> PlayerTimerTag{1000};

    // The drum editors' channels (16 = none) and forced channel 10, as the tick uses them; taken
    // from the editors on the user-interface thread at every start.
    std::array<int, 3> DrumMidiChannel{16, 16, 16};
    std::array<bool, 3> DrumForceToChannel10{};

    // Puts every slot back on its own channel, port 0, with nothing pending.
    void ResetRealtimeChannels();
    void InitializeRealtimeData();
    void TraceMIDIProc(std::uint32_t TimeStamp, const QString& MsgString);

    // Makes one output object per port not routed to a software instrument, on the port's device.
    void CreateMidiOutputs();

    void Play();
    void PreparePlay();
    void StartPlay();
    void Stop(bool VSTiFadeOut);
    // The tempo offset applied to a stopped song at once: tempo table, tempo events, event and
    // syllable times, the song length and the position (same tick, new time).
    void ApplyTempoChange();
    void PlayerTimerTimer();

    // Locate: play pointers, channel state and event list to NewTimePosition (ms). A time past the
    // song, or the current time, changes nothing.
    void MoveToTimePosition(int NewTimePosition);
    // After an edit: the same walk again at the current time, also when that is 0, so no play
    // pointer is left on an event the edit unlinked.
    void Relocate();

    // Live transposition: every note of the melodic channels, the key signatures and the XF chords
    // recomputed from their values as read, for TransposeNew and the channels' octave shifts.
    void Transpose();

    // MIDI input handlers (user-interface thread). Recording starts with ClearRecording.
    void MidiInputXMidiInput();
    void MidiInputXSlave();
    void MidiInputXOverflow();
    void ClearRecording();
    // Shows the channels' volumes on the faders and the active strip's controllers on its sliders,
    // without running their edit handlers (nothing is written or sent).
    void ShowChannelSliders();

    // Level meters and refresh timers.
    void UpdateRMS();
    // What the display timer does for the meters while playing: UpdateRMS, then each active strip's
    // level; with Playing false every active strip shows 0.
    void DisplayMeters(bool Playing);
    void DrumUpdateTimerTimer();
    void SlidersUpdateTimerTimer();

    // SysEx senders; Port is 0-99.
    void SendCustomSysex(int MidiOut, const std::string& SysexMeta);
    void SendGMOnSysex(int Port);
    void SendGM2OnSysex(int Port);
    void SendGSResetSysex(int Port);
    void SendGSResetDevice00Sysex(int Port);
    void SendXGOnSysex(int Port);
    void SendKetronResetSysex(int Port);
    void SendInsertSysexs();
    // The reset message play preparation sends to a port of this instrument value (0-108).
    void SendResetForInstrument(int Port, int InstrumValue);

    // Windows send outside the tick (controller window, on-screen keyboard): a port routed to a
    // software instrument takes a message at once; a MIDI port only while the player plays or, with
    // GrabMidiDriver set, when its output opens. Port is 0-99.
    [[nodiscard]] bool PortTakesMessagesNow(int Port);
    // Sends when PortTakesMessagesNow; false when the message was not sent.
    bool SendShortOutsideTick(int Port, std::uint8_t Status, std::uint8_t Data1, std::uint8_t Data2);
    // A long message (F0 .. F7) by the same rule.
    bool SendLongOutsideTick(int Port, std::span<const std::uint8_t> Bytes);

    // Ports that failed to open since the program started, each reported once.
    QStringList PortErrors() const;

    // For windows on the user-interface thread: whether a message to Port (0-99) may go out now.
    // A port routed to a software instrument always takes it; a MIDI port while playing, or when
    // GrabMidiDriver is on and the port opens. Otherwise the caller leaves the values pending.
    bool CanSendNow(int Port);
    // One channel message to Port now, through the software instrument's own output when the port
    // is routed to one; a port without an output object loses it.
    void SendChannelMessage(int Port, std::uint8_t Status, std::uint8_t Data1, std::uint8_t Data2)
    {
        SendShort(Port, Status, Data1, Data2);
    }

private:
    TSongFields* FSong = nullptr;
    mutable std::mutex FInputLock;           // guards the input queue
    std::deque<TMidiInMessage> FInputQueue;
    TMidiInputHandler FInputHandler = nullptr;   // user-interface thread only
    bool FInputBound = false;                // a handler takes messages (under FInputLock)
    bool FInputPosted = false;               // a delivery is on its way (under FInputLock)
    bool FInputOverflow = false;             // messages were lost since the last report (under FInputLock)
    bool FRecordingFullShown = false;
    bool FInputDelivering = false;           // a handler runs (user-interface thread)
    QObject FUiContext;                 // lives in the user-interface thread: the tick posts to it
    mutable std::mutex FPortLock;       // one sender at a time per port set; taken after the song lock
    std::unique_ptr<TMidiOutput> FPluginOutput;   // stands in for the plug-in host
    std::vector<int> FReportedPorts;
    QStringList FPortErrors;
    int FShownPortErrors = 0;
    std::atomic<bool> FEndPosted{false};

    void FormCreate();
    // Caller holds the song lock (on the tick's thread) or the player is stopped.
    void SendShort(int Port, std::uint8_t Status, std::uint8_t Data1, std::uint8_t Data2);
    void SendLong(int Port, std::span<const std::uint8_t> Bytes);
    void SendSysexMessage(int Port, std::span<const std::uint8_t> Message, bool SkipOnWavetable);
    bool PortIsPlugin(int Port) const;
    bool IsWavetable(int Port) const;
    // Caller holds FPortLock.
    TMidiOutput* PluginOutput();
    bool OpenPort(int Port);
    void ReportPortFailure(int Port, const QString& Error);
    void SendChannelOff(bool NotesToo);
    // Steps of the tick; caller holds the song lock.
    void TickUnlocked();
    void PlayEvent(PtrMidiEvent E);
    void TempoChangeUnlocked();
    void PlayEffectListsUnlocked();
    // The channel state after a controller or a program change of the song; caller holds the song lock.
    void ChaseControllerUnlocked(PtrMidiEvent E);
    void ChaseProgramChangeUnlocked(PtrMidiEvent E);
    void LoopWrapUnlocked();
    // After the rewind: the strips' volume faders, the active slot's controller sliders, the
    // controller window and the 16 voice names from the restored channel state.
    void ShowRestoredChannels();
    void RewindUnlocked();
    void MoveToTimePosition(int NewTimePosition, bool Force);
    // The effect SysEx list of port 0's model, nullptr for a model without one.
    TMyTrack* EffectListOfPort0() const;
    // Tick of a song time over the tempo map; 0 at time 0. Caller holds the song lock.
    int TimeToTicksUnlocked(int Time) const;
    void DeliverMidiInput();
    // Thru to a channel slot's port; a stopped player opens a MIDI port first.
    void SendThru(int Port, std::uint8_t Status, std::uint8_t Data1, std::uint8_t Data2);
    void SendThruLong(int Port, std::span<const std::uint8_t> Bytes);
    void StoreRecorded(const TMidiInMessage& Ev, std::uint8_t Status, std::uint8_t Data1);
    void ReportMidiInError(const QString& Level);
};

// The program's player, created at start.
extern TMidiPlayer* MidiPlayer;
