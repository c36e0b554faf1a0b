#pragma once
// The voice browsers of the routed instruments, one per browser class, made when first needed and
// kept (hidden when not in use) until the program ends. Answers voice names by a slot's port: the
// browser of the port's instrument value, the General MIDI browser for values without their own.
#include <QString>
#include <map>
#include <memory>

class QWidget;
class TBrowserHost;
class TMidiPlayer;
class TVoiceBrowser;
struct TDrumSetNames;
struct TSettingsFields;

class TVoiceBrowsers
{
public:
    TVoiceBrowsers(TSettingsFields& Song, TMidiPlayer* Player, TBrowserHost* Host, QWidget* Owner);
    ~TVoiceBrowsers();
    TVoiceBrowsers(const TVoiceBrowsers&) = delete;
    TVoiceBrowsers& operator=(const TVoiceBrowsers&) = delete;

    TMidiPlayer* Player() const { return FPlayer; }

    // The instrument value whose browser serves InstrumValue (0-108): itself or 0.
    static int BrowserValue(int InstrumValue);
    // The browser serving InstrumValue, or nullptr while it has not been made.
    TVoiceBrowser* Find(int InstrumValue) const;
    TVoiceBrowser* Create(int InstrumValue);
    // Opening a song: the browser of every routed port's instrument is made, or hidden if it exists.
    void CreateForRouting();
    void HideAll();
    TVoiceBrowser* VisibleBrowser() const;
    // The instrument value of slot MidiIndex's output port.
    int SlotInstrument(int MidiIndex) const;

    // "???" when the slot has no program or its browser was not made; may repair the slot (see
    // TVoiceBrowser::PatchName).
    QString PatchName(int MidiIndex);
    // Names of a program change of the slot's instrument; they never write.
    QString ProgramChangeName(int MidiIndex, int Ctrl00, int Ctrl32, int Patch);
    QString DrumsChangeName(int MidiIndex, int Ctrl00, int Ctrl32, int Patch);
    // Kit and note names of the kit on the slot's instrument, for the drum-kit editors.
    TDrumSetNames DrumSetNames(int MidiIndex, int Ctrl00, int Ctrl32, int Patch);

    // The main window's solo button: a visible browser serving the slot flips its solo box (which
    // solos); true when it did, false when the strip solos by itself.
    bool ToggleSoloOfVisible(int MidiIndex);
    // Before the routing command moves the active channel: the visible browser of the old port's
    // instrument cancels its choice.
    void CancelVisible(int InstrumValue);

private:
    TSettingsFields& FSong;
    TMidiPlayer* FPlayer;
    TBrowserHost* FHost;
    QWidget* FOwner;
    // By browser value. The browsers are also children of Owner: this object goes first (it is a
    // member of the owner), and deleting a child takes it out of its parent.
    std::map<int, std::unique_ptr<TVoiceBrowser>> FBrowsers;
};
