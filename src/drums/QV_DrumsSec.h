#pragma once
// Waiting for its own module: the window exists from the start so other code can reach it.
#include <QWidget>

class TDrumsSecForm : public QWidget
{
    Q_OBJECT
public:
    explicit TDrumsSecForm(QWidget* Parent = nullptr);
    void FormCreate();

    int DrumMidiChannel = 0;         // channel 0-15 the editor works on
    bool ForceToChannel10 = false;   // the editor's drum part is forced to MIDI channel 10
};

extern TDrumsSecForm* DrumsSecForm;
