#include "QV_MainPlayerViews.h"

#include "app/QV_Main.h"
#include "app/QV_Mixer.h"
#include "drums/QV_DrumsMain.h"
#include "drums/QV_DrumsSec.h"
#include "drums/QV_DrumsThird.h"
#include "editors/QV_EventListModel.h"
#include "editors/QV_ListEditor.h"
#include "patches/QV_Patches.h"
#include "patches/QV_VoiceBrowser.h"
#include "patches/QV_VoiceBrowsers.h"
#include "platform/Checked.h"
#include "playback/QV_Controllers.h"

#include <QLabel>

TMainPlayerViews& MainPlayerViews()
{
    static TMainPlayerViews Views;
    return Views;
}

TDrumKitForm* TMainPlayerViews::DrumEditor(int Editor)
{
    switch (Editor) {
    case 0: return DrumsMainForm;
    case 1: return DrumsSecForm;
    case 2: return DrumsThirdForm;
    default: return nullptr;
    }
}

int TMainPlayerViews::DrumMidiChannel(int Editor) const
{
    const TDrumKitForm* Form = DrumEditor(Editor);
    return Form ? Form->DrumMidiChannel : 16;
}

bool TMainPlayerViews::DrumForcedToChannel10(int Editor) const
{
    const TDrumKitForm* Form = DrumEditor(Editor);
    return Form && Form->ForceToChannel10;
}

int TMainPlayerViews::DrumPage(int Editor) const
{
    const TDrumKitForm* Form = DrumEditor(Editor);
    return Form ? Form->Page() : 0;
}

void TMainPlayerViews::SetDrumPeak(int Editor, int Row, bool Lit)
{
    TDrumKitForm* Form = DrumEditor(Editor);
    if (!Form || Row < 0 || Row >= TDrumKitForm::Rows)
        return;
    QLabel* Lamp = Form->Peak[static_cast<std::size_t>(Row)];
    if (Lamp->property("Lit").toBool() == Lit)
        return;
    Lamp->setProperty("Lit", Lit);
    Lamp->setStyleSheet(Lit ? "background-color: red;" : QString());
}

void TMainPlayerViews::UpdateDrumsNames(int Editor, int Ctrl00, int Ctrl32, int Patch)
{
    if (TDrumKitForm* Form = DrumEditor(Editor))
        Form->UpdateDrumsNames(Ctrl00, Ctrl32, Patch);
}

int TMainPlayerViews::ActiveMidiIndex() const
{
    return MainForm ? MainForm->ActiveMidiIndex : -1;
}

void TMainPlayerViews::PlayButtonClick()
{
    if (MainForm)
        MainForm->PlayButtonClick();
}

void TMainPlayerViews::StopButtonClick()
{
    if (MainForm)
        MainForm->StopButtonClick();
}

// The list counts only while it shows a track on screen; the effect list has no play rows.
int TMainPlayerViews::EventListShowingTrack() const
{
    return EventListForm && EventListForm->isVisible() && !EventListForm->ShowingEffectList
               ? EventListForm->ShowingTrack
               : -1;
}

int TMainPlayerViews::EventListRowCount() const
{
    return EventListForm && EventListForm->Model ? EventListForm->Model->rowCount() : 0;
}

int TMainPlayerViews::EventListCurrentRow() const
{
    return EventListForm ? EventListForm->EventListPosition : 0;
}

void TMainPlayerViews::EventListShowRow(int Row, bool Scroll)
{
    if (EventListShowingTrack() >= 0)
        EventListForm->ShowPlayRow(Row, Scroll);
}

void TMainPlayerViews::EventListFollow(bool On)
{
    if (EventListForm)
        EventListForm->FollowPlayback(On && EventListShowingTrack() >= 0);
}

bool TMainPlayerViews::ControllerWindowShows(int Controller) const
{
    return ControllerForm && ControllerForm->isVisible() && ControllerForm->ControllerIndex == Controller;
}

void TMainPlayerViews::ShowController()
{
    if (ControllerForm)
        ControllerForm->ShowController();
}

void TMainPlayerViews::DisplayVolume(int Ch, int Level)
{
    if (MainForm && MainForm->Mixer)
        MainForm->Mixer->DisplayVolume(Ch, Level);
}

void TMainPlayerViews::ShowVolumeFader(int Ch, int Value)
{
    if (MainForm && MainForm->Mixer)
        MainForm->Mixer->ShowVolumeFader(Ch, Value);
}

void TMainPlayerViews::ShowControllerSlider(int Controller, int Value)
{
    if (MainForm && MainForm->Mixer)
        MainForm->Mixer->ShowControllerSlider(Controller, Value);
}

void TMainPlayerViews::ShowInputActivity(int Tag)
{
    if (MainForm && MainForm->Mixer)
        MainForm->Mixer->ShowInputActivity(Tag);
}

int TMainPlayerViews::DisplayedMidiIndex() const
{
    return PatchesForm ? PatchesForm->DisplayedMidiIndex : -1;
}

std::optional<TBrowserBackup> TMainPlayerViews::BrowserBackup(int InstrumValue) const
{
    const TVoiceBrowser* B = PatchesForm && PatchesForm->Browsers ? PatchesForm->Browsers->Own(InstrumValue) : nullptr;
    if (!B)
        return std::nullopt;
    return TBrowserBackup{B->BackupCC00, B->BackupCC32, B->BackupPatch};
}

void TMainPlayerViews::DisplayInstrumentPatches(int MidiIndex, bool AsInstrumentPatches)
{
    if (!PatchesForm)
        return;
    PatchesForm->ShowInstrumentPatches = AsInstrumentPatches;
    try {
        PatchesForm->DisplayInstrumentPatches(MidiIndex);
    } catch (const ERangeError&) {
        // A port past the routing table has no browser to follow.
    }
    PatchesForm->ShowInstrumentPatches = false;
}
