// The mixer's strips on a loaded song, with the player sending to the capture port.
#include "app/QV_Mixer.h"
#include "app/QV_RangeSlider.h"
#include "app/QV_Tag.h"
#include "ChannelFixture.h"
#include "drums/QV_DrumsSec.h"
#include "editors/QV_CopyRange.h"
#include "editors/QV_DeleteRange.h"
#include "editors/QV_EventListModel.h"
#include "editors/QV_ListEditor.h"
#include "effects/QV_EffectWindows.h"
#include "platform/Checked.h"
#include "patches/QV_Patches.h"
#include "patches/QV_VoiceBrowser.h"
#include "patches/QV_VoiceBrowsers.h"
#include "platform/JackMidi.h"
#include "platform/MidiPorts.h"
#include "support/JackServer.h"
#include "playback/QV_VirtualKeys.h"
#include "song/QV_Data.h"
#include "song/QV_Waiting.h"
#include "ui/QV_FormKit.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace {
std::vector<TBytes> Captured()
{
    std::vector<TBytes> Out;
    for (const TCapturedMidi& M : MidiCapture::Messages())
        Out.push_back(M.Bytes);
    return Out;
}

// The two messages that silence a channel on status S.
std::vector<TBytes> Silenced(std::uint8_t S)
{
    return {{S, 120, 0}, {S, 123, 0}};
}

PtrMidiEvent EventWithMeta(std::vector<TypMidiEvent>& Store, const std::string& Meta)
{
    Store.emplace_back();
    Store.back().Meta = Meta;
    return &Store.back();
}

// 480 ticks a quarter at 120 bpm in 4/4: a measure is 2000 ms; the last note ends in measure 8.
// Channels 1, 2, 3 and 5 play; channel 1 has volume 100 and pan 0, channel 5 volume 80.
TBytes FixtureSong()
{
    return TSmfBuilder(480)
        .Track(TTrackBytes().Meta(0, 0x51, std::string("\x07\xA1\x20", 3)).Meta(0, 0x58, std::string("\x04\x02\x18\x08", 4)).End(15360))
        .Track(TTrackBytes()
                   .Ev(0, {0xB0, 7, 100})
                   .Ev(0, {0xB0, 10, 0})
                   .Ev(0, {0x90, 60, 40})
                   .Ev(240, {0x80, 60, 0})
                   .Ev(240, {0x90, 62, 70})
                   .Ev(240, {0x80, 62, 0})
                   .Ev(240, {0x90, 64, 100})
                   .Ev(240, {0x80, 64, 0})
                   .End(14400))
        .Track(TTrackBytes().Ev(0, {0x91, 60, 90}).Ev(240, {0x81, 60, 0}).Ev(3600, {0x91, 62, 90}).Ev(240, {0x81, 62, 0}).End(0))
        .Track(TTrackBytes().Ev(0, {0x92, 50, 64}).Ev(240, {0x82, 50, 0}).Ev(14640, {0x92, 52, 64}).Ev(240, {0x82, 52, 0}).End(0))
        .Track(TTrackBytes().Ev(0, {0xB4, 7, 80}).Ev(0, {0x94, 67, 90}).Ev(240, {0x84, 67, 0}).End(0))
        .Bytes();
}
}

class MixerTest : public TCaptureChannelTest
{
protected:
    TMixer* M = nullptr;

    void SetUp() override
    {
        TChannelTest::SetUp();
        M = F->Mixer;
        M->Sleep = [](int) {};
        M->TempoWait = [](int) {};
        F->GrabMidiDriver = false;
    }
    // Loads the fixture with port 0 on the capture port; nothing captured or waiting yet.
    void LoadFixture()
    {
        LoadOnCapture(FixtureSong());
        WaitingCalls().clear();
    }
    // One tick as the timer runs it, with the clock at Time ms of the song.
    void TickAt(int Time)
    {
        MidiPlayer->State = stPlaying;
        MidiPlayer->PlayerTimerTag = 0;
        MidiPlayer->StartTime = static_cast<std::int64_t>(timeGetTime()) - Time;
        MidiPlayer->PlayerTimerTimer();
    }
    int Bitmap(const QWidget* W) const { return W->property("BitmapIndex").toInt(); }
    std::vector<int> NoteOnVelocities(int Track, int Channel) const
    {
        std::vector<int> Out;
        for (PtrMidiEvent E = F->MidiTrack[Track].TrkFirstEvent; E; E = E->NextEvent)
            if (E->Command == 0x90 + Channel)
                Out.push_back(E->Value[2]);
        return Out;
    }
};

// --- Routines without a window ---

TEST(MixerRoutines, ControllerPanelHeightFollowsTheModelGroup)
{
    const struct { int Value; bool AutoSysex; int Height; } Cases[] = {
        {0, false, 99}, {22, true, 277}, {22, false, 229}, {71, true, 200}, {87, true, 229}, {108, false, 229}, {50, true, 99}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Value);
        EXPECT_EQ(ControllerPanelHeight(C.Value, C.AutoSysex), C.Height);
    }
}

TEST(MixerRoutines, PartEQMappingsReadBytesAndSkipUnboundOrShortEvents)
{
    std::vector<TypMidiEvent> Store;
    Store.reserve(32);
    auto Bytes = [&](std::initializer_list<int> Values) {
        std::string S;
        for (int V : Values)
            S += static_cast<char>(V);
        return EventWithMeta(Store, S);
    };
    // Motif: frequency bytes 1 and 16 are 144; entry 7 holds the output assignment 9.
    const PtrMidiEvent MotifFreq = Bytes({0, 0, 0, 0, 0, 0, 0, 1, 16});
    const PtrMidiEvent MotifAssign = Bytes({0, 0, 0, 0, 0, 0, 0, 9});
    std::array<PtrMidiEvent, 9> Motif{MotifFreq, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, MotifAssign};
    const TPartEQValues ES = ReadPartEQ(TPartEQMapping::MotifES, Motif);
    EXPECT_EQ(ES.Sliders, (std::vector<std::pair<QString, int>>{{"EQBassFrequency", 144}}));
    EXPECT_EQ(ES.OutputAssign, "Assignable Output 3+4");
    EXPECT_EQ(ReadPartEQ(TPartEQMapping::MotifXS, Motif).OutputAssign, "Output L+R");

    // Korg gains are signed 7-bit values.
    std::string Korg(20, '\0');
    Korg[15] = 63;
    Korg[17] = 64;
    Korg[19] = 127;
    const std::array<PtrMidiEvent, 1> KorgEntries{EventWithMeta(Store, Korg)};
    EXPECT_EQ(ReadPartEQ(TPartEQMapping::Korg, KorgEntries).Sliders,
              (std::vector<std::pair<QString, int>>{{"EQLowGain", 63}, {"EQMidGain", -64}, {"EQHiGain", -1}}));

    // Integra-7 route window: assignment 12 is not in the table; sliders in their order.
    std::array<PtrMidiEvent, 9> Integra{};
    Integra[8] = Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 12});
    Integra[0] = Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 17});
    const TPartEQValues Route = ReadPartEQ(TPartEQMapping::Integra7Route, Integra);
    EXPECT_EQ(Route.OutputAssign, "Stereo Output A");
    EXPECT_EQ(Route.Sliders, (std::vector<std::pair<QString, int>>{{"EQHiFreq", 17}}));

    // Yamaha: entry 1 too short, entry 3 unbound: only the readable sliders are set.
    const std::array<PtrMidiEvent, 6> Yamaha{Bytes({0, 0, 0, 0, 0, 0, 5}), Bytes({0, 0, 0}), Bytes({0, 0, 0, 0, 0, 0, 7}),
                                             nullptr, nullptr, nullptr};
    EXPECT_EQ(ReadPartEQ(TPartEQMapping::Yamaha, Yamaha).Sliders,
              (std::vector<std::pair<QString, int>>{{"EQBassFrequency", 5}, {"EQTrebleFrequency", 7}}));
    EXPECT_TRUE(ReadPartEQ(TPartEQMapping::MotifXS, std::array<PtrMidiEvent, 9>{}).Sliders.empty());
}

