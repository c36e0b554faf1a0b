#include "QV_Normalize.h"

TNormalizeForm* NormalizeForm = nullptr;

TNormalizeForm::TNormalizeForm(QWidget* Parent) : QDialog(Parent)
{
    setObjectName("NormalizeForm");
    FormCreate();
}

void TNormalizeForm::FormCreate()
{
}

#include "moc_QV_Normalize.cpp"
