#include "QV_ListEditor.h"

#include <QComboBox>

TEventListForm* EventListForm = nullptr;

TEventListForm::TEventListForm(QWidget* Parent) : QWidget(Parent)
{
    setObjectName("EventListForm");
    setWindowFlags(Qt::Window);
    FormCreate();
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
