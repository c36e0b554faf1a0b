#include "QV_Patches.h"

#include <QLabel>

TPatchesForm* PatchesForm = nullptr;

TPatchesForm::TPatchesForm(QWidget* Parent) : QWidget(Parent)
{
    setObjectName("PatchesForm");
    setWindowFlags(Qt::Tool);
    FormCreate();
}

void TPatchesForm::FormCreate()
{
    for (int C = 0; C < 16; ++C) {
        L_Patch[C] = new QLabel(this);
        L_Patch[C]->setObjectName(QString("L_Patch%1").arg(C, 2, 10, QChar('0')));
        L_Patch[C]->setEnabled(false);
    }
}
