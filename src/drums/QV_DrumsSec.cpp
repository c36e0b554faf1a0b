#include "QV_DrumsSec.h"

TDrumsSecForm* DrumsSecForm = nullptr;

TDrumsSecForm::TDrumsSecForm(QWidget* Parent) : QWidget(Parent)
{
    setObjectName("DrumsSecForm");
    setWindowFlags(Qt::Tool);
    FormCreate();
}

void TDrumsSecForm::FormCreate()
{
}
