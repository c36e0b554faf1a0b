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
    // Below each model's key, in the order of the model table; only windows that were made. The
    // windows come from the same per-model table the effect buttons use.
    static const std::pair<const char*, int> Models[] = {
        {"Yamaha Genos", 87}, {"Yamaha Genos2", 106}, {"Yamaha Motif-Rack ES", 26},
        {"Yamaha Motif-Rack XF", 69}, {"Yamaha Motif-Rack XS", 51}, {"Yamaha PSR-S900", 41},
        {"Yamaha PSR-S910", 59}, {"Yamaha PSR-S950", 70}, {"Yamaha PSR-S970", 80},
        {"Yamaha PSR-SX900", 97}, {"Yamaha PSR-SX920", 108}, {"Yamaha Tyros", 9},
        {"Yamaha Tyros2", 31}, {"Yamaha Tyros3", 54}, {"Yamaha Tyros4", 62}, {"Yamaha Tyros5", 74},
    };
    for (const auto& [Subdir, Value] : Models) {
        const auto Fx = FxWindowsOf(Value);
        if (!Fx)
            continue;
        std::vector<std::pair<QString, QWidget*>> Windows{{"ChorusForm", Fx->Chorus}};
        // Models with their own DSP1 window number the insertion blocks from 2, the others from 1.
        int Number = 1;
        if (Fx->Panel != TModelFxWindows::Genos && Fx->Panel != TModelFxWindows::Motif)
            Windows.emplace_back("DSP" + QString::number(Number++) + "Form", Fx->DSP1);
        for (int B = 0; B < Fx->BlockCount; ++B)
            Windows.emplace_back("DSP" + QString::number(Number++) + "Form", Fx->Blocks[B].DSPForm);
        if (Fx->Inserts) {
            for (int P = 0; P < 16; ++P) {
                const QString NN = QString::number(P).rightJustified(2, '0');
                Windows.emplace_back("InsertA" + NN + "Form", (*Fx->Inserts)[2 * P].DSPForm);
                Windows.emplace_back("InsertB" + NN + "Form", (*Fx->Inserts)[2 * P + 1].DSPForm);
            }
        }
        Windows.insert(Windows.end(), {{"MasterEQForm", Fx->MasterEQ}, {"MasterFXForm", Fx->MasterFX},
                                       {"MultiPartForm", Fx->MultiPart}, {"ReverbForm", Fx->Reverb},
                                       {"VariationForm", Fx->Variation}, {"VocalEffectForm", Fx->VocalEffect},
                                       {"VocalHarmonyForm", Fx->VocalHarmony}});
        for (const auto& [Prefix, W] : Windows) {
            if (!W)
                continue;   // never made: nothing is written and the key is not created
            WriteIntToUserRegistrySubdir(Subdir, Prefix + "Left", W->x());
            WriteIntToUserRegistrySubdir(Subdir, Prefix + "Top", W->y());
            WriteBoolToUserRegistrySubdir(Subdir, Prefix + "Vis", W->isVisible());
        }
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
