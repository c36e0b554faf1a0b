#pragma once
// Waiting for its own module: the window exists from the start so other code can reach it.
#include <QDialog>

class TRevoicerForm : public QDialog
{
    Q_OBJECT
public:
    explicit TRevoicerForm(QWidget* Parent = nullptr);
    void FormCreate();
};

extern TRevoicerForm* RevoicerForm;
