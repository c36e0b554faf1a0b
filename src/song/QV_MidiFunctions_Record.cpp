// Recording: giving an unused channel a track with default set-up events, and merging the
// player's recording buffer into the record channel's track.
#include "QV_MidiFunctions.h"

#include "QV_SaveSupport.h"
#include "QV_SongFields.h"
#include "QV_SongNotifier.h"
#include "QV_ProgramTitle.h"
#include "platform/Checked.h"
#include "platform/Dialogs.h"
#include "playback/QV_MidiPlayer.h"

#include <algorithm>

namespace {

const char* const AllocGerman = "Speicherzuordnungsfehler: Bitte mehr Speicher!";

int SongTrackCount(const TSongFields& Song)
{
    return std::clamp(Song.NumberOfSourceTracks, 0, static_cast<int>(Song.MidiTrack.size()));
}

// Bank select MSB of a new channel's piano, by the instrument on output port 0: Yamaha models
// want the drum bank 127 on channel 10, the Korg and GM2-style models 120 for drums and 121 for
// melodic voices, every other model 0.
std::uint8_t PianoBankMsb(int InstrumValue, int Channel)
{
    static constexpr int Yamaha[] = {5,  6,  7,  8,  9,  18, 19, 26, 31, 33, 34, 41,
                                     51, 54, 59, 62, 69, 70, 74, 80, 87, 97, 106, 108};
    static constexpr int Gm2[] = {14, 16, 25, 36, 37, 42, 43, 48, 52, 61, 63, 64, 75, 82, 90, 91, 103};
    const bool Drums = Channel == 9;
    if (std::find(std::begin(Yamaha), std::end(Yamaha), InstrumValue) != std::end(Yamaha))
        return Drums ? 127 : 0;
    if (std::find(std::begin(Gm2), std::end(Gm2), InstrumValue) != std::end(Gm2))
        return Drums ? 120 : 121;
    return 0;
}

// The set-up of a channel made ready for recording, in list order.
struct TSetupEvent
{
    int Position;
    std::uint8_t Kind;   // B0 control change, C0 program change, E0 pitch bend
    std::uint8_t Data1;
    int Data2;           // -1: the bank select MSB of the model
};
constexpr TSetupEvent SetupEvents[] = {
    {250, 0xB0, 121, 0}, {256, 0xB0, 0, -1},   {258, 0xB0, 32, 0},  {260, 0xC0, 0, 0},
    {300, 0xB0, 7, 100}, {310, 0xB0, 10, 64},  {320, 0xB0, 11, 127}, {330, 0xB0, 91, 40},
    {340, 0xB0, 93, 0},  {350, 0xB0, 94, 0},   {360, 0xB0, 1, 0},   {370, 0xE0, 0, 64},
    {380, 0xB0, 71, 64}, {390, 0xB0, 72, 64},  {400, 0xB0, 73, 64}, {410, 0xB0, 74, 64},
};

void ShowRefusal(const TSongFields& Song, const QString& German, const QString& English)
{
    Dialogs().MessageBox(nullptr, Song.Tr(German, English), ApplicationTitle(), TMsgButtons::OK, TMsgIcon::Warning);
}

bool IsNoteOnStatus(int Status)
{
    return (Status & 0xF0) == 0x90;
}

bool IsNoteOffStatus(int Status)
{
    return (Status & 0xF0) == 0x80;
}

// The last zone whose start (its Time or its SongPosition) is not after Value; nullptr when none.
const TTimeZone* LastZoneFrom(const TSongFields& Song, std::int32_t TTimeZone::*Start, int Value)
{
    const int Count = std::min<int>(Song.TimeZoneElements, static_cast<int>(Song.TimeZone.size()));
    const TTimeZone* Z = nullptr;
    for (int I = 0; I < Count; ++I)
        if (Song.TimeZone[I].*Start <= Value)
            Z = &Song.TimeZone[I];
    return Z;
}

// Moves a recorded record by Shift ticks and takes its time from the new tick.
void ShiftRecord(const TSongFields& Song, TRecordingEventArr& R, int Shift)
{
    const int Tick = CheckedAdd(R.PlayPos, Shift);
    const TTimeZone* Z = LastZoneFrom(Song, &TTimeZone::SongPosition, Tick);
    if (!Z)
        throw ERangeError("No time zones");
    R.PlayPos = Tick;
    R.PlayTime = CheckedAdd(Z->Time, RoundTo<std::int32_t>(double(Tick - Z->SongPosition) * Z->TempoComp));
}

// True while Event is linked into Track (an unlinked event has no neighbours and is not the head).
bool IsLinked(const TMyTrack& Track, PtrMidiEvent Event)
{
    return Event && (Event->PrevEvent || Track.TrkFirstEvent == Event);
}
}

