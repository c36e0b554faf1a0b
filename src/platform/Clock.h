#pragma once
// The playback clock and the 1 ms threaded timer that drives the player's tick.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <condition_variable>

// Milliseconds of a steady clock; wraps like the 32-bit system counter it stands in for.
std::uint32_t timeGetTime();

// A timer on its own thread. OnTimer runs on that thread, never on the user-interface thread, so
// it must not touch widgets. Ticks that would overlap are skipped, not queued.
// The thread lives as long as the timer and is joined by the destructor, never detached: disabling
// parks it and enabling wakes it, so OnTimer may stop the timer and start it again at once and there
// is still one loop. Do not destroy the timer from inside OnTimer.
class TVrTimer
{
public:
    TVrTimer() = default;
    ~TVrTimer();
    TVrTimer(const TVrTimer&) = delete;
    TVrTimer& operator=(const TVrTimer&) = delete;

    void SetInterval(unsigned Milliseconds);   // 1 or more
    unsigned Interval() const { return FInterval; }
    // Disabling from another thread returns once a tick in progress has ended, so OnTimer does not
    // run after it; disabling from inside OnTimer returns at once.
    void SetEnabled(bool Value);
    bool Enabled() const { return FEnabled; }

    std::function<void()> OnTimer;

    // Number of times OnTimer ran since the timer was enabled.
    std::uint64_t TickCount() const { return FTicks; }

private:
    void Run();

    std::atomic<unsigned> FInterval{1};
    std::atomic<bool> FEnabled{false};   // mirror of FRunning for readers on any thread
    std::atomic<std::uint64_t> FTicks{0};
    std::mutex FMutex;
    std::condition_variable FWake;       // to the loop: enabled, disabled or ending
    std::condition_variable FTickEnded;  // to a thread that disables while a tick runs
    // Guarded by FMutex:
    bool FRunning = false;
    bool FQuit = false;
    bool FInTick = false;
    std::uint64_t FGeneration = 0;       // counts enablings; a tick of an earlier one is not counted
    std::chrono::steady_clock::time_point FNext;
    std::thread FThread;
};
