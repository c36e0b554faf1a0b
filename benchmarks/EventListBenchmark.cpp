// The event list of a long song: opening the list of a track of 136,000 events (the rows, the
// texts of the rows on screen, the painting) and one refresh after an edit. Both are to take at
// most one frame (16 ms). Times are processor time of this process.
#include "app/QV_Settings.h"
#include "editors/QV_EventListModel.h"
#include "editors/QV_ListEditor.h"
#include "platform/ScriptedDialogs.h"
#include "playback/QV_MidiPlayer.h"
#include "song/QV_EventList.h"
#include "song/QV_MidiFunctions.h"
#include "support/SmfBuilder.h"

#include <QApplication>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <memory>
#include <mutex>

namespace {
constexpr int Events = 136000;

// One track of 16 channels: per step a note-on, a controller, a pitch bend and the note-off, so three
// of four events get a row.
TBytes LongTrackSong()
{
    TSmfBuilder Builder(480);
    Builder.Track(TTrackBytes().Meta(0, 0x51, std::string("\x07\xA1\x20", 3)).End(0));
    TTrackBytes Track;
    for (int I = 0; I < Events / 4; ++I) {
        const auto C = static_cast<std::uint8_t>(I % 16);
        const auto Key = static_cast<std::uint8_t>(36 + I % 48);
        Track.Ev(I == 0 ? 0 : 60, {static_cast<std::uint8_t>(0x90 | C), Key, 100});
        Track.Ev(0, {static_cast<std::uint8_t>(0xB0 | C), 11, static_cast<std::uint8_t>(I % 128)});
        Track.Ev(10, {static_cast<std::uint8_t>(0xE0 | C), 0, 0x40});
        Track.Ev(40, {static_cast<std::uint8_t>(0x80 | C), Key, 0});
    }
    Builder.Track(Track.End(0));
    return Builder.Bytes();
}

struct TListFixture
{
    TScriptedDialogsGuard Dialogs;
    std::unique_ptr<TSettingsFields> Song = std::make_unique<TSettingsFields>();
    std::unique_ptr<TMidiFunctions> Functions = std::make_unique<TMidiFunctions>(*Song);
    std::unique_ptr<TMidiPlayer> Player = std::make_unique<TMidiPlayer>();
    std::unique_ptr<TEventListForm> List;

    bool Load()
    {
        MidiPlayer = Player.get();
        MidiFunctions = Functions.get();
        const TBytes File = LongTrackSong();
        if (!Functions->LoadMidiFileData(AByte(File.begin(), File.end())))
            return false;
        List = std::make_unique<TEventListForm>(Song.get());
        List->resize(900, 700);
        List->show();
        return true;
    }
    // What the user sees: the rows, then the view painting the rows on screen.
    void ShowAndPaint(bool Refresh)
    {
        if (Refresh)
            List->UpdateDisplayedEvents();
        else
            List->ShowEventsOnTrack(1);
        List->ASG_EventList->viewport()->repaint();
    }
    ~TListFixture()
    {
        List.reset();
        Song->ClearMidiMemory();
        MidiPlayer = nullptr;
        MidiFunctions = nullptr;
    }
};

void BM_OpenEventList(benchmark::State& State)
{
    TListFixture F;
    if (!F.Load()) {
        State.SkipWithError("the song did not load");
        return;
    }
    for (auto _ : State)
        F.ShowAndPaint(false);
    State.counters["rows"] = F.List->Model->EventRows();
    State.counters["events"] = F.Song->MidiTrack[1].TrkEventCounter;
}
BENCHMARK(BM_OpenEventList)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The same with the window made and shown first, as the first opening of the list does.
void BM_OpenEventListWindow(benchmark::State& State)
{
    TListFixture F;
    if (!F.Load()) {
        State.SkipWithError("the song did not load");
        return;
    }
    for (auto _ : State) {
        F.List = std::make_unique<TEventListForm>(F.Song.get());
        F.List->resize(900, 700);
        F.List->show();
        F.ShowAndPaint(false);
        State.PauseTiming();
        F.List.reset();
        State.ResumeTiming();
    }
}
BENCHMARK(BM_OpenEventListWindow)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_RefreshAfterEdit(benchmark::State& State)
{
    TListFixture F;
    if (!F.Load()) {
        State.SkipWithError("the song did not load");
        return;
    }
    F.ShowAndPaint(false);
    TMyTrack& Track = F.Song->MidiTrack[1];
    int Tick = 0;
    for (auto _ : State) {
        // The edit: a controller inserted in the middle of the song, as the list editor inserts one.
        {
            TSongLockGuard Lock(F.Song->SongLock);
            const PtrMidiEvent E = NewChannelEvent(F.Song->EventPool, 600000 + Tick++ % 1000, 0xB3, 7, 90);
            InsertEventByPosition(Track, E);
        }
        F.ShowAndPaint(true);
    }
    State.counters["rows"] = F.List->Model->EventRows();
}
BENCHMARK(BM_RefreshAfterEdit)->Unit(benchmark::kMillisecond)->MinTime(1.0);
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
