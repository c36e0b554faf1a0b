// Loading and saving speed of the song engine against midicsv, the fastest peer: a generated song
// (format 1, 17 tracks, tempo changes, XG SysEx, lyrics) through the whole load chain, warm and in
// a fresh process, its save, its peak memory, and the same song read by midicsv in the same run.
// The ratios and the per-event scaling table are printed at the end.
//   bench_load --first-load FILE   (internal) one load in this fresh process; prints its figures
#include "app/QV_Main.h"
#include "app/QV_Start.h"
#include "platform/ScriptedDialogs.h"
#include "song/QV_EventList.h"
#include "song/QV_MidiFunctions.h"
#include "song/QV_SongFields.h"
#include "support/SmfBuilder.h"
#include "support/TempRegistry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <ctime>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {
double ProcessCpuMs()
{
    timespec T{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &T);
    return T.tv_sec * 1000.0 + T.tv_nsec / 1e6;
}

constexpr int Division = 480;
constexpr int Bar = 4 * Division;
constexpr std::uint8_t XGSystemOn[] = {0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7};

// Tracks 1-16 play one channel each: a name, a voice, volume and pan, then per bar an expression
// change and eight eighth notes; track 1 sings a syllable per beat. Track 0 holds the metre, the
// XG reset and a tempo change every eight bars.
TBytes GeneratedSong(int Bars)
{
    TSmfBuilder Builder(Division);
    TTrackBytes Conductor;
    Conductor.Meta(0, 0x03, "Generated song").Meta(0, 0x58, std::string("\x04\x02\x18\x08", 4));
    Conductor.Sysex(0, TBytes(std::begin(XGSystemOn), std::end(XGSystemOn)));
    for (int B = 0; B < Bars; B += 8) {
        const std::uint32_t Tempo = B % 16 == 0 ? 500000 : 476190;   // 120 and 126 beats per minute
        const char Data[3] = {char(Tempo >> 16), char(Tempo >> 8), char(Tempo)};
        Conductor.Meta(B == 0 ? 0 : 8 * Bar, 0x51, std::string(Data, 3));
    }
    Builder.Track(Conductor.End(Bar * (Bars % 8 == 0 ? 8 : Bars % 8)));
    for (int T = 1; T <= 16; ++T) {
        const auto Ch = static_cast<std::uint8_t>(T - 1);
        TTrackBytes Track;
        Track.Meta(0, 0x03, "Part " + std::to_string(T));
        Track.Ev(0, {static_cast<std::uint8_t>(0xC0 | Ch), static_cast<std::uint8_t>(T * 5)});
        Track.Ev(0, {static_cast<std::uint8_t>(0xB0 | Ch), 7, 100}).Ev(0, {static_cast<std::uint8_t>(0xB0 | Ch), 10, 64});
        std::uint32_t Pending = 0;   // ticks since the last event written
        for (int B = 0; B < Bars; ++B) {
            Track.Ev(Pending, {static_cast<std::uint8_t>(0xB0 | Ch), 11, static_cast<std::uint8_t>(90 + B % 30)});
            Pending = 0;
            for (int N = 0; N < 8; ++N) {
                const auto Key = static_cast<std::uint8_t>(Ch == 9 ? 36 + (N % 3) * 3 : 48 + (B * 8 + N + T) % 24);
                if (T == 1 && N % 2 == 0)
                    Track.Meta(Pending, 0x05, N < 6 ? "la" : B % 2 == 1 ? "la\r" : "la "), Pending = 0;
                Track.Ev(Pending, {static_cast<std::uint8_t>(0x90 | Ch), Key, static_cast<std::uint8_t>(80 + N)});
                Track.Ev(200, {static_cast<std::uint8_t>(0x90 | Ch), Key, 0});
                Pending = 40;
            }
        }
        Builder.Track(Track.End(Pending));
    }
    return Builder.Bytes();
}

