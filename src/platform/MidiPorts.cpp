#include "MidiPorts.h"
#include "JackMidi.h"

#include <QFileInfo>
#include <QtGlobal>
#include <rtmidi/RtMidi.h>
#include <fluidsynth.h>

#include <cstdlib>
#include <mutex>
#include <type_traits>

class TMidiPortBackend
{
public:
    virtual ~TMidiPortBackend() = default;
    virtual bool Open(QString& Error) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    virtual void Send(std::span<const std::uint8_t> Bytes) = 0;
};

namespace {

// RtMidi reports through exceptions and this callback; the callers turn failures into answers.
void QuietRtMidiError(RtMidiError::Type, const std::string&, void*) {}

// One RtMidi port as the enumeration found it.
struct TRtPortInfo
{
    RtMidi::Api Api = RtMidi::UNSPECIFIED;
    QString Name;
};

// Ports of one direction: ALSA's through RtMidi when the machine has a sequencer (without one
// RtMidi's ALSA client fails loudly on every enumeration), then JACK's when a server runs.
template <class TRt>
std::vector<TRtPortInfo> ListPorts()
{
    std::vector<TRtPortInfo> Ports;
    if (QFileInfo::exists("/dev/snd/seq")) {
        try {
            TRt Client(RtMidi::LINUX_ALSA, "Tessarine");
            Client.setErrorCallback(&QuietRtMidiError);
            const unsigned Count = Client.getPortCount();
            for (unsigned I = 0; I < Count; ++I)
                Ports.push_back({RtMidi::LINUX_ALSA, QString::fromStdString(Client.getPortName(I))});
        } catch (const RtMidiError&) {
            // The sequencer refused a client: no ALSA ports.
        }
    }
    constexpr bool Inputs = std::is_same_v<TRt, RtMidiIn>;
    for (const QString& Name : Inputs ? JackMidi::ReadablePorts() : JackMidi::WritablePorts())
        Ports.push_back({RtMidi::UNIX_JACK, Name});
    return Ports;
}

// Index of the port with this name now, or -1: ports come and go, so the index seen at
// enumeration may point elsewhere by the time the port opens.
template <class TRt>
int FindRtPort(TRt& Client, const QString& Name)
{
    const unsigned Count = Client.getPortCount();
    for (unsigned I = 0; I < Count; ++I)
        if (QString::fromStdString(Client.getPortName(I)) == Name)
            return static_cast<int>(I);
    return -1;
}

class TRtMidiOutPort final : public TMidiPortBackend
{
public:
    explicit TRtMidiOutPort(TRtPortInfo Info) : FInfo(std::move(Info)) {}

    bool Open(QString& Error) override
    {
        if (IsOpen())
            return true;
        try {
            FOut = std::make_unique<RtMidiOut>(FInfo.Api, "Tessarine");
            FOut->setErrorCallback(&QuietRtMidiError);
            const int Index = FindRtPort(*FOut, FInfo.Name);
            if (Index < 0) {
                Error = QString("Cannot open MIDI output %1: no such port").arg(FInfo.Name);
                FOut.reset();
                return false;
            }
            FOut->openPort(static_cast<unsigned>(Index), "out");
            if (!FOut->isPortOpen()) {
                Error = QString("Cannot open MIDI output %1").arg(FInfo.Name);
                FOut.reset();
                return false;
            }
            return true;
        } catch (const RtMidiError& E) {
            Error = QString("Cannot open MIDI output %1: %2").arg(FInfo.Name, QString::fromStdString(E.getMessage()));
            FOut.reset();
            return false;
        }
    }
    void Close() override { FOut.reset(); }
    bool IsOpen() const override { return FOut && FOut->isPortOpen(); }
    void Send(std::span<const std::uint8_t> Bytes) override
    {
        if (!IsOpen())
            return;
        try {
            FOut->sendMessage(Bytes.data(), Bytes.size());
        } catch (const RtMidiError&) {
            // A port that went away loses this message only.
        }
    }

private:
    TRtPortInfo FInfo;
    std::unique_ptr<RtMidiOut> FOut;
};

class TJackOutPort final : public TMidiPortBackend
{
public:
    explicit TJackOutPort(QString Name) : FName(std::move(Name)) {}

