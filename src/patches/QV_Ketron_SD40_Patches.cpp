#include "QV_Ketron_SD40_Patches.h"

TKetronSD40Patches::TKetronSD40Patches(TSettingsFields& Song, TMidiPlayer* Player, TBrowserHost* Host, QWidget* Parent)
    : TKetronPatches(KetronFourColumnModel(84, "SD40", KetronSet({{0, 1}, {10, 11}, {72, 72}}), KetronKitSetB()),
                     Song, Player, Host, Parent)
{
}

#include "moc_QV_Ketron_SD40_Patches.cpp"
