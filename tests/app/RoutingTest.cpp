// The routing popup on a loaded song with a drum channel.
#include "app/QV_Routing.h"
#include "ChannelFixture.h"
#include "drums/QV_DrumsMain.h"
#include "drums/QV_DrumsSec.h"
#include "playback/QV_MidiPlayer.h"
#include "song/QV_Data.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

TEST(DrumBank, ByInstrumentValue)
{
    struct TCase { int Value; int Msb; int Lsb; std::optional<bool> MsbOn; std::optional<bool> LsbOn; };
    for (const TCase& C : {TCase{15, 0, 0, true, true}, TCase{74, 127, 0, true, true}, TCase{78, 120, 0, true, true},
                           TCase{13, 15, 0, true, true}, TCase{38, 0, 4, true, true}, TCase{25, 86, 64, true, true},
                           TCase{67, 0, 0, true, true}, TCase{100, 0, 0, true, false},
                           TCase{0, 0, 0, std::nullopt, std::nullopt}, TCase{107, 0, 0, std::nullopt, std::nullopt}}) {
        SCOPED_TRACE(C.Value);
        const TDrumBank B = DrumBankFor(C.Value, false, 3);
        EXPECT_EQ(std::tuple(B.Msb, B.Lsb, B.MsbOn, B.LsbOn), std::tuple(C.Msb, C.Lsb, C.MsbOn, C.LsbOn));
    }
    EXPECT_EQ(DrumBankFor(2, true, 3).Lsb, 3) << "the Sound Canvas default map when routing asks for it";
}

class RoutingTest : public TChannelTest
{
protected:
    void SetUp() override
    {
        TChannelTest::SetUp();
        // Channel 1 melodic on two tracks, channel 10 drums with its bank events.
        Load(TSmfBuilder(480)
                 .Track(TTrackBytes().Meta(0, 0x51, std::string("\x07\xA1\x20", 3)).End(1920))
                 .Track(TTrackBytes().Ev(0, {0xC0, 1}).Ev(0, {0x90, 60, 90}).Ev(480, {0x80, 60, 0}).End(0))
                 .Track(TTrackBytes().Ev(0, {0x90, 62, 90}).Ev(480, {0x80, 62, 0}).End(0))
                 .Track(TTrackBytes().Ev(0, {0xB9, 0, 0}).Ev(0, {0xB9, 32, 0}).Ev(0, {0xC9, 0}).Ev(0, {0x99, 36, 90}).Ev(240, {0x89, 36, 0}).End(0))
                 .Bytes());
        F->MultiMidi = true;
        F->MidiRouteElements = 3;
        F->MidiRouting[0] = {0, "Roland SC-88", 15, "Port A"};
        F->MidiRouting[1] = {30, "Yamaha Tyros 5", 74, "Port B"};
        F->MidiRouting[2] = {0, "MB Music PRO (VSTi)", 100, "Synth", -1, false, true};
        F->ActiveMidiIndex = 9;
        F->ActiveMidiChannel = 9;
        ASSERT_NE(F->MidiData[9].DrumPart, 0);
    }
    TCtrlRec& Bank(int Controller) { return F->MidiData[9].CtrlArray[static_cast<std::size_t>(Controller)]; }
};

TEST_F(RoutingTest, PopupListsThePortsAndMarksTheActiveOne)
{
    MidiPlayer->Realtime[9].Port = 1;
    F->Panel_MidiRoutingMouseDown(Qt::NoModifier);
    const QList<QAction*> Items = F->MidiOuts->actions();
    ASSERT_EQ(Items.size(), 4);
    EXPECT_EQ(Items[0]->text(), "Route MIDI channel 10 to ...");
    EXPECT_FALSE(Items[0]->isEnabled());
    EXPECT_EQ(Items[1]->text(), "\"Roland SC-88\" on MIDI output \"Port A\"");
    EXPECT_EQ(Items[3]->text(), "\"MB Music PRO (VSTi)\" on MIDI output \"Synth\"") << "no second (VSTi)";
    EXPECT_TRUE(Items[2]->isChecked());
    EXPECT_FALSE(Items[1]->isChecked());
    F->MidiOuts->hide();

    F->Panel_MidiRoutingMouseDown(Qt::ControlModifier);
    EXPECT_EQ(F->MidiOuts->actions()[0]->text(), "Route ALL midi channels to ...");
    F->MidiOuts->hide();

    MidiPlayer->State = stPlaying;
    F->Panel_MidiRoutingMouseDown(Qt::NoModifier);
    EXPECT_EQ(Script->MessageTexts(), QStringList{"Not allowed during playback."});
    MidiPlayer->State = stStopped;
}

TEST_F(RoutingTest, OneDrumChannelGetsTheNewBankAndItsTrackTheDelay)
{
    F->SetAllMidiOuts = false;
    F->MidiRoutingItemClick(1);
    EXPECT_EQ(MidiPlayer->Realtime[9].Port, 1);
    EXPECT_EQ(MidiPlayer->Realtime[0].Port, 0);
    EXPECT_EQ(Bank(0).Value, 127);
    ASSERT_TRUE(Bank(0).Event);
    EXPECT_EQ(Bank(0).Event->Value[2], 127);
    EXPECT_EQ(Bank(0).Event->DLength, 3);
    EXPECT_EQ(Bank(32).Value, 0);
    EXPECT_EQ(F->MidiTrack[3].TrkDelay, 30);
    EXPECT_EQ(F->MidiTrack[1].TrkDelay, 0);
    EXPECT_EQ(F->L_MidiRouting->text(), "Yamaha Tyros 5");
    EXPECT_TRUE(F->AutoBackupChanged);

    // The MB Music instrument switches the bank LSB event off.
    F->MidiRoutingItemClick(2);
    EXPECT_EQ(Bank(32).Event->DLength, 0);
    EXPECT_EQ(F->L_MidiRouting->text(), "Synth");
    EXPECT_TRUE(F->VSTiInUse);
    EXPECT_FALSE(F->VSTiOnly);
}

