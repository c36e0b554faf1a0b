// The effect buttons of the main window: each shows or hides the editor window of one effect
// block of the model on the first output port. They never create a window; the song load does.
#include "QV_Main.h"

#include "app/QV_Tag.h"
#include "effects/QV_EffectModels.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QLabel>
#include <algorithm>

namespace {
QString AppTitle()
{
    return ApplicationTitle();
}

const QString Q = "\"";

// Shows a hidden window and hides a shown one; a window not created yet is left alone.
void Toggle(TEffectForm* Window, bool SetActiveParameter = true)
{
    if (!Window)
        return;
    if (SetActiveParameter)
        Window->ActiveParameter = 1;   // its first slider takes the keys and the mouse wheel
    Window->setVisible(!Window->isVisible());
}

void Hide(TEffectForm* Window)
{
    if (Window && Window->isVisible())
        Window->hide();
}
}

std::optional<TMainForm::TModelFxWindows> TMainForm::FxWindowsOf(int Value)
{
    // Built on every call: the instances fill as song loads create the windows.
    const TEffectModel* M = EffectModels().OfValue(Value);
    if (!M || M->Panel == TEffectPanel::None)
        return std::nullopt;
    using enum TEffectWindowKind;
    const auto Window = [M](TEffectWindowKind Kind) { return M->Has(Kind) ? EffectForm(M->WindowName(Kind)) : nullptr; };
    TModelFxWindows W{.Chorus = Window(Chorus), .Reverb = Window(Reverb), .DSP1 = Window(DSP1),
                      .MultiPart = Window(MultiPart), .MasterEQ = Window(MasterEQ), .MasterFX = Window(MasterFX),
                      .Variation = Window(Variation), .VocalHarmony = Window(VocalHarmony),
                      .VocalEffect = Window(VocalEffect), .HasMasterEQ = M->Has(MasterEQ)};
    W.Panel = M->Panel == TEffectPanel::Motif ? W.Motif : M->Panel == TEffectPanel::Genos ? W.Genos : W.YamahaDSP;
    const std::span<TYamahaDSPSlot> Blocks = DSPArray(M->Tag);
    W.Blocks = Blocks.data();
    W.BlockCount = static_cast<int>(Blocks.size());
    if (M->Inserts != TEffectInserts::None)
        W.Inserts = M->Inserts == TEffectInserts::MotifXF ? &MotifXFDSPArray : &MotifXSDSPArray;
    return W;
}

void TMainForm::HideEffectWindowsOnSwitch(int Value)
{
    using enum TEffectWindowKind;
    for (const TEffectModel& M : EffectModels().Models()) {
        if (M.SwitchHides.empty()
            || std::find(M.SwitchKeepsOn.begin(), M.SwitchKeepsOn.end(), Value) != M.SwitchKeepsOn.end())
            continue;
        // The part-EQ windows follow the load's gate; the Yamaha and Motif windows go regardless.
        if ((M.Gate == TEffectGate::Korg || M.Gate == TEffectGate::None) && !(AutoSysex && EffectGateOpen(M.Gate)))
            continue;
        for (const TEffectWindowKind Kind : M.SwitchHides) {
            if (Kind != DSPx) {
                Hide(EffectForm(M.WindowName(Kind)));
            } else if (M.Inserts != TEffectInserts::None) {
                for (TMotifXSDSPArray& Block : M.Inserts == TEffectInserts::MotifXF ? MotifXFDSPArray : MotifXSDSPArray)
                    Hide(Block.DSPForm);
            } else {
                for (TYamahaDSPSlot& Block : DSPArray(M.Tag))
                    Hide(Block.DSPForm);
            }
        }
    }
}

