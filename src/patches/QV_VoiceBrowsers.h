#pragma once
// The name lookups every voice browser offers, and each instrument value's browser instance; and
// the voice browsers of the routed instruments, one per browser class, made when first needed and
// kept (hidden when not in use) until the program ends.
#include <QString>
#include <cstdint>
#include <map>
#include <memory>

class TVoiceBrowserNames
{
public:
    virtual ~TVoiceBrowserNames() = default;
    // The voice channel slot MChannel (0-15) plays now, from the slot's bank selects, program and
    // drum mark; may repair the slot and its events (AutoProgChange).
    virtual QString PatchName(int MChannel) = 0;
    // The voice (or drum kit) that bank MSB, bank LSB and program select on the browser's model;
    // -1 for a bank value the song did not set. Unlisted combinations answer the browser's own text.
    // (Seven Yamaha browsers call the voice lookup ProgramChangeNames; they implement it here.)
    virtual QString ProgramChangeName(std::int8_t Msb, std::int8_t Lsb, std::int8_t Patch) = 0;
    virtual QString DrumsChangeName(std::int8_t Msb, std::int8_t Lsb, std::int8_t Patch) = 0;
};

// The instrument value whose browser answers for InstrumValue: itself for 1-108, else 0 (General
// MIDI).
int DispatchValue(int InstrumValue);
// The browser of instrument value Value (0-108), or nullptr while it does not exist (also for a
// value out of range).
TVoiceBrowserNames* VoiceBrowserInstance(int Value);
// A browser registers itself when it is made and passes nullptr when it goes.
void SetVoiceBrowserInstance(int Value, TVoiceBrowserNames* Browser);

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
    // The browser of instrument value Value itself (0-108): nullptr while it has not been made, and
    // for a model whose own browser is not built yet (the General MIDI stand-in is not its browser).
    TVoiceBrowser* Own(int Value) const;
    // Opening a song: the browser of every routed port's instrument is made, or hidden if it exists.
    void CreateForRouting();
    void HideAll();
    // Shown (may be nullptr) comes to the front; every other browser is hidden.
    void ShowOnly(TVoiceBrowser* Shown);
    TVoiceBrowser* VisibleBrowser() const;
    // The instrument value of slot MidiIndex's output port.
    int SlotInstrument(int MidiIndex) const;

    // The voice of slot MidiIndex by the browser instance of its port's instrument (DispatchValue):
    // "???" when the slot has no program or that browser does not exist; may repair the slot (see
    // TVoiceBrowser::PatchName). A slot outside 0-15 or a port above 99 raises ERangeError.
    QString PatchName(int MidiIndex);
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
