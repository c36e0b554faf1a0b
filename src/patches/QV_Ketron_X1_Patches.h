#pragma once
// The Ketron X1 browser (instrument value 11): General MIDI structure, variations by bank MSB,
// kits by program.
#include "QV_GMStructurePatches.h"

class TX1Patches final : public TGMStructurePatches
{
    Q_OBJECT
public:
    TX1Patches(TSettingsFields& Song, TMidiPlayer* Player, TBrowserHost* Host, QWidget* Parent = nullptr);
};
