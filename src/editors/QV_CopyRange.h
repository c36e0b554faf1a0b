#pragma once
// Waiting for its own module: the window exists from the start so other code can reach it.
#include <QDialog>

class TCopyRangeForm : public QDialog
{
    Q_OBJECT
public:
    explicit TCopyRangeForm(QWidget* Parent = nullptr);
    void FormCreate();
};

extern TCopyRangeForm* CopyRangeForm;
