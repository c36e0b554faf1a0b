#include "QV_EventList.h"

#include "QV_LinkedEvents.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {
// Blocks grow from 64 KB, so a small working pool (a save, an editor's copy) stays small, up to
// 2 MB, the size of a huge page: one page fault then makes room for 20,000 events.
constexpr std::size_t FirstBlockBytes = std::size_t(64) << 10;
constexpr std::size_t LargestBlockBytes = std::size_t(2) << 20;
}

TEventPool::~TEventPool()
{
    if (FCapacity > 0)
        FBlocks[FCurrent].Live = FLive;
    for (TBlock& B : FBlocks) {
        std::destroy_n(B.Events, B.Live);
        std::free(B.Events);
    }
}

void TEventPool::AddBlock(std::size_t Bytes)
{
    // A block of a whole huge page is aligned to it, so the kernel can give it one.
    const bool Huge = Bytes == LargestBlockBytes;
    void* Memory = Huge ? std::aligned_alloc(LargestBlockBytes, Bytes) : std::malloc(Bytes);
    if (!Memory)
        throw EMidiError("Error allocating memory!");
#ifdef __linux__
    if (Huge)
        madvise(Memory, Bytes, MADV_HUGEPAGE);   // a hint: without huge pages it changes nothing
#endif
    try {
        FBlocks.push_back({static_cast<TypMidiEvent*>(Memory), Bytes / sizeof(TypMidiEvent), 0});
    } catch (const std::bad_alloc&) {
        std::free(Memory);
        throw EMidiError("Error allocating memory!");
    }
}

void TEventPool::NextBlock()
{
    if (FCapacity > 0)
        FBlocks[FCurrent].Live = FLive;
    const std::size_t Next = FCapacity > 0 ? FCurrent + 1 : 0;
    if (Next == FBlocks.size()) {
        // Past what was reserved the blocks grow again from the smallest: a few events added to
        // a song read in one go do not take a huge page.
        AddBlock(std::min(LargestBlockBytes, FirstBlockBytes << std::min<std::size_t>(FGrown, 16)));
        ++FGrown;
    }
    FCurrent = Next;
    FFree = FBlocks[Next].Events;
    FCapacity = FBlocks[Next].Capacity;
    FLive = FBlocks[Next].Live;
    FUsed = 0;
}

void TEventPool::Reserve(std::size_t Events)
{
    std::size_t Room = FCapacity - FUsed;
    for (std::size_t B = FCapacity > 0 ? FCurrent + 1 : 0; B < FBlocks.size(); ++B)
        Room += FBlocks[B].Capacity;
    if (Room >= Events)
        return;
    std::size_t Missing = Events - Room;
    const std::size_t PerLargest = LargestBlockBytes / sizeof(TypMidiEvent);
    for (; Missing >= PerLargest; Missing -= PerLargest)
        AddBlock(LargestBlockBytes);
    if (Missing > 0) {
        constexpr std::size_t Page = 4096;
        AddBlock((Missing * sizeof(TypMidiEvent) + Page - 1) / Page * Page);
    }
    FGrown = 0;
}

PtrMidiEvent TEventPool::Copy(const TypMidiEvent& Source)
{
    PtrMidiEvent E = New();
    E->Command = Source.Command;
    E->DLength = Source.DLength;
    E->DType = Source.DType;
    E->Meta = Source.Meta;
    E->MType = Source.MType;
    E->Muted = Source.Muted;
    E->Position = Source.Position;
    E->TimePosition = Source.TimePosition;
    E->TimeVSTPosition = Source.TimeVSTPosition;
    E->Value = Source.Value;
    E->ValueOrg = Source.ValueOrg;
    E->ValuePrev = Source.ValuePrev;
    return E;
}

void TEventPool::Clear()
{
    if (FCapacity == 0)
        return;
    FBlocks[FCurrent].Live = FLive;
    FCurrent = 0;
    FFree = FBlocks[0].Events;
    FCapacity = FBlocks[0].Capacity;
    FLive = FBlocks[0].Live;
    FUsed = 0;
    FCount = 0;
}

PtrMidiEvent NewChannelEvent(TEventPool& Pool, int Position, std::uint8_t Command, std::uint8_t Data1,
                             std::uint8_t Data2)
{
    PtrMidiEvent E = Pool.New();
    E->Command = Command;
    const std::uint8_t Kind = Command & 0xF0;
    const bool OneByte = Kind == 0xC0 || Kind == 0xD0;
    E->DLength = OneByte ? 2 : 3;
    E->DType = 1;
    E->MType = -1;
    E->Position = Position;
    // Both copies from the arguments: reading the fresh record back would wait for its stores.
    const TDataBytes Value{{Data1, OneByte ? std::uint8_t(0) : Data2}};
    E->Value = Value;
    E->ValueOrg = Value;
    return E;
}

