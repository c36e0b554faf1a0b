#include "QV_Start.h"

#include "app/QV_Main.h"
#include "app/QV_MainPlayerViews.h"
#include "drums/QV_DrumMerger.h"
#include "drums/QV_DrumSplitter.h"
#include "drums/QV_DrumsMain.h"
#include "drums/QV_DrumsSec.h"
#include "drums/QV_DrumsThird.h"
#include "editors/QV_CopyRange.h"
#include "editors/QV_CopyTrack.h"
#include "editors/QV_DeleteRange.h"
#include "editors/QV_DeleteTrack.h"
#include "editors/QV_FadeOut.h"
#include "editors/QV_KeyEditor.h"
#include "editors/QV_ListEditor.h"
#include "editors/QV_LogicalEditor.h"
#include "editors/QV_Lyrics.h"
#include "editors/QV_MoveTrack.h"
#include "editors/QV_Normalize.h"
#include "editors/QV_TracksEditor.h"
#include "editors/QV_TransposeRange.h"
#include "patches/QV_Patches.h"
#include "playback/QV_AdjustDelay.h"
#include "playback/QV_Controllers.h"
#include "playback/QV_MidiPlayer.h"
#include "playback/QV_Options.h"
#include "playback/QV_TransVelo.h"
#include "playback/QV_VirtualKeys.h"
#include "revoicer/QV_Revoicer.h"
#include "song/QV_MidiFunctions.h"
#include "song/QV_NewMidiData.h"
#include "song/QV_RemoveCountIns.h"
#include "vst/QV_VSTInstruments.h"

#include "app/QV_Tag.h"
#include "song/QV_Waiting.h"

#include <QAction>
#include <QFileInfo>
#include <QSlider>
#include <QTabWidget>

QStringList AbsoluteFileArguments(const QStringList& Arguments)
{
    QStringList Result;
    for (const QString& Argument : Arguments) {
        const QFileInfo Info(Argument);
        Result << (Info.exists() ? Info.absoluteFilePath() : Argument);
    }
    return Result;
}

TApplicationObjects::TApplicationObjects() = default;

TApplicationObjects::~TApplicationObjects()
{
    for (auto It = FDestroy.rbegin(); It != FDestroy.rend(); ++It)
        (*It)();
}

template <typename T>
void TApplicationObjects::Create(T*& Global, const char* ClassName, std::function<T*()> Make)
{
    Global = Make();   // the constructor runs the creation handler before the next object is made
    FOrder << ClassName;
    FDestroy.push_back([&Global] {
        delete Global;
        Global = nullptr;
    });
}

void TApplicationObjects::CreateAll(const QStringList& Arguments)
{
    Create<TMainForm>(MainForm, "TMainForm", [&Arguments] { return new TMainForm(Arguments); });
    Create<TAdjustDelayForm>(AdjustDelayForm, "TAdjustDelayForm", [] { return new TAdjustDelayForm(MainForm); });
    Create<TControllerForm>(ControllerForm, "TControllerForm", [] { return new TControllerForm(MainForm, &MainForm->GUIBitmapList); });
    Create<TCopyRangeForm>(CopyRangeForm, "TCopyRangeForm", [] { return new TCopyRangeForm; });
    Create<TCopyTrackForm>(CopyTrackForm, "TCopyTrackForm", [] { return new TCopyTrackForm; });
    Create<TDeleteTrackForm>(DeleteTrackForm, "TDeleteTrackForm", [] { return new TDeleteTrackForm; });
    Create<TDeleteRangeForm>(DeleteRangeForm, "TDeleteRangeForm", [] { return new TDeleteRangeForm; });
    Create<TDrumsMainForm>(DrumsMainForm, "TDrumsMainForm", [] { return new TDrumsMainForm(MainForm); });
    Create<TDrumsSecForm>(DrumsSecForm, "TDrumsSecForm", [] { return new TDrumsSecForm(MainForm); });
    Create<TDrumsThirdForm>(DrumsThirdForm, "TDrumsThirdForm", [] { return new TDrumsThirdForm(MainForm); });
    Create<TDrumMergerForm>(DrumMergerForm, "TDrumMergerForm", [] { return new TDrumMergerForm; });
    Create<TDrumSplitterForm>(DrumSplitterForm, "TDrumSplitterForm", [] { return new TDrumSplitterForm; });
    Create<TEventListForm>(EventListForm, "TEventListForm", [] { return new TEventListForm(MainForm); });
    Create<TFadeOutForm>(FadeOutForm, "TFadeOutForm", [] { return new TFadeOutForm; });
    Create<TKeyEditorForm>(KeyEditorForm, "TKeyEditorForm", [] { return new TKeyEditorForm(MainForm); });
    Create<TLogicalEditorForm>(LogicalEditorForm, "TLogicalEditorForm", [] { return new TLogicalEditorForm; });
    Create<TLyricsForm>(LyricsForm, "TLyricsForm", [] { return new TLyricsForm(MainForm); });
    Create<TMidiFunctions>(MidiFunctions, "TMidiFunctions", [] { return new TMidiFunctions(*MainForm); });
    Create<TMidiPlayer>(MidiPlayer, "TMidiPlayer", [] {
        auto* Player = new TMidiPlayer(*MainForm);
        Player->SetViews(&MainPlayerViews());
        return Player;
    });
    Create<TMoveTrackForm>(MoveTrackForm, "TMoveTrackForm", [] { return new TMoveTrackForm; });
    Create<TNewMidiDataForm>(NewMidiDataForm, "TNewMidiDataForm", [] { return new TNewMidiDataForm(MainForm, MainForm); });
    Create<TNormalizeForm>(NormalizeForm, "TNormalizeForm", [] { return new TNormalizeForm; });
    Create<TOptionsForm>(OptionsForm, "TOptionsForm", [] { return new TOptionsForm(*MainForm); });
    Create<TPatchesForm>(PatchesForm, "TPatchesForm", [] {
        auto* Form = new TPatchesForm(MainForm);
        Form->SetSkin(MainForm->GUIBitmapList.Bitmap(37), MainForm->GUIBitmapList.Bitmap(38));
        return Form;
    });
    Create<TRemoveCountIns>(RemoveCountIns, "TRemoveCountIns", [] { return new TRemoveCountIns(*MainForm); });
    Create<TRevoicerForm>(RevoicerForm, "TRevoicerForm", [] { return new TRevoicerForm(nullptr, MainForm); });
    Create<TTracksEditorForm>(TracksEditorForm, "TTracksEditorForm", [] { return new TTracksEditorForm(MainForm); });
    Create<TTransposeRangeForm>(TransposeRangeForm, "TTransposeRangeForm", [] { return new TTransposeRangeForm(MainForm); });
    Create<TVirtualKeysForm>(VirtualKeysForm, "TVirtualKeysForm", [] { return new TVirtualKeysForm(MainForm); });
    Create<TVSTiForm>(VSTiForm, "TVSTiForm", [] { return new TVSTiForm(MainForm); });
    Create<TTransVeloForm>(TransVeloForm, "TTransVeloForm", [] { return new TTransVeloForm(MainForm); });

    // The controller window's exit shows the main window's button closed again.
    QObject::connect(ControllerForm, &TControllerForm::Closed, MainForm, [] { SetTag(MainForm->L_ControllerOverview, 0); });
    ConnectKeyTarget();
    FDestroy.push_back([] { KeyTarget = TKeyTarget{}; });   // first to go: it points into the main window
}

