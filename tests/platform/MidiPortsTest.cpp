#include "platform/JackMidi.h"
#include "platform/MidiPorts.h"
#include "support/JackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>

namespace {
using TBytes = std::vector<std::uint8_t>;

std::vector<TBytes> CapturedBytes()
{
    std::vector<TBytes> Out;
    for (const TCapturedMidi& M : MidiCapture::Messages())
        Out.push_back(M.Bytes);
    return Out;
}

// Messages arriving on another thread, waited for with a time limit (a lost message fails, not hangs).
struct TReceived
{
    std::mutex Mutex;
    std::condition_variable Arrived;
    std::vector<TBytes> Messages;

    void Add(TBytes Bytes)
    {
        std::lock_guard Lock(Mutex);
        Messages.push_back(std::move(Bytes));
        Arrived.notify_all();
    }
    std::vector<TBytes> WaitFor(std::size_t Count)
    {
        std::unique_lock Lock(Mutex);
        Arrived.wait_for(Lock, std::chrono::seconds(5), [&] { return Messages.size() >= Count; });
        return Messages;
    }
};

int FindOutput(const QString& Part)
{
    TMidiOutput Probe;
    const int Count = TMidiOutput::NumDevs();
    for (int D = 0; D < Count; ++D)
        if (Probe.SetDeviceID(D) && Probe.ProductName().contains(Part))
            return D;
    return -1;
}
}

TEST(MidiPorts, OwnPortsComeFirstAndTheCapturePortRecordsWhatIsSent)
{
    ASSERT_GE(TMidiOutput::NumDevs(), 2);
    TMidiOutput Out;
    ASSERT_TRUE(Out.SetDeviceID(MidiSynthDeviceID));
    EXPECT_EQ(Out.ProductName(), "Tessarine Synthesizer");
    ASSERT_TRUE(Out.SetDeviceID(MidiCaptureDeviceID));
    EXPECT_EQ(Out.ProductName(), "Tessarine Capture");
    EXPECT_FALSE(Out.SetDeviceID(TMidiOutput::NumDevs()));
    EXPECT_FALSE(Out.Open()) << "no device selected";
    EXPECT_FALSE(Out.LastError().isEmpty());

    ASSERT_TRUE(Out.SetDeviceID(MidiCaptureDeviceID));
    MidiCapture::Clear();
    Out.PutShort(0x90, 60, 100);   // closed: lost
    ASSERT_TRUE(Out.Open());
    Out.PutShort(0x91, 60, 100);
    Out.PutShort(0xC2, 5, 99);     // program change carries one data byte
    Out.PutShort(0xD3, 40, 99);
    Out.PutShort(0xE4, 0, 64);
    const std::uint8_t Sysex[] = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
    Out.PutLong(Sysex);
    Out.Close();
    Out.PutShort(0x80, 60, 0);     // closed again: lost
    EXPECT_EQ(CapturedBytes(), (std::vector<TBytes>{{0x91, 60, 100}, {0xC2, 5}, {0xD3, 40}, {0xE4, 0, 64},
                                                   {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}}));
}

TEST(MidiPorts, ResetSendsAllSoundOffAndAllNotesOffOnEveryChannel)
{
    TMidiOutput Out;
    ASSERT_TRUE(Out.SetDeviceID(MidiCaptureDeviceID));
    ASSERT_TRUE(Out.Open());
    MidiCapture::Clear();
    Out.Reset();
    std::vector<TBytes> Expected;
    for (std::uint8_t C = 0; C < 16; ++C) {
        Expected.push_back({static_cast<std::uint8_t>(0xB0 | C), 120, 0});
        Expected.push_back({static_cast<std::uint8_t>(0xB0 | C), 123, 0});
    }
    EXPECT_EQ(CapturedBytes(), Expected);
}

