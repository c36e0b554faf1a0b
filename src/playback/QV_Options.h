#pragma once
// Waiting for its own module: the window exists from the start so other code can reach it.
#include <QDialog>

class TOptionsForm : public QDialog
{
    Q_OBJECT
public:
    explicit TOptionsForm(QWidget* Parent = nullptr);
    void FormCreate();
};

extern TOptionsForm* OptionsForm;
