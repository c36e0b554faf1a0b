#pragma once
// Waiting for its own module: the window exists from the start so other code can reach it.
#include <QDialog>

class TDrumMergerForm : public QDialog
{
    Q_OBJECT
public:
    explicit TDrumMergerForm(QWidget* Parent = nullptr);
    void FormCreate();
};

extern TDrumMergerForm* DrumMergerForm;
