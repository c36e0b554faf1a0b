#include "QV_GEM_Genesys_Patches.h"

TGEMPatches::TGEMPatches(TSettingsFields& Song, TMidiPlayer* Player, TBrowserHost* Host, QWidget* Parent)
    : TGMStructurePatches({.Frame = {.InstrumValue = 13,
                                     .ObjectName = "GEMPatches",
                                     .Caption = " GEM Genesys Pro",
                                     .EnglishCaption = {},
                                     .ClientSize = {370, 289},
                                     .Send = TBrowserSend::MsbAndProgram,
                                     .OkSwitchesLsbOff = true,
                                     .FirstNoteOnClick = true},
                           .Kind = TGMStructureKind::GEM,
                           .SourceData = ":/patches/data/GEM_Genesys.txt",
                           .KitList = ":/patches/data/GEM_Genesys_Kits.txt",
                           .DrumSetList = ":/patches/data/GEM_Genesys_DrumSet.txt"},
                          Song, Player, Host, Parent)
{
}

#include "moc_QV_GEM_Genesys_Patches.cpp"
