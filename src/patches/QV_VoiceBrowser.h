#pragma once
// The voice browser frame that every model's browser window shares: the bank and program being
// chosen and the one the slot had, the lists, keys, the first-note button, the preview send, OK,
// Cancel, solo and writing a choice into the song. The content (tables, list clicks, voice names)
// comes from the family class; each model is a thin named class over that.
#include "QV_VoiceBrowsers.h"
#include "QV_VoiceTables.h"

#include <QDialog>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class QCheckBox;
class TDrumKitForm;
class QLabel;
class QListWidget;
class QPushButton;
class TBrowserHost;
class TMidiPlayer;
struct TMidiChannelData;
struct TSettingsFields;

// Which messages a choice sends: the program alone (GM), bank MSB and program (GEM), or bank
// MSB, bank LSB and program (GM2).
enum class TBrowserSend { ProgramOnly, MsbAndProgram, Full };

struct TVoiceBrowserProfile
{
    int InstrumValue = 0;
    const char* ObjectName = "";
    QString Caption;              // of the form; " General Midi Soundset"
    QString EnglishCaption;       // set at creation in English when not empty
    QSize ClientSize{250, 287};
    bool GMOnly = false;          // program lists only: no bank fields, revoicer or first-note button
    TBrowserSend Send = TBrowserSend::Full;
    bool OkSwitchesLsbOff = false;   // OK leaves the bank-select LSB event switched off
    bool FirstNoteOnClick = false;   // every click jumps to the first note (no next-note jump)
    // Categories read from the model's list and the voices of one (LB_Variations), in place of the
    // 16 General MIDI families.
    bool CategoryLists = false;
};

class TVoiceBrowser : public QDialog, public TVoiceBrowserNames
{
    Q_OBJECT
public:
    // Host may be nullptr: the browser then works on the song and the player alone. The browser is
    // the instance of its instrument value (VoiceBrowserInstance) while it exists.
    TVoiceBrowser(const TVoiceBrowserProfile& Profile, TSettingsFields& Song, TMidiPlayer* Player,
                  TBrowserHost* Host, QWidget* Parent);
    ~TVoiceBrowser() override;
    const TVoiceBrowserProfile Profile;

    // Bank MSB, bank LSB and program, -1 for none: the slot's at preparation and the one chosen now.
    std::int8_t BackupCC00 = -1;
    std::int8_t BackupCC32 = -1;
    std::int8_t BackupPatch = -1;
    QString BackupName;
    std::int8_t CC00 = -1;
    std::int8_t CC32 = -1;
    std::int8_t Patch = -1;
    std::uint8_t MidiChannel = 0;   // MIDI channel 0-15 the browser sends on
    std::uint8_t MidiIndex = 0;     // channel slot 0-15
    // One line per kit: "program name", then "note name" fields (see QV_VoiceTables.h).
    QStringList DrumSet;
    // Bad rows of the lists read at creation, with line numbers; the good rows are used.
    QStringList ListWarnings;

    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    QPushButton* Btn_SaveToRevoicer = nullptr;   // not in the GM browser
    QPushButton* Btn_GoToFirstNote = nullptr;    // not in the GM browser
    QCheckBox* CB_Solo = nullptr;
    QLabel* L_Categories = nullptr;
    QLabel* L_CapitalTones = nullptr;            // GM-structure browsers
    QLabel* L_Tones = nullptr;
    QListWidget* LB_Categories = nullptr;
    QListWidget* LB_CapitalTones = nullptr;      // GM-structure browsers
    QListWidget* LB_Variations = nullptr;        // GM-structure and category-list browsers
    QListWidget* LB_Tones = nullptr;             // GM browser
    QListWidget* LB_Drums = nullptr;

    // Voice names. PatchName may repair the slot with AutoProgChange on (the family's rules): it
    // rewrites data bytes of the slot's existing events in place and takes no lock, because the
    // writers ask for names with the song lock held. The other two never write. Programs 0-127.
    QString PatchName(int MChannel) override = 0;
    QString ProgramChangeName(std::int8_t Ctrl00, std::int8_t Ctrl32, std::int8_t Patch) override = 0;
    QString DrumsChangeName(std::int8_t Ctrl00, std::int8_t Ctrl32, std::int8_t Patch) override = 0;
    // Kit and note names for the drum-kit editors, from DrumSet.
    virtual TDrumSetNames DrumSetNames(int Ctrl00, int Ctrl32, int Patch) const;

    void Btn_OKClick();
    void Btn_CancelClick();
    void CB_SoloClick();
    void Btn_SaveToRevoicerClick();
    void UpdateMSB_LSB_PC();
    // The box shows the slot's solo state without running CB_SoloClick.
    void SetSoloBox(bool Checked);
    // Selects a list row without running its click handler (-1: none).
    static void SelectRow(QListWidget* List, int Row);

    TSettingsFields& SongFields() const { return Song; }
    TBrowserHost& Host() const;

protected:
    TSettingsFields& Song;
    TMidiPlayer* Player;

    // Sends the chosen voice by the profile's send rule, or leaves it pending in the player.
    void PreviewSend();
    // A kit: the program change alone, or the program left pending.
    void PreviewKit();
    // Handler runs when the user moves List's selection to a row (not when it is cleared).
    void OnRowChosen(QListWidget* List, std::function<void()> Handler);
    // Tells the drum-kit editors on the slot's channel of a new kit; the second and third editor
    // with ForceToChannel10 also get it on channel 10.
    void TellDrumEditorsOfKit();
    // Enabled when the slot plays on port 0 and the choice differs from the backup.
    void UpdateRevoicerButton();
    QString Text(const QString& German, const QString& English) const;

    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void reject() override;

    // Writes on a slot's state and its events; a missing event is left alone.
    static void SetBankMSB(TMidiChannelData& D, int Value);
    static void SetBankLSB(TMidiChannelData& D, int Value);
    static void SetProgram(TMidiChannelData& D, int Value);
    // Switches the controller's event off (data length 0, value 0); the slot's value becomes 0.
    static void SwitchBankOff(TMidiChannelData& D, int Controller);

private:
    TBrowserHost* FHost;
    void FormCreate();
    int SlotPort() const;
    // The triple by the send rule; nothing is sent for a value outside 0-127.
    void SendVoice(TBrowserSend Kind, int Msb, int Lsb, int Program);
    void Silence(int Slot);
    // Each drum-kit editor on the slot's MIDI channel, in the order main, second, third: reloads
    // at its next update, its page switch enabled or not, then Then(editor, its index).
    void ForEachDrumEditorOnSlot(bool SwitchEnabled, const std::function<void(TDrumKitForm&, int)>& Then);
    void GoToFirstNote(Qt::MouseButton Button);
};

// The bank-select value of a slot's controller entry, -1 for none.
int SlotCtrlValue(const TMidiChannelData& D, int Controller);
