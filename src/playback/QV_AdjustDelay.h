#pragma once
// Waiting for its own module: the window exists from the start so other code can reach it.
#include <QDialog>

class TAdjustDelayForm : public QDialog
{
    Q_OBJECT
public:
    explicit TAdjustDelayForm(QWidget* Parent = nullptr);
    void FormCreate();
};

extern TAdjustDelayForm* AdjustDelayForm;
