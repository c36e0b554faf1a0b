#include "JackMidi.h"

#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {
void QuietJack(const char*) {}

// libjack prints every failed connection attempt on stderr, and no server is a normal case here.
void QuietOnce()
{
    static std::once_flag Quiet;
    std::call_once(Quiet, [] {
        jack_set_error_function(&QuietJack);
        jack_set_info_function(&QuietJack);
    });
}

std::vector<QString> ListPorts(unsigned long Flags)
{
    QuietOnce();
    std::vector<QString> Names;
    // Test processes leave JACK alone unless they run their own server: a JACK client opened
    // while another process starts a server can fault in the library's shared files.
    if (std::getenv("TESSARINE_NO_JACK"))
        return Names;
    jack_status_t Status{};
    jack_client_t* Probe = jack_client_open("Tessarine probe", JackNoStartServer, &Status);
    if (!Probe)
        return Names;
    if (const char** Found = jack_get_ports(Probe, nullptr, JACK_DEFAULT_MIDI_TYPE, Flags)) {
        for (const char** Name = Found; *Name; ++Name)
            Names.push_back(QString::fromUtf8(*Name));
        jack_free(Found);
    }
    jack_client_close(Probe);
    return Names;
}

// Room for the SysEx bursts sent at the start of a song.
constexpr std::size_t QueueBytes = 256 * 1024;
}

namespace JackMidi
{
std::vector<QString> ReadablePorts()
{
    return ListPorts(JackPortIsOutput);
}

std::vector<QString> WritablePorts()
{
    return ListPorts(JackPortIsInput);
}

struct TPort::TImpl
{
    jack_client_t* Client = nullptr;
    jack_port_t* Port = nullptr;
    bool Output = false;
    // Output: length-prefixed messages from Send to the process thread.
    jack_ringbuffer_t* Queue = nullptr;
    std::mutex SendMutex;   // the queue takes one writer at a time
    // Input: the receiver, and a SysEx that arrived in pieces.
    TReceiver Receiver;
    std::vector<std::uint8_t> Partial;

    ~TImpl() { Close(); }

    void Close()
    {
        if (Client) {
            // Deactivating waits for the process thread, so nothing runs on the port after this.
            jack_deactivate(Client);
            jack_client_close(Client);
            Client = nullptr;
            Port = nullptr;
        }
        if (Queue) {
            jack_ringbuffer_free(Queue);
            Queue = nullptr;
        }
    }

    bool Open(const QString& ClientName, const QString& PortName, const QString& Other, QString& Error)
    {
        QuietOnce();
        jack_status_t Status{};
        Client = jack_client_open(ClientName.toUtf8().constData(), JackNoStartServer, &Status);
        if (!Client) {
            Error = "no JACK server runs";
            return false;
        }
        if (!Other.isEmpty() && !jack_port_by_name(Client, Other.toUtf8().constData())) {
            Error = "no such port";
            Close();
            return false;
        }
        Port = jack_port_register(Client, PortName.toUtf8().constData(), JACK_DEFAULT_MIDI_TYPE,
                                  Output ? JackPortIsOutput : JackPortIsInput, 0);
        if (!Port) {
            Error = "JACK refused the port";
            Close();
            return false;
        }
        if (Output) {
            Queue = jack_ringbuffer_create(QueueBytes);
            if (!Queue) {
                Error = "out of memory";
                Close();
                return false;
            }
        }
        if (jack_set_process_callback(Client, Output ? &ProcessOutput : &ProcessInput, this) != 0 ||
            jack_activate(Client) != 0) {
            Error = "JACK did not start the client";
            Close();
            return false;
        }
        if (!Other.isEmpty()) {
            const QByteArray Ours = jack_port_name(Port);
            const QByteArray Theirs = Other.toUtf8();
            const int Result = Output ? jack_connect(Client, Ours.constData(), Theirs.constData())
                                      : jack_connect(Client, Theirs.constData(), Ours.constData());
            if (Result != 0 && Result != EEXIST) {
                Error = "cannot connect to the port";
                Close();
                return false;
            }
        }
        return true;
    }

