#pragma once
// Waiting for its own module: the window exists from the start so other code can reach it.
#include <QDialog>

class TTransVeloForm : public QDialog
{
    Q_OBJECT
public:
    explicit TTransVeloForm(QWidget* Parent = nullptr);
    void FormCreate();
};

extern TTransVeloForm* TransVeloForm;
