#pragma once
// Waiting for its own module: the window exists from the start so other code can reach it.
#include <QWidget>

class TKeyEditorForm : public QWidget
{
    Q_OBJECT
public:
    explicit TKeyEditorForm(QWidget* Parent = nullptr);
    void FormCreate();
};

extern TKeyEditorForm* KeyEditorForm;
