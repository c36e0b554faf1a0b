#include "QV_Options.h"

TOptionsForm* OptionsForm = nullptr;

TOptionsForm::TOptionsForm(QWidget* Parent) : QDialog(Parent)
{
    setObjectName("OptionsForm");
    FormCreate();
}

void TOptionsForm::FormCreate()
{
}
