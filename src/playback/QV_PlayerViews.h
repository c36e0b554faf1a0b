#pragma once
// What the player shows in the windows and asks of them. The player names no window: the program
// installs an implementation over its windows; without one (tests, start-up) nothing is shown and
// the windows read as closed. Every call comes on the user-interface thread with the song lock free.
#include <QString>
#include <optional>

// Bank select MSB, LSB and program a voice browser was last prepared with (-1 = none).
struct TBrowserBackup
{
    int CC00 = -1;
    int CC32 = -1;
    int Patch = -1;
    bool operator==(const TBrowserBackup&) const = default;
};

class TPlayerViews
{
public:
    virtual ~TPlayerViews() = default;

    // --- Drum-kit editors: Editor 0 the main one, 1 the second, 2 the third ---
    // Channel 0-15 the editor shows; anything else means none.
    virtual int DrumMidiChannel(int /*Editor*/) const { return 16; }
    // True when the editor plays its channel as channel 10.
    virtual bool DrumForcedToChannel10(int /*Editor*/) const { return false; }
    // 0 while the first page (the channel's first 20 drum notes) is shown, else the second.
    virtual int DrumPage(int /*Editor*/) const { return 0; }
    // Row 0-19 of the page.
    virtual void SetDrumPeak(int /*Editor*/, int /*Row*/, bool /*Lit*/) {}
    virtual void UpdateDrumsNames(int /*Editor*/, int /*Ctrl00*/, int /*Ctrl32*/, int /*Patch*/) {}

    // --- Event list ---
    virtual int EventListShowingTrack() const { return -1; }
    virtual int EventListRowCount() const { return 0; }
    virtual int EventListCurrentRow() const { return 0; }
    // Row becomes the list's playback position; Scroll also scrolls it into the middle of the view.
    virtual void EventListShowRow(int /*Row*/, bool /*Scroll*/) {}
    // Playback started (the list follows the play row while it is shown) or stopped.
    virtual void EventListFollow(bool /*On*/) {}

    // --- Channel strips and controller panel (strip Ch 0-15) ---
    // Level 0-127 on the strip's meter.
    virtual void DisplayVolume(int /*Ch*/, int /*Level*/) {}
    // These only show a value the song already holds: they must not run the control's edit
    // handler, which would change the song again and send the value a second time.
    virtual void ShowVolumeFader(int /*Ch*/, int /*Value*/) {}
    virtual void ShowControllerSlider(int /*Controller*/, int /*Value*/) {}
    // The strip the controller sliders act on; -1 none.
    virtual int ActiveMidiIndex() const { return -1; }

    // --- Controller overview window ---
    // True while the window is visible and shows this controller.
    virtual bool ControllerWindowShows(int /*Controller*/) const { return false; }
    virtual void ShowController() {}

    // --- Patch overview and voice browsers ---
    // The strip whose voice browser is open; negative none.
    virtual int DisplayedMidiIndex() const { return -1; }
    // The backup values of the voice browser of this instrument value; nothing when it was never made.
    virtual std::optional<TBrowserBackup> BrowserBackup(int /*InstrumValue*/) const { return std::nullopt; }
    // Prepares and shows the voice browser of strip MidiIndex; AsInstrumentPatches is the overview's
    // ShowInstrumentPatches during the call.
    virtual void DisplayInstrumentPatches(int /*MidiIndex*/, bool /*AsInstrumentPatches*/) {}
    virtual void SetPatchLabel(int /*Ch*/, const QString& /*Name*/) {}

    // --- Transport and MIDI input lamp ---
    virtual void PlayButtonClick() {}
    virtual void StopButtonClick() {}
    // The "REC" lamp lights; Tag 1 after a note-off, 10 after a note-on (how long it stays lit).
    virtual void ShowInputActivity(int /*Tag*/) {}
};
