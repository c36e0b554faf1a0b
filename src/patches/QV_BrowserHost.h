#pragma once
// What a voice browser asks of the windows around it: the main window, the mixer's strips, the
// patch overview, the drum-kit editors, the event list and the on-screen keyboard. The program
// connects it to those windows; every call does nothing by default, so a browser also runs alone.
#include <array>

class QKeyEvent;
class QObject;
class TDrumKitForm;
class TRevoicerForm;

class TBrowserHost
{
public:
    virtual ~TBrowserHost() = default;

    // Shows the slot's (0-15) new voice name wherever the slot's voice is shown.
    virtual void DisplayPatchName(int MidiIndex) {}
    // The song changed since the last automatic backup (or, with false, counts as backed up).
    virtual void SetAutoBackupChanged(bool Changed) {}
    // Refreshes the event list when it shows a track.
    virtual void UpdateDisplayedEvents() {}
    // The patch overview no longer shows a browser (its DisplayedMidiIndex becomes -1).
    virtual void BrowserClosed() {}

    // Solo and mute: the slot becomes the active channel; the strips' buttons show the state.
    virtual void SetMidiChannel(int MidiIndex) {}
    virtual void UpdateSoloButtons(int MidiIndex) {}
    virtual void UpdateMuteButtons() {}
    // The 16 mute buttons are usable outside solo mode only.
    virtual void EnableMuteButtons(bool Enabled) {}

    // The three drum-kit editors in the order main, second, third; nullptr for one not made.
    virtual std::array<TDrumKitForm*, 3> DrumEditors() { return {}; }
    // Rebuilds the menu captions of drum-kit editor Editor (0 main, 1 second, 2 third).
    virtual void UpdateDrumEditorMenu(int Editor) {}

    // Keys the browser does not handle itself go to the on-screen keyboard.
    virtual void ForwardKey(QObject* Sender, QKeyEvent* Event, bool Press) {}
    // The on-screen keyboard plays on this channel and slot from octave 0.
    virtual void BindVirtualKeys(int MidiChannel, int MidiIndex) {}

    // First-note button: moves the song position to TimeMs, stopping and restarting playback
    // when it plays. NextNoteTime: the first note-on of the channel after the position, or the
    // song length when there is none.
    virtual void MoveSongPosition(int TimeMs) {}
    virtual int NextNoteTime(int MidiChannel) { return 0; }

    // Whether the revoicer window is visible (the preparation shows Btn_SaveToRevoicer then).
    virtual bool RevoicerVisible() { return false; }
    // The revoicer window that takes the browsers' saved choices; nullptr when there is none.
    virtual TRevoicerForm* Revoicer() { return nullptr; }
};
