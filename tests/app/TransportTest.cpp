// The transport, the display timer and the song-position bar on a loaded song, with the player
// sending to the capture port. The tick and the timers are driven by hand: no waiting on clocks.
#include "app/QV_Mixer.h"
#include "app/QV_Tag.h"
#include "app/QV_Transport.h"
#include "editors/QV_EventListModel.h"
#include "editors/QV_ListEditor.h"
#include "ChannelFixture.h"
#include "vst/QV_VSTInstruments.h"
#include "platform/MidiPorts.h"
#include "song/QV_Data.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QSlider>
#include <QRegularExpression>
#include <QTextBlock>
#include <QPlainTextEdit>
#include <QTimer>
#include <algorithm>

namespace {
THyphens Hyphen(const char* Text, int Time)
{
    THyphens H;
    H.Text = Text;
    H.TimePosition = Time;
    return H;
}

bool WasSent(const TBytes& Bytes)
{
    const auto& All = MidiCapture::Messages();
    return std::any_of(All.begin(), All.end(), [&](const TCapturedMidi& M) { return M.Bytes == Bytes; });
}

// 480 ticks a quarter at 120 bpm in 4/4: a beat is 500 ms, a measure 2000 ms. Channel 1 starts
// with volume 100 and program 5; its volume drops to 60 at 4000 ms.
TBytes TransportSong()
{
    return TSmfBuilder(480)
        .Track(TTrackBytes().Meta(0, 0x51, std::string("\x07\xA1\x20", 3)).Meta(0, 0x58, std::string("\x04\x02\x18\x08", 4)).End(7680))
        .Track(TTrackBytes()
                   .Ev(0, {0xB0, 7, 100})
                   .Ev(0, {0xB0, 10, 64})
                   .Ev(0, {0xC0, 5})
                   .Ev(0, {0x90, 60, 40})
                   .Ev(240, {0x80, 60, 0})
                   .Ev(720, {0x90, 62, 70})
                   .Ev(240, {0x80, 62, 0})
                   .Ev(2640, {0xB0, 7, 60})
                   .Ev(960, {0x90, 64, 100})
                   .Ev(240, {0x80, 64, 0})
                   .End(2640))
        .Bytes();
}
}

TEST(TransportTexts, PositionHintAndBarStep)
{
    struct TCase { int Ms; const char* Hint; };
    for (const TCase& C : {TCase{0, "0 ms"}, TCase{40, "40 ms"}, TCase{999, "999 ms"}, TCase{1000, "1.000 s"},
                           TCase{5040, "5.040 s"}, TCase{61005, "1:01.005"}, TCase{125040, "2:05.040"},
                           TCase{5400000, "90:00.000"}}) {
        SCOPED_TRACE(C.Ms);
        EXPECT_EQ(PositionHint(C.Ms), C.Hint);
    }
    EXPECT_EQ(TrackBarStepOf(0, 8000), 0);
    EXPECT_EQ(TrackBarStepOf(7999, 8000), 447);
    // 90 minutes: Pos x 448 is past 32 bits.
    EXPECT_EQ(TrackBarStepOf(5000000, 5400000), 414);
    EXPECT_EQ(TrackBarStepOf(100, 0), 0);
}

TEST(TransportTexts, MeasureAndBeatOfATime)
{
    TSongFields Song;
    Song.SourceTimeBase = 480;
    TTimeZone Z;
    Z.Measure = 1;
    Z.Beat = 1;
    Z.TS_Numerator = 4;
    Z.TS_Denominator = 4;
    Z.TempoLongInt = 500000;
    Z.Tempo = 120;
    Song.TimeZone = {Z, Z};
    Song.TimeZone[1].Time = 4000;
    Song.TimeZone[1].Measure = 3;
    Song.TimeZone[1].Tempo = 60;
    Song.TimeZone[1].TempoLongInt = 1000000;
    Song.TimeZoneElements = 2;
    struct TCase { int Ms; const char* Text; int Zone; };
    for (const TCase& C : {TCase{0, "1:01", 0}, TCase{499, "1:01", 0}, TCase{500, "1:02", 0}, TCase{2000, "2:01", 0},
                           TCase{4000, "3:01", 1}, TCase{5000, "3:02", 1},
                           // Two hours into a one-second beat: the sums need 64 bits.
                           TCase{4000 + 7200000, "1803:01", 1}}) {
        SCOPED_TRACE(C.Ms);
        EXPECT_EQ(MeasureBeatText(Song, C.Ms).value_or("none"), C.Text);
        EXPECT_EQ(TimeZoneIndexAt(Song, C.Ms), C.Zone);
    }
    EXPECT_TRUE(SameMeasureAndBeat("12:03", "12:3"));
    EXPECT_FALSE(SameMeasureAndBeat("12:03", "12:04"));
}

