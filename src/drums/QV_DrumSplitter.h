#pragma once
// Waiting for its own module: the window exists from the start so other code can reach it.
#include <QDialog>

class TDrumSplitterForm : public QDialog
{
    Q_OBJECT
public:
    explicit TDrumSplitterForm(QWidget* Parent = nullptr);
};

extern TDrumSplitterForm* DrumSplitterForm;
