#pragma once
// The GEM GM-X browser (instrument value 35): variations by bank MSB, 16 kits by program.
#include "QV_GMStructurePatches.h"

class TGEMGMXPatches final : public TGMStructurePatches
{
    Q_OBJECT
public:
    TGEMGMXPatches(TSettingsFields& Song, TMidiPlayer* Player, TBrowserHost* Host, QWidget* Parent = nullptr);
};
