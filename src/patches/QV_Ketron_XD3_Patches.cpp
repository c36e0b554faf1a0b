#include "QV_Ketron_XD3_Patches.h"

TXD3Patches::TXD3Patches(TSettingsFields& Song, TMidiPlayer* Player, TBrowserHost* Host, QWidget* Parent)
    : TKetronPatches(KetronFiveColumnModel(49, "XD3", 295, true, true),
                     Song, Player, Host, Parent)
{
}

#include "moc_QV_Ketron_XD3_Patches.cpp"
