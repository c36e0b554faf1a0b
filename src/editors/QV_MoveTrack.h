#pragma once
// Waiting for its own module: the window exists from the start so other code can reach it.
#include <QDialog>

class TMoveTrackForm : public QDialog
{
    Q_OBJECT
public:
    explicit TMoveTrackForm(QWidget* Parent = nullptr);
    void FormCreate();
};

extern TMoveTrackForm* MoveTrackForm;
