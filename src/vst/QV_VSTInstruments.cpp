#include "QV_VSTInstruments.h"

#include "song/QV_SongFields.h"
#include "song/QV_SongNotifier.h"

TVSTiForm* VSTiForm = nullptr;

TVSTiForm::TVSTiForm(TSongFields* Song, QWidget* Parent) : QWidget(Parent), FSong(Song)
{
    setObjectName("VSTiForm");
    setWindowFlags(Qt::Tool);
    FormCreate();
}

void TVSTiForm::FormCreate()
{
    // No plug-in host to wait for: the MIDI outputs and the player's channel table are ready now.
    if (FSong)
        emit FSong->Notifier().MidiDriverReady();
}

#include "moc_QV_VSTInstruments.cpp"
