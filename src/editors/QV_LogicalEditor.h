#pragma once
// Waiting for its own module: the window exists from the start so other code can reach it.
#include <QDialog>

class TLogicalEditorForm : public QDialog
{
    Q_OBJECT
public:
    explicit TLogicalEditorForm(QWidget* Parent = nullptr);
    void FormCreate();
};

extern TLogicalEditorForm* LogicalEditorForm;
