#include "QV_GM_Soundset_Patches.h"

#include "app/QV_Settings.h"

#include <QListWidget>

TGMPatches::TGMPatches(TSettingsFields& Song, TMidiPlayer* Player, TBrowserHost* Host, QWidget* Parent)
    : TVoiceBrowser({.InstrumValue = 0,
                     .ObjectName = "GMPatches",
                     .Caption = " General Midi Soundset",
                     .EnglishCaption = {},
                     .ClientSize = {250, 287},
                     .GMOnly = true,
                     .Send = TBrowserSend::ProgramOnly},
                    Song, Player, Host, Parent)
{
    const QStringList Source = ReadTextLines(":/patches/data/GM_Soundset.txt");
    DrumSet = ReadTextLines(":/patches/data/GM_Soundset_DrumSet.txt");
    if (Source.size() == 129) {
        for (int P = 0; P < 128; ++P)
            Map[static_cast<std::size_t>(P)] = Source[P];
        Drums = ReadGMKitLine(Source[128], &ListWarnings);
    }
    for (const TGMKit& Kit : Drums)
        LB_Drums->addItem(Kit.Name);

    connect(LB_Categories, &QListWidget::currentRowChanged, this, &TGMPatches::LB_CategoriesClick);
    OnRowChosen(LB_Tones, [this] { LB_TonesClick(); });
    OnRowChosen(LB_Drums, [this] { LB_DrumsClick(); });
}

void TGMPatches::LB_CategoriesClick()
{
    const QSignalBlocker Block(LB_Tones);
    LB_Tones->clear();
    const int C = LB_Categories->currentRow();
    if (C < 0)
        return;
    for (int K = 0; K < 8; ++K)
        LB_Tones->addItem(Map[static_cast<std::size_t>(8 * C + K)]);
}

void TGMPatches::LB_TonesClick()
{
    const int C = LB_Categories->currentRow(), T = LB_Tones->currentRow();
    if (C < 0 || T < 0)
        return;
    Patch = static_cast<std::int8_t>(8 * C + T);
    PreviewSend();
}

void TGMPatches::LB_DrumsClick()
{
    const int K = LB_Drums->currentRow();
    if (K < 0 || K >= static_cast<int>(Drums.size()))
        return;
    Patch = Drums[static_cast<std::size_t>(K)].Patch;
    PreviewSend();
    TellDrumEditorsOfKit();
}

QString TGMPatches::PatchName(int MChannel)
{
    TMidiChannelData& D = Song.MidiData[static_cast<std::size_t>(MChannel)];
    if (D.Patch < 0 || Drums.empty())
        return QStringLiteral("???");
    const bool Repair = Song.AutoProgChange;
    if (Repair) {
        // A General MIDI voice has no banks: the slot's bank selects are switched off.
        SwitchBankOff(D, 0);
        SwitchBankOff(D, 32);
    }
    if (MChannel == 9) {
        for (const TGMKit& Kit : Drums)
            if (Kit.Patch == D.Patch)
                return Kit.Name;
        if (Repair)
            SetProgram(D, 0);
        return Drums.front().Name;
    }
    return Map[static_cast<std::size_t>(D.Patch)];
}

QString TGMPatches::ProgramChangeName(std::int8_t, std::int8_t, std::int8_t Patch)
{
    return Patch >= 0 ? Map[static_cast<std::size_t>(Patch)] : QString();
}

QString TGMPatches::DrumsChangeName(std::int8_t, std::int8_t, std::int8_t Patch)
{
    for (const TGMKit& Kit : Drums)
        if (Kit.Patch == Patch)
            return Kit.Name;
    return Drums.empty() ? QString() : Drums.front().Name;
}

#include "moc_QV_GM_Soundset_Patches.cpp"
