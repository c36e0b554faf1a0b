#include "QV_PreparePatches.h"

#include "QV_BrowserHost.h"
#include "QV_GMStructurePatches.h"
#include "QV_GM_Soundset_Patches.h"
#include "QV_KetronPatches.h"
#include "app/QV_Settings.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {
enum class TDrumMode { Slot9, Slot9OrMsb120 };
// Kit search over the kit entry: by bank MSB and program (CC00, CC32), or by program alone (CC32).
enum class TKitSearch { MsbAndProgram, Program };
// Variation search over the program's entry: by bank MSB (CC00) or by bank LSB (CC32).
enum class TVariationSearch { Msb, Lsb };

struct TPrepareRecord
{
    int Value;
    const char* English;        // the channel text follows
    const char* German;
    bool FixedDrumCaption;      // drum view: the caption ends in "10" instead of the channel text
    TDrumMode Mode;
    TKitSearch Kit;
    bool KitRepairSetsMsb;      // the drum fallback also sets the bank MSB to 0
    TVariationSearch Variation;
    bool Repairs = true;        // an unlisted voice or kit is replaced by the fallback in the slot
};

const TPrepareRecord Records[] = {
    {13, " GEM Genesys Pro - midi-channel ", " GEM Genesys Pro - Midikanal ", true, TDrumMode::Slot9,
     TKitSearch::MsbAndProgram, false, TVariationSearch::Msb},
    {16, " GM2 sound set - midi-channel ", " GM2 Soundset - Midikanal ", false, TDrumMode::Slot9OrMsb120,
     TKitSearch::Program, false, TVariationSearch::Lsb},
    {28, " GEM Genesys Pro S / XP - midi-channel ", " GEM Genesys Pro S / XP - Midikanal ", true, TDrumMode::Slot9,
     TKitSearch::MsbAndProgram, true, TVariationSearch::Msb},
    {35, " GEM GM-X - midi-channel ", " GEM GM-X - Midikanal ", true, TDrumMode::Slot9, TKitSearch::MsbAndProgram,
     false, TVariationSearch::Msb},
    {11, " Ketron X1 - midi-channel ", " Ketron X1 - Midikanal ", false, TDrumMode::Slot9, TKitSearch::Program,
     false, TVariationSearch::Msb, false},
};

// The value byte of the slot's bank-select event; -1 (none) when the slot has no such event.
std::int8_t EventValue(const TMidiChannelData& D, int Controller)
{
    const PtrMidiEvent E = D.CtrlArray[static_cast<std::size_t>(Controller)].Event;
    return E ? static_cast<std::int8_t>(E->Value[2] & 0x7F) : std::int8_t(-1);
}

// The bank repair of a fallback: the slot's value and, when there is one, its event's value byte.
void ZeroBank(TMidiChannelData& D, int Controller)
{
    TCtrlRec& R = D.CtrlArray[static_cast<std::size_t>(Controller)];
    R.Value = 0;
    if (R.Event)
        R.Event->Value[2] = 0;
}

// Steps shared by every member: the slot, the backups, the keyboard, the solo box.
void BindSlot(TVoiceBrowser& B, const TPrepareSlot& Slot, bool WithBanks)
{
    TSettingsFields& Song = B.SongFields();
    const TMidiChannelData& D = Song.MidiData[static_cast<std::size_t>(Slot.MidiIndex)];
    B.MidiChannel = static_cast<std::uint8_t>(std::clamp(Slot.ChannelText.toInt() - 1, 0, 15));
    B.MidiIndex = static_cast<std::uint8_t>(Slot.MidiIndex);
    B.BackupCC00 = WithBanks ? EventValue(D, 0) : std::int8_t(-1);
    B.BackupCC32 = WithBanks ? EventValue(D, 32) : std::int8_t(-1);
    B.BackupPatch = D.Patch;
    B.CC00 = B.BackupCC00;
    B.CC32 = B.BackupCC32;
    B.Patch = B.BackupPatch;
    B.Host().BindVirtualKeys(B.MidiChannel, Slot.MidiIndex);
    B.BackupName = Slot.VoiceLabel;
}

