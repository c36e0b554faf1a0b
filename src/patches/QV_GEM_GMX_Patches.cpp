#include "QV_GEM_GMX_Patches.h"

TGEMGMXPatches::TGEMGMXPatches(TSettingsFields& Song, TMidiPlayer* Player, TBrowserHost* Host, QWidget* Parent)
    : TGMStructurePatches({.Frame = {.InstrumValue = 35,
                                     .ObjectName = "GEMGMXPatches",
                                     .Caption = " GEM GM-X",
                                     .EnglishCaption = {},
                                     .ClientSize = {394, 291},
                                     .Send = TBrowserSend::MsbAndProgram,
                                     .OkSwitchesLsbOff = true,
                                     .FirstNoteOnClick = true},
                           .Kind = TGMStructureKind::GMX,
                           .SourceData = ":/patches/data/GEM_GMX.txt",
                           .KitList = {},
                           .DrumSetList = ":/patches/data/GEM_GMX_DrumSet.txt"},
                          Song, Player, Host, Parent)
{
}

#include "moc_QV_GEM_GMX_Patches.cpp"
