#pragma once
// Waiting for its own module: the window exists from the start so other code can reach it.
#include <QWidget>
class QComboBox;
struct TSongFields;

class TKeyEditorForm : public QWidget
{
    Q_OBJECT
public:
    // Song: the song the window shows and follows; without one it follows nothing.
    explicit TKeyEditorForm(TSongFields* Song = nullptr, QWidget* Parent = nullptr);
    void FormCreate();

    QComboBox* CB_TrackList = nullptr;   // the song's tracks, one entry each
    int ShowingTrack = -1;               // the track shown; -1 none

    // Waiting for the key editor: record the call. Adds TranspValue to the note numbers and
    // VeloValue to the velocities of the selected notes, keeping the undo data first.
    void ModifyTansposeVelocity(int TranspValue, int VeloValue);
    // The one-step undo of the last change (a second call redoes it).
    void PM_UndoClick();
};

extern TKeyEditorForm* KeyEditorForm;
