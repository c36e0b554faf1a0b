#include "QV_Ketron_SD3_Patches.h"

TSD3Patches::TSD3Patches(TSettingsFields& Song, TMidiPlayer* Player, TBrowserHost* Host, QWidget* Parent)
    : TKetronPatches(KetronFiveColumnModel(47, "SD3", 307, false, false),
                     Song, Player, Host, Parent)
{
}

#include "moc_QV_Ketron_SD3_Patches.cpp"
