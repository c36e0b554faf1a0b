#pragma once
// Waiting for its own module: the window exists from the start so other code can reach it.
#include <QDialog>

class TNewMidiDataForm : public QDialog
{
    Q_OBJECT
public:
    explicit TNewMidiDataForm(QWidget* Parent = nullptr);
    void FormCreate();
};

extern TNewMidiDataForm* NewMidiDataForm;