    static int ProcessOutput(jack_nframes_t Frames, void* Arg)
    {
        auto* Self = static_cast<TImpl*>(Arg);
        void* Buffer = jack_port_get_buffer(Self->Port, Frames);
        jack_midi_clear_buffer(Buffer);
        // A connection made a moment ago takes effect in a later cycle: until the port is connected
        // in this cycle's graph the messages wait in the queue instead of going nowhere.
        if (jack_port_connected(Self->Port) == 0)
            return 0;
        bool Wrote = false;
        for (;;) {
            std::uint32_t Size = 0;
            if (jack_ringbuffer_peek(Self->Queue, reinterpret_cast<char*>(&Size), sizeof Size) != sizeof Size ||
                jack_ringbuffer_read_space(Self->Queue) < sizeof Size + Size)
                break;
            jack_midi_data_t* Data = jack_midi_event_reserve(Buffer, 0, Size);
            if (!Data && Wrote)
                break;   // the cycle's buffer is full: the rest goes next cycle, in order
            jack_ringbuffer_read_advance(Self->Queue, sizeof Size);
            if (Data) {
                jack_ringbuffer_read(Self->Queue, reinterpret_cast<char*>(Data), Size);
                Wrote = true;
            } else {
                jack_ringbuffer_read_advance(Self->Queue, Size);   // larger than a whole cycle's buffer
            }
        }
        return 0;
    }

    static int ProcessInput(jack_nframes_t Frames, void* Arg)
    {
        auto* Self = static_cast<TImpl*>(Arg);
        void* Buffer = jack_port_get_buffer(Self->Port, Frames);
        const jack_nframes_t Count = jack_midi_get_event_count(Buffer);
        for (jack_nframes_t I = 0; I < Count; ++I) {
            jack_midi_event_t Event{};
            if (jack_midi_event_get(&Event, Buffer, I) != 0 || Event.size == 0)
                continue;
            const std::span<const std::uint8_t> Bytes(Event.buffer, Event.size);
            if (!Self->Partial.empty()) {
                Self->Partial.insert(Self->Partial.end(), Bytes.begin(), Bytes.end());
                if (Bytes.back() == 0xF7) {
                    Self->Receiver(Self->Partial);
                    Self->Partial.clear();
                }
                continue;
            }
            const std::uint8_t Status = Bytes[0];
            if (Status == 0xF1 || Status == 0xF8 || Status == 0xFE)
                continue;
            if (Status == 0xF0 && Bytes.back() != 0xF7) {
                Self->Partial.assign(Bytes.begin(), Bytes.end());
                continue;
            }
            Self->Receiver(Bytes);
        }
        return 0;
    }
};

TPort::TPort() = default;
TPort::~TPort() = default;

bool TPort::OpenOutput(const QString& ClientName, const QString& PortName, const QString& Target, QString& Error)
{
    Close();
    FImpl = std::make_unique<TImpl>();
    FImpl->Output = true;
    if (FImpl->Open(ClientName, PortName, Target, Error))
        return true;
    FImpl.reset();
    return false;
}

bool TPort::OpenInput(const QString& ClientName, const QString& PortName, const QString& Source, TReceiver Receiver,
                      QString& Error)
{
    Close();
    FImpl = std::make_unique<TImpl>();
    FImpl->Receiver = std::move(Receiver);
    FImpl->Partial.reserve(4096);
    if (FImpl->Open(ClientName, PortName, Source, Error))
        return true;
    FImpl.reset();
    return false;
}

void TPort::Close()
{
    FImpl.reset();
}

bool TPort::IsOpen() const
{
    return FImpl != nullptr;
}

void TPort::Send(std::span<const std::uint8_t> Bytes)
{
    if (!FImpl || !FImpl->Output || Bytes.empty())
        return;
    const auto Size = static_cast<std::uint32_t>(Bytes.size());
    std::lock_guard Lock(FImpl->SendMutex);
    if (jack_ringbuffer_write_space(FImpl->Queue) < sizeof Size + Size)
        return;   // the server stalls: lose this message rather than block the player
    jack_ringbuffer_write(FImpl->Queue, reinterpret_cast<const char*>(&Size), sizeof Size);
    jack_ringbuffer_write(FImpl->Queue, reinterpret_cast<const char*>(Bytes.data()), Size);
}
}
