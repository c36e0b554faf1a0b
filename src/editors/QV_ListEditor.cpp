#include "QV_ListEditor.h"

#include "editors/QV_TrackList.h"
#include "song/QV_SongFields.h"
#include "song/QV_SongNotifier.h"

#include <QComboBox>

TEventListForm* EventListForm = nullptr;

TEventListForm::TEventListForm(TSongFields* Song, QWidget* Parent) : QWidget(Parent)
{
    setObjectName("EventListForm");
    setWindowFlags(Qt::Window);
    FormCreate();
    // Entry 0 of a format 0 song's list is the song's own track; channel c's is entry c + 1.
    if (Song)
        connect(&Song->Notifier(), &TSongNotifier::TrackListChanged, this, [this, Song](int MidiIndex, int Track) {
            if (ShowingTrack != -1)
                ShowNewChannelTrack(CB_TrackList, *Song, MidiIndex, Track, MidiIndex + 1);
        });
}

void TEventListForm::FormCreate()
{
    CB_TrackList = new QComboBox(this);
    CB_TrackList->setObjectName("CB_TrackList");
}

// Stand-in until the event list exists: remembers which entry is shown.
void TEventListForm::ShowEventsOnTrack(int TrackNumber)
{
    ShowingTrack = TrackNumber;
}

#include "moc_QV_ListEditor.cpp"