void ShowDrumView(TVoiceBrowser& B)
{
    if (B.Btn_SaveToRevoicer)
        B.Btn_SaveToRevoicer->hide();
    if (B.L_CapitalTones)
        B.L_CapitalTones->hide();
    B.L_Tones->hide();
    B.L_Categories->setText("Drumsets:");
    B.LB_Drums->show();
    B.LB_Drums->raise();
    TVoiceBrowser::SelectRow(B.LB_Drums, -1);
}

void ShowVoiceView(TVoiceBrowser& B)
{
    if (B.Btn_SaveToRevoicer) {
        B.Btn_SaveToRevoicer->setEnabled(false);
        B.Btn_SaveToRevoicer->setVisible(B.Host().RevoicerVisible());
    }
    B.L_Categories->setText(B.SongFields().Tr("Kategorien:", "Categories:"));
    if (B.L_CapitalTones)
        B.L_CapitalTones->show();
    B.L_Tones->show();
    B.LB_Drums->hide();
}

void PrepareGM(TGMPatches& B, const TPrepareSlot& Slot)
{
    TSettingsFields& Song = B.SongFields();
    TMidiChannelData& D = Song.MidiData[static_cast<std::size_t>(Slot.MidiIndex)];
    BindSlot(B, Slot, false);
    if (Slot.MidiIndex == 9) {
        B.setWindowTitle(Song.Tr(" General Midi Soundset - Midikanal 10", " General Midi Soundset - midi-channel 10"));
        ShowDrumView(B);
        int Row = -1;
        for (std::size_t K = 0; K < B.Drums.size(); ++K)
            if (B.Drums[K].Patch == D.Patch)
                Row = static_cast<int>(K);   // the last match wins
        if (Row < 0 && Song.AutoProgChange && !B.Drums.empty()) {
            D.Patch = 0;   // the channel state only; the event and B.Patch keep the old program
            Row = 0;
        }
        TVoiceBrowser::SelectRow(B.LB_Drums, Row);
        return;
    }
    B.setWindowTitle(Song.Tr(" General Midi Soundset - Midikanal ", " General Midi Soundset - midi-channel ")
                     + Slot.ChannelText);
    ShowVoiceView(B);
    // A slot without a program selects nothing.
    const int P = D.Patch;
    TVoiceBrowser::SelectRow(B.LB_Categories, P >= 0 ? P / 8 : -1);
    B.LB_CategoriesClick();
    TVoiceBrowser::SelectRow(B.LB_Tones, P >= 0 ? P % 8 : -1);
}

