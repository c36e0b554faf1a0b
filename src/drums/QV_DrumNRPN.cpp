#include "QV_DrumNRPN.h"

#include "song/QV_MidiFunctions.h"
#include "song/QV_SongFields.h"

#include <algorithm>

namespace {
enum TController : int {
    DataEntryMsb = 6,
    DataEntryLsb = 38,
    NrpnLsb = 98,
    NrpnMsb = 99,
    RpnLsb = 100,
    RpnMsb = 101,
};

// NRPN MSBs of the per-note drum parameters (the LSB is the note).
enum TDrumParam : int { DrumLowPass = 20, DrumPitch = 24, DrumLevel = 26, DrumReverb = 29 };

bool IsParameterController(int Controller)
{
    return Controller == DataEntryMsb || Controller == DataEntryLsb || (Controller >= NrpnLsb && Controller <= RpnMsb);
}

// The parameter number selected so far on the track: an MSB event, then its LSB event.
struct TSelection
{
    bool Rpn = false;
    PtrMidiEvent Msb = nullptr;
    PtrMidiEvent Lsb = nullptr;
    bool Complete() const { return Msb && Lsb; }
};

void RemoveEvent(TSongFields& Song, TMyTrack& Track, int Channel, PtrMidiEvent E)
{
    const int K = E->Value[1] & 0x7F;
    TCtrlRec& Rec = Song.MidiData[Channel].CtrlArray[K];
    if (Rec.Event == E)
        Rec = {};
    if (Song.FirstControllers[Channel][K] == E)
        Song.FirstControllers[Channel][K] = nullptr;
    UnlinkEvent(Track, E);
}

// Stores the value of a complete group; false when its parameter number lies outside the tables.
bool StoreValue(TSongFields& Song, int Channel, const TSelection& S, int Value)
{
    const int Msb = S.Msb->Value[2] & 0x7F;
    const int Lsb = S.Lsb->Value[2] & 0x7F;
    if (Msb == 127 || Lsb == 127)
        return false;
    const auto V = static_cast<std::int8_t>(Value & 0x7F);
    if (S.Rpn) {
        Song.RPNArray[Channel](Msb, Lsb) = V;
        return true;
    }
    TDrumsRec& Drum = Song.MidiData[Channel].DrumArray[Lsb];
    switch (Msb) {
    case DrumLowPass: Drum.LowPass = V; break;
    case DrumPitch: Drum.Pitch = V; break;
    case DrumLevel: Drum.Level = V; break;
    case DrumReverb: Drum.Reverb = V; break;
    default: Song.NRPNArray[Channel](Msb, Lsb) = V; break;
    }
    return true;
}
}

int DrumSetupBlockTick(const TSongFields& Song, int Channel)
{
    const int TwoBeats = 2 * Song.SourceTimeBase;
    const PtrMidiEvent Program = Song.FirstPatches[Channel];
    return !Program || Program->Position < TwoBeats ? TwoBeats : Program->Position + 10;
}

void ReadAndRemoveDrumsNRPNsRPNs(TSongFields& Song, int Channel, const TDrumNRPNReading& How)
{
    Q_ASSERT(Channel >= 0 && Channel <= 15);
    TSongLockGuard Lock(Song.SongLock);
    const int Tracks = std::min<int>(Song.NumberOfSourceTracks, static_cast<int>(Song.MidiTrack.size()));
    const auto Status = static_cast<std::uint8_t>(0xB0 + Channel);
    for (int T = 0; T < Tracks; ++T) {
        TMyTrack& Track = Song.MidiTrack[T];
        TSelection S;
        bool InBlock = false;
        bool Closed = false;
        PtrMidiEvent E = Track.TrkFirstEvent;
        while (E && E != Track.TrkLastEvent) {
            const PtrMidiEvent Next = E->NextEvent;
            const bool Parameter = E->Command == Status && E->DType == 1 && IsParameterController(E->Value[1]);
            if (How.UpToTick >= 0 && E->Position > How.UpToTick && !InBlock) {
                if (How.SetupBlockAt <= How.UpToTick || E->Position > How.SetupBlockAt)
                    break;
                if (!Parameter || E->Position < How.SetupBlockAt) {
                    E = Next;   // between the first note and the block: left alone
                    continue;
                }
                InBlock = true;
                S = {};
            }
            if (E->Command == Status && E->DType == 1) {
                const int Value = E->Value[2];
                switch (E->Value[1]) {
                case RpnMsb:
                case RpnLsb:
                    if (Value == 127) {
                        RemoveEvent(Song, Track, Channel, E);
                        S = {};
                        Closed = InBlock && E->Value[1] == RpnLsb;   // the null pair ends the block
                    } else if (E->Value[1] == RpnMsb) {
                        S = {true, E, nullptr};
                    } else if (S.Rpn && S.Msb) {
                        S.Lsb = E;
                    }
                    break;
                case NrpnMsb:
                    S = {false, E, nullptr};
                    break;
                case NrpnLsb:
                    if (!S.Rpn && S.Msb)
                        S.Lsb = E;
                    break;
                case DataEntryMsb:
                    if (S.Complete()) {
                        if (StoreValue(Song, Channel, S, Value)) {
                            RemoveEvent(Song, Track, Channel, S.Msb);
                            RemoveEvent(Song, Track, Channel, S.Lsb);
                            RemoveEvent(Song, Track, Channel, E);
                        }
                        S = {};
                    }
                    break;
                case DataEntryLsb:
                    if (How.RemoveDataEntryLsb)
                        RemoveEvent(Song, Track, Channel, E);
                    break;
                default:
                    break;
                }
            }
            if (Closed)
                break;
            E = Next;
        }
    }
}