// 100,000 events in which every note overlaps the next note of its key by 20 ticks: each one is
// repaired by the overlap check.
TBytes LegatoSong()
{
    constexpr int NotesPerTrack = 3125;
    TSmfBuilder Builder(Division);
    Builder.Track(TTrackBytes().Meta(0, 0x51, std::string("\x07\xA1\x20", 3)).End(0));
    for (int T = 0; T < 16; ++T) {
        const auto Ch = static_cast<std::uint8_t>(T);
        const auto Key = static_cast<std::uint8_t>(48 + T);
        // Each note-on comes 240 ticks after the last; the note before it ends 20 ticks later.
        TTrackBytes Clean;
        Clean.Ev(0, {static_cast<std::uint8_t>(0x90 | Ch), Key, 100});
        for (int N = 1; N < NotesPerTrack; ++N) {
            Clean.Ev(N == 1 ? 240 : 220, {static_cast<std::uint8_t>(0x90 | Ch), Key, 100});
            Clean.Ev(20, {static_cast<std::uint8_t>(0x80 | Ch), Key, 0});
        }
        Clean.Ev(240, {static_cast<std::uint8_t>(0x80 | Ch), Key, 0});
        Builder.Track(Clean.End(0));
    }
    return Builder.Bytes();
}

// The generated files, written once per run into a temporary folder.
class TSongFiles
{
public:
    static TSongFiles& Get()
    {
        static TSongFiles Files;
        return Files;
    }
    QString Plain(int Bars)
    {
        auto& Name = FPlain[Bars];
        if (Name.isEmpty())
            Name = Write(QString("song%1.mid").arg(Bars), GeneratedSong(Bars));
        return Name;
    }
    QString Legato()
    {
        if (FLegato.isEmpty())
            FLegato = Write("legato.mid", LegatoSong());
        return FLegato;
    }

private:
    QString Write(const QString& Name, const TBytes& Bytes)
    {
        const QString Path = FDir.filePath(Name);
        QFile File(Path);
        if (!File.open(QIODevice::WriteOnly)
            || File.write(reinterpret_cast<const char*>(Bytes.data()), qint64(Bytes.size())) != qint64(Bytes.size()))
            std::fprintf(stderr, "cannot write %s\n", qPrintable(Path));
        return Path;
    }
    QTemporaryDir FDir;
    std::map<int, QString> FPlain;
    QString FLegato;
};

// The file's bytes, read the way the open command reads them.
AByte ReadFileBytes(const QString& Path)
{
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly))
        return {};
    AByte Data(static_cast<std::size_t>(File.size()));
    File.read(reinterpret_cast<char*>(Data.data()), qint64(Data.size()));
    return Data;
}

// The open command's chain without its windows: clear the old song, read the file, load.
std::size_t OpenSong(TSongFields& Song, TMidiFunctions& Functions, const QString& Path)
{
    Song.ClearMidiMemory();
    Functions.ForgetSongEvents();
    if (!Functions.LoadMidiFileData(ReadFileBytes(Path)))
        return 0;
    return Song.EventPool.Count();
}

