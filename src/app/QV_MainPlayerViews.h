#pragma once
// The program's windows as the player sees them. Windows not built yet keep the do-nothing answers
// of TPlayerViews until their own work fills these in.
#include "playback/QV_PlayerViews.h"

class TDrumKitForm;

class TMainPlayerViews : public TPlayerViews
{
public:
    int DrumMidiChannel(int Editor) const override;
    bool DrumForcedToChannel10(int Editor) const override;
    int DrumPage(int Editor) const override;
    void SetDrumPeak(int Editor, int Row, bool Lit) override;
    void UpdateDrumsNames(int Editor, int Ctrl00, int Ctrl32, int Patch) override;
    int ActiveMidiIndex() const override;
    void DisplayVolume(int Ch, int Level) override;
    void ShowVolumeFader(int Ch, int Value) override;
    void ShowControllerSlider(int Controller, int Value) override;
    void ShowInputActivity(int Tag) override;
    int EventListShowingTrack() const override;
    int EventListRowCount() const override;
    int EventListCurrentRow() const override;
    void EventListShowRow(int Row, bool Scroll) override;
    void EventListFollow(bool On) override;
    bool ControllerWindowShows(int Controller) const override;
    void ShowController() override;
    int DisplayedMidiIndex() const override;
    std::optional<TBrowserBackup> BrowserBackup(int InstrumValue) const override;
    void DisplayInstrumentPatches(int MidiIndex, bool AsInstrumentPatches) override;
    void PlayButtonClick() override;
    void StopButtonClick() override;

private:
    static TDrumKitForm* DrumEditor(int Editor);
};

// The one instance, installed into the player at start.
TMainPlayerViews& MainPlayerViews();
