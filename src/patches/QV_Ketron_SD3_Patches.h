#pragma once
// The Ketron SD3 browser (instrument value 47): five-column: bank LSB, user voices.
#include "QV_KetronPatches.h"

class TSD3Patches final : public TKetronPatches
{
    Q_OBJECT
public:
    TSD3Patches(TSettingsFields& Song, TMidiPlayer* Player, TBrowserHost* Host, QWidget* Parent = nullptr);
};
