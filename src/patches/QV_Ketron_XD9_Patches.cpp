#include "QV_Ketron_XD9_Patches.h"

TXD9Patches::TXD9Patches(TSettingsFields& Song, TMidiPlayer* Player, TBrowserHost* Host, QWidget* Parent)
    : TKetronPatches(KetronFiveColumnModel(50, "XD9", 295, true, true),
                     Song, Player, Host, Parent)
{
}

#include "moc_QV_Ketron_XD9_Patches.cpp"
