#include "QV_Ketron_SD7_Patches.h"

TKetronSD7Patches::TKetronSD7Patches(TSettingsFields& Song, TMidiPlayer* Player, TBrowserHost* Host, QWidget* Parent)
    : TKetronPatches(KetronFourColumnModel(79, "SD7", KetronSet({{0, 1}, {10, 11}, {64, 64}}), KetronKitSetB()),
                     Song, Player, Host, Parent)
{
}

#include "moc_QV_Ketron_SD7_Patches.cpp"