// Runs Program with Args, its standard output to /dev/null or into Output; the processor time it
// took in ms (user and system), negative when it could not run or failed. The machine is shared:
// processor time is what a run costs, the wall time adds the waits for other processes.
double RunProcess(const char* Program, const std::vector<std::string>& Args, std::string* Output = nullptr)
{
    int Pipe[2] = {-1, -1};
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    if (Output) {
        if (pipe(Pipe) != 0)
            return -1;
        posix_spawn_file_actions_adddup2(&Actions, Pipe[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&Actions, Pipe[0]);
    } else {
        posix_spawn_file_actions_addopen(&Actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    std::vector<char*> Argv{const_cast<char*>(Program)};
    for (const std::string& A : Args)
        Argv.push_back(const_cast<char*>(A.c_str()));
    Argv.push_back(nullptr);
    pid_t Child = 0;
    const int Spawned = posix_spawn(&Child, Program, &Actions, nullptr, Argv.data(), environ);
    posix_spawn_file_actions_destroy(&Actions);
    if (Output) {
        close(Pipe[1]);
        if (Spawned == 0) {
            char Buffer[512];
            ssize_t N;
            while ((N = read(Pipe[0], Buffer, sizeof Buffer)) > 0)
                Output->append(Buffer, static_cast<std::size_t>(N));
        }
        close(Pipe[0]);
    }
    if (Spawned != 0)
        return -1;
    int Status = 0;
    rusage Usage{};
    wait4(Child, &Status, 0, &Usage);
    const auto Ms = [](const timeval& T) { return T.tv_sec * 1000.0 + T.tv_usec / 1000.0; };
    return WIFEXITED(Status) && WEXITSTATUS(Status) == 0 ? Ms(Usage.ru_utime) + Ms(Usage.ru_stime) : -1;
}

const char* MidicsvPath()
{
    return access("/usr/bin/midicsv", X_OK) == 0 ? "/usr/bin/midicsv" : nullptr;
}

int BarsOf(const benchmark::State& State)
{
    return static_cast<int>(State.range(0));
}

void BM_Midicsv(benchmark::State& State)
{
    const char* Midicsv = MidicsvPath();
    if (!Midicsv) {
        State.SkipWithError("midicsv is not installed (scripts/setup.sh)");
        return;
    }
    const std::string Path = TSongFiles::Get().Plain(BarsOf(State)).toStdString();
    for (auto _ : State) {
        const double Ms = RunProcess(Midicsv, {Path});
        if (Ms < 0) {
            State.SkipWithError("midicsv failed");
            return;
        }
        State.SetIterationTime(Ms / 1000.0);
    }
}

// Later loads: the song object of a running program, cleared and loaded again.
void RunOpenChain(benchmark::State& State, const QString& Path)
{
    TScriptedDialogsGuard Dialogs;
    TSongFields Song;
    TMidiFunctions Functions(Song);
    std::size_t Events = 0;
    for (auto _ : State)
        Events = OpenSong(Song, Functions, Path);
    State.counters["events"] = static_cast<double>(Events);
}

void BM_OpenChain(benchmark::State& State)
{
    RunOpenChain(State, TSongFiles::Get().Plain(BarsOf(State)));
}

void BM_OpenChainLegato(benchmark::State& State)
{
    RunOpenChain(State, TSongFiles::Get().Legato());
}

// This benchmark's own program file, to start it afresh for a first load.
std::string SelfPath()
{
    std::string Self(4096, '\0');
    const ssize_t N = readlink("/proc/self/exe", Self.data(), Self.size() - 1);
    Self.resize(N > 0 ? static_cast<std::size_t>(N) : 0);
    return Self;
}

// One load in a fresh process of this program (Mode --first-load or --first-open): its processor
// time in ms, the peak memory it added and the song's events; nothing when it failed.
struct TChildLoad
{
    double Ms = 0, PeakBytes = 0, Events = 0;
};
std::optional<TChildLoad> RunChildLoad(const char* Mode, const std::string& Path)
{
    std::string Output;
    TChildLoad Load;
    if (RunProcess(SelfPath().c_str(), {Mode, Path}, &Output) < 0
        || std::sscanf(Output.c_str(), "%lf %lf %lf", &Load.Ms, &Load.PeakBytes, &Load.Events) != 3
        || Load.Events <= 0)
        return std::nullopt;
    return Load;
}

// The first load of a program: this binary started afresh, timed from inside (the open command's
// chain only; process start is not part of it). Also gives the load's peak memory per event.
void RunFirstLoads(benchmark::State& State, const char* Mode)
{
    const std::string Path = TSongFiles::Get().Plain(BarsOf(State)).toStdString();
    double BytesPerEvent = 0;
    double EventCount = 0;
    for (auto _ : State) {
        const std::optional<TChildLoad> Load = RunChildLoad(Mode, Path);
        if (!Load) {
            State.SkipWithError("the child load failed");
            return;
        }
        BytesPerEvent = Load->PeakBytes / Load->Events;
        EventCount = Load->Events;
        State.SetIterationTime(Load->Ms / 1000.0);
    }
    State.counters["peak_bytes_per_event"] = BytesPerEvent;
    State.counters["events"] = EventCount;
}

void BM_FirstLoad(benchmark::State& State)
{
    RunFirstLoads(State, "--first-load");
}

// The same through the open command with its window steps.
void BM_FirstOpenCommand(benchmark::State& State)
{
    RunFirstLoads(State, "--first-open");
}

void BM_SaveFormat1(benchmark::State& State)
{
    const QString Path = TSongFiles::Get().Plain(BarsOf(State));
    TScriptedDialogsGuard Dialogs;
    TSongFields Song;
    TMidiFunctions Functions(Song);
    OpenSong(Song, Functions, Path);
    QTemporaryDir Dir;
    const QString Target = Dir.filePath("saved.mid");
    for (auto _ : State)
        if (!Functions.SaveToFileFormat1(Target, false)) {
            State.SkipWithError("the save failed");
            return;
        }
    State.counters["bytes"] = static_cast<double>(QFile(Target).size());
}

// The open command's steps in their order, with the processor time all its runs spent in each.
struct TStepTimes
{
    std::vector<std::string> Names;
    std::map<std::string, double> TotalMs;
    int Loads = 0;
};
TStepTimes OpenCommandSteps;

// The open command itself, with the main window's steps in the chain.
void BM_OpenCommand(benchmark::State& State)
{
    const QString Path = TSongFiles::Get().Plain(BarsOf(State));
    TTempRegistry Registry;
    TScriptedDialogsGuard Dialogs;
    TApplicationObjects Objects;
    Objects.CreateAll();
    for (auto _ : State) {
        MainForm->OpenMidiFile(Path, false);
        const auto Count = std::min<std::size_t>(std::size_t(MainForm->LastLoadSteps.size()), MainForm->LastLoadStepMs.size());
        for (std::size_t I = 0; I < Count; ++I) {
            const std::string Name = MainForm->LastLoadSteps[qsizetype(I)].toStdString();
            if (!OpenCommandSteps.TotalMs.count(Name))
                OpenCommandSteps.Names.push_back(Name);
            OpenCommandSteps.TotalMs[Name] += MainForm->LastLoadStepMs[I];
        }
        ++OpenCommandSteps.Loads;
    }
    if (!MainForm->MidiFileLoaded)
        State.SkipWithError("the song did not load");
}

constexpr int Repeats = 5;
BENCHMARK(BM_Midicsv)->Arg(100)->Arg(400)->Arg(1600)->Arg(6400)->UseManualTime()->Iterations(1)
    ->Repetitions(Repeats)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenChain)->Arg(100)->Arg(400)->Arg(1600)->Arg(6400)->Repetitions(Repeats)
    ->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstLoad)->Arg(400)->Arg(1600)->Arg(6400)->UseManualTime()->Iterations(1)->Repetitions(Repeats)
    ->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstOpenCommand)->Arg(400)->UseManualTime()->Iterations(1)->Repetitions(Repeats)
    ->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCommand)->Arg(400)->Repetitions(Repeats)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenChainLegato)->Repetitions(Repeats)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveFormat1)->Arg(400)->Arg(1600)->Repetitions(Repeats)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// Keeps the medians of the repeated runs for the summary.
class TSummaryReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& Reports) override
    {
        for (const Run& R : Reports) {
            if (R.aggregate_name != "median" || R.error_occurred)
                continue;
            // Manual times are processor times already; the others are taken as processor time too.
            Median[R.run_name.str()] = R.run_name.time_type == "manual_time" ? R.GetAdjustedRealTime() : R.GetAdjustedCPUTime();
            for (const auto& [Name, Counter] : R.counters)
                Counters[R.run_name.str() + ":" + Name] = Counter.value;
        }
        ConsoleReporter::ReportRuns(Reports);
    }
    std::map<std::string, double> Median;     // milliseconds
    std::map<std::string, double> Counters;
};

double Lookup(const std::map<std::string, double>& Map, const std::string& Key)
{
    const auto It = Map.find(Key);
    return It == Map.end() ? 0.0 : It->second;
}

void PrintSummary(const TSummaryReporter& R)
{
    const auto Ms = [&](const std::string& Name) { return Lookup(R.Median, Name); };
    const auto Ratio = [](double A, double B) { return B > 0 ? A / B : 0.0; };
    const auto Verdict = [](double Value, double Goal) { return Value > 0 && Value <= Goal ? "met" : "NOT MET"; };
    std::printf("\nMedians of %d runs, processor time; midicsv is the whole process on the same file.\n", Repeats);
    for (const int Bars : {400, 1600}) {
        const std::string Arg = "/" + std::to_string(Bars);
        const double Csv = Ms("BM_Midicsv" + Arg + "/iterations:1/repeats:" + std::to_string(Repeats) + "/manual_time");
        const double First = Ms("BM_FirstLoad" + Arg + "/iterations:1/repeats:" + std::to_string(Repeats)
                                + "/manual_time");
        const double Later = Ms("BM_OpenChain" + Arg + "/repeats:" + std::to_string(Repeats));
        const double Save = Ms("BM_SaveFormat1" + Arg + "/repeats:" + std::to_string(Repeats));
        std::printf("%5d bars: midicsv %7.1f ms | first load %7.1f ms = %.2f x (goal 0.35: %s) | later load "
                    "%7.1f ms = %.2f x (goal 0.20: %s) | save format 1 %7.1f ms = %.2f x (goal 1.00: %s)\n",
                    Bars, Csv, First, Ratio(First, Csv), Verdict(Ratio(First, Csv), 0.35), Later,
                    Ratio(Later, Csv), Verdict(Ratio(Later, Csv), 0.20), Save, Ratio(Save, Csv),
                    Verdict(Ratio(Save, Csv), 1.0));
    }

    const double Command = Ms("BM_OpenCommand/400/repeats:" + std::to_string(Repeats));
    const double Csv400 = Ms("BM_Midicsv/400/iterations:1/repeats:" + std::to_string(Repeats) + "/manual_time");
    const double FirstCommand = Ms("BM_FirstOpenCommand/400/iterations:1/repeats:" + std::to_string(Repeats)
                                   + "/manual_time");
    std::printf("  400 bars, the open command with its window steps: first load %7.1f ms = %.2f x (goal 0.35: %s) | "
                "later load %7.1f ms = %.2f x (goal 0.20: %s)\n",
                FirstCommand, Ratio(FirstCommand, Csv400), Verdict(Ratio(FirstCommand, Csv400), 0.35), Command,
                Ratio(Command, Csv400), Verdict(Ratio(Command, Csv400), 0.20));

    if (OpenCommandSteps.Loads > 0) {
        std::printf("  by step (processor ms, mean of %d later loads):", OpenCommandSteps.Loads);
        for (const std::string& Name : OpenCommandSteps.Names)
            std::printf(" %s %.2f |", Name.c_str(), OpenCommandSteps.TotalMs[Name] / OpenCommandSteps.Loads);
        std::printf("\n");
    }

    std::printf("\nLoad time per event (later loads):\n  bars    events   load ms  ns/event  x 100 bars\n");
    double Base = 0, Worst = 0;
    for (const int Bars : {100, 400, 1600, 6400}) {
        const std::string Name = "BM_OpenChain/" + std::to_string(Bars) + "/repeats:" + std::to_string(Repeats);
        const double Events = Lookup(R.Counters, Name + ":events");
        const double PerEvent = Events > 0 ? Ms(Name) * 1e6 / Events : 0;
        if (Bars == 100)
            Base = PerEvent;
        Worst = std::max(Worst, Ratio(PerEvent, Base));
        std::printf("  %4d  %8.0f  %8.1f  %8.1f  %10.2f\n", Bars, Events, Ms(Name), PerEvent, Ratio(PerEvent, Base));
    }
    std::printf("  largest growth %.2f x (goal 1.5: %s)\n", Worst, Verdict(Worst, 1.5));

    const std::string Legato = "BM_OpenChainLegato/repeats:" + std::to_string(Repeats);
    const double LegatoEvents = Lookup(R.Counters, Legato + ":events");
    const double LegatoPerEvent = LegatoEvents > 0 ? Ms(Legato) * 1e6 / LegatoEvents : 0;
    std::printf("\nLegato song: %.0f events, %.1f ms, %.1f ns/event = %.2f x the plain 400-bar song\n", LegatoEvents,
                Ms(Legato), LegatoPerEvent,
                Ratio(LegatoPerEvent, Ms("BM_OpenChain/400/repeats:" + std::to_string(Repeats)) * 1e6
                                          / std::max(1.0, Lookup(R.Counters, "BM_OpenChain/400/repeats:"
                                                                                 + std::to_string(Repeats) + ":events"))));

    // The peak also holds what a load needs once whatever the song's size (tables, the reader's
    // buffers, the last block begun); the growth from 1600 to 6400 bars is the cost of an event.
    const double Record = sizeof(TypMidiEvent);
    const auto Peak = [&](int Bars) {
        const std::string Name = "BM_FirstLoad/" + std::to_string(Bars) + "/iterations:1/repeats:"
                                 + std::to_string(Repeats) + "/manual_time";
        return std::pair{Lookup(R.Counters, Name + ":peak_bytes_per_event"), Lookup(R.Counters, Name + ":events")};
    };
    for (const int Bars : {400, 1600, 6400}) {
        const auto [PerEvent, Events] = Peak(Bars);
        std::printf("Memory, %d bars (%.0f events): peak %.1f bytes per event; event record %.0f bytes + 8 = %.0f (%s)\n",
                    Bars, Events, PerEvent, Record, Record + 8, Verdict(PerEvent, Record + 8));
    }
    const auto [Small, SmallEvents] = Peak(1600);
    const auto [Large, LargeEvents] = Peak(6400);
    if (LargeEvents > SmallEvents) {
        const double Slope = (Large * LargeEvents - Small * SmallEvents) / (LargeEvents - SmallEvents);
        std::printf("Memory per added event (1600 to 6400 bars): %.1f bytes (%s)\n", Slope, Verdict(Slope, Record + 8));
    }
}

