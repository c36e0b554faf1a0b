#pragma once
// The main window's mixer: the 16 channel strips (one strip core made 16 times), the active
// channel with its controller panel, the master fader and reset, the velocity range editor, mute
// and solo, the loop panel and the recording controls. The handlers keep their form names; the
// main window forwards the routines other windows call (SetMidiChannel, DoSolo, ...).
#include "song/QV_SongFwd.h"

#include <QObject>
#include <QString>
#include <array>
#include <string>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QAction;
class QEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QSlider;
class QTimer;
class QWidget;
class TBitmapButton;
class TMainForm;
class TMidiPlayer;
class TRangeSlider;
struct TSongFields;

// The controls of one strip; Tag of each is the strip index 0-15.
struct TChannelStrip
{
    int Index = 0;
    QLabel* L_MChannel = nullptr;      // the display's marker of the active strip
    QPushButton* Btn_Mute = nullptr;
    QPushButton* Btn_Solo = nullptr;
    QPushButton* Btn_Rec = nullptr;
    QLabel* L_MidiChannel = nullptr;   // the strip's output channel 1-16 as text
    QSlider* TB_Volume = nullptr;
    QLabel* FL_Volume = nullptr;
    QLabel* L_Velocity = nullptr;        // the velocity offset the player adds to note-ons
    TBitmapButton* TransposeMinus = nullptr;   // octave shift down, up
    TBitmapButton* TransposePlus = nullptr;
    QProgressBar* Vol1Gauge = nullptr;   // level gauge of the full-size window
    QProgressBar* Vol2Gauge = nullptr;   // level gauge of the compact window

    // Makes the strip's controls on Panel at the strip's column.
    void Create(QWidget* Panel, int StripIndex);
    // The output MIDI channel 0-15 read from the channel label.
    int OutChannel() const;
};

// One row of the controller panel: controller number, its slider and value label, the value
// shown when the strip has no event of that controller.
struct TControllerRow
{
    int Controller = 0;
    int Default = 0;
    QSlider* Slider = nullptr;
    QLabel* Value = nullptr;
};

// The GS delay time in ms of slider position 70-115; 0 outside.
int DelayTimeMs(int Position);
// The GS parameter change (without F0, with checksum and F7) of the delay time (40 01 52) or the
// delay feedback (40 01 59) at Value 0-127.
std::string GSDelayMessage(bool Feedback, int Value);

// Design height of the controller panel for instrument value Value (0-108) of a port.
int ControllerPanelHeight(int Value, bool AutoSysex);

// Part-EQ values of one channel for the main instrument's part-EQ window, read from the SysEx
// events of the channel's record. A slider whose event is unbound or too short to hold the byte
// read is left out, never read.
enum class TPartEQMapping { Yamaha, MotifES, MotifXS, Korg, Integra7, Integra7Route };
struct TPartEQValues
{
    std::vector<std::pair<QString, int>> Sliders;   // slider name and position, in setting order
    std::optional<QString> OutputAssign;            // caption of L_OutputAssign
};
TPartEQValues ReadPartEQ(TPartEQMapping Mapping, std::span<const PtrMidiEvent> Entries);

// Master fader: the new position of a channel fader from the snapshots at the drag's start.
// Reference is the snapshot of the reference strip (above 0); Snapshot -1 or 0 means no volume.
std::optional<int> MasterFaderPosition(int Reference, int Snapshot, int Master);

// Loop points in milliseconds for StartMeasure and LengthMeasures over the song's time zones.
// Start is at or beyond the song's end: StartAtSongBegin. End beyond the end: EndAtSongEnd.
struct TLoopTimes
{
    int Start = 0;
    int End = 0;
    bool StartAtSongBegin = false;
    bool EndAtSongEnd = false;
};
TLoopTimes CalculateLoopTimes(const TSongFields& Song, int StartMeasure, int LengthMeasures, int SongLength);

