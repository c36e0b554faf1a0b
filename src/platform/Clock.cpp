#include "Clock.h"

#include <chrono>
#include <exception>
#include <QtGlobal>

std::uint32_t timeGetTime()
{
    using namespace std::chrono;
    const auto Ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return static_cast<std::uint32_t>(Ms);
}

namespace {
// Ticks fall just after whole milliseconds of the steady clock, the scale timeGetTime counts in: a
// tick then sees a millisecond as soon as it begins, instead of up to a whole one late.
std::chrono::steady_clock::time_point AlignedTick(std::chrono::steady_clock::time_point At, unsigned Interval)
{
    return std::chrono::floor<std::chrono::milliseconds>(At) + std::chrono::milliseconds(Interval);
}
}

TVrTimer::~TVrTimer()
{
    {
        std::lock_guard Lock(FMutex);
        Q_ASSERT_X(FThread.get_id() != std::this_thread::get_id(), "TVrTimer", "destroyed from its own tick");
        FQuit = true;
        FRunning = false;
        FEnabled = false;
    }
    FWake.notify_all();
    if (FThread.joinable())
        FThread.join();
}

void TVrTimer::SetInterval(unsigned Milliseconds)
{
    FInterval = Milliseconds == 0 ? 1 : Milliseconds;
}

void TVrTimer::SetEnabled(bool Value)
{
    std::unique_lock Lock(FMutex);
    if (Value) {
        if (FRunning)
            return;
        FRunning = FEnabled = true;
        ++FGeneration;
        FTicks = 0;
        FNext = AlignedTick(std::chrono::steady_clock::now(), FInterval.load());
        if (!FThread.joinable())
            FThread = std::thread(&TVrTimer::Run, this);   // waits for Lock before it looks at anything
        FWake.notify_all();
        return;
    }
    if (FRunning) {
        FRunning = FEnabled = false;
        FWake.notify_all();
    }
    // Also when the tick stopped the timer itself and is still running. From inside the tick there
    // is nothing to wait for: the tick is this call's caller.
    if (FThread.get_id() != std::this_thread::get_id())
        FTickEnded.wait(Lock, [this] { return !FInTick; });
}

void TVrTimer::Run()
{
    using namespace std::chrono;
    std::unique_lock Lock(FMutex);
    while (!FQuit) {
        if (!FRunning) {
            FWake.wait(Lock, [this] { return FQuit || FRunning; });
            continue;
        }
        const std::uint64_t Generation = FGeneration;
        // Woken early by a stop, a restart (new interval start) or the end: look again.
        if (FWake.wait_until(Lock, FNext, [&] { return FQuit || !FRunning || FGeneration != Generation; }))
            continue;
        FInTick = true;
        Lock.unlock();
        try {
            if (OnTimer)
                OnTimer();
        } catch (...) {
            // An exception must not leave the timer thread; the tick reports its own errors.
        }
        Lock.lock();
        FInTick = false;
        // A tick that restarted the timer belongs to the old run: the new one starts afresh.
        if (FGeneration == Generation) {
            ++FTicks;
            const auto Now = steady_clock::now();
            FNext += milliseconds(FInterval.load());
            if (FNext < Now)   // we fell behind: skip the missed ticks instead of firing a burst
                FNext = AlignedTick(Now, FInterval.load());
        }
        FTickEnded.notify_all();
    }
}
