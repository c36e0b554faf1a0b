#include "ChannelFixture.h"

#include "app/QV_DrumTables.h"

#include <QLabel>

namespace {
// Channel 10's first bank select MSB, LSB and program: value (-1 = no such event) and data length.
struct TBank
{
    int Msb = -1, MsbLength = 0;
    int Lsb = -1, LsbLength = 0;
    int Program = -1, ProgramLength = 2;
    bool operator==(const TBank&) const = default;
};

std::ostream& operator<<(std::ostream& Out, const TBank& B)
{
    return Out << "MSB " << B.Msb << "/" << B.MsbLength << ", LSB " << B.Lsb << "/" << B.LsbLength << ", program "
               << B.Program << "/" << B.ProgramLength;
}

struct TRepairCase
{
    const char* Name;
    int Model;
    TBank Before;
    TBank After;
    bool XGSystemOn = false;
};

const TRepairCase RepairCases[] = {
    {"GMPortHasNoRule", 0, {0, 0, 0, 0, 25}, {0, 0, 0, 0, 25}},
    {"Tyros4MsbToDrums", 62, {0, 0, 0, 0, 25}, {127, 3, 0, 0, 25}},
    {"Tyros4KeepsMsb126", 62, {126, 3, 3, 3, 25}, {126, 3, 0, 3, 25}},
    {"Tyros4WithoutBankEvents", 62, {-1, 0, -1, 0, 25}, {-1, 0, -1, 0, 25}},
    {"XGSoundSet", 19, {0, 0, 5, 3, 0}, {127, 3, 0, 3, 0}},
    {"GemKitMapped", 13, {0, 0, -1, 0, 25, 0}, {15, 3, -1, 0, 92, 2}},
    {"GemMsb1Untouched", 13, {1, 3, -1, 0, 25}, {1, 3, -1, 0, 25}},
    {"Pa800Table", 42, {0, 0, 0, 0, 82}, {120, 3, 0, 0, 1}},
    {"Pa800DrumLsb", 42, {0, 0, 64, 3, 82}, {120, 3, 64, 3, 0}},
    {"Pa80TurnsProgram51Into116", 36, {120, 3, 0, 0, 51}, {120, 3, 0, 0, 116}},
    {"Pa1XTurnsProgram116Into51", 14, {120, 3, 0, 0, 116}, {120, 3, 0, 0, 51}},
    {"Pa1XDrumLsb", 14, {120, 3, 70, 3, 100}, {120, 3, 70, 3, 0}},
    {"Pa500Table", 52, {0, 0, 5, 3, 95}, {120, 3, 0, 3, 0}},
    {"MLiveMsbSwitchedOff", 98, {5, 3, 3, 3, 30}, {0, 0, 3, 3, 30}},
    {"MLiveLsbAndProgram", 99, {0, 3, 9, 0, 57}, {0, 3, 0, 3, 0}},
    {"MotifKitLsb", 69, {63, 3, 0, 0, 0}, {63, 3, 32, 3, 0}},
    {"MotifKit40Kept", 69, {63, 3, 40, 3, 0}, {63, 3, 40, 3, 0}},
    {"MotifOtherMsb", 26, {0, 0, 5, 3, 0}, {127, 3, 0, 3, 0}},
    {"MotifWithoutMsb", 51, {-1, 0, 5, 3, 0}, {-1, 0, 0, 3, 0}},
    {"S90Msb", 33, {0, 0, 5, 0, 0}, {127, 3, 0, 3, 0}},
    {"S90Kit63Lsb40Kept", 34, {63, 0, 40, 0, 0}, {63, 0, 40, 0, 0}},
    {"S90Kit63OtherLsb", 34, {63, 0, 3, 0, 0}, {63, 0, 0, 3, 0}},
    {"PsrS950", 70, {120, 3, 5, 3, 0}, {120, 3, 0, 3, 0}},
    {"KorgI30", 24, {5, 3, 0, 0, 0}, {0, 3, 4, 3, 0}},
    {"Pa3XWithXGSystemOn", 64, {0, 0, 5, 3, 29}, {127, 3, 0, 3, 0}, true},
    {"Pa3XDrumLsb", 75, {0, 0, 65, 3, 29}, {120, 3, 65, 3, 29}},
    {"Pa4XStyleDrums", 82, {99, 3, 5, 3, 126}, {99, 3, 5, 3, 126}},
    {"Pa5X", 103, {0, 3, 70, 3, 0}, {120, 3, 0, 3, 0}},
    {"Pa1000WithXGSystemOn", 91, {0, 0, 64, 3, 0}, {127, 3, 64, 3, 0}, true},
    {"Limex", 65, {5, 0, 5, 0, 0}, {0, 3, 0, 3, 0}},
    {"Integra7", 71, {0, 0, 0, 0, 0}, {120, 3, 0, 0, 0}},
    {"SonicCellKeeps86", 45, {86, 3, 0, 0, 0}, {86, 3, 0, 0, 0}},
    {"BK9", 72, {0, 0, 0, 0, 0}, {111, 3, 0, 0, 0}},
    {"Tyros5Msb", 74, {0, 0, 5, 3, 0}, {127, 3, 0, 3, 0}},
    {"Tyros5Keeps62", 74, {62, 3, 5, 3, 0}, {62, 3, 5, 3, 0}},
    {"Tyros5WithoutMsb", 74, {-1, 0, 5, 3, 0}, {-1, 0, 0, 3, 0}},
    {"GenosKit8Kept", 87, {127, 3, 8, 3, 0}, {127, 3, 8, 3, 0}},
    {"GenosOtherLsb", 97, {127, 3, 3, 3, 0}, {127, 3, 0, 3, 0}},
    {"Genos2Msb126Lsb1Kept", 106, {126, 3, 1, 3, 0}, {126, 3, 1, 3, 0}},
    {"Genos2Msb126Lsb2", 108, {126, 3, 2, 3, 0}, {126, 3, 0, 3, 0}},
    {"V3Sound", 94, {0, 0, 0, 0, 10}, {63, 3, 0, 3, 79}},
    {"V3SoundProgramOnly", 94, {-1, 0, -1, 0, 10}, {-1, 0, -1, 0, 79}},
    {"MBMusic", 100, {1, 3, 5, 3, 0}, {1, 3, 0, 0, 0}},
    {"Deebach", 102, {5, 3, 5, 3, 0}, {0, 3, 0, 0, 0}},
    {"KN6000", 53, {38, 3, 5, 3, 0}, {38, 3, 0, 3, 0}},
    {"SD50", 61, {0, 0, 5, 3, 0}, {120, 3, 0, 3, 0}},
    {"MP10Pro", 63, {127, 3, 5, 0, 0}, {127, 3, 0, 3, 0}},
};

template <typename TBase>
class TRepairTest : public TBase
{
protected:
    using TBase::F;
    PtrMidiEvent Event(int Command, int D1, int D2, int Length)
    {
        const PtrMidiEvent E = NewChannelEvent(F->EventPool, 100, static_cast<std::uint8_t>(Command),
                                               static_cast<std::uint8_t>(D1), static_cast<std::uint8_t>(D2));
        E->DLength = Length;
        return E;
    }
    void SetChannel10(const TBank& B)
    {
        TMidiChannelData& D = F->MidiData[9];
        D.CtrlArray[0] = B.Msb >= 0 ? TCtrlRec{Event(0xB9, 0, B.Msb, B.MsbLength), std::uint8_t(B.Msb)} : TCtrlRec{};
        D.CtrlArray[32] = B.Lsb >= 0 ? TCtrlRec{Event(0xB9, 32, B.Lsb, B.LsbLength), std::uint8_t(B.Lsb)} : TCtrlRec{};
        D.PatchEvent = B.Program >= 0 ? Event(0xC9, B.Program, 0, B.ProgramLength) : nullptr;
        D.Patch = static_cast<std::int8_t>(B.Program);
    }
    TBank Channel10() const
    {
        const TMidiChannelData& D = F->MidiData[9];
        TBank B;
        if (const PtrMidiEvent E = D.CtrlArray[0].Event) {
            B.Msb = E->Value[2];
            B.MsbLength = E->DLength;
            EXPECT_EQ(D.CtrlArray[0].Value, E->Value[2]);
        }
        if (const PtrMidiEvent E = D.CtrlArray[32].Event) {
            B.Lsb = E->Value[2];
            B.LsbLength = E->DLength;
            EXPECT_EQ(D.CtrlArray[32].Value, E->Value[2]);
        }
        if (const PtrMidiEvent E = D.PatchEvent) {
            B.Program = E->Value[1];
            B.ProgramLength = E->DLength;
            EXPECT_EQ(D.Patch, E->Value[1]);
        }
        return B;
    }
};

// The table of models shares one set of windows; the cases below load songs and need their own.
class DrumRepair : public TRepairTest<TSharedChannelTest>, public ::testing::WithParamInterface<TRepairCase>
{
};
class DrumRepairSong : public TRepairTest<TChannelTest>
{
};
}

