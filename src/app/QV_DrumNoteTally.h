// The drum notes a song plays, per channel and note, gathered in a walk over the song's events so
// that the velocity statistics' walk can gather them too.
#pragma once

#include "song/QV_Data.h"

#include <array>
#include <cstdint>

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
