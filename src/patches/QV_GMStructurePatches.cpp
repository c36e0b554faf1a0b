#include "QV_GMStructurePatches.h"

#include "app/QV_Settings.h"

#include <QListWidget>

namespace {
TMapFormat FormatOf(TGMStructureKind Kind)
{
    switch (Kind) {
    case TGMStructureKind::GM2:
        return {.CapitalCC00 = 121, .NumberInCC32 = true, .ReadKits = true, .KitCC00 = 120};
    case TGMStructureKind::GMX:
    case TGMStructureKind::KetronX1:
        return {.CapitalCC00 = 0, .NumberInCC32 = false, .ReadKits = true, .KitCC00 = 0};
    default:
        return {.CapitalCC00 = 0, .NumberInCC32 = false, .ReadKits = false, .KitCC00 = 0};
    }
}

// The rows the GM2 kit list shows; the map's kit names are the voice names.
const char* const GM2KitRows[] = {"Standard", "Room", "Power", "Electronic", "TR-808", "Jazz", "Brush", "Orchestra", "SFX"};
}

TGMStructurePatches::TGMStructurePatches(const TGMStructureProfile& Profile, TSettingsFields& Song,
                                         TMidiPlayer* Player, TBrowserHost* Host, QWidget* Parent)
    : TVoiceBrowser(Profile.Frame, Song, Player, Host, Parent), Kind(Profile.Kind)
{
    Map = ReadGMStructureMap(ReadTextLines(Profile.SourceData), FormatOf(Kind), &ListWarnings);
    DrumSet = ReadTextLines(Profile.DrumSetList);
    if (Kind == TGMStructureKind::GEM || Kind == TGMStructureKind::GEMS) {
        const QStringList KitLines = ReadTextLines(Profile.KitList);
        if (Map.IsEmpty()) {
            LB_Drums->addItems(KitLines);
        } else {
            Map.Entries[128] = ReadGEMKitList(KitLines, &ListWarnings);
            for (const TVariation& Kit : Map.Kits())
                LB_Drums->addItem(Kit.Name);
        }
    } else if (Kind == TGMStructureKind::GM2) {
        for (const char* Row : GM2KitRows)
            LB_Drums->addItem(Row);
    } else if (!Map.IsEmpty()) {
        for (const TVariation& Kit : Map.Kits())
            LB_Drums->addItem(Kit.Name);
    }

    connect(LB_Categories, &QListWidget::currentRowChanged, this, &TGMStructurePatches::LB_CategoriesClick);
    connect(LB_CapitalTones, &QListWidget::currentRowChanged, this, &TGMStructurePatches::LB_CapitalTonesClick);
    OnRowChosen(LB_Variations, [this] { LB_VariationsClick(); });
    OnRowChosen(LB_Drums, [this] { LB_DrumsClick(); });
}

// --- Browsing -----------------------------------------------------------------------------------

void TGMStructurePatches::LB_CategoriesClick()
{
    const QSignalBlocker B1(LB_CapitalTones), B2(LB_Variations);
    LB_CapitalTones->clear();
    LB_Variations->clear();
    const int C = LB_Categories->currentRow();
    if (C < 0 || Map.IsEmpty())
        return;
    for (int K = 0; K < 8; ++K)
        LB_CapitalTones->addItem(Map.Entries[static_cast<std::size_t>(8 * C + K)].front().Name);
}

void TGMStructurePatches::ShowProgram(int Program)
{
    if (Map.IsEmpty() || Program < 0 || Program > 127)
        return;
    SelectRow(LB_Categories, Program / 8);
    LB_CategoriesClick();
    SelectRow(LB_CapitalTones, Program % 8);
    const QSignalBlocker Block(LB_Variations);
    LB_Variations->clear();
    for (const TVariation& V : Map.Entries[static_cast<std::size_t>(Program)])
        LB_Variations->addItem(V.Name);
}

void TGMStructurePatches::LB_CapitalTonesClick()
{
    const int C = LB_Categories->currentRow(), T = LB_CapitalTones->currentRow();
    const bool Selected = C >= 0 && T >= 0 && !Map.IsEmpty();
    auto FillVariations = [this] {
        const QSignalBlocker Block(LB_Variations);
        LB_Variations->clear();
        for (const TVariation& V : Map.Entries[static_cast<std::size_t>(Patch)])
            LB_Variations->addItem(V.Name);
        LB_Variations->setCurrentRow(0);
    };
    if (Kind == TGMStructureKind::GM2) {
        if (!Selected)
            return;
        CC00 = 121;
        CC32 = 0;
        Patch = static_cast<std::int8_t>(8 * C + T);
        UpdateMSB_LSB_PC();
        FillVariations();
        PreviewSend();
        return;
    }
    if (Kind == TGMStructureKind::GEM) {
        const QSignalBlocker Block(LB_Variations);
        LB_Variations->clear();
    }
    if (Selected) {
        CC00 = 0;
        CC32 = 0;
        Patch = static_cast<std::int8_t>(8 * C + T);
        FillVariations();
        LB_Variations->setFocus();
    }
    // Sent also without a selection: the unchanged voice goes out again.
    PreviewSend();
}

