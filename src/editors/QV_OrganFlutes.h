#pragma once
// The 30 organ-flute presets of the Yamaha arrangers (Tyros 3 on): their names and 21 setting
// bytes, as a stored organ-flute message carries them from byte 11 of its data (after F0) on.
#include <QString>
#include <string>
#include <vector>

struct TOrganFlutePreset
{
    QString Name;
    std::string Settings;   // 21 bytes
};

// In the order the presets are matched; built in, so never empty unless the resource is missing.
const std::vector<TOrganFlutePreset>& OrganFlutePresets();
