#include "QV_Ketron_SD1000_Patches.h"

TKetronSD1000Patches::TKetronSD1000Patches(TSettingsFields& Song, TMidiPlayer* Player, TBrowserHost* Host, QWidget* Parent)
    : TKetronPatches(KetronFourColumnModel(73, "SD1000", KetronSet({{0, 1}, {10, 11}}), KetronKitSetB()),
                     Song, Player, Host, Parent)
{
}

#include "moc_QV_Ketron_SD1000_Patches.cpp"
