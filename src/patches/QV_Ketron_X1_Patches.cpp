#include "QV_Ketron_X1_Patches.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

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
    // Three lists of 113 side by side, the buttons below them.
    for (auto [List, X] : {std::pair{LB_Categories, 8}, std::pair{LB_CapitalTones, 128}, std::pair{LB_Variations, 248}})
        List->setGeometry(X, 24, 113, 225);
    L_CapitalTones->move(128, 8);
    L_Tones->move(248, 8);
    LB_Drums->setGeometry(8, 24, 353, 225);
    CB_Solo->move(320, 5);
    Btn_SaveToRevoicer->setGeometry(8, 257, 130, 25);
    Btn_GoToFirstNote->setGeometry(150, 257, 31, 25);
    Btn_OK->setGeometry(196, 257, 75, 25);
    Btn_Cancel->setGeometry(286, 257, 75, 25);
}

#include "moc_QV_Ketron_X1_Patches.cpp"
