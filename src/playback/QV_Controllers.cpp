#include "QV_Controllers.h"

TControllerForm* ControllerForm = nullptr;

TControllerForm::TControllerForm(QWidget* Parent) : QWidget(Parent)
{
    setObjectName("ControllerForm");
    setWindowFlags(Qt::Tool);
    FormCreate();
}

void TControllerForm::FormCreate()
{
}

#include "moc_QV_Controllers.cpp"
