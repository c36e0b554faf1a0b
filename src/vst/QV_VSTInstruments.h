#pragma once
// Waiting for its own module: the window exists from the start so other code can reach it.
#include <QWidget>

class TVSTiForm : public QWidget
{
    Q_OBJECT
public:
    explicit TVSTiForm(QWidget* Parent = nullptr);
    void FormCreate();
};

extern TVSTiForm* VSTiForm;
