#pragma once
// Waiting for its own module: the window exists from the start so other code can reach it.
#include <QDialog>

class TFadeOutForm : public QDialog
{
    Q_OBJECT
public:
    explicit TFadeOutForm(QWidget* Parent = nullptr);
    void FormCreate();
};

extern TFadeOutForm* FadeOutForm;
