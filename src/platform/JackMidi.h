#pragma once
// JACK MIDI ports of our own. RtMidi's JACK ports unregister their port while the process callback
// may still be running on it, which crashes now and then when a port closes; these clients stop
// their process thread first and only then let go of the port and the buffers.
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

struct _jack_client;

namespace JackMidi
{
// Full names ("client:port") of the MIDI ports now, without starting a server; none when no server
// runs. Readable ports are the ones we can take input from, writable the ones we can send to.
std::vector<QString> ReadablePorts();
std::vector<QString> WritablePorts();

// One client with one MIDI port, optionally connected to another client's port.
class TPort
{
public:
    // Runs on JACK's process thread, once per message (SysEx whole); it must not block.
    using TReceiver = std::function<void(std::span<const std::uint8_t>)>;

    TPort();
    ~TPort();
    TPort(const TPort&) = delete;
    TPort& operator=(const TPort&) = delete;

    // An output port ClientName:PortName, connected to Target unless Target is empty.
    [[nodiscard]] bool OpenOutput(const QString& ClientName, const QString& PortName, const QString& Target,
                                  QString& Error);
    // An input port ClientName:PortName fed from Source unless Source is empty. MIDI time code,
    // timing clock and active sensing are left out.
    [[nodiscard]] bool OpenInput(const QString& ClientName, const QString& PortName, const QString& Source,
                                 TReceiver Receiver, QString& Error);
    void Close();
    bool IsOpen() const;
    // Queued in order for the next process cycle in which the port is connected; safe from any
    // thread. A full queue loses the message.
    void Send(std::span<const std::uint8_t> Bytes);

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};
}
