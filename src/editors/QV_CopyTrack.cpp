#include "QV_CopyTrack.h"

TCopyTrackForm* CopyTrackForm = nullptr;

TCopyTrackForm::TCopyTrackForm(QWidget* Parent) : QDialog(Parent)
{
    setObjectName("CopyTrackForm");
    FormCreate();
}

void TCopyTrackForm::FormCreate()
{
}

#include "moc_QV_CopyTrack.cpp"
