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