TEST(MixerRoutines, MasterFaderScalesFromTheReferenceAndLeavesChannelsWithoutVolume)
{
    const struct { int Reference, Snapshot, Master; std::optional<int> Position; } Cases[] = {
        {100, 100, 20, 120}, {100, 50, 20, 60}, {100, 100, 32, 127}, {100, 50, 32, 66}, {100, 50, -32, 34},
        {10, 1, -9, 1},   // never below 1
        {100, -1, 20, std::nullopt}, {100, 0, 20, std::nullopt}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Snapshot << " at " << C.Master);
        EXPECT_EQ(MasterFaderPosition(C.Reference, C.Snapshot, C.Master), C.Position);
    }
}

TEST(MixerRoutines, VelocityRemapMapsSourceRangeOntoTargetWithin1To127)
{
    const struct { int Org, OrgMin, OrgRange, NewMin, NewRange, Random, Velocity; } Cases[] = {
        {70, 40, 60, 20, 60, 0, 50}, {40, 40, 60, 20, 60, 0, 20}, {100, 40, 60, 20, 60, 0, 80},
        {41, 40, 60, 64, 63, 0, 65}, {99, 40, 60, 64, 63, 0, 125},
        {70, 40, 60, 40, 60, 0, 70},                        // back to the source range: unchanged
        {50, 50, 0, 30, 10, 7, 37}, {50, 50, 0, 30, 0, 0, 30},   // one source velocity: random
        {10, 40, 60, 1, 126, 0, 1}, {127, 40, 60, 64, 63, 0, 127}};   // outside the source range: clamped
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Org);
        EXPECT_EQ(RemapVelocity(C.Org, C.OrgMin, C.OrgRange, C.NewMin, C.NewRange, C.Random), C.Velocity);
    }
}

TEST(MixerRoutines, LoopTimesFromMeasuresOverTheTimeZones)
{
    TSongFields Song;
    Song.SourceTimeBase = 480;
    Song.MTB_Length = 3;
    TTimeZone First;
    First.Measure = 1;
    First.Beat = 1;
    First.TS_Numerator = 4;
    First.TS_Denominator = 4;
    First.TempoComp = 500.0 / 480.0;
    TTimeZone Last = First;
    Last.Measure = 33;
    Last.Time = 64000;
    Song.TimeZone = {First, Last};
    Song.TimeZoneElements = 2;
    const struct { int Start, Length, LoopStart, LoopEnd; bool AtBegin, AtEnd; } Cases[] = {
        {5, 4, 8000, 16000, false, false}, {1, 4, 0, 8000, false, false}, {40, 4, 0, 64000, true, true},
        {5, 99, 8000, 64000, false, true}, {32, 1, 62000, 64000, false, false}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Start);
        const TLoopTimes T = CalculateLoopTimes(Song, C.Start, C.Length, 64000);
        EXPECT_EQ(T.Start, C.LoopStart);
        EXPECT_EQ(T.End, C.LoopEnd);
        EXPECT_EQ(T.StartAtSongBegin, C.AtBegin);
        EXPECT_EQ(T.EndAtSongEnd, C.AtEnd);
    }
}

TEST(MixerRoutines, RangeSliderKeepsTheThumbsInOrderAndNotifiesOnlyChanges)
{
    TRangeSlider S;
    S.SetRange(1, 127);
    S.SetMaxPosition(100);
    S.SetMinPosition(40);
    std::vector<int> Min;
    QObject::connect(&S, &TRangeSlider::MinPosChange, [&](int V) { Min.push_back(V); });
    S.SetMinPosition(40);
    S.SetMinPosition(120);   // held at the upper thumb
    EXPECT_EQ(S.MinPosition(), 100);
    EXPECT_EQ(Min, std::vector<int>{100});
}

// --- Active channel ---

TEST_F(MixerTest, LoadMakesTheFirstActiveStripActiveWithItsControllerValues)
{
    LoadFixture();
    EXPECT_EQ(F->ActiveMidiIndex, 0);
    EXPECT_EQ(Bitmap(F->TB_Volume[0]), 3);
    EXPECT_FALSE(F->L_MChannel[0]->isHidden());
    EXPECT_EQ(M->TB_Panorama->value(), 0);
    EXPECT_EQ(F->findChild<QLabel*>("L_Panorama")->text(), "-64");
    EXPECT_EQ(F->L1_ActiveMidiIndex->text(), "Active midi channel: 1");

    EXPECT_THROW(F->SetMidiChannel(16), ERangeError);
    EXPECT_THROW(F->SetControllerPanelHeight(100), ERangeError);
    // Channel 4 (index 3) has no events: refused, the keyboard keeps its channel.
    VirtualKeysForm->PlayOctave = 2;
    F->SetMidiChannel(3);
    EXPECT_EQ(F->ActiveMidiIndex, 0);
    EXPECT_EQ(VirtualKeysForm->PlayOctave, 2);

    // Strip 4 plays on channel 3 (a swapped label): the label turns red, the panel shows its values.
    F->L_MidiChannels[4]->setText("3");
    F->MidiData[4].CtrlArray[11] = {F->MidiData[4].CtrlArray[7].Event, 90};
    F->SetMidiChannel(4);
    EXPECT_EQ(F->ActiveMidiChannel, 2);
    EXPECT_EQ(VirtualKeysForm->MidiChannel, 2);
    EXPECT_EQ(VirtualKeysForm->MidiIndex, 4);
    EXPECT_EQ(Bitmap(F->TB_Volume[0]), 1);
    EXPECT_EQ(Bitmap(F->TB_Volume[4]), 3);
    EXPECT_EQ(FontColor(F->L_MidiChannels[4]), QColor(255, 0, 0));
    EXPECT_EQ(FontColor(F->L_MidiChannels[2]), QColor(76, 87, 97));
    EXPECT_EQ(M->TB_Expression->value(), 90);
    EXPECT_EQ(M->TB_Controller94->value(), 0);
    EXPECT_EQ(F->findChild<QLabel*>("L_Ctrl94")->text(), "0");
    EXPECT_TRUE(MidiCapture::Messages().empty()) << "making a strip active sends nothing";

    // Again for the active strip: only the keyboard's octave comes back to 0.
    VirtualKeysForm->PlayOctave = 1;
    {
        const QSignalBlocker Shown(M->TB_Expression);   // a slider moved without storing the value
        M->TB_Expression->setValue(5);
    }
    F->SetMidiChannel(4);
    EXPECT_EQ(VirtualKeysForm->PlayOctave, 0);
    EXPECT_EQ(M->TB_Expression->value(), 5);
    F->ActiveMidiIndex = -1;
    F->SetMidiChannel(4);
    EXPECT_EQ(M->TB_Expression->value(), 90);
}

TEST_F(MixerTest, RoutingPanelShowsWithSeveralPortsAndThePartEQWindowOfPortZerosModel)
{
    LoadFixture();
    F->MultiMidi = true;
    F->MidiRouteElements = 2;
    F->MidiRouting[0].Instrument = "Yamaha Tyros 4";
    F->MidiRouting[0].InstrumValue = 62;
    F->MidiRouting[0].OutputName = "Out A";
    F->AutoSysex = true;
    F->YamahaDSPsEnabled = true;
    // The part-EQ window as the effect editors will make it.
    TEffectForm* Window = new TEffectForm;
    EffectForm("Tyros4MultiPartForm") = Window;
    auto* Caption = Named(new QLabel(Window), "L_MidiChannel");
    auto* Bass = Named(new QSlider(Window), "EQBassFrequency");
    Bass->setRange(0, 127);
    std::vector<bool> SettingValues;
    QObject::connect(Bass, &QSlider::valueChanged, [&] { SettingValues.push_back(Window->property("SettingValues").toBool()); });
    std::vector<TypMidiEvent> Store(1);
    Store[0].Meta = std::string("\x43\x10\x4C\x08\x01\x00\x33", 7);
    F->Tyros4MultiPart[0][0] = &Store[0];

    F->ActiveMidiIndex = -1;
    F->SetMidiChannel(0);
    EXPECT_FALSE(F->Panel_MidiRouting->isHidden());
    EXPECT_TRUE(F->L3_ActiveInstrument->isHidden());
    EXPECT_EQ(F->L_MidiRouting->text(), "Yamaha Tyros 4");
    EXPECT_EQ(F->L_MidiRouting->toolTip(), "\"Yamaha Tyros 4\" on MIDI output \"Out A\"");
    EXPECT_TRUE(Caption->text().startsWith("Ch 1 - "));
    EXPECT_EQ(Bass->value(), 0x33);
    EXPECT_EQ(SettingValues, std::vector<bool>{true});
    EXPECT_EQ(F->Panel_Controllers->height(), F->DPICalc(229));

    F->MidiRouting[0].VSTi = true;   // a software instrument shows its output name
    F->MidiRouteElements = 1;
    F->ActiveMidiIndex = -1;
    F->SetMidiChannel(0);
    EXPECT_EQ(F->L_MidiRouting->text(), "Out A");
    EXPECT_TRUE(F->Panel_MidiRouting->isHidden());
    EffectForm("Tyros4MultiPartForm") = nullptr;
    delete Window;
}

