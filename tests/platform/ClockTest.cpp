#include "platform/Clock.h"

#include <gtest/gtest.h>
#include <atomic>
#include <condition_variable>
#include <mutex>

TEST(Clock, TimeGetTimeNeverRunsBackwards)
{
    std::uint32_t Prev = timeGetTime();
    for (int I = 0; I < 1000; ++I) {
        const std::uint32_t Now = timeGetTime();
        EXPECT_GE(static_cast<std::uint32_t>(Now - Prev), 0u);
        EXPECT_LT(static_cast<std::uint32_t>(Now - Prev), 1000u);
        Prev = Now;
    }
}

TEST(VrTimer, RunsOnItsOwnThreadUntilDisabled)
{
    TVrTimer Timer;
    std::mutex M;
    std::condition_variable Cv;
    int Ticks = 0;
    std::thread::id TickThread;
    Timer.OnTimer = [&] {
        std::lock_guard Lock(M);
        TickThread = std::this_thread::get_id();
        ++Ticks;
        Cv.notify_all();
    };
    Timer.SetInterval(1);
    Timer.SetEnabled(true);
    {
        std::unique_lock Lock(M);
        ASSERT_TRUE(Cv.wait_for(Lock, std::chrono::seconds(10), [&] { return Ticks >= 5; }));
        EXPECT_NE(TickThread, std::this_thread::get_id());
    }
    Timer.SetEnabled(false);
    const int After = Ticks;
    EXPECT_EQ(Timer.TickCount(), static_cast<std::uint64_t>(After));
    EXPECT_FALSE(Timer.Enabled());
}

namespace {
// Counts the ticks of a timer and the threads they ran on; the test waits for a number of them.
struct TTickCounter
{
    std::mutex M;
    std::condition_variable Cv;
    int Calls = 0;
    std::thread::id FirstThread;
    bool OneThread = true;

    void Tick()
    {
        std::lock_guard Lock(M);
        if (Calls++ == 0)
            FirstThread = std::this_thread::get_id();
        OneThread = OneThread && FirstThread == std::this_thread::get_id();
        Cv.notify_all();
    }
    bool WaitFor(int Count)
    {
        std::unique_lock Lock(M);
        return Cv.wait_for(Lock, std::chrono::seconds(10), [&] { return Calls >= Count; });
    }
    int Count()
    {
        std::lock_guard Lock(M);
        return Calls;
    }
};
}

TEST(VrTimer, AnExceptionInTheTickDoesNotEndTheTimer)
{
    TVrTimer Timer;
    TTickCounter Ticks;
    Timer.OnTimer = [&] {
        Ticks.Tick();
        throw std::runtime_error("tick failed");
    };
    Timer.SetEnabled(true);
    EXPECT_TRUE(Ticks.WaitFor(3));
    Timer.SetEnabled(false);
}

TEST(VrTimer, StopAndStartFromInsideTheTickKeepsOneLoop)
{
    TVrTimer Timer;
    TTickCounter Ticks;
    std::atomic<int> Running{0};
    std::atomic<int> MostAtOnce{0};
    std::atomic<bool> Stopped{false};
    std::atomic<bool> LateTick{false};
    std::atomic<int> Started{0};
    Timer.OnTimer = [&] {
        LateTick = LateTick || Stopped;
        const int Now = ++Running;
        for (int Seen = MostAtOnce; Now > Seen && !MostAtOnce.compare_exchange_weak(Seen, Now);) {
        }
        // Every tenth tick restarts the timer and lets ticks follow: a loop that was left running
        // would tick beside the new one.
        if (Started++ % 10 == 0) {
            Timer.SetEnabled(false);
            Timer.SetEnabled(true);
        }
        --Running;
        Ticks.Tick();
    };
    Timer.SetEnabled(true);
    ASSERT_TRUE(Ticks.WaitFor(50));
    EXPECT_TRUE(Timer.Enabled());
    Timer.SetEnabled(false);   // returns: no deadlock with a tick that was restarting
    Stopped = true;
    EXPECT_FALSE(Timer.Enabled());
    EXPECT_EQ(MostAtOnce, 1);
    std::lock_guard Lock(Ticks.M);
    EXPECT_TRUE(Ticks.OneThread);
    EXPECT_FALSE(LateTick);
}

TEST(VrTimer, StopFromInsideTheTickEndsTheTicksUntilStartedAgain)
{
    TVrTimer Timer;
    TTickCounter Ticks;
    Timer.OnTimer = [&] {
        Timer.SetEnabled(false);
        Ticks.Tick();
    };
    for (int Run = 1; Run <= 3; ++Run) {
        Timer.SetEnabled(true);
        ASSERT_TRUE(Ticks.WaitFor(Run));
        Timer.SetEnabled(false);   // waits for the tick that is ending, if any
        EXPECT_EQ(Ticks.Count(), Run);
        EXPECT_FALSE(Timer.Enabled());
    }
}
