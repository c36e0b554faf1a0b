#pragma once
// The General MIDI browser (instrument value 0): the 128 programs without banks in 16 categories
// of 8, and 9 drum kits. It also answers for every instrument value without a browser of its own.
#include "QV_VoiceBrowser.h"

#include <array>
#include <vector>

class TGMPatches final : public TVoiceBrowser
{
    Q_OBJECT
public:
    TGMPatches(TSettingsFields& Song, TMidiPlayer* Player, TBrowserHost* Host, QWidget* Parent = nullptr);

    // Map[p]: the name of program p (0-127); Map[128] stays empty. Both empty when the built-in
    // list is broken.
    std::array<QString, 129> Map;
    std::vector<TGMKit> Drums;

    void LB_CategoriesClick();
    void LB_TonesClick();
    void LB_DrumsClick();

    QString PatchName(int MChannel) override;
    QString ProgramChangeName(std::int8_t Ctrl00, std::int8_t Ctrl32, std::int8_t Patch) override;
    QString DrumsChangeName(std::int8_t Ctrl00, std::int8_t Ctrl32, std::int8_t Patch) override;
};
