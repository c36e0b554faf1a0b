// The effect buttons of the main window: each shows or hides the editor window of one effect
// block of the model on the first output port. They never create a window; the song load does.
#include "QV_Main.h"

#include "app/QV_Tag.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QLabel>
#include <algorithm>
#include <initializer_list>

namespace {
bool OneOf(int Value, std::initializer_list<int> Values)
{
    return std::find(Values.begin(), Values.end(), Value) != Values.end();
}

QString AppTitle()
{
    return QApplication::applicationDisplayName();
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
    using W = TModelFxWindows;
    switch (Value) {
    case 9:
        return W{.Chorus = Tyros1ChorusForm, .Reverb = Tyros1ReverbForm, .DSP1 = Tyros1DSP1Form,
                 .MultiPart = Tyros1MultiPartForm, .Blocks = Tyros1DSPArray.data(), .BlockCount = 5};
    case 31:
        return W{.Chorus = Tyros2ChorusForm, .Reverb = Tyros2ReverbForm, .DSP1 = Tyros2DSP1Form,
                 .MultiPart = Tyros2MultiPartForm, .Blocks = Tyros2DSPArray.data(), .BlockCount = 5};
    // Tyros 3 to 5 have eight block slots, of which the first six are in use.
    case 54:
        return W{.Chorus = Tyros3ChorusForm, .Reverb = Tyros3ReverbForm, .DSP1 = Tyros3DSP1Form,
                 .MultiPart = Tyros3MultiPartForm, .MasterEQ = Tyros3MasterEQForm, .HasMasterEQ = true,
                 .Blocks = Tyros3DSPArray.data(), .BlockCount = 6};
    case 62:
        return W{.Chorus = Tyros4ChorusForm, .Reverb = Tyros4ReverbForm, .DSP1 = Tyros4DSP1Form,
                 .MultiPart = Tyros4MultiPartForm, .MasterEQ = Tyros4MasterEQForm,
                 .VocalHarmony = Tyros4VocalHarmonyForm, .VocalEffect = Tyros4VocalEffectForm, .HasMasterEQ = true,
                 .Blocks = Tyros4DSPArray.data(), .BlockCount = 6};
    case 74:
        return W{.Chorus = Tyros5ChorusForm, .Reverb = Tyros5ReverbForm, .DSP1 = Tyros5DSP1Form,
                 .MultiPart = Tyros5MultiPartForm, .MasterEQ = Tyros5MasterEQForm,
                 .VocalHarmony = Tyros5VocalHarmonyForm, .VocalEffect = Tyros5VocalEffectForm, .HasMasterEQ = true,
                 .Blocks = Tyros5DSPArray.data(), .BlockCount = 6};
    case 41:
        return W{.Chorus = PSRS900ChorusForm, .Reverb = PSRS900ReverbForm, .DSP1 = PSRS900DSP1Form,
                 .MultiPart = PSRS900MultiPartForm, .Blocks = PSRS900DSPArray.data(), .BlockCount = 3};
    case 59:
        return W{.Chorus = PSRS910ChorusForm, .Reverb = PSRS910ReverbForm, .DSP1 = PSRS910DSP1Form,
                 .MultiPart = PSRS910MultiPartForm, .Blocks = PSRS910DSPArray.data(), .BlockCount = 3};
    case 70:
        return W{.Chorus = PSRS950ChorusForm, .Reverb = PSRS950ReverbForm, .DSP1 = PSRS950DSP1Form,
                 .MultiPart = PSRS950MultiPartForm, .Blocks = PSRS950DSPArray.data(), .BlockCount = 3};
    case 80:
        return W{.Chorus = PSRS970ChorusForm, .Reverb = PSRS970ReverbForm, .DSP1 = PSRS970DSP1Form,
                 .MultiPart = PSRS970MultiPartForm, .MasterEQ = PSRS970MasterEQForm,
                 .VocalHarmony = PSRS970VocalHarmonyForm, .VocalEffect = PSRS970VocalEffectForm,
                 .HasMasterEQ = true, .Blocks = PSRS970DSPArray.data(), .BlockCount = 3};
    case 26:
        return W{.Panel = W::Motif, .Chorus = MotifESChorusForm, .Reverb = MotifESReverbForm,
                 .MultiPart = MotifESMultiPartForm, .MasterEQ = MotifESMasterEQForm, .MasterFX = MotifESMasterFXForm};
    case 51:
        return W{.Panel = W::Motif, .Chorus = MotifXSChorusForm, .Reverb = MotifXSReverbForm,
                 .MultiPart = MotifXSMultiPartForm, .MasterEQ = MotifXSMasterEQForm, .MasterFX = MotifXSMasterFXForm,
                 .Inserts = &MotifXSDSPArray};
    case 69:
        return W{.Panel = W::Motif, .Chorus = MotifXFChorusForm, .Reverb = MotifXFReverbForm,
                 .MultiPart = MotifXFMultiPartForm, .MasterEQ = MotifXFMasterEQForm, .MasterFX = MotifXFMasterFXForm,
                 .Inserts = &MotifXFDSPArray};
    case 87:
        return W{.Panel = W::Genos, .Chorus = GenosChorusForm, .Reverb = GenosReverbForm,
                 .MultiPart = GenosMultiPartForm, .MasterEQ = GenosMasterEQForm, .Variation = GenosVariationForm,
                 .VocalHarmony = GenosVocalHarmonyForm, .VocalEffect = GenosVocalEffectForm,
                 .Blocks = GenosDSPArray.data(), .BlockCount = 16};
    case 106:
        return W{.Panel = W::Genos, .Chorus = Genos2ChorusForm, .Reverb = Genos2ReverbForm,
                 .MultiPart = Genos2MultiPartForm, .MasterEQ = Genos2MasterEQForm, .Variation = Genos2VariationForm,
                 .VocalHarmony = Genos2VocalHarmonyForm, .VocalEffect = Genos2VocalEffectForm,
                 .Blocks = Genos2DSPArray.data(), .BlockCount = 16};
    case 97:
        return W{.Panel = W::Genos, .Chorus = PSRSX900ChorusForm, .Reverb = PSRSX900ReverbForm,
                 .MultiPart = PSRSX900MultiPartForm, .MasterEQ = PSRSX900MasterEQForm,
                 .Variation = PSRSX900VariationForm, .VocalHarmony = PSRSX900VocalHarmonyForm,
                 .VocalEffect = PSRSX900VocalEffectForm, .Blocks = PSRSX900DSPArray.data(), .BlockCount = 6};
    case 108:
        return W{.Panel = W::Genos, .Chorus = PSRSX920ChorusForm, .Reverb = PSRSX920ReverbForm,
                 .MultiPart = PSRSX920MultiPartForm, .MasterEQ = PSRSX920MasterEQForm,
                 .Variation = PSRSX920VariationForm, .VocalHarmony = PSRSX920VocalHarmonyForm,
                 .VocalEffect = PSRSX920VocalEffectForm, .Blocks = PSRSX920DSPArray.data(), .BlockCount = 16};
    default:
        return std::nullopt;
    }
}

void TMainForm::HideEffectWindowsOnSwitch(int Value)
{
    if (AutoSysex && KorgDSPsEnabled && !OneOf(Value, {42, 43, 52, 63, 64, 82, 90, 91, 103}))
        Hide(KorgPaXXXPartEQForm);
    if (AutoSysex && Value != 71)
        Hide(RolandIntegra7PartEQForm);
    // The newer models' windows (Genos, Genos2, PSR-S970, PSR-SX) and the master EQ and vocal
    // windows of Tyros 3 to 5 stay as they are.
    for (const int Model : {26, 51, 69, 41, 59, 70, 9, 31, 54, 62, 74}) {
        const auto Fx = FxWindowsOf(Model);
        for (TEffectForm* W : {Fx->Chorus, Fx->DSP1, Fx->MultiPart, Fx->Reverb})
            Hide(W);
        for (int B = 0; B < Fx->BlockCount; ++B)
            Hide(Fx->Blocks[B].DSPForm);
        if (Fx->Panel == TModelFxWindows::Motif) {
            Hide(Fx->MasterEQ);
            Hide(Fx->MasterFX);
            if (Fx->Inserts) {
                for (TMotifXSDSPArray& Block : *Fx->Inserts)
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
    const int Value = MidiRouting[0].InstrumValue;
    if (OneOf(Value, {42, 43, 52, 63, 64, 75, 82, 90, 91, 103})) {
        if (KorgDSPsEnabled)
            Toggle(KorgPaXXXPartEQForm);
        return;
    }
    if (Value == 71) {
        Toggle(RolandIntegra7OutputAssign ? RolandIntegra7PartEQRouteForm : RolandIntegra7PartEQForm);
        return;
    }
    const auto Fx = FxWindowsOf(Value);
    if (!Fx)
        return;
    if (Fx->Panel == TModelFxWindows::Motif ? MotifDSPsEnabled : YamahaDSPsEnabled)
        Toggle(Fx->MultiPart);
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
    if (!OneOf(Value, {62, 74, 80}))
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
