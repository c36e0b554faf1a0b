#include "QV_LogicalEditor.h"

TLogicalEditorForm* LogicalEditorForm = nullptr;

TLogicalEditorForm::TLogicalEditorForm(QWidget* Parent) : QDialog(Parent)
{
    setObjectName("LogicalEditorForm");
    FormCreate();
}

void TLogicalEditorForm::FormCreate()
{
}

#include "moc_QV_LogicalEditor.cpp"
