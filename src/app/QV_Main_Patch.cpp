// Inserting a voice selection (bank select MSB, LSB and program change) for a channel.
#include "QV_Main.h"

#include "editors/QV_ListEditor.h"
#include "platform/Checked.h"

#include <algorithm>

namespace {
// An event's times from the tempo map: the zone that starts last at or before the tick.
void SetEventTimes(const TSongFields& Song, TypMidiEvent& Event)
{
    const int Count = std::min<int>(Song.TimeZoneElements, static_cast<int>(Song.TimeZone.size()));
    const TTimeZone* Zone = nullptr;
    for (int I = 0; I < Count; ++I) {
        if (Song.TimeZone[I].SongPosition <= Event.Position)
            Zone = &Song.TimeZone[I];
        else
            break;
    }
    if (!Zone)
        return;
    const double Ticks = Event.Position - Zone->SongPosition;
    Event.TimePosition = Zone->Time + static_cast<std::int32_t>(Round(Ticks * Zone->TempoComp));
    Event.TimeVSTPosition = Zone->TimeVST + static_cast<std::int32_t>(Round(Ticks * 2 * Zone->TempoComp));
}
}

void TMainForm::InsertPatch(int MidiIndex, int PatchPosition)
{
    Q_ASSERT(MidiIndex >= 0 && MidiIndex < 16);
    const int Count = std::min<int>(NumberOfSourceTracks, static_cast<int>(MidiTrack.size()));
    int TrackIndex = -1;
    if (MidiFileFormat == 0) {
        if (Count > 0)
            TrackIndex = 0;
    } else {
        for (int T = 0; T < Count && TrackIndex < 0; ++T) {
            if (MidiTrack[T].TrkMidiIndex == MidiIndex)
                TrackIndex = T;
        }
    }
    if (TrackIndex < 0 || !MidiTrack[TrackIndex].TrkFirstEvent)
        return;
    TMyTrack& Track = MidiTrack[TrackIndex];

    const int Base = PatchPosition + 4 * MidiIndex;
    const std::uint8_t Channel = static_cast<std::uint8_t>(MidiIndex);
    struct TPass
    {
        int Position;
        std::uint8_t Command, Data1;
    };
    // Program first, then the bank selects in front of it: the three land in the order MSB, LSB,
    // program, each after the events already at its tick.
    const TPass Passes[] = {{Base, std::uint8_t(0xC0 | Channel), 0},
                            {Base - 2, std::uint8_t(0xB0 | Channel), 32},
                            {Base - 4, std::uint8_t(0xB0 | Channel), 0}};
    {
        TSongLockGuard Lock(SongLock);
        for (const TPass& Pass : Passes) {
            // A track that starts after the tick has no place for the event.
            if (Track.TrkFirstEvent->Position > Pass.Position)
                continue;
            PtrMidiEvent E = NewChannelEvent(EventPool, Pass.Position, Pass.Command, Pass.Data1, 0);
            SetEventTimes(*this, *E);
            // Keeps the event in front of a closing End of Track, and places it also when no
            // event follows its tick.
            InsertEventByPosition(Track, E);
            if ((Pass.Command & 0xF0) == 0xC0) {
                if (!FirstPatches[MidiIndex])
                    FirstPatches[MidiIndex] = E;
                MidiData[MidiIndex].Patch = 0;
                MidiData[MidiIndex].PatchEvent = E;
            } else {
                if (!FirstControllers[MidiIndex][Pass.Data1])
                    FirstControllers[MidiIndex][Pass.Data1] = E;
                MidiData[MidiIndex].CtrlArray[Pass.Data1] = {E, 0};
            }
        }
    }
    DisplayPatchName(MidiIndex);

    if (!EventListForm)
        return;
    const int Shown = MidiFileFormat == 0 ? ActiveMidiIndex + 1 : TrackIndex;
    if (EventListForm->ShowingTrack == Shown) {
        EventListForm->Showing = false;
        EventListForm->ShowEventsOnTrack(Shown);
        EventListForm->Showing = true;
    }
}
