// Which browser names a channel slot's voice: the one of its port's instrument value, or none.
#include "app/QV_Settings.h"
#include "editors/FakeBrowser.h"
#include "patches/QV_VoiceBrowsers.h"
#include "platform/Checked.h"
#include "playback/QV_MidiPlayer.h"

#include <gtest/gtest.h>
#include <memory>

namespace {
class Dispatch : public ::testing::Test
{
protected:
    std::unique_ptr<TSettingsFields> SongPtr = std::make_unique<TSettingsFields>();
    TSettingsFields& Song = *SongPtr;
    std::unique_ptr<TMidiPlayer> Player = std::make_unique<TMidiPlayer>();
    TVoiceBrowsers Browsers{Song, Player.get(), nullptr, nullptr};

    void SetUp() override
    {
        for (TMidiChannelData& D : Song.MidiData)
            D.Patch = 0;
    }
    // Slot on port Port, which holds instrument value Value.
    void Route(int Slot, int Port, int Value)
    {
        Player->Realtime[static_cast<std::size_t>(Slot)].Port = static_cast<std::uint8_t>(Port);
        Song.MidiRouting[static_cast<std::size_t>(Port)].InstrumValue = static_cast<std::uint8_t>(Value);
    }
};
}

TEST_F(Dispatch, PortsInstrumentValueChoosesTheBrowser)
{
    TFakeBrowser GM(0), Tyros(9);
    struct TCase
    {
        int Value;
        const char* Expected;
    };
    // 0 and every value past 108 go to General MIDI; a model without a browser names nothing.
    const TCase Cases[] = {{0, "P0 slot 3"}, {9, "P9 slot 3"}, {109, "P0 slot 3"}, {255, "P0 slot 3"},
                           {40, "???"},      {108, "???"},     {1, "???"}};
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Value);
        Route(3, 2, C.Value);
        EXPECT_EQ(Browsers.PatchName(3), C.Expected);
    }
    // The window made later answers the same call.
    Route(3, 2, 40);
    TFakeBrowser Later(40);
    EXPECT_EQ(Browsers.PatchName(3), "P40 slot 3");
}

TEST_F(Dispatch, SlotWithoutProgramAsksNoBrowser)
{
    TFakeBrowser GM(0);
    Song.MidiData[4].Patch = -1;
    Song.MidiData[4].CtrlArray[0].Value = 8;
    Song.MidiData[4].CtrlArray[32].Value = 1;
    EXPECT_EQ(Browsers.PatchName(4), "???");
}

TEST_F(Dispatch, SlotsOnDifferentPortsAskDifferentBrowsers)
{
    TFakeBrowser GM(0), GM2(16);
    Route(0, 0, 0);
    Route(1, 1, 16);
    EXPECT_EQ(Browsers.PatchName(0), "P0 slot 0");
    EXPECT_EQ(Browsers.PatchName(1), "P16 slot 1");
}

TEST_F(Dispatch, SlotOrPortOutOfRangeIsAnError)
{
    TFakeBrowser GM(0);
    EXPECT_THROW(Browsers.PatchName(16), ERangeError);
    EXPECT_THROW(Browsers.PatchName(-1), ERangeError);
    Player->Realtime[2].Port = 100;
    EXPECT_THROW(Browsers.PatchName(2), ERangeError);
}

// A song without program changes or controllers: every slot reads as empty and names nothing.
TEST_F(Dispatch, FirstValuesOfAnEmptySong)
{
    TFakeBrowser GM(0);
    TypMidiEvent Old{};
    for (TMidiChannelData& D : Song.MidiData) {
        D.PatchEvent = &Old;
        D.CtrlArray[7] = {&Old, 100};
    }
    Song.ReadFirstValues();
    for (int C = 0; C < 16; ++C) {
        SCOPED_TRACE(C);
        const TMidiChannelData& D = Song.MidiData[static_cast<std::size_t>(C)];
        EXPECT_EQ(D.Patch, -1);
        EXPECT_EQ(D.PatchEvent, nullptr);
        for (const TCtrlRec& R : D.CtrlArray)
            ASSERT_TRUE(R.Event == nullptr && R.Value == 255);
        EXPECT_EQ(Browsers.PatchName(C), "???");
    }
}
