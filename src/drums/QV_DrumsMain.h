#pragma once
// Waiting for its own module: the window exists from the start so other code can reach it.
#include <QWidget>

class QLabel;

class TDrumsMainForm : public QWidget
{
    Q_OBJECT
public:
    explicit TDrumsMainForm(QWidget* Parent = nullptr);
    void FormCreate();

    // Waiting for the drum-kit editor: what the main window's drum commands use.
    int DrumMidiChannel = 9;   // the channel it serves, 0-15 (9 for the whole run)
    QString DrumSetName;          // name of the channel's current kit
    QLabel* L_Solo = nullptr;     // yellow while the channel is solo, silver otherwise
};

extern TDrumsMainForm* DrumsMainForm;
