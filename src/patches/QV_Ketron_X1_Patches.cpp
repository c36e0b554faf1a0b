#include "QV_Ketron_X1_Patches.h"

TX1Patches::TX1Patches(TSettingsFields& Song, TMidiPlayer* Player, TBrowserHost* Host, QWidget* Parent)
    : TGMStructurePatches({.Frame = {.InstrumValue = 11,
                                     .ObjectName = "KetronX1Patches",
                                     .Caption = "Ketron X1",
                                     .EnglishCaption = {},
                                     .ClientSize = {370, 289},
                                     .Send = TBrowserSend::Full,
                                     .FirstNoteOnClick = true},
                           .Kind = TGMStructureKind::KetronX1,
                           .SourceData = ":/patches/data/Ketron_X1.txt",
                           .KitList = {},
                           .DrumSetList = ":/patches/data/Ketron_X1_DrumSet.txt"},
                          Song, Player, Host, Parent)
{
}

#include "moc_QV_Ketron_X1_Patches.cpp"
