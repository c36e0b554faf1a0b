#pragma once
// The name lookups every voice browser offers, and each instrument value's browser instance. A
// browser exists only once its model has been needed; until then its value has no instance and
// callers show no name.
#include <QString>
#include <cstdint>

class TVoiceBrowserNames
{
public:
    virtual ~TVoiceBrowserNames() = default;
    // The voice (or drum kit) that bank MSB, bank LSB and program select on the browser's model;
    // -1 for a bank value the song did not set. Unlisted combinations answer the browser's own text.
    // (Seven Yamaha browsers call the voice lookup ProgramChangeNames; they implement it here.)
    virtual QString ProgramChangeName(std::int8_t Msb, std::int8_t Lsb, std::int8_t Patch) = 0;
    virtual QString DrumsChangeName(std::int8_t Msb, std::int8_t Lsb, std::int8_t Patch) = 0;
};

// The browser of instrument value Value (0-108), or nullptr while it does not exist (also for a
// value out of range).
TVoiceBrowserNames* VoiceBrowserInstance(int Value);
// A browser registers itself when it is made and passes nullptr when it goes.
void SetVoiceBrowserInstance(int Value, TVoiceBrowserNames* Browser);
