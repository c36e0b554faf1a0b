#include "PlayerFixture.h"

#include "song/QV_Data.h"
#include "song/QV_SongFields.h"

namespace {
// 480 ticks a quarter at 120 bpm: 480 ticks are 500 ms. Channel 1 gets bank 8 with program 5 at
// the start, pan at 500 ms, a bank select alone at 1000 ms and program 20 with volume at 2000 ms.
TBytes LocateSong()
{
    return TSmfBuilder(480)
        .Track(TTrackBytes().Meta(0, 0x51, std::string("\x07\xA1\x20", 3)).End(0))
        .Track(TTrackBytes()
                   .Ev(0, {0xB0, 0, 8})
                   .Ev(0, {0xC0, 5})
                   .Ev(0, {0xB0, 7, 100})
                   .Ev(480, {0xB0, 10, 30})
                   .Ev(480, {0xB0, 0, 16})
                   .Ev(960, {0xC0, 20})
                   .Ev(0, {0xB0, 7, 80})
                   .End(480))
        .Bytes();
}
}

class LocateTest : public PlayerTest
{
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        Load(LocateSong());
    }
    PtrMidiEvent PlayEvent(int Track) const { return Song.MidiTrack[static_cast<std::size_t>(Track)].TrkPlayEvent; }
};

TEST_F(LocateTest, ChasesTheChannelStateUpToTheFirstEventAtOrAfterTheTime)
{
    struct TCase
    {
        const char* Name;
        int Time;
        int PlayTime;        // time of the event the track's play pointer rests on
        int Patch, Bank, Pan, Volume;   // 255 (-1 for the program): none
    };
    const TCase Cases[] = {
        // The bank select at 1000 ms ends the walk but waits for a program change.
        {"BankAloneWaits", 600, 1000, 5, 8, 30, 100},
        // The program change two seconds later ends the walk and is the voice already.
        {"EndingEventIsExamined", 1500, 2000, 20, 16, 30, 100},
        // Of the events at exactly 2000 ms only the first is examined: the volume is not.
        {"EventAtTheTimeEndsTheWalk", 2000, 2000, 20, 16, 30, 100},
        // At 0 the first event ends the walk: the bank select, waiting.
        {"StartOfTheSong", 0, 0, -1, 255, 255, 255},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Player->MoveToTimePosition(Player->SongLength);   // somewhere else first, so the walk runs
        for (TMidiChannelData& Channel : Song.MidiData) {
            Channel.Patch = -1;
            Channel.PatchEvent = nullptr;
            Channel.CtrlArray.fill(TCtrlRec{});
        }
        Player->MoveToTimePosition(Case.Time);
        EXPECT_EQ(Player->TimePosition, Case.Time);
        ASSERT_TRUE(PlayEvent(1));
        EXPECT_EQ(PlayEvent(1)->TimePosition, Case.PlayTime);
        const TMidiChannelData& Ch = Song.MidiData[0];
        EXPECT_EQ(Ch.Patch, Case.Patch);
        EXPECT_EQ(Ch.CtrlArray[0].Value, Case.Bank);
        EXPECT_EQ(Ch.CtrlArray[10].Value, Case.Pan);
        EXPECT_EQ(Ch.CtrlArray[7].Value, Case.Volume);
    }
}

TEST_F(LocateTest, RefusedTimesChangeNothingAndTheSongEndIsAccepted)
{
    Player->MoveToTimePosition(600);
    Song.MidiData[0].Patch = 99;
    Player->MoveToTimePosition(Player->SongLength + 1);
    Player->MoveToTimePosition(600);
    EXPECT_EQ(Player->TimePosition, 600);
    EXPECT_EQ(Song.MidiData[0].Patch, 99) << "neither call walks";

    Player->MoveToTimePosition(Player->SongLength);
    EXPECT_EQ(Player->TimePosition, Player->SongLength);
    EXPECT_EQ(Song.MidiData[0].Patch, 20);
    EXPECT_TRUE(PlayEvent(1)->MType == 0x2F) << "every event lies before: the last one";
    EXPECT_EQ(Song.MidiTrack[1].TrkListIndex, 9);
}

