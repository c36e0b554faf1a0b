// The tracks editor command with its restore of the loaded song's layout, and what the main
// window shows of a channel activated for recording and of the undo command.
#include "QV_Main.h"

#include "editors/QV_TracksEditor.h"
#include "platform/Dialogs.h"
#include "playback/QV_MidiPlayer.h"
#include "song/QV_MidiFunctions.h"

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>

void TMainForm::PME_TracksEditorClick()
{
    if (!TracksEditorForm) {
        // A window of its own, freed with this one.
        TracksEditorForm = new TTracksEditorForm(this, this);
        connect(TracksEditorForm, &QObject::destroyed, [] { TracksEditorForm = nullptr; });
    }
    connect(TracksEditorForm, &TTracksEditorForm::Closed, this, &TMainForm::TracksEditorClosed, Qt::UniqueConnection);
    TracksEditorForm->show();
    try {
        PopulateTracksEditor();
    } catch (const std::exception& E) {
        // A damaged project text ends the populate; what was restored stays.
        ShowMessage(this, QString::fromUtf8(E.what()), ProgramTitle, TMsgIcon::Error);
    }
}

void TMainForm::PopulateTracksEditor()
{
    if (!MidiFileLoaded) {
        ShowMessage(this, Tr(QString::fromUtf8("Bitte öffnen Sie ein Midifile."), "Please open a midi file."),
                    ProgramTitle);
        return;
    }
    TTracksEditorForm* TE = TracksEditorForm;
    if (!TE || !MidiFunctions)
        return;
    if (PME_TracksEditor->data().toInt() != 0) {
        PME_TracksEditor->setData(0);
        TE->PositionTimer->stop();
        TE->Showing = false;
        TE->hide();
        return;
    }
    PME_TracksEditor->setData(1);

    TE->PopulateInspector();
    TE->ResetControls();
    {
        TSongLockGuard Lock(SongLock);
        for (int T = 0; T < NumberOfSourceTracks && T < static_cast<int>(MidiTrack.size()); ++T)
            for (PtrMidiEvent E = MidiTrack[T].TrkFirstEvent; E; E = E->NextEvent)
                E->Selected = false;
    }
    // The clips are made once per song; a later opening shows them as they were left.
    const TMidiFunctions::TProjectView View = MidiFunctions->RestoreTracksEditorClips();

    TE->ClearClipboardMemory();
    TE->gDebugStr.clear();
    TE->gEditMode = 0;
    TE->gLastUsedTool = -1;
    TE->gMouseDown = false;
    TE->QNWidth = View.QNWidth != -1 ? View.QNWidth : TracksEditor_QNWidth;
    TE->VertZoomIndex = View.VZoomIdx != -1 ? View.VZoomIdx : TracksEditor_VertZoomIndex;
    TE->SetLeftPosition(0);
    TE->SetEndBar(MaxSongPositionMeasure);
    TE->HScrollBar->setMaximum(MaxSongPositionMeasure);
    TE->HScrollBar->setValue(View.HScrPos != -1 ? View.HScrPos : 1);
    TE->HScrollBar->setToolTip(QString::number(TE->HScrollBar->value()));
    TE->VScrollBar->setMaximum(NumberOfSourceTracks - 1);
    TE->VScrollBar->setValue(View.VScrPos != -1 ? View.VScrPos : 1);
    TE->VScrollBar->setToolTip(QString::number(TE->VScrollBar->value()));
    TE->ZoomHProgress->setToolTip(QString::number(TE->QNWidth));
    TE->ZoomHProgress->setValue(TE->QNWidth);
    TE->ZoomVProgress->setToolTip(QString::number(TE->VertZoomIndex));
    TE->ZoomVProgress->setValue(TE->VertZoomIndex);
    TE->Cursor_ArrowClick(TE->Cursor_Arrow);
    TE->SetActivePosition(View.ActivePos != -1 ? View.ActivePos : 0);
    TE->UpdateMuteButtons();
    TE->UpdateRecButtons();
    TE->UpdateSoloButtons();
    TE->Initialized = true;
    TE->Showing = true;
    TE->Panel_Tracks->update();
    if (MidiPlayer && MidiPlayer->State == stPlaying)
        TE->PositionTimer->start();
}

void TMainForm::TracksEditorClosed()
{
    PME_TracksEditor->setData(0);
}

void TMainForm::ChannelStripActivated(int MidiIndex)
{
    if (MidiIndex < 0 || MidiIndex > 15 || !FL_Volume[MidiIndex] || !TB_Volume[MidiIndex])
        return;
    FL_Volume[MidiIndex]->setText("100");
    TB_Volume[MidiIndex]->setEnabled(true);
    TB_Volume[MidiIndex]->setValue(100);
}

void TMainForm::UndoCommandChanged()
{
    // PMC_Undo's Tag is its data.
    if (!PMC_Undo)
        return;
    PMC_Undo->setText(PMC_UndoCaption);
    PMC_Undo->setEnabled(PMC_UndoEnabled);
    PMC_Undo->setData(PMC_UndoTag);
}
