#include "QV_DrumMerger.h"

TDrumMergerForm* DrumMergerForm = nullptr;

TDrumMergerForm::TDrumMergerForm(QWidget* Parent) : QDialog(Parent)
{
    setObjectName("DrumMergerForm");
    FormCreate();
}

void TDrumMergerForm::FormCreate()
{
}
