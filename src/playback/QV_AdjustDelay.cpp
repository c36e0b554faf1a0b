#include "QV_AdjustDelay.h"

TAdjustDelayForm* AdjustDelayForm = nullptr;

TAdjustDelayForm::TAdjustDelayForm(QWidget* Parent) : QDialog(Parent)
{
    setObjectName("AdjustDelayForm");
    FormCreate();
}

void TAdjustDelayForm::FormCreate()
{
}

#include "moc_QV_AdjustDelay.cpp"