// Velocity of a note-on of source velocity Org mapped from Org range onto the target range,
// always 1-127. Random draws 0 .. NewRange-1 when the source range is 0.
int RemapVelocity(int Org, int OrgMin, int OrgRange, int NewMin, int NewRange, int Random);

class TMixer : public QObject
{
    Q_OBJECT
public:
    explicit TMixer(TMainForm& Form);
    ~TMixer() override;

    // The strips on Panel; the main window's strip arrays point at their controls.
    void CreateStrips(QWidget* Panel);
    // The controls beside the strips, once the main window's panels exist; connects everything.
    void CreateControls();
    void SetEnglishTexts();

    std::array<TChannelStrip, 16> Strips;
    // The gauge the level meter of strip Strip (0-15) drives: the compact one while shown.
    QProgressBar* LevelGauge(int Strip) const;

    // --- Active channel and controller panel ---
    void SetMidiChannel(int MidiIndex);
    void SetControllerPanelHeight(int MidiOutIndex);
    std::array<TControllerRow, 9> ControllerRows{};   // pan, expression, reverb, chorus, 71-74, 94
    // A controller slider moved (row 0-8): the value shows, goes into the active strip's state and
    // the song's event, and is sent now or left pending for the next start. A strip without an
    // event of that controller only shows it.
    void TB_ControllerChange(int Row);
    void TB_PanoramaMouseUp();
    // The GS delay sliders: the message goes into the song's event (when the song has one) and to
    // port 0 now, or waits as the player's pending SysEx.
    void DelayTimeSysexChange();
    void DelayFeedbackSysexChange();
    QSlider* TB_Panorama = nullptr;
    QSlider* TB_Expression = nullptr;
    QSlider* TB_Reverb = nullptr;
    QSlider* TB_Chorus = nullptr;
    QSlider* TB_Controller71 = nullptr;
    QSlider* TB_Controller72 = nullptr;
    QSlider* TB_Controller73 = nullptr;
    QSlider* TB_Controller74 = nullptr;
    QSlider* TB_Controller94 = nullptr;
    QSlider* DelayTimeSysex = nullptr;
    QSlider* DelayFeedbackSysex = nullptr;

    // --- Channel menu and channel swap ---
    // A click on a strip's channel label opens the menu of MIDI channels for a strip that plays
    // and is no drum part; choosing another channel redirects the strip there.
    void L_MidiChannel00Click(int Strip);
    void PM_MidiChannelClick(int Channel);
    // Gives the strip SwapChannels_MidiIndex (on From) channel To and the strip that played on To
    // channel From, with their labels and hints. When that strip has notes the user is asked first
    // and the song counts as changed; stopped, the channels are silenced at the next start.
    void SwapChannels(int From, int To);
    QMenu* PopupMenu_Channels = nullptr;
    std::array<QAction*, 16> PM_MidiChannel{};   // none for channel 10
    int SwapChannels_MidiIndex = 0;
    int PopupChannel = 0;                          // the channel the menu was opened for

    // --- Faders, master fader, reset ---
    void TB_Volume00Change(int Strip);
    void TB_Volume00MouseDown(int Strip, Qt::MouseButton Button);
    void TB_Volume00MouseUp();
    void FL_Volume00DblClick(int Strip);
    void TB_MasterVolMouseDown();
    void TB_MasterVolChange();
    void TB_MasterVolMouseUp();
    void Btn_ResetClick();
    void DisplayVolume(int MidiChannel, int Value);
    // Show a value the song already holds: nothing is written or sent.
    void ShowVolumeFader(int Strip, int Value);
    void ShowControllerSlider(int Controller, int Value);
    // The "REC" lamp lights for input: Tag 1 after a note-off, 10 after other messages.
    void ShowInputActivity(int Tag);
    QSlider* TB_MasterVol = nullptr;
    TBitmapButton* Btn_Reset = nullptr;
    QPushButton* Img_ResetBack = nullptr;
    std::array<std::int8_t, 16> SliderSnapshot{};
    // Each strip's volume into SliderSnapshot (-1 without a volume event); the reference strip,
    // the first with the largest value above 0, or -1 when no strip has a volume.
    int TakeVolumeSnapshot();
    // Master volume from the keys: the snapshot when Ctrl goes down, then Ctrl+Up (+1) or
    // Ctrl+Down (-1) moves every strip in proportion to the reference strip.
    void MasterVolumeSnapshot();
    void MasterVolumeStep(int Direction);
    int MasterVolumeMaxIdx = -1;
    int MasterVolumeDelta = 0;
    // Sleeps of the reset's pacing; tests replace it.
    std::function<void(int Ms)> Sleep;