// ---- Activating a channel ----

bool TMidiFunctions::ActivateMidiIndex(int MidiIndexToActivate)
{
    const int C = MidiIndexToActivate;
    Q_ASSERT(C >= 0 && C <= 15);
    if (C < 0 || C > 15)
        return false;
    const QString Alloc = AllocationMessage(Song, AllocGerman);
    TSongLockGuard Lock(Song.SongLock);
    const int Count = SongTrackCount(Song);
    const bool Format1 = Song.MidiFileOrgFormat != 0;
    int Target = 0;
    // A format 0 song kept as one mixed track has no track per channel: the channel's set-up goes
    // into that track, which keeps its name and channels.
    bool OwnTrack = true;

    if (Format1) {
        for (int T = 0; T < Count; ++T)
            if (Song.MidiTrack[T].TrkMidiIndex == 16) {
                Lock.Unlock();   // the player goes on while the message is shown
                ShowRefusal(Song,
                            QString::fromUtf8("Midifiles im Format 1 mit mehrere Midikanäle pro Spur werden nicht unterstützt!"),
                            "Format 1 midifiles with more than 1 midi channel per track are not suported!");
                return false;
            }
        for (int T = 0; T < Count; ++T)
            if (Song.MidiTrack[T].TrkMidiIndex == C) {
                Lock.Unlock();
                ShowRefusal(Song, "Dieser Midikanal ist bereits vorhanden ...", "The midi channel is already available");
                return false;
            }
        TMyTrack New;
        New.TrkDelay = Song.MidiRouting[0].Delay;
        New.TrkMidiIndex = static_cast<std::int8_t>(C);
        New.TrkPatchNumber = -1;
        New.TrkEventCounter = 0;
        const PtrMidiEvent Port = NewWorkEvent(Song.EventPool, Alloc);
        Port->Command = 0xFF;
        Port->MType = 0x21;
        Port->DType = 2;
        Port->DLength = 1;
        Port->Meta = std::string(1, '\0');
        AppendEvent(New, Port);
        New.TrkPlayEvent = Port;
        const PtrMidiEvent End = NewWorkEvent(Song.EventPool, Alloc);
        End->Command = 0xFF;
        End->MType = 0x2F;
        End->DType = 2;
        End->Position = Song.MaxSongPosition;
        const std::int32_t SongLength = MidiPlayer ? MidiPlayer->SongLength : FSongLength;
        End->TimePosition = SongLength;
        End->TimeVSTPosition = CheckedMul<std::int32_t>(SongLength, 2);
        AppendEvent(New, End);
        Song.MidiTrack.resize(static_cast<std::size_t>(Count));
        Song.MidiTrack.push_back(std::move(New));
        Song.NumberOfSourceTracks = Count + 1;
        if (Song.KeySignArray.size() < Song.MidiTrack.size())
            Song.KeySignArray.resize(Song.MidiTrack.size());
        Target = Count;
    } else if (Song.MidiFileFormat != 0 && C + 1 < Count) {
        Target = C + 1;
    } else if (Count > 0) {
        OwnTrack = false;
    } else {
        return false;   // no song
    }
    TMyTrack& Track = Song.MidiTrack[static_cast<std::size_t>(Target)];

    TMidiChannelData& Channel = Song.MidiData[C];
    Channel.Active = true;
    Channel.DrumPart = C == 9 ? 1 : 0;
    Channel.Mute = Channel.MuteBeforeFirstSolo = Channel.Solo = false;
    Channel.Patch = 0;
    Channel.PatchEvent = nullptr;
    Channel.CtrlArray.fill(TCtrlRec{});
    if (MidiPlayer) {
        RealtimeChannel& R = MidiPlayer->Realtime[C];
        R.Port = 0;
        R.PendingPatch = -1;
        R.SoundOffCache = -1;
        R.VelocityOffset = 0;
        R.PendingVolume = -1;
    }
    if (OwnTrack) {
        Track.TrkMidiIndex = static_cast<std::int8_t>(C);
        Track.TrkName = "Piano";
        Track.TrkPatchNumber = 0;
    }

    // Each set-up event goes in at its tick, so events already in the track stay linked and the
    // list stays in order. A song shorter than the set-up gets it at its end, before the End of
    // Track.
    const int Bank = PianoBankMsb(Song.MidiRouting[0].InstrumValue, C);
    const int EndTick = Track.TrkLastEvent && IsEndOfTrack(*Track.TrkLastEvent) ? Track.TrkLastEvent->Position
                                                                                 : Song.MaxSongPosition;
    for (const TSetupEvent& S : SetupEvents) {
        const PtrMidiEvent E = NewWorkEvent(Song.EventPool, Alloc);
        E->Command = static_cast<std::uint8_t>(S.Kind + C);
        E->DType = 1;
        E->DLength = S.Kind == 0xC0 ? 2 : 3;
        E->MType = -1;
        E->Position = std::max(0, std::min(S.Position, EndTick));
        E->Value[1] = S.Data1;
        E->Value[2] = static_cast<std::uint8_t>(S.Data2 < 0 ? Bank : S.Data2);
        E->ValueOrg = E->Value;
        InsertEventByPosition(Track, E);
        if (S.Kind == 0xB0) {
            Song.FirstControllers[C][S.Data1] = E;
            Channel.CtrlArray[S.Data1] = {E, E->Value[2]};
        } else if (S.Kind == 0xC0) {
            Song.FirstPatches[C] = E;
            Channel.PatchEvent = E;
            Channel.Patch = 0;
        }
        if (E->Position != 0) {
            try {
                const std::int32_t Ms = GetTimePosition(E->Position);
                const std::int32_t Half = GetTimeVSTListPosition(E->Position);
                E->TimePosition = Ms;
                E->TimeVSTPosition = Half;
            } catch (const ERangeError&) {
            } catch (const EDivByZero&) {
            }
        }
    }

    // The song is whole: the new track's clip takes the lock itself, and the windows hear it after.
    Lock.Unlock();
    if (Song.TE_ClipsMade)
        MakeSpanningClip(Target);
    TSongNotifier& Notifier = Song.Notifier();
    if (OwnTrack)
        emit Notifier.TrackListChanged(C, Target);
    emit Notifier.VoiceNameChanged(C);
    emit Notifier.ChannelActivated(C);
    return true;
}

