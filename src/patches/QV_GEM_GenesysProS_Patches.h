#pragma once
// The GEM Genesys Pro S/XP browser (instrument value 28): the Genesys Pro's tables, its own click rules.
#include "QV_GMStructurePatches.h"

class TGEMSPatches final : public TGMStructurePatches
{
    Q_OBJECT
public:
    TGEMSPatches(TSettingsFields& Song, TMidiPlayer* Player, TBrowserHost* Host, QWidget* Parent = nullptr);
};