TEST(MidiPorts, SynthesizerPortOpensWithoutAnAudioDevice)
{
    // The machine may have no sound hardware: the synthesizer renders into nothing and stays usable.
    setenv("TESSARINE_SYNTH_DRIVER", "file", 0);
    TMidiOutput Out;
    ASSERT_TRUE(Out.SetDeviceID(MidiSynthDeviceID));
    ASSERT_TRUE(Out.Open());
    Out.PutShort(0xC0, 0, 0);
    Out.PutShort(0x90, 60, 100);
    const std::uint8_t GmOn[] = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
    Out.PutLong(GmOn);
    Out.Reset();
    Out.Close();
    EXPECT_TRUE(Out.Open()) << "closed and opened again at every stop";
}

class MidiPortsJack : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Server = std::make_unique<TJackServer>();
        if (!Server->Running())
            GTEST_SKIP() << "no JACK server for real-port tests: " << Server->Why().toStdString();
    }
    void TearDown() override { Server.reset(); }
    std::unique_ptr<TJackServer> Server;
};

TEST_F(MidiPortsJack, BytesSentThroughAJackPortArriveInOrderAtAnother)
{
    TReceived Received;
    JackMidi::TPort Reader;
    QString Error;
    ASSERT_TRUE(Reader.OpenInput("reader", "capture-in", "",
                                 [&](std::span<const std::uint8_t> M) { Received.Add(TBytes(M.begin(), M.end())); },
                                 Error)) << Error.toStdString();

    const int Device = FindOutput("capture-in");
    ASSERT_GE(Device, 2) << "the JACK port is listed after our own two";
    TMidiOutput Out;
    ASSERT_TRUE(Out.SetDeviceID(Device));
    ASSERT_TRUE(Out.Open()) << Out.LastError().toStdString();
    Out.PutShort(0x90, 60, 100);
    Out.PutShort(0xC9, 25, 0);
    const std::uint8_t Sysex[] = {0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7};
    Out.PutLong(Sysex);
    Out.PutShort(0x80, 60, 0);
    EXPECT_EQ(Received.WaitFor(4), (std::vector<TBytes>{{0x90, 60, 100}, {0xC9, 25},
                                                        {0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7},
                                                        {0x80, 60, 0}}));
}

TEST_F(MidiPortsJack, InputPortDeliversWhatAnotherJackPortSends)
{
    JackMidi::TPort Writer;
    QString Error;
    ASSERT_TRUE(Writer.OpenOutput("writer", "keyboard", "", Error)) << Error.toStdString();

    TMidiInput In;
    int Device = -1;
    for (int D = 0; D < TMidiInput::NumDevs(); ++D)
        if (In.SetDeviceID(D) && In.ProductName().contains("keyboard"))
            Device = D;
    ASSERT_GE(Device, 0);
    ASSERT_TRUE(In.SetDeviceID(Device));
    TReceived Received;
    In.OnMidiInput = [&](std::span<const std::uint8_t> M) { Received.Add(TBytes(M.begin(), M.end())); };
    ASSERT_TRUE(In.Open()) << In.LastError().toStdString();
    const TBytes NoteOn{0x92, 64, 90}, ActiveSensing{0xFE}, Clock{0xF8}, Bend{0xE2, 0, 64};
    const TBytes Sysex{0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7};
    for (const TBytes* M : {&NoteOn, &ActiveSensing, &Clock, &Sysex, &Bend})   // sensing and clock filtered out
        Writer.Send(*M);
    EXPECT_EQ(Received.WaitFor(3), (std::vector<TBytes>{NoteOn, Sysex, Bend}));
    In.Close();
}

TEST_F(MidiPortsJack, AVanishedPortFailsToOpenWithItsName)
{
    auto Reader = std::make_unique<JackMidi::TPort>();
    QString Error;
    ASSERT_TRUE(Reader->OpenInput("reader", "short-lived", "", [](std::span<const std::uint8_t>) {}, Error));
    const int Device = FindOutput("short-lived");
    ASSERT_GE(Device, 2);
    TMidiOutput Out;
    ASSERT_TRUE(Out.SetDeviceID(Device));
    Reader.reset();
    EXPECT_FALSE(Out.Open());
    EXPECT_TRUE(Out.LastError().contains("short-lived")) << Out.LastError().toStdString();
}