void PrepareGMStructure(TGMStructurePatches& B, const TPrepareRecord& R, const TPrepareSlot& Slot)
{
    TSettingsFields& Song = B.SongFields();
    TMidiChannelData& D = Song.MidiData[static_cast<std::size_t>(Slot.MidiIndex)];
    BindSlot(B, Slot, true);
    const int Msb = SlotCtrlValue(D, 0), Lsb = SlotCtrlValue(D, 32);
    const bool Drums = Slot.MidiIndex == 9 || (R.Mode == TDrumMode::Slot9OrMsb120 && Msb == 120);
    const QString Caption = Song.IsGerman() ? R.German : R.English;
    B.setWindowTitle(Caption + (Drums && R.FixedDrumCaption ? QStringLiteral("10") : Slot.ChannelText));
    if (Drums) {
        ShowDrumView(B);
        int Row = -1;
        if (!B.Map.IsEmpty()) {
            const TVariations& Kits = B.Map.Kits();
            for (std::size_t K = 0; K < Kits.size() && Row < 0; ++K)
                if (Kits[K].CC32 == D.Patch && (R.Kit == TKitSearch::Program || Kits[K].CC00 == Msb))
                    Row = static_cast<int>(K);
        }
        if (Row < 0 && R.Repairs && Song.AutoProgChange && B.LB_Drums->count() > 0) {
            D.Patch = 0;   // the channel state only
            if (R.KitRepairSetsMsb)
                ZeroBank(D, 0);
            Row = 0;
        }
        TVoiceBrowser::SelectRow(B.LB_Drums, Row);
    } else {
        ShowVoiceView(B);
        const QSignalBlocker Block(B.LB_Variations);
        B.LB_Variations->clear();
        if (D.Patch < 0 || B.Map.IsEmpty()) {
            TVoiceBrowser::SelectRow(B.LB_Categories, -1);
            B.LB_CategoriesClick();
        } else {
            B.ShowProgram(D.Patch);
            const TVariations& Entry = B.Map.Entries[static_cast<std::size_t>(D.Patch)];
            int Row = -1;
            for (std::size_t J = 0; J < Entry.size() && Row < 0; ++J)
                if (R.Variation == TVariationSearch::Msb ? Entry[J].CC00 == Msb : Entry[J].CC32 == Lsb)
                    Row = static_cast<int>(J);
            if (Row < 0 && R.Repairs && Song.AutoProgChange) {
                ZeroBank(D, R.Variation == TVariationSearch::Msb ? 0 : 32);
                Row = 0;
            }
            TVoiceBrowser::SelectRow(B.LB_Variations, Row);
        }
    }
}

// The Ketron flat-list models: drum view on slot 9 with the slot's kit, else the slot's voice
// (or, on bank 2, its user voice) selected. The slot is not repaired here; its name lookup does.
void PrepareKetron(TKetronPatches& B, const TPrepareSlot& Slot)
{
    TSettingsFields& Song = B.SongFields();
    const TMidiChannelData& D = Song.MidiData[static_cast<std::size_t>(Slot.MidiIndex)];
    BindSlot(B, Slot, true);
    B.setWindowTitle(" Ketron " + B.Model.Model + Song.Tr(" - Midikanal ", " - midi-channel ") + Slot.ChannelText);
    const bool Drums = Slot.MidiIndex == 9;
    B.LB_Categories->setVisible(!Drums);
    B.LB_Variations->setVisible(!Drums);
    if (B.RB_GM2) {
        B.RB_GM2->setVisible(!Drums);
        B.RB_User->setVisible(!Drums);
        B.LB_User->hide();
    }
    if (Drums) {
        ShowDrumView(B);
        TVoiceBrowser::SelectRow(B.LB_Drums, B.FindKitRow(D.Patch));
        return;
    }
    ShowVoiceView(B);
    const int Msb = SlotCtrlValue(D, 0);
    B.ShowVoice(D.Patch >= 0 ? B.FindVoice(Msb, D.Patch) : -1);
    if (B.LB_User) {
        const bool User = Msb == 2;
        B.RB_User->setChecked(User);
        B.RB_GM2->setChecked(!User);
        TVoiceBrowser::SelectRow(B.LB_User, User ? D.Patch : -1);
        B.LB_User->setVisible(User);
        B.LB_User->raise();
    }
}
}

void PreparePatches(TVoiceBrowser& B, const TPrepareSlot& Slot)
{
    Q_ASSERT(Slot.MidiIndex >= 0 && Slot.MidiIndex < 16);
    if (auto* K = qobject_cast<TKetronPatches*>(&B)) {
        PrepareKetron(*K, Slot);
    } else if (auto* GM = qobject_cast<TGMPatches*>(&B)) {
        PrepareGM(*GM, Slot);
    } else if (auto* S = qobject_cast<TGMStructurePatches*>(&B)) {
        for (const TPrepareRecord& R : Records)
            if (R.Value == B.Profile.InstrumValue)
                PrepareGMStructure(*S, R, Slot);
    }
    B.SetSoloBox(B.SongFields().MidiData[static_cast<std::size_t>(Slot.MidiIndex)].Solo);
}
