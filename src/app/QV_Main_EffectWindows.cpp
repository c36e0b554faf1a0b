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
#include <algorithm>
#include <span>
#include <vector>

namespace {
using TKind = TEffectWindowKind;
using TProgress = TEffectProgress;
using TGate = TEffectGate;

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
        if (M.Gate == TGate::Korg || M.Gate == TGate::None) {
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
        for (const TKind Kind : M.Windows) {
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
                if (M.Inserts != TEffectInserts::None)
                    MotifInserts();
                else
                    XGBlocks();
                continue;
            }
            if (Kind == Chorus && !EffectForm(M.WindowName(Kind))) {
                if (M.Progress == TProgress::Motif)
                    StartProgress(37);
                else if (M.Progress == TProgress::Genos)
                    StartProgress(20 + Extra);
                else if (M.Progress == TProgress::PSRSX900)
                    StartProgress(12 + Extra);
            }
            Ensure(Kind);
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
    TEffectForm* Ensure(TKind Kind)
    {
        TEffectForm*& Global = EffectForm(M.WindowName(Kind));
        if (Global)
            return Global;
        const TEffectWindowClass* Class = TEffectWindowRegistry::Global().Find(V, Kind);
        if (!Class)
            return nullptr;
        Step(ProgressPosition(M.Progress, Kind, 0));
        TEffectForm* W = NewWindow(*Class);
        Global = W;
        // The instance empties with the window, so no later load reaches a window that is gone.
        TEffectForm** Instance = &Global;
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
        const std::span<TYamahaDSPSlot> Slots = F.DSPArray(M.Tag);
        for (std::size_t K = 0; K < Slots.size(); ++K) {
            TYamahaDSPSlot& Slot = Slots[K];
            const int N = M.FirstBlock + static_cast<int>(K);
            if (Slot.DSPForm) {
                if (auto* B = qobject_cast<TInsertionBlockForm*>(Slot.DSPForm)) {
                    B->FxIndex = M.Through;
                    B->MidiChannel = 127;
                    B->MidiIndex = 127;
                    B->SettingValues = false;
                    if (M.PartOff)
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
                    B->PM_Thru->setProperty("Tag", M.Through);
                B->L_FormCaption->setText(M.BlockCaption + " - DSP" + QString::number(N));
                SetExitHint(B, M.BlockCaption + " DSP" + QString::number(N));
                if (N == M.MicBlock) {
                    B->PM_PNMic->setVisible(true);
                    if (M.MicOnly) {
                        B->PM_PNSep->setVisible(false);
                        for (QAction* A : B->PM_PNCh)
                            A->setVisible(false);
                    }
                }
            }
            const TFormPlace Stored = F.EffectWindowPlace(M.Key, "Dsp" + QString::number(N) + "Form");
            Place(Slot.DSPForm, Stored.Left, Stored.Top);
        }
    }

    void MotifInserts()
    {
        const bool XF = M.Inserts == TEffectInserts::MotifXF;
        auto& Slots = XF ? F.MotifXFDSPArray : F.MotifXSDSPArray;
        const TEffectWindowClass* Class = TEffectWindowRegistry::Global().Find(V, TKind::DSPx);
        for (int P = 0; P < 16; ++P)
            for (int AB = 0; AB < 2; ++AB) {
                TMotifXSDSPArray& Slot = Slots[static_cast<std::size_t>(2 * P + AB)];
                const QString Part = "Ch. " + QString::number(P + 1);
                if (Slot.DSPForm) {
                    if (auto* B = qobject_cast<TInsertionBlockForm*>(Slot.DSPForm)) {
                        B->FxIndex = M.Through;
                        B->L_PartNumber->setText(Part);
                        if (!XF)
                            B->PartIndex = P;
                        if (XF) {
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
                    const QString Caption = M.BlockCaption + " Insert " + (AB == 0 ? "A" : "B");
                    if (!B->PM_Thru->property("Tag").isValid())
                        B->PM_Thru->setProperty("Tag", M.Through);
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
        const TKind Kind = M.Has(TKind::PartEQRoute) && F.RolandIntegra7OutputAssign ? TKind::PartEQRoute : TKind::PartEQ;
        const bool Missing = EffectForm(M.WindowName(Kind)) == nullptr;
        if (TEffectForm* W = Ensure(Kind)) {
            // A Korg window keeps the caption of the model it was made for.
            if (auto* L = W->findChild<QLabel*>("L_PartEQ"); L && (M.Gate != TGate::Korg || Missing))
                L->setText(M.CaptionOf(V) + F.Tr(" - Spuren EQ", " - Part EQ"));
        }
        F.L_TrackEqualizer->show();
    }
};
}

std::span<TYamahaDSPSlot> TMainForm::DSPArray(const QString& Tag)
{
    auto It = FDSPArrays.find(Tag);
    if (It == FDSPArrays.end()) {
        const TEffectModel* Model = EffectModels().OfTag(Tag);
        if (!Model)
            return {};
        It = FDSPArrays.emplace(Tag, std::vector<TYamahaDSPSlot>(static_cast<std::size_t>(std::max(Model->Blocks, 0)))).first;
    }
    return It->second;
}

bool TMainForm::EffectGateOpen(TEffectGate Gate) const
{
    switch (Gate) {
    case TGate::Yamaha: return YamahaDSPsEnabled;
    case TGate::Motif: return MotifDSPsEnabled;
    case TGate::Korg: return KorgDSPsEnabled;
    case TGate::None: return true;
    }
    return false;
}

void TMainForm::PrepareEffectWindows()
{
    if (!AutoSysex)
        return;
    const int V = MidiRouting[0].InstrumValue;
    const TEffectModel* Model = EffectModels().OfValue(V);
    if (!Model)
        return;
    if (EffectGateOpen(Model->Gate))
        TEffectWindowStep(*this, *Model, V).Run();
}
