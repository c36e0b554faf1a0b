#pragma once
// Waiting for its own module: the window exists from the start so other code can reach it.
#include <QWidget>

class TEventListForm : public QWidget
{
    Q_OBJECT
public:
    explicit TEventListForm(QWidget* Parent = nullptr);
    void FormCreate();
};

extern TEventListForm* EventListForm;