class TransportTest : public TChannelTest
{
protected:
    void SetUp() override
    {
        TChannelTest::SetUp();
        F->Mixer->Sleep = [](int) {};
        F->Mixer->TempoWait = [](int) {};
        F->GrabMidiDriver = true;
        F->MidiRouting[0].OutputDevID = MidiCaptureDeviceID;
        Load(TransportSong());
        MidiPlayer->CreateMidiOutputs();
        MidiCapture::Clear();
    }
    void TearDown() override
    {
        MidiPlayer->PlayerTimer.SetEnabled(false);
        MidiPlayer->State = stStopped;
    }
    // Play from the window, then the test's own ticks instead of the timer thread's.
    void Play()
    {
        F->PlayButtonClick();
        ASSERT_EQ(MidiPlayer->State.load(), stPlaying);
        MidiPlayer->PlayerTimer.SetEnabled(false);
    }
    // One playback tick with the clock at Time ms of the song, then one display tick.
    void TickAt(int Time)
    {
        MidiPlayer->PlayerTimerTag = 0;
        MidiPlayer->StartTime = static_cast<std::int64_t>(timeGetTime()) - Time;
        MidiPlayer->PlayerTimerTimer();
        F->DisplayTimerTimer();
    }
    int Volume(int Ch) const
    {
        const std::uint8_t V = F->MidiData[Ch].CtrlArray[7].Value;
        return V <= 127 ? V : -1;
    }
};

TEST_F(TransportTest, PlaysShowsThePositionAndStops)
{
    Play();
    EXPECT_EQ(F->PlayButton->FaceIndex(), 16);
    EXPECT_EQ(F->PlayButtonTag, 1);
    EXPECT_TRUE(F->DisplayTimer->isActive());

    TickAt(1100);
    EXPECT_TRUE(WasSent({0x90, 60, 40}));
    EXPECT_TRUE(WasSent({0x90, 62, 70}));
    EXPECT_FALSE(WasSent({0x90, 64, 100}));
    // The tick reads the clock again: on a busy machine a millisecond or two may have passed.
    const int Played = MidiPlayer->TimePosition.load();
    ASSERT_GE(Played, 1100);
    ASSERT_LE(Played, 1110);
    EXPECT_EQ(F->TrackBar->value(), Played);
    EXPECT_EQ(F->TrackBar->toolTip(), QString("1.%1 s").arg(Played - 1000, 3, 10, QChar('0')));
    EXPECT_EQ(F->SongPosition->text(), "1:03");
    EXPECT_EQ(MidiPlayer->TimePosition.load(), Played) << "moving the bar while playing does not locate";

    MidiCapture::Clear();
    F->StopButtonClick();
    EXPECT_EQ(MidiPlayer->State.load(), stStopped);
    EXPECT_EQ(F->PlayButton->FaceIndex(), 15);
    EXPECT_EQ(F->PlayButtonTag, 0);
    EXPECT_FALSE(F->DisplayTimer->isActive());
    EXPECT_TRUE(WasSent({0xB0, 123, 0}));
    EXPECT_EQ(MidiPlayer->TimePosition.load(), Played) << "the first stop stays where it stopped";

    // Play again resumes there.
    MidiCapture::Clear();
    Play();
    TickAt(5100);
    EXPECT_TRUE(WasSent({0x90, 64, 100}));
    EXPECT_FALSE(WasSent({0x90, 60, 40}));
    EXPECT_EQ(F->SongPosition->text(), "3:03");
    F->StopButtonClick();
}

TEST_F(TransportTest, TempoMapEditsInTheEventListShowOnTheTransport)
{
    F->TrackBar->setValue(5000);   // stopped at 3:03
    TEventListForm List(F);
    List.FillTrackList();
    List.CB_TrackList->setCurrentIndex(0);
    List.CB_TrackListChange(0);   // the conductor: row 1 the tempo, row 2 the time signature
    const auto Edit = [&](int Row, const char* Text) {
        List.ASG_EventListGetEditorType(7, Row);
        List.Model->setData(List.Model->index(Row - 1, 7), Text, Qt::EditRole);
        List.ASG_EventListEditingDone();
    };
    Edit(2, "3/4");   // ten beats in: the fourth measure's second beat
    EXPECT_EQ(F->SongPosition->text(), "4:02");
    EXPECT_EQ(F->BackupSongPosition, "4:02");
    const int LengthBefore = MidiPlayer->SongLength;
    Edit(1, "60");    // a tempo alone leaves the bar display to the next locate or tick
    EXPECT_EQ(F->BaseTempo->text(), "60");
    EXPECT_GT(MidiPlayer->SongLength, LengthBefore);
    EXPECT_EQ(F->TrackBar->maximum(), MidiPlayer->SongLength) << "the bar spans the song's new length";
    EXPECT_EQ(F->SongPosition->text(), "4:02");
    F->grab().save(QDir::temp().filePath("transport-tempo-edit.png"));
}