// --- Faders ---

TEST_F(MixerTest, FaderWritesTheSongAndSendsOrKeepsThePendingVolumeInItsOwnSlot)
{
    LoadFixture();
    const PtrMidiEvent Volume = F->MidiData[0].CtrlArray[7].Event;
    ASSERT_TRUE(Volume);
    F->GrabMidiDriver = true;
    F->TB_Volume[0]->setValue(90);
    EXPECT_EQ(Captured(), (std::vector<TBytes>{{0xB0, 7, 90}}));
    EXPECT_EQ(Volume->Value[2], 90);
    EXPECT_EQ(F->MidiData[0].CtrlArray[7].Value, 90);
    EXPECT_EQ(F->FL_Volume[0]->text(), "90");
    EXPECT_TRUE(F->AutoBackupChanged);

    // Stopped without the driver grab: nothing goes out; strip 1, swapped onto channel 3, keeps
    // the value in its own slot, so the next start sends it on the slot's channel.
    F->GrabMidiDriver = false;
    MidiCapture::Clear();
    F->L_MidiChannels[1]->setText("3");
    MidiPlayer->Realtime[1].OutChannel = 2;
    const PtrMidiEvent Off = F->MidiData[1].CtrlArray[7].Event;
    ASSERT_TRUE(Off);
    Off->DLength = 0;   // switched off: the fader switches it on again
    F->TB_Volume[1]->setValue(77);
    EXPECT_TRUE(Captured().empty());
    EXPECT_EQ(MidiPlayer->Realtime[1].PendingVolume, 77);
    EXPECT_EQ(MidiPlayer->Realtime[2].PendingVolume, -1);
    EXPECT_EQ(Off->DLength, 3);
    MidiPlayer->PreparePlay();
    const std::vector<TBytes> Sent = Captured();
    EXPECT_NE(std::find(Sent.begin(), Sent.end(), TBytes{0xB2, 7, 77}), Sent.end());

    // Inactive channel: the fader moves, nothing else.
    MidiCapture::Clear();
    F->TB_Volume[3]->setValue(20);
    EXPECT_EQ(F->MidiData[3].CtrlArray[7].Value, 255);
    EXPECT_TRUE(Captured().empty());
}

TEST_F(MixerTest, FaderOfADrumEditorChannelForcedTo10SendsOnChannel10)
{
    LoadFixture();
    MidiPlayer->State = stPlaying;
    DrumsSecForm->DrumMidiChannel = 2;
    DrumsSecForm->ForceToChannel10 = true;
    F->TB_Volume[2]->setValue(55);
    DrumsSecForm->DrumMidiChannel = 16;
    DrumsSecForm->ForceToChannel10 = false;
    EXPECT_EQ(Captured(), (std::vector<TBytes>{{0xB9, 7, 55}}));
}

TEST_F(MixerTest, MasterFaderScalesChannelsWithVolumeAndSpringsBack)
{
    LoadFixture();
    MidiPlayer->State = stPlaying;
    F->TB_Volume[3]->setValue(33);   // channel 4 has no events: its fader must stay
    M->TB_MasterVolMouseDown();
    EXPECT_EQ(GetTag(M->TB_MasterVol), 0);   // volume 100 on strip 0 is the reference
    M->TB_MasterVol->setValue(20);
    EXPECT_EQ(F->TB_Volume[0]->value(), 120);
    EXPECT_EQ(F->TB_Volume[4]->value(), 96);   // 80 scaled by 120/100
    EXPECT_EQ(F->TB_Volume[3]->value(), 33);
    const std::vector<TBytes> Sent = Captured();
    EXPECT_NE(std::find(Sent.begin(), Sent.end(), TBytes{0xB4, 7, 96}), Sent.end());
    M->TB_MasterVolMouseUp();
    EXPECT_EQ(M->TB_MasterVol->value(), 0);
    EXPECT_EQ(F->TB_Volume[0]->value(), 120);

    // Double-clicking a value label sets 100; the change does the rest.
    M->FL_Volume00DblClick(4);
    EXPECT_EQ(F->FL_Volume[4]->text(), "100");

    // A right click on the fader of a channel without a program change only makes it active.
    M->TB_Volume00MouseDown(2, Qt::RightButton);
    EXPECT_EQ(F->ActiveMidiIndex, 2);
    EXPECT_TRUE(WaitingCalls().isEmpty());
}

TEST_F(MixerTest, FaderShowsItsNewValueInTheEventListWhenTheListShowsItsEvent)
{
    LoadFixture();
    TEventListModel& Model = *EventListForm->Model;
    const PtrMidiEvent Volume = F->MidiData[0].CtrlArray[7].Event;
    int Resets = 0;
    QObject::connect(&Model, &QAbstractItemModel::modelReset, [&] { ++Resets; });
    const struct { int Filter; bool Refreshed; } Cases[] = {{0, true}, {3, true}, {1, false}};   // all, controllers, notes
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Filter);
        EventListForm->CB_Filter->setCurrentIndex(C.Filter);
        EventListForm->ShowEventsOnTrack(1);
        Resets = 0;
        F->TB_Volume[0]->setValue(F->TB_Volume[0]->value() == 90 ? 91 : 90);
        EXPECT_EQ(Resets > 0, C.Refreshed);
        if (C.Refreshed) {
            int Row = 0;
            while (Model.RowAt(Row) && Model.RowAt(Row)->Event != Volume)
                ++Row;
            ASSERT_TRUE(Model.RowAt(Row));
            EXPECT_TRUE(Model.CellText(Row, 7).contains(QString::number(Volume->Value[2])))
                << Model.CellText(Row, 7).toStdString();
        }
    }
    EventListForm->ShowingTrack = -1;
}

TEST_F(MixerTest, ResetSendsOnlyInThePassesItsStateAllows)
{
    LoadFixture();
    M->Btn_ResetClick();   // stopped, no driver grab
    EXPECT_TRUE(Captured().empty());
    EXPECT_EQ(GetTag(M->Btn_Reset), 0);

    MidiPlayer->State = stPlaying;
    F->GrabMidiDriver = true;
    DrumsSecForm->DrumMidiChannel = 2;
    M->Btn_ResetClick();
    DrumsSecForm->DrumMidiChannel = 16;
    const std::vector<TBytes> Sent = Captured();
    auto Count = [&](const TBytes& B) { return std::count(Sent.begin(), Sent.end(), B); };
    EXPECT_EQ(Count({0xE0, 0, 64}), 2);
    EXPECT_EQ(Count({0xB4, 123, 0}), 2);
    EXPECT_EQ(Count({0xB2, 120, 0}), 1) << "the drum editor's channel is left out of the second pass";
    EXPECT_EQ(Count({0xB3, 120, 0}), 0) << "inactive channel";
    EXPECT_EQ(Sent.size(), 4u * 3 * 2 - 3);
}

