#pragma once
// The transpose and velocity dialog: collects a transposition in semitones and a velocity change
// and hands them to the editor that opened it (key editor or tracks editor), which applies them
// to its selection and keeps the undo data. Undo goes back to that editor.
#include <QDialog>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;
class QTimer;
struct TSongFields;

class TTransVeloForm : public QDialog
{
    Q_OBJECT
public:
    // Song: the song whose loaded state the transport keys check; may be nullptr.
    explicit TTransVeloForm(TSongFields* Song = nullptr, QWidget* Parent = nullptr);
    void FormCreate();

    // The opener, kept in the window's Tag: 1 key editor, 2 tracks editor, 0 none.
    static constexpr int KeyEditorOpener = 1, TracksEditorOpener = 2;
    int Opener() const;
    // Shows the dialog modeless for Opener, centred on Owner when Centre is set. The undo button of
    // one editor's change stays off while the dialog serves the other editor.
    void ShowFor(int Opener, QWidget* Owner, bool Centre);

    QGroupBox* GB_Transpose = nullptr;
    QCheckBox* CB_Transpose = nullptr;
    QSpinBox* E_Transpose = nullptr;   // semitones -100..100
    QLabel* L_Semitones = nullptr;
    QGroupBox* GB_Velocity = nullptr;
    QCheckBox* CB_Velocity = nullptr;
    QSpinBox* E_Velocity = nullptr;    // added to the velocities, -100..100
    QLabel* L_Velocity = nullptr;
    QComboBox* CB_VelocityMode = nullptr;   // always disabled: the value is always added
    QPushButton* Btn_Undo = nullptr;
    QPushButton* Btn_Execute = nullptr;
    QPushButton* Btn_Close = nullptr;
    QTimer* TransposeTimer = nullptr;
    QTimer* VelocityTimer = nullptr;
    QMenu* PM_Transpose = nullptr;     // empty: a right click on an edit opens no menu
    QMenu* PM_Velocity = nullptr;

    bool fOverTranspose = false;       // the mouse is over E_Transpose (the wheel changes it)
    bool fOverVelocity = false;
    std::uint32_t fPrevWheelTime = 0;  // timeGetTime of the last wheel event
    int fTransposeDelta = -1;          // step of the repeat while a button is held: -1 or +1
    int fVelocityDelta = -1;

    void Btn_ExecuteClick();
    void Btn_UndoClick();
    void Btn_CloseClick();
    void CB_TransposeCheckedStateChanged(bool AChecked);
    void CB_VelocityCheckedStateChanged(bool AChecked);
    // Press and hold on an edit: left steps down, right up, after 500 ms and then every 100 ms.
    void EditMouseDown(QSpinBox* Edit, Qt::MouseButton Button);
    void EditMouseUp(QSpinBox* Edit);
    void TransposeTimerTimer();
    void VelocityTimerTimer();
    // WheelDelta above 0 turns up; events within 25 ms of the previous one are dropped.
    void FormMouseWheel(Qt::MouseButtons Buttons, int WheelDelta);
    // Key is a character; set to 0 when the dialog used it.
    void FormKeyPress(QChar& Key);

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    TSongFields* FSong = nullptr;
    int FUndoOpener = 0;        // whose change the undo button takes back
    bool FUndoPending = false;  // that change is not undone yet
    void StepHeld(QSpinBox* Edit, QTimer* Timer, int Delta);
};

extern TTransVeloForm* TransVeloForm;