// ---- Merging the recording ----

void TMidiFunctions::ImportRecordedEvents()
{
    if (!MidiPlayer)
        return;
    std::vector<TRecordingEventArr>& Records = MidiPlayer->RecordingEventsArray;
    const int RecordCount = std::clamp(MidiPlayer->RecordingEventsArrayElm, 0, static_cast<int>(Records.size()));
    if (RecordCount < 1)
        return;
    const QString Alloc = AllocationMessage(Song, AllocGerman);
    TSongLockGuard Lock(Song.SongLock);
    const int Count = SongTrackCount(Song);
    const int Channel = Song.RecMidiIndex;

    int D = 1;
    if (Song.MidiFileFormat == 0) {
        D = 0;
    } else if (Song.MidiFileOrgFormat == 0) {
        D = Channel + 1;
    } else {
        for (int T = 0; T < Count; ++T)
            if (Song.MidiTrack[T].TrkMidiIndex == Channel) {
                D = T;
                break;
            }
    }
    // A song of only track 0 takes the recording there rather than losing it.
    if (D >= Count)
        D = 0;
    if (Count == 0) {
        MidiPlayer->RecordingEventsArrayElm = 0;
        return;
    }
    TMyTrack& Track = Song.MidiTrack[static_cast<std::size_t>(D)];

    // The track as it was, for the undo command.
    Song.RecBackupTrackIndex = D;
    TMyTrack& Backup = Song.RecBackupTrack;
    Backup.TrkFirstEvent = Backup.TrkLastEvent = nullptr;
    Backup.TrkEventCounter = 0;
    for (PtrMidiEvent E = Track.TrkFirstEvent; E; E = E->NextEvent) {
        const PtrMidiEvent Copy = NewWorkEvent(Song.EventPool, Alloc);
        Copy->Command = E->Command;
        Copy->DLength = E->DLength;
        Copy->DType = E->DType;
        Copy->Meta = E->Meta;
        Copy->MType = E->MType;
        Copy->Position = E->Position;
        Copy->TimePosition = E->TimePosition;
        Copy->TimeVSTPosition = E->TimeVSTPosition;
        Copy->Value = E->Value;
        Copy->ValueOrg = E->ValueOrg;
        AppendEvent(Backup, Copy);
    }
    Backup.TrkDelay = Track.TrkDelay;
    Backup.TrkEventCounter = Track.TrkEventCounter;
    Backup.TrkMidiIndex = Track.TrkMidiIndex;
    Backup.TrkName = Track.TrkName;
    Backup.TrkPatchNumber = Track.TrkPatchNumber;

    Song.PMC_UndoCaption = Song.Tr(QString::fromUtf8("Rückgängig - Aufnahme auf MIDI Kanal "), "Undo - Recording on midi channel ")
                           + QString::number(Channel + 1);
    Song.PMC_UndoEnabled = true;
    Song.PMC_UndoTag = 5;

    if (Song.RecLatency != 0)
        for (int I = 0; I < RecordCount; ++I) {
            TRecordingEventArr& R = Records[I];
            R.PlayTime = R.PlayTime < Song.RecLatency ? 0 : R.PlayTime - Song.RecLatency;
        }

    // Ticks, and the span the notes were played in (before quantising).
    int FirstNoteOn = 0;
    int LastNoteOff = 0;
    for (int I = 0; I < RecordCount; ++I) {
        TRecordingEventArr& R = Records[I];
        R.PlayPos = 0;
        if (R.PlayTime >= 1) {
            if (const TTimeZone* Z = LastZoneFrom(Song, &TTimeZone::Time, R.PlayTime)) {
                try {
                    R.PlayPos = CheckedAdd(Z->SongPosition, RoundTo<std::int32_t>(double(R.PlayTime - Z->Time) / Z->TempoComp));
                } catch (const std::exception&) {
                    R.PlayPos = Z->SongPosition;   // a zone without a tempo: its start
                }
            }
        }
        if (IsNoteOnStatus(R.MidiMessage) && FirstNoteOn == 0)
            FirstNoteOn = R.PlayPos;
        if (FirstNoteOn != 0 && IsNoteOffStatus(R.MidiMessage))
            LastNoteOff = R.PlayPos;
    }

    // Note starts onto the grid, each note-off moved with its note-on. A grid below one tick
    // (RecQuantize above the resolution) quantises nothing.
    const int Grid = Song.RecQuantize > 0 ? Song.SourceTimeBase / Song.RecQuantize : 0;
    if (Song.RecQuantize != 0 && Grid >= 1) {
        for (int I = 0; I < RecordCount; ++I) {
            TRecordingEventArr& R = Records[I];
            if (!IsNoteOnStatus(R.MidiMessage))
                continue;
            const int Rest = R.PlayPos % Grid;
            if (Rest == 0)
                continue;
            const int Shift = Rest < Grid / 2 ? -Rest : Grid - Rest;
            try {
                ShiftRecord(Song, R, Shift);
            } catch (const std::exception&) {
                continue;
            }
            for (int K = I + 1; K < RecordCount; ++K) {
                TRecordingEventArr& Off = Records[K];
                if (Off.MidiMessage == R.MidiMessage - 0x10 && Off.Data1 == R.Data1) {
                    try {
                        ShiftRecord(Song, Off, Shift);
                    } catch (const std::exception&) {
                    }
                    break;
                }
            }
        }
        std::stable_sort(Records.begin(), Records.begin() + RecordCount,
                         [](const TRecordingEventArr& A, const TRecordingEventArr& B) { return A.PlayPos < B.PlayPos; });
    }

    // Replace mode: the channel's notes in the played span go, with their note-offs.
    if (Song.RecMidiMode == 0 && FirstNoteOn != 0 && LastNoteOff != 0 && Track.TrkFirstEvent) {
        const int Margin = Song.SourceTimeBase / 16;
        const std::int64_t From = std::int64_t(FirstNoteOn) - Margin;
        const std::int64_t To = std::int64_t(LastNoteOff) + Margin;
        const int NoteOn = 0x90 + Channel;
        PtrMidiEvent E = Track.TrkFirstEvent->NextEvent;
        while (E) {
            PtrMidiEvent Next = E->NextEvent;
            if (E->Command == NoteOn && E->Position >= From && E->Position <= To) {
                const PtrMidiEvent Off = E->NoteOffEvent;
                if (Off && Off != E && IsLinked(Track, Off)) {
                    if (Off == Next)
                        Next = Off->NextEvent;
                    UnlinkEvent(Track, Off);
                }
                UnlinkEvent(Track, E);
            }
            E = Next;
        }
    }

    // Merge: each record before the first later event (or before an End of Track at its very
    // tick), behind events of the same tick; records past the End of Track are dropped.
    if (Track.TrkFirstEvent) {
        PtrMidiEvent Cursor = Track.TrkFirstEvent;
        for (int I = 0; I < RecordCount; ++I) {
            const TRecordingEventArr& R = Records[I];
            // A record earlier than the last one (playback looped back) is placed from the start.
            if (Cursor != Track.TrkFirstEvent && R.PlayPos < Cursor->Position)
                Cursor = Track.TrkFirstEvent;
            PtrMidiEvent Before = Cursor->NextEvent;
            while (Before && Before->Position <= R.PlayPos && !(IsEndOfTrack(*Before) && Before->Position == R.PlayPos)) {
                if (IsEndOfTrack(*Before)) {
                    Before = nullptr;
                    break;
                }
                Before = Before->NextEvent;
            }
            if (!Before)
                continue;
            const PtrMidiEvent E = NewWorkEvent(Song.EventPool, Alloc);
            E->Command = R.MidiMessage;
            E->Position = R.PlayPos;
            E->TimePosition = R.PlayTime;
            E->TimeVSTPosition = static_cast<std::int32_t>(std::clamp<std::int64_t>(2LL * R.PlayTime, INT32_MIN, INT32_MAX));
            if (R.MidiMessage == 0xF0 || R.MidiMessage == 0xF7) {
                const int Length = std::clamp(R.SysexLength, 0, static_cast<int>(R.Sysex.size()));
                E->Meta = R.Sysex.substr(0, static_cast<std::size_t>(Length));
                E->DLength = Length;
                E->DType = 2;
                E->MType = -1;
            } else if (R.MidiMessage < 0xF0) {
                const int Kind = R.MidiMessage & 0xF0;
                E->DLength = Kind == 0xC0 || Kind == 0xD0 ? 2 : 3;
                E->DType = 1;
                E->MType = -1;
                E->Value[1] = E->ValueOrg[1] = R.Data1;
                E->Value[2] = E->ValueOrg[2] = R.Data2;
            }
            InsertEventBefore(Track, Before, E);
            Cursor = E;
        }
    }
    MidiPlayer->RecordingEventsArrayElm = 0;

    SetNoteOnOffPointers(Track.TrkFirstEvent);

    const bool AutoClips = Song.TracksEditor_AutoClips;
    if (AutoClips)
        MakeAutoClipsUnlocked(D);

    // Windows hear of it with the song free again: they may read it under the lock themselves.
    Lock.Unlock();
    emit Song.Notifier().UndoStateChanged();
    if (AutoClips)
        emit Song.Notifier().TrackClipsChanged(D);
}
