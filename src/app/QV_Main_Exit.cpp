// The exit command: confirmation, freeing the song and storing every window's place.
#include "QV_Main.h"

#include "drums/QV_DrumsMain.h"
#include "drums/QV_DrumsSec.h"
#include "drums/QV_DrumsThird.h"
#include "editors/QV_KeyEditor.h"
#include "effects/QV_EffectWindows.h"
#include "editors/QV_ListEditor.h"
#include "editors/QV_Lyrics.h"
#include "editors/QV_TracksEditor.h"
#include "editors/QV_TransposeRange.h"
#include "patches/QV_Patches.h"
#include "platform/Dialogs.h"
#include "platform/Registry.h"
#include "playback/QV_Controllers.h"
#include "playback/QV_MidiPlayer.h"
#include "playback/QV_VirtualKeys.h"
#include "revoicer/QV_Revoicer.h"
#include "vst/QV_VSTInstruments.h"

#include <QApplication>

namespace {
// A window that was never shown or moved has no place of its own yet: keep the stored one, so
// it is still centred when it first appears.
QPoint WindowPlace(const QWidget* W, int StoredLeft, int StoredTop)
{
    if (!W->testAttribute(Qt::WA_Moved) && !W->testAttribute(Qt::WA_WState_ExplicitShowHide))
        return {StoredLeft, StoredTop};
    return W->pos();
}
}

void TMainForm::WriteWindowPlace(const QString& Name, const QWidget* W, int StoredLeft, int StoredTop,
                                 bool WithVis)
{
    if (!W)
        return;
    const QPoint P = WindowPlace(W, StoredLeft, StoredTop);
    WriteIntToUserRegistry(Name + "Left", P.x());
    WriteIntToUserRegistry(Name + "Top", P.y());
    if (WithVis)
        WriteBoolToUserRegistry(Name + "Vis", W->isVisible());
}

void TMainForm::WriteWindowLayout(const QString& Name, const QWidget* W, int StoredLeft, int StoredTop,
                                  bool WithVis)
{
    if (!W)
        return;
    // Height, Left, Top, (Vis,) Width: the order the names sort in.
    WriteIntToUserRegistry(Name + "Height", W->height());
    WriteWindowPlace(Name, W, StoredLeft, StoredTop, WithVis);
    WriteIntToUserRegistry(Name + "Width", W->width());
}

