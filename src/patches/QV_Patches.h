#pragma once
// Waiting for its own module: the window exists from the start so other code can reach it.
#include <QWidget>

class TPatchesForm : public QWidget
{
    Q_OBJECT
public:
    explicit TPatchesForm(QWidget* Parent = nullptr);
    void FormCreate();
};

extern TPatchesForm* PatchesForm;