void TGMStructurePatches::LB_VariationsClick()
{
    const int C = LB_Categories->currentRow(), T = LB_CapitalTones->currentRow(), Row = LB_Variations->currentRow();
    if (C < 0 || T < 0 || Row < 0 || Map.IsEmpty())
        return;
    const TVariations& Entry = Map.Entries[static_cast<std::size_t>(8 * C + T)];
    if (Row >= static_cast<int>(Entry.size()))
        return;
    const TVariation& E = Entry[static_cast<std::size_t>(Row)];
    CC00 = E.CC00;
    switch (Kind) {
    case TGMStructureKind::GM2:
        CC32 = E.CC32;
        UpdateMSB_LSB_PC();
        break;
    case TGMStructureKind::GEM:
        break;
    default:
        CC32 = 0;
        Patch = static_cast<std::int8_t>(8 * C + T);
        break;
    }
    PreviewSend();
    UpdateRevoicerButton();
}

void TGMStructurePatches::LB_DrumsClick()
{
    const int K = LB_Drums->currentRow();
    if (Map.IsEmpty() || K < 0 || K >= static_cast<int>(Map.Kits().size()))
        return;
    const TVariation& E = Map.Kits()[static_cast<std::size_t>(K)];
    if (Kind == TGMStructureKind::KetronX1) {
        // A kit is its program alone; the banks stay as chosen.
        Patch = E.CC32;
        PreviewKit();
        TellDrumEditorsOfKit();
        return;
    }
    CC00 = E.CC00;
    Patch = E.CC32;
    if (Kind != TGMStructureKind::GEM)
        CC32 = 0;
    if (Kind == TGMStructureKind::GM2)
        UpdateMSB_LSB_PC();
    PreviewSend();
    TellDrumEditorsOfKit();
}

// --- Voice names --------------------------------------------------------------------------------

QString TGMStructurePatches::UnknownSound() const
{
    return Text("Unbek. Sound", "Unknown sound");
}

int TGMStructurePatches::FindKitIndex(int Msb, int Program) const
{
    const TVariations& Kits = Map.Kits();
    for (std::size_t I = 0; I < Kits.size(); ++I)
        if (Kits[I].CC00 == Msb && Kits[I].CC32 == Program)
            return static_cast<int>(I);
    return -1;
}

QString TGMStructurePatches::PatchName(int MChannel)
{
    TMidiChannelData& D = Song.MidiData[static_cast<std::size_t>(MChannel)];
    if (Map.IsEmpty() || Map.Kits().empty() || D.Patch < 0)
        return QStringLiteral("???");
    const bool Auto = Song.AutoProgChange;
    const int M = SlotCtrlValue(D, 0), L = SlotCtrlValue(D, 32), Q = D.Patch;
    const TVariations& Entry = Map.Entries[static_cast<std::size_t>(Q)];
    const TVariations& Kits = Map.Kits();

    if (Kind == TGMStructureKind::GM2) {
        if (MChannel == 9 || M == 120) {
            const QString Name = KitOrFallback(D, Text("Unbek. Drumkit", "Unknown Drumkit"));
            if (Auto) {
                SetBankMSB(D, 120);
                SetBankLSB(D, 0);
            }
            return Name;
        }
        for (const TVariation& V : Entry)
            if (V.CC00 == M && V.CC32 == L)
                return V.Name;
        if (Auto) {
            SetBankMSB(D, 121);
            SetBankLSB(D, 0);
            return Entry.front().Name;
        }
        if (M == 0)
            for (const TVariation& V : Entry)
                if (V.CC32 == L)
                    return V.Name;
        return UnknownSound();
    }

    // The GEM models and the Ketron X1 do not use the bank LSB.
    if (Auto)
        SwitchBankOff(D, 32);
    if (MChannel == 9 && Kind == TGMStructureKind::KetronX1)
        return KetronX1KitName(D);
    if (MChannel == 9) {
        const int K = FindKitIndex(M, Q);
        if (K >= 0)
            return Kits[static_cast<std::size_t>(K)].Name;
        if (!Auto)
            return Kind == TGMStructureKind::GMX ? Text("Unbek. Drumkit", "Unknown drumset")
                                                 : Text("Unbek. Drumkit", "Unknown Drumkit");
        if (Kind == TGMStructureKind::GMX) {
            SetBankMSB(D, 0);
            SetProgram(D, 0);
            return Kits.front().Name;
        }
        SetBankMSB(D, 15);
        SetProgram(D, 88);
        return QStringLiteral("DK_STN_GM2");
    }
    for (const TVariation& V : Entry)
        if (V.CC00 == M)
            return V.Name;
    if (!Auto)
        return UnknownSound();
    SetBankMSB(D, 0);
    return Entry.front().Name;
}