    bool Open(QString& Error) override
    {
        if (FPort.IsOpen())
            return true;
        QString Why;
        if (FPort.OpenOutput("Tessarine", "out", FName, Why))
            return true;
        Error = QString("Cannot open MIDI output %1: %2").arg(FName, Why);
        return false;
    }
    void Close() override { FPort.Close(); }
    bool IsOpen() const override { return FPort.IsOpen(); }
    void Send(std::span<const std::uint8_t> Bytes) override { FPort.Send(Bytes); }

private:
    QString FName;
    JackMidi::TPort FPort;
};

// The FluidSynth engine lives from the first open of the synthesizer port to the program's end:
// loading the soundfont takes a while, and the port is closed and opened again at every stop.
class TSynthEngine
{
public:
    static TSynthEngine& Instance()
    {
        static TSynthEngine Engine;
        return Engine;
    }
    void Send(std::span<const std::uint8_t> Bytes)
    {
        if (!FSynth || Bytes.empty())
            return;
        const std::uint8_t Status = Bytes[0];
        if (Status == 0xF0) {
            // FluidSynth wants the body without F0 and F7.
            std::size_t Length = Bytes.size() - 1;
            if (Length > 0 && Bytes.back() == 0xF7)
                --Length;
            fluid_synth_sysex(FSynth, reinterpret_cast<const char*>(Bytes.data() + 1), static_cast<int>(Length),
                              nullptr, nullptr, nullptr, 0);
            return;
        }
        const int Channel = Status & 0x0F;
        const int D1 = Bytes.size() > 1 ? Bytes[1] & 0x7F : 0;
        const int D2 = Bytes.size() > 2 ? Bytes[2] & 0x7F : 0;
        switch (Status & 0xF0) {
        case 0x80: fluid_synth_noteoff(FSynth, Channel, D1); break;
        case 0x90: fluid_synth_noteon(FSynth, Channel, D1, D2); break;   // velocity 0 is a note-off there too
        case 0xA0: fluid_synth_key_pressure(FSynth, Channel, D1, D2); break;
        case 0xB0: fluid_synth_cc(FSynth, Channel, D1, D2); break;
        case 0xC0: fluid_synth_program_change(FSynth, Channel, D1); break;
        case 0xD0: fluid_synth_channel_pressure(FSynth, Channel, D1); break;
        case 0xE0: fluid_synth_pitch_bend(FSynth, Channel, D1 | (D2 << 7)); break;
        default: break;
        }
    }

private:
    TSynthEngine()
    {
        FSettings = new_fluid_settings();
        // TESSARINE_SYNTH_DRIVER picks FluidSynth's audio driver (tests use "file" into /dev/null).
        if (const char* Driver = std::getenv("TESSARINE_SYNTH_DRIVER")) {
            fluid_settings_setstr(FSettings, "audio.driver", Driver);
            if (std::string(Driver) == "file")
                fluid_settings_setstr(FSettings, "audio.file.name", "/dev/null");
        }
        FSynth = new_fluid_synth(FSettings);
        if (!FSynth)
            return;
        const char* SoundFont = std::getenv("TESSARINE_SOUNDFONT");
        const std::string Path = SoundFont ? SoundFont : "/usr/share/sounds/sf2/FluidR3_GM.sf2";
        if (fluid_synth_sfload(FSynth, Path.c_str(), 1) == FLUID_FAILED)
            qWarning("Built-in synthesizer: cannot load the soundfont %s; it stays silent", Path.c_str());
        FDriver = new_fluid_audio_driver(FSettings, FSynth);
        if (!FDriver)
            qWarning("Built-in synthesizer: no audio device; it stays silent");
    }
    ~TSynthEngine()
    {
        if (FDriver)
            delete_fluid_audio_driver(FDriver);
        if (FSynth)
            delete_fluid_synth(FSynth);
        if (FSettings)
            delete_fluid_settings(FSettings);
    }
    fluid_settings_t* FSettings = nullptr;
    fluid_synth_t* FSynth = nullptr;
    fluid_audio_driver_t* FDriver = nullptr;
};

class TSynthPort final : public TMidiPortBackend
{
public:
    bool Open(QString&) override
    {
        TSynthEngine::Instance();
        FOpen = true;
        return true;
    }
    void Close() override { FOpen = false; }
    bool IsOpen() const override { return FOpen; }
    void Send(std::span<const std::uint8_t> Bytes) override
    {
        if (FOpen)
            TSynthEngine::Instance().Send(Bytes);
    }

private:
    bool FOpen = false;
};

struct TCaptureStore
{
    std::mutex Mutex;
    std::vector<TCapturedMidi> Messages;
    std::function<void(const TCapturedMidi&)> Observer;
};

TCaptureStore& CaptureStore()
{
    static TCaptureStore Store;
    return Store;
}

class TCapturePort final : public TMidiPortBackend
{
public:
    bool Open(QString&) override
    {
        FOpen = true;
        return true;
    }
    void Close() override { FOpen = false; }
    bool IsOpen() const override { return FOpen; }
    void Send(std::span<const std::uint8_t> Bytes) override
    {
        if (!FOpen)
            return;
        TCapturedMidi Message{{Bytes.begin(), Bytes.end()}, std::chrono::steady_clock::now()};
        TCaptureStore& Store = CaptureStore();
        std::lock_guard Lock(Store.Mutex);
        if (Store.Observer)
            Store.Observer(Message);
        Store.Messages.push_back(std::move(Message));
    }

private:
    bool FOpen = false;
};

// Bytes a channel or system status carries, the status included.
std::size_t ShortMessageLength(std::uint8_t Status)
{
    switch (Status & 0xF0) {
    case 0xC0:
    case 0xD0: return 2;
    case 0xF0:
        if (Status == 0xF1 || Status == 0xF3)
            return 2;
        return Status == 0xF2 ? 3 : 1;
    default: return 3;
    }
}

} // namespace

