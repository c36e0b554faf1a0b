#include "PlayerFixture.h"

#include "platform/JackMidi.h"
#include "song/QV_Data.h"
#include "song/QV_SongFields.h"
#include "support/JackServer.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {
const TBytes XGOn{0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7};

TBytes Remote(const std::string& Text)
{
    TBytes Bytes{0xF0};
    Bytes.insert(Bytes.end(), Text.begin(), Text.end());
    Bytes.push_back(0xF7);
    return Bytes;
}

}

// A song at 120 bpm, 480 ticks a quarter (a tick is 1.04 ms), with a track on channel 3; strip 2
// (channel 3) is armed and plays through on port 0, the capture port.
class MidiInputTest : public PlayerTest
{
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        Load(TSmfBuilder(480)
                 .Track(TTrackBytes().Meta(0, 0x51, std::string("\x07\xA1\x20", 3)).End(0))
                 .Track(TTrackBytes().Ev(0, {0x92, 40, 90}).Ev(3840, {0x82, 40, 0}).End(0))
                 .Bytes());
        Song.RecMidiIndex = 2;
        Song.RecMidiChannel = 2;
        Song.RecMidiThru = true;
        Song.RecordingMidi = true;
        Song.RecLatency = 0;
        Player->ClearRecording();
        Player->SetMidiInputHandler(&TMidiPlayer::MidiInputXMidiInput);
        Player->State = stPlaying;
    }
    void TearDown() override
    {
        Player->State = stStopped;
        PlayerTest::TearDown();
    }
    // Messages as the port delivers them, then handled on this thread.
    void Input(const std::vector<TBytes>& Messages)
    {
        for (const TBytes& M : Messages)
            Player->QueueMidiInput(M);
        ASSERT_TRUE(WaitFor([&] { return Player->MessageCount() == 0; }));
        QCoreApplication::processEvents();
    }
    const TRecordingEventArr& Recorded(int I) const { return Player->RecordingEventsArray[static_cast<std::size_t>(I)]; }
};

TEST_F(MidiInputTest, RecordsAndPlaysThroughWhilePlaying)
{
    struct TCase
    {
        const char* Name;
        int Transpose;
        TBytes In;
        std::uint8_t Status, Data1, Data2;
        std::string Sysex;
        TBytes Thru;
    };
    const TCase Cases[] = {
        {"NoteOnVelocity0IsANoteOff", -12, {0x90, 64, 0}, 0x85, 52, 0, "", {0x85, 64, 0}},
        {"TransposedNoteFoldsBackUpAnOctave", -12, {0x93, 5, 70}, 0x95, 5, 70, "", {0x95, 5, 70}},
        {"TransposedNoteFoldsBackDown", 24, {0x93, 110, 70}, 0x95, 122, 70, "", {0x95, 110, 70}},
        {"TransposedNoteInRange", -12, {0x93, 64, 70}, 0x95, 52, 70, "", {0x95, 64, 70}},
        {"ControllerMovesToTheArmedChannel", 12, {0xB0, 7, 99}, 0xB5, 7, 99, "", {0xB5, 7, 99}},
        {"CutOffNoteOnCountsAsVelocity0", 0, {0x93}, 0x85, 0, 0, "", {0x85, 0, 0}},
        {"SysexWithoutItsF0", 0, XGOn, 0xF0, 0, 0, std::string("\x43\x10\x4C\x00\x00\x7E\x00\xF7", 8), XGOn},
    };
    // Slot 2 is armed and plays channel 6: its transposition, that channel.
    Song.RecMidiChannel = 5;
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Song.RecTranspose[2] = Case.Transpose;
        Player->ClearRecording();
        Player->TimePosition = 1000;
        MidiCapture::Clear();
        Input({Case.In});
        ASSERT_EQ(Player->RecordingEventsArrayElm, 1);
        const TRecordingEventArr& R = Recorded(0);
        EXPECT_EQ(R.MidiMessage, Case.Status);
        EXPECT_EQ(R.Data1, Case.Data1);
        EXPECT_EQ(R.Data2, Case.Data2);
        EXPECT_EQ(R.Sysex, Case.Sysex);
        EXPECT_EQ(R.SysexLength, static_cast<int>(Case.Sysex.size()));
        EXPECT_EQ(R.PlayTime, 1000);
        EXPECT_EQ(R.PlayPos, 960);
        EXPECT_EQ(Captured(), std::vector<TBytes>{Case.Thru});
    }
}