TEST_F(TransportTest, SecondStopRewindsAndRestoresTheFirstValues)
{
    F->TrackBar->setValue(5000);   // a locate while stopped: volume 60 from 4000 ms on
    EXPECT_EQ(MidiPlayer->TimePosition.load(), 5000);
    EXPECT_EQ(F->SongPosition->text(), "3:03");
    EXPECT_EQ(Volume(0), 60);
    F->Mixer->ShowVolumeFader(0, 60);

    F->StopButtonClick();   // stopped already: the second stop
    EXPECT_EQ(F->TrackBar->value(), 0);
    EXPECT_EQ(MidiPlayer->TimePosition.load(), 0);
    EXPECT_EQ(F->SongPosition->text(), "1:01");
    EXPECT_EQ(Volume(0), 100);
    EXPECT_EQ(F->Mixer->Strips[0].TB_Volume->value(), 100);
    EXPECT_EQ(F->MidiData[0].Patch, 5);

    // At 0 already: no locate, but the values still come back.
    F->MidiData[0].CtrlArray[7].Value = 30;
    F->StopButtonClick();
    EXPECT_EQ(Volume(0), 100);
}

TEST_F(TransportTest, WindingMovesTheBarInStepsAndResumesPlayback)
{
    // Stopped: forward by 300 ms a tick, 2000 with Ctrl (which wins over Shift), 800 with Shift.
    F->ForwButtonMouseDown(Qt::LeftButton);
    EXPECT_TRUE(F->TransportTimer->isActive());
    EXPECT_EQ(F->ForwButton->FaceIndex(), 22);
    F->RewButtonMouseDown(Qt::LeftButton);   // ignored while forward winds
    EXPECT_EQ(F->TransportDirection, 1);
    F->TransportTimerTimer();
    EXPECT_EQ(F->TrackBar->value(), 300);
    F->CtrlKeyPressed = F->ShiftKeyPressed = true;
    F->TransportTimerTimer();
    EXPECT_EQ(F->TrackBar->value(), 2300);
    F->CtrlKeyPressed = false;
    F->TransportTimerTimer();
    EXPECT_EQ(F->TrackBar->value(), 3100);
    F->ShiftKeyPressed = false;
    EXPECT_EQ(MidiPlayer->TimePosition.load(), 3100);
    F->ForwButtonMouseUp(Qt::LeftButton);
    EXPECT_FALSE(F->TransportTimer->isActive());
    EXPECT_EQ(F->ForwButton->FaceIndex(), 21);
    EXPECT_EQ(MidiPlayer->State.load(), stStopped) << "stopped before the wind, stopped after";
    EXPECT_EQ(MidiPlayer->Realtime[0].PendingCtrl[7], Volume(0)) << "the channel's values go out at the next start";
    EXPECT_EQ(MidiPlayer->Realtime[0].PendingPatch, 5);

    // Playing: the wind stops playback and the release resumes it at the new place.
    Play();
    TickAt(3500);
    F->RewButtonMouseDown(Qt::LeftButton);
    EXPECT_EQ(MidiPlayer->State.load(), stStopped);
    for (int I = 0; I < 20; ++I)
        F->TransportTimerTimer();
    EXPECT_EQ(F->TrackBar->value(), 0) << "winding stops at the start";
    F->RewButtonMouseUp(Qt::LeftButton);
    EXPECT_EQ(MidiPlayer->State.load(), stPlaying);
    // Playing again on the timer's own thread: a busy machine may already be a few ms further.
    EXPECT_LE(MidiPlayer->TimePosition.load(), 50) << "resumed at the start";

    // Forward stops at the song's end.
    F->StopButtonClick();
    F->ForwButtonMouseDown(Qt::LeftButton);
    F->CtrlKeyPressed = true;
    for (int I = 0; I < 10; ++I)
        F->TransportTimerTimer();
    F->CtrlKeyPressed = false;
    EXPECT_EQ(F->TrackBar->value(), MidiPlayer->SongLength);
    F->ForwButtonMouseUp(Qt::LeftButton);
}

TEST_F(TransportTest, LoopWrapMovesTheDisplayBack)
{
    F->Looping = true;
    F->LoopStart = 0;
    F->LoopEnd = 2000;
    Play();
    TickAt(1500);
    EXPECT_EQ(F->SongPosition->text(), "1:04");
    MidiCapture::Clear();
    TickAt(2100);
    EXPECT_EQ(MidiPlayer->TimePosition.load(), 0);
    EXPECT_TRUE(WasSent({0xB0, 123, 0}));
    EXPECT_EQ(F->TrackBar->value(), 0);
    EXPECT_EQ(F->SongPosition->text(), "1:01");
    F->StopButtonClick();
}

TEST_F(TransportTest, SongEndFinishesTheStopOnTheWindow)
{
    Play();
    TickAt(5100);
    ASSERT_EQ(F->SongPosition->text(), "3:03");
    F->RecordingMidi = true;
    MidiPlayer->Stop(false);   // what the tick asks for some time after the last event
    F->DisplayTimerTimer();
    EXPECT_FALSE(F->DisplayTimer->isActive());
    EXPECT_EQ(F->PlayButton->FaceIndex(), 15);
    EXPECT_EQ(F->PlayButtonTag, 0);
    EXPECT_FALSE(F->RecordingMidi);
    EXPECT_EQ(F->RecButton->FaceIndex(), 23);
    EXPECT_EQ(F->SongPosition->text(), "1:01");
    EXPECT_EQ(F->BackupSongPosition, "1:01");
    EXPECT_EQ(F->TrackBar->value(), 0);
    EXPECT_EQ(MidiPlayer->TimePosition.load(), 0);
    // The bar locates again once the song has ended.
    F->TrackBar->setValue(2000);
    EXPECT_EQ(MidiPlayer->TimePosition.load(), 2000);
}

