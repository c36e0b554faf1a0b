#include "QV_KeyEditor.h"

#include "editors/QV_TrackList.h"
#include "song/QV_SongFields.h"
#include "song/QV_SongNotifier.h"

#include <QComboBox>

TKeyEditorForm* KeyEditorForm = nullptr;

TKeyEditorForm::TKeyEditorForm(TSongFields* Song, QWidget* Parent) : QWidget(Parent)
{
    setObjectName("KeyEditorForm");
    setWindowFlags(Qt::Window);
    FormCreate();
    // The key editor's list has no entry for the song's own track: channel c is entry c.
    if (Song)
        connect(&Song->Notifier(), &TSongNotifier::TrackListChanged, this, [this, Song](int MidiIndex, int Track) {
            if (ShowingTrack != -1)
                ShowNewChannelTrack(CB_TrackList, *Song, MidiIndex, Track, MidiIndex);
        });
}

void TKeyEditorForm::FormCreate()
{
    CB_TrackList = new QComboBox(this);
    CB_TrackList->setObjectName("CB_TrackList");
}

#include "moc_QV_KeyEditor.cpp"
