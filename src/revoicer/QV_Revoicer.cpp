#include "QV_Revoicer.h"

TRevoicerForm* RevoicerForm = nullptr;

TRevoicerForm::TRevoicerForm(QWidget* Parent) : QDialog(Parent)
{
    setObjectName("RevoicerForm");
    FormCreate();
}

void TRevoicerForm::FormCreate()
{
}
