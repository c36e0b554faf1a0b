#pragma once
// The Ketron SD5 browser (instrument value 32): five-column: bank LSB, user voices, live drums.
#include "QV_KetronPatches.h"

class TSD5Patches final : public TKetronPatches
{
    Q_OBJECT
public:
    TSD5Patches(TSettingsFields& Song, TMidiPlayer* Player, TBrowserHost* Host, QWidget* Parent = nullptr);
};
