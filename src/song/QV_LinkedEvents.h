#pragma once
// While a TLinkedEvents exists, the event lists' changes on its thread are noted in it: each event
// linked into a list, with its list, and the latest time among the events unlinked. A load's
// second timing then times only what its window steps added or moved, not the whole song.
#include "QV_SongFwd.h"

#include <climits>
#include <cstdint>
#include <unordered_map>

class TLinkedEvents
{
public:
    TLinkedEvents();
    ~TLinkedEvents();
    TLinkedEvents(const TLinkedEvents&) = delete;
    TLinkedEvents& operator=(const TLinkedEvents&) = delete;

    std::unordered_map<PtrMidiEvent, TMyTrack*> Events;   // linked and still in their list
    std::int32_t LatestUnlinkedTime = INT32_MIN;          // the time an unlinked event had

    // The list functions' notes; nothing happens while no TLinkedEvents exists on this thread.
    static void Linked(TMyTrack& Track, PtrMidiEvent Event)
    {
        if (TLinkedEvents* Log = Active)
            Log->Events[Event] = &Track;
    }
    static void Unlinked(PtrMidiEvent Event);

private:
    static thread_local TLinkedEvents* Active;
    TLinkedEvents* FOuter;
};
