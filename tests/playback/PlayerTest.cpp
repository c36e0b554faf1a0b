#include "PlayerFixture.h"

#include "app/QV_Settings.h"
#include "platform/MidiPorts.h"
#include "platform/ScriptedDialogs.h"
#include "song/QV_Data.h"
#include "song/QV_MidiFunctions.h"
#include "support/SmfBuilder.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <memory>

namespace {
std::vector<TBytes> AllOff()
{
    std::vector<TBytes> Out;
    for (std::uint8_t C = 0; C < 16; ++C) {
        Out.push_back({static_cast<std::uint8_t>(0xB0 | C), 120, 0});
        Out.push_back({static_cast<std::uint8_t>(0xB0 | C), 123, 0});
    }
    return Out;
}

const TBytes XGOnBytes{0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7};

// 480 ticks a quarter at 120 bpm: 240 ticks are 250 ms.
TBytes FixtureSong()
{
    return TSmfBuilder(480)
        .Track(TTrackBytes().Meta(0, 0x51, std::string("\x07\xA1\x20", 3)).End(0))
        .Track(TTrackBytes()
                   .Ev(0, {0xC0, 5})
                   .Ev(0, {0xB0, 7, 100})
                   .Ev(0, {0x90, 60, 100})
                   .Ev(480, {0x80, 60, 0})
                   .Sysex(0, {0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7})
                   .End(480))
        .Track(TTrackBytes().Ev(240, {0x91, 64, 80}).Ev(0, {0xE1, 0, 64}).Ev(480, {0x81, 64, 0}).End(0))
        .Bytes();
}
}

TEST_F(PlayerTest, FixtureSongLeavesInOrderAtItsTimes)
{
    Load(FixtureSong());
    TickAt(0);
    EXPECT_EQ(Captured(), (std::vector<TBytes>{{0xC0, 5}, {0xB0, 7, 100}, {0x90, 60, 100}}));
    TickAt(240);
    EXPECT_EQ(Captured().size(), 3u) << "nothing is due before 250 ms";
    TickAt(250);
    TickAt(500);
    TickAt(750);
    EXPECT_EQ(Captured(), (std::vector<TBytes>{{0xC0, 5}, {0xB0, 7, 100}, {0x90, 60, 100}, {0x91, 64, 80},
                                               {0xE1, 0, 64}, {0x80, 60, 0}, XGOnBytes, {0x81, 64, 0}}));
    EXPECT_EQ(Song.MidiData[0].Patch, 5);
    EXPECT_EQ(Player->LastCtrl[0][7], 100);
    EXPECT_TRUE(Player->UpdateSliders);
}

TEST_F(PlayerTest, LoopWrapSilencesEveryChannelAndPlaysTheLoopAgain)
{
    Load(FixtureSong());
    Song.Looping = true;
    Song.LoopStart = 250;
    Song.LoopEnd = 600;
    Song.MidiTrack[1].TrkLoopStart = Song.MidiTrack[1].TrkFirstEvent->NextEvent->NextEvent->NextEvent->NextEvent;
    ASSERT_EQ(Song.MidiTrack[1].TrkLoopStart->Command, 0x80);
    Song.MidiTrack[2].TrkLoopStart = Song.MidiTrack[2].TrkFirstEvent->NextEvent;
    ASSERT_EQ(Song.MidiTrack[2].TrkLoopStart->Command, 0x91);
    TickAt(0);
    TickAt(250);
    TickAt(500);
    MidiCapture::Clear();
    TickAt(599);   // wraps one millisecond before the loop end
    EXPECT_EQ(Captured(), AllOff());
    EXPECT_EQ(Player->TimePosition, 250);
    MidiCapture::Clear();
    TickAt(250);
    TickAt(500);
    EXPECT_EQ(Captured(), (std::vector<TBytes>{{0x91, 64, 80}, {0xE1, 0, 64}, {0x80, 60, 0}, XGOnBytes}));
}

TEST_F(PlayerTest, StopSendsAllNotesOffAndASecondStopRewinds)
{
    Load(FixtureSong());
    Player->Play();
    EXPECT_EQ(Player->State, stPlaying);
    Player->Stop(true);
    EXPECT_EQ(Player->State, stStopped);
    EXPECT_EQ(Views.Log.filter("Peak").size(), 60) << "every drum lamp goes out";
    const std::vector<TBytes> Sent = Captured();
    ASSERT_GE(Sent.size(), 32u);
    EXPECT_EQ(std::vector<TBytes>(Sent.end() - 32, Sent.end()), AllOff()) << "the stop's messages come last";
    const int Kept = Player->TimePosition;
    Player->Stop(true);
    EXPECT_EQ(Player->TimePosition, 0);
    EXPECT_GE(Kept, 0);
    EXPECT_EQ(Song.MidiTrack[1].TrkPlayEvent, Song.MidiTrack[1].TrkFirstEvent);

    MidiCapture::Clear();
    TickAt(0);
    Player->Stop(false);
    for (const TBytes& M : Captured())
        EXPECT_FALSE(M.size() == 3 && (M[0] & 0xF0) == 0xB0 && M[1] == 120) << "no All Sound Off without fade-out";
}

