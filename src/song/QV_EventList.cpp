#include "QV_EventList.h"

#include <new>

PtrMidiEvent TEventPool::New()
{
    try {
        return &FEvents.emplace_back();
    } catch (const std::bad_alloc&) {
        throw EMidiError("Error allocating memory!");
    }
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
    std::deque<TypMidiEvent>().swap(FEvents);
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
    E->Value[1] = Data1;
    E->Value[2] = OneByte ? 0 : Data2;
    E->ValueOrg = E->Value;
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
}
