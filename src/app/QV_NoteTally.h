// What the notes of a song add up to, per track, channel and drum note, gathered in one walk over
// the song's events that another step makes anyway; the steps that show it take it from here.
#pragma once

#include "song/QV_Data.h"

#include <array>
#include <cstdint>
#include <vector>

// The drum notes a song plays, per channel and note.
struct TDrumNoteTally
{
    std::array<std::array<std::int64_t, 128>, 16> Sum{};   // velocities
    std::array<std::array<std::int32_t, 128>, 16> Count{};
    std::array<std::array<PtrMidiEvent, 128>, 16> First{};

    // A note-on that sounds: active, with a velocity above 0.
    void Add(const PtrMidiEvent E)
    {
        if ((E->Command & 0xF0) != 0x90 || E->DLength < 1 || E->Value[2] == 0)
            return;
        const int C = E->Command & 0x0F;
        const int Note = E->Value[1] & 0x7F;
        if (!First[C][Note])
            First[C][Note] = E;
        Sum[C][Note] += E->Value[2];
        ++Count[C][Note];
    }
};

// Note numbers per track, velocities per channel and the drum notes, of every note-on (whatever
// its velocity or data length) but a list's last event.
struct TNoteTally
{
    struct TTrackNotes
    {
        std::int32_t Count = 0;
        std::int32_t Max = 0;
        std::int32_t Min = 127;
        std::int64_t Sum = 0;
    };
    struct TChannelVelocities
    {
        std::array<std::int32_t, 128> Count{};
        std::int32_t Notes = 0;
        std::int32_t Sum = 0;
        std::int32_t Max = 0;
        std::int32_t Min = 127;
    };
    explicit TNoteTally(int Tracks) : PerTrack(static_cast<std::size_t>(Tracks > 0 ? Tracks : 0)) {}

    void Add(int Track, const PtrMidiEvent E)
    {
        if ((E->Command & 0xF0) != 0x90 || !E->NextEvent)
            return;
        Drums.Add(E);
        const int Note = E->Value[1] & 0x7F;
        const int Velocity = E->Value[2] & 0x7F;
        TTrackNotes& T = PerTrack[static_cast<std::size_t>(Track)];
        ++T.Count;
        T.Max = T.Max > Note ? T.Max : Note;
        T.Min = T.Min < Note ? T.Min : Note;
        T.Sum += Note;
        TChannelVelocities& C = Channels[E->Command & 0x0F];
        C.Max = C.Max > Velocity ? C.Max : Velocity;
        C.Min = C.Min < Velocity ? C.Min : Velocity;
        ++C.Count[Velocity];
        C.Sum += Velocity;
        ++C.Notes;
    }

    std::vector<TTrackNotes> PerTrack;
    std::array<TChannelVelocities, 16> Channels{};
    TDrumNoteTally Drums;
};