void TMainForm::L_TrackEqualizerClick()
{
    if (!MidiFileLoaded) {
        ShowMessage(this, Tr(QString::fromUtf8("Bitte öffnen Sie ein Midifile."), "Please open a midi file."), AppTitle());
        return;
    }
    if (!AutoSysex) {
        ShowMessage(this,
                    Tr("Bitte aktivieren Sie " + Q + "Sysex automatisch anpassen" + Q + " um Zugang zu den DSPs zu bekommen.",
                       "Please enabled " + Q + "Automatic sysex insert" + Q + ", to gain access to the DSPs."),
                    AppTitle());
        return;
    }
    const TEffectModel* M = EffectModels().OfValue(MidiRouting[0].InstrumValue);
    if (!M || !EffectGateOpen(M->Gate))
        return;
    using enum TEffectWindowKind;
    if (M->Has(PartEQ)) {
        const bool Route = M->Has(PartEQRoute) && RolandIntegra7OutputAssign;
        Toggle(EffectForm(M->WindowName(Route ? PartEQRoute : PartEQ)));
    } else if (M->Has(MultiPart)) {
        Toggle(EffectForm(M->WindowName(MultiPart)));
    }
}

void TMainForm::Btn_YamahaDSP1Click(QObject* Sender)
{
    if (!MidiFileLoaded)
        return;
    if (!AutoSysex) {
        ShowMessage(this,
                    Tr("Bitte aktivieren Sie " + Q + "Sysex automatisch anpassen" + Q + " um Zugang zu den DSPs zu bekommen.",
                       "Please enabled " + Q + "Automatic sysex insert" + Q + ", to gain access to the DSPs."),
                    AppTitle());
        return;
    }
    const int Tag = GetTag(Sender);
    const auto Fx = FxWindowsOf(MidiRouting[0].InstrumValue);
    if (!Fx || Fx->Panel == TModelFxWindows::Genos)
        return;
    if (Fx->Panel == TModelFxWindows::Motif) {
        // Buttons 1, 3 and 5 serve chorus, master EQ and master effect.
        if (Tag == 99) {
            Toggle(Fx->Reverb);
        } else if (Tag == 1) {
            Toggle(Fx->Chorus);
        } else if (Tag == 3 || Tag == 5) {
            if (MotifMasterEQFX)
                Toggle(Tag == 3 ? Fx->MasterEQ : Fx->MasterFX, false);
            else
                ShowMessage(this,
                            Tr("Bitte den Schalter " + Q + "Master EQ/FX benutzen" + Q + " in den Einstellungen aktivieren.",
                               "Please activate " + Q + "Use Master EQ/FX" + Q + "."),
                            AppTitle());
        }
        return;
    }
    if (Tag == 99) {
        Toggle(Fx->Reverb);
    } else if (Tag == 0) {
        Toggle(Fx->Chorus);
    } else if (Tag == 1) {
        Toggle(Fx->DSP1);
    } else if (Tag >= 2 && Tag <= 7) {
        // Block 1 is the DSP1 window, so block n lives in slot n - 2.
        if (Tag - 2 < Fx->BlockCount)
            Toggle(Fx->Blocks[Tag - 2].DSPForm);
    } else if (Tag == 8 && Fx->HasMasterEQ) {
        if (UseYamahaMasterEQ)
            Toggle(Fx->MasterEQ);
        else
            ShowMessage(this,
                        Tr("Bitte aktivieren Sie " + Q + "Master Equalizer" + Q + " um Zugang zu den Master EQ zu bekommen.",
                           "Please enabled " + Q + "Master Equalizer" + Q + ", to gain access to the Master EQ."),
                        AppTitle());
    }
}

namespace {
QString VocalMessage(const TSongFields& Song, bool AutoSysexOff, bool Harmony)
{
    const QString What = Harmony ? "Vocal Harmony" : "Vocal Effect";
    if (AutoSysexOff)
        return Song.Tr("Bitte aktivieren Sie " + Q + "Sysex automatisch anpassen" + Q + " um Zugang zum " + What
                           + " zu bekommen.",
                       "Please enabled " + Q + "Automatic sysex insert" + Q + ", to gain access to the " + What + ".");
    return Song.Tr("Bitte aktivieren Sie " + Q + "Vocal Harmony" + Q + " um Zugang zum " + What + " zu bekommen.",
                   "Please enabled " + Q + "Vocal Harmony" + Q + ", to gain access to the " + What + ".");
}
}

