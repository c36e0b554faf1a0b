#pragma once
// Waiting for its own module: the window exists from the start so other code can reach it.
#include <QWidget>

class TVirtualKeysForm : public QWidget
{
    Q_OBJECT
public:
    explicit TVirtualKeysForm(QWidget* Parent = nullptr);
    void FormCreate();
};

extern TVirtualKeysForm* VirtualKeysForm;
