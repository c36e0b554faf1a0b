#pragma once
// The patch overview: the 16 channel slots with their MIDI channel and voice name, the way into
// the voice browsers (the dispatch from slot to port to instrument value to preparation), the
// program-change insert, the printed track list and, for the Motif XS and XF, the insert-effect
// panel. The window keeps no song data of its own: it reads the song and writes it only through
// the host's InsertPatch, the preparations and the insert-switch and connection events.
#include <QWidget>
#include <array>
#include <functional>

class QKeyEvent;
class QLabel;
class QMenu;
class QAction;
class QPlainTextEdit;
class QPixmap;
class TMidiPlayer;
class TSkinPanel;
class TVoiceBrowser;
class TVoiceBrowsers;
struct TSongFields;

// What the overview asks of the windows around it; every call does nothing by default, so the
// window also runs alone in tests.
class TPatchesHost
{
public:
    virtual ~TPatchesHost() = default;
    // Bank select MSB, LSB and program 0 for slot MidiIndex around tick Tick (main window's insert).
    virtual void InsertPatch(int MidiIndex, int Tick) {}
    // The main window's dummy track bar takes the focus back.
    virtual void FocusMainWindow() {}
    // The main window's Sounds button shows the overview closed.
    virtual void SoundsButtonOff() {}
    // Keys the overview does not use play the on-screen keyboard.
    virtual void ForwardKey(QObject* Sender, QKeyEvent* Event, bool Press) {}
    // The event list shows the changed insert-switch message and stays at its row.
    virtual void UpdateDisplayedEvents() {}
    // The player whose output port 0 takes the insert switches; nullptr none.
    virtual TMidiPlayer* Player() { return nullptr; }
};

class TPatchesForm : public QWidget
{
    Q_OBJECT
public:
    // Song: the song the window shows and follows; without one it follows nothing.
    explicit TPatchesForm(TSongFields* Song = nullptr, QWidget* Parent = nullptr);
    void FormCreate();

    // The slot (0-15) whose browser the overview's road opened; -1 none (a browser's close and
    // every load set it back).
    int DisplayedMidiIndex = -1;
    // On only while a user action runs DisplayInstrumentPatches: the browser is then made visible.
    bool ShowInstrumentPatches = false;
    // The instrument value the last dispatch found.
    int InstrumentValue = 0;
    // The browsers the overview opens; set by the main window.
    TVoiceBrowsers* Browsers = nullptr;
    // Set by the main window; the default does nothing.
    TPatchesHost* Host = nullptr;

    TSkinPanel* Panel = nullptr;
    TSkinPanel* Panel_Motif = nullptr;
    QLabel* Mover = nullptr;
    QLabel* Img_Exit = nullptr;
    QLabel* L_Print = nullptr;
    QWidget* RzPanel = nullptr;
    // Channel number and voice label of each slot 0-15 ("L_MidiChannel00", "L_Patch00" ..).
    std::array<QLabel*, 16> L_MidiChannel{};
    std::array<QLabel*, 16> L_Patch{};
    QMenu* PopupMenu_InsertPatch = nullptr;
    QAction* PM_InsertPatch = nullptr;
    // Holds the printed track list.
    QPlainTextEdit* PlusMemo = nullptr;

    // Insert-effect panel: per part 0-15 the switch LED and the A, connection and B labels.
    QLabel* L_MotifInserts = nullptr;
    std::array<QLabel*, 16> MotifInsert{};
    std::array<QLabel*, 16> L_MotifInsertA{};
    std::array<QLabel*, 16> L_MotifInsertConnect{};
    std::array<QLabel*, 16> L_MotifInsertB{};

    // Design pixels (96 per inch) to pixels of the window's monitor.
    int DPICalc(int cNumber) const;
    // The Motif layout (insert panel beside the list) or the normal one; the loader picks it.
    void SetLayout(bool Motif);
    // Whether a song with these settings gets the Motif layout.
    static bool UsesMotifLayout(const TSongFields& Song);
    // Backgrounds of the two panels from the skin.
    void SetSkin(const QPixmap& Normal, const QPixmap& Motif);

    // Prepares the browser of slot MidiIndex's instrument and, with ShowInstrumentPatches, makes it
    // the one visible browser. A slot above 16 or a port above 99 raises ERangeError; a browser
    // that does not exist is neither prepared nor shown.
    void DisplayInstrumentPatches(int MidiIndex);
    // With ShowInstrumentPatches: the browser of Value in front, every other browser hidden.
    void ShowPatchForm(int Value);

    // Row handlers, by slot 0-15.
    void L_Patch00DblClick(int MidiIndex);
    void L_Patch00MouseUp(int MidiIndex, Qt::MouseButton Button, QPoint Pos);
    void PM_InsertPatchClick();
    void L_PrintClick();
    void Img_ExitClick();
    void FormMouseUp();
    // The track list as printed, one entry per line.
    static QStringList TrackListLines(TSongFields& Song, const std::function<QString(int)>& PatchName);
    // Opens the print preview of PlusMemo; tests replace it.
    static inline std::function<void(TPatchesForm&)> PrintPreview;

    // Insert-effect panel handlers, by part 0-15.
    void MotifInsert00MouseDown(int Part);
    void L_MotifInsertA00MouseDown(int Part);
    void L_MotifInsertB00MouseDown(int Part);
    void L_MotifInsertConnect00MouseDown(int Part);
    // Colours a part's A, connection and B labels by its switch and its effect events.
    void ColourMotifLabels(int Part);
    // LEDs from the song's switches.
    void ShowMotifSwitches();

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void keyReleaseEvent(QKeyEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    TSongFields* FSong;
    TPatchesHost FNoHost;
    bool FMotifLayout = false;
    QPoint FDragStart;

    TPatchesHost& TheHost() { return Host ? *Host : FNoHost; }
    void BuildMotifPanel();
    void SendInsertSwitches();
    // The Motif arrays of port 0's model: 51 XS, 69 XF; nullptr for any other model.
    struct TMotifArrays;
    bool MotifArrays(TMotifArrays& Out) const;
    // A/B and connection clicks act only on an active slot whose switch is on, with a song loaded,
    // MotifDSPsEnabled on and a Motif XS or XF on port 0.
    bool MotifPartOpen(int Part, TMotifArrays& Arrays) const;
    void SetLed(int Part, bool Lit);
    void ShowPrintPreview();
};

extern TPatchesForm* PatchesForm;
