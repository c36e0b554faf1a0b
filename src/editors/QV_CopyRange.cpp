#include "QV_CopyRange.h"

TCopyRangeForm* CopyRangeForm = nullptr;

TCopyRangeForm::TCopyRangeForm(QWidget* Parent) : QDialog(Parent)
{
    setObjectName("CopyRangeForm");
    FormCreate();
}

void TCopyRangeForm::FormCreate()
{
}

#include "moc_QV_CopyRange.cpp"
