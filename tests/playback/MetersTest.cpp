#include "PlayerFixture.h"

#include "song/QV_Data.h"
#include "song/QV_SongFields.h"
#include "song/QV_SongNotifier.h"

#include <QRegularExpression>

class MetersTest : public PlayerTest
{
protected:
    std::vector<int> Levels(ChannelMeter Start, int Updates)
    {
        Player->RMSValue[0] = Start;
        std::vector<int> Out;
        for (int I = 0; I < Updates; ++I) {
            Player->UpdateRMS();
            Out.push_back(Player->RMSValue[0].Level);
        }
        return Out;
    }
};

TEST_F(MetersTest, MeterJumpsUpAndFallsBackToTheHeldNotesOrZero)
{
    const std::vector<int> Fall = Levels({127, 0, 0}, 41);
    EXPECT_EQ(std::vector<int>(Fall.begin(), Fall.begin() + 22),
              (std::vector<int>{120, 113, 106, 100, 94, 89, 84, 79, 75, 71, 67, 63, 60, 57, 54, 51, 48, 45, 43, 41, 39, 37}));
    EXPECT_EQ(std::vector<int>(Fall.end() - 3, Fall.end()), (std::vector<int>{3, 1, 0})) << "41 updates to silence";

    EXPECT_EQ(Levels({40, 1, 38}, 3), (std::vector<int>{38, 38, 38})) << "a held note of velocity 38";
    // A note shorter than one display period: the peak is taken before it is cleared.
    EXPECT_EQ(Levels({0, 0, 100}, 3), (std::vector<int>{100, 94, 89}));
}

TEST_F(MetersTest, DisplayShowsActiveStripsAndZeroAtTheEnd)
{
    Song.MidiData[3].Active = true;
    Player->RMSValue[3] = {0, 1, 90};
    Player->RMSValue[4] = {0, 1, 90};   // inactive: not shown
    Player->DisplayMeters(true);
    Player->DisplayMeters(false);
    EXPECT_EQ(Views.Log, (QStringList{"Meter 3 90", "Meter 3 0"}));
    Views.Log.clear();
    Song.DisplayActive = false;
    Player->DisplayMeters(true);
    EXPECT_TRUE(Views.Log.isEmpty());
}

TEST_F(MetersTest, DrumLampsFollowRecentNotesOnTheShownPage)
{
    TMidiChannelData& Drums = Song.MidiData[9];
    // 45 notes in use: the 41st on has no lamp.
    for (int K = 30; K < 75; ++K)
        Drums.DrumArray[static_cast<std::size_t>(K)].Active = true;
    Drums.DrumArray[30].XValue = 0;      // played at song time 0: never lit
    Drums.DrumArray[31].XValue = 900;    // 100 ms ago
    Drums.DrumArray[32].XValue = 600;    // 400 ms ago: goes out
    Drums.DrumArray[51].XValue = 950;    // note 22 of the song's: on the second page
    Drums.DrumArray[71].XValue = 950;    // note 42: no lamp
    Player->TimePosition = 1000;
    Views.DrumChannels = {9, 16, 9};
    Views.DrumPages = {0, 0, 1};
    Player->UpdateRMS();
    EXPECT_EQ(Drums.DrumArray[32].XValue, 0);
    EXPECT_EQ(Views.Log.filter("Peak 0 ").size(), 20);
    // Lit: note 2 of the song's on the first page, note 22 as row 1 of the second.
    EXPECT_EQ(Views.Log.filter(QRegularExpression("^Peak .* 1$")), (QStringList{"Peak 0 1 1", "Peak 2 1 1"}));
    EXPECT_EQ(Views.Log.filter("Peak 2 ").size(), 20);
    EXPECT_TRUE(Views.Log.filter("Peak 1 ").isEmpty()) << "an editor without a channel";
}

TEST_F(MetersTest, PlaybackTimesTheDrumNotesOfAnEditorsChannel)
{
    Load(TSmfBuilder(480)
             .Track(TTrackBytes().Meta(0, 0x51, std::string("\x07\xA1\x20", 3)).End(0))
             .Track(TTrackBytes().Ev(480, {0x99, 36, 100}).Ev(480, {0x89, 36, 0}).End(0))
             .Bytes());
    Views.DrumChannels = {9, 16, 16};   // taken at the start of playback
    const auto DrumTime = [&] {
        TSongLockGuard Lock(Song.SongLock);
        return Song.MidiData[9].DrumArray[36].XValue;
    };
    Player->Play();
    EXPECT_TRUE(WaitFor([&] { return DrumTime() >= 500; })) << "the note at 500 ms";
    Player->Stop(true);
    EXPECT_EQ(DrumTime(), 0) << "stop clears it";
}