    // --- Velocity offset and octave shift of the strips ---
    // Without Ctrl: holding the left (down) or right (up) button steps the offset after 700 ms and
    // then every 100 ms, within -127 to 127. With Ctrl: the velocity range editor of the strip.
    void L_Velocity00MouseDown(int Strip, Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers);
    void L_Velocity00MouseUp();
    void VelocityTimerTimer();
    // Typing an offset (-128 to 127) into the edit laid over the strip's label.
    void L_Velocity00DblClick(int Strip);
    void E_VelocityChange(const QString& Text);
    void E_VelocityKeyPress(int Key);   // 13 takes the text, 27 drops it
    void E_VelocityExit();
    // The strip's offset (clamped to -128..127) into the player and onto its label.
    void SetVelocityOffset(int Strip, int Offset);
    QLineEdit* E_Velocity = nullptr;
    QTimer* VelocityTimer = nullptr;
    int VelocityDelta = -1;
    int ActiveVelocityField = 0;        // strip + 1 being typed into; 0 none
    QString VelocityEditBackup;         // the last text of the edit that passed the filter
    QString VelocityEditOnEntry;        // the offset when typing began
    bool EverythingOK = false;          // the edit closes without restoring VelocityEditOnEntry
    // Octave buttons: ManualTransposeArray of the strip -1, 0 or +1 on top of the global transposition.
    void TransposeMinus00MouseDown(int Strip);
    void TransposePlus00MouseDown(int Strip);
    void TransposeMinus00MouseUp(int Strip);
    void TransposePlus00MouseUp(int Strip);
    // Every strip's octave buttons from ManualTransposeArray (after a load).
    void ShowOctaveButtons();

    // --- Velocity range editor ---
    void VelocityRangeSliderMaxPosChange(int Value);
    void VelocityRangeSliderMinPosChange(int Value);
    void Btn_CloseVelocityEditorClick();
    void UpdateEventListTimerTimer();
    QWidget* VelocityEditor = nullptr;
    TRangeSlider* VelocityRangeSlider = nullptr;
    QLabel* L_VelocityNewMax = nullptr;
    QLabel* L_VelocityNewMin = nullptr;
    QLabel* Sh_VelocityOrgMax = nullptr;
    QLabel* Sh_VelocityOrgMin = nullptr;
    QLabel* Sh_VelocityOrgMean = nullptr;
    QLabel* L_VelocityEditorCh = nullptr;
    QLabel* L_VelocityEditorMidiCh = nullptr;
    QPushButton* Btn_CloseVelocityEditor = nullptr;
    QTimer* UpdateEventListTimer = nullptr;

    // --- Mute and solo ---
    void Btn_Mute00MouseDown(int Strip, Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers);
    void Btn_Solo00MouseDown(int Strip, Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers);
    void DoMute(int MidiIndex);
    void DoSolo(int MidiIndex);
    void UpdateMuteButtons();
    void UpdateSoloButtons(int MidiIndex);
    // The mute and solo pictures and the mute buttons' enabled state from the flags of all 16.
    void RedrawMuteAndSolo();