// The kit of the slot's program; an unlisted one is, with AutoProgChange, replaced by program 0's
// kit in the slot, or else named Unknown.
QString TGMStructurePatches::KitOrFallback(TMidiChannelData& D, const QString& Unknown)
{
    for (const TVariation& Kit : Map.Kits())
        if (Kit.CC32 == D.Patch)
            return Kit.Name;
    if (!Song.AutoProgChange)
        return Unknown;
    SetProgram(D, 0);
    return Map.Kits().front().Name;
}

// An unlisted Ketron X1 kit becomes program 0; the bank MSB event is switched off.
QString TGMStructurePatches::KetronX1KitName(TMidiChannelData& D)
{
    const QString Name = KitOrFallback(D, Text("Unbek. Drumkit", "Unknown drumkit"));
    if (Song.AutoProgChange) {
        D.CtrlArray[0].Value = 0;
        SwitchBankOff(D, 0);
    }
    return Name;
}

QString TGMStructurePatches::ProgramChangeName(std::int8_t Ctrl00, std::int8_t Ctrl32, std::int8_t Patch)
{
    if (Map.IsEmpty() || Patch < 0)
        return UnknownSound();
    const TVariations& Entry = Map.Entries[static_cast<std::size_t>(Patch)];
    const bool Auto = Song.AutoProgChange;
    switch (Kind) {
    case TGMStructureKind::GMX:
        if (Ctrl32 == 0) {
            for (const TVariation& V : Entry)
                if (V.CC00 == Ctrl00)
                    return V.Name;
        } else {
            for (std::size_t I = Entry.size() - 1; I >= 1; --I)
                if (Entry[I].CC00 == Ctrl00)
                    return Entry[I].Name;
        }
        return Entry.front().Name;
    case TGMStructureKind::GM2:
        for (const TVariation& V : Entry)
            if (V.CC00 == Ctrl00 && V.CC32 == Ctrl32)
                return V.Name;
        if (Auto)
            return Entry.front().Name;
        if (Ctrl00 == 0)
            for (const TVariation& V : Entry)
                if (V.CC32 == Ctrl32)
                    return V.Name;
        return UnknownSound();
    default:
        for (const TVariation& V : Entry)
            if (V.CC00 == Ctrl00)
                return V.Name;
        return Auto ? Entry.front().Name : UnknownSound();
    }
}

QString TGMStructurePatches::DrumsChangeName(std::int8_t Ctrl00, std::int8_t Ctrl32, std::int8_t Patch)
{
    if (Map.IsEmpty() || Map.Kits().empty())
        return Text("Unbek. Drumkit", "Unknown Drumkit");
    const TVariations& Kits = Map.Kits();
    const bool Auto = Song.AutoProgChange;
    switch (Kind) {
    case TGMStructureKind::KetronX1:
        for (const TVariation& Kit : Kits)
            if (Kit.CC32 == Patch)
                return Kit.Name;
        return Auto ? Kits.front().Name : Text("Unbek. Drumkit", "Unknown drumkit");
    case TGMStructureKind::GMX:
        if (Ctrl32 == 0) {
            const int K = FindKitIndex(Ctrl00, Patch);
            if (K >= 0)
                return Kits[static_cast<std::size_t>(K)].Name;
        } else {
            for (std::size_t I = Kits.size() - 1; I >= 1; --I)
                if (Kits[I].CC00 == Ctrl00 && Kits[I].CC32 == Patch)
                    return Kits[I].Name;
        }
        return Kits.front().Name;
    case TGMStructureKind::GM2:
        for (const TVariation& Kit : Kits)
            if (Kit.CC32 == Patch)
                return Kit.Name;
        return Auto ? Kits.front().Name : Text("Unbek. Drumkit", "Unknown Drumkit");
    default: {
        const int K = FindKitIndex(Ctrl00, Patch);
        if (K >= 0)
            return Kits[static_cast<std::size_t>(K)].Name;
        if (Auto)
            return Kits.front().Name;
        return Kind == TGMStructureKind::GEM ? Text("Unbek. Drumset", "Unknown Drumkit")
                                             : Text("Unbek. Drumkit", "Unknown Drumkit");
    }
    }
}

TDrumSetNames TGMStructurePatches::DrumSetNames(int Ctrl00, int Ctrl32, int Patch) const
{
    if (Kind == TGMStructureKind::GEM || Kind == TGMStructureKind::GEMS) {
        // Line 105 holds the first GM2 kit, the kit of a bank and program the list does not know.
        const int K = Map.IsEmpty() ? -1 : FindKitIndex(Ctrl00, Patch);
        return DrumSetNamesByLine(DrumSet, K >= 0 ? K : 104, Song.IsGerman());
    }
    return TVoiceBrowser::DrumSetNames(Ctrl00, Ctrl32, Patch);
}

#include "moc_QV_GMStructurePatches.cpp"
