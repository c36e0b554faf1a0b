#include "QV_VirtualKeys.h"

TVirtualKeysForm* VirtualKeysForm = nullptr;

TVirtualKeysForm::TVirtualKeysForm(QWidget* Parent) : QWidget(Parent)
{
    setObjectName("VirtualKeysForm");
    setWindowFlags(Qt::Tool);
    FormCreate();
}

void TVirtualKeysForm::FormCreate()
{
}

#include "moc_QV_VirtualKeys.cpp"
