// The effect editor windows of the instrument model on the first output port, made ready before a
// song is loaded: created once per run through the effect-window registry, placed at their stored
// positions, and (insertion blocks) returned to "Through" and no part on every later load.
#include "QV_Main.h"

#include "effects/QV_EffectRegistry.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <span>
#include <vector>

namespace {
using TKind = TEffectWindowKind;
using TSlots = std::span<TYamahaDSPSlot> (*)(TMainForm&);

enum class TGate { Yamaha, Motif, Korg, None };
enum class TProgress { None, Motif, Tyros5, Genos, PSRSX900 };

// Settings fields that hold the stored place of one insertion block.
struct TPlaceFields
{
    std::int32_t TSettingsFields::*Left;
    std::int32_t TSettingsFields::*Top;
};
#define DSP(Tag, N) TPlaceFields{&TSettingsFields::Tag##Dsp##N##FormLeft, &TSettingsFields::Tag##Dsp##N##FormTop}

struct TXGBlocks
{
    QString Caption;                  // the model as block captions name it
    int First = 0;                    // number of the first block
    TSlots Slots = nullptr;
    std::vector<TPlaceFields> Places; // one per block
    int Through = 0;                  // index of "Through" in the model's effect-type table
    int MicBlock = 0;                 // block that may serve the microphone; 0 none
    bool MicOnly = false;             // that block serves only the microphone
    bool PartOff = false;             // a reset also switches the block's part off
};

// A window of a model and its global instance (none for the insertion blocks, which have slots).
struct TWindow
{
    TKind Kind;
    TEffectForm** Instance = nullptr;
};

struct TEffectModel
{
    std::vector<int> Values;
    TGate Gate;
    std::vector<TWindow> Windows;     // in the order they are handled; DSPx stands for all blocks
    TXGBlocks Blocks;
    TProgress Progress = TProgress::None;
    bool MotifXF = false;             // Motif inserts: Motif XF rather than Motif-Rack XS
};

const std::vector<TEffectModel>& EffectModels()
{
    using enum TEffectWindowKind;
    const TWindow Blocks = {DSPx};
#define WINDOWS1(Tag) {{Chorus, &Tag##ChorusForm}, {DSP1, &Tag##DSP1Form}, Blocks, {MultiPart, &Tag##MultiPartForm}, \
                        {Reverb, &Tag##ReverbForm}}
#define WINDOWS4(Tag)                                                                                               \
    {{Chorus, &Tag##ChorusForm}, {DSP1, &Tag##DSP1Form}, Blocks, {MasterEQ, &Tag##MasterEQForm},                    \
     {MultiPart, &Tag##MultiPartForm}, {Reverb, &Tag##ReverbForm}, {VocalHarmony, &Tag##VocalHarmonyForm},          \
     {VocalEffect, &Tag##VocalEffectForm}}
#define WINDOWSG(Tag)                                                                                               \
    {{Chorus, &Tag##ChorusForm}, Blocks, {MasterEQ, &Tag##MasterEQForm}, {MultiPart, &Tag##MultiPartForm},          \
     {Reverb, &Tag##ReverbForm}, {Variation, &Tag##VariationForm}, {VocalHarmony, &Tag##VocalHarmonyForm},          \
     {VocalEffect, &Tag##VocalEffectForm}}
#define WINDOWSM(Tag, Inserts)                                                                                      \
    {{Chorus, &Tag##ChorusForm}, Inserts {MasterEQ, &Tag##MasterEQForm}, {MasterFX, &Tag##MasterFXForm},           \
     {MultiPart, &Tag##MultiPartForm}, {Reverb, &Tag##ReverbForm}}
#define INSERTS Blocks,
    static const std::vector<TEffectModel> Models = {
        {{9}, TGate::Yamaha, WINDOWS1(Tyros1),
         {"Tyros", 2, [](TMainForm& F) { return std::span<TYamahaDSPSlot>(F.Tyros1DSPArray); },
          {DSP(Tyros1, 2), DSP(Tyros1, 3), DSP(Tyros1, 4), DSP(Tyros1, 5), DSP(Tyros1, 6)}, 272, 6, true}},
        {{26}, TGate::Motif, WINDOWSM(MotifES, ), {}},
        {{31}, TGate::Yamaha, WINDOWS1(Tyros2),
         {"Tyros2", 2, [](TMainForm& F) { return std::span<TYamahaDSPSlot>(F.Tyros2DSPArray); },
          {DSP(Tyros2, 2), DSP(Tyros2, 3), DSP(Tyros2, 4), DSP(Tyros2, 5), DSP(Tyros2, 6)}, 272, 6, true}},
        {{41}, TGate::Yamaha, WINDOWS1(PSRS900),
         {"PSR-S900", 2, [](TMainForm& F) { return std::span<TYamahaDSPSlot>(F.PSRS900DSPArray); },
          {DSP(PSRS900, 2), DSP(PSRS900, 3), DSP(PSRS900, 4)}, 272}},
        {{51}, TGate::Motif, WINDOWSM(MotifXS, INSERTS), {}, TProgress::Motif},
        {{54}, TGate::Yamaha,
         {{Chorus, &Tyros3ChorusForm}, {DSP1, &Tyros3DSP1Form}, Blocks, {MasterEQ, &Tyros3MasterEQForm},
          {MultiPart, &Tyros3MultiPartForm}, {Reverb, &Tyros3ReverbForm}},
         {"Tyros3", 2, [](TMainForm& F) { return std::span<TYamahaDSPSlot>(F.Tyros3DSPArray); },
          {DSP(Tyros3, 2), DSP(Tyros3, 3), DSP(Tyros3, 4), DSP(Tyros3, 5), DSP(Tyros3, 6), DSP(Tyros3, 7)}, 272, 7,
          true}},
        {{59}, TGate::Yamaha, WINDOWS1(PSRS910),
         {"PSR-S910", 2, [](TMainForm& F) { return std::span<TYamahaDSPSlot>(F.PSRS910DSPArray); },
          {DSP(PSRS910, 2), DSP(PSRS910, 3), DSP(PSRS910, 4)}, 272}},
        {{62}, TGate::Yamaha, WINDOWS4(Tyros4),
         {"Tyros4", 2, [](TMainForm& F) { return std::span<TYamahaDSPSlot>(F.Tyros4DSPArray); },
          {DSP(Tyros4, 2), DSP(Tyros4, 3), DSP(Tyros4, 4), DSP(Tyros4, 5), DSP(Tyros4, 6), DSP(Tyros4, 7)}, 285, 7}},
        {{69}, TGate::Motif, WINDOWSM(MotifXF, INSERTS), {}, TProgress::Motif, true},
        {{70}, TGate::Yamaha, WINDOWS1(PSRS950),
         {"PSR-S950", 2, [](TMainForm& F) { return std::span<TYamahaDSPSlot>(F.PSRS950DSPArray); },
          {DSP(PSRS950, 2), DSP(PSRS950, 3), DSP(PSRS950, 4)}, 272}},
        {{42, 43, 52, 64, 75, 82, 90, 91, 103, 63}, TGate::Korg, {{PartEQ, &KorgPaXXXPartEQForm}}, {}},
        {{71}, TGate::None, {{PartEQ, &RolandIntegra7PartEQForm}, {PartEQRoute, &RolandIntegra7PartEQRouteForm}}, {}},
        {{74}, TGate::Yamaha,
         {{Chorus, &Tyros5ChorusForm}, {DSP1, &Tyros5DSP1Form}, Blocks, {MultiPart, &Tyros5MultiPartForm},
          {Reverb, &Tyros5ReverbForm}, {MasterEQ, &Tyros5MasterEQForm}, {VocalHarmony, &Tyros5VocalHarmonyForm},
          {VocalEffect, &Tyros5VocalEffectForm}},
         {"Tyros5", 2, [](TMainForm& F) { return std::span<TYamahaDSPSlot>(F.Tyros5DSPArray); },
          {DSP(Tyros5, 2), DSP(Tyros5, 3), DSP(Tyros5, 4), DSP(Tyros5, 5), DSP(Tyros5, 6), DSP(Tyros5, 7)}, 318, 7,
          false, true},
         TProgress::Tyros5},
        {{80}, TGate::Yamaha, WINDOWS4(PSRS970),
         {"PSR-S970", 2, [](TMainForm& F) { return std::span<TYamahaDSPSlot>(F.PSRS970DSPArray); },
          {DSP(PSRS970, 2), DSP(PSRS970, 3), DSP(PSRS970, 4)}, 318, 4}},
        {{87}, TGate::Yamaha, WINDOWSG(Genos),
         {"Genos", 1, [](TMainForm& F) { return std::span<TYamahaDSPSlot>(F.GenosDSPArray); },
          {DSP(Genos, 1), DSP(Genos, 2), DSP(Genos, 3), DSP(Genos, 4), DSP(Genos, 5), DSP(Genos, 6), DSP(Genos, 7),
           DSP(Genos, 8), DSP(Genos, 9), DSP(Genos, 10), DSP(Genos, 11), DSP(Genos, 12), DSP(Genos, 13),
           DSP(Genos, 14), DSP(Genos, 15), DSP(Genos, 16)},
          358, 0, false, true},
         TProgress::Genos},
        {{97}, TGate::Yamaha, WINDOWSG(PSRSX900),
         {"PSR-SX900", 1, [](TMainForm& F) { return std::span<TYamahaDSPSlot>(F.PSRSX900DSPArray); },
          {DSP(PSRSX900, 1), DSP(PSRSX900, 2), DSP(PSRSX900, 3), DSP(PSRSX900, 4), DSP(PSRSX900, 5),
           DSP(PSRSX900, 6)},
          358, 0, false, true},
         TProgress::PSRSX900},
        {{106}, TGate::Yamaha, WINDOWSG(Genos2),
         {"Genos2", 1, [](TMainForm& F) { return std::span<TYamahaDSPSlot>(F.Genos2DSPArray); },
          {DSP(Genos2, 1), DSP(Genos2, 2), DSP(Genos2, 3), DSP(Genos2, 4), DSP(Genos2, 5), DSP(Genos2, 6),
           DSP(Genos2, 7), DSP(Genos2, 8), DSP(Genos2, 9), DSP(Genos2, 10), DSP(Genos2, 11), DSP(Genos2, 12),
           DSP(Genos2, 13), DSP(Genos2, 14), DSP(Genos2, 15), DSP(Genos2, 16)},
          363, 0, false, true},
         TProgress::Genos},
        {{108}, TGate::Yamaha, WINDOWSG(PSRSX920),
         {"PSR-SX920", 1, [](TMainForm& F) { return std::span<TYamahaDSPSlot>(F.PSRSX920DSPArray); },
          {DSP(PSRSX920, 1), DSP(PSRSX920, 2), DSP(PSRSX920, 3), DSP(PSRSX920, 4), DSP(PSRSX920, 5),
           DSP(PSRSX920, 6), DSP(PSRSX920, 7), DSP(PSRSX920, 8), DSP(PSRSX920, 9), DSP(PSRSX920, 10),
           DSP(PSRSX920, 11), DSP(PSRSX920, 12), DSP(PSRSX920, 13), DSP(PSRSX920, 14), DSP(PSRSX920, 15),
           DSP(PSRSX920, 16)},
          363, 0, false, true},
         TProgress::Genos},
    };
    return Models;
}
#undef DSP
#undef WINDOWS1
#undef WINDOWS4
#undef WINDOWSG
#undef WINDOWSM
#undef INSERTS

const TEffectModel* EffectModelOf(int Value)
{
    for (const TEffectModel& M : EffectModels())
        if (std::find(M.Values.begin(), M.Values.end(), Value) != M.Values.end())
            return &M;
    return nullptr;
}

QString KorgCaption(int Value)
{
    switch (Value) {
    case 42: return "Korg Pa800";
    case 43: return "Korg Pa2Xpro";
    case 52: return "Korg Pa500 Musikant";
    case 63: return "Korg MP10 Pro";
    case 64: return "Korg Pa3X Musikant";
    case 75: return "Korg Pa900 (Musikant)";
    case 82: return "Korg Pa4X Musikant";
    case 90: return "Korg Pa700";
    case 91: return "Korg Pa1000";
    case 103: return "Korg Pa5X Musikant";
    default: return {};
    }
}

// Progress bar position of the step that creates a window of Kind (Block: the block number, for
// Motif inserts the slot 2p + insert); -1 for a step without one.
int ProgressPosition(TProgress Progress, TKind Kind, int Block)
{
    using enum TEffectWindowKind;
    struct TStep
    {
        TKind Kind;
        int Position;
    };
    std::vector<TStep> Steps;
    switch (Progress) {
    case TProgress::None: return -1;
    case TProgress::Motif:
        if (Kind == DSPx)
            return Block + 1;
        Steps = {{MasterEQ, 33}, {MasterFX, 34}, {MultiPart, 35}, {Reverb, 36}};
        break;
    case TProgress::Tyros5:
        Steps = {{Chorus, 0}, {DSP1, 1}, {MultiPart, 8}, {Reverb, 9}, {MasterEQ, 10}, {VocalHarmony, 11}, {VocalEffect, 12}};
        break;
    case TProgress::Genos:
        Steps = {{MasterEQ, 17}, {MultiPart, 18}, {Reverb, 19}, {Variation, 20}, {VocalHarmony, 21}, {VocalEffect, 22}};
        break;
    case TProgress::PSRSX900:
        Steps = {{MasterEQ, 9}, {MultiPart, 10}, {Reverb, 11}, {Variation, 12}, {VocalHarmony, 13}, {VocalEffect, 14}};
        break;
    }
    if (Kind == DSPx)
        return Block;
    for (const TStep& S : Steps)
        if (S.Kind == Kind)
            return S.Position;
    return -1;
}

class TEffectWindowStep
{
public:
    TEffectWindowStep(TMainForm& Form, const TEffectModel& Model, int Value) : F(Form), M(Model), V(Value) {}

    void Run()
    {
        using enum TEffectWindowKind;
        if (M.Gate == TGate::Korg || (M.Gate == TGate::None && V == 71)) {
            PartEQWindow();
            return;
        }
        const int Extra = (F.YamahaMasterEQ ? 1 : 0) + (F.YamahaVocalHarmony ? 2 : 0);
        if (M.Progress == TProgress::Tyros5)
            StartProgress(9 + Extra);
        if (M.Progress == TProgress::Genos) {
            F.L_BusyLoading->setText(F.Tr("Bitte warten ........", "Please wait ......."));
            F.L_BusyLoading->show();
        }
        for (const TWindow& Window : M.Windows) {
            const TKind Kind = Window.Kind;
            if (Kind == MasterEQ && M.Gate == TGate::Yamaha) {
                F.UseYamahaMasterEQ = F.YamahaMasterEQ;
                if (!F.UseYamahaMasterEQ)
                    continue;
            }
            if (Kind == VocalHarmony)
                F.UseYamahaVocalHarmony = F.YamahaVocalHarmony;
            if ((Kind == VocalHarmony || Kind == VocalEffect) && !F.UseYamahaVocalHarmony)
                continue;
            if (Kind == DSPx) {
                if (M.Gate == TGate::Motif)
                    MotifInserts();
                else
                    XGBlocks();
                continue;
            }
            if (Kind == Chorus && !*Window.Instance) {
                if (M.Progress == TProgress::Motif)
                    StartProgress(37);
                else if (M.Progress == TProgress::Genos)
                    StartProgress(20 + Extra);
                else if (M.Progress == TProgress::PSRSX900)
                    StartProgress(12 + Extra);
            }
            Ensure(Window);
        }
        if (M.Progress != TProgress::None)
            F.ProgressBar->hide();
        if (M.Progress == TProgress::Genos)
            F.L_BusyLoading->hide();
        F.L_TrackEqualizer->show();
    }

private:
    TMainForm& F;
    const TEffectModel& M;
    const int V;

    void StartProgress(int Maximum)
    {
        F.ProgressBar->setMaximum(Maximum);
        F.ProgressBar->setValue(0);
        F.ProgressBar->show();
        QCoreApplication::processEvents();
    }

    void Step(int Position)
    {
        if (Position < 0 || M.Progress == TProgress::None)
            return;
        F.ProgressBar->setValue(Position);
        QCoreApplication::processEvents();
    }

    // The model's window, created hidden into its instance when that is empty; nullptr when nobody
    // provides that window.
    TEffectForm* Ensure(const TWindow& Window)
    {
        if (*Window.Instance)
            return *Window.Instance;
        const TEffectWindowClass* Class = TEffectWindowRegistry::Global().Find(V, Window.Kind);
        if (!Class)
            return nullptr;
        Step(ProgressPosition(M.Progress, Window.Kind, 0));
        TEffectForm* W = NewWindow(*Class);
        *Window.Instance = W;
        // The instance empties with the window, so no later load reaches a window that is gone.
        TEffectForm** Instance = Window.Instance;
        QObject::connect(W, &QObject::destroyed, [Instance, W] {
            if (*Instance == W)
                *Instance = nullptr;
        });
        return W;
    }

    TEffectForm* NewWindow(const TEffectWindowClass& Class)
    {
        TEffectForm* W = Class.Create(&F);
        W->setWindowFlag(Qt::Window);
        W->hide();
        return W;
    }

    void Place(QWidget* W, int Left, int Top)
    {
        if (Left < -9998 || Top < -9998) {
            W->setProperty("Position", "poMainFormCenter");
            W->move(F.geometry().center() - W->rect().center());
        } else {
            W->move(Left, Top);
        }
    }

    void SetExitHint(TInsertionBlockForm* B, const QString& Name)
    {
        B->Img_Exit->setToolTip(F.Tr(Name + QString::fromUtf8(" schließen"), "close " + Name));
    }

    void XGBlocks()
    {
        const TXGBlocks& X = M.Blocks;
        const std::span<TYamahaDSPSlot> Slots = X.Slots(F);
        for (std::size_t K = 0; K < X.Places.size() && K < Slots.size(); ++K) {
            TYamahaDSPSlot& Slot = Slots[K];
            const int N = X.First + static_cast<int>(K);
            if (Slot.DSPForm) {
                if (auto* B = qobject_cast<TInsertionBlockForm*>(Slot.DSPForm)) {
                    B->FxIndex = X.Through;
                    B->MidiChannel = 127;
                    B->MidiIndex = 127;
                    B->SettingValues = false;
                    if (X.PartOff)
                        B->PM_PNCh01Click(B->PM_PNOff);
                    B->PM_ThruClick(B->PM_Thru);
                }
                continue;
            }
            const TEffectWindowClass* Class = TEffectWindowRegistry::Global().Find(V, TKind::DSPx);
            if (!Class)
                continue;
            Step(ProgressPosition(M.Progress, TKind::DSPx, N));
            Slot.DSPForm = NewWindow(*Class);
            if (auto* B = qobject_cast<TInsertionBlockForm*>(Slot.DSPForm)) {
                B->DSPIndex = N;
                if (!B->PM_Thru->property("Tag").isValid())
                    B->PM_Thru->setProperty("Tag", X.Through);
                B->L_FormCaption->setText(X.Caption + " - DSP" + QString::number(N));
                SetExitHint(B, X.Caption + " DSP" + QString::number(N));
                if (N == X.MicBlock) {
                    B->PM_PNMic->setVisible(true);
                    if (X.MicOnly) {
                        B->PM_PNSep->setVisible(false);
                        for (QAction* A : B->PM_PNCh)
                            A->setVisible(false);
                    }
                }
            }
            Place(Slot.DSPForm, F.*X.Places[K].Left, F.*X.Places[K].Top);
        }
    }

    void MotifInserts()
    {
        auto& Slots = M.MotifXF ? F.MotifXFDSPArray : F.MotifXSDSPArray;
        const QString Model = M.MotifXF ? "Motif XF" : "Motif-Rack XS";
        const TEffectWindowClass* Class = TEffectWindowRegistry::Global().Find(V, TKind::DSPx);
        for (int P = 0; P < 16; ++P)
            for (int AB = 0; AB < 2; ++AB) {
                TMotifXSDSPArray& Slot = Slots[static_cast<std::size_t>(2 * P + AB)];
                const QString Part = "Ch. " + QString::number(P + 1);
                if (Slot.DSPForm) {
                    if (auto* B = qobject_cast<TInsertionBlockForm*>(Slot.DSPForm)) {
                        B->FxIndex = 53;
                        B->L_PartNumber->setText(Part);
                        if (!M.MotifXF)
                            B->PartIndex = P;
                        if (M.MotifXF) {
                            B->MidiChannel = P;
                            if (AB == 0)
                                B->PartIndex = P;
                        }
                        B->SettingValues = false;
                        B->PM_ThruClick(B->PM_Thru);
                    }
                    continue;
                }
                if (!Class)
                    continue;
                Step(ProgressPosition(M.Progress, TKind::DSPx, 2 * P + AB));
                Slot.DSPForm = NewWindow(*Class);
                if (auto* B = qobject_cast<TInsertionBlockForm*>(Slot.DSPForm)) {
                    const QString Caption = Model + " Insert " + (AB == 0 ? "A" : "B");
                    if (!B->PM_Thru->property("Tag").isValid())
                        B->PM_Thru->setProperty("Tag", 53);
                    B->L_FormCaption->setText(Caption);
                    B->L_PartNumber->setText(Part);
                    B->PartIndex = P;
                    B->InsABIndex = AB;
                    SetExitHint(B, Caption);
                }
                Place(Slot.DSPForm, Slot.FormLeft, Slot.FormTop);
            }
    }

    void PartEQWindow()
    {
        const bool Integra = V == 71;
        const TWindow& Window = M.Windows[Integra && F.RolandIntegra7OutputAssign ? 1 : 0];
        const bool Missing = *Window.Instance == nullptr;
        if (TEffectForm* W = Ensure(Window)) {
            // A Korg window keeps the caption of the model it was made for.
            if (auto* L = W->findChild<QLabel*>("L_PartEQ"); L && (Integra || Missing))
                L->setText(Integra ? F.Tr("Roland Integra-7 - Spuren EQ", "Roland Integra-7 - Part EQ")
                                   : KorgCaption(V) + F.Tr(" - Spuren EQ", " - Part EQ"));
        }
        F.L_TrackEqualizer->show();
    }
};
}

void TMainForm::PrepareEffectWindows()
{
    if (!AutoSysex)
        return;
    const int V = MidiRouting[0].InstrumValue;
    const TEffectModel* Model = EffectModelOf(V);
    if (!Model)
        return;
    const bool Open = Model->Gate == TGate::None || (Model->Gate == TGate::Yamaha && YamahaDSPsEnabled)
                      || (Model->Gate == TGate::Motif && MotifDSPsEnabled)
                      || (Model->Gate == TGate::Korg && KorgDSPsEnabled);
    if (Open)
        TEffectWindowStep(*this, *Model, V).Run();
}
