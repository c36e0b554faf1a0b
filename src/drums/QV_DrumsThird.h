#pragma once
// Waiting for its own module: the window exists from the start so other code can reach it.
#include <QWidget>

class TDrumsThirdForm : public QWidget
{
    Q_OBJECT
public:
    explicit TDrumsThirdForm(QWidget* Parent = nullptr);
    void FormCreate();
};

extern TDrumsThirdForm* DrumsThirdForm;
