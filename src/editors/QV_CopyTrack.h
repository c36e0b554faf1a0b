#pragma once
// Waiting for its own module: the window exists from the start so other code can reach it.
#include <QDialog>

class TCopyTrackForm : public QDialog
{
    Q_OBJECT
public:
    explicit TCopyTrackForm(QWidget* Parent = nullptr);
    void FormCreate();
};

extern TCopyTrackForm* CopyTrackForm;
