// The Motif XS and XF insert-effect panel of the patch overview: per part the insert switch (at
// most eight on), the editors of inserts A and B and the A/B connection.
#include "QV_Patches.h"

#include "app/QV_Skin.h"
#include "effectlists/QV_DspListAnchors.h"
#include "effects/QV_EffectWindows.h"
#include "platform/Checked.h"
#include "platform/WindowUnits.h"
#include "playback/QV_MidiPlayer.h"
#include "song/QV_SongFields.h"
#include "ui/QV_FormKit.h"

#include <QLabel>
#include <vector>

namespace {
constexpr unsigned LedLit = 14209735;      // also the colour of an insert at its reference
constexpr unsigned LedDark = 5721157;
constexpr unsigned ChangedColour = 1205729;
const char* const ConnectCaptions[] = {"||", "->", "<-"};

QLabel* PanelLabel(QWidget* Parent, const QString& Name, const QString& Caption, int X, int Y, int W, int Tag)
{
    QLabel* L = NewLabel(Parent, Name, Caption, X, Y, W, 16);
    QFont F("Tahoma");
    F.setPixelSize(13);
    L->setFont(F);
    L->setAlignment(Qt::AlignCenter);
    L->setCursor(Qt::PointingHandCursor);
    L->setProperty("Tag", Tag);
    SetFontColor(L, Qt::black);
    return L;
}

// An insert is at its reference while none of its effect events is to be written.
bool InsertAtReference(const TMotifXSDSPArray& Entry)
{
    const TMotifXSInsertData& D = Entry.DSPData;
    auto Zero = [](PtrMidiEvent E) { return !E || E->DLength == 0; };
    if (!Zero(D.FxType) || !Zero(D.Preset))
        return false;
    for (int P = 1; P <= 16; ++P)
        if (!Zero(D.Parameter[static_cast<std::size_t>(P)]))
            return false;
    return true;
}

// An editor that exists is shown or hidden, its first parameter taking the keys.
void ToggleEditor(TEffectForm* Editor)
{
    if (!Editor)
        return;
    Editor->ActiveParameter = 1;
    Editor->setVisible(!Editor->isVisible());
}

void CheckPart(int Part)
{
    if (Part < 0 || Part > 15)
        throw ERangeError("Insert part out of range");
}
}

struct TPatchesForm::TMotifArrays
{
    std::array<TMotifXSDSPArray, 32>* Inserts = nullptr;
    std::array<std::uint8_t, 32>* Connection = nullptr;
};

void TPatchesForm::BuildMotifPanel()
{
    L_MotifInserts = NewLabel(Panel_Motif, "L_MotifInserts", "Insert FX", 18, 30, 70, 16);
    QFont Verdana("Verdana");
    Verdana.setPixelSize(13);
    L_MotifInserts->setFont(Verdana);
    L_MotifInserts->setCursor(Qt::PointingHandCursor);
    SetFontColor(L_MotifInserts, QColor(192, 192, 192));
    L_MotifInserts->installEventFilter(this);
    for (int P = 0; P < 16; ++P) {
        const std::size_t I = static_cast<std::size_t>(P);
        const QString N = QString("%1").arg(P, 2, 10, QChar('0'));
        MotifInsert[I] = Placed(new QLabel(Panel_Motif), "MotifInsert" + N, 17, 49 + 16 * P, 7, 15);
        MotifInsert[I]->setAutoFillBackground(true);
        MotifInsert[I]->setCursor(Qt::PointingHandCursor);
        MotifInsert[I]->setProperty("Tag", P);
        MotifInsert[I]->setToolTip(P == 0 ? QString("Insert Effect CH 1") : "Insert Effect ch " + QString::number(P + 1));
        SetLed(P, false);
        L_MotifInsertA[I] = PanelLabel(Panel_Motif, "L_MotifInsertA" + N, "A", 30, 48 + 16 * P, 15, P);
        L_MotifInsertConnect[I] = PanelLabel(Panel_Motif, "L_MotifInsertConnect" + N, "->", 46, 48 + 16 * P, 18, P);
        L_MotifInsertConnect[I]->setToolTip("Connect");
        L_MotifInsertB[I] = PanelLabel(Panel_Motif, "L_MotifInsertB" + N, "B", 65, 48 + 16 * P, 16, P);
        for (QLabel* L : {MotifInsert[I], L_MotifInsertA[I], L_MotifInsertConnect[I], L_MotifInsertB[I]})
            L->installEventFilter(this);
    }
}

bool TPatchesForm::MotifArrays(TMotifArrays& Out) const
{
    if (!FSong)
        return false;
    switch (FSong->MidiRouting[0].InstrumValue) {
    case 51:
        Out = {&FSong->MotifXSDSPArray, &FSong->MotifXSInsertConnection};
        return true;
    case 69:
        Out = {&FSong->MotifXFDSPArray, &FSong->MotifXFInsertConnection};
        return true;
    default:
        return false;
    }
}

void TPatchesForm::SetLed(int Part, bool Lit)
{
    QLabel* Led = MotifInsert[static_cast<std::size_t>(Part)];
    Led->setProperty("Lit", Lit);
    SetBackColor(Led, BgrColor(Lit ? LedLit : LedDark));
}

void TPatchesForm::ShowMotifSwitches()
{
    if (!FSong)
        return;
    for (int P = 0; P < 16; ++P)
        SetLed(P, FSong->MotifInsertsArray[static_cast<std::size_t>(P)]);
}

