#include "QV_Ketron_SD5_Patches.h"

TSD5Patches::TSD5Patches(TSettingsFields& Song, TMidiPlayer* Player, TBrowserHost* Host, QWidget* Parent)
    : TKetronPatches(KetronFiveColumnModel(32, "SD5", 0, true, false),
                     Song, Player, Host, Parent)
{
}

#include "moc_QV_Ketron_SD5_Patches.cpp"