TEST_F(LocateTest, RelocateWalksAgainAtTimeZero)
{
    ASSERT_EQ(Player->TimePosition, 0);
    // An edit took out the event the play pointer rested on and changed the channel state.
    const PtrMidiEvent Unlinked = Song.EventPool.New();
    Song.MidiTrack[1].TrkPlayEvent = Unlinked;
    Player->LastCtrl[0][10] = 5;
    Player->MoveToTimePosition(0);
    EXPECT_EQ(PlayEvent(1), Unlinked) << "locating to the current time does nothing";
    EXPECT_EQ(Player->LastCtrl[0][10], 5);
    Player->Relocate();
    EXPECT_EQ(PlayEvent(1), Song.MidiTrack[1].TrkFirstEvent->NextEvent);
    EXPECT_EQ(Player->LastCtrl[0][10], 255);
}

TEST_F(LocateTest, IgnoredTracksAndPrompterEventsAreNotChased)
{
    Song.MidiData[0] = TMidiChannelData{};
    PtrMidiEvent Bank = Song.MidiTrack[1].TrkFirstEvent->NextEvent;
    Song.TellvoxRemoteCtrl00 = Bank;
    Song.TellvoxRemotePatch = Bank->NextEvent;
    Player->MoveToTimePosition(100);
    EXPECT_EQ(Song.MidiData[0].Patch, -1) << "the prompter's program is no voice";
    EXPECT_EQ(Song.MidiData[0].CtrlArray[0].Event, nullptr);
    EXPECT_EQ(Song.MidiData[0].CtrlArray[7].Value, 100);

    Song.TellvoxRemoteCtrl00 = Song.TellvoxRemotePatch = nullptr;
    Song.MidiData[0] = TMidiChannelData{};
    Song.MidiTrack[1].TrkIgnore = true;
    Player->MoveToTimePosition(1500);
    EXPECT_EQ(Song.MidiData[0].Patch, -1);
    EXPECT_EQ(Song.MidiData[0].CtrlArray[10].Value, 255);
    EXPECT_EQ(PlayEvent(1)->TimePosition, 2000) << "the play pointer is set all the same";
}

TEST_F(LocateTest, RaisesRefreshFlagsOnlyForNewValues)
{
    Views.DrumChannels = {0, 16, 16};
    Song.MidiData[0].PatchEvent = nullptr;
    Player->UpdatePatches = false;
    Player->LastPatch.fill(255);
    Player->MoveToTimePosition(100);
    EXPECT_TRUE(Player->UpdatePatches);
    EXPECT_TRUE(Player->UpdateSliders);
    EXPECT_TRUE(Player->UpdateDrumsMainForm);
    EXPECT_FALSE(Player->UpdateDrumsSecForm);
    EXPECT_EQ(Player->LastPatch[0], 5);
    EXPECT_EQ(Player->LastCtrl[0][7], 100);

    // The same program change again is already the channel's: no flag, no pending program.
    Player->UpdatePatches = false;
    Player->LastPatch.fill(255);
    Player->MoveToTimePosition(0);
    Player->MoveToTimePosition(100);
    EXPECT_FALSE(Player->UpdatePatches);
    EXPECT_EQ(Player->LastPatch[0], 255);
}

TEST_F(LocateTest, EventListFollowsTheRowOfTheShownTrack)
{
    Views.ShowingTrack = 1;
    Views.RowCount = 50;
    Views.Log.clear();   // the load's rewind showed the restored channels
    int Row = 10;
    for (PtrMidiEvent E = Song.MidiTrack[1].TrkFirstEvent->NextEvent; E; E = E->NextEvent)
        E->ListPos = Row++;
    Player->MoveToTimePosition(600);
    Views.ShowingTrack = 0;   // a track whose events have no rows
    Player->MoveToTimePosition(1500);
    EXPECT_EQ(Views.Log, (QStringList{"Row 14 1", "Row 1 0"}));
}

TEST_F(LocateTest, EffectListOfPort0IsPositionedUnlessItIsTheWavetable)
{
    Song.MidiRouting[0].InstrumValue = 62;   // Tyros 4
    TMyTrack& List = Song.Tyros4DSPTrack;
    const PtrMidiEvent Head = Song.EventPool.New();
    const PtrMidiEvent Early = Song.EventPool.New();
    const PtrMidiEvent Late = Song.EventPool.New();
    Early->TimePosition = 100;
    Late->TimePosition = 900;
    Head->NextEvent = Early;
    Early->NextEvent = Late;
    List.TrkFirstEvent = List.TrkPlayEvent = Head;
    Song.MidiRouting[0].MSWavetable = true;
    Player->MoveToTimePosition(500);
    EXPECT_EQ(List.TrkPlayEvent, Head);
    Song.MidiRouting[0].MSWavetable = false;
    Player->MoveToTimePosition(600);
    EXPECT_EQ(List.TrkPlayEvent, Late);
}