TEST_F(MetersTest, DrumNamesReloadOnlyForAnEditorWithAChannelAndAVoice)
{
    Song.MidiData[9].Active = true;
    Song.MidiData[9].CtrlArray[0].Value = 127;
    Song.MidiData[9].CtrlArray[32].Value = 0;
    Song.MidiData[9].Patch = 25;
    Views.DrumChannels = {9, 16, 200};   // the others without a channel, one far out of range
    Player->UpdateDrumsMainForm = Player->UpdateDrumsSecForm = Player->UpdateDrumsThirdForm = true;
    Player->DrumUpdateTimerTimer();
    EXPECT_EQ(Views.Log, (QStringList{"DrumNames 0 127 0 25"}));
    EXPECT_FALSE(Player->UpdateDrumsMainForm || Player->UpdateDrumsSecForm || Player->UpdateDrumsThirdForm);

    Views.Log.clear();
    Song.MidiData[9].CtrlArray[32].Value = 255;   // no bank LSB: nothing to look up
    Player->UpdateDrumsMainForm = true;
    Player->DrumUpdateTimerTimer();
    EXPECT_TRUE(Views.Log.isEmpty());
}

TEST_F(MetersTest, SliderRefreshOnlyShowsPendingValues)
{
    for (const int Ch : {0, 1})
        Song.MidiData[static_cast<std::size_t>(Ch)].Active = true;
    Views.ActiveIndex = 0;
    Views.ControllerShown = 10;
    Player->LastCtrl[0][10] = 20;   // pan of the active strip
    Player->LastCtrl[1][10] = 30;   // pan of another strip: only the controller window
    Player->LastCtrl[1][7] = 90;    // every active strip's fader
    Player->LastCtrl[2][7] = 70;    // inactive: stays pending
    Player->LastCtrl[0][1] = 5;     // modulation has no slider
    Player->LastCtrl[0][64] = 127;  // no control shows the sustain pedal
    bool Changed = false;
    QObject::connect(&Song.Notifier(), &TSongNotifier::Changed, [&] { Changed = true; });
    MidiCapture::Clear();
    Player->UpdateSliders = true;
    Player->SlidersUpdateTimerTimer();
    EXPECT_EQ(Views.Log, (QStringList{"Slider 10 20", "Fader 1 90", "ShowController"}));
    EXPECT_EQ(Player->LastCtrl[0][10], 255);
    EXPECT_EQ(Player->LastCtrl[2][7], 70);
    EXPECT_EQ(Player->LastCtrl[0][64], 127);
    EXPECT_FALSE(Changed) << "showing a value is no edit";
    EXPECT_TRUE(Captured().empty()) << "nor is anything sent again";

    Views.Log.clear();
    Player->SlidersUpdateTimerTimer();
    EXPECT_TRUE(Views.Log.isEmpty()) << "nothing without the flag";
}

TEST_F(MetersTest, ProgramRefreshFollowsTheOpenVoiceBrowser)
{
    for (const int Ch : {0, 1})
        Song.MidiData[static_cast<std::size_t>(Ch)].Active = true;
    Song.MidiData[1].CtrlArray[0].Value = 8;
    Song.MidiData[1].CtrlArray[32].Value = 0;
    Song.MidiData[1].Patch = 17;
    struct TCase
    {
        const char* Name;
        int Model;
        int Displayed;
        std::optional<TBrowserBackup> Backup;
        QStringList Expected;
    };
    const TCase Cases[] = {
        {"NoBrowserOpen", 62, -1, std::nullopt, {"Label 1 ???"}},
        {"SameVoiceInTheBrowser", 62, 1, TBrowserBackup{8, 0, 17}, {"Label 1 ???"}},
        {"OtherVoiceInTheBrowser", 62, 1, TBrowserBackup{8, 0, 16}, {"Browser 1 1", "Label 1 ???"}},
        {"BrowserNeverMade", 62, 1, std::nullopt, {"Browser 1 1", "Label 1 ???"}},
        {"ModelWithoutComparison", 0, 1, std::nullopt, {"Browser 1 0", "Label 1 ???"}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Song.MidiRouting[0].InstrumValue = static_cast<std::uint8_t>(Case.Model);
        Views.DisplayedIndex = Case.Displayed;
        Views.Backup = Case.Backup;
        Views.Log.clear();
        Player->LastPatch.fill(255);
        Player->LastPatch[1] = 17;
        Player->LastPatch[5] = 3;   // inactive: no label, and cleared all the same
        Player->UpdatePatches = true;
        Player->SlidersUpdateTimerTimer();
        EXPECT_EQ(Views.Log, Case.Expected);
        EXPECT_EQ(Player->LastPatch[5], 255);
    }
}
