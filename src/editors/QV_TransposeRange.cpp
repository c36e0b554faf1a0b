#include "QV_TransposeRange.h"

#include "app/QV_Main.h"

TTransposeRangeForm* TransposeRangeForm = nullptr;

TTransposeRangeForm::TTransposeRangeForm(QWidget* Parent) : QDialog(Parent)
{
    setObjectName("TransposeRangeForm");
    FormCreate();
}

void TTransposeRangeForm::FormCreate()
{
    // The last window whose creation song loading waits for.
    if (MainForm)
        MainForm->AllFormsCreated = true;
}

#include "moc_QV_TransposeRange.cpp"
