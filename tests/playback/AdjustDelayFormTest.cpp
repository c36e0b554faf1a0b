// The output delay dialog: a port's delay reaches its tracks, its routing and the settings.
#include "KeysFixture.h"

#include "playback/QV_AdjustDelay.h"

#include <QSlider>

namespace {
class AdjustDelayForm : public KeysFixture {};

TEST_F(AdjustDelayForm, SliderSetsTheDelayOfEveryTrackOnThePort)
{
    ASSERT_EQ(Song.NumberOfSourceTracks, 3);
    Song.MidiRouteElements = 4;
    Player->Realtime[1].Port = 3;   // track 2 plays channel 2 on port 3
    Song.MidiTrack[0].TrkMidiIndex = 16;   // several channels: no port of its own
    Song.MidiTrack[0].TrkDelay = 7;
    Song.MidiRouting[3].Delay = 5;
    TAdjustDelayForm Form(&Song);
    Form.show();
    EXPECT_EQ(Form.windowTitle(), " Delay: 0 ms");
    Form.EditPort(3, "Port Three");
    EXPECT_EQ(Form.DelaySlider->value(), 5) << "starts at the port's delay";
    EXPECT_EQ(Song.MidiTrack[2].TrkDelay, 0) << "pointing at a port changes nothing";

    Form.DelaySlider->setValue(-20);
    EXPECT_EQ(Song.MidiTrack[2].TrkDelay, -20);
    EXPECT_EQ(Song.MidiTrack[1].TrkDelay, 0) << "channel 1 plays on port 0";
    EXPECT_EQ(Song.MidiTrack[0].TrkDelay, 7);
    EXPECT_EQ(Song.MidiRouting[3].Delay, -20);
    EXPECT_EQ(Form.windowTitle(), "Port Three - Delay: -20 ms");
    EXPECT_EQ(Song.ReadIntFromUserRegistry("MidiDelay03", 0), -20);
    EXPECT_FALSE(Song.KeyInUserRegistry("MidiDelay3"));
    Form.grab().save("/tmp/tessarine-adjustdelay.png");

    Form.EditPort(12, "Twelve");
    Form.DelaySlider->setValue(150);
    Form.DelaySlider->setValue(151);
    EXPECT_EQ(Song.ReadIntFromUserRegistry("MidiDelay12", 0), 150) << "the slider ends at 150 ms";
}
} // namespace