int InsertDrumsNRPNsRPNs(TSongFields& Song, const TMidiFunctions* Times, int Channel, int DrumTrack)
{
    Q_ASSERT(Channel >= 0 && Channel <= 15);
    TSongLockGuard Lock(Song.SongLock);
    const int TrackIndex = Song.MidiFileFormat != 0 && DrumTrack != -1 ? DrumTrack : 0;
    if (TrackIndex < 0 || TrackIndex >= std::min<int>(Song.NumberOfSourceTracks, static_cast<int>(Song.MidiTrack.size())))
        return 0;
    TMyTrack& Track = Song.MidiTrack[TrackIndex];
    const int Base = DrumSetupBlockTick(Song, Channel);
    const auto Status = static_cast<std::uint8_t>(0xB0 + Channel);

    const auto Add = [&](int Position, int Controller, int Value) {
        PtrMidiEvent E = nullptr;
        try {
            E = NewChannelEvent(Song.EventPool, Position, Status, static_cast<std::uint8_t>(Controller),
                                static_cast<std::uint8_t>(Value & 0x7F));
        } catch (const EMidiError&) {
            throw EMidiError(Song.Tr("Speicherzuordnungsfehler: Bitte mehr Speicher!", "Error allocating memory!"));
        }
        if (Times && Song.TimeZoneElements > 0) {
            E->TimePosition = Times->GetTimePosition(Position);
            E->TimeVSTPosition = Times->GetTimeVSTPosition(Position);
        }
        InsertEventByPosition(Track, E);
        return E;
    };
    int Groups = 0;
    const auto Group = [&](int MsbController, int Msb, int Lsb, int Value) {
        const int At = Base + 6 * Groups++;
        Add(At, MsbController, Msb);
        Add(At + 2, MsbController == NrpnMsb ? NrpnLsb : RpnLsb, Lsb);
        return Add(At + 4, DataEntryMsb, Value);
    };

    auto& Drums = Song.MidiData[Channel].DrumArray;
    const struct
    {
        int Msb;
        std::int8_t TDrumsRec::*Value;
        PtrMidiEvent TDrumsRec::*Event;
    } Params[] = {{DrumPitch, &TDrumsRec::Pitch, &TDrumsRec::PitchEvent},
                  {DrumReverb, &TDrumsRec::Reverb, &TDrumsRec::ReverbEvent},
                  {DrumLowPass, &TDrumsRec::LowPass, &TDrumsRec::LowPassEvent},
                  {DrumLevel, &TDrumsRec::Level, &TDrumsRec::LevelEvent}};
    for (const auto& P : Params)
        for (int Note = 0; Note < 128; ++Note) {
            TDrumsRec& Drum = Drums[Note];
            if (Drum.*P.Value >= 0)
                Drum.*P.Event = Group(NrpnMsb, P.Msb, DrumNoteAfterTranspose(Note, Drum.Transpose), Drum.*P.Value);
        }
    for (const auto& [Table, MsbController] : {std::pair{&Song.NRPNArray, int(NrpnMsb)}, std::pair{&Song.RPNArray, int(RpnMsb)}})
        for (int Msb = 0; Msb < 127; ++Msb)
            for (int Lsb = 0; Lsb < 127; ++Lsb) {
                const int Value = (*Table)[Channel](Msb, Lsb);
                if (Value >= 0)
                    Group(MsbController, Msb, Lsb, Value);
            }
    if (Groups > 0) {
        const int At = Base + 6 * Groups;
        Add(At, RpnMsb, 127);
        Add(At + 2, RpnLsb, 127);
    }
    return Groups;
}
