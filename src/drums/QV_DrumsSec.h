#pragma once
// Waiting for its own module: the window exists from the start so other code can reach it.
#include <QWidget>

class TDrumsSecForm : public QWidget
{
    Q_OBJECT
public:
    explicit TDrumsSecForm(QWidget* Parent = nullptr);
    void FormCreate();
};

extern TDrumsSecForm* DrumsSecForm;