void TMainForm::WriteWindowSettings()
{
    TRegistryStore& Store = TRegistryStore::Instance();
    Store.BeginUpdate();   // one write of the settings file for the whole list
    WriteWindowPlace("ControllerForm", ControllerForm, ControllerFormLeft, ControllerFormTop, true);
    WriteWindowPlace("DrumsMainForm", DrumsMainForm, DrumsMainFormLeft, DrumsMainFormTop, true);
    WriteWindowPlace("DrumsSecForm", DrumsSecForm, DrumsSecFormLeft, DrumsSecFormTop, true);
    WriteWindowPlace("DrumsThirdForm", DrumsThirdForm, DrumsThirdFormLeft, DrumsThirdFormTop, true);
    WriteWindowLayout("EventListForm", EventListForm, EventListFormLeft, EventListFormTop, false);
    WriteWindowLayout("LyricsForm", LyricsForm, LyricsFormLeft, LyricsFormTop, true);
    WriteIntToUserRegistry("MainFormLeft", x());
    WriteIntToUserRegistry("MainFormTop", y());
    WriteWindowLayout("KeyEditorForm", KeyEditorForm, KeyEditorFormLeft, KeyEditorFormTop, false);
    WriteIntToUserRegistry("KeyEditor_CtrlHeight", KeyEditor_CtrlHeight);
    WriteIntToUserRegistry("KeyEditor_NoteLengthIdx", KeyEditor_NoteLengthIdx);
    WriteIntToUserRegistry("KeyEditor_QNWidth", KeyEditor_QNWidth);
    WriteIntToUserRegistry("KeyEditor_RasterIdx", KeyEditor_RasterIdx);
    WriteIntToUserRegistry("KeyEditor_WhiteNoteHeight", KeyEditor_WhiteNoteHeight);
    WriteWindowPlace("PatchForm", PatchesForm, PatchFormLeft, PatchFormTop, true);
    WriteWindowPlace("RevoicerForm", RevoicerForm, RevoicerFormLeft, RevoicerFormTop, false);
    WriteWindowPlace("TransposeForm", TransposeRangeForm, TransposeFormLeft, TransposeFormTop, false);
    WriteWindowPlace("VirtualKeysForm", VirtualKeysForm, VirtualKeysFormLeft, VirtualKeysFormTop, false);
    if (TracksEditorForm) {
        WriteWindowLayout("TracksEditorForm", TracksEditorForm, TracksEditorFormLeft, TracksEditorFormTop, false);
        WriteIntToUserRegistry("TracksEditor_QNWidth", TracksEditor_QNWidth);
        WriteIntToUserRegistry("TracksEditor_VertZoomIndex", TracksEditor_VertZoomIndex);
    }
    if (KorgPaXXXPartEQForm)
        WriteWindowPlace("KorgPaXXXPartEQForm", KorgPaXXXPartEQForm, KorgPaXXXPartEQFormLeft, KorgPaXXXPartEQFormTop,
                         true);
    if (QWidget* Integra = RolandIntegra7OutputAssign ? RolandIntegra7PartEQRouteForm : RolandIntegra7PartEQForm)
        WriteWindowPlace("RolandIntegra7PartEQForm", Integra, RolandIntegra7PartEQFormLeft,
                         RolandIntegra7PartEQFormTop, true);
    WriteEffectWindowPlaces();
    if (VSTiForm)   // under the names the instrument window reads at its creation
        WriteWindowPlace("x64_VSTiForm", VSTiForm, ReadIntFromUserRegistry("x64_VSTiFormLeft", -9999),
                         ReadIntFromUserRegistry("x64_VSTiFormTop", -9999), false);
    Store.EndUpdate();
}

