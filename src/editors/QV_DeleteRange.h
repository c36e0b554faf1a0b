#pragma once
// Waiting for its own module: the window exists from the start so other code can reach it.
#include <QDialog>

class TDeleteRangeForm : public QDialog
{
    Q_OBJECT
public:
    explicit TDeleteRangeForm(QWidget* Parent = nullptr);
    void FormCreate();
};

extern TDeleteRangeForm* DeleteRangeForm;
