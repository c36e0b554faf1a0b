#include "Clock.h"

#include <chrono>
#include <exception>

std::uint32_t timeGetTime()
{
    using namespace std::chrono;
    const auto Ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return static_cast<std::uint32_t>(Ms);
}

TVrTimer::~TVrTimer()
{
    SetEnabled(false);
}

void TVrTimer::SetInterval(unsigned Milliseconds)
{
    FInterval = Milliseconds == 0 ? 1 : Milliseconds;
}

void TVrTimer::SetEnabled(bool Value)
{
    if (Value == FEnabled.load())
        return;
    if (Value) {
        {
            std::lock_guard Lock(FMutex);
            FStop = false;
        }
        FTicks = 0;
        FEnabled = true;
        FThread = std::thread(&TVrTimer::Run, this);
    } else {
        {
            std::lock_guard Lock(FMutex);
            FStop = true;
            FEnabled = false;
        }
        FWake.notify_all();
        if (FThread.joinable() && FThread.get_id() != std::this_thread::get_id())
            FThread.join();
        else if (FThread.joinable())
            FThread.detach();
    }
}

void TVrTimer::Run()
{
    using namespace std::chrono;
    auto Next = steady_clock::now() + milliseconds(FInterval.load());
    std::unique_lock Lock(FMutex);
    while (!FStop) {
        if (FWake.wait_until(Lock, Next, [this] { return FStop; }))
            break;
        Lock.unlock();
        try {
            if (OnTimer)
                OnTimer();
        } catch (...) {
            // An exception must not leave the timer thread; the tick reports its own errors.
        }
        ++FTicks;
        Lock.lock();
        const auto Now = steady_clock::now();
        Next += milliseconds(FInterval.load());
        if (Next < Now)   // we fell behind: skip the missed ticks instead of firing a burst
            Next = Now + milliseconds(FInterval.load());
    }
}
