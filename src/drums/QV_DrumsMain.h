#pragma once
// Waiting for its own module: the window exists from the start so other code can reach it.
#include <QWidget>

class TDrumsMainForm : public QWidget
{
    Q_OBJECT
public:
    explicit TDrumsMainForm(QWidget* Parent = nullptr);
    void FormCreate();
};

extern TDrumsMainForm* DrumsMainForm;
