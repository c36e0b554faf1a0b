#include "QV_DrumsMain.h"

#include <QLabel>

TDrumsMainForm* DrumsMainForm = nullptr;

TDrumsMainForm::TDrumsMainForm(QWidget* Parent) : QWidget(Parent)
{
    setObjectName("DrumsMainForm");
    setWindowFlags(Qt::Tool);
    L_Solo = new QLabel("Solo", this);
    L_Solo->setObjectName("L_Solo");
    L_Solo->setAutoFillBackground(true);
    FormCreate();
}

void TDrumsMainForm::FormCreate()
{
}
