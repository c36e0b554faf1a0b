#pragma once
// The GM-structure browsers (GM2 and the GEM models): 16 categories of 8 capital tones, each
// opening its variations (the same program on other banks), and a kit list for the drum channel.
// The models differ in how a list number becomes a bank, in their sends and in their voice-name
// rules; the thin named classes pick these by their profile.
#include "QV_VoiceBrowser.h"

enum class TGMStructureKind { GM2, GEM, GEMS, GMX, KetronX1 };

struct TGMStructureProfile
{
    TVoiceBrowserProfile Frame;
    TGMStructureKind Kind = TGMStructureKind::GM2;
    QString SourceData;   // 129 lines: programs 0-127, then (GM2, GM-X) the kit line
    QString KitList;      // GEM Genesys: "bank<TAB>program<TAB>name", counted from 1
    QString DrumSetList;
};

class TGMStructurePatches : public TVoiceBrowser
{
    Q_OBJECT
public:
    TGMStructurePatches(const TGMStructureProfile& Profile, TSettingsFields& Song, TMidiPlayer* Player,
                        TBrowserHost* Host, QWidget* Parent);
    const TGMStructureKind Kind;

    // Entries 0-127 by program (element 0 the capital tone), entry 128 the kits. Empty when the
    // built-in list is broken.
    TGMStructureMap Map;

    void LB_CategoriesClick();
    void LB_CapitalTonesClick();
    void LB_VariationsClick();
    void LB_DrumsClick();

    QString PatchName(int MChannel) override;
    QString ProgramChangeName(std::int8_t Ctrl00, std::int8_t Ctrl32, std::int8_t Patch) override;
    QString DrumsChangeName(std::int8_t Ctrl00, std::int8_t Ctrl32, std::int8_t Patch) override;
    TDrumSetNames DrumSetNames(int Ctrl00, int Ctrl32, int Patch) const override;

    // Fills the capital tones of category Patch div 8 and the variations of Patch without running
    // the click handlers; for the preparation.
    void ShowProgram(int Program);

private:
    bool IsGEM() const { return Kind != TGMStructureKind::GM2; }
    QString UnknownSound() const;
    QString KetronX1KitName(TMidiChannelData& D);
    QString KitOrFallback(TMidiChannelData& D, const QString& Unknown);
    // The GEM Genesys kit lines by position: kit matched by bank MSB and program.
    int FindKitIndex(int Msb, int Program) const;
};
