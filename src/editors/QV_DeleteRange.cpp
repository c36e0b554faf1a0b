#include "QV_DeleteRange.h"

TDeleteRangeForm* DeleteRangeForm = nullptr;

TDeleteRangeForm::TDeleteRangeForm(QWidget* Parent) : QDialog(Parent)
{
    setObjectName("DeleteRangeForm");
    FormCreate();
}

void TDeleteRangeForm::FormCreate()
{
}

#include "moc_QV_DeleteRange.cpp"
