#pragma once
// Waiting for its own module: the window exists from the start so other code can reach it.
#include <QDialog>

class TNormalizeForm : public QDialog
{
    Q_OBJECT
public:
    explicit TNormalizeForm(QWidget* Parent = nullptr);
    void FormCreate();
};

extern TNormalizeForm* NormalizeForm;