TEST_F(PlayerTest, SongEndIsLeftToTheUserInterfaceThread)
{
    Load(FixtureSong());
    TickAt(Player->SongLength + 3300);
    EXPECT_EQ(Player->State, stPlaying) << "at exactly 3300 ms past the end it still plays";
    TickAt(Player->SongLength + 3302);
    EXPECT_EQ(Player->State, stPlaying) << "the tick only asks for the stop";
    QCoreApplication::processEvents();
    EXPECT_EQ(Player->State, stStopped);
}

struct TVelocityCase
{
    const char* Name;
    int Offset;
    bool ChannelMute;
    bool EventMuted;
    std::vector<TBytes> Expected;
};

class PlayerVelocityTest : public PlayerTest, public ::testing::WithParamInterface<TVelocityCase> {};

TEST_P(PlayerVelocityTest, NoteOnsFollowOffsetAndMutes)
{
    Load(TSmfBuilder(480)
             .Track(TTrackBytes().Ev(0, {0xB0, 10, 40}).Ev(0, {0x90, 60, 120}).Ev(0, {0x80, 60, 0}).End(0))
             .Bytes());
    const TVelocityCase& Case = GetParam();
    Player->Realtime[0].VelocityOffset = static_cast<std::int8_t>(Case.Offset);
    Song.MidiData[0].Mute = Case.ChannelMute;
    for (TMyTrack& Track : Song.MidiTrack)
        for (PtrMidiEvent E = Track.TrkFirstEvent; E; E = E->NextEvent)
            if (E->Command == 0x90)
                E->Muted = Case.EventMuted;
    TickAt(0);
    EXPECT_EQ(Captured(), Case.Expected);
}

