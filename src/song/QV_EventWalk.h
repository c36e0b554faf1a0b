#pragma once
// Help for walks over whole track lists.
#include "QV_Data.h"

#include <cstdint>

// A track's events are made one after another from the pool's blocks, so the events a walk meets
// next usually lie just behind the current one in memory. Asking for them early takes the memory's
// wait out of each step of a walk over a song larger than the processor's caches. A wrong guess
// costs nothing: a prefetch never faults.
inline void PrefetchFollowing(const TypMidiEvent* E)
{
    // Far enough ahead to cover the wait for the memory; both cache lines an event spans.
    constexpr std::uintptr_t Ahead = 16 * sizeof(TypMidiEvent);
    const std::uintptr_t At = reinterpret_cast<std::uintptr_t>(E) + Ahead;
    __builtin_prefetch(reinterpret_cast<const void*>(At));
    __builtin_prefetch(reinterpret_cast<const void*>(At + sizeof(TypMidiEvent) - 1));
}
