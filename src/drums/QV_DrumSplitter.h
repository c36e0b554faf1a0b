#pragma once
// Waiting for its own module: the window exists from the start so other code can reach it.
#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

class TDrumSplitterForm : public QDialog
{
    Q_OBJECT
public:
    explicit TDrumSplitterForm(QWidget* Parent = nullptr);

    // Waiting for the drum splitter: the controls the main window fills before showing it.
    QComboBox* CB_DestMidiIndex = nullptr;        // free destination channels "1" to "16"
    QLabel* L_SourceDrumKit = nullptr;
    QListWidget* LB_SourceDrumInstruments = nullptr;   // "note name" per used drum note
    QListWidget* LB_DestDrumInstruments = nullptr;
    QPushButton* Btn_MoveInstrument = nullptr;
    QPushButton* Btn_RemoveInstrument = nullptr;
    std::array<bool, 128> MoveInstruments{};
};

extern TDrumSplitterForm* DrumSplitterForm;