    // --- Loop panel ---
    void Btn_LoopClick();
    void E_LoopStartChange();
    void E_LoopLengthChange();
    void Btn_ActivateLoopMouseDown();
    void Btn_ActivateLoopMouseUp();
    void CalculateLoopPoints();
    void L3_ActiveInstrumentDblClick();
    TBitmapButton* Btn_ActivateLoop = nullptr;
    QWidget* Panel_Loop = nullptr;
    QTimer* LoopPanelTimer = nullptr;   // its Tag: 0 opening, 1 closing
    void LoopPanelTimerTimer();
    // Waits while the tick has a tempo change to apply; tests replace it.
    std::function<void(int Ms)> TempoWait;

    // --- Recording controls ---
    void Btn_Rec00MouseDown(int Strip, Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers);
    void L_RecMouseDown(Qt::MouseButton Button);
    void PMRT_NullClick(QAction* Item);
    void PMRM_MixClick(QAction* Item);
    void MidiInMonitorTimerTimer();
    void L_Octave2Click();
    QLabel* L_Rec = nullptr;
    QTimer* MidiInMonitorTimer = nullptr;
    QMenu* PopupMenu_RecTranspose = nullptr;
    QAction* PMRT_Info = nullptr;
    std::array<QAction*, 5> PMRT_Items{};   // -24, -12, 0, +12, +24
    std::array<int, 16> RecTranspose{};
    int RecMidiTrackIdx = 0;
    bool MidiInputStarted = false;
    bool MidiInputMonitor = false;
    bool RemoteControl = false;
    // The chosen MIDI input's device number, -1 none (waiting for the player's input to keep it).
    int MidiInputDeviceID() const;

private:
    TMainForm& Form;
    TSongFields& Song;
    // Sends a channel message of strip Strip; PluginAlways for mute and solo. False: not sent.
    bool SendToStrip(int Strip, std::uint8_t Status, std::uint8_t Data1, std::uint8_t Data2, bool PluginAlways);
    int StripPort(int Strip) const;
    // B9h when a drum-kit editor plays strip Strip forced to channel 10, else Bx of Channel.
    static std::uint8_t ControlStatus(int Strip, int Channel);
    void Silence(int Strip);
    void FocusDummy();
    void OctaveMouseDown(int Strip, bool Up);
    void OctaveMouseUp(int Strip, bool Up);
    void ShowVelocityEditor(int Strip);
    // While playing: all sound and notes off on Channel through PortStrip's port, then the bank,
    // program and controller values of ValuesStrip (none when -1).
    void ResetChannel(int PortStrip, int Channel, int ValuesStrip);
    void MoveEffectParts(bool Exchange);
    // A mute or solo click on Strip goes on: a song is loaded (else it says so) and the channel is used.
    bool StripAccepts(int Strip);
    // Recording needs a chosen MIDI input; false after saying which is missing.
    bool InputChosen();
    void TargetRangeChanged(int Value, bool Upper);
    void SetLooping(bool On);
    void ApplyPartEQ();
    void RemapChannel(int Channel);
    void RewriteEventListCell(PtrMidiEvent E);
    // Controller value V of strip Strip into its state and the song's event (switched on when it
    // was off); the event, or nullptr when the song has none.
    PtrMidiEvent WriteControllerValue(int Strip, int Controller, int V);
    void ShowRecButtons();
    // Opens the player's input with Handler bound; false after saying why it could not.
    bool OpenMidiInput(void (TMidiPlayer::*Handler)());
    void CloseMidiInput();
    bool FReferenceValid = false;
};

// Runs a handler at the edge of the event loop: an error of our own (a strip label that is not a
// channel number) is reported and stops only this handler.
void RunTrapped(const std::function<void()>& Handler);

// The strips' own mouse events: Qt's buttons report clicks only, the handlers need the button.
class TStripMouseFilter : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    std::function<void(QObject* Target, Qt::MouseButton, Qt::KeyboardModifiers)> OnPress;
    std::function<void(QObject* Target)> OnRelease;
    std::function<void(QObject* Target)> OnDoubleClick;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
};