TEST_F(MidiInputTest, PairsNotesAndKeepsTheRangeFromAFirstNoteAtZero)
{
    const auto At = [&](int Time, const TBytes& M) {
        Player->TimePosition = Time;
        Input({M});
    };
    At(0, {0x90, 60, 100});
    At(500, {0x90, 60, 90});     // the same key again before its note-off
    At(1000, {0x80, 60, 0});
    At(1200, {0x80, 61, 0});     // no note-on waits for it
    At(1500, {0x90, 62, 80});
    ASSERT_EQ(Player->RecordingEventsArrayElm, 5);
    EXPECT_EQ(Recorded(0).NoteOffIdx, -1);
    EXPECT_EQ(Recorded(1).NoteOffIdx, 2);
    EXPECT_EQ(Recorded(2).NoteOnIdx, 1);
    EXPECT_EQ(Recorded(3).NoteOnIdx, -1);
    EXPECT_EQ(Player->RecordingFromPosition, 0) << "a note-on at position 0 starts the range";
    EXPECT_EQ(Player->RecordingToPosition, 1152);
}

TEST_F(MidiInputTest, StoppedPlaysChannelMessagesThroughOnlyWhenTheDriverIsHeld)
{
    Player->State = stStopped;
    Song.RecTranspose[2] = 12;
    struct TCase { bool Grab, Thru; std::vector<TBytes> Heard; };
    const TCase Cases[] = {
        {true, true, {{0x92, 72, 100}}},   // transposed, unlike while playing
        {false, true, {}},
        {true, false, {}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(testing::Message() << "grab " << Case.Grab << " thru " << Case.Thru);
        Song.GrabMidiDriver = Case.Grab;
        Song.RecMidiThru = Case.Thru;
        MidiCapture::Clear();
        Input({{0x90, 60, 100}, XGOn});
        EXPECT_EQ(Captured(), Case.Heard) << "SysEx never goes through while stopped";
        EXPECT_EQ(Player->RecordingEventsArrayElm, 0);
    }
    EXPECT_TRUE(Views.Log.contains("Lamp 10"));
}

TEST_F(MidiInputTest, RecordingGrowsPastItsFirstSizeAndStopsTakingAtTheLimitWithAMessage)
{
    Song.RecMidiThru = false;
    const int Count = TMidiPlayer::MaxRecordingEvents + 50;
    std::vector<TBytes> Batch;
    for (int I = 0; I < Count; ++I) {
        Batch.push_back({0xB0, 1, static_cast<std::uint8_t>(I % 128)});
        if (Batch.size() == 1000 || I == Count - 1) {
            Input(Batch);
            Batch.clear();
        }
    }
    EXPECT_EQ(Player->RecordingEventsArrayElm, Count);
    EXPECT_EQ(Recorded(Count - 1).Data2, (Count - 1) % 128);
    EXPECT_TRUE(Dialogs->Shown.empty());

    Player->RecordingEventsArrayElm = TMidiPlayer::RecordingLimit;
    Input({{0x90, 60, 100}, {0x80, 60, 0}});
    EXPECT_EQ(Player->RecordingEventsArrayElm, TMidiPlayer::RecordingLimit);
    ASSERT_EQ(Dialogs->Shown.size(), 1u);
    EXPECT_TRUE(Dialogs->Shown[0].Text.contains("recording buffer is full"));
}

TEST_F(MidiInputTest, AFullInputQueueIsReportedOnce)
{
    Song.RecMidiThru = false;
    for (int I = 0; I <= TMidiPlayer::MidiInputCapacity + 10; ++I)
        Player->QueueMidiInput(TBytes{0xB0, 1, 0});
    ASSERT_TRUE(WaitFor([&] { return Player->MessageCount() == 0; }));
    EXPECT_EQ(Player->RecordingEventsArrayElm, TMidiPlayer::MidiInputCapacity);
    ASSERT_EQ(Dialogs->Shown.size(), 1u);
    EXPECT_TRUE(Dialogs->Shown[0].Text.startsWith("MIDI input overflow: "));
}

TEST_F(MidiInputTest, RemoteTextsStartAndStopExactly)
{
    Player->SetMidiInputHandler(&TMidiPlayer::MidiInputXSlave);
    struct TCase { const char* Name; bool Playing; TBytes In; QString Expected; };
    const TCase Cases[] = {
        {"StartWhileStopped", false, Remote("Valdrenk2000StartTessarine"), "Play"},
        {"StopWhilePlaying", true, Remote("Valdrenk2000StopTessarine"), "Stop"},
        {"StartWhilePlaying", true, Remote("Valdrenk2000StartTessarine"), ""},
        {"StopWhileStopped", false, Remote("Valdrenk2000StopTessarine"), ""},
        {"OneCharacterMore", false, Remote("Valdrenk2000StartTessarineX"), ""},
        {"OneCharacterLess", false, Remote("Valdrenk2000StartTessarin"), ""},
        {"OtherCase", false, Remote("valdrenk2000StartTessarine"), ""},
        {"NoteOn", false, {0x90, 60, 100}, ""},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Player->State = Case.Playing ? stPlaying : stStopped;
        Views.Log.clear();
        Input({Case.In});
        EXPECT_EQ(Views.Log.join(','), Case.Expected);
    }
}

class MidiInputJackTest : public MidiInputTest
{
protected:
    void SetUp() override
    {
        Server = std::make_unique<TJackServer>();
        if (!Server->Running())
            GTEST_SKIP() << "no JACK server for real-port tests: " << Server->Why().toStdString();
        MidiInputTest::SetUp();
        QString Error;
        ASSERT_TRUE(Keyboard.OpenOutput("keys", "keyboard", "", Error)) << Error.toStdString();
        TMidiInput Probe;
        int Device = -1;
        for (int D = 0; D < TMidiInput::NumDevs(); ++D)
            if (Probe.SetDeviceID(D) && Probe.ProductName().contains("keyboard"))
                Device = D;
        ASSERT_GE(Device, 0);
        ASSERT_TRUE(Player->MidiInputX->SetDeviceID(Device));
        ASSERT_TRUE(Player->MidiInputX->Open()) << Player->MidiInputX->LastError().toStdString();
    }
    void TearDown() override
    {
        if (Player)
            Player->MidiInputX->Close();
        Keyboard.Close();
        if (Player)
            MidiInputTest::TearDown();
        Server.reset();
    }
    std::unique_ptr<TJackServer> Server;
    JackMidi::TPort Keyboard;
};

TEST_F(MidiInputJackTest, KeyboardIsRecordedPlayedThroughAndMergedAtItsTicks)
{
    Player->TimePosition = 1000;
    Keyboard.Send(TBytes{0x90, 64, 100});
    ASSERT_TRUE(WaitFor([&] { return Player->RecordingEventsArrayElm == 1; }));
    Player->TimePosition = 1500;
    Keyboard.Send(TBytes{0x90, 64, 0});
    ASSERT_TRUE(WaitFor([&] { return Player->RecordingEventsArrayElm == 2; }));
    EXPECT_EQ(Captured(), (std::vector<TBytes>{{0x92, 64, 100}, {0x82, 64, 0}}));
    EXPECT_EQ(Player->RecordingFromPosition, 960);
    EXPECT_EQ(Player->RecordingToPosition, 1440);

    Player->State = stStopped;
    Song.RecordingMidi = false;
    Fn.ImportRecordedEvents();
    std::vector<std::tuple<int, int, int>> Notes;   // status, key, tick
    for (PtrMidiEvent E = Song.MidiTrack[1].TrkFirstEvent; E; E = E->NextEvent)
        if (E->IsNoteOn() || E->IsNoteOff())
            Notes.emplace_back(E->Command, E->Value[1], E->Position);
    EXPECT_EQ(Notes, (std::vector<std::tuple<int, int, int>>{
                         {0x92, 40, 0}, {0x92, 64, 960}, {0x82, 64, 1440}, {0x82, 40, 3840}}));
}

TEST_F(MidiInputJackTest, RemoteSysexStartsAndStopsPlayback)
{
    Player->State = stStopped;
    Views.OnPlay = [&] { Player->Play(); };
    Views.OnStop = [&] { Player->Stop(true); };
    Player->SetMidiInputHandler(&TMidiPlayer::MidiInputXSlave);
    Keyboard.Send(Remote("Valdrenk2000StartTessarine"));
    ASSERT_TRUE(WaitFor([&] { return Player->State == stPlaying; }));
    Keyboard.Send(Remote("Valdrenk2000StopTessarine"));
    ASSERT_TRUE(WaitFor([&] { return Player->State == stStopped; }));
    EXPECT_EQ(Views.Log.filter(QRegularExpression("^(Play|Stop)$")), (QStringList{"Play", "Stop"}));
}

TEST_F(MidiInputJackTest, RecordingDuringPlaybackLandsInTheSongInOrder)
{
    Player->State = stStopped;
    Player->Play();
    ASSERT_TRUE(WaitFor([&] { return Player->TimePosition >= 100; }));
    Keyboard.Send(TBytes{0x90, 70, 100});
    ASSERT_TRUE(WaitFor([&] { return Player->RecordingEventsArrayElm == 1; }));
    const int On = Player->TimePosition;
    ASSERT_TRUE(WaitFor([&] { return Player->TimePosition >= On + 200; }));
    Keyboard.Send(TBytes{0x80, 70, 0});
    ASSERT_TRUE(WaitFor([&] { return Player->RecordingEventsArrayElm == 2; }));
    Player->Stop(true);
    Song.RecordingMidi = false;
    const std::vector<TBytes> Heard = Captured();
    EXPECT_NE(std::find(Heard.begin(), Heard.end(), TBytes{0x92, 70, 100}), Heard.end());

    Fn.ImportRecordedEvents();
    PtrMidiEvent NoteOn = nullptr;
    for (PtrMidiEvent E = Song.MidiTrack[1].TrkFirstEvent; E; E = E->NextEvent)
        if (E->Command == 0x92 && E->Value[1] == 70)
            NoteOn = E;
    ASSERT_TRUE(NoteOn);
    ASSERT_TRUE(NoteOn->NoteOffEvent) << "the merge pairs the recorded note";
    EXPECT_GE(NoteOn->Position, 90);
    EXPECT_GE(NoteOn->NoteOffEvent->Position - NoteOn->Position, 190) << "200 ms at 1.04 ms a tick";
}