TEST_F(TransportTest, ADragQueuesOnlyWhatTheLocateChanged)
{
    const auto Pending = [] { return MidiPlayer->Realtime[0].PendingCtrl[7]; };
    MidiPlayer->Realtime[0].Reset();
    F->TrackBarMouseDown(Qt::LeftButton, 0);
    F->TrackBarMouseUp(Qt::LeftButton);   // released where pressed
    EXPECT_EQ(Pending(), -1);
    EXPECT_EQ(MidiPlayer->Realtime[0].PendingPatch, -1);

    F->TrackBarMouseDown(Qt::LeftButton, 0);
    F->TrackBar->setValue(4500);
    F->TrackBarMouseUp(Qt::LeftButton);
    EXPECT_EQ(Pending(), 60);
    EXPECT_EQ(MidiPlayer->Realtime[0].PendingPatch, -1) << "the program did not change";

    // A drag while playing stops, and the release plays on from the new place.
    Play();
    TickAt(4600);
    F->TrackBarMouseDown(Qt::LeftButton, 0);
    EXPECT_EQ(MidiPlayer->State.load(), stStopped);
    F->TrackBar->setValue(1000);
    MidiCapture::Clear();
    F->TrackBarMouseUp(Qt::LeftButton);
    EXPECT_EQ(MidiPlayer->State.load(), stPlaying);
    EXPECT_EQ(MidiPlayer->TimePosition.load(), 1000);
    EXPECT_TRUE(WasSent({0xB0, 7, 100})) << "the start sends the volume the locate went back to";
    EXPECT_EQ(Pending(), -1);
    F->StopButtonClick();
}

TEST_F(TransportTest, RecordRefusesWithoutInputOrArmedChannel)
{
    struct TCase { int Device; int Inputs; bool Armed; const char* Message; };
    for (const TCase& C : {TCase{-1, 0, true, "You have no MIDI interface with inputs for the recording."},
                           TCase{-1, 2, true, "In the settigns please select the MIDI input to be used for recording."},
                           TCase{0, 2, false, "Please activate the recording on the desired midi channel."}}) {
        SCOPED_TRACE(C.Message);
        Script->Shown.clear();
        F->MidiInputDeviceID = C.Device;
        MidiPlayer->MidiInputListElm = C.Inputs;
        F->MidiData[0].Rec = C.Armed;
        F->RecButtonMouseDown(Qt::LeftButton);
        EXPECT_EQ(Script->MessageTexts(), QStringList{C.Message});
        EXPECT_FALSE(F->RecordingMidi);
        EXPECT_EQ(MidiPlayer->State.load(), stStopped);
    }

    // Armed with the input open: recording starts and the song plays; Play while recording ends it.
    Script->Shown.clear();
    F->MidiData[0].Rec = true;
    F->Mixer->MidiInputStarted = true;
    MidiPlayer->RecordingFromPosition = 77;
    F->RecButtonMouseDown(Qt::LeftButton);
    MidiPlayer->PlayerTimer.SetEnabled(false);
    EXPECT_TRUE(Script->Shown.empty());
    EXPECT_TRUE(F->RecordingMidi);
    EXPECT_EQ(F->RecButton->FaceIndex(), 24);
    EXPECT_EQ(MidiPlayer->RecordingFromPosition, -1);
    EXPECT_EQ(MidiPlayer->State.load(), stPlaying);
    F->PlayButtonClick();
    EXPECT_FALSE(F->RecordingMidi);
    EXPECT_EQ(F->RecButton->FaceIndex(), 23);
    EXPECT_EQ(MidiPlayer->State.load(), stPlaying);
    F->Mixer->MidiInputStarted = false;
    F->StopButtonClick();
}

