#include "QV_DrumsSec.h"

#include <QLabel>

TDrumsSecForm* DrumsSecForm = nullptr;

TDrumsSecForm::TDrumsSecForm(QWidget* Parent) : QWidget(Parent)
{
    setObjectName("DrumsSecForm");
    setWindowFlags(Qt::Tool);
    L_Solo = new QLabel("Solo", this);
    L_Solo->setObjectName("L_Solo");
    L_Solo->setAutoFillBackground(true);
    FormCreate();
}

void TDrumsSecForm::FormCreate()
{
}
