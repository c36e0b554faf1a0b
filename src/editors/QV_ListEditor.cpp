#include "QV_ListEditor.h"

TEventListForm* EventListForm = nullptr;

TEventListForm::TEventListForm(QWidget* Parent) : QWidget(Parent)
{
    setObjectName("EventListForm");
    setWindowFlags(Qt::Window);
    FormCreate();
}

void TEventListForm::FormCreate()
{
}

// Stand-in until the event list exists: remembers which entry is shown.
void TEventListForm::ShowEventsOnTrack(int TrackNumber)
{
    ShowingTrack = TrackNumber;
}
