#pragma once
// MIDI output and input ports. Outputs are, in device order: the built-in synthesizer (FluidSynth
// with the General MIDI soundfont, so a machine without MIDI hardware still plays), the capture
// port (records what is sent, for tests and the latency benchmark), then every ALSA port (through
// RtMidi) and every JACK MIDI port. No ALSA sequencer and no JACK server are not errors: the list
// then holds our own two.
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class TMidiPortBackend;

// Fixed device numbers of our own ports; RtMidi's ports follow them.
inline constexpr int MidiSynthDeviceID = 0;
inline constexpr int MidiCaptureDeviceID = 1;

// One message that reached the capture port, with its arrival time.
struct TCapturedMidi
{
    std::vector<std::uint8_t> Bytes;
    std::chrono::steady_clock::time_point Arrival;
};

// What the capture port received since the last Clear. Safe from any thread.
namespace MidiCapture
{
std::vector<TCapturedMidi> Messages();
void Clear();
// Called on the sending thread for each message as it arrives (the benchmark measures with it);
// empty to stop. It must not block.
void SetObserver(std::function<void(const TCapturedMidi&)> Observer);
}

class TMidiOutput
{
public:
    TMidiOutput();
    ~TMidiOutput();
    TMidiOutput(const TMidiOutput&) = delete;
    TMidiOutput& operator=(const TMidiOutput&) = delete;

    // Number of output devices now: our two ports plus what RtMidi lists.
    static int NumDevs();
    // Selecting a device closes the port; false when there is no such device.
    [[nodiscard]] bool SetDeviceID(int Device);
    int DeviceID() const { return FDeviceID; }
    QString ProductName() const { return FName; }

    // True when the port is or becomes open. A port that cannot open reports why in LastError.
    [[nodiscard]] bool Open();
    void Close();
    bool IsOpen() const;
    QString LastError() const { return FLastError; }

    // A channel message; Data2 is left out for program change and channel pressure. Nothing is sent
    // while the port is closed.
    void PutShort(std::uint8_t MidiMessage, std::uint8_t Data1, std::uint8_t Data2);
    // A SysEx message sent as given, F0 included.
    void PutLong(std::span<const std::uint8_t> TheSysex);
    // All Sound Off and All Notes Off on the 16 channels.
    void Reset();

private:
    int FDeviceID = -1;
    QString FName;
    QString FLastError;
    std::unique_ptr<TMidiPortBackend> FPort;
};

class TMidiInput
{
public:
    TMidiInput();
    ~TMidiInput();
    TMidiInput(const TMidiInput&) = delete;
    TMidiInput& operator=(const TMidiInput&) = delete;

    static int NumDevs();
    [[nodiscard]] bool SetDeviceID(int Device);
    int DeviceID() const { return FDeviceID; }
    QString ProductName() const { return FName; }

    // Runs on the port's own thread, once per message (SysEx whole); it must not touch widgets.
    std::function<void(std::span<const std::uint8_t>)> OnMidiInput;

    [[nodiscard]] bool Open();
    void Close();
    bool IsOpen() const;
    QString LastError() const { return FLastError; }

private:
    struct TImpl;
    int FDeviceID = -1;
    QString FName;
    QString FLastError;
    std::unique_ptr<TImpl> FImpl;
};