namespace MidiCapture
{
std::vector<TCapturedMidi> Messages()
{
    TCaptureStore& Store = CaptureStore();
    std::lock_guard Lock(Store.Mutex);
    return Store.Messages;
}

void Clear()
{
    TCaptureStore& Store = CaptureStore();
    std::lock_guard Lock(Store.Mutex);
    Store.Messages.clear();
}

void SetObserver(std::function<void(const TCapturedMidi&)> Observer)
{
    TCaptureStore& Store = CaptureStore();
    std::lock_guard Lock(Store.Mutex);
    Store.Observer = std::move(Observer);
}
}

TMidiOutput::TMidiOutput() = default;
TMidiOutput::~TMidiOutput() = default;

int TMidiOutput::NumDevs()
{
    return 2 + static_cast<int>(ListPorts<RtMidiOut>().size());
}

bool TMidiOutput::SetDeviceID(int Device)
{
    Close();
    FPort.reset();
    FDeviceID = -1;
    FName.clear();
    if (Device == MidiSynthDeviceID) {
        FPort = std::make_unique<TSynthPort>();
        FName = "Tessarine Synthesizer";
    } else if (Device == MidiCaptureDeviceID) {
        FPort = std::make_unique<TCapturePort>();
        FName = "Tessarine Capture";
    } else {
        const std::vector<TRtPortInfo> Ports = ListPorts<RtMidiOut>();
        const int Index = Device - 2;
        if (Index < 0 || Index >= static_cast<int>(Ports.size()))
            return false;
        FName = Ports[static_cast<std::size_t>(Index)].Name;
        const TRtPortInfo& Port = Ports[static_cast<std::size_t>(Index)];
        if (Port.Api == RtMidi::UNIX_JACK)
            FPort = std::make_unique<TJackOutPort>(Port.Name);
        else
            FPort = std::make_unique<TRtMidiOutPort>(Port);
    }
    FDeviceID = Device;
    return true;
}

bool TMidiOutput::Open()
{
    FLastError.clear();
    if (!FPort) {
        FLastError = QString("Cannot open MIDI output %1: no such port").arg(FDeviceID);
        return false;
    }
    return FPort->Open(FLastError);
}

void TMidiOutput::Close()
{
    if (FPort)
        FPort->Close();
}

bool TMidiOutput::IsOpen() const
{
    return FPort && FPort->IsOpen();
}

