#include "QV_GEM_GenesysProS_Patches.h"

TGEMSPatches::TGEMSPatches(TSettingsFields& Song, TMidiPlayer* Player, TBrowserHost* Host, QWidget* Parent)
    : TGMStructurePatches({.Frame = {.InstrumValue = 28,
                                     .ObjectName = "GEMSPatches",
                                     .Caption = " GEM Genesys Pro S / XP",
                                     .EnglishCaption = {},
                                     .ClientSize = {370, 289},
                                     .Send = TBrowserSend::MsbAndProgram,
                                     .OkSwitchesLsbOff = true,
                                     .FirstNoteOnClick = true},
                           .Kind = TGMStructureKind::GEMS,
                           .SourceData = ":/patches/data/GEM_Genesys.txt",
                           .KitList = ":/patches/data/GEM_Genesys_Kits.txt",
                           .DrumSetList = ":/patches/data/GEM_Genesys_DrumSet.txt"},
                          Song, Player, Host, Parent)
{
}

#include "moc_QV_GEM_GenesysProS_Patches.cpp"
