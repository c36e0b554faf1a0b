// Level meters, drum lamps and the refresh of the windows from what the playback tick recorded.
// The tick only stores values and raises flags; these routines show them on the user-interface
// thread, taking the song lock only to copy and reset what the tick shares.
#include "QV_MidiPlayer.h"

#include "QV_PlayerViews.h"
#include "song/QV_SongFields.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {
// A drum note is lit this long (ms of song time) after its last note-on.
constexpr int DrumLampTime = 300;

// Models whose voice browser is followed only when the voice really changed.
bool ComparesBrowser(int InstrumValue)
{
    static constexpr int Models[] = {26, 31, 41, 51, 54, 59, 62, 69, 70, 74, 80, 87, 97, 106, 108};
    return std::find(std::begin(Models), std::end(Models), InstrumValue) != std::end(Models);
}

int ValueOrNone(std::uint8_t Value)
{
    return Value < 128 ? Value : -1;
}
}

void TMidiPlayer::UpdateRMS()
{
    Q_ASSERT(FSong);
    TSongFields& Song = *FSong;
    struct TLamp
    {
        int Editor, Row;
        bool Lit;
    };
    std::vector<TLamp> Lamps;
    std::array<int, 3> Channels{};
    std::array<int, 3> Pages{};
    for (int K = 0; K < 3; ++K) {
        Channels[static_cast<std::size_t>(K)] = Views->DrumMidiChannel(K);
        Pages[static_cast<std::size_t>(K)] = Views->DrumPage(K);
    }
    {
        TSongLockGuard Lock(Song.SongLock);
        for (ChannelMeter& M : RMSValue) {
            int L = M.Level;
            const int P = M.Peak;
            if (L < P) {
                L = P;   // up at once
            } else if (L > P) {
                const int Step = std::max(L / 16, 2);
                L = L - Step < 0 ? 0 : L - Step < P ? P : L - Step;
            }
            M.Level = static_cast<std::uint8_t>(L);
            // While notes are held the meter falls back to their loudest velocity only.
            if (M.NotesOn == 0)
                M.Peak = 0;
        }

        const int Now = TimePosition;
        for (int K = 0; K < 3; ++K) {
            const int Ch = Channels[static_cast<std::size_t>(K)];
            if (Ch < 0 || Ch > 15)
                continue;
            int N = 0;   // the note's number among the notes the song uses
            for (TDrumsRec& Drum : Song.MidiData[static_cast<std::size_t>(Ch)].DrumArray) {
                if (!Drum.Active)
                    continue;
                if (Now - Drum.XValue > DrumLampTime)
                    Drum.XValue = 0;
                const int Row = Pages[static_cast<std::size_t>(K)] == 0 ? (N < 20 ? N : -1) : (N >= 20 && N < 40 ? N - 20 : -1);
                if (Row >= 0)
                    Lamps.push_back({K, Row, Drum.XValue >= 1});
                ++N;
            }
        }
    }
    for (const TLamp& Lamp : Lamps)
        Views->SetDrumPeak(Lamp.Editor, Lamp.Row, Lamp.Lit);
}

void TMidiPlayer::DisplayMeters(bool Playing)
{
    Q_ASSERT(FSong);
    if (!FSong->DisplayActive)
        return;
    if (Playing)
        UpdateRMS();
    std::array<int, 16> Levels{};
    Levels.fill(-1);
    {
        // The loop wrap clears the meters on the tick's thread.
        TSongLockGuard Lock(FSong->SongLock);
        for (std::size_t Ch = 0; Ch < 16; ++Ch)
            if (FSong->MidiData[Ch].Active)
                Levels[Ch] = Playing ? RMSValue[Ch].Level : 0;
    }
    for (int Ch = 0; Ch < 16; ++Ch)
        if (Levels[static_cast<std::size_t>(Ch)] >= 0)
            Views->DisplayVolume(Ch, Levels[static_cast<std::size_t>(Ch)]);
}