PtrMidiEvent NewMetaEvent(TEventPool& Pool, int Position, std::int8_t MType, const std::string& Data)
{
    PtrMidiEvent E = Pool.New();
    E->Command = 0xFF;
    E->DLength = static_cast<std::int32_t>(Data.size());
    E->DType = 2;
    E->MType = MType;
    E->Meta = Data;
    E->Position = Position;
    return E;
}

PtrMidiEvent NewSysexEvent(TEventPool& Pool, int Position, const std::string& Data)
{
    PtrMidiEvent E = Pool.New();
    E->Command = 0xF0;
    E->DLength = static_cast<std::int32_t>(Data.size());
    E->DType = 2;
    E->MType = -1;
    E->Meta = Data;
    E->Position = Position;
    return E;
}

bool IsEndOfTrack(const TypMidiEvent& Event)
{
    return Event.Command == 0xFF && Event.MType == 47;
}

bool IsXfChordEvent(const TypMidiEvent& Event)
{
    return Event.Command == 0xFF && Event.MType == 0x7F && Event.DType == 2 && Event.DLength >= 7
           && Event.Meta.size() >= 7 && Event.Meta.compare(0, 3, "\x43\x7B\x01") == 0;
}

void AppendEvent(TMyTrack& Track, PtrMidiEvent Event)
{
    Q_ASSERT(Event);
    Event->NextEvent = nullptr;
    Event->PrevEvent = Track.TrkLastEvent;
    if (Track.TrkLastEvent)
        Track.TrkLastEvent->NextEvent = Event;
    else
        Track.TrkFirstEvent = Event;
    Track.TrkLastEvent = Event;
    ++Track.TrkEventCounter;
    TLinkedEvents::Linked(Track, Event);
}

void InsertEventAfter(TMyTrack& Track, PtrMidiEvent After, PtrMidiEvent Event)
{
    Q_ASSERT(After && Event);
    Event->PrevEvent = After;
    Event->NextEvent = After->NextEvent;
    if (After->NextEvent)
        After->NextEvent->PrevEvent = Event;
    else
        Track.TrkLastEvent = Event;
    After->NextEvent = Event;
    ++Track.TrkEventCounter;
    TLinkedEvents::Linked(Track, Event);
}

void InsertEventBefore(TMyTrack& Track, PtrMidiEvent Before, PtrMidiEvent Event)
{
    Q_ASSERT(Before && Event);
    Event->NextEvent = Before;
    Event->PrevEvent = Before->PrevEvent;
    if (Before->PrevEvent)
        Before->PrevEvent->NextEvent = Event;
    else
        Track.TrkFirstEvent = Event;
    Before->PrevEvent = Event;
    ++Track.TrkEventCounter;
    TLinkedEvents::Linked(Track, Event);
}

void InsertEventByPosition(TMyTrack& Track, PtrMidiEvent Event)
{
    PtrMidiEvent After = Track.TrkLastEvent;
    while (After && (After->Position > Event->Position || IsEndOfTrack(*After)))
        After = After->PrevEvent;
    if (After)
        InsertEventAfter(Track, After, Event);
    else if (Track.TrkFirstEvent)
        InsertEventBefore(Track, Track.TrkFirstEvent, Event);
    else
        AppendEvent(Track, Event);
}

void UnlinkEvent(TMyTrack& Track, PtrMidiEvent Event)
{
    Q_ASSERT(Event);
    if (Event->PrevEvent)
        Event->PrevEvent->NextEvent = Event->NextEvent;
    else if (Track.TrkFirstEvent == Event)
        Track.TrkFirstEvent = Event->NextEvent;
    if (Event->NextEvent)
        Event->NextEvent->PrevEvent = Event->PrevEvent;
    else if (Track.TrkLastEvent == Event)
        Track.TrkLastEvent = Event->PrevEvent;
    Event->NextEvent = nullptr;
    Event->PrevEvent = nullptr;
    --Track.TrkEventCounter;
    TLinkedEvents::Unlinked(Event);
}

thread_local TLinkedEvents* TLinkedEvents::Active = nullptr;

TLinkedEvents::TLinkedEvents() : FOuter(Active)
{
    Active = this;
}

TLinkedEvents::~TLinkedEvents()
{
    Active = FOuter;
}

void TLinkedEvents::Unlinked(PtrMidiEvent Event)
{
    if (TLinkedEvents* Log = Active) {
        Log->Events.erase(Event);
        Log->LatestUnlinkedTime = std::max(Log->LatestUnlinkedTime, Event->TimePosition);
    }
}
