#include "QV_TransposeRange.h"

#include "song/QV_SongFields.h"
#include "song/QV_SongNotifier.h"

TTransposeRangeForm* TransposeRangeForm = nullptr;

TTransposeRangeForm::TTransposeRangeForm(TSongFields* Song, QWidget* Parent) : QDialog(Parent), FSong(Song)
{
    setObjectName("TransposeRangeForm");
    FormCreate();
}

void TTransposeRangeForm::FormCreate()
{
    // The last window whose creation song loading waits for.
    if (FSong)
        emit FSong->Notifier().FormsCreated();
}

#include "moc_QV_TransposeRange.cpp"
