#include "QV_DrumsThird.h"

#include <QLabel>

TDrumsThirdForm* DrumsThirdForm = nullptr;

TDrumsThirdForm::TDrumsThirdForm(QWidget* Parent) : QWidget(Parent)
{
    setObjectName("DrumsThirdForm");
    setWindowFlags(Qt::Tool);
    L_Solo = new QLabel("Solo", this);
    L_Solo->setObjectName("L_Solo");
    L_Solo->setAutoFillBackground(true);
    FormCreate();
}

void TDrumsThirdForm::FormCreate()
{
}
