#pragma once
// The controller overview: one controller number for all 16 channel slots, a slider per slot.
// Moving a slider writes the value into the slot's current event of that controller and sends it
// when the output takes messages now; otherwise the next start of playback sends it.
#include <QWidget>
#include <array>

class QLabel;
class QMenu;
class QAction;
class QSlider;
class TBitmapList;
class TClickImage;
class TSkinPanel;
struct TSettingsFields;

// The ten controllers the window offers, in menu order, with the value a double click resets to.
struct TControllerChoice
{
    int Number;
    const char* Caption;
    int ResetValue;
};
extern const std::array<TControllerChoice, 10> ControllerChoices;
// Reset value of a controller of the list; 0 for any other.
int ControllerResetValue(int Number);

class TControllerForm : public QWidget
{
    Q_OBJECT
public:
    // Song: the song and settings shown; Skin: the main window's bitmaps (both may be nullptr).
    explicit TControllerForm(TSettingsFields* Song = nullptr, const TBitmapList* Skin = nullptr, QWidget* Parent = nullptr);
    void FormCreate();

    int ControllerIndex = 10;   // one of the ten controllers of the list
    int ActiveParameter = 1;    // row 1-16 the arrow keys act on

    TSkinPanel* Panel_Top = nullptr;
    TSkinPanel* Panel_Middle = nullptr;
    TSkinPanel* Panel_ControllerNumber = nullptr;
    TSkinPanel* Panel_Bottom = nullptr;
    QLabel* L_ControllerOverview = nullptr;
    TClickImage* Img_Exit = nullptr;
    QLabel* L_ControllerList = nullptr;
    QLabel* L_ControllerNumber = nullptr;
    std::array<QLabel*, 16> L_MidiIndex{};          // L_MidiIndex00 .. 15
    std::array<QSlider*, 16> MidiCh_CtrlValue{};    // MidiCh00_CtrlValue .. 15, Tag = slot
    std::array<QLabel*, 16> L_MidiIndexValue{};     // L_MidiIndex00Value .. 15, Tag = slot
    QMenu* PopupMenu_ControllerList = nullptr;
    std::array<QAction*, 10> PM_Controller{};       // PM_Controller01 .. 94, Tag = controller

    // Reloads the 16 rows for ControllerIndex; nothing without a loaded song.
    void ShowController();
    void UpdateSkinGUI();

    void Img_ExitClick();
    void Panel_ControllerNumberMouseDown();
    void PM_Controller01Click(QAction* Sender);
    void MidiCh00_CtrlValueChange(int Slot);
    void L_MidiIndex00ValueDblClick(int Slot);
    // Key is a virtual-key code; the window uses every key (the unused ones by passing them on).
    void FormKeyDown(int& Key, Qt::KeyboardModifiers Shift);
    // Pos is relative to the window; Down for the wheel turned towards the user.
    void FormMouseWheel(QPoint Pos, bool Down, Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift);

signals:
    // The window was closed by its exit image or Esc: the main window's button shows it closed.
    void Closed();
    // The value of controller Controller of slot MidiIndex changed in the song; the main window's
    // slider of that controller follows it for the active strip.
    void CtrlValueChanged(int MidiIndex, int Controller, int Value);

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void keyReleaseEvent(QKeyEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    TSettingsFields* FSong = nullptr;
    const TBitmapList* FSkin = nullptr;
    bool SongLoaded() const;
    void ShowValue(int Slot, int Value);
    void RefreshEventList(int Slot);
};

extern TControllerForm* ControllerForm;
