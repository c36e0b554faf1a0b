#pragma once
// The on-screen keyboard: 18 keys (C to F of the next octave) played by mouse or computer keys on
// one channel of the song. Its key handlers are also the program-wide keys: every window passes
// the keys it does not use to FormKeyDown, FormKeyPress and FormKeyUp, shown or not.
#include <QWidget>
#include <array>
#include <functional>

class QKeyEvent;
class QLabel;
class QPushButton;
class QSpinBox;
struct TSettingsFields;

// Windows virtual-key codes the key handlers take (letters are their capitals' codes).
namespace VK
{
inline constexpr int Return = 13, Shift = 16, Control = 17, Menu = 18, Escape = 27, Space = 32;
inline constexpr int Prior = 33, Next = 34, Left = 37, Up = 38, Right = 39, Down = 40, Insert = 45;
inline constexpr int Add = 107, Subtract = 109, F1 = 112, F12 = 123;
inline constexpr int OemUmlautO = 192, OemUmlautA = 222;   // Ö and Ä on a German layout
}

// The Windows virtual-key code of a Qt key, as the keyboard layout in use gives it: on a German
// layout Ö is 192 and Ä 222, on a US layout ` is 192 and ' 222. 0 for a key without one.
int VirtualKeyOf(const QKeyEvent& Event);

// True when the second or third drum editor serves channel slot MidiIndex with its channel forced
// to 10: the slot's messages then go out on channel 10 whatever its strip shows.
bool DrumEditorForcesChannel10(int MidiIndex);

// Main-window commands the program-wide keys run.
enum class TKeyCommand {
    PlayButtonClick, StopButtonClick, RecButtonMouseDown, PMH_ManualClick, PMF_MidifileOpenClick,
    PMF_MidifileSaveClick, PMF_MidifileSaveAsClick, PME_ListEditorClick, PME_KeyEditorClick,
    PME_CopyTrackClick, PME_CopyRangeClick, PME_DeleteTrackClick, PME_DeleteRangeClick,
    PME_MoveTrackClick, PME_TransposeRangeClick,
    PMS_ShowSettingsClick,         // the settings dialog keeps its page
    PMS_ShowSettingsMidiPage,      // the settings dialog, then its MIDI page
    Btn_SwitchDesignClick,
};

// What the program-wide keys reach of the main window, filled by the main window at start (tests
// fill what they watch). An empty function does nothing.
struct TKeyTarget
{
    std::function<void(TKeyCommand)> Run;
    // The transport: whether its winding timer runs; Wind(1) and Wind(-1) show the forward or back
    // button pressed and start winding, Wind(0) shows both released and stops it.
    std::function<bool()> TransportTimerRunning;
    std::function<void(int Direction)> Wind;
    // Moves the song-position slider (milliseconds); while stopped that locates the song.
    std::function<void(int Position)> SetTrackBar;
    // The main window's modifier flags; nullptr keeps them here.
    bool* CtrlKeyPressed = nullptr;
    bool* ShiftKeyPressed = nullptr;
    int TransportDirection = 0;      // 1 forward, -1 back, 0 none
    bool PlayingBeforeSeek = false;  // playback was stopped for the winding

    void Command(TKeyCommand C) const
    {
        if (Run)
            Run(C);
    }
    bool& Ctrl() { return CtrlKeyPressed ? *CtrlKeyPressed : FCtrl; }
    bool& Shift() { return ShiftKeyPressed ? *ShiftKeyPressed : FShift; }

private:
    bool FCtrl = false, FShift = false;
};

extern TKeyTarget KeyTarget;

class TVirtualKeysForm : public QWidget
{
    Q_OBJECT
public:
    // Song: the song and settings the keys play and store; without one nothing is sent.
    explicit TVirtualKeysForm(TSettingsFields* Song = nullptr, QWidget* Parent = nullptr);
    void FormCreate();

    int MidiIndex = 0;       // channel slot 0-16; its Realtime entry gives the port
    int MidiChannel = 0;     // MIDI channel 0-15 of the status bytes
    int PlayOctave = 0;      // -3 to +3
    std::array<bool, 128> NotesArray{};   // notes this window switched on and not yet off
    bool ShowMessage = true;              // the open-port message has not been shown yet
    int ButtonBitmapIndex = 0;            // face of the three buttons for the screen scale

    // 28 key labels (Tag = note at octave 0), 18 marks and 18 computer-key captions, by note from C.
    std::array<QLabel*, 18> KeyOn{};
    std::array<QLabel*, 18> L_Key{};
    std::array<QLabel*, 28> KeyLabels{};
    QSpinBox* E_Velocity = nullptr;
    QLabel* L_Octave = nullptr;
    QPushButton* Btn_OctaveMinus = nullptr;
    QPushButton* Btn_OctavePlus = nullptr;
    QPushButton* Btn_Reset = nullptr;

    void SendNoteOn(int Note, int Velocity);
    void SendNoteOff(int Note);
    void SendAllNotesOff();
    // Dpi 0: the resolution of the window's screen.
    void UpdateButtonBitmaps(int Dpi);
    // Points the keyboard at a channel (the active strip or a prepared voice browser).
    void SetChannel(int Index, int Channel);

    void Btn_OctaveMinusClick();
    void Btn_OctavePlusClick();
    void Btn_ResetClick();
    void E_VelocityChange();
    void KeyB_CMouseDown(QLabel* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift);
    void KeyB_CMouseUp(QLabel* Sender);

    // Key is a virtual-key code (a character for FormKeyPress); set to 0 when the key was used.
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void FormKeyPress(QObject* Sender, QChar& Key);
    void FormKeyUp(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    // A window's unused key press or release, passed on as the three handlers take it. Auto-repeated
    // releases are dropped: a held key is one press.
    void PassKeyPress(QObject* Sender, QKeyEvent* Event);
    void PassKeyRelease(QObject* Sender, QKeyEvent* Event);

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void keyReleaseEvent(QKeyEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    TSettingsFields* FSong = nullptr;
    bool SongLoaded() const;
    int Port() const;
    int Status(int Kind) const;
    void ShowMark(int Note, bool On);
    void ShowOctave();
};

// The program's keyboard, made at start.
extern TVirtualKeysForm* VirtualKeysForm;
