#include "QV_Ketron_SD9_Patches.h"

TKetronSD9Patches::TKetronSD9Patches(TSettingsFields& Song, TMidiPlayer* Player, TBrowserHost* Host, QWidget* Parent)
    : TKetronPatches(KetronFourColumnModel(92, "SD9", KetronSet({{0, 1}, {10, 11}, {72, 73}}),
                                           KetronSet({{0, 3}, {5, 46}, {48, 63}})),
                     Song, Player, Host, Parent)
{
}

#include "moc_QV_Ketron_SD9_Patches.cpp"