void TMidiPlayer::DrumUpdateTimerTimer()
{
    if (!FSong)
        return;
    std::atomic<bool>* const Flags[3] = {&UpdateDrumsMainForm, &UpdateDrumsSecForm, &UpdateDrumsThirdForm};
    for (int K = 0; K < 3; ++K) {
        if (!Flags[K]->exchange(false))
            continue;
        // An editor without a channel (16) has no names to reload.
        const int Ch = Views->DrumMidiChannel(K);
        if (Ch < 0 || Ch > 15)
            continue;
        int Msb = -1, Lsb = -1, Patch = -1;
        bool Active = false;
        {
            TSongLockGuard Lock(FSong->SongLock);
            const TMidiChannelData& Channel = FSong->MidiData[static_cast<std::size_t>(Ch)];
            Active = Channel.Active;
            Msb = ValueOrNone(Channel.CtrlArray[0].Value);
            Lsb = ValueOrNone(Channel.CtrlArray[32].Value);
            Patch = Channel.Patch;
        }
        if (Active && Msb >= 0 && Lsb >= 0 && Patch >= 0)
            Views->UpdateDrumsNames(K, Msb, Lsb, Patch);
    }
}

void TMidiPlayer::SlidersUpdateTimerTimer()
{
    if (!FSong)
        return;
    TSongFields& Song = *FSong;

    if (UpdatePatches.exchange(false)) {
        std::array<bool, 16> Pending{};
        std::array<bool, 16> Active{};
        int Model = 0;
        TBrowserBackup Voice;
        const int D = Views->DisplayedMidiIndex();
        {
            TSongLockGuard Lock(Song.SongLock);
            for (std::size_t Ch = 0; Ch < 16; ++Ch) {
                Pending[Ch] = LastPatch[Ch] < 128;
                Active[Ch] = Song.MidiData[Ch].Active;
                LastPatch[Ch] = 255;
            }
            Model = Song.MidiRouting[0].InstrumValue;
            if (D >= 0 && D <= 15) {
                const TMidiChannelData& Channel = Song.MidiData[static_cast<std::size_t>(D)];
                Voice = {ValueOrNone(Channel.CtrlArray[0].Value), ValueOrNone(Channel.CtrlArray[32].Value), Channel.Patch};
            }
        }
        if (D >= 0 && D <= 15 && Pending[static_cast<std::size_t>(D)]) {
            // The browser of port 0's model is compared; one never made counts as showing another voice.
            if (ComparesBrowser(Model)) {
                if (Views->BrowserBackup(Model) != Voice)
                    Views->DisplayInstrumentPatches(D, true);
            } else {
                Views->DisplayInstrumentPatches(D, false);
            }
        }
        for (int Ch = 0; Ch < 16; ++Ch)
            if (Active[static_cast<std::size_t>(Ch)] && Pending[static_cast<std::size_t>(Ch)])
                Views->SetPatchLabel(Ch, Song.PatchName(Ch));
    }

    if (UpdateSliders.exchange(false)) {
        // Controllers with a control in the windows, volume first.
        static constexpr int Shown[] = {7, 1, 10, 11, 91, 93, 71, 72, 73, 74, 94};
        struct TValue
        {
            int Ch, Controller, Value;
        };
        std::vector<TValue> Values;
        {
            TSongLockGuard Lock(Song.SongLock);
            for (std::size_t Ch = 0; Ch < 16; ++Ch) {
                // Inactive slots keep their values pending.
                if (!Song.MidiData[Ch].Active)
                    continue;
                for (const int C : Shown) {
                    std::uint8_t& Value = LastCtrl[Ch][static_cast<std::size_t>(C)];
                    if (Value < 128)
                        Values.push_back({static_cast<int>(Ch), C, Value});
                    Value = 255;
                }
            }
        }
        const int ActiveIndex = Views->ActiveMidiIndex();
        bool Refresh = false;
        for (const TValue& V : Values) {
            if (V.Controller == 7) {
                Views->ShowVolumeFader(V.Ch, V.Value);
                continue;
            }
            if (V.Ch == ActiveIndex && V.Controller != 1)
                Views->ShowControllerSlider(V.Controller, V.Value);
            Refresh = Refresh || Views->ControllerWindowShows(V.Controller);
        }
        if (Refresh)
            Views->ShowController();
    }
}