INSTANTIATE_TEST_SUITE_P(Player, PlayerVelocityTest, ::testing::Values(
    TVelocityCase{"RaisedToAtMost127", 20, false, false, {{0xB0, 10, 40}, {0x90, 60, 127}, {0x80, 60, 0}}},
    TVelocityCase{"LoweredToAtLeast1", -127, false, false, {{0xB0, 10, 40}, {0x90, 60, 1}, {0x80, 60, 0}}},
    TVelocityCase{"MutedChannelKeepsControllers", 0, true, false, {{0xB0, 10, 40}}},
    TVelocityCase{"MutedNoteKeepsItsNoteOff", 0, false, true, {{0xB0, 10, 40}, {0x80, 60, 0}}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(PlayerTest, ResetSenderFollowsTheInstrumentValue)
{
    struct TCase { int Value; bool Wavetable; std::vector<TBytes> Expected; };
    const std::vector<TCase> Cases = {
        {1, false, {{0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7}}},
        {5, false, {XGOnBytes}},
        {10, false, {{0xF0, 0x26, 0x7B, 0x0E, 0x00, 0x01, 0xF7}}},
        {14, false, {{0xF0, 0x7E, 0x7F, 0x09, 0x03, 0xF7}}},
        {67, false, {{0xF0, 0x41, 0x00, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7}}},
        {13, false, {}},
        {0, false, {{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}}},
        {0, true, {{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}}},   // GM On goes even to the wavetable
        {1, true, {}},
        {5, true, {}},
    };
    Player->CreateMidiOutputs();
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(testing::Message() << "instrument " << Case.Value << " wavetable " << Case.Wavetable);
        Song.MidiRouting[0].MSWavetable = Case.Wavetable;
        MidiCapture::Clear();
        Player->SendResetForInstrument(0, Case.Value);
        EXPECT_EQ(Captured(), Case.Expected);
    }
}

TEST_F(PlayerTest, SendersOnAPluginPortNeedNoOutputObject)
{
    Song.MidiRouteElements = 2;
    Song.MidiRouting[1].VSTi = true;
    setenv("TESSARINE_SYNTH_DRIVER", "file", 0);
    Player->CreateMidiOutputs();
    ASSERT_EQ(Player->MidiOutputArray[1], nullptr);
    MidiCapture::Clear();
    Player->SendXGOnSysex(1);
    Player->SendKetronResetSysex(1);
    Player->SendGSResetDevice00Sysex(1);
    Player->SendCustomSysex(1, std::string("\x7E\x7F\x09\x01\xF7", 5));
    EXPECT_TRUE(Captured().empty()) << "the plug-in plays them, not port 0";
}

TEST_F(PlayerTest, PreparePlaySendsPendingValuesAndDrumNotesStayInRange)
{
    Song.MidiData[0].DrumPart = 1;
    Song.MidiData[0].DrumArray[120].Transpose = 20;   // 140 would leave the range: the note stays 120
    RealtimeChannel& R = Player->Realtime[0];
    R.PendingCtrl[10] = 64;
    R.PendingCtrl[91] = 30;
    R.PendingDrumLevel[120] = 90;
    Player->Realtime[1].PendingDrumLevel[36] = 50;    // not a drum part: stays pending
    MidiCapture::Clear();
    Player->PreparePlay();
    EXPECT_EQ(Captured(), (std::vector<TBytes>{{0xB0, 10, 64}, {0xB0, 91, 30}, {0xB0, 99, 26}, {0xB0, 98, 120}, {0xB0, 6, 90}}));
    EXPECT_EQ(R.PendingCtrl[10], -1);
    EXPECT_EQ(R.PendingDrumLevel[120], -1);
    EXPECT_EQ(Player->Realtime[1].PendingDrumLevel[36], 50);
}

TEST_F(PlayerTest, APortThatFailsToOpenIsReportedOnceAndTheOthersAreSetUp)
{
    Song.MidiRouteElements = 2;
    Song.MidiRouting[1].OutputDevID = 9999;
    Song.MidiRouting[1].InstrumValue = 5;
    Song.MultiMidi = true;
    Player->Realtime[3].Port = 1;
    Player->Realtime[0].PendingVolume = 90;
    Player->CreateMidiOutputs();
    MidiCapture::Clear();
    Player->PreparePlay();
    EXPECT_EQ(Captured(), (std::vector<TBytes>{{0xB0, 7, 90}}));
    Player->PreparePlay();
    ASSERT_EQ(Dialogs->Shown.size(), 1u) << Dialogs->MessageTexts().join('|').toStdString();
    EXPECT_TRUE(Dialogs->Shown[0].Text.contains("9999"));
}

TEST_F(PlayerTest, TempoChangeRewritesTempoEventsUpToTheEndOfTheTable)
{
    Load(TSmfBuilder(480)
             .Track(TTrackBytes()
                        .Meta(0, 0x51, std::string("\x07\xA1\x20", 3))
                        .Meta(960, 0x51, std::string("\x07\xA1\x20", 3))
                        .Ev(0, {0x90, 60, 100})
                        .Ev(480, {0x80, 60, 0})
                        .End(0))
             .Bytes());
    Song.BackupTempo.assign(Song.SourceTempo.size(), 120);
    Song.HyphenArray.assign(2, THyphens{});
    Song.HyphenArray[0].TickPosition = 960;
    Song.HyphenArray[0].TimePosition = 1000;
    Song.HyphenArrayElements = 1;
    Player->TempoOffset = -200;
    Player->TempoChanged = true;
    TickAt(0);
    EXPECT_FALSE(Player->TempoChanged);
    EXPECT_EQ(Song.HyphenArray[0].TimePosition, 4800) << "two quarters of 2.4 s";
    EXPECT_EQ(Song.HyphenArray[1].TimePosition, Player->SongLength + 50000);
    PtrMidiEvent First = Song.MidiTrack[0].TrkFirstEvent->NextEvent;
    ASSERT_EQ(First->MType, 0x51);
    EXPECT_EQ(First->Meta, std::string("\x24\x9F\x00", 3)) << "25 bpm at the lowest";
    // With a table shorter than the song's tempo events the rest stay as they were.
    Song.BackupTempo.assign(1, 120);
    Player->TempoOffset = 0;
    Player->TempoChanged = true;
    TickAt(0);
    EXPECT_EQ(First->Meta, std::string("\x07\xA1\x20", 3));
    PtrMidiEvent Second = First->NextEvent;
    ASSERT_EQ(Second->MType, 0x51);
    EXPECT_EQ(Second->Meta, std::string("\x24\x9F\x00", 3));
}

TEST(PlayerDevices, SortedByNameThenDeviceNumberText)
{
    std::vector<TDeviceList> Devices{{0, "B"}, {12, "A"}, {3, "a"}, {2, "A"}};
    SortDeviceList(Devices);
    std::vector<std::pair<int, QString>> Order;
    for (const TDeviceList& D : Devices)
        Order.emplace_back(D.DeviceID, D.Name);
    // "12" sorts before "2" as text.
    EXPECT_EQ(Order, (std::vector<std::pair<int, QString>>{{12, "A"}, {2, "A"}, {3, "a"}, {0, "B"}}));
}

TEST(PlayerDevices, InitializeRealtimeDataKeepsOutChannels)
{
    TMidiPlayer Player;
    Player.Realtime[4].OutChannel = 9;
    Player.Realtime[4].Port = 3;
    Player.Realtime[4].PendingCtrl[7] = 100;
    Player.RMSValue[2].Peak = 100;
    Player.RealtimeSysex = "x";
    Player.InitializeRealtimeData();
    EXPECT_EQ(Player.Realtime[4].OutChannel, 9);
    EXPECT_EQ(Player.Realtime[4].Port, 0);
    EXPECT_EQ(Player.Realtime[4].PendingCtrl[7], -1);
    EXPECT_EQ(Player.RMSValue[2].Peak, 0);
    EXPECT_TRUE(Player.RealtimeSysex.empty());
}

// Run under ThreadSanitizer by `make tsan`: the tick on its own thread beside edits that hold the
// song lock and a user-interface thread reading the player's state.
TEST_F(PlayerTest, TickRunsBesideEditsUnderTheSongLock)
{
    TTrackBytes Notes;
    for (int N = 0; N < 400; ++N)
        Notes.Ev(N == 0 ? 0 : 1, {0x90, static_cast<std::uint8_t>(40 + N % 40), 90}).Ev(1, {0x80, static_cast<std::uint8_t>(40 + N % 40), 0});
    Load(TSmfBuilder(480).Track(TTrackBytes().Meta(0, 0x51, std::string("\x07\xA1\x20", 3)).End(0)).Track(Notes.End(0)).Bytes());
    Song.Looping = true;
    Song.LoopStart = 0;
    Song.LoopEnd = 300;
    Song.MidiTrack[1].TrkLoopStart = Song.MidiTrack[1].TrkFirstEvent;
    Player->Play();
    int Edits = 0;
    while (Player->PlayerTimer.TickCount() < 200) {
        TSongLockGuard Lock(Song.SongLock);
        Song.MidiData[0].Patch = static_cast<std::int8_t>(Edits++ % 100);
        EXPECT_EQ(Player->State, stPlaying);
        EXPECT_LE(Player->TimePosition, 300);
    }
    Player->Stop(true);
    EXPECT_GT(Edits, 0);
    EXPECT_FALSE(Player->PlayerTimer.Enabled());
}

TEST_F(PlayerTest, DelayedTrackLeavesEarlyAndSysexFollowsChannel10sPort)
{
    Load(FixtureSong());
    Song.MidiTrack[2].TrkDelay = 30;
    TickAt(0);
    MidiCapture::Clear();
    TickAt(218);   // 30 ms of delay and 2 more: the delayed track's events at 250 ms leave at 218
    EXPECT_EQ(Captured(), (std::vector<TBytes>{{0x91, 64, 80}, {0xE1, 0, 64}}));

    // The song's SysEx goes to the port of MIDI channel 10; a wavetable port there gets none.
    Song.MidiRouting[0].MSWavetable = true;
    MidiCapture::Clear();
    TickAt(500);
    EXPECT_EQ(Captured(), (std::vector<TBytes>{{0x80, 60, 0}}));
}

TEST_F(PlayerTest, EffectListOfPort0sModelPlaysBesideTheSong)
{
    Load(FixtureSong());
    Song.MidiRouting[0].InstrumValue = 9;   // Tyros
    TMyTrack& List = Song.Tyros1DSPTrack;
    const auto Sysex = [&](int Time, int Length, const std::string& Meta) {
        const PtrMidiEvent E = Song.EventPool.New();
        E->Command = 0xF0;
        E->TimePosition = Time;
        E->DLength = Length;
        E->Meta = Meta;
        return E;
    };
    const PtrMidiEvent Head = Song.EventPool.New();
    const PtrMidiEvent On = Sysex(0, 8, std::string("\x43\x10\x4C\x00\x00\x7E\x00\xF7", 8));
    const PtrMidiEvent Off = Sysex(0, 0, std::string("\x43\x10\x4C\x02\x01\x00\x01\xF7", 8));   // not to be written
    const PtrMidiEvent Later = Sysex(600, 8, std::string("\x43\x10\x4C\x02\x01\x40\x05\xF7", 8));
    Head->NextEvent = On;
    On->NextEvent = Off;
    Off->NextEvent = Later;
    List.TrkFirstEvent = List.TrkPlayEvent = Head;
    TickAt(0);
    EXPECT_EQ(Captured(), (std::vector<TBytes>{{0xC0, 5}, {0xB0, 7, 100}, {0x90, 60, 100}, XGOnBytes}));
    EXPECT_EQ(List.TrkPlayEvent, Later);
    Player->Stop(false);
    Player->Stop(false);
    EXPECT_EQ(List.TrkPlayEvent, Head) << "the second stop rewinds the list too";
}