void TMidiOutput::PutShort(std::uint8_t MidiMessage, std::uint8_t Data1, std::uint8_t Data2)
{
    if (!FPort)
        return;
    const std::uint8_t Bytes[3] = {MidiMessage, Data1, Data2};
    FPort->Send(std::span<const std::uint8_t>(Bytes, ShortMessageLength(MidiMessage)));
}

void TMidiOutput::PutLong(std::span<const std::uint8_t> TheSysex)
{
    if (FPort && !TheSysex.empty())
        FPort->Send(TheSysex);
}

void TMidiOutput::Reset()
{
    for (std::uint8_t Channel = 0; Channel < 16; ++Channel) {
        PutShort(0xB0 | Channel, 120, 0);
        PutShort(0xB0 | Channel, 123, 0);
    }
}

struct TMidiInput::TImpl
{
    TRtPortInfo Info;
    std::unique_ptr<RtMidiIn> In;   // an ALSA port
    JackMidi::TPort Jack;

    static void Deliver(TMidiInput* Self, std::span<const std::uint8_t> Message)
    {
        if (Message.empty() || !Self->OnMidiInput)
            return;
        try {
            Self->OnMidiInput(Message);
        } catch (...) {
            // An exception must not leave the port's thread; the handler reports its own errors.
        }
    }

    static void Received(double, std::vector<unsigned char>* Message, void* User)
    {
        if (Message)
            Deliver(static_cast<TMidiInput*>(User), std::span<const std::uint8_t>(Message->data(), Message->size()));
    }
};

TMidiInput::TMidiInput() = default;

TMidiInput::~TMidiInput()
{
    Close();
}

int TMidiInput::NumDevs()
{
    return static_cast<int>(ListPorts<RtMidiIn>().size());
}

bool TMidiInput::SetDeviceID(int Device)
{
    Close();
    FImpl.reset();
    FDeviceID = -1;
    FName.clear();
    const std::vector<TRtPortInfo> Ports = ListPorts<RtMidiIn>();
    if (Device < 0 || Device >= static_cast<int>(Ports.size()))
        return false;
    FImpl = std::make_unique<TImpl>();
    FImpl->Info = Ports[static_cast<std::size_t>(Device)];
    FDeviceID = Device;
    FName = FImpl->Info.Name;
    return true;
}

bool TMidiInput::Open()
{
    FLastError.clear();
    if (!FImpl) {
        FLastError = QString("Cannot open MIDI input %1: no such port").arg(FDeviceID);
        return false;
    }
    if (IsOpen())
        return true;
    if (FImpl->Info.Api == RtMidi::UNIX_JACK) {
        QString Why;
        if (FImpl->Jack.OpenInput("Tessarine", "in", FImpl->Info.Name,
                                  [this](std::span<const std::uint8_t> M) { TImpl::Deliver(this, M); }, Why))
            return true;
        FLastError = QString("Cannot open MIDI input %1: %2").arg(FImpl->Info.Name, Why);
        return false;
    }
    try {
        // 2048 messages queue up at most; MIDI time code and active sensing are filtered out.
        auto In = std::make_unique<RtMidiIn>(FImpl->Info.Api, "Tessarine", 2048);
        In->setErrorCallback(&QuietRtMidiError);
        const int Index = FindRtPort(*In, FImpl->Info.Name);
        if (Index < 0) {
            FLastError = QString("Cannot open MIDI input %1: no such port").arg(FImpl->Info.Name);
            return false;
        }
        In->ignoreTypes(false, true, true);
        In->setCallback(&TImpl::Received, this);
        In->openPort(static_cast<unsigned>(Index), "in");
        if (!In->isPortOpen()) {
            FLastError = QString("Cannot open MIDI input %1").arg(FImpl->Info.Name);
            return false;
        }
        FImpl->In = std::move(In);
        return true;
    } catch (const RtMidiError& E) {
        FLastError = QString("Cannot open MIDI input %1: %2").arg(FImpl->Info.Name, QString::fromStdString(E.getMessage()));
        return false;
    }
}

void TMidiInput::Close()
{
    if (FImpl) {
        FImpl->In.reset();
        FImpl->Jack.Close();
    }
}

bool TMidiInput::IsOpen() const
{
    return FImpl && ((FImpl->In && FImpl->In->isPortOpen()) || FImpl->Jack.IsOpen());
}
