#include "QV_MoveTrack.h"

TMoveTrackForm* MoveTrackForm = nullptr;

TMoveTrackForm::TMoveTrackForm(QWidget* Parent) : QDialog(Parent)
{
    setObjectName("MoveTrackForm");
    FormCreate();
}

void TMoveTrackForm::FormCreate()
{
}

#include "moc_QV_MoveTrack.cpp"
