#pragma once
// Making events and keeping track lists linked. An event is never freed on its own: removing it
// from a list unlinks it, and the pool that made it frees everything at once.
#include "QV_Data.h"

#include <cstddef>
#include <new>
#include <vector>

// Events live in large blocks: one allocation per many thousand events, no per-event header, and
// an event never moves while the song lives. A cleared pool keeps its blocks for the next song, so
// a reload does not fault in fresh pages again.
class TEventPool
{
public:
    TEventPool() = default;
    ~TEventPool();
    TEventPool(const TEventPool&) = delete;
    TEventPool& operator=(const TEventPool&) = delete;

    // A zero-filled event owned by the pool. Raises EMidiError "Error allocating memory!" when
    // memory runs out.
    PtrMidiEvent New()
    {
        if (FUsed == FCapacity)
            NextBlock();
        TypMidiEvent* Slot = FFree + FUsed;
        if (FUsed < FLive)
            Slot->~TypMidiEvent();   // an event of a cleared song, ended as its place is taken
        else
            ++FLive;
        ++FUsed;
        ++FCount;
        // Every field has a zero initialiser, so plain construction zero-fills the event without
        // a block clear of the whole record first.
        return new (Slot) TypMidiEvent;
    }
    // A copy of Source's data with no links and no marks.
    PtrMidiEvent Copy(const TypMidiEvent& Source);
    // Makes room now for Events more events: whole huge-page blocks, then one block of the rest's
    // size. A song read in one go then leaves no huge page mostly unused at its end. Raises
    // EMidiError "Error allocating memory!" when memory runs out.
    void Reserve(std::size_t Events);

    std::size_t Count() const { return FCount; }
    // Takes back every event made by this pool; pointers to them are invalid afterwards. The
    // blocks stay for the next song, whose events end the old ones place by place as they are
    // made: the old ones are not walked over once more.
    void Clear();

private:
    struct TBlock
    {
        TypMidiEvent* Events = nullptr;
        std::size_t Capacity = 0;
        std::size_t Live = 0;    // places holding an event, of this song or a cleared one
    };
    void NextBlock();
    void AddBlock(std::size_t Bytes);

    std::vector<TBlock> FBlocks;
    std::size_t FCurrent = 0;       // index of the block being filled, valid while FCapacity > 0
    TypMidiEvent* FFree = nullptr;  // the block being filled
    std::size_t FUsed = 0;          // places of the current block given to this song
    std::size_t FLive = 0;          // Live of the current block
    std::size_t FCapacity = 0;
    std::size_t FCount = 0;
    std::size_t FGrown = 0;         // blocks NextBlock added since the pool began or was reserved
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
// An XF chord: a sequencer-specific meta event of at least 7 bytes starting 43 7B 01.
bool IsXfChordEvent(const TypMidiEvent& Event);
