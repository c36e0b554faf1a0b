#pragma once
// The GM2 sound set browser (instrument value 16): variations by bank LSB on bank MSB 121, kits on 120.
#include "QV_GMStructurePatches.h"

class TGM2Patches final : public TGMStructurePatches
{
    Q_OBJECT
public:
    TGM2Patches(TSettingsFields& Song, TMidiPlayer* Player, TBrowserHost* Host, QWidget* Parent = nullptr);
};
