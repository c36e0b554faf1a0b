#pragma once
// Waiting for its own module: the window exists from the start so other code can reach it.
#include <QDialog>

class TTransposeRangeForm : public QDialog
{
    Q_OBJECT
public:
    explicit TTransposeRangeForm(QWidget* Parent = nullptr);
    void FormCreate();
};

extern TTransposeRangeForm* TransposeRangeForm;
