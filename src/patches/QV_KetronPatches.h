#pragma once
// The Ketron browsers with flat voice lists: the four-column models (SD7, SD9, SD40, SD1000:
// category, name, bank MSB, program) and the five-column models (SD3, SD5, XD3, XD9: the bank LSB
// too, plus user voices on bank 2 and live drums on bank 4). One window; a model row says where
// the models differ. The X1 is a GM-structure browser (QV_GMStructurePatches).
#include "QV_VoiceBrowser.h"

#include <array>
#include <bitset>
#include <initializer_list>
#include <utility>
#include <vector>

class QRadioButton;

struct TKetronModel
{
    TVoiceBrowserProfile Frame;
    QString Model;                // "SD9": names the files and the import message
    bool FiveColumns = false;
    // The override file is used only with exactly this many (non-empty) rows; 0: with any rows.
    int RequiredRows = 0;
    bool EmptyFileCounts = false;   // an existing empty file gives an empty list
    bool SortRows = false;
    bool DrumPartIsDrums = false;   // a slot marked as a drum part is named as drums (not slot 9 only)
    bool LiveDrumBank = false;      // bank MSB 4 names live drums
    std::bitset<128> SoundBanks;    // bank MSBs searched in the voice table
    std::bitset<128> KitPrograms;   // programs a kit row may select
    QString KitFallback;            // what PatchName names after replacing an unlisted kit
    QString KitFallbackName;        // what DrumsChangeName answers for an unlisted kit
};

// Numbers 0-127 of the given inclusive ranges.
std::bitset<128> KetronSet(std::initializer_list<std::pair<int, int>> Ranges);

// The kits the SD7, SD40 and SD1000 can select.
std::bitset<128> KetronKitSetB();
// A four-column model: its rows sorted, a slot marked as a drum part named as a kit, kits
// falling back to "Standard 1".
TKetronModel KetronFourColumnModel(int InstrumValue, const QString& Model, std::bitset<128> SoundBanks,
                                   std::bitset<128> KitPrograms);
// A five-column model: banks 0, 1 and 10, any kit, kits falling back to "Standard". RequiredRows
// 0: an existing override file is used whatever its size.
TKetronModel KetronFiveColumnModel(int InstrumValue, const QString& Model, int RequiredRows, bool LiveDrumBank,
                                   bool FirstNoteOnClick);

// One voice of the table. Programs 0-127 (the lists count them from 1).
struct TKetronVoice
{
    int CatIndex = 0;
    std::int8_t CC00 = 0;
    std::int8_t CC32 = 0;
    QString Name;
    std::int8_t Patch = 0;
};

class TKetronPatches : public TVoiceBrowser
{
    Q_OBJECT
public:
    TKetronPatches(const TKetronModel& Model, TSettingsFields& Song, TMidiPlayer* Player, TBrowserHost* Host,
                   QWidget* Parent);
    const TKetronModel Model;

    // Where a user's list files are looked for, first match wins. Empty: the program's folder,
    // then $XDG_DATA_HOME/tessarine.
    static inline QStringList ListFolders;
    static QStringList OverrideFolders();

    std::vector<TKetronVoice> SoundsArr;
    std::array<TKetronVoice, 128> LiveDrumsArr{};   // by program; empty names where none is listed
    QStringList SourceData;                          // the built-in voice rows
    QStringList LiveDrums;                           // the built-in live-drum rows

    QRadioButton* RB_GM2 = nullptr;    // five-column models
    QRadioButton* RB_User = nullptr;
    QListWidget* LB_User = nullptr;

    void LB_CategoriesClick();
    void LB_VariationsClick();
    void LB_DrumsClick();
    void LB_UserClick();
    void RB_GM2Click();
    void RB_UserClick();

    QString PatchName(int MChannel) override;
    QString ProgramChangeName(std::int8_t Ctrl00, std::int8_t Ctrl32, std::int8_t Patch) override;
    QString DrumsChangeName(std::int8_t Ctrl00, std::int8_t Ctrl32, std::int8_t Patch) override;

    // The first voice of bank and program, or -1.
    int FindVoice(int Msb, int Program) const;
    // Fills the voices of the voice's category and selects both rows, without the click handlers.
    void ShowVoice(int Index);
    // The kit row of the program in DrumSet, or -1.
    int FindKitRow(int Program) const;

private:
    void BuildTables();
    void LayOut();
    // The name of a voice (not a kit) by steps that write nothing; Found false for an unlisted one.
    QString SoundName(int Msb, int Program, bool& Found) const;
    QString UnknownSound() const;
    QString UnknownKit() const;
};
