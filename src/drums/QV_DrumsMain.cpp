#include "QV_DrumsMain.h"

TDrumsMainForm* DrumsMainForm = nullptr;

TDrumsMainForm::TDrumsMainForm(QWidget* Parent) : QWidget(Parent)
{
    setObjectName("DrumsMainForm");
    setWindowFlags(Qt::Tool);
    FormCreate();
}

void TDrumsMainForm::FormCreate()
{
}
