#pragma once
// The playback clock and the 1 ms threaded timer that drives the player's tick.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <condition_variable>

// Milliseconds of a steady clock; wraps like the 32-bit system counter it stands in for.
std::uint32_t timeGetTime();

// A timer on its own thread. OnTimer runs on that thread, never on the user-interface thread, so
// it must not touch widgets. Ticks that would overlap are skipped, not queued.
class TVrTimer
{
public:
    TVrTimer() = default;
    ~TVrTimer();
    TVrTimer(const TVrTimer&) = delete;
    TVrTimer& operator=(const TVrTimer&) = delete;

    void SetInterval(unsigned Milliseconds);   // 1 or more
    unsigned Interval() const { return FInterval; }
    void SetEnabled(bool Value);
    bool Enabled() const { return FEnabled; }

    std::function<void()> OnTimer;

    // Number of times OnTimer ran since the timer was enabled.
    std::uint64_t TickCount() const { return FTicks; }

private:
    void Run();

    std::atomic<unsigned> FInterval{1};
    std::atomic<bool> FEnabled{false};
    std::atomic<std::uint64_t> FTicks{0};
    std::mutex FMutex;
    std::condition_variable FWake;
    bool FStop = false;
    std::thread FThread;
};
