#include "playback/PlayerFixture.h"

#include "app/QV_MainPlayerViews.h"
#include "drums/QV_DrumsMain.h"
#include "song/QV_SongFields.h"

#include <QLabel>

class PlayerViewsTest : public PlayerTest {};

TEST_F(PlayerViewsTest, DrumEditorLampsLightFromTheMeterRefresh)
{
    TDrumsMainForm Form(&Song);
    DrumsMainForm = &Form;
    Form.DrumMidiChannel = 9;
    Player->SetViews(&MainPlayerViews());
    TMidiChannelData& Drums = Song.MidiData[9];
    Drums.DrumArray[36].Active = Drums.DrumArray[38].Active = true;
    Drums.DrumArray[38].XValue = 900;
    Player->TimePosition = 1000;
    Player->UpdateRMS();
    EXPECT_FALSE(Form.Peak[0]->property("Lit").toBool());
    EXPECT_TRUE(Form.Peak[1]->property("Lit").toBool());

    Player->TimePosition = 1300;   // more than 300 ms later: out
    Player->UpdateRMS();
    EXPECT_FALSE(Form.Peak[1]->property("Lit").toBool());
    Player->SetViews(&Views);
    DrumsMainForm = nullptr;
}
