#pragma once
// Waiting for its own module: the window exists from the start so other code can reach it.
#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

class TDrumMergerForm : public QDialog
{
    Q_OBJECT
public:
    explicit TDrumMergerForm(QWidget* Parent = nullptr);
    void FormCreate();

    // Waiting for the drum merger: the controls the main window fills before showing it.
    QLabel* L_MainDrumKit = nullptr;
    QListWidget* LB_MainDrumKitInstruments = nullptr;
    int MainDrumMidiChannel = 16;
    QComboBox* CB_OtherDrumKitMidiChannel = nullptr;
    QListWidget* LB_OtherDrumKitInstruments = nullptr;
    int OtherDrumMidiChannel = 16;
    QPushButton* Btn_MoveToOtherInstrument = nullptr;
    QPushButton* Btn_MoveToMainInstrument = nullptr;
    std::array<bool, 128> MainDrumMoveInstruments{};
    std::array<bool, 128> OtherDrumMoveInstruments{};
};

extern TDrumMergerForm* DrumMergerForm;