TEST_F(MixerTest, DisplayVolumeDrivesTheVisibleGaugeSet)
{
    F->DisplayVolume(5, 90);
    EXPECT_EQ(F->Vol1Gauge[5]->value(), 90);
    F->DisplayVolume(16, 90);   // no such strip: nothing
    for (QProgressBar* G : F->Vol2Gauge)
        G->show();
    F->DisplayVolume(5, 30);
    EXPECT_EQ(F->Vol2Gauge[5]->value(), 30);
    EXPECT_EQ(M->LevelGauge(5), F->Vol2Gauge[5]);
}

// --- Mute and solo ---

TEST_F(MixerTest, MuteSilencesItsChannelAndThePlayerSkipsItsNotes)
{
    LoadFixture();
    MidiPlayer->State = stPlaying;
    F->L_MidiChannels[4]->setText("5");
    M->Btn_Mute00MouseDown(4, Qt::LeftButton, {});
    EXPECT_EQ(Captured(), Silenced(0xB4));
    EXPECT_TRUE(F->MidiData[4].Mute);
    EXPECT_EQ(Bitmap(F->Btn_Mute[4]), 8);
    EXPECT_EQ(F->ActiveMidiIndex, 4);

    MidiCapture::Clear();
    TickAt(0);
    for (const TBytes& B : Captured())
        EXPECT_NE(B[0], 0x94) << "no note of the muted channel";
    const std::vector<TBytes> Sent = Captured();
    EXPECT_NE(std::find(Sent.begin(), Sent.end(), TBytes{0x91, 60, 90}), Sent.end());

    MidiCapture::Clear();
    M->Btn_Mute00MouseDown(4, Qt::LeftButton, {});   // unmuting sends nothing
    EXPECT_TRUE(Captured().empty());
    EXPECT_EQ(Bitmap(F->Btn_Mute[4]), 6);

    // Inactive strip, right button (the delete question), Ctrl-click: nothing sent.
    M->Btn_Mute00MouseDown(3, Qt::LeftButton, {});
    M->Btn_Mute00MouseDown(4, Qt::RightButton, {});
    EXPECT_EQ(WaitingCalls(), QStringList{"DeleteMidiIndex 4"});
    EXPECT_FALSE(F->MidiData[4].Mute);
    F->MidiData[0].Mute = true;
    M->Btn_Mute00MouseDown(1, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_FALSE(F->MidiData[0].Mute);
    EXPECT_TRUE(Captured().empty());
}

TEST_F(MixerTest, SoloMutesTheOthersAndTheLastSoloBringsBackTheMutes)
{
    LoadFixture();
    MidiPlayer->State = stPlaying;
    M->DoMute(1);   // label "2"
    M->DoMute(4);   // label "5"
    MidiCapture::Clear();
    M->Btn_Solo00MouseDown(2, Qt::RightButton, {});   // any button solos
    EXPECT_TRUE(F->MidiData[2].Solo);
    for (int C = 0; C < 16; ++C) {
        EXPECT_EQ(F->MidiData[C].Mute, C != 2) << C;
        EXPECT_FALSE(F->Btn_Mute[C]->isEnabled());
        EXPECT_EQ(Bitmap(F->Btn_Mute[C]), C != 2 ? 8 : 6);
    }
    EXPECT_EQ(Bitmap(F->Btn_Solo[2]), 7);
    EXPECT_EQ(Captured().size(), 30u);
    EXPECT_TRUE(F->MidiData[1].MuteBeforeFirstSolo && F->MidiData[4].MuteBeforeFirstSolo);

    MidiCapture::Clear();
    M->Btn_Solo00MouseDown(0, Qt::LeftButton, {});   // a second solo
    EXPECT_TRUE(F->MidiData[0].Solo && F->MidiData[2].Solo);
    EXPECT_EQ(Captured().size(), 28u);
    M->DoSolo(0);

    MidiCapture::Clear();
    M->Btn_Solo00MouseDown(2, Qt::LeftButton, {});   // the last solo off
    const std::vector<TBytes> Sent = Captured();
    ASSERT_EQ(Sent.size(), 36u);
    EXPECT_EQ(std::vector<TBytes>(Sent.end() - 4, Sent.end()),
              (std::vector<TBytes>{{0xB1, 120, 0}, {0xB1, 123, 0}, {0xB4, 120, 0}, {0xB4, 123, 0}}));
    for (int C = 0; C < 16; ++C) {
        EXPECT_EQ(F->MidiData[C].Mute, C == 1 || C == 4) << C;
        EXPECT_TRUE(F->Btn_Mute[C]->isEnabled());
    }
    EXPECT_EQ(Bitmap(F->Btn_Solo[2]), 6);
}

TEST_F(MixerTest, CtrlClickOnSoloClearsEverythingAndAFlagSettingTamsenMakesItPlain)
{
    LoadFixture();
    MidiPlayer->State = stPlaying;
    M->DoSolo(0);
    MidiCapture::Clear();
    M->Btn_Solo00MouseDown(1, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_TRUE(Captured().empty());
    for (int C = 0; C < 16; ++C) {
        EXPECT_FALSE(F->MidiData[C].Mute || F->MidiData[C].Solo || F->MidiData[C].MuteBeforeFirstSolo);
        EXPECT_EQ(Bitmap(F->Btn_Mute[C]), 6);
        EXPECT_EQ(Bitmap(F->Btn_Solo[C]), 6);
        EXPECT_TRUE(F->Btn_Mute[C]->isEnabled());
    }
    F->Flag_Tamsen = true;
    M->Btn_Solo00MouseDown(1, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_TRUE(F->MidiData[1].Solo);
}

TEST_F(MixerTest, MuteOnAPluginPortGoesOutWhileStoppedButNotOnAMidiPort)
{
    LoadFixture();
    M->DoMute(0);   // stopped, no grab, MIDI port
    EXPECT_TRUE(F->MidiData[0].Mute);
    EXPECT_TRUE(Captured().empty());
    F->MidiRouting[1].VSTi = true;
    MidiPlayer->Realtime[1].Port = 1;
    M->DoMute(1);
    F->MidiRouting[1].VSTi = false;
    MidiPlayer->Realtime[1].Port = 0;
    EXPECT_TRUE(F->MidiData[1].Mute);
    EXPECT_TRUE(Captured().empty()) << "the plug-in port is not the capture port";
}

TEST_F(MixerTest, ALoadRedrawsMuteAndSoloButtons)
{
    LoadFixture();
    M->DoSolo(0);
    ASSERT_FALSE(F->Btn_Mute[3]->isEnabled());
    LoadFixture();
    for (int C = 0; C < 16; ++C) {
        EXPECT_EQ(Bitmap(F->Btn_Mute[C]), 6);
        EXPECT_EQ(Bitmap(F->Btn_Solo[C]), 6);
        EXPECT_TRUE(F->Btn_Mute[C]->isEnabled());
    }
}

TEST_F(MixerTest, WithoutASongMuteAndSoloOnlySayPleaseOpen)
{
    M->Btn_Solo00MouseDown(0, Qt::LeftButton, {});
    M->Btn_Mute00MouseDown(0, Qt::LeftButton, {});
    EXPECT_EQ(Script->MessageTexts(), (QStringList{"Please open a midi file.", "Please open a midi file."}));
    EXPECT_FALSE(F->MidiData[0].Solo || F->MidiData[0].Mute);
}

// --- Velocity range editor ---

TEST_F(MixerTest, VelocityEditorRemapsTheChannelsNotesFromTheirSourceVelocities)
{
    LoadFixture();
    const ChannelVelocityStats& S = F->NotesVelocities[0];
    ASSERT_EQ(S.OrgMin, 40);
    ASSERT_EQ(S.OrgMax, 100);
    M->VelocityRangeSlider->SetMinPosition(10);   // closed: no note changes
    EXPECT_EQ(NoteOnVelocities(1, 0), (std::vector<int>{40, 70, 100}));

    M->L_Velocity00MouseDown(0, Qt::LeftButton, Qt::ControlModifier);
    ASSERT_TRUE(M->VelocityEditor->isVisible() || !M->VelocityEditor->isHidden());
    EXPECT_EQ(GetTag(M->VelocityEditor), 0);
    EXPECT_EQ(M->VelocityRangeSlider->MinPosition(), 40);
    EXPECT_EQ(M->VelocityRangeSlider->MaxPosition(), 100);
    F->AutoBackupChanged = false;
    M->VelocityRangeSlider->SetMaxPosition(80);
    M->VelocityRangeSlider->SetMinPosition(20);
    EXPECT_EQ(NoteOnVelocities(1, 0), (std::vector<int>{20, 50, 80}));
    EXPECT_TRUE(F->AutoBackupChanged);
    EXPECT_TRUE(M->UpdateEventListTimer->isActive());
    EXPECT_EQ(M->L_VelocityNewMin->text(), "20");

    M->VelocityRangeSlider->SetMaxPosition(100);
    M->VelocityRangeSlider->SetMinPosition(40);
    EXPECT_EQ(NoteOnVelocities(1, 0), (std::vector<int>{40, 70, 100}));
    M->Btn_CloseVelocityEditorClick();
    EXPECT_EQ(GetTag(M->VelocityEditor), -1);
    EXPECT_TRUE(M->VelocityEditor->isHidden());
    EXPECT_EQ(F->NotesVelocities[0].NewMin, 40);
}

// --- Loop panel ---

TEST_F(MixerTest, LoopSwitchesOnWithPointsAndThePlayerWrapsThere)
{
    LoadFixture();
    F->E_LoopStart->setText("2");
    F->E_LoopLength->setText("2");
    EXPECT_TRUE(F->LoopDataChanged);
    M->Btn_ActivateLoopMouseUp();
    ASSERT_TRUE(F->Looping) << Script->MessageTexts().join("|").toStdString();
    EXPECT_EQ(F->LoopStart, 2000);
    EXPECT_EQ(F->LoopEnd, 6000);
    EXPECT_EQ(M->Btn_ActivateLoop->FaceIndex(), 7);
    EXPECT_EQ(F->MidiTrack[2].TrkLoopStart->TimePosition, 4000) << "first event at or after the start";

    TickAt(2000);
    TickAt(4000);
    TickAt(5000);
    TickAt(5999);   // wraps one millisecond before the end
    EXPECT_EQ(MidiPlayer->TimePosition, 2000);
    MidiCapture::Clear();
    TickAt(2000);
    TickAt(4000);
    EXPECT_EQ(Captured(), (std::vector<TBytes>{{0x91, 62, 90}})) << "the loop plays again";

    M->Btn_ActivateLoopMouseUp();   // second click: off
    EXPECT_FALSE(F->Looping);
}

TEST_F(MixerTest, LoopFieldsRefuseBadInputAndAnEndBeyondTheSongWrapsAtTheLastEvents)
{
    LoadFixture();
    F->E_LoopStart->setText("3");
    F->E_LoopStart->setText("3a");
    EXPECT_EQ(F->E_LoopStart->text(), "3");
    F->E_LoopLength->setText("99");
    M->Btn_ActivateLoopMouseUp();
    ASSERT_TRUE(F->Looping);
    EXPECT_EQ(F->LoopEnd, MidiPlayer->SongLength);
    for (int T = 0; T < F->NumberOfSourceTracks; ++T)
        EXPECT_EQ(F->MidiTrack[T].TrkLoopEnd, F->MidiTrack[T].TrkLastEvent) << T;

    // Emptied fields: an edit that changes nothing, then refused with a message.
    F->E_LoopStart->setText("");
    EXPECT_TRUE(F->Looping);
    F->E_LoopLength->setText("4");
    EXPECT_FALSE(F->Looping);
    F->E_LoopStart->setText("");
    M->Btn_ActivateLoopMouseUp();
    EXPECT_FALSE(F->Looping);
    F->E_LoopStart->setText("2");
    F->E_LoopLength->setText("0");
    M->Btn_ActivateLoopMouseUp();
    EXPECT_FALSE(F->Looping);
    EXPECT_EQ(Script->MessageTexts(), (QStringList{"Please enter Loop start!", "Please enter Loop length!"}));
}

TEST_F(MixerTest, LoopPanelOpensAtTheShownMeasureAndRangeWindowsKeepTheLoopOff)
{
    LoadFixture();
    MidiPlayer->TimePosition = 9000;   // measure 5, beat 3
    F->Btn_LoopClick();
    EXPECT_EQ(F->E_LoopStart->text(), "5");
    EXPECT_EQ(F->E_LoopLength->text(), "4");
    EXPECT_EQ(GetTag(F->Btn_Loop), 1);
    for (int Step = 0; Step < 200 && M->LoopPanelTimer->isActive(); ++Step)
        M->LoopPanelTimerTimer();
    EXPECT_LT(F->Panel_LoopCover->height(), 3) << "the cover has slid away";

    CopyRangeForm->show();
    DeleteRangeForm->show();
    M->Btn_ActivateLoopMouseUp();
    CopyRangeForm->hide();
    DeleteRangeForm->hide();
    EXPECT_FALSE(F->Looping);
    EXPECT_EQ(Script->MessageTexts(), (QStringList{"Please first close the \"Copy range\" window.",
                                                   "Please first close the \"Delete range\" window."}));
    M->Btn_ActivateLoopMouseUp();
    ASSERT_TRUE(F->Looping);
    F->Btn_LoopClick();   // closing switches the loop off
    EXPECT_FALSE(F->Looping);
    EXPECT_EQ(GetTag(F->Btn_Loop), 0);
    for (int Step = 0; Step < 200 && M->LoopPanelTimer->isActive(); ++Step)
        M->LoopPanelTimerTimer();
    EXPECT_GT(F->Panel_LoopCover->height(), F->DPICalc(127));
}

// --- Recording controls ---

TEST_F(MixerTest, RecordButtonRefusesWithoutInputAndNoOnAnEmptyChannelChangesNothing)
{
    LoadFixture();
    M->Btn_Rec00MouseDown(0, Qt::LeftButton, {});
    ASSERT_EQ(Script->MessageTexts().size(), 1);
    EXPECT_FALSE(F->MidiData[0].Rec);

    MidiPlayer->MidiInputList.push_back({5, "Keys"});
    F->MidiInputName = "Keys";
    F->RecMidiIndex = -1;
    Script->Answers = {TModalResult::No};
    M->Btn_Rec00MouseDown(3, Qt::LeftButton, {});
    EXPECT_EQ(F->RecMidiIndex, -1);
    EXPECT_FALSE(F->MidiData[3].Rec);
    EXPECT_TRUE(Script->MessageTexts().last().startsWith("This midi channel is not in use.\rShould it be activated"));

    // Right click: the transpose menu's caption.
    M->RecTranspose[4] = -12;
    F->L_MidiChannels[4]->setText("10");
    M->Btn_Rec00MouseDown(4, Qt::RightButton, {});
    EXPECT_EQ(M->PMRT_Info->text(), "Ch 10, Transpose: -12");
    M->PopupMenu_RecTranspose->hide();
    M->PMRT_NullClick(M->PMRT_Items[4]);
    EXPECT_EQ(M->RecTranspose[4], 24);
    M->Btn_Rec00MouseDown(4, Qt::RightButton, {});
    EXPECT_EQ(M->PMRT_Info->text(), "Ch 10, Transpose: +24");
    M->PopupMenu_RecTranspose->hide();
    EXPECT_EQ(F->RecMidiIndex, -1) << "the menu arms nothing";

    M->RemoteControl = true;
    M->Btn_Rec00MouseDown(0, Qt::LeftButton, {});
    EXPECT_EQ(Script->MessageTexts().last(), "Please disable the remote control.");
    M->RemoteControl = false;
    MidiPlayer->MidiInputList.pop_back();
}

TEST_F(MixerTest, ArmingOneChannelDisarmsTheOthersAndDisarmingClearsTheRecordChannel)
{
    LoadFixture();
    MidiPlayer->MidiInputList.push_back({50, "Keys"});   // listed but gone: opening fails
    F->MidiInputName = "Keys";
    M->Btn_Rec00MouseDown(1, Qt::LeftButton, {});
    EXPECT_TRUE(F->MidiData[1].Rec) << "stays armed when the input does not open";
    EXPECT_TRUE(Script->MessageTexts().last().startsWith("ERROR while opening Keys\r"));
    M->Btn_Rec00MouseDown(4, Qt::LeftButton, {});
    EXPECT_FALSE(F->MidiData[1].Rec);
    EXPECT_TRUE(F->MidiData[4].Rec);
    EXPECT_EQ(F->RecMidiIndex, 4);
    EXPECT_EQ(F->RecMidiChannel, 4);
    EXPECT_EQ(Bitmap(F->Btn_Rec[4]), 8);
    EXPECT_EQ(Bitmap(F->Btn_Rec[1]), 6);
    M->Btn_Rec00MouseDown(4, Qt::LeftButton, {});
    EXPECT_FALSE(F->MidiData[4].Rec);
    EXPECT_EQ(F->RecMidiIndex, -1);
    EXPECT_EQ(F->RecMidiChannel, -1);
    EXPECT_FALSE(M->MidiInputStarted);
    MidiPlayer->MidiInputList.pop_back();
}

TEST_F(MixerTest, RecordingModeIsStoredAndTheLampGoesOutAfterItsCountdown)
{
    M->PMRM_MixClick(F->PMRM_Exchange);
    EXPECT_EQ(F->RecMidiMode, 0);
    EXPECT_EQ(F->ReadIntFromUserRegistry("RecMidiMode", 1), 0);
    EXPECT_TRUE(F->PMRM_Exchange->isChecked());
    EXPECT_FALSE(F->PMRM_Mix->isChecked());

    const QColor Normal = BgrColor(0x61574C);
    const struct { int Tag; int Ticks; bool Lit; } Cases[] = {{1, 1, false}, {10, 5, true}, {4, 3, true}, {4, 4, false}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Tag << " after " << C.Ticks);
        SetFontColor(M->L_Rec, Qt::red);
        SetTag(M->L_Rec, C.Tag);
        M->MidiInputMonitor = true;
        for (int T = 0; T < C.Ticks; ++T)
            M->MidiInMonitorTimerTimer();
        EXPECT_EQ(M->MidiInputMonitor, C.Lit);
        EXPECT_EQ(FontColor(M->L_Rec) == Normal, !C.Lit);
    }
}

TEST_F(MixerTest, EventListIsRefreshedOnlyWhenItShowsTheEditedChannel)
{
    LoadFixture();
    EventListForm->show();
    EventListForm->Showing = true;
    EventListForm->FillTrackList();
    int Resets = 0;
    QObject::connect(EventListForm->Model, &QAbstractItemModel::modelReset, [&] { ++Resets; });
    const struct { int Entry; bool Refreshed; } Cases[] = {{1, true}, {2, false}};   // track 1 plays channel 1
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Entry);
        EventListForm->CB_TrackList->setCurrentIndex(C.Entry);
        M->L_Velocity00MouseDown(0, Qt::LeftButton, Qt::ControlModifier);
        M->VelocityRangeSlider->SetMaxPosition(M->VelocityRangeSlider->MaxPosition() - 1);
        ASSERT_TRUE(M->UpdateEventListTimer->isActive());
        Resets = 0;
        M->UpdateEventListTimerTimer();
        EXPECT_FALSE(M->UpdateEventListTimer->isActive());
        EXPECT_EQ(Resets > 0, C.Refreshed);
    }
    // A fader that switches its volume event on again rebuilds the entry selected.
    EventListForm->ShowingTrack = -1;
    F->MidiData[0].CtrlArray[7].Event->DLength = 0;
    F->TB_Volume[0]->setValue(64);
    EXPECT_EQ(EventListForm->ShowingTrack, 2);
    EventListForm->hide();
}

