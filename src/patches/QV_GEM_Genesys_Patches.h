#pragma once
// The GEM Genesys Pro browser (instrument value 13): variations by bank MSB, 112 kits by bank and program.
#include "QV_GMStructurePatches.h"

class TGEMPatches final : public TGMStructurePatches
{
    Q_OBJECT
public:
    TGEMPatches(TSettingsFields& Song, TMidiPlayer* Player, TBrowserHost* Host, QWidget* Parent = nullptr);
};
