#include "QV_NewMidiData.h"

TNewMidiDataForm* NewMidiDataForm = nullptr;

TNewMidiDataForm::TNewMidiDataForm(QWidget* Parent) : QDialog(Parent)
{
    setObjectName("NewMidiDataForm");
    FormCreate();
}

void TNewMidiDataForm::FormCreate()
{
}