// One load in this fresh process: "milliseconds peak-bytes events" on standard output. The peak is
// what the load added to the process's peak resident memory.
long PeakResidentKb()
{
    FILE* Status = std::fopen("/proc/self/status", "r");
    if (!Status)
        return 0;
    char Line[256];
    long Kb = 0;
    while (std::fgets(Line, sizeof Line, Status))
        if (std::strncmp(Line, "VmHWM:", 6) == 0)
            Kb = std::atol(Line + 6);
    std::fclose(Status);
    return Kb;
}

// The open command's first load in this fresh process, its windows made before the clock starts.
// The program opens a file from its event loop (the command line's through a timer), so the
// events its start has posted (the windows' polish and layout) are handled before, as here: they
// are the start's cost, not the load's.
int FirstOpenCommand(const char* Path)
{
    TTempRegistry Registry;
    TScriptedDialogsGuard Dialogs;
    TApplicationObjects Objects;
    Objects.CreateAll();
    QCoreApplication::processEvents();
    const long Before = PeakResidentKb();
    const double Start = ProcessCpuMs();
    MainForm->OpenMidiFile(QString::fromLocal8Bit(Path), false);
    const double Ms = ProcessCpuMs() - Start;
    const long After = PeakResidentKb();
    const std::size_t Events = MainForm->MidiFileLoaded ? MainForm->EventPool.Count() : 0;
    std::printf("%.3f %.0f %zu\n", Ms, double(After - Before) * 1024.0, Events);
    return Events > 0 ? 0 : 1;
}

