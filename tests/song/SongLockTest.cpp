// The song lock: the playback tick skips while an edit holds it, boxes show with it free, and a
// thread that takes it twice is stopped in debug builds.
#include "SongFixture.h"
#include "platform/ScriptedDialogs.h"

#include <future>

namespace {
class SongLock : public TSongTest
{
protected:
    TScriptedDialogsGuard Dialogs;

    // Runs a tick on another thread, as the player will, and answers whether it got the song.
    bool TickRuns()
    {
        return std::async(std::launch::async, [this] { return Song.RunTickLocked([] {}); }).get();
    }
};
}

TEST_F(SongLock, TickSkipsWhileAnEditHoldsTheLockAndRunsOnceItIsFree)
{
    int Ticks = 0;
    const auto Tick = [&] {
        return std::async(std::launch::async, [&] { return Song.RunTickLocked([&] { ++Ticks; }); }).get();
    };
    {
        TSongLockGuard Edit(Song.SongLock);
        EXPECT_FALSE(Tick());
        EXPECT_EQ(Ticks, 0);
        Edit.Unlock();
        EXPECT_TRUE(Tick());
        Edit.Relock();
        EXPECT_FALSE(Tick());
    }
    EXPECT_TRUE(Tick());
    EXPECT_EQ(Ticks, 2);
    // The tick let go again: an edit takes the lock at once.
    EXPECT_TRUE(Song.SongLock.try_lock());
    Song.SongLock.unlock();
}

// Each box of these edits shows while the player's tick could still take the song.
TEST_F(SongLock, BoxesOfTheSongChecksShowWithTheLockFree)
{
    MakeTracks(2, 1920);
    std::vector<bool> TickRanAtBox;
    Dialogs->OnShow = [&](const TShownDialog&) { TickRanAtBox.push_back(TickRuns()); };

    for (int I = 0; I < 33; ++I)   // one more open note of a key than pairing keeps
        On(1, I, 60);
    Song.MultiConverterNotVisible = true;
    Song.MidiFileFormat = 1;
    Fn.PairSongNotes();

    On(0, 0, 62);   // a doubled note-off: the overlap repair asks
    Off(0, 10, 62);
    Off(0, 20, 62);
    Dialogs->Answers = {TModalResult::Yes};
    Fn.RemoveNoteOverlaps();

    Song.MultiFileFormNotVisible = false;   // the note check asks before it repairs
    On(0, 500, 64);
    Dialogs->Answers = {TModalResult::No};
    QString Message;
    EXPECT_FALSE(Fn.CheckForNoteOnsNoteOffs(Message));

    EXPECT_EQ(Dialogs->Shown.size(), 3u);
    EXPECT_EQ(TickRanAtBox, std::vector<bool>(3, true));
    EXPECT_TRUE(TickRuns());
}

TEST_F(SongLock, TakingTheLockTwiceOnOneThreadStopsInDebugBuilds)
{
#ifdef QT_NO_DEBUG
    GTEST_SKIP() << "only debug builds keep track of who holds the lock";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            TSongLockGuard Outer(Song.SongLock);
            TSongLockGuard Inner(Song.SongLock);
        },
        "song lock taken twice by one thread");
    TSongLockGuard Once(Song.SongLock);
    EXPECT_TRUE(SongLockHeldHere(&Song.SongLock));
    Once.Unlock();
    EXPECT_FALSE(SongLockHeldHere());
#endif
}
