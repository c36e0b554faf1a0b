#pragma once
// Waiting for its own module: the window exists from the start so other code can reach it.
#include <QWidget>

class QLabel;

class TDrumsSecForm : public QWidget
{
    Q_OBJECT
public:
    explicit TDrumsSecForm(QWidget* Parent = nullptr);
    void FormCreate();

    // Waiting for the drum-kit editor: what the main window's drum commands use.
    int DrumMidiChannel = 16;   // the channel it serves, 0-15; 16 = none
    QString DrumSetName;          // name of the channel's current kit
    bool ForceToChannel10 = false;   // the editor's drum part is forced to MIDI channel 10
    QLabel* L_Solo = nullptr;     // yellow while the channel is solo, silver otherwise
};

extern TDrumsSecForm* DrumsSecForm;
