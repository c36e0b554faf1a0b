#pragma once
// Making events and keeping track lists linked. An event is never freed on its own: removing it
// from a list unlinks it, and the pool that made it frees everything at once.
#include "QV_Data.h"
#include <deque>

class TEventPool
{
public:
    TEventPool() = default;
    TEventPool(const TEventPool&) = delete;
    TEventPool& operator=(const TEventPool&) = delete;

    // A zero-filled event owned by the pool. Raises EMidiError "Error allocating memory!" when
    // memory runs out.
    PtrMidiEvent New();
    // A copy of Source's data with no links and no marks.
    PtrMidiEvent Copy(const TypMidiEvent& Source);

    std::size_t Count() const { return FEvents.size(); }
    // Frees every event made by this pool; pointers to them are invalid afterwards.
    void Clear();

private:
    std::deque<TypMidiEvent> FEvents;   // a deque keeps addresses stable as it grows
};

// Event factories for the common kinds. Channel messages take Command with the channel in it.
PtrMidiEvent NewChannelEvent(TEventPool& Pool, int Position, std::uint8_t Command, std::uint8_t Data1,
                             std::uint8_t Data2);
PtrMidiEvent NewMetaEvent(TEventPool& Pool, int Position, std::int8_t MType, const std::string& Data);
// Data holds the bytes after F0, with the closing F7.
PtrMidiEvent NewSysexEvent(TEventPool& Pool, int Position, const std::string& Data);

// Appends at the tail of Track and counts the event.
void AppendEvent(TMyTrack& Track, PtrMidiEvent Event);
// Links Event right after After (which must be in Track) and counts it.
void InsertEventAfter(TMyTrack& Track, PtrMidiEvent After, PtrMidiEvent Event);
// Links Event right before Before (which must be in Track) and counts it.
void InsertEventBefore(TMyTrack& Track, PtrMidiEvent Before, PtrMidiEvent Event);
// Links Event after the last event whose Position is not above its own, so the list stays in
// position order and events of one tick keep their order of insertion. It never goes after a
// closing End of Track: at the end tick it is placed in front of it.
void InsertEventByPosition(TMyTrack& Track, PtrMidiEvent Event);
// Unlinks Event from Track and uncounts it; the event itself stays valid until the pool is cleared.
void UnlinkEvent(TMyTrack& Track, PtrMidiEvent Event);

bool IsEndOfTrack(const TypMidiEvent& Event);
