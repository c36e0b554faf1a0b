#include "QV_Patches.h"

TPatchesForm* PatchesForm = nullptr;

TPatchesForm::TPatchesForm(QWidget* Parent) : QWidget(Parent)
{
    setObjectName("PatchesForm");
    setWindowFlags(Qt::Tool);
    FormCreate();
}

void TPatchesForm::FormCreate()
{
}
