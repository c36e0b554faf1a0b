// Loading speed: a file of many tracks and notes through the load chain, once without windows and
// once as the program's open command runs it, with the main window's steps.
#include "app/QV_Main.h"
#include "app/QV_Start.h"
#include "platform/ScriptedDialogs.h"
#include "playback/QV_MidiPlayer.h"
#include "song/QV_MidiFunctions.h"
#include "song/QV_SongFields.h"
#include "support/SmfBuilder.h"
#include "support/TempRegistry.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
TBytes BigSong(int Tracks, int NotesPerTrack)
{
    TSmfBuilder Builder(480);
    Builder.Track(TTrackBytes().Meta(0, 0x51, std::string("\x07\xA1\x20", 3)).End(0));
    for (int T = 0; T < Tracks; ++T) {
        TTrackBytes Track;
        const auto Ch = static_cast<std::uint8_t>(T % 16);
        Track.Ev(0, {static_cast<std::uint8_t>(0xC0 | Ch), 1});
        for (int N = 0; N < NotesPerTrack; ++N) {
            const auto Key = static_cast<std::uint8_t>(36 + N % 48);
            Track.Ev(N == 0 ? 0 : 60, {static_cast<std::uint8_t>(0x90 | Ch), Key, 100});
            Track.Ev(60, {static_cast<std::uint8_t>(0x80 | Ch), Key, 0});
        }
        Builder.Track(Track.End(0));
    }
    return Builder.Bytes();
}

void BM_LoadSong(benchmark::State& State)
{
    const TBytes Bytes = BigSong(16, static_cast<int>(State.range(0)));
    const AByte Data(Bytes.begin(), Bytes.end());
    TScriptedDialogsGuard Dialogs;
    TMidiPlayer Player;
    MidiPlayer = &Player;
    for (auto _ : State) {
        auto Song = std::make_unique<TSongFields>();
        TMidiFunctions Functions(*Song);
        benchmark::DoNotOptimize(Functions.LoadMidiFileData(Data));
    }
    MidiPlayer = nullptr;
    State.SetItemsProcessed(State.iterations() * 16 * State.range(0) * 2);
}
BENCHMARK(BM_LoadSong)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

// The open command itself: tear-down of the previous song, the file read and the chain with the
// window steps.
void BM_OpenSong(benchmark::State& State)
{
    const TBytes Bytes = BigSong(16, static_cast<int>(State.range(0)));
    TTempRegistry Registry;
    QTemporaryDir Dir;
    const QString Path = Dir.filePath("big.mid");
    QFile File(Path);
    if (!File.open(QIODevice::WriteOnly)) {
        State.SkipWithError("cannot write the song file");
        return;
    }
    File.write(reinterpret_cast<const char*>(Bytes.data()), static_cast<qint64>(Bytes.size()));
    File.close();
    TScriptedDialogsGuard Dialogs;
    TApplicationObjects Objects;
    Objects.CreateAll();
    for (auto _ : State)
        MainForm->OpenMidiFile(Path, false);
    if (!MainForm->MidiFileLoaded)
        State.SkipWithError("the song did not load");
    State.SetItemsProcessed(State.iterations() * 16 * State.range(0) * 2);
}
BENCHMARK(BM_OpenSong)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
