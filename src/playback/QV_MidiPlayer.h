#pragma once
// The player: output ports, the per-channel real-time table, the player's state and the
// recording buffer. Until playback itself is built this holds the data the song code reads and
// writes; it is created at start like every other window.
#include "song/QV_SongFwd.h"

#include <QString>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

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
    std::int8_t SoloSilenced = -1;
    std::int8_t VelocityOffset = 0;
    std::int8_t PendingVolume = -1;

    RealtimeChannel();
    void Reset();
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

// One MIDI device (or, added by the instrument host, a software instrument).
struct TDeviceList
{
    std::int32_t DeviceID = 0;
    QString Name;
    bool VSTi = false;
    std::uint32_t VSTiHandle = 0;
    std::uint32_t VSTiUniqueID = 0;
};

class TMidiPlayer
{
public:
    TMidiPlayer();

    TMidiPlayerState State = stStopped;
    std::int32_t TimePosition = 0;
    std::int32_t SongLength = 0;      // time of the song's last event in milliseconds
    std::array<RealtimeChannel, 17> Realtime;

    // What the tick last played per channel: controller values and program; 255 = nothing yet.
    std::array<std::array<std::uint8_t, 128>, 16> LastCtrl{};
    std::array<std::uint8_t, 16> LastPatch{};

    std::vector<TDeviceList> MidiDeviceList;   // outputs, sorted by name
    std::int32_t MidiOutputDevNum = 0;
    std::vector<TDeviceList> MidiInputList;    // inputs in driver order
    std::int32_t MidiInputListElm = 0;

    static constexpr int MaxRecordingEvents = 10000;
    std::vector<TRecordingEventArr> RecordingEventsArray;
    std::int32_t RecordingEventsArrayElm = 0;

    // Puts every slot back on its own channel, port 0, with nothing pending.
    void ResetRealtimeChannels();
};

// The program's player, created at start.
extern TMidiPlayer* MidiPlayer;