void TApplicationObjects::ConnectKeyTarget()
{
    KeyTarget.CtrlKeyPressed = &MainForm->CtrlKeyPressed;
    KeyTarget.ShiftKeyPressed = &MainForm->ShiftKeyPressed;
    MainForm->InstallKeyPreview();
    KeyTarget.SetTrackBar = [](int Position) { MainForm->TrackBar->setValue(Position); };
    KeyTarget.TransportTimerRunning = [] { return MainForm->TransportTimer->isActive(); };
    KeyTarget.Wind = [](int Direction) {
        TMainForm& M = *MainForm;
        if (Direction > 0)
            M.ForwButtonMouseDown(Qt::LeftButton);
        else if (Direction < 0)
            M.RewButtonMouseDown(Qt::LeftButton);
        else if (M.TransportDirection < 0)
            M.RewButtonMouseUp(Qt::LeftButton);
        else
            M.ForwButtonMouseUp(Qt::LeftButton);
    };
    KeyTarget.Run = [](TKeyCommand Command) {
        TMainForm& M = *MainForm;
        switch (Command) {
        case TKeyCommand::PlayButtonClick: M.PlayButtonClick(); break;
        case TKeyCommand::StopButtonClick: M.StopButtonClick(); break;
        case TKeyCommand::RecButtonMouseDown: M.RecButtonMouseDown(Qt::LeftButton); break;
        case TKeyCommand::PMH_ManualClick: M.PMH_ManualClick(); break;
        case TKeyCommand::PMF_MidifileOpenClick: M.PMF_MidifileOpenClick(); break;
        case TKeyCommand::PMF_MidifileSaveClick: M.PMF_MidifileSaveClick(); break;
        case TKeyCommand::PMF_MidifileSaveAsClick: M.PMF_MidifileSaveAsClick(); break;
        case TKeyCommand::PME_ListEditorClick: M.PME_ListEditorClick(); break;
        case TKeyCommand::PME_KeyEditorClick: M.PME_KeyEditorClick(); break;
        // The track and range commands run as their menu items do.
        case TKeyCommand::PME_CopyTrackClick: M.PME_CopyTrack->trigger(); break;
        case TKeyCommand::PME_CopyRangeClick: M.PME_CopyRange->trigger(); break;
        case TKeyCommand::PME_DeleteTrackClick: M.PME_DeleteTrack->trigger(); break;
        case TKeyCommand::PME_DeleteRangeClick: M.PME_DeleteRange->trigger(); break;
        case TKeyCommand::PME_MoveTrackClick: M.PME_MoveTrack->trigger(); break;
        case TKeyCommand::PME_TransposeRangeClick: M.PME_TransposeRange->trigger(); break;
        case TKeyCommand::PMS_ShowSettingsClick: M.PMS_ShowSettingsClick(); break;
        case TKeyCommand::PMS_ShowSettingsMidiPage:
            M.PMS_ShowSettingsClick();
            if (OptionsForm && OptionsForm->isVisible())
                if (auto* Page = OptionsForm->findChild<QWidget*>("TS_Midi"); Page && OptionsForm->PageControl)
                    OptionsForm->PageControl->setCurrentWidget(Page);
            break;
        case TKeyCommand::Btn_SwitchDesignClick: M.Btn_SwitchDesignClick(); break;
        }
    };
}