TEST_P(DrumRepair, Channel10GetsADrumKitItsModelKnows)
{
    const TRepairCase& C = GetParam();
    F->MidiRouting[0].InstrumValue = static_cast<std::uint8_t>(C.Model);
    F->XGSystemOnPresentOnLoad = C.XGSystemOn;
    SetChannel10(C.Before);
    F->RepairDrumChannel();
    EXPECT_EQ(Channel10(), C.After);
}

INSTANTIATE_TEST_SUITE_P(Models, DrumRepair, ::testing::ValuesIn(RepairCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(DrumRepairSong, KronosGM2ModeMovesEveryActiveChannelsBank)
{
    F->MidiRouting[0].InstrumValue = 78;
    F->MidiRouting[1].InstrumValue = 0;
    MidiPlayer->Realtime[4].Port = 1;   // the rule follows channel 10's port; other channels all change
    SetChannel10({0, 0, 5, 3, 0});
    for (const int C : {0, 4, 9})
        F->MidiData[C].Active = true;
    F->MidiData[0].CtrlArray[0] = {Event(0xB0, 0, 8, 0), 8};
    F->MidiData[4].CtrlArray[0] = {Event(0xB4, 0, 1, 3), 1};
    F->MidiData[6].CtrlArray[0] = {Event(0xB6, 0, 2, 3), 2};   // not active: unchanged
    F->KorgKronosSetToGM2 = true;

    F->RepairDrumChannel();

    EXPECT_FALSE(F->KorgKronosSetToGM2);
    EXPECT_EQ(FontColor(F->L3_ActiveInstrument), QColor(192, 192, 192));
    EXPECT_EQ(Channel10(), (TBank{120, 3, 0, 3, 0}));
    for (const int C : {0, 4}) {
        EXPECT_EQ(F->MidiData[C].CtrlArray[0].Value, 121);
        EXPECT_EQ(F->MidiData[C].CtrlArray[0].Event->Value[2], 121);
        EXPECT_EQ(F->MidiData[C].CtrlArray[0].Event->DLength, 3);
    }
    EXPECT_EQ(F->MidiData[6].CtrlArray[0].Value, 2);

    // Without the mode the Kronos has no rule.
    SetChannel10({0, 0, 5, 3, 0});
    F->RepairDrumChannel();
    EXPECT_EQ(Channel10(), (TBank{0, 0, 5, 3, 0}));
}

TEST_F(DrumRepairSong, RunsOnlyWithTheAutomaticSoundConverter)
{
    const TBytes Song = TSmfBuilder(480)
                            .Track(TTrackBytes().End(0))
                            .Track(TTrackBytes()
                                       .Ev(0, {0xB9, 0, 0})
                                       .Ev(2, {0xB9, 32, 0})
                                       .Ev(2, {0xC9, 25})
                                       .Ev(480, {0x99, 36, 100})
                                       .Ev(240, {0x89, 36, 0})
                                       .End(0))
                            .Bytes();
    F->MidiRouting[0].InstrumValue = 62;
    for (const bool Auto : {false, true}) {
        SCOPED_TRACE(Auto);
        F->AutoProgChange = Auto;
        Load(Song);
        EXPECT_EQ(F->MidiData[9].CtrlArray[0].Value, Auto ? 127 : 0);
        EXPECT_EQ(F->MidiData[9].DrumPart, Auto ? 2 : 1);
    }
}

TEST(DrumTables, BuiltInTablesLoad)
{
    EXPECT_EQ(DrumProgramStepCount("Pa1X"), 8);
    EXPECT_EQ(DrumProgramStepCount("Pa80"), 9);
    EXPECT_EQ(DrumProgramStepCount("Pa800"), 11);
    EXPECT_EQ(DrumProgramStepCount("Pa500"), 9);
    EXPECT_EQ(MapDrumProgram("Pa1X", 80), 5);
    EXPECT_EQ(MapDrumProgram("Pa800", 92), 6);
    EXPECT_EQ(MapDrumProgram("Pa500", 38), 32);
    EXPECT_EQ(MapDrumProgram("Pa500", 37), 37);
    EXPECT_EQ(MapDrumProgram("Unknown", 80), 80);

    EXPECT_EQ(DrumPartRuleCount(), 21);
    EXPECT_EQ(DrumPartOfBankSelect(26, 63, 40, 0), 2);
    EXPECT_EQ(DrumPartOfBankSelect(26, 63, -1, 0), 0);
    EXPECT_EQ(DrumPartOfBankSelect(102, 111, 112, 0), 1);
    EXPECT_EQ(DrumPartOfBankSelect(24, -1, 4, 0), 1);
}