TEST_F(RoutingTest, AllChannelsMoveAndOnlyTheStripsFirstTrackTakesTheDelay)
{
    F->SetAllMidiOuts = true;
    F->MidiRoutingItemClick(1);
    for (int C = 0; C < 16; ++C)
        EXPECT_EQ(MidiPlayer->Realtime[static_cast<std::size_t>(C)].Port, 1) << C;
    EXPECT_EQ(Bank(0).Value, 127);
    for (int T = 0; T < F->NumberOfSourceTracks; ++T)
        EXPECT_EQ(F->MidiTrack[static_cast<std::size_t>(T)].TrkDelay, 30);

    // One channel of a strip with two tracks: the first one only.
    F->SetAllMidiOuts = false;
    F->ActiveMidiIndex = 0;
    F->MidiRoutingItemClick(0);
    EXPECT_EQ(F->MidiTrack[1].TrkDelay, 0);
    EXPECT_EQ(F->MidiTrack[2].TrkDelay, 30);

    // Every strip on the software instrument: no delays, export possible.
    F->SetAllMidiOuts = true;
    F->MidiRoutingItemClick(2);
    EXPECT_TRUE(F->VSTiOnly);
    EXPECT_TRUE(F->PMF_ExportWav->isEnabled());
    for (int T = 0; T < F->NumberOfSourceTracks; ++T)
        EXPECT_EQ(F->MidiTrack[static_cast<std::size_t>(T)].TrkDelay, 0);
}

TEST_F(RoutingTest, RhythmPartSysexFollowsTheDrumChannelsInstrument)
{
    F->MidiRouteElements = 5;
    F->MidiRouting[3] = {0, "Roland SC-88 B", 15, "Port D"};
    F->MidiRouting[4] = {0, "Miditemp MP11", 67, "Port E"};
    // GS rhythm part of part 11 (1p = 1A), and one of part 10 that is never touched.
    TypMidiEvent Part11, Part10, MP11;
    Part11.Meta = std::string("\x41\x10\x42\x12\x40\x1A\x15\x02\x0F\xF7", 10);
    Part10.Meta = std::string("\x41\x10\x42\x12\x40\x10\x15\x02\x19\xF7", 10);
    MP11.Meta = Part11.Meta;
    const struct { int From; int To; PtrMidiEvent E; bool Mp11; int Before; int After; } Cases[] = {
        {0, 1, &Part11, false, 10, 0},    // Sound Canvas to another port: off
        {1, 0, &Part11, false, 0, 10},    // to port 0 from another instrument: on
        {0, 3, &Part11, false, 10, 10},   // the same instrument: left alone
        {0, 1, &Part10, false, 10, 10},   // part 10
        {1, 2, &Part11, false, 0, 0},     // neither from a Sound Canvas nor to port 0
        {4, 1, &MP11, true, 10, 0},       // MP11 to another port: its own message off
        {3, 0, &Part11, false, 0, 0},     // Sound Canvas to port 0 stays as it was
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.From << " to " << C.To);
        F->RolandDrumSysexArray[9] = C.Mp11 ? nullptr : C.E;
        F->MP11DrumsSysexArray[9] = C.Mp11 ? C.E : nullptr;
        C.E->DLength = C.Before;
        MidiPlayer->Realtime[9].Port = static_cast<std::uint8_t>(C.From);
        F->SetAllMidiOuts = false;
        F->MidiRoutingItemClick(C.To);
        EXPECT_EQ(C.E->DLength, C.After);
    }
    F->RolandDrumSysexArray[9] = F->MP11DrumsSysexArray[9] = nullptr;
    // All channels at once never touch the rhythm parts, but still write the bank.
    Part11.DLength = 10;
    F->RolandDrumSysexArray[9] = &Part11;
    MidiPlayer->Realtime[9].Port = 0;
    F->SetAllMidiOuts = true;
    F->MidiRoutingItemClick(1);
    EXPECT_EQ(Part11.DLength, 10);
    EXPECT_EQ(Bank(0).Value, 127);
    F->RolandDrumSysexArray[9] = nullptr;
}

TEST_F(RoutingTest, DrumEditorOfTheChannelTakesTheNewInstrumentsCaption)
{
    DrumsMainForm->DrumMidiChannel = 9;
    DrumsMainForm->Switch->setEnabled(false);
    DrumsSecForm->DrumMidiChannel = 3;   // another channel: untouched
    const QString SecondBefore = F->PMED_ShowSecDrumEditor->text();
    F->SetAllMidiOuts = false;
    F->MidiRoutingItemClick(1);
    const QString Caption = F->PMED_ShowMainDrumEditor->text();
    EXPECT_TRUE(Caption.startsWith("show 1. Drum Editor - (Yamaha Tyros 5) \"")) << Caption.toStdString();
    EXPECT_TRUE(Caption.endsWith("\" on midi channel 10")) << Caption.toStdString();
    EXPECT_EQ(F->PMD_ShowMainDrumEditor->text(), Caption);
    EXPECT_TRUE(DrumsMainForm->Switch->isEnabled());
    EXPECT_EQ(F->PMED_ShowSecDrumEditor->text(), SecondBefore);
    DrumsSecForm->DrumMidiChannel = 16;
}
