#include "QV_DeleteTrack.h"

TDeleteTrackForm* DeleteTrackForm = nullptr;

TDeleteTrackForm::TDeleteTrackForm(QWidget* Parent) : QDialog(Parent)
{
    setObjectName("DeleteTrackForm");
    FormCreate();
}

void TDeleteTrackForm::FormCreate()
{
}

#include "moc_QV_DeleteTrack.cpp"