namespace {
// The vocal harmony (Harmony) or vocal effect button of the Yamaha panel: Tyros 4, Tyros 5 and
// PSR-S970 only.
void YamahaVocalClick(TMainForm& Form, bool Harmony)
{
    if (!Form.MidiFileLoaded)
        return;
    if (!Form.AutoSysex) {
        ShowMessage(&Form, VocalMessage(Form, true, Harmony), AppTitle());
        return;
    }
    const int Value = Form.MidiRouting[0].InstrumValue;
    const TEffectModel* M = EffectModels().OfValue(Value);
    if (!M || M->Panel != TEffectPanel::Yamaha || !M->Has(TEffectWindowKind::VocalHarmony))
        return;
    if (!Form.UseYamahaVocalHarmony) {
        ShowMessage(&Form, VocalMessage(Form, false, Harmony), AppTitle());
        return;
    }
    const auto Fx = Form.FxWindowsOf(Value);
    Toggle(Harmony ? Fx->VocalHarmony : Fx->VocalEffect);
}
}

void TMainForm::Btn_YamahaVocalHarmonyClick()
{
    YamahaVocalClick(*this, true);
}

void TMainForm::Btn_YamahaVocalEffectClick()
{
    YamahaVocalClick(*this, false);
}

namespace {
// The Genos panel's windows of port 0's model, or nothing when the panel does not apply.
std::optional<TMainForm::TModelFxWindows> GenosFx(TMainForm& Form)
{
    if (!Form.MidiFileLoaded || !Form.AutoSysex)
        return std::nullopt;
    auto Fx = Form.FxWindowsOf(Form.MidiRouting[0].InstrumValue);
    if (!Fx || Fx->Panel != TMainForm::TModelFxWindows::Genos)
        return std::nullopt;
    return Fx;
}
}

void TMainForm::Btn_GenosDSP1Click(QObject* Sender)
{
    const auto Fx = GenosFx(*this);
    if (!Fx)
        return;
    const int Tag = GetTag(Sender);
    if (Tag == 0)
        Toggle(Fx->Variation);
    else if (Tag >= 1 && Tag <= Fx->BlockCount)   // no separate DSP1 window: block n is slot n - 1
        Toggle(Fx->Blocks[Tag - 1].DSPForm);
}

void TMainForm::Btn_GenosReverbClick()
{
    if (const auto Fx = GenosFx(*this))
        Toggle(Fx->Reverb);
}

void TMainForm::Btn_GenosChorusClick()
{
    if (const auto Fx = GenosFx(*this))
        Toggle(Fx->Chorus);
}

void TMainForm::Btn_GenosMasterEQClick()
{
    // Unlike the Yamaha panel's EQ button this does not ask UseYamahaMasterEQ: without the
    // window from the load the click does nothing.
    if (const auto Fx = GenosFx(*this))
        Toggle(Fx->MasterEQ);
}

namespace {
// The Genos panel's vocal buttons: silent without a song or AutoSysex, like the rest of the panel.
void GenosVocalClick(TMainForm& Form, bool Harmony)
{
    if (!Form.MidiFileLoaded || !Form.AutoSysex)
        return;
    if (!Form.UseYamahaVocalHarmony) {
        ShowMessage(&Form, VocalMessage(Form, false, Harmony), AppTitle());
        return;
    }
    if (const auto Fx = GenosFx(Form))
        Toggle(Harmony ? Fx->VocalHarmony : Fx->VocalEffect);
}
}

void TMainForm::Btn_GenosVocalHarmonyClick()
{
    GenosVocalClick(*this, true);
}

void TMainForm::Btn_GenosVocalEffectClick()
{
    GenosVocalClick(*this, false);
}
