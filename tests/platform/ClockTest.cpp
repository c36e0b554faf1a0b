#include "platform/Clock.h"

#include <gtest/gtest.h>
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

TEST(VrTimer, AnExceptionInTheTickDoesNotEndTheTimer)
{
    TVrTimer Timer;
    std::mutex M;
    std::condition_variable Cv;
    int Calls = 0;
    Timer.OnTimer = [&] {
        {
            std::lock_guard Lock(M);
            ++Calls;
        }
        Cv.notify_all();
        throw std::runtime_error("tick failed");
    };
    Timer.SetEnabled(true);
    std::unique_lock Lock(M);
    EXPECT_TRUE(Cv.wait_for(Lock, std::chrono::seconds(10), [&] { return Calls >= 3; }));
    Lock.unlock();
    Timer.SetEnabled(false);
}
