#include "app/QV_Main.h"
#include "app/QV_Start.h"
#include "platform/ScriptedDialogs.h"
#include "playback/QV_MidiPlayer.h"
#include "song/QV_MidiFunctions.h"
#include "support/SmfBuilder.h"
#include "support/TempRegistry.h"

#include <gtest/gtest.h>

namespace {
struct TEv
{
    int Position;
    int Command;
    int V1;
    int V2;
    int DLength;
    bool operator==(const TEv&) const = default;
};

std::ostream& operator<<(std::ostream& Out, const TEv& E)
{
    return Out << "{" << E.Position << ", 0x" << std::hex << E.Command << std::dec << ", " << E.V1 << ", " << E.V2
               << ", " << E.DLength << "}";
}

class BankSelect : public ::testing::Test
{
protected:
    TTempRegistry Registry;
    TApplicationObjects Objects;
    TScriptedDialogsGuard Script;

    void SetUp() override { Objects.CreateAll(); }

    // Decodes a one-track-of-music song and runs the preparation on it.
    void Prepare(const TTrackBytes& Music, int Division = 480, int Model = 0, bool AutoProgChange = true)
    {
        const TBytes File = TSmfBuilder(static_cast<std::uint16_t>(Division)).Track(TTrackBytes().End(0)).Track(Music).Bytes();
        MainForm->ClearMidiMemory();
        MainForm->AutoProgChange = AutoProgChange;
        MainForm->MidiRouting[0].InstrumValue = static_cast<std::uint8_t>(Model);
        MidiFunctions->DecodeMidiBuffer(File);
        MainForm->PrepareProgramChanges();
    }

    // The channel messages and switched-off events of track 1, port event and End of Track left out.
    std::vector<TEv> Events() const
    {
        std::vector<TEv> R;
        const TMyTrack& T = MainForm->MidiTrack[1];
        for (PtrMidiEvent E = T.TrkFirstEvent->NextEvent; E && E->NextEvent; E = E->NextEvent)
            R.push_back({E->Position, E->Command, E->Value[1], E->Value[2], E->DLength});
        return R;
    }
};
}

TEST_F(BankSelect, ProgramChangesGetTheirBankSelects)
{
    Prepare(TTrackBytes().Ev(0, {0xC0, 5}).Ev(3, {0xC1, 6}).Ev(477, {0xC2, 7}).End(100));
    EXPECT_EQ(Events(), (std::vector<TEv>{
                            {0, 0xB0, 0, 0, 3}, {0, 0xB0, 32, 0, 3}, {0, 0xC0, 5, 0, 2},
                            {1, 0xB1, 0, 0, 3}, {2, 0xB1, 32, 0, 3}, {3, 0xC1, 6, 0, 2},
                            {476, 0xB2, 0, 0, 3}, {478, 0xB2, 32, 0, 3}, {480, 0xC2, 7, 0, 2}}));
    EXPECT_TRUE(MainForm->MidiData[0].Active);
    EXPECT_EQ(MainForm->MidiData[2].Patch, 7);
}

TEST_F(BankSelect, CrowdedProgramChangesKeepOnlyTheLast)
{
    Prepare(TTrackBytes().Ev(100, {0xC0, 1}).Ev(3, {0xC0, 2}).End(100));
    const std::vector<TEv> E = Events();
    // The first is switched off in place: a meta record that remembers its status byte.
    ASSERT_GE(E.size(), 3u);
    const PtrMidiEvent Off = MainForm->MidiTrack[1].TrkFirstEvent->NextEvent;
    ASSERT_NE(Off, nullptr);
    bool FoundOff = false;
    for (PtrMidiEvent X = Off; X; X = X->NextEvent)
        if (X->Command == 0xFF && X->MType == 1 && X->DLength == 0 && X->Meta == std::string(1, '\xC0'))
            FoundOff = true;
    EXPECT_TRUE(FoundOff);
    EXPECT_EQ(MainForm->MidiData[0].Patch, 2);
}

TEST_F(BankSelect, WithoutAutoProgChangeNewBankSelectsStayInactive)
{
    // Channel 10 on an XG model (Tyros, 9): its MSB 127 is active; everything else new is inactive.
    Prepare(TTrackBytes().Ev(100, {0xC0, 1}).Ev(0, {0xC9, 0}).End(100), 480, 9, false);
    // A later channel's bank select goes in front of an earlier channel's of the same tick.
    EXPECT_EQ(Events(), (std::vector<TEv>{{96, 0xB9, 0, 127, 3}, {96, 0xB0, 0, 0, 0}, {98, 0xB9, 32, 0, 0},
                                          {98, 0xB0, 32, 0, 0}, {100, 0xC0, 1, 0, 2}, {100, 0xC9, 0, 0, 2}}));
}

TEST_F(BankSelect, DistantBankSelectMovesToFourTicksBefore)
{
    Prepare(TTrackBytes()
                .Ev(100, {0xB0, 0, 3})
                .Ev(10, {0xB0, 0, 8})
                .Ev(10, {0xB0, 32, 2})
                .Ev(20, {0xC0, 9})
                .End(100));
    const std::vector<TEv> E = Events();
    // The last MSB is kept, made active and moved to 136; the earlier one is switched off.
    EXPECT_NE(std::find(E.begin(), E.end(), TEv{136, 0xB0, 0, 8, 3}), E.end());
    EXPECT_NE(std::find(E.begin(), E.end(), TEv{138, 0xB0, 32, 2, 3}), E.end());
    EXPECT_NE(std::find(E.begin(), E.end(), TEv{100, 0xFF, 0, 3, 0}), E.end());
    EXPECT_EQ(MainForm->MidiData[0].CtrlArray[0].Value, 8);
}

