#pragma once
// The drum-kit editor window: one design for the main drum window, fixed to MIDI channel 10, and
// the second and third windows, whose channels each load chooses. The named window classes are
// thin classes over this one.
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

class QLabel;
struct TDrumSetNames;
struct TSongFields;
class QSlider;

struct TDrumKitProfile
{
    const char* ObjectName;
    // The main window: fixed to channel 10, reads only the set-up before the song's first note and
    // keeps later parameter changes where they are.
    bool MainWindow = false;
};

class TDrumKitForm : public QWidget
{
    Q_OBJECT
public:
    TDrumKitForm(const TDrumKitProfile& Profile, TSongFields* Song, QWidget* Parent);
    const TDrumKitProfile Profile;
    TSongFields* const Song;   // nullptr: no song to edit

    static constexpr int Rows = 20;   // drum notes per page

    int DrumMidiChannel = 16;         // channel 0-15 the window serves; 16 = none
    int DrumTrackNumber = 0;          // track that holds the channel's drum part
    bool ForceToChannel10 = false;    // the channel is shown (and saved) as channel 10
    std::uint8_t DisplayMode = 1;     // 1: the velocity column is shown
    bool DrumSolo = false;
    QString DrumSetName;
    // Bank select MSB, LSB and program of the rows laid out last; -1 forces a rebuild.
    std::int8_t LastCtrl00 = -1;
    std::int8_t LastCtrl32 = -1;
    std::int8_t LastPatch = -1;
    int LastPage = -1;
    bool ForceUpdate = false;
    bool UpdatingSliders = false;
    // Note shown in each row, -1 for a hidden row.
    std::array<int, Rows> RowNote{};

    QWidget* Panel_Ambient = nullptr;        // Genos2 ambient drums; height 0 hides it
    QSlider* Dr_AmbientDepth = nullptr;      // 0-127
    QLabel* L_AmbientDepthValue = nullptr;
    QLabel* L_DrumSetName = nullptr;
    QLabel* L_MidiChannel = nullptr;
    QLabel* L_Reset = nullptr;
    QLabel* L_Solo = nullptr;
    QLabel* L_Level = nullptr;
    QLabel* L_LowPass = nullptr;
    QLabel* L_Pitch = nullptr;
    QLabel* L_Reverb = nullptr;
    QLabel* L_Velocity = nullptr;            // column header
    QLabel* Switch = nullptr;                // page button; property "Tag" is the page, 0 first
    std::array<QLabel*, Rows> L_DrumName{};
    std::array<QSlider*, Rows> TB_Velocity{};
    std::array<QLabel*, Rows> L_Velocities{};   // "L_Velocity00" .. "L_Velocity19"
    std::array<QLabel*, Rows> Peak{};           // "Peak00" .. "Peak19"; property "Lit"

    // Design pixels (96 per inch) to pixels of the monitor under the window's top-left corner.
    int DPICalc(int cNumber) const;
    // The window's channel's NRPN and RPN set-up moved out of the song into its drum settings, and
    // written back as one block on DrumTrackNumber.
    void ReadAndRemoveDrumsNRPNsRPNs();
    void InsertDrumsNRPNsRPNs();
    // Kit and note names of a kit (bank MSB, LSB, program) on channel Channel, from the voice
    // browser of the channel's instrument; set by the program. Without it the kit is named by the
    // channel's voice name and the notes by their numbers.
    std::function<TDrumSetNames(int Channel, int Ctrl00, int Ctrl32, int Patch)> KitNames;
    // Kit name and one row per drum note played (with a mean velocity) on the current page, when
    // the bank select, program or page changed since the last layout or ForceUpdate is set.
    void UpdateDrumsNames(int Ctrl00, int Ctrl32, int Patch);
    // Each shown row's slider and label: the note's mean velocity plus its offset.
    void UpdateDrumsVelocity();
    int Page() const;

private:
    void Dr_AmbientDepthChange(int Value);
};
