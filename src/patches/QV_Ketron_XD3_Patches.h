#pragma once
// The Ketron XD3 browser (instrument value 49): five-column: bank LSB, user voices, live drums.
#include "QV_KetronPatches.h"

class TXD3Patches final : public TKetronPatches
{
    Q_OBJECT
public:
    TXD3Patches(TSettingsFields& Song, TMidiPlayer* Player, TBrowserHost* Host, QWidget* Parent = nullptr);
};
