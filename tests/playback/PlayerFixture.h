#pragma once
// A song, its functions and the program's player on the capture port, for the player's tests.
#include "playback/QV_MidiPlayer.h"

#include "app/QV_Settings.h"
#include "platform/Clock.h"
#include "platform/MidiPorts.h"
#include "platform/ScriptedDialogs.h"
#include "song/QV_MidiFunctions.h"
#include "support/SmfBuilder.h"

#include "playback/QV_PlayerViews.h"

#include <QCoreApplication>
#include <QStringList>
#include <chrono>
#include <thread>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <optional>

// What reached the capture port since the last MidiCapture::Clear.
inline std::vector<TBytes> Captured()
{
    std::vector<TBytes> Out;
    for (const TCapturedMidi& M : MidiCapture::Messages())
        Out.push_back(M.Bytes);
    return Out;
}

// Runs the user-interface thread's events until Done or five seconds passed.
inline bool WaitFor(const std::function<bool()>& Done)
{
    const auto GiveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!Done()) {
        if (std::chrono::steady_clock::now() > GiveUp)
            return false;
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Windows as the player sees them: answers set by the test, and a log of what was shown.
class TTestViews : public TPlayerViews
{
public:
    std::array<int, 3> DrumChannels{16, 16, 16};
    std::array<int, 3> DrumPages{};
    int ShowingTrack = -1;
    int RowCount = 0;
    int CurrentRow = 0;
    int ActiveIndex = -1;
    int ControllerShown = -1;        // the controller window's controller; -1 hidden
    int DisplayedIndex = -1;
    std::optional<TBrowserBackup> Backup;
    std::function<void()> OnPlay, OnStop;
    QStringList Log;

    int DrumMidiChannel(int Editor) const override { return DrumChannels[static_cast<std::size_t>(Editor)]; }
    int DrumPage(int Editor) const override { return DrumPages[static_cast<std::size_t>(Editor)]; }
    void SetDrumPeak(int Editor, int Row, bool Lit) override { Add("Peak", Editor, Row, Lit); }
    void UpdateDrumsNames(int Editor, int Ctrl00, int Ctrl32, int Patch) override
    {
        Add("DrumNames", Editor, Ctrl00, Ctrl32, Patch);
    }
    int EventListShowingTrack() const override { return ShowingTrack; }
    int EventListRowCount() const override { return RowCount; }
    int EventListCurrentRow() const override { return CurrentRow; }
    void EventListShowRow(int Row, bool Scroll) override { Add("Row", Row, Scroll); }
    void DisplayVolume(int Ch, int Level) override { Add("Meter", Ch, Level); }
    void ShowVolumeFader(int Ch, int Value) override { Add("Fader", Ch, Value); }
    void ShowControllerSlider(int Controller, int Value) override { Add("Slider", Controller, Value); }
    int ActiveMidiIndex() const override { return ActiveIndex; }
    bool ControllerWindowShows(int Controller) const override { return Controller == ControllerShown; }
    void ShowController() override { Add("ShowController"); }
    int DisplayedMidiIndex() const override { return DisplayedIndex; }
    std::optional<TBrowserBackup> BrowserBackup(int) const override { return Backup; }
    void DisplayInstrumentPatches(int MidiIndex, bool AsInstrumentPatches) override
    {
        Add("Browser", MidiIndex, AsInstrumentPatches);
    }
    void SetPatchLabel(int Ch, const QString& Name) override { Log << QString("Label %1 %2").arg(Ch).arg(Name); }
    void PlayButtonClick() override
    {
        Add("Play");
        if (OnPlay)
            OnPlay();
    }
    void StopButtonClick() override
    {
        Add("Stop");
        if (OnStop)
            OnStop();
    }
    void ShowInputActivity(int Tag) override { Add("Lamp", Tag); }

private:
    template <class... TArgs>
    void Add(const char* What, TArgs... Args)
    {
        QString Line(What);
        ((Line += ' ' + QString::number(static_cast<int>(Args))), ...);
        Log << Line;
    }
};

class PlayerTest : public ::testing::Test
{
protected:
    std::unique_ptr<TSettingsFields> SongPtr = std::make_unique<TSettingsFields>();
    TSettingsFields& Song = *SongPtr;
    TMidiFunctions Fn{Song};
    std::unique_ptr<TMidiPlayer> Player;
    TScriptedDialogsGuard Dialogs;
    TTestViews Views;

    void SetUp() override
    {
        Song.MidiRouteElements = 1;
        Song.MidiRouting[0].OutputDevID = MidiCaptureDeviceID;
        Player = std::make_unique<TMidiPlayer>(Song);
        Player->SetViews(&Views);
        MidiPlayer = Player.get();
        MidiFunctions = &Fn;
    }
    void TearDown() override
    {
        Player->PlayerTimer.SetEnabled(false);
        Player->SetMidiInputHandler(nullptr);
        MidiPlayer = nullptr;
        MidiFunctions = nullptr;
    }

    void Load(const TBytes& File)
    {
        ASSERT_TRUE(Fn.LoadMidiFileData(AByte(File.begin(), File.end())));
        Player->Stop(false);   // stopped: rewinds every track to its start
        Player->CreateMidiOutputs();
        ASSERT_TRUE(Player->MidiOutputArray[0]->Open());
        MidiCapture::Clear();
    }
    // One tick as the timer runs it, with the clock at Time ms of the song.
    void TickAt(int Time)
    {
        Player->State = stPlaying;
        Player->PlayerTimerTag = 0;
        Player->StartTime = static_cast<std::int64_t>(timeGetTime()) - Time;
        Player->PlayerTimerTimer();
    }
};

