#include "QV_DrumsThird.h"

TDrumsThirdForm* DrumsThirdForm = nullptr;

TDrumsThirdForm::TDrumsThirdForm(QWidget* Parent) : QWidget(Parent)
{
    setObjectName("DrumsThirdForm");
    setWindowFlags(Qt::Tool);
    FormCreate();
}

void TDrumsThirdForm::FormCreate()
{
}