void TPatchesForm::ColourMotifLabels(int Part)
{
    CheckPart(Part);
    TMotifArrays Arrays;
    if (!MotifArrays(Arrays))
        return;
    const std::size_t P = static_cast<std::size_t>(Part);
    QLabel* Labels[] = {L_MotifInsertA[P], L_MotifInsertConnect[P], L_MotifInsertB[P]};
    if (!FSong->MotifInsertsArray[P]) {
        for (QLabel* L : Labels)
            SetFontColor(L, Qt::black);
        return;
    }
    const auto& Inserts = *Arrays.Inserts;
    const auto& Connection = *Arrays.Connection;
    const bool AtReference[] = {InsertAtReference(Inserts[2 * P]), Connection[2 * P] == Connection[2 * P + 1],
                                InsertAtReference(Inserts[2 * P + 1])};
    for (int K = 0; K < 3; ++K)
        SetFontColor(Labels[K], BgrColor(AtReference[K] ? LedLit : ChangedColour));
}

void TPatchesForm::MotifInsert00MouseDown(int Part)
{
    CheckPart(Part);
    if (!FSong)
        return;
    const std::size_t P = static_cast<std::size_t>(Part);
    auto& Switches = FSong->MotifInsertsArray;
    TMotifArrays Arrays;
    const bool Effects = FSong->MotifDSPsEnabled && MotifArrays(Arrays);
    if (Switches[P]) {
        Switches[P] = false;
        SetLed(Part, false);
        SendInsertSwitches();
        if (Effects) {
            for (std::size_t E : {2 * P, 2 * P + 1})
                if (TEffectForm* Editor = (*Arrays.Inserts)[E].DSPForm)
                    Editor->hide();
            ColourMotifLabels(Part);
        }
        return;
    }
    // A song may bring more than eight; the panel then switches none on until fewer are on.
    if (std::count(Switches.begin(), Switches.end(), true) >= 8)
        return;
    Switches[P] = true;
    SetLed(Part, true);
    SendInsertSwitches();
    if (Effects)
        ColourMotifLabels(Part);
}

void TPatchesForm::SendInsertSwitches()
{
    if (!FSong || !FSong->MotifSysex)
        return;
    const auto& Switches = FSong->MotifInsertsArray;
    std::uint8_t M1 = 0, M2 = 0, M3 = 0;
    for (int K = 0; K < 7; ++K) {
        M1 |= static_cast<std::uint8_t>(Switches[static_cast<std::size_t>(K)] << K);
        M2 |= static_cast<std::uint8_t>(Switches[static_cast<std::size_t>(K + 7)] << K);
    }
    M3 = static_cast<std::uint8_t>(Switches[14] | Switches[15] << 1);
    std::vector<std::uint8_t> Message{0xF0};
    {
        TSongLockGuard Lock(FSong->SongLock);
        std::string& Meta = FSong->MotifSysex->Meta;
        // A message too short to hold the switch bytes is left as the song brought it.
        if (Meta.size() < 11)
            return;
        Meta[8] = static_cast<char>(M3);
        Meta[9] = static_cast<char>(M2);
        Meta[10] = static_cast<char>(M1);
        Message.insert(Message.end(), Meta.begin(), Meta.end());
    }
    if (TMidiPlayer* Player = TheHost().Player())
        Player->SendLongOutsideTick(0, Message);
    TheHost().UpdateDisplayedEvents();
}

bool TPatchesForm::MotifPartOpen(int Part, TMotifArrays& Arrays) const
{
    CheckPart(Part);
    const std::size_t P = static_cast<std::size_t>(Part);
    return FSong && FSong->MidiFileLoaded && FSong->MotifDSPsEnabled && FSong->MidiData[P].Active
           && FSong->MotifInsertsArray[P] && MotifArrays(Arrays);
}

void TPatchesForm::L_MotifInsertA00MouseDown(int Part)
{
    TMotifArrays Arrays;
    const std::size_t P = static_cast<std::size_t>(Part);
    if (!MotifPartOpen(Part, Arrays))
        return;
    ToggleEditor((*Arrays.Inserts)[2 * P].DSPForm);
}

void TPatchesForm::L_MotifInsertB00MouseDown(int Part)
{
    TMotifArrays Arrays;
    const std::size_t P = static_cast<std::size_t>(Part);
    if (!MotifPartOpen(Part, Arrays))
        return;
    ToggleEditor((*Arrays.Inserts)[2 * P + 1].DSPForm);
}

void TPatchesForm::L_MotifInsertConnect00MouseDown(int Part)
{
    TMotifArrays Arrays;
    const std::size_t P = static_cast<std::size_t>(Part);
    if (!MotifPartOpen(Part, Arrays))
        return;
    auto& Connection = *Arrays.Connection;
    const std::uint8_t Current = Connection[2 * P] == 0 ? 1 : Connection[2 * P] == 1 ? 2 : 0;
    Connection[2 * P] = Current;
    const bool AtReference = Current == Connection[2 * P + 1];
    if (PtrMidiEvent E = (*Arrays.Inserts)[2 * P].ConnectType) {
        TSongLockGuard Lock(FSong->SongLock);
        if (E->Meta.size() > 7)
            E->Meta[7] = static_cast<char>(Current);
        // At the reference the message is not written to the file.
        E->DLength = AtReference ? 0 : 9;
    }
    QLabel* L = L_MotifInsertConnect[P];
    L->setText(ConnectCaptions[Current]);
    SetFontColor(L, BgrColor(AtReference ? LedLit : ChangedColour));
}
