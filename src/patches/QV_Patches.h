#pragma once
// Waiting for its own module: the window exists from the start so other code can reach it.
#include <QWidget>
#include <array>

class QLabel;
struct TSongFields;

class TPatchesForm : public QWidget
{
    Q_OBJECT
public:
    // Song: the song the window shows and follows; without one it follows nothing.
    explicit TPatchesForm(TSongFields* Song = nullptr, QWidget* Parent = nullptr);
    void FormCreate();

    // Voice label of each channel 0-15 ("L_Patch00" ..); disabled while the channel is not in use.
    std::array<QLabel*, 16> L_Patch{};
    // Channel number of each channel ("L_MidiChannel00" ..).
    std::array<QLabel*, 16> L_MidiChannel{};
};

extern TPatchesForm* PatchesForm;
