#pragma once
// The drum bank a drum channel gets when it is routed to a port of another instrument.
#include <optional>

struct TDrumBank
{
    int Msb = 0;
    int Lsb = 0;
    // The bank events' switch: on (played and saved), off, or nothing when it stays as it was.
    std::optional<bool> MsbOn;
    std::optional<bool> LsbOn;
};

// Instrument value 0-108; RolandDefaultMap is the Sound Canvas map used when RouteDefaultMap is on.
TDrumBank DrumBankFor(int InstrumValue, bool RouteDefaultMap, int RolandDefaultMap);
