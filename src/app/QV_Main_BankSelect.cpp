// The song's opening events brought into one form after loading: the lyric prompter's remote
// control, early program changes moved behind the lead-in, active channels, channel 10's program
// and a bank select MSB and LSB in front of every program change.
#include "QV_Main.h"

#include "playback/QV_MidiPlayer.h"
#include "song/QV_EventWalk.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

namespace {
bool IsOneOf(int Value, std::initializer_list<int> Set)
{
    return std::find(Set.begin(), Set.end(), Value) != Set.end();
}

bool YamahaXG(int Model)
{
    return IsOneOf(Model, {5, 6, 7, 8, 9, 18, 19, 26, 31, 33, 34, 41, 51, 54, 59, 62, 69, 70, 74, 80, 87, 97, 106, 108});
}

bool SoundCanvas(int Model)
{
    return IsOneOf(Model, {1, 2, 3, 4, 15, 17, 83});
}

bool RolandLsb4(int Model)
{
    return IsOneOf(Model, {22, 38, 60, 72});
}

bool RolandLsb0(int Model)
{
    return IsOneOf(Model, {61, 68});
}

bool IsProgramChange(const TypMidiEvent& E)
{
    return (E.Command & 0xF0) == 0xC0;
}

// A switched-off event stays in the list as an inactive meta record that remembers its status.
void Disable(TypMidiEvent& E, std::int8_t MType)
{
    E.Meta = std::string(1, static_cast<char>(E.Command));
    E.Command = 0xFF;
    E.DLength = 0;
    E.DType = 2;
    E.MType = MType;
}

void Enable(TypMidiEvent& E)
{
    if (!E.Meta.empty())
        E.Command = static_cast<std::uint8_t>(E.Meta[0]);
    E.DLength = 3;
    E.DType = 1;
    E.MType = -1;
}

// Links Event after the first event x from From on with x.Position <= its position < the
// position of x's successor. When no such event comes before the list's last event, it goes in
// front of the last one (the End of Track), so no event is ever lost or put behind it.
void LinkIntoSlot(TMyTrack& Track, PtrMidiEvent From, PtrMidiEvent Event)
{
    for (PtrMidiEvent X = From; X && X->NextEvent; X = X->NextEvent)
        if (X->Position <= Event->Position && Event->Position < X->NextEvent->Position) {
            InsertEventAfter(Track, X, Event);
            return;
        }
    if (Track.TrkLastEvent)
        InsertEventBefore(Track, Track.TrkLastEvent, Event);
    else
        AppendEvent(Track, Event);
}

// Links Event after the last event x from Prev on, before P, with x.Position < Event's position
// <= the position of x's successor; right before P when there is none.
void LinkBefore(TMyTrack& Track, PtrMidiEvent Prev, PtrMidiEvent P, PtrMidiEvent Event)
{
    PtrMidiEvent Slot = nullptr;
    for (PtrMidiEvent X = Prev; X && X != P && X->NextEvent; X = X->NextEvent)
        if (X->Position < Event->Position && Event->Position <= X->NextEvent->Position)
            Slot = X;
    if (Slot)
        InsertEventAfter(Track, Slot, Event);
    else
        InsertEventBefore(Track, P, Event);
}

// Moves E to NewPosition, placed from Prev on but never behind P.
void MoveBefore(TMyTrack& Track, PtrMidiEvent Prev, PtrMidiEvent P, PtrMidiEvent E, int NewPosition)
{
    if (Prev == E)
        Prev = E->PrevEvent ? E->PrevEvent : Track.TrkFirstEvent;
    UnlinkEvent(Track, E);
    E->Position = NewPosition;
    PtrMidiEvent Slot = nullptr;
    for (PtrMidiEvent X = Prev; X && X != P && X->NextEvent; X = X->NextEvent)
        if (X->Position <= E->Position && E->Position < X->NextEvent->Position) {
            Slot = X;
            break;
        }
    if (Slot)
        InsertEventAfter(Track, Slot, E);
    else
        InsertEventBefore(Track, P, E);
}
}

