// The main window's list-editor command: opens and closes the event list window.
#include "QV_Main.h"

#include "app/QV_Tag.h"
#include "editors/QV_ListEditor.h"
#include "platform/Dialogs.h"
#include "playback/QV_MidiPlayer.h"

#include <QComboBox>
#include <QSignalBlocker>

void TMainForm::PME_ListEditorClick()
{
    if (!MidiFileLoaded) {
        ShowMessage(this, Tr(QString::fromUtf8("Bitte öffnen Sie ein Midifile."), "Please open a midi file."),
                    ApplicationTitle());
        return;
    }
    DoOpenListEditor(ActiveMidiIndex);
}

void TMainForm::DoOpenListEditor(int TrackToList)
{
    if (!EventListForm)
        return;
    if (EventListForm->isVisible()) {
        EventListForm->close();
        SetTag(Btn_EventEditor, 0);
        return;
    }
    SetTag(Btn_EventEditor, 1);
    if (EventListForm->ShowingTrack == -1) {
        EventListForm->FillTrackList();
        // The entry of the channel: format 0 lists "Master" first, format 1 the track that plays on it.
        int Entry = -1;
        if (MidiFileFormat == 0) {
            Entry = TrackToList >= 0 && TrackToList <= 15 ? TrackToList + 1 : 0;
        } else {
            const int Tracks = std::min<int>(NumberOfSourceTracks, static_cast<int>(MidiTrack.size()));
            for (int T = 1; T < Tracks && Entry < 0; ++T)
                if (MidiTrack[static_cast<std::size_t>(T)].TrkMidiIndex == TrackToList)
                    Entry = T;
            if (Entry < 0)
                Entry = Tracks > 1 ? 1 : 0;
        }
        if (Entry < EventListForm->CB_TrackList->count()) {
            {
                const QSignalBlocker Block(EventListForm->CB_TrackList);
                EventListForm->CB_TrackList->setCurrentIndex(Entry);
            }
            EventListForm->CB_TrackListChange(Entry);
        }
    }
    EventListForm->show();
    EventListForm->raise();
    if (MidiPlayer && MidiPlayer->State == stPlaying && EventListForm->ShowingTrack >= 0) {
        EventListForm->SyncDisplayToMidiPosition();
        EventListForm->FollowPlayback(true);
    }
    EventListForm->ClearBackupedData();
}
