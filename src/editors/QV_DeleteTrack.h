#pragma once
// Waiting for its own module: the window exists from the start so other code can reach it.
#include <QDialog>

class TDeleteTrackForm : public QDialog
{
    Q_OBJECT
public:
    explicit TDeleteTrackForm(QWidget* Parent = nullptr);
    void FormCreate();
};

extern TDeleteTrackForm* DeleteTrackForm;