TEST_F(BankSelect, EarlyProgramChangesMoveBehindTheLeadIn)
{
    // Resolution 384: the lead-in ends at 300; channel 1 goes to 302, channel 16 to 362. The
    // prompter's program change on channel 16 after its two controllers stays where it is.
    Prepare(TTrackBytes()
                .Ev(0, {0xBF, 0, 77})
                .Ev(1, {0xBF, 32, 1})
                .Ev(1, {0xCF, 4})
                .Ev(8, {0xC0, 1})
                .Ev(0, {0xCE, 2})
                .Ev(1200, {0x90, 60, 1})
                .Ev(10, {0x80, 60, 0})
                .End(0),
            384);
    EXPECT_EQ(MainForm->TellvoxRemotePatch->Position, 2);
    EXPECT_EQ(MainForm->MidiData[0].PatchEvent->Position, 302);
    EXPECT_EQ(MainForm->MidiData[14].PatchEvent->Position, 358);
    const TMyTrack& T = MainForm->MidiTrack[1];
    int Count = 0;
    for (PtrMidiEvent E = T.TrkFirstEvent; E; E = E->NextEvent, ++Count)
        if (E->NextEvent)
            EXPECT_LE(E->Position, E->NextEvent->Position);
    EXPECT_EQ(T.TrkEventCounter, Count);
}

TEST_F(BankSelect, RolandBankLsbConventions)
{
    const struct { int Model; int Lsb; int Expected; } Cases[] = {
        {22, 25, 25}, {22, 0, 4}, {22, 3, 4}, {38, 7, 4}, {61, 9, 9}, {0, 3, 3},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Model * 1000 + C.Lsb);
        Prepare(TTrackBytes()
                    .Ev(100, {0xB0, 0, 0})
                    .Ev(2, {0xB0, 32, static_cast<std::uint8_t>(C.Lsb)})
                    .Ev(2, {0xC0, 1})
                    .End(100),
                480, C.Model);
        ASSERT_NE(MainForm->MidiData[0].CtrlArray[32].Event, nullptr);
        EXPECT_EQ(MainForm->MidiData[0].CtrlArray[32].Event->Value[2], C.Expected);
    }
}

TEST_F(BankSelect, ChannelsSharingATrackKeepTheirOrder)
{
    // Program changes of two channels in one track, two of them on the same tick, a crowded pair
    // and a bank select in front; drum notes without a program in a track of their own get one,
    // with its bank selects.
    const TBytes File = TSmfBuilder(480)
                            .Track(TTrackBytes().End(0))
                            .Track(TTrackBytes()
                                       .Ev(100, {0xC1, 3})
                                       .Ev(0, {0xC0, 4})
                                       .Ev(50, {0xB0, 0, 8})
                                       .Ev(50, {0xC1, 5})
                                       .Ev(0, {0xC0, 9})
                                       .Ev(100, {0xC0, 6})
                                       .Ev(2, {0xC0, 7})
                                       .Ev(0, {0xC1, 8})
                                       .End(100))
                            .Track(TTrackBytes().Ev(300, {0x99, 36, 90}).Ev(10, {0x99, 36, 0}).End(0))
                            .Bytes();
    MainForm->ClearMidiMemory();
    MainForm->AutoProgChange = true;
    MainForm->MidiRouting[0].InstrumValue = 9;
    MidiFunctions->DecodeMidiBuffer(File);
    MainForm->PrepareProgramChanges();
    std::vector<TEv> All;
    for (int T = 1; T < MainForm->NumberOfSourceTracks; ++T)
        for (PtrMidiEvent E = MainForm->MidiTrack[T].TrkFirstEvent->NextEvent; E && E->NextEvent; E = E->NextEvent)
            All.push_back({E->Position, E->Command, E->Value[1], E->Value[2], E->DLength});
    // Per tick, the channel handled first (the lower one) has its bank select nearer the program.
    EXPECT_EQ(All, (std::vector<TEv>{
                       {96, 0xB1, 0, 0, 3},   {96, 0xB0, 0, 0, 3},   {98, 0xB1, 32, 0, 3},  {98, 0xB0, 32, 0, 3},
                       {100, 0xC1, 3, 0, 2},  {100, 0xC0, 4, 0, 2},  {196, 0xB1, 0, 0, 3},  {196, 0xB0, 0, 8, 3},
                       {198, 0xB1, 32, 0, 3}, {198, 0xB0, 32, 0, 3}, {200, 0xC1, 5, 0, 2},  {200, 0xC0, 9, 0, 2},
                       {298, 0xB1, 0, 0, 3},  {298, 0xB0, 0, 0, 3},  {300, 0xB1, 32, 0, 3}, {300, 0xFF, 6, 0, 0},
                       {300, 0xB0, 32, 0, 3}, {302, 0xC0, 7, 0, 2},  {302, 0xC1, 8, 0, 2},  {300, 0x99, 36, 90, 3},
                       {310, 0x89, 36, 0, 3}, {418, 0xB9, 0, 127, 3}, {420, 0xB9, 32, 0, 0}, {422, 0xC9, 0, 0, 2}}));
}
