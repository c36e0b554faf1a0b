#include "QV_KeyEditor.h"

#include "editors/QV_TrackList.h"
#include "song/QV_SongFields.h"
#include "song/QV_SongNotifier.h"
#include "song/QV_Waiting.h"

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

void TKeyEditorForm::ModifyTansposeVelocity(int TranspValue, int VeloValue)
{
    RecordWaitingCall(QString("KeyEditor.ModifyTansposeVelocity %1 %2").arg(TranspValue).arg(VeloValue));
}

void TKeyEditorForm::PM_UndoClick()
{
    RecordWaitingCall("KeyEditor.PM_UndoClick");
}

#include "moc_QV_KeyEditor.cpp"
