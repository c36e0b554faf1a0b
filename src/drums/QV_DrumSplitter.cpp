#include "QV_DrumSplitter.h"

TDrumSplitterForm* DrumSplitterForm = nullptr;

TDrumSplitterForm::TDrumSplitterForm(QWidget* Parent) : QDialog(Parent)
{
    setObjectName("DrumSplitterForm");

}
