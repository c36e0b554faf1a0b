// The exit command: confirmation, freeing the song and storing every window's place.
#include "QV_Main.h"

#include "drums/QV_DrumsMain.h"
#include "drums/QV_DrumsSec.h"
#include "drums/QV_DrumsThird.h"
#include "editors/QV_KeyEditor.h"
#include "effects/QV_EffectModels.h"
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
    if (QWidget* Korg = EffectForm("KorgPaXXXPartEQForm"))
        WriteWindowPlace("KorgPaXXXPartEQForm", Korg, KorgPaXXXPartEQFormLeft, KorgPaXXXPartEQFormTop, true);
    if (QWidget* Integra = EffectForm(RolandIntegra7OutputAssign ? "RolandIntegra7PartEQRouteForm" : "RolandIntegra7PartEQForm"))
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
    for (const TEffectModel& M : EffectModels().Models()) {
        if (M.Key.isEmpty())
            continue;
        const std::span<TYamahaDSPSlot> Blocks = DSPArray(M.Tag);
        auto& Inserts = M.Inserts == TEffectInserts::MotifXF ? MotifXFDSPArray : MotifXSDSPArray;
        for (const TEffectWindowGroup& Group : EffectWindowGroups(M, TEffectGroupNames::Written)) {
            const QWidget* W = Group.Insert                             ? Inserts[static_cast<std::size_t>(Group.Index)].DSPForm
                               : Group.Kind == TEffectWindowKind::DSPx ? Blocks[static_cast<std::size_t>(Group.Index)].DSPForm
                                                                         : EffectForm(M.WindowName(Group.Kind));
            if (!W)
                continue;   // never made: nothing is written and the key is not created
            const QString Prefix = Group.Name;
            WriteIntToUserRegistrySubdir(M.Key, Prefix + "Left", W->x());
            WriteIntToUserRegistrySubdir(M.Key, Prefix + "Top", W->y());
            WriteBoolToUserRegistrySubdir(M.Key, Prefix + "Vis", W->isVisible());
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
