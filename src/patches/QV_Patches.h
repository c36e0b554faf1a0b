#pragma once
// Waiting for its own module: the window exists from the start so other code can reach it.
#include <QWidget>
#include <array>

class QLabel;

class TPatchesForm : public QWidget
{
    Q_OBJECT
public:
    explicit TPatchesForm(QWidget* Parent = nullptr);
    void FormCreate();

    // Per channel 0-15: the voice text and the channel number ("L_Patch00", "L_MidiChannel00").
    std::array<QLabel*, 16> L_Patch{};
    std::array<QLabel*, 16> L_MidiChannel{};
};

extern TPatchesForm* PatchesForm;