void TMainForm::WriteEffectWindowPlaces()
{
    // Below each model's key, in the order of the model table; only windows that were made.
    using TWindows = std::vector<std::pair<QString, QWidget*>>;
    const auto Blocks = [](TWindows& W, int FirstNumber, auto& Slots, int Count) {
        for (int B = 0; B < Count; ++B)
            W.emplace_back("DSP" + QString::number(FirstNumber + B) + "Form", Slots[B].DSPForm);
    };
    const auto Genos = [&](TEffectForm* Chorus, auto& Slots, TEffectForm* MasterEQ, TEffectForm* MultiPart,
                           TEffectForm* Reverb, TEffectForm* Variation, TEffectForm* VocalEffect,
                           TEffectForm* VocalHarmony) {
        TWindows W{{"ChorusForm", Chorus}};
        Blocks(W, 1, Slots, 16);
        W.insert(W.end(), {{"MasterEQForm", MasterEQ}, {"MultiPartForm", MultiPart}, {"ReverbForm", Reverb},
                           {"VariationForm", Variation}, {"VocalEffectForm", VocalEffect},
                           {"VocalHarmonyForm", VocalHarmony}});
        return W;
    };
    const auto Motif = [](TEffectForm* Chorus, std::array<TMotifXSDSPArray, 32>* Inserts, TEffectForm* MasterEQ,
                          TEffectForm* MasterFX, TEffectForm* MultiPart, TEffectForm* Reverb) {
        TWindows W{{"ChorusForm", Chorus}};
        if (Inserts) {
            for (int P = 0; P < 16; ++P) {
                const QString NN = QString::number(P).rightJustified(2, '0');
                W.emplace_back("InsertA" + NN + "Form", (*Inserts)[2 * P].DSPForm);
                W.emplace_back("InsertB" + NN + "Form", (*Inserts)[2 * P + 1].DSPForm);
            }
        }
        W.insert(W.end(), {{"MasterEQForm", MasterEQ}, {"MasterFXForm", MasterFX}, {"MultiPartForm", MultiPart},
                           {"ReverbForm", Reverb}});
        return W;
    };
    const auto PsrS = [&](TEffectForm* Chorus, TEffectForm* DSP1, auto& Slots, TEffectForm* MasterEQ,
                          TEffectForm* MultiPart, TEffectForm* Reverb, TEffectForm* VocalEffect,
                          TEffectForm* VocalHarmony) {
        TWindows W{{"ChorusForm", Chorus}, {"DSP1Form", DSP1}};
        Blocks(W, 2, Slots, 3);
        if (MasterEQ)
            W.emplace_back("MasterEQForm", MasterEQ);
        W.insert(W.end(), {{"MultiPartForm", MultiPart}, {"ReverbForm", Reverb}});
        if (VocalEffect || VocalHarmony)
            W.insert(W.end(), {{"VocalEffectForm", VocalEffect}, {"VocalHarmonyForm", VocalHarmony}});
        return W;
    };
    const auto PsrSX = [&](auto& Slots, int Count, TEffectForm* Chorus, TEffectForm* MasterEQ,
                           TEffectForm* MultiPart, TEffectForm* Reverb, TEffectForm* Variation,
                           TEffectForm* VocalEffect, TEffectForm* VocalHarmony) {
        TWindows W{{"ChorusForm", Chorus}};
        Blocks(W, 1, Slots, Count);
        W.insert(W.end(), {{"MasterEQForm", MasterEQ}, {"MultiPartForm", MultiPart}, {"ReverbForm", Reverb},
                           {"VariationForm", Variation}, {"VocalEffectForm", VocalEffect},
                           {"VocalHarmonyForm", VocalHarmony}});
        return W;
    };
    const auto Tyros = [&](TEffectForm* Chorus, TEffectForm* DSP1, auto& Slots, int Count, TEffectForm* MasterEQ,
                           TEffectForm* MultiPart, TEffectForm* Reverb, TEffectForm* VocalEffect,
                           TEffectForm* VocalHarmony, bool Vocals) {
        TWindows W{{"ChorusForm", Chorus}, {"DSP1Form", DSP1}};
        Blocks(W, 2, Slots, Count);
        if (MasterEQ)
            W.emplace_back("MasterEQForm", MasterEQ);
        W.insert(W.end(), {{"MultiPartForm", MultiPart}, {"ReverbForm", Reverb}});
        if (Vocals)
            W.insert(W.end(), {{"VocalEffectForm", VocalEffect}, {"VocalHarmonyForm", VocalHarmony}});
        return W;
    };
    const std::vector<std::pair<QString, TWindows>> Models = {
        {"Yamaha Genos", Genos(GenosChorusForm, GenosDSPArray, GenosMasterEQForm, GenosMultiPartForm, GenosReverbForm,
                               GenosVariationForm, GenosVocalEffectForm, GenosVocalHarmonyForm)},
        {"Yamaha Genos2", Genos(Genos2ChorusForm, Genos2DSPArray, Genos2MasterEQForm, Genos2MultiPartForm,
                                Genos2ReverbForm, Genos2VariationForm, Genos2VocalEffectForm, Genos2VocalHarmonyForm)},
        {"Yamaha Motif-Rack ES", Motif(MotifESChorusForm, nullptr, MotifESMasterEQForm, MotifESMasterFXForm,
                                       MotifESMultiPartForm, MotifESReverbForm)},
        {"Yamaha Motif-Rack XF", Motif(MotifXFChorusForm, &MotifXFDSPArray, MotifXFMasterEQForm, MotifXFMasterFXForm,
                                       MotifXFMultiPartForm, MotifXFReverbForm)},
        {"Yamaha Motif-Rack XS", Motif(MotifXSChorusForm, &MotifXSDSPArray, MotifXSMasterEQForm, MotifXSMasterFXForm,
                                       MotifXSMultiPartForm, MotifXSReverbForm)},
        {"Yamaha PSR-S900", PsrS(PSRS900ChorusForm, PSRS900DSP1Form, PSRS900DSPArray, nullptr, PSRS900MultiPartForm,
                                 PSRS900ReverbForm, nullptr, nullptr)},
        {"Yamaha PSR-S910", PsrS(PSRS910ChorusForm, PSRS910DSP1Form, PSRS910DSPArray, nullptr, PSRS910MultiPartForm,
                                 PSRS910ReverbForm, nullptr, nullptr)},
        {"Yamaha PSR-S950", PsrS(PSRS950ChorusForm, PSRS950DSP1Form, PSRS950DSPArray, nullptr, PSRS950MultiPartForm,
                                 PSRS950ReverbForm, nullptr, nullptr)},
        {"Yamaha PSR-S970", PsrS(PSRS970ChorusForm, PSRS970DSP1Form, PSRS970DSPArray, PSRS970MasterEQForm,
                                 PSRS970MultiPartForm, PSRS970ReverbForm, PSRS970VocalEffectForm,
                                 PSRS970VocalHarmonyForm)},
        {"Yamaha PSR-SX900", PsrSX(PSRSX900DSPArray, 6, PSRSX900ChorusForm, PSRSX900MasterEQForm,
                                   PSRSX900MultiPartForm, PSRSX900ReverbForm, PSRSX900VariationForm,
                                   PSRSX900VocalEffectForm, PSRSX900VocalHarmonyForm)},
        {"Yamaha PSR-SX920", PsrSX(PSRSX920DSPArray, 16, PSRSX920ChorusForm, PSRSX920MasterEQForm,
                                   PSRSX920MultiPartForm, PSRSX920ReverbForm, PSRSX920VariationForm,
                                   PSRSX920VocalEffectForm, PSRSX920VocalHarmonyForm)},
        {"Yamaha Tyros", Tyros(Tyros1ChorusForm, Tyros1DSP1Form, Tyros1DSPArray, 5, nullptr, Tyros1MultiPartForm,
                               Tyros1ReverbForm, nullptr, nullptr, false)},
        {"Yamaha Tyros2", Tyros(Tyros2ChorusForm, Tyros2DSP1Form, Tyros2DSPArray, 5, nullptr, Tyros2MultiPartForm,
                                Tyros2ReverbForm, nullptr, nullptr, false)},
        {"Yamaha Tyros3", Tyros(Tyros3ChorusForm, Tyros3DSP1Form, Tyros3DSPArray, 6, Tyros3MasterEQForm,
                                Tyros3MultiPartForm, Tyros3ReverbForm, nullptr, nullptr, false)},
        {"Yamaha Tyros4", Tyros(Tyros4ChorusForm, Tyros4DSP1Form, Tyros4DSPArray, 6, Tyros4MasterEQForm,
                                Tyros4MultiPartForm, Tyros4ReverbForm, Tyros4VocalEffectForm, Tyros4VocalHarmonyForm,
                                true)},
        {"Yamaha Tyros5", Tyros(Tyros5ChorusForm, Tyros5DSP1Form, Tyros5DSPArray, 6, Tyros5MasterEQForm,
                                Tyros5MultiPartForm, Tyros5ReverbForm, Tyros5VocalEffectForm, Tyros5VocalHarmonyForm,
                                true)},
    };
    for (const auto& [Subdir, Windows] : Models)
        for (const auto& [Prefix, W] : Windows) {
            if (!W)
                continue;   // never made: nothing is written and the key is not created
            WriteIntToUserRegistrySubdir(Subdir, Prefix + "Left", W->x());
            WriteIntToUserRegistrySubdir(Subdir, Prefix + "Top", W->y());
            WriteBoolToUserRegistrySubdir(Subdir, Prefix + "Vis", W->isVisible());
        }
}

void TMainForm::PMF_ExitClick()
{
    if (Loading)
        return;   // the load lets window messages through; freeing its half-built song would crash it
    const QString AppTitle = ApplicationTitle();
    if (ConfirmTerminate && MidiFileLoaded) {
        const QString Question = Tr(AppTitle + " beenden?", "Terminate" + AppTitle + "?");
        if (!AskYesNo(this, Question, AppTitle))
            return;
    }
    if (MidiFileLoaded) {
        if (MidiPlayer && MidiPlayer->State == stPlaying)
            StopButtonClick();
        ClearMidiMemory();
    }
    WriteWindowSettings();
    Terminate();
}

void TMainForm::DIB_FL_MinimizeClick()
{
    for (QWidget* W : QApplication::topLevelWidgets())
        if (W->isVisible())
            W->showMinimized();
}
