#pragma once
// The Ketron SD1000 browser (instrument value 73): four-column, sorted.
#include "QV_KetronPatches.h"

class TKetronSD1000Patches final : public TKetronPatches
{
    Q_OBJECT
public:
    TKetronSD1000Patches(TSettingsFields& Song, TMidiPlayer* Player, TBrowserHost* Host, QWidget* Parent = nullptr);
    // The choice under the names this model's windows give it.
    std::int8_t& gCC00 = CC00;
    std::int8_t& gCC32 = CC32;
    std::int8_t& gPatch = Patch;
};
