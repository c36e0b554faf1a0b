#pragma once
// Waiting for its own module: the window exists from the start so other code can reach it.
#include <QWidget>
#include <array>

class QLabel;
class TVoiceBrowsers;
struct TSongFields;

class TPatchesForm : public QWidget
{
    Q_OBJECT
public:
    // Song: the song the window shows and follows; without one it follows nothing.
    explicit TPatchesForm(TSongFields* Song = nullptr, QWidget* Parent = nullptr);
    void FormCreate();

    // Voice label of each channel 0-15 ("L_Patch00" ..); disabled while the channel is not in use.
    std::array<QLabel*, 16> L_Patch{};
    // Channel number of each channel ("L_MidiChannel00" ..).
    std::array<QLabel*, 16> L_MidiChannel{};

    // The browsers the overview opens; set by the main window.
    TVoiceBrowsers* Browsers = nullptr;
    // The slot whose browser the overview opened; -1 when none (a browser's close sets it).
    int DisplayedMidiIndex = -1;
    // On only while a browser is prepared in order to be shown.
    bool ShowInstrumentPatches = false;
    // Prepares the browser of the slot's instrument for slot MidiIndex (0-15), then ShowPatchForm.
    void DisplayInstrumentPatches(int MidiIndex);
    // Shows the browser of InstrumValue in front and hides every other browser.
    void ShowPatchForm(int InstrumValue);
};

extern TPatchesForm* PatchesForm;
