#include "QV_GM2_Soundset_Patches.h"

TGM2Patches::TGM2Patches(TSettingsFields& Song, TMidiPlayer* Player, TBrowserHost* Host, QWidget* Parent)
    : TGMStructurePatches({.Frame = {.InstrumValue = 16,
                                     .ObjectName = "GM2Patches",
                                     .Caption = "GM2 Soundset",
                                     .EnglishCaption = "GM2 sound set",
                                     .ClientSize = {370, 289},
                                     .Send = TBrowserSend::Full,
                                     .OkSwitchesLsbOff = false,
                                     .FirstNoteOnClick = false},
                           .Kind = TGMStructureKind::GM2,
                           .SourceData = ":/patches/data/GM2_Soundset.txt",
                           .KitList = {},
                           .DrumSetList = ":/patches/data/GM2_Soundset_DrumSet.txt"},
                          Song, Player, Host, Parent)
{
}

#include "moc_QV_GM2_Soundset_Patches.cpp"
