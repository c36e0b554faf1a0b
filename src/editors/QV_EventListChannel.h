#pragma once
// Columns 5-7 of the event list's channel-message rows: note names (drum names on the drum-kit
// windows' channels), controller names, program changes with the routed model and voice name,
// pressure and pitch bend values.
#include "editors/QV_EventDescribe.h"

#include <array>
#include <cstdint>

struct TSongFields;

struct TChannelDescribeContext
{
    const TSongFields* Song = nullptr;
    bool GermanChords = false;   // German note names (B for B-flat, H for B natural)
    // Channels 0-15 of the main, second and third drum-kit windows; 16 for none. A note-on on one of
    // them is named by that channel's kit.
    std::array<int, 3> DrumChannels{16, 16, 16};
};

// Name of controller 0-127, empty for a number without one.
QString ControllerName(int Controller);

// Texts of a channel message (status 90-EF, not 8n). Length: a note-on's length in ticks, -1 while
// no note-off closed it. Msb, Lsb: the bank selects in force for a program change (-1 none).
TEventTexts DescribeChannelEvent(const TypMidiEvent& Event, int Length, std::int8_t Msb, std::int8_t Lsb,
                                 const TChannelDescribeContext& Context);