int FirstLoad(const char* Path)
{
    TScriptedDialogsGuard Dialogs;
    auto Song = std::make_unique<TSongFields>();
    TMidiFunctions Functions(*Song);
    const long Before = PeakResidentKb();
    const double Start = ProcessCpuMs();
    const std::size_t Events = OpenSong(*Song, Functions, QString::fromLocal8Bit(Path));
    const double Ms = ProcessCpuMs() - Start;
    const long After = PeakResidentKb();
    std::printf("%.3f %.0f %zu\n", Ms, double(After - Before) * 1024.0, Events);
    return Events > 0 ? 0 : 1;
}
}

// The goals' ratios on a shared machine: each round runs midicsv and then each load once, so the
// ratios of a round see the machine equally busy; the medians over the rounds are printed. Later
// loads run on the program's own song (the chain alone: the open command's steps without its
// window hooks), first loads in freshly started processes as above.
double ChildLoadMs(const char* Mode, const std::string& Path)
{
    const std::optional<TChildLoad> Load = RunChildLoad(Mode, Path);
    return Load ? Load->Ms : -1;
}

void PrintPairedRatios(int Bars, int Rounds)
{
    const char* Midicsv = MidicsvPath();
    if (!Midicsv)
        return;
    const QString Path = TSongFiles::Get().Plain(Bars);
    const std::string File = Path.toStdString();
    TTempRegistry Registry;
    TScriptedDialogsGuard Dialogs;
    TApplicationObjects Objects;
    Objects.CreateAll();
    const auto Chain = [&] {
        const double Start = ProcessCpuMs();
        const bool Loaded = OpenSong(*MainForm, *MidiFunctions, Path) > 0;
        return Loaded ? ProcessCpuMs() - Start : -1.0;
    };
    const auto Command = [&] {
        const double Start = ProcessCpuMs();
        MainForm->OpenMidiFile(Path, false);
        return MainForm->MidiFileLoaded ? ProcessCpuMs() - Start : -1.0;
    };
    Command();   // the song's blocks and the windows' first use
    Chain();
    std::vector<std::array<double, 4>> Ratios;   // first chain, later chain, first command, later command
    for (int R = 0; R < Rounds; ++R) {
        const double Csv = RunProcess(Midicsv, {File});
        const std::array<double, 4> Ms = {ChildLoadMs("--first-load", File), Chain(),
                                          ChildLoadMs("--first-open", File), Command()};
        if (Csv <= 0 || *std::min_element(Ms.begin(), Ms.end()) < 0) {
            std::printf("paired round %d failed\n", R);
            return;
        }
        Ratios.push_back({Ms[0] / Csv, Ms[1] / Csv, Ms[2] / Csv, Ms[3] / Csv});
    }
    const char* Names[] = {"chain without windows, first load", "chain without windows, later load",
                           "the open command, first load", "the open command, later load"};
    const double Goals[] = {0.35, 0.20, 0.35, 0.20};
    std::printf("\nPaired rounds, %d bars: each of %d rounds runs midicsv, then each load once; median ratio "
                "[lowest - highest]\n", Bars, Rounds);
    for (std::size_t K = 0; K < 4; ++K) {
        std::vector<double> V;
        for (const auto& Round : Ratios)
            V.push_back(Round[K]);
        std::sort(V.begin(), V.end());
        const double Median = V[V.size() / 2];
        std::printf("  %-36s %.2f x midicsv [%.2f - %.2f] (goal %.2f: %s)\n", Names[K], Median, V.front(), V.back(),
                    Goals[K], Median <= Goals[K] ? "met" : "NOT MET");
    }
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--first-load") == 0)
        return FirstLoad(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--first-open") == 0)
        return FirstOpenCommand(argv[2]);
    const bool Whole = argc == 1;   // no benchmark picked by a filter
    benchmark::Initialize(&argc, argv);
    TSummaryReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    PrintSummary(Reporter);
    if (Whole)
        PrintPairedRatios(400, 21);
    return 0;
}
