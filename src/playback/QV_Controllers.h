#pragma once
// Waiting for its own module: the window exists from the start so other code can reach it.
#include <QWidget>

class TControllerForm : public QWidget
{
    Q_OBJECT
public:
    explicit TControllerForm(QWidget* Parent = nullptr);
    void FormCreate();
};

extern TControllerForm* ControllerForm;
