#pragma once
// The Ketron XD9 browser (instrument value 50): five-column: bank LSB, user voices, live drums.
#include "QV_KetronPatches.h"

class TXD9Patches final : public TKetronPatches
{
    Q_OBJECT
public:
    TXD9Patches(TSettingsFields& Song, TMidiPlayer* Player, TBrowserHost* Host, QWidget* Parent = nullptr);
};
