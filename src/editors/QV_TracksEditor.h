#pragma once
// The tracks editor: tracks as rows of clips. Waiting for its own module: until then it holds the
// view values, the state and the controls that the project restore and the recording code set,
// and does the least of its operations that they rely on.
#include <QString>
#include <QWidget>
#include <cstdint>

class QProgressBar;
class QPushButton;
class QScrollBar;
class QTimer;
struct TSongFields;

class TTracksEditorForm : public QWidget
{
    Q_OBJECT
public:
    // Song: the song the editor follows (cleared, channels activated, clips made again);
    // without one it follows nothing.
    explicit TTracksEditorForm(TSongFields* Song = nullptr, QWidget* Parent = nullptr);
    void FormCreate();
    // Closes the transpose and velocity window, clears Showing and tells Closed.
    void FormClose();

    // View values.
    std::int32_t ActivePosition = 0;   // tick of the play-position line
    std::int32_t LeftPosition = 0;     // first tick shown, at the start of a measure
    std::int32_t EndBar = 0;           // last measure shown
    std::int32_t QNWidth = 3;          // horizontal zoom: width of a quarter note
    std::int32_t VertZoomIndex = 2;    // vertical zoom step

    bool Initialized = false;          // populated for the loaded song
    bool Showing = false;
    std::int32_t gEditMode = 0;        // 0 the arrow tool
    std::int32_t gLastUsedTool = -1;
    bool gMouseDown = false;
    QString gDebugStr;

    // The clip clipboard: number of copied clips and the track they came from (-1 none).
    std::int32_t ClipboardElm = 0;
    std::int32_t ClipboardSourceTrack = -1;

    QScrollBar* HScrollBar = nullptr;      // counts measures
    QScrollBar* VScrollBar = nullptr;      // counts track rows
    QProgressBar* ZoomHProgress = nullptr;
    QProgressBar* ZoomVProgress = nullptr;
    QWidget* Panel_Tracks = nullptr;       // the drawing area
    QTimer* PositionTimer = nullptr;       // follows the play position while playing
    QPushButton* Cursor_Arrow = nullptr;   // the arrow tool

    // Vertical scroll range for the song's tracks.
    void PopulateInspector();
    // Track-row colours back to their defaults.
    void ResetControls();
    void ClearClipboardMemory();
    // First shown tick: the start of the measure that holds Position.
    void SetLeftPosition(int Position);
    void SetEndBar(int Measure);
    void SetActivePosition(int Position);
    void UpdateMuteButtons();
    void UpdateRecButtons();
    void UpdateSoloButtons();
    // Chooses the arrow tool.
    void Cursor_ArrowClick(QObject* Sender);
    // Note statistics of a track (count, lowest, highest, mean, spread), used to draw its clips.
    void RecalcPaintVals(int Track);
    // Waiting for the clips: record the call. Sets the transposition and velocity change of the
    // selected clips (or of the last selected track's), saving the tracks and clips for undo first.
    void ModifyTansposeVelocity(int TranspValue, int VeloValue);
    // Restores what the last ModifyTansposeVelocity saved, once.
    void RestoreMidiAndClips();
    // The rows are refreshed for the channel's newly made track; the song made its clip.
    void ActivateMidiIndex(int MidiIndexToActivate);

signals:
    // The window was closed: the main window's populated mark goes.
    void Closed();

protected:
    void closeEvent(QCloseEvent* Event) override;
};

extern TTracksEditorForm* TracksEditorForm;