void TMainForm::PrepareProgramChanges()
{
    TSongLockGuard Lock(SongLock);
    const int TB = SourceTimeBase;
    const int Tracks = std::min<int>(NumberOfSourceTracks, static_cast<int>(MidiTrack.size()));
    const auto ModelOfChannel = [this](int C) {
        const int Port = MidiPlayer ? MidiPlayer->Realtime[C].Port : 0;
        return static_cast<int>(MidiRouting[Port].InstrumValue);
    };
    const auto NewEvent = [this](std::uint8_t Command, int Position, std::uint8_t V1, std::uint8_t V2, int DLength) {
        PtrMidiEvent E = nullptr;
        try {
            E = NewChannelEvent(EventPool, Position, Command, V1, V2);
        } catch (const EMidiError&) {
            throw EMidiError(Tr("Speicherzuordnungsfehler: Bitte mehr Speicher!", "Error allocating memory!"));
        }
        E->DLength = DLength;
        return E;
    };

    // 1. The lyric prompter's remote: controller 0 = 77, controller 32, program change, all on
    // channel 16 within the first 31 ticks.
    bool RemoteComplete = false;
    for (int T = 0; T < Tracks && !RemoteComplete; ++T) {
        const TMyTrack& Track = MidiTrack[T];
        if (!Track.TrkFirstEvent)
            continue;
        int State = -1;
        for (PtrMidiEvent E = Track.TrkFirstEvent->NextEvent; E; E = E->NextEvent) {
            if (State == 1) {
                if (E->Command == 0xBF && E->DType == 1) {
                    if (E->Value[1] == 32) {
                        TellvoxRemoteCtrl32 = E;
                        State = 2;
                    } else {
                        TellvoxRemoteCtrl00 = TellvoxRemoteCtrl32 = TellvoxRemotePatch = nullptr;
                        State = 0;
                    }
                }
            } else if (State == 2) {
                if (E->Command == 0xCF && E->DType == 1) {
                    TellvoxRemotePatch = E;
                    State = 3;
                    RemoteComplete = true;
                    break;
                }
                TellvoxRemoteCtrl00 = TellvoxRemoteCtrl32 = TellvoxRemotePatch = nullptr;
                State = 0;
            } else if (E->Command == 0xBF && E->DType == 1 && E->Value[1] == 0 && E->Value[2] == 77) {
                TellvoxRemoteCtrl00 = E;
                State = 1;
            }
            if (!E->NextEvent || E->Position >= 31)
                break;
        }
    }

    // 2. Program changes of the lead-in go behind it, spaced per channel.
    if (AutoProgChange && MaxSongPosition >= 1000) {
        const int L = TB * 300 / 384;
        for (int T = 0; T < Tracks; ++T) {
            TMyTrack& Track = MidiTrack[T];
            if (Track.TrkIgnore || !Track.TrkFirstEvent)
                continue;
            bool Moved = true;
            while (Moved) {
                Moved = false;
                for (PtrMidiEvent E = Track.TrkFirstEvent; E && E->NextEvent && E->Position <= L; E = E->NextEvent) {
                    if (!IsProgramChange(*E) || E->Position >= L || (RemoteComplete && E == TellvoxRemotePatch))
                        continue;
                    UnlinkEvent(Track, E);
                    E->Position = L + 2 + 4 * E->Channel();
                    LinkIntoSlot(Track, Track.TrkFirstEvent, E);
                    Moved = true;
                    break;
                }
            }
        }
    }

    // 3. Channels with notes, controllers or program changes are active. The same walk lists each
    // track's program changes per channel (the last event left out), for step 5: what step 5 does
    // for one channel neither adds, removes nor reorders another channel's program changes.
    std::vector<std::array<std::vector<PtrMidiEvent>, 16>> ProgramChanges(static_cast<std::size_t>(std::max(Tracks, 0)));
    const auto ListProgramChanges = [&](int T, int Channel) {
        std::vector<PtrMidiEvent>& List = ProgramChanges[T][Channel];
        List.clear();
        for (PtrMidiEvent E = MidiTrack[T].TrkFirstEvent; E && E->NextEvent; E = E->NextEvent)
            if (E->Command == 0xC0 + Channel)
                List.push_back(E);
    };
    for (int T = 0; T < Tracks; ++T) {
        if (MidiTrack[T].TrkIgnore)
            continue;
        for (PtrMidiEvent E = MidiTrack[T].TrkFirstEvent; E; E = E->NextEvent) {
            PrefetchFollowing(E);
            const int Kind = E->Command & 0xF0;
            if (E->Command < 0xF0 && (Kind == 0x90 || Kind == 0xB0 || Kind == 0xC0))
                MidiData[E->Channel()].Active = true;
            if (Kind == 0xC0 && E->Command < 0xF0 && E->NextEvent)
                ProgramChanges[T][E->Channel()].push_back(E);
        }
    }

    // 4. Channel 10 with notes but no program gets one.
    if (MidiData[9].Active && !FirstPatches[9]) {
        int Target = -1;
        if (MidiFileFormat == 0)
            Target = Tracks > 0 ? 0 : -1;
        else
            for (int T = 0; T < Tracks && Target < 0; ++T)
                if (MidiTrack[T].TrkMidiIndex == 9)
                    Target = T;
        if (Target >= 0 && MidiTrack[Target].TrkFirstEvent) {
            const PtrMidiEvent P = NewEvent(0xC9, TB * 338 / 384, 0, 0, 2);
            LinkIntoSlot(MidiTrack[Target], MidiTrack[Target].TrkFirstEvent, P);
            FirstPatches[9] = P;
            if (!MidiTrack[Target].TrkIgnore)
                ListProgramChanges(Target, 9);
        }
    }

    // 5. A bank select MSB 4 ticks and an LSB 2 ticks before every program change.
    for (int C = 0; C < 16; ++C) {
        const int Model = ModelOfChannel(C);
        for (int T = 0; T < Tracks; ++T) {
            TMyTrack& Track = MidiTrack[T];
            if (Track.TrkIgnore || !Track.TrkFirstEvent)
                continue;
            PtrMidiEvent Prev = Track.TrkFirstEvent;
            PtrMidiEvent PrevPrev = Track.TrkFirstEvent;
            for (const PtrMidiEvent P : ProgramChanges[T][C]) {
                TMidiChannelData& D = MidiData[C];
                D.Patch = static_cast<std::int8_t>(P->Value[1] & 0x7F);
                D.PatchEvent = P;
                if (P->Position - Prev->Position < 5 && Prev != Track.TrkFirstEvent) {
                    Disable(*Prev, 1);   // crowded: only the later program change counts
                    Prev = PrevPrev;
                }
                for (const int Controller : {0, 32}) {
                    TCtrlRec& Rec = D.CtrlArray[Controller];
                    Rec = {};
                    for (PtrMidiEvent E = Prev->NextEvent; E && E != P; E = E->NextEvent)
                        if (E->Command == 0xB0 + C && E->Value[1] == Controller) {
                            Rec = {E, E->Value[2]};
                            if (AutoProgChange)
                                Disable(*E, Controller == 0 ? 1 : 0);
                        }
                    const int Offset = Controller == 0 ? 4 : 2;
                    if (!Rec.Event) {
                        int Q;
                        if (P->Position >= 2)
                            Q = P->Position >= 4 ? P->Position - Offset : (Controller == 0 ? 1 : P->Position - 1);
                        else
                            Q = P->Position;
                        std::uint8_t Value = 0;
                        int DLength;
                        if (Controller == 0) {
                            if (C == 9 && YamahaXG(Model))
                                Value = 127;
                            DLength = (C != 9 ? AutoProgChange : YamahaXG(Model)) ? 3 : 0;
                        } else {
                            DLength = C != 9 && AutoProgChange ? 3 : 0;
                        }
                        const PtrMidiEvent New = NewEvent(static_cast<std::uint8_t>(0xB0 + C), Q,
                                                          static_cast<std::uint8_t>(Controller), Value, DLength);
                        if (P->Position >= 2)
                            LinkBefore(Track, Prev, P, New);
                        else
                            InsertEventBefore(Track, P, New);
                        Rec = {New, Value};
                        if (!FirstControllers[C][Controller])
                            FirstControllers[C][Controller] = New;
                        if (Controller == 32 && AutoProgChange) {
                            int Lsb = -1;
                            if (SoundCanvas(Model) && RouteDefaultMap)
                                Lsb = RolandDefaultMap;
                            else if (RolandLsb4(Model))
                                Lsb = 4;
                            else if (RolandLsb0(Model))
                                Lsb = 0;
                            if (Lsb >= 0) {
                                SetBankLsb(New, static_cast<std::uint8_t>(Lsb & 0x7F));
                                Rec.Value = New->Value[2];
                            }
                        }
                    } else if (AutoProgChange) {
                        const PtrMidiEvent E = Rec.Event;
                        Enable(*E);
                        if (Controller == 32 && E->Value[2] == 0 && E != TellvoxRemoteCtrl32) {
                            if (SoundCanvas(Model) && RouteDefaultMap)
                                SetBankLsb(E, static_cast<std::uint8_t>(RolandDefaultMap & 0x7F));
                            else if (RolandLsb4(Model))
                                SetBankLsb(E, 4);
                            Rec.Value = E->Value[2];
                        }
                        if (P->Position >= 9 && E->Position + Offset != P->Position)
                            MoveBefore(Track, Prev, P, E, P->Position - Offset);
                    }
                }
                PrevPrev = Prev;
                Prev = P;
            }
        }
    }

    // 6. Bank LSB conventions of some Roland models on port 0.
    if (AutoProgChange) {
        const int Model = MidiRouting[0].InstrumValue;
        for (int C = 0; C < 16; ++C) {
            TCtrlRec& Rec = MidiData[C].CtrlArray[32];
            const PtrMidiEvent E = Rec.Event;
            if (!E || E == TellvoxRemoteCtrl32)
                continue;
            int NewValue = -1;
            if (SoundCanvas(Model) && RouteDefaultMap) {
                if (E->Value[2] == 0)
                    NewValue = RolandDefaultMap;
            } else if (Model == 22) {
                if (E->Value[2] != 4 && E->Value[2] != 25)
                    NewValue = 4;
            } else if (IsOneOf(Model, {38, 60, 72})) {
                if (E->Value[2] != 4)
                    NewValue = 4;
            }
            if (NewValue >= 0) {
                SetBankLsb(E, static_cast<std::uint8_t>(NewValue & 0x7F));
                Rec.Value = E->Value[2];
            }
        }
    }
}

void TMainForm::SetBankLsb(PtrMidiEvent E, std::uint8_t Value)
{
    E->Value[2] = Value;
    E->ValueOrg[2] = Value;
    E->DLength = 3;
}
