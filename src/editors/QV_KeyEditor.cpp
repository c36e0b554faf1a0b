#include "QV_KeyEditor.h"

TKeyEditorForm* KeyEditorForm = nullptr;

TKeyEditorForm::TKeyEditorForm(QWidget* Parent) : QWidget(Parent)
{
    setObjectName("KeyEditorForm");
    setWindowFlags(Qt::Window);
    FormCreate();
}

void TKeyEditorForm::FormCreate()
{
}