TEST_F(MixerTest, ScreenshotOfTheStripsWithASong)
{
    LoadFixture();
    F->DisplayVolume(0, 90);
    F->DisplayVolume(4, 60);
    M->DoMute(1);
    M->L_Velocity00MouseDown(4, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_TRUE(F->Panel_Sliders->grab().save(QDir::temp().filePath("mixer.png")));
    F->Btn_LoopClick();
    while (M->LoopPanelTimer->isActive())
        M->LoopPanelTimerTimer();
    EXPECT_TRUE(F->Panel_Display->grab().save(QDir::temp().filePath("mixer_loop.png")));
}

// An armed strip opens the player's input: a key played on a real port lights "REC" and is played
// thru on the strip's channel; disarming closes the input again.
TEST_F(MixerTest, ArmedStripPlaysTheKeyboardThruAndLightsTheLamp)
{
    TJackServer Server;
    if (!Server.Running())
        GTEST_SKIP() << "no JACK server: " << Server.Why().toStdString();
    JackMidi::TPort Keyboard;
    QString Error;
    ASSERT_TRUE(Keyboard.OpenOutput("keys", "out", "", Error)) << Error.toStdString();
    TMidiInput Probe;
    int Device = -1;
    for (int D = 0; D < TMidiInput::NumDevs() && Device < 0; ++D)
        if (Probe.SetDeviceID(D) && Probe.ProductName() == "keys:out")
            Device = D;
    ASSERT_GE(Device, 0);

    LoadFixture();
    MidiPlayer->MidiInputList.push_back({Device, "keys:out"});
    F->MidiInputName = "keys:out";
    F->RecMidiThru = true;
    F->GrabMidiDriver = true;   // stopped, input plays thru only onto ports that stay open
    M->Btn_Rec00MouseDown(1, Qt::LeftButton, {});
    ASSERT_TRUE(M->MidiInputStarted) << Script->MessageTexts().join("|").toStdString();
    MidiCapture::Clear();

    const std::uint8_t NoteOn[] = {0x90, 64, 90};
    Keyboard.Send(NoteOn);
    QDeadlineTimer Deadline(5000);
    const auto Thru = [] {
        for (const TCapturedMidi& C : MidiCapture::Messages())
            if (C.Bytes == std::vector<std::uint8_t>{0x91, 64, 90})
                return true;
        return false;
    };
    while (!Thru() && !Deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(Thru()) << "played thru on the armed strip's channel 2";
    EXPECT_EQ(GetTag(M->L_Rec), 10);
    EXPECT_TRUE(M->MidiInputMonitor);

    M->Btn_Rec00MouseDown(1, Qt::LeftButton, {});
    EXPECT_FALSE(M->MidiInputStarted);
    EXPECT_FALSE(MidiPlayer->MidiInputX->IsOpen());
    MidiPlayer->MidiInputList.pop_back();
}

// With the slot's voice browser on screen the strip's solo goes through the browser's box, so both
// show the same state.
TEST_F(MixerTest, SoloOfAStripWithItsBrowserShownTicksTheBrowsersBox)
{
    LoadFixture();
    PatchesForm->ShowInstrumentPatches = true;
    PatchesForm->DisplayInstrumentPatches(0);
    PatchesForm->ShowInstrumentPatches = false;
    TVoiceBrowser* Browser = F->Browsers().VisibleBrowser();
    ASSERT_NE(Browser, nullptr);
    M->Btn_Solo00MouseDown(0, Qt::LeftButton, {});
    EXPECT_TRUE(Browser->CB_Solo->isChecked());
    EXPECT_TRUE(F->MidiData[0].Solo);
    EXPECT_TRUE(F->MidiData[1].Mute);
    EXPECT_FALSE(F->Btn_Mute[1]->isEnabled());
    M->Btn_Solo00MouseDown(0, Qt::LeftButton, {});
    EXPECT_FALSE(Browser->CB_Solo->isChecked());
    EXPECT_FALSE(F->MidiData[0].Solo);
    EXPECT_TRUE(F->Btn_Mute[1]->isEnabled());
    Browser->hide();
}

// --- The main window's own keys ---

namespace {
void KeyDown(TMainForm& Main, int Key, Qt::KeyboardModifiers Shift = Qt::NoModifier)
{
    Main.FormKeyDown(&Main, Key, Shift);
}
bool NoteOnSent(int Note)
{
    for (const TBytes& B : Captured())
        if (B.size() == 3 && (B[0] & 0xF0) == 0x90 && B[1] == Note && B[2] > 0)
            return true;
    return false;
}
}

TEST_F(MixerTest, ArrowKeysMoveTheActiveStripAndItsVolumeWithinTheirBounds)
{
    // Without a song the arrows do nothing and reach nobody.
    MidiCapture::Clear();
    KeyDown(*F, 39);
    KeyDown(*F, 38);
    EXPECT_EQ(F->ActiveMidiIndex, 0);
    EXPECT_TRUE(MidiCapture::Messages().empty());

    LoadFixture();   // strips 0, 1, 2 and 4 play
    F->SetMidiChannel(0);
    KeyDown(*F, 37);   // nothing left of strip 0
    EXPECT_EQ(F->ActiveMidiIndex, 0);
    KeyDown(*F, 39);
    KeyDown(*F, 39);
    KeyDown(*F, 39);   // strip 3 plays nothing: straight to 4
    EXPECT_EQ(F->ActiveMidiIndex, 4);
    KeyDown(*F, 39);   // no playing strip to the right
    EXPECT_EQ(F->ActiveMidiIndex, 4);

    F->TB_Volume[4]->setValue(126);
    KeyDown(*F, 38);
    KeyDown(*F, 38);   // stays at the top
    EXPECT_EQ(F->TB_Volume[4]->value(), 127);
    F->TB_Volume[4]->setValue(1);
    KeyDown(*F, 40);
    KeyDown(*F, 40);   // down to 0, not below
    EXPECT_EQ(F->TB_Volume[4]->value(), 0);
}

TEST_F(MixerTest, CtrlUpAndDownScaleAllStripsFromTheSnapshotTakenWhenCtrlWentDown)
{
    LoadFixture();   // volume 100 on strip 0 (the reference), 80 on strip 4, none on the others
    F->TB_Volume[3]->setValue(33);
    KeyDown(*F, 17, Qt::ControlModifier);
    EXPECT_TRUE(F->CtrlKeyPressed);
    EXPECT_EQ(M->MasterVolumeMaxIdx, 0);
    const struct { int Direction, Steps, Reference, Other; } Cases[] = {
        {1, 1, 101, 80},    // 101 * 80 div 100
        {1, 1, 102, 81},
        {1, 28, 127, 104},  // 30 steps: the reference stops at 127 but the steps still count
        {-1, 3, 127, 101},
        {-1, 1, 126, 100},  // the fourth step down is the first that shows
    };
    for (const auto& C : Cases) {
        for (int I = 0; I < C.Steps; ++I)
            KeyDown(*F, C.Direction > 0 ? 38 : 40, Qt::ControlModifier);
        EXPECT_EQ(F->TB_Volume[0]->value(), C.Reference);
        EXPECT_EQ(F->TB_Volume[4]->value(), C.Other);
    }
    EXPECT_EQ(F->TB_Volume[3]->value(), 33);   // no volume of its own: not scaled

    // Releasing Ctrl keeps the snapshot; the next Ctrl takes a new one from the faders' values.
    int Ctrl = 17;
    F->FormKeyUp(F, Ctrl, Qt::NoModifier);
    EXPECT_FALSE(F->CtrlKeyPressed);
    EXPECT_EQ(M->MasterVolumeDelta, 26);
    KeyDown(*F, 17, Qt::ControlModifier);
    EXPECT_EQ(M->MasterVolumeDelta, 0);
    EXPECT_EQ(M->SliderSnapshot[0], 126);
    for (int I = 0; I < 200; ++I)
        KeyDown(*F, 40, Qt::ControlModifier);
    EXPECT_EQ(F->TB_Volume[0]->value(), 1);   // the master volume stops at 1
    EXPECT_EQ(F->TB_Volume[4]->value(), 1);
}

TEST_F(MixerTest, MasterVolumeKeysDoNothingWhenNoStripHadAVolume)
{
    LoadFixture();
    for (TMidiChannelData& D : F->MidiData)
        D.CtrlArray[7].Event = nullptr;
    F->TB_Volume[0]->setValue(90);
    MidiCapture::Clear();
    KeyDown(*F, 17, Qt::ControlModifier);
    EXPECT_EQ(M->MasterVolumeMaxIdx, -1);
    KeyDown(*F, 38, Qt::ControlModifier);
    KeyDown(*F, 40, Qt::ControlModifier);
    KeyDown(*F, 40, Qt::ControlModifier);
    EXPECT_EQ(M->MasterVolumeDelta, 0);
    EXPECT_EQ(F->TB_Volume[0]->value(), 90);
    EXPECT_TRUE(MidiCapture::Messages().empty());
}

TEST_F(MixerTest, KeysTheWindowDoesNotUseGoToTheVirtualKeyboard)
{
    LoadFixture();
    F->SetMidiChannel(0);
    MidiCapture::Clear();
    // D, E, G and Z without Ctrl, and Ctrl+Z with undo disabled, do nothing and are not passed on.
    F->PMC_Undo->setEnabled(false);
    int Undone = 0;
    QObject::connect(F->PMC_Undo, &QAction::triggered, [&] { ++Undone; });
    for (const int Key : {68, 69, 71, 90})
        KeyDown(*F, Key);
    KeyDown(*F, 90, Qt::ControlModifier);
    EXPECT_EQ(Undone, 0);
    EXPECT_TRUE(MidiCapture::Messages().empty());
    F->PMC_Undo->setEnabled(true);
    KeyDown(*F, 90, Qt::ControlModifier);
    EXPECT_EQ(Undone, 1);

    // A key of the computer keyboard's notes reaches the main window first and plays.
    F->GrabMidiDriver = true;
    F->show();
    F->TB_Volume[0]->setFocus();
    QKeyEvent Down(QEvent::KeyPress, Qt::Key_F, Qt::NoModifier, "f");
    QApplication::sendEvent(F->TB_Volume[0], &Down);
    EXPECT_TRUE(NoteOnSent(65 + 12 * VirtualKeysForm->PlayOctave));
    QKeyEvent Up(QEvent::KeyRelease, Qt::Key_F, Qt::NoModifier, "f");
    QApplication::sendEvent(F->TB_Volume[0], &Up);

    // A space typed into a loop field stays there; typed elsewhere it starts playing.
    QChar Space(' ');
    for (QLineEdit* Edit : {F->E_LoopStart, F->E_LoopLength}) {
        Edit->setFocus();
        ASSERT_EQ(F->focusWidget(), Edit);
        F->FormKeyPress(Edit, Space);
        EXPECT_NE(MidiPlayer->State.load(), stPlaying);
    }
    F->TB_Volume[0]->setFocus();
    F->FormKeyPress(F->TB_Volume[0], Space);
    EXPECT_EQ(MidiPlayer->State.load(), stPlaying);
    F->StopButtonClick();

    // The modifiers set and clear their flags.
    KeyDown(*F, 18);
    KeyDown(*F, 16);
    EXPECT_TRUE(F->AltKeyPressed && F->ShiftKeyPressed);
    for (int Key : {18, 16})
        F->FormKeyUp(F, Key, Qt::NoModifier);
    EXPECT_FALSE(F->AltKeyPressed || F->ShiftKeyPressed);
}

TEST_F(MixerTest, MouseWheelMovesTheSliderUnderTheCursorWithinItsBounds)
{
    auto At = [this](QWidget* W, int Dy = 0) { return W->mapTo(F, QPoint(W->width() / 2, W->height() / 2 + Dy)); };
    F->FormMouseWheel(1, At(F->TB_Volume[0]), Qt::NoModifier, Qt::NoButton);   // no song: nothing
    LoadFixture();
    F->show();
    F->TB_Volume[2]->setValue(2);
    const struct { int Direction; Qt::KeyboardModifiers Shift; Qt::MouseButtons Buttons; int Expected; } Faders[] = {
        {-1, Qt::NoModifier, Qt::NoButton, 1},
        {-1, Qt::NoModifier, Qt::NoButton, 1},   // the wheel never reaches 0
        {1, Qt::ControlModifier, Qt::NoButton, 3},
        {1, Qt::ShiftModifier, Qt::NoButton, 3},
        {1, Qt::NoModifier, Qt::LeftButton, 3},
    };
    for (const auto& C : Faders) {
        F->FormMouseWheel(C.Direction, At(F->TB_Volume[2]), C.Shift, C.Buttons);
        EXPECT_EQ(F->TB_Volume[2]->value(), C.Expected);
    }

    // Pan with Ctrl: at 1 it stays, at 2 it goes to 0; the expression row below is its own.
    F->Panel_Controllers->show();
    M->TB_Panorama->setValue(1);
    F->FormMouseWheel(-1, At(M->TB_Panorama), Qt::ControlModifier, Qt::NoButton);
    EXPECT_EQ(M->TB_Panorama->value(), 1);
    M->TB_Panorama->setValue(2);
    F->FormMouseWheel(-1, At(M->TB_Panorama), Qt::ControlModifier, Qt::NoButton);
    EXPECT_EQ(M->TB_Panorama->value(), 0);
    const int Expression = M->TB_Expression->value();
    F->FormMouseWheel(-1, At(M->TB_Expression, 8), Qt::NoModifier, Qt::NoButton);
    EXPECT_EQ(M->TB_Expression->value(), Expression - 1);
    EXPECT_EQ(M->TB_Panorama->value(), 0);

    // A real wheel event over a fader moves it by the rule's step, not by the slider's own.
    QWheelEvent Wheel(QPointF(11, 80), F->TB_Volume[2]->mapToGlobal(QPointF(11, 80)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(F->TB_Volume[2], &Wheel);
    EXPECT_EQ(F->TB_Volume[2]->value(), 4);

    // The velocity editor takes the wheel over itself only; its lower end stops at 2.
    M->VelocityEditor->show();
    M->VelocityEditor->raise();
    F->FormMouseWheel(1, At(F->TB_Volume[15]), Qt::NoModifier, Qt::NoButton);
    F->FormMouseWheel(1, At(F->TB_Volume[2]), Qt::NoModifier, Qt::NoButton);
    EXPECT_EQ(F->TB_Volume[2]->value(), 4);
    M->VelocityRangeSlider->SetMinPosition(3);
    M->VelocityRangeSlider->SetMaxPosition(3);
    F->FormMouseWheel(-1, At(M->VelocityRangeSlider), Qt::NoModifier, Qt::NoButton);
    EXPECT_EQ(M->VelocityRangeSlider->MinPosition(), 2);
    EXPECT_EQ(M->VelocityRangeSlider->MaxPosition(), 2);
    F->FormMouseWheel(-1, At(M->VelocityRangeSlider), Qt::NoModifier, Qt::NoButton);
    EXPECT_EQ(M->VelocityRangeSlider->MinPosition(), 2);
    F->FormMouseWheel(1, At(M->VelocityRangeSlider), Qt::ControlModifier, Qt::NoButton);
    EXPECT_EQ(M->VelocityRangeSlider->MinPosition(), 4);   // both ends up together
    EXPECT_EQ(M->VelocityRangeSlider->MaxPosition(), 4);
}

TEST_F(MixerTest, ChannelLabelOpensTheMenuAndAnotherChannelSwapsTheTwoStrips)
{
    LoadFixture();   // strips 0, 1, 2 and 4 play on their own channels
    F->show();
    M->L_MidiChannel00Click(1);
    ASSERT_TRUE(M->PopupMenu_Channels->isVisible());
    EXPECT_TRUE(M->PM_MidiChannel[1]->isChecked());
    EXPECT_FALSE(M->PM_MidiChannel[2]->isChecked());
    EXPECT_EQ(M->PM_MidiChannel[9], nullptr);
    M->PopupMenu_Channels->hide();

    M->PM_MidiChannel[1]->trigger();   // the checked channel: nothing
    EXPECT_EQ(M->Strips[1].L_MidiChannel->text(), "2");
    M->PM_MidiChannel[2]->trigger();
    EXPECT_EQ(M->Strips[1].L_MidiChannel->text(), "3");
    EXPECT_EQ(M->Strips[2].L_MidiChannel->text(), "2");
    EXPECT_EQ(M->Strips[1].Btn_Mute->toolTip(), "Midikanal 3");
    EXPECT_EQ(MidiPlayer->Realtime[1].OutChannel, 2);
    EXPECT_EQ(MidiPlayer->Realtime[2].OutChannel, 1);

    // A drum part or a strip without events opens no menu.
    F->MidiData[0].DrumPart = 1;
    for (const int Strip : {0, 3}) {
        M->L_MidiChannel00Click(Strip);
        EXPECT_FALSE(M->PopupMenu_Channels->isVisible()) << Strip;
    }
}

TEST_F(MixerTest, SwapAsksBeforeTakingAChannelWithNotesAndSilencesBothAtTheNextStart)
{
    LoadFixture();   // strips 0, 1, 2 and 4 play; strip 3 has no events
    M->SwapChannels_MidiIndex = 1;
    F->AutoBackupChanged = false;
    Script->Answers.push_back(TModalResult::No);
    M->SwapChannels(1, 2);
    EXPECT_EQ(Script->MessageTexts(), QStringList{"There are already midi events on midi channel 3!\r"
                                                  "Should the midi events from midi channel 2 be redirected on midi channel 3?"});
    EXPECT_EQ(M->Strips[1].L_MidiChannel->text(), "2") << "No changes nothing";
    EXPECT_FALSE(F->AutoBackupChanged);
    EXPECT_EQ(MidiPlayer->Realtime[1].SoundOffCache, -1);

    M->SwapChannels(1, 2);   // Yes
    EXPECT_EQ(M->Strips[1].L_MidiChannel->text(), "3");
    EXPECT_EQ(F->MidiData[1].MidiChannel, 2);
    EXPECT_EQ(F->MidiData[2].MidiChannel, 1);
    EXPECT_TRUE(F->AutoBackupChanged);
    EXPECT_EQ(MidiPlayer->Realtime[1].SoundOffCache, 1);
    EXPECT_EQ(MidiPlayer->Realtime[2].SoundOffCache, 1);
    EXPECT_TRUE(Captured().empty()) << "stopped: nothing is sent";

    // A channel without notes is taken without a question; only the empty strip is marked.
    for (RealtimeChannel& R : MidiPlayer->Realtime)
        R.SoundOffCache = -1;
    F->AutoBackupChanged = false;
    M->SwapChannels_MidiIndex = 0;
    M->SwapChannels(0, 3);
    EXPECT_EQ(Script->MessageTexts().size(), 2);
    EXPECT_EQ(M->Strips[0].L_MidiChannel->text(), "4");
    EXPECT_EQ(M->Strips[3].L_MidiChannel->text(), "1");
    EXPECT_FALSE(F->AutoBackupChanged);
    EXPECT_EQ(MidiPlayer->Realtime[0].SoundOffCache, -1);
    EXPECT_EQ(MidiPlayer->Realtime[3].SoundOffCache, 1);
}

TEST_F(MixerTest, SwapWhilePlayingGivesEachChannelTheOtherStripsSound)
{
    LoadFixture();   // strip 0: volume 100, pan 0; strip 4: volume 80
    F->AutoSysex = true;
    F->YamahaDSPsEnabled = true;
    F->MidiRouting[0].InstrumValue = 87;
    MidiPlayer->State = stPlaying;
    M->SwapChannels_MidiIndex = 0;
    M->SwapChannels(0, 4);
    // Each channel: sound and notes off, then the other strip's volume, pan, expression, 71-74,
    // reverb, chorus and 94 as the channel state holds them (the song's or the load's defaults).
    const std::vector<TBytes> Sent = Captured();
    ASSERT_EQ(Sent.size(), 24u);
    EXPECT_EQ(std::vector<TBytes>(Sent.begin(), Sent.begin() + 4),
              (std::vector<TBytes>{{0xB0, 120, 0}, {0xB0, 123, 0}, {0xB0, 7, 80}, {0xB0, 10, 64}}));
    EXPECT_EQ(std::vector<TBytes>(Sent.begin() + 12, Sent.begin() + 16),
              (std::vector<TBytes>{{0xB4, 120, 0}, {0xB4, 123, 0}, {0xB4, 7, 100}, {0xB4, 10, 0}}));
    EXPECT_EQ(WaitingCalls().filter("DspParts"), QStringList{"SwapDspPartsGenos"});
}
