// Playback latency: a long song of 16 channels with tempo changes played by the real tick to the
// capture port, while this thread keeps refreshing a list of the song under the song lock as the
// event list does. Measures the delay from each event's due time to its arrival at the port.
// Each event is a key pressure or pitch bend whose two data bytes carry its index on its track,
// so every arrival is matched to its event.
#include "app/QV_Settings.h"
#include "platform/Clock.h"
#include "platform/MidiPorts.h"
#include "platform/ScriptedDialogs.h"
#include "playback/QV_MidiPlayer.h"
#include "song/QV_Data.h"
#include "song/QV_MidiFunctions.h"
#include "support/SmfBuilder.h"

#include <QCoreApplication>
#include <QString>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <mutex>

namespace {
constexpr int Channels = 16;
constexpr int GapTicks = 70;   // about 73 ms at 120 bpm between the events of one track

TBytes LongSong(int EventsPerTrack)
{
    TSmfBuilder Builder(480);
    TTrackBytes Tempo;
    // A tempo change every 16 beats, swinging between 100 and 140 bpm.
    const int Beats = EventsPerTrack * GapTicks / 480 + 1;
    for (int B = 0; B < Beats; B += 16) {
        const int Bpm = 100 + (B / 16 % 5) * 10;
        const int Micros = 60000000 / Bpm;
        Tempo.Meta(B == 0 ? 0 : 16 * 480, 0x51,
                   std::string{static_cast<char>(Micros >> 16), static_cast<char>((Micros >> 8) & 0xFF),
                               static_cast<char>(Micros & 0xFF)});
    }
    Builder.Track(Tempo.End(0));
    for (int C = 0; C < Channels; ++C) {
        TTrackBytes Track;
        for (int J = 0; J < EventsPerTrack; ++J) {
            const auto Status = static_cast<std::uint8_t>((J % 2 ? 0xE0 : 0xA0) | C);
            // Tracks start a few ticks apart so the channels do not all fall on one millisecond.
            Track.Ev(J == 0 ? static_cast<std::uint32_t>(C * 3) : GapTicks,
                     {Status, static_cast<std::uint8_t>(J >> 7), static_cast<std::uint8_t>(J & 0x7F)});
        }
        Builder.Track(Track.End(0));
    }
    return Builder.Bytes();
}

struct TArrivals
{
    std::mutex Mutex;
    std::vector<std::int64_t> DelayMicros;
    std::vector<std::int64_t> DueMs;
};

void BM_PlaybackLatency(benchmark::State& State)
{
    const int Seconds = static_cast<int>(State.range(0));
    const int EventsPerTrack = Seconds * 8500 / 600;   // 136k events in ten minutes
    const TBytes File = LongSong(EventsPerTrack);
    TScriptedDialogsGuard Dialogs;
    auto Song = std::make_unique<TSettingsFields>();
    TMidiFunctions Functions(*Song);
    Song->MidiRouteElements = 1;
    Song->MidiRouting[0].OutputDevID = MidiCaptureDeviceID;
    auto Player = std::make_unique<TMidiPlayer>(*Song);
    MidiPlayer = Player.get();
    MidiFunctions = &Functions;
    if (!Functions.LoadMidiFileData(AByte(File.begin(), File.end()))) {
        State.SkipWithError("the song did not load");
        return;
    }
    Player->Stop(false);

    // Due time of every event by channel and index.
    std::vector<std::vector<std::int32_t>> Due(Channels, std::vector<std::int32_t>(static_cast<std::size_t>(EventsPerTrack), -1));
    std::size_t EventCount = 0;
    for (const TMyTrack& Track : Song->MidiTrack)
        for (PtrMidiEvent E = Track.TrkFirstEvent; E; E = E->NextEvent)
            if (E->Command >= 0xA0 && E->Command < 0xF0) {
                const int J = (E->Value[1] << 7) | E->Value[2];
                if (J < EventsPerTrack)
                    Due[static_cast<std::size_t>(E->Command & 0x0F)][static_cast<std::size_t>(J)] = E->TimePosition;
                ++EventCount;
            }

    TArrivals Arrivals;
    for (auto _ : State) {
        Arrivals.DelayMicros.clear();
        Arrivals.DueMs.clear();
        MidiCapture::Clear();
        std::int64_t Start = 0;
        MidiCapture::SetObserver([&](const TCapturedMidi& M) {
            if (M.Bytes.size() != 3 || M.Bytes[0] < 0xA0 || (M.Bytes[0] & 0xF0) == 0xB0)
                return;
            const int J = (M.Bytes[1] << 7) | M.Bytes[2];
            const std::int32_t At = Due[M.Bytes[0] & 0x0F][static_cast<std::size_t>(J)];
            // timeGetTime is the steady clock's milliseconds cut to 32 bits: compare on that scale.
            const std::int64_t Micros = std::chrono::duration_cast<std::chrono::microseconds>(M.Arrival.time_since_epoch()).count();
            const std::int64_t Wraps = Micros / 1000 - static_cast<std::uint32_t>(Micros / 1000);
            const std::int64_t Arrival32 = Micros - Wraps * 1000;
            std::lock_guard Lock(Arrivals.Mutex);
            Arrivals.DelayMicros.push_back(Arrival32 - (Start + At) * 1000);
            Arrivals.DueMs.push_back(At);
        });
        MidiCapture::Clear();
        Player->Play();
        Start = Player->StartTime;
        // The user-interface thread stays busy: a list refresh reads each track under the song
        // lock, as the event list does, and formats its rows outside it, back to back until the
        // song has played.
        std::int64_t Walked = 0;
        std::vector<std::pair<std::int32_t, std::uint8_t>> Rows;
        while (Player->TimePosition <= Player->SongLength) {
            for (const TMyTrack& Track : Song->MidiTrack) {
                Rows.clear();
                {
                    TSongLockGuard Lock(Song->SongLock);
                    for (PtrMidiEvent E = Track.TrkFirstEvent; E; E = E->NextEvent)
                        Rows.emplace_back(E->TimePosition, E->Command);
                }
                for (const auto& [Time, Command] : Rows)
                    Walked += QString::number(Time).size() + QString::number(Command, 16).size();
            }
            QCoreApplication::processEvents();
        }
        benchmark::DoNotOptimize(Walked);
        Player->Stop(true);
        Player->Stop(true);
        MidiCapture::SetObserver(nullptr);
    }

    std::vector<std::int64_t> Sorted = Arrivals.DelayMicros;
    std::sort(Sorted.begin(), Sorted.end());
    const auto Pick = [&](double Q) {
        return Sorted.empty() ? 0.0 : static_cast<double>(Sorted[static_cast<std::size_t>(Q * static_cast<double>(Sorted.size() - 1))]);
    };
    // Drift: the mean delay of the last tenth of the song against the first tenth.
    const std::int64_t Length = Sorted.empty() ? 0 : *std::max_element(Arrivals.DueMs.begin(), Arrivals.DueMs.end());
    double FirstSum = 0, LastSum = 0;
    int FirstN = 0, LastN = 0;
    for (std::size_t I = 0; I < Arrivals.DueMs.size(); ++I) {
        if (Arrivals.DueMs[I] < Length / 10) {
            FirstSum += static_cast<double>(Arrivals.DelayMicros[I]);
            ++FirstN;
        } else if (Arrivals.DueMs[I] > Length - Length / 10) {
            LastSum += static_cast<double>(Arrivals.DelayMicros[I]);
            ++LastN;
        }
    }
    State.counters["events"] = static_cast<double>(EventCount);
    State.counters["arrived"] = static_cast<double>(Sorted.size());
    State.counters["p50_us"] = Pick(0.5);
    State.counters["p99_us"] = Pick(0.99);
    State.counters["max_us"] = Sorted.empty() ? 0.0 : static_cast<double>(Sorted.back());
    State.counters["min_us"] = Sorted.empty() ? 0.0 : static_cast<double>(Sorted.front());
    State.counters["drift_us"] = (LastN ? LastSum / LastN : 0) - (FirstN ? FirstSum / FirstN : 0);
    MidiPlayer = nullptr;
    MidiFunctions = nullptr;
}
// Song seconds: a quick run and the ten-minute song of 136k events.
BENCHMARK(BM_PlaybackLatency)->Arg(30)->Arg(600)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
}

int main(int argc, char** argv)
{
    QCoreApplication App(argc, argv);
    setenv("TESSARINE_SYNTH_DRIVER", "file", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