TEST_F(TransportTest, FirstStopWritesTheTimingTraceOnlyWhenItHoldsLines)
{
    const auto Logs = [this] { return QDir(Dir.path()).entryList({"_MidiTiming_*.txt"}); };
    Play();
    F->StopButtonClick();
    EXPECT_TRUE(Logs().isEmpty());

    F->TraceMidiData = true;
    Play();
    MidiPlayer->TraceMIDIProc(20, "later");
    MidiPlayer->TraceMIDIProc(10, "earlier");
    F->StopButtonClick();
    ASSERT_EQ(Logs().size(), 1);
    QFile File(Dir.filePath(Logs().front()));
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    const QStringList Lines = QString::fromUtf8(File.readAll()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_GE(Lines.size(), 3);
    EXPECT_TRUE(std::is_sorted(Lines.begin(), Lines.end()));
    EXPECT_TRUE(Lines.filter(QRegularExpression("^10: \\d+ earlier$")).size() == 1) << Lines.join("|").toStdString();
    EXPECT_EQ(MidiPlayer->DebugMidiTimingCount, 0);
    EXPECT_EQ(MidiPlayer->DebugMidiTiming[0].TimeStamp, 0u);
    F->TraceMidiData = false;
}

TEST_F(TransportTest, LyricCursorFollowsLocateAndPlayback)
{
    F->MyMemo->setPlainText("Hello\n\nWorld");
    F->HyphenArray = {Hyphen("Hel", 1000), Hyphen("lo", 1500), Hyphen("\r", 2000), Hyphen("\r", 2100),
                      Hyphen("World", 3000), Hyphen("", 60000)};
    F->HyphenArrayElements = 5;
    const auto Selected = [this] {
        const QTextCursor C = F->MyMemo->textCursor();
        return std::pair(C.block().blockNumber(), static_cast<int>(C.selectedText().size()));
    };

    F->TrackBar->setValue(1500);   // exactly the second syllable: up to and including it
    EXPECT_EQ(F->CurrentHyphen, 1);
    EXPECT_EQ(Selected(), std::pair(0, 5));
    F->TrackBar->setValue(3500);
    EXPECT_EQ(F->CurrentHyphen, 4);
    EXPECT_EQ(Selected(), std::pair(2, 5));
    F->TrackBar->setValue(500);    // before the first syllable
    EXPECT_EQ(F->CurrentHyphen, -1);
    EXPECT_EQ(Selected(), std::pair(0, 0));

    // Playing: one entry a tick, 100 ms ahead; the empty line is stepped over with its break.
    Play();
    TickAt(950);
    EXPECT_EQ(F->CurrentHyphen, 0);
    EXPECT_EQ(Selected(), std::pair(0, 3));
    TickAt(1450);
    TickAt(1950);
    EXPECT_EQ(F->CurrentHyphen, 3);
    EXPECT_EQ(F->CurrentLine, 2);
    TickAt(2950);
    EXPECT_EQ(Selected(), std::pair(2, 5));
    F->StopButtonClick();
}

TEST_F(TransportTest, LyricCursorStepsOverChordAndMarkerLines)
{
    F->MyMemo->setPlainText("Sing\nC   G7\nla\nIntro:\nlu\n**** \nlo");
    // A chord line, a marker line and a placeholder line each stand alone between two breaks;
    // the placeholder line is sung along (it starts with an asterisk).
    F->HyphenArray = {Hyphen("Sing", 1000), Hyphen("\r", 1100), Hyphen("C   G7", 1200), Hyphen("\r", 1300),
                      Hyphen("la", 1400),   Hyphen("\r", 1500), Hyphen("Intro:", 1600), Hyphen("\r", 1700),
                      Hyphen("lu", 1800),   Hyphen("\r", 1900), Hyphen("**** ", 2000),  Hyphen("\r", 2100),
                      Hyphen("lo", 2200),   Hyphen("", 60000)};
    F->HyphenArrayElements = 13;
    Play();
    TickAt(950);
    TickAt(1050);
    EXPECT_EQ(F->CurrentHyphen, 3);   // over the chord line and its break
    EXPECT_EQ(F->CurrentLine, 2);
    TickAt(1350);
    TickAt(1450);
    EXPECT_EQ(F->CurrentHyphen, 7);
    EXPECT_EQ(F->CurrentLine, 4);
    TickAt(1750);
    TickAt(1850);
    EXPECT_EQ(F->CurrentHyphen, 9);   // the placeholder line is next
    EXPECT_EQ(F->CurrentLine, 5);
    F->StopButtonClick();
}

namespace {
// One tempo event of Micros microseconds a quarter at tick Tick (4/4, 480 ticks a quarter) and a
// note at 1920 on channel 1.
TBytes TempoSong(int Tick, int Micros)
{
    const std::string Tempo{static_cast<char>(Micros >> 16), static_cast<char>((Micros >> 8) & 0xFF),
                            static_cast<char>(Micros & 0xFF)};
    return TSmfBuilder(480)
        .Track(TTrackBytes().Meta(static_cast<std::uint32_t>(Tick), 0x51, Tempo).End(3840 - static_cast<std::uint32_t>(Tick)))
        .Track(TTrackBytes().Ev(1920, {0x90, 60, 90}).Ev(480, {0x80, 60, 0}).End(0))
        .Bytes();
}

int TempoEventMicros()
{
    for (const TMyTrack& T : MainForm->MidiTrack)
        for (PtrMidiEvent E = T.TrkFirstEvent; E; E = E->NextEvent)
            if (E->Command == 0xFF && E->MType == 0x51 && E->Meta.size() == 3)
                return (std::uint8_t(E->Meta[0]) << 16) | (std::uint8_t(E->Meta[1]) << 8) | std::uint8_t(E->Meta[2]);
    return -1;
}
}

TEST_F(TransportTest, TempoButtonsRewriteTheSongAndKeepTheBarsTick)
{
    struct TCase { const char* Name; int Tick; int Micros; int Clicks; int Bpm; int EventMicros; };
    for (const TCase& C : {TCase{"OneSlower", 0, 500000, -1, 119, 504202},
                           TCase{"HeldAt25", 0, 2000000, -6, 25, 2400000},
                           // Entry 0 stands for the start; the late event takes entry 1.
                           TCase{"LateTempoEvent", 960, 600000, 1, 101, 594059}}) {
        SCOPED_TRACE(C.Name);
        Load(TempoSong(C.Tick, C.Micros));
        const auto NoteTime = [] {
            for (PtrMidiEvent E = MainForm->MidiTrack[1].TrkFirstEvent; E; E = E->NextEvent)
                if (E->Command == 0x90)
                    return static_cast<int>(E->TimePosition);
            return -1;
        };
        F->TrackBar->setValue(NoteTime());
        for (int I = 0; I < std::abs(C.Clicks); ++I)
            C.Clicks < 0 ? F->Tempo_MinusClick() : F->Tempo_PlusClick();
        EXPECT_EQ(GetTag(F->Tempo_Null), C.Clicks);
        EXPECT_EQ(TempoEventMicros(), C.EventMicros);
        EXPECT_EQ(F->SourceTempo.back().Tempo, C.Bpm);
        EXPECT_EQ(F->Tempo_Minus->FaceIndex(), C.Clicks < 0 ? 11 : 10);
        EXPECT_EQ(F->Tempo_Plus->FaceIndex(), C.Clicks > 0 ? 11 : 10);
        // Same tick (the note's), new time.
        EXPECT_EQ(MidiPlayer->TimePosition.load(), NoteTime());
        EXPECT_EQ(F->TrackBar->value(), NoteTime());
        EXPECT_EQ(F->TrackBar->maximum(), MidiPlayer->SongLength);

        F->Tempo_NullClick();   // back to the loaded tempo exactly
        EXPECT_EQ(TempoEventMicros(), C.Micros);
        EXPECT_EQ(GetTag(F->Tempo_Null), 0);
        EXPECT_EQ(F->Tempo_Minus->FaceIndex(), 10);
    }
}

TEST_F(TransportTest, TempoChangeWhilePlayingGoesToTheTick)
{
    Play();
    TickAt(1000);
    F->Tempo_PlusClick();
    EXPECT_EQ(MidiPlayer->State.load(), stPlaying) << "the hidden event list does not interrupt playback";
    EXPECT_TRUE(MidiPlayer->TempoChanged.load());
    TickAt(1100);
    EXPECT_FALSE(MidiPlayer->TempoChanged.load());
    EXPECT_EQ(TempoEventMicros(), 495868);   // 121 BPM
    F->StopButtonClick();
}

TEST_F(TransportTest, TransposeButtonsAndModes)
{
    F->IntelligentTransp_M = 2;
    F->IT_Mode1Click(3);   // not transposed: nothing
    EXPECT_EQ(F->IntelligentTransp_M, 2);

    F->Transpose_PlusClick();
    EXPECT_EQ(F->L_Transpose->text(), "1");
    EXPECT_EQ(MidiPlayer->TransposeNew, 1);
    EXPECT_EQ(F->Transpose_Plus->FaceIndex(), 11);
    EXPECT_EQ(F->IT_Mode[1]->FaceIndex(), 11);
    Play();
    TickAt(100);
    EXPECT_TRUE(WasSent({0x90, 61, 40}));

    // A mode change while playing silences the channels and plays on.
    MidiCapture::Clear();
    F->IT_Mode1Click(3);
    EXPECT_EQ(F->IntelligentTransp_M, 3);
    EXPECT_EQ(F->IT_Mode[2]->FaceIndex(), 11);
    EXPECT_EQ(F->IT_Mode[1]->FaceIndex(), 10);
    EXPECT_TRUE(WasSent({0xB0, 120, 0}));
    EXPECT_TRUE(WasSent({0xB0, 123, 0}));
    EXPECT_EQ(MidiPlayer->State.load(), stPlaying);
    F->StopButtonClick();

    F->Transpose_NullClick();
    EXPECT_EQ(F->L_Transpose->text(), "0");
    for (int I = 0; I < 4; ++I)
        EXPECT_EQ(F->IT_Mode[I]->FaceIndex(), 10);
    for (int I = 0; I < 12; ++I)
        F->Transpose_MinusClick();
    EXPECT_EQ(GetTag(F->Transpose_Null), -9) << "held at the limit";
}

TEST_F(TransportTest, ControllerSlidersSendWriteOrWait)
{
    F->SetMidiChannel(0);
    ASSERT_EQ(F->ActiveMidiIndex, 0);
    QSlider* Pan = F->Mixer->TB_Panorama;
    QLabel* PanLabel = F->Mixer->ControllerRows[0].Value;
    for (const auto& [Position, Shown] : {std::pair(0, "-64"), std::pair(127, "63")}) {
        SCOPED_TRACE(Position);
        MidiCapture::Clear();
        Pan->setValue(Position);
        EXPECT_EQ(PanLabel->text(), Shown);
        EXPECT_TRUE(WasSent({0xB0, 10, static_cast<std::uint8_t>(Position)})) << "the raw position goes out";
        EXPECT_EQ(F->MidiData[0].CtrlArray[10].Event->Value[2], Position);
    }
    EXPECT_TRUE(F->AutoBackupChanged);

    // Stopped without the driver: only the last reverb waits; the switched-off anchor comes on.
    PtrMidiEvent Reverb = F->MidiData[0].CtrlArray[91].Event;
    ASSERT_TRUE(Reverb);
    EXPECT_EQ(Reverb->DLength, 0);
    F->GrabMidiDriver = false;
    MidiCapture::Clear();
    F->Mixer->TB_Reverb->setValue(20);
    F->Mixer->TB_Reverb->setValue(30);
    EXPECT_TRUE(MidiCapture::Messages().empty());
    EXPECT_EQ(MidiPlayer->Realtime[0].PendingCtrl[91], 30);
    EXPECT_EQ(Reverb->DLength, 3);
    EXPECT_EQ(Reverb->Value[2], 30);

    // A strip without the controller in the song: the label only.
    F->AutoBackupChanged = false;
    F->GrabMidiDriver = true;
    F->ActiveMidiIndex = 5;
    MidiCapture::Clear();
    F->Mixer->TB_Chorus->setValue(50);
    EXPECT_EQ(F->Mixer->ControllerRows[3].Value->text(), "50");
    EXPECT_TRUE(MidiCapture::Messages().empty());
    EXPECT_FALSE(F->AutoBackupChanged);
    EXPECT_EQ(MidiPlayer->Realtime[5].PendingCtrl[93], -1);
}

TEST(TransportSynth, PlayClickPlaysOnTheBuiltInSynthesizer)
{
    setenv("TESSARINE_SYNTH_DRIVER", "file", 0);
    TTempRegistry Registry;
    QTemporaryDir Dir;
    TScriptedDialogsGuard Script;
    TApplicationObjects Objects;
    Objects.CreateAll();
    MainForm->MidiRouting[0].OutputDevID = MidiSynthDeviceID;
    const QString Path = Dir.filePath("Synth.mid");
    {
        QFile File(Path);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        const TBytes Song = TransportSong();
        File.write(reinterpret_cast<const char*>(Song.data()), static_cast<qint64>(Song.size()));
    }
    MainForm->DoOpenMidifile(Path);
    ASSERT_TRUE(MainForm->MidiFileLoaded);
    MainForm->PlayButton->click();
    EXPECT_EQ(MidiPlayer->State.load(), stPlaying);
    ASSERT_FALSE(MidiPlayer->MidiOutputArray.empty());
    ASSERT_TRUE(MidiPlayer->MidiOutputArray[0]);
    EXPECT_EQ(MidiPlayer->MidiOutputArray[0]->DeviceID(), MidiSynthDeviceID);
    EXPECT_TRUE(MidiPlayer->MidiOutputArray[0]->IsOpen());
    EXPECT_TRUE(MidiPlayer->PortErrors().isEmpty());
    EXPECT_TRUE(Script->MessageTexts().isEmpty());
    MainForm->StopButton->click();
    EXPECT_EQ(MidiPlayer->State.load(), stStopped);
    EXPECT_EQ(MainForm->PlayButton->FaceIndex(), 15);
}

TEST(GSDelay, TimesAndMessages)
{
    for (const auto& [Position, Ms] : {std::pair(70, 50), std::pair(80, 100), std::pair(81, 110), std::pair(90, 200),
                                       std::pair(105, 500), std::pair(109, 700), std::pair(114, 950), std::pair(115, 999)}) {
        SCOPED_TRACE(Position);
        EXPECT_EQ(DelayTimeMs(Position), Ms);
    }
    EXPECT_EQ(GSDelayMessage(false, 70), std::string("\x41\x10\x42\x12\x40\x01\x52\x46\x27\xF7", 10));
    EXPECT_EQ(GSDelayMessage(false, 109)[8], 0) << "40 01 52 6D add up to 100 hex";
    EXPECT_EQ(GSDelayMessage(true, 80), std::string("\x41\x10\x42\x12\x40\x01\x59\x50\x16\xF7", 10));
}

TEST_F(TransportTest, DelaySlidersWriteTheSongAndLeaveTheLastMessagePending)
{
    F->GrabMidiDriver = false;
    QSlider* Time = F->Mixer->DelayTimeSysex;
    QSlider* Feedback = F->Mixer->DelayFeedbackSysex;
    // Without the song's delay events the message still waits for the start.
    Time->setValue(109);
    EXPECT_EQ(F->findChild<QLabel*>("L_DelayTimeSysex")->text(), "700");
    EXPECT_EQ(MidiPlayer->RealtimeSysex, GSDelayMessage(false, 109));

    TypMidiEvent Event{};
    F->RolandDelayFeedbackSysexEvent = &Event;
    Feedback->setValue(80);
    EXPECT_EQ(F->findChild<QLabel*>("L_DelayFeedbackSysex")->text(), "16");
    EXPECT_EQ(MidiPlayer->RealtimeSysex, GSDelayMessage(true, 80)) << "one slot: the feedback replaced the time";
    EXPECT_EQ(Event.Meta, GSDelayMessage(true, 80));
    EXPECT_EQ(Event.DLength, 10);
    EXPECT_TRUE(MidiCapture::Messages().empty());

    // With the driver held open the message goes out at once.
    F->GrabMidiDriver = true;
    Feedback->setValue(90);
    EXPECT_TRUE(WasSent({0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x01, 0x59, 0x5A, 0x0C, 0xF7}));
    F->RolandDelayFeedbackSysexEvent = nullptr;
}

// Switch lists are read from entry 0; the dialogs leave entry 0 empty, which is stepped over.
TEST(TransportTexts, VocalHarmonySwitchesDueAndAfterALocate)
{
    TSongFields Song;
    std::vector<TypMidiEvent> Store(3);
    for (std::size_t I = 0; I < Store.size(); ++I)
        Store[I].TimePosition = 1000 * static_cast<int>(I + 1);   // 1000, 2000, 3000
    for (const bool FromZero : {true, false}) {
        SCOPED_TRACE(FromZero ? "filled from entry 0" : "entry 0 empty");
        Song.GenosVocalHarmonySwitchArray.fill(nullptr);
        const int First = FromZero ? 0 : 1;
        for (int I = 0; I < 3; ++I)
            Song.GenosVocalHarmonySwitchArray[static_cast<std::size_t>(First + I)] = &Store[static_cast<std::size_t>(I)];
        Song.GenosVocalHarmonySwitchArrayElm = First + 3;
        RewindVocalSwitches(Song, 87);

        // Playback: at most one a call, each once, only when its time has passed.
        EXPECT_EQ(DueVocalSwitch(Song, 87, 1000), nullptr);
        EXPECT_EQ(DueVocalSwitch(Song, 87, 2500), &Store[0]);
        EXPECT_EQ(DueVocalSwitch(Song, 87, 2500), &Store[1]);
        EXPECT_EQ(DueVocalSwitch(Song, 87, 2500), nullptr);
        EXPECT_EQ(DueVocalSwitch(Song, 87, 9000), &Store[2]);
        EXPECT_EQ(DueVocalSwitch(Song, 87, 9000), nullptr);
        EXPECT_EQ(DueVocalSwitch(Song, 74, 9000), nullptr) << "another model's list";

        // A locate sends the switch in force there, once; before the first nothing.
        EXPECT_EQ(LocatedVocalSwitch(Song, 87, 1500), &Store[0]);
        EXPECT_EQ(LocatedVocalSwitch(Song, 87, 1800), nullptr) << "the index did not move";
        EXPECT_EQ(DueVocalSwitch(Song, 87, 2500), &Store[1]);
        EXPECT_EQ(LocatedVocalSwitch(Song, 87, 500), nullptr);
        EXPECT_EQ(Song.GenosVocalHarmonySwitchArrayIdx, First + 2) << "left as it was";
        EXPECT_EQ(LocatedVocalSwitch(Song, 87, 3500), &Store[2]);
    }
    Song.GenosVocalHarmonySwitchArrayElm = 99;   // a count beyond the list reads only the list
    EXPECT_EQ(LocatedVocalSwitch(Song, 87, 99999), &Store[2]);
}

TEST_F(TransportTest, VocalHarmonySwitchesGoToPortZeroWhilePlaying)
{
    F->MidiRouting[0].InstrumValue = 80;   // PSR-S970
    F->UseYamahaVocalHarmony = true;
    TypMidiEvent On;
    On.Meta = std::string("\x43\x10\x4C\x04\x00\x0C\x40\xF7", 8);
    On.TimePosition = 100;
    TypMidiEvent Off = On;
    Off.Meta[6] = 0x7F;
    Off.TimePosition = 3000;
    F->PSRS970VocalHarmonySwitchArray[0] = &On;
    F->PSRS970VocalHarmonySwitchArray[1] = &Off;
    F->PSRS970VocalHarmonySwitchArrayElm = 2;
    const TBytes OnBytes{0xF0, 0x43, 0x10, 0x4C, 0x04, 0x00, 0x0C, 0x40, 0xF7};
    const TBytes OffBytes{0xF0, 0x43, 0x10, 0x4C, 0x04, 0x00, 0x0C, 0x7F, 0xF7};
    Play();
    TickAt(500);
    EXPECT_TRUE(WasSent(OnBytes));
    EXPECT_FALSE(WasSent(OffBytes));
    F->StopButtonClick();
    MidiCapture::Clear();
    F->TrackBar->setValue(3500);   // a locate past the second switch sends it
    EXPECT_TRUE(WasSent(OffBytes));
    F->StopButtonClick();          // the second stop starts the list again
    EXPECT_EQ(F->PSRS970VocalHarmonySwitchArrayIdx, 0);
    F->PSRS970VocalHarmonySwitchArray.fill(nullptr);
}

TEST_F(TransportTest, PlayingLocksThePluginsAudioDeviceOnlyWhileTheirStreamRuns)
{
    F->VSTiEnabled = true;
    VSTiForm->AudioPlaying = VSTiForm->VSTiLoaded = true;
    Play();
    EXPECT_FALSE(VSTiForm->CB_AudioDevice->isEnabled());
    F->StopButtonClick();
    EXPECT_TRUE(VSTiForm->CB_AudioDevice->isEnabled());
    VSTiForm->VSTiLoaded = false;   // no plug-in: the device stays free
    Play();
    EXPECT_TRUE(VSTiForm->CB_AudioDevice->isEnabled());
    F->StopButtonClick();
    VSTiForm->AudioPlaying = false;
}
