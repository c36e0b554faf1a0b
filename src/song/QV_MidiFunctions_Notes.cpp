// Note pairing and the note and list checks run after a song is loaded or edited.
#include "QV_MidiFunctions.h"
#include "QV_NoteName.h"

#include "QV_EventWalk.h"
#include "QV_SongFields.h"
#include "QV_SongNotifier.h"
#include "QV_ProgramTitle.h"
#include "platform/Checked.h"
#include "platform/Dialogs.h"

#include <algorithm>
#include <memory>
#include <mutex>

namespace {
// Shown in the data check's messages as the place to send a damaged file.
const QString SupportMailAddress = QStringLiteral("support@valdrenk.example");

constexpr int Keys = 128;
constexpr int MaxPendingNotes = 32;

bool IsNoteOn(const TypMidiEvent& E)
{
    return (E.Command & 0xF0) == 0x90 && E.Value[1] < Keys;
}

bool IsNoteOff(const TypMidiEvent& E)
{
    return (E.Command & 0xF0) == 0x80 && E.Value[1] < Keys;
}

// Channel and key as one index 0..2047.
int NoteIndex(const TypMidiEvent& E)
{
    return (E.Command & 15) * Keys + E.Value[1];
}

// An event that must stop acting stays where it is as an empty text event, which the writers skip.
void Neutralise(TypMidiEvent& E, bool AsMeta)
{
    E.Command = 0xFF;
    E.MType = 1;
    E.DLength = 0;
    E.Meta.clear();
    if (AsMeta)
        E.DType = 2;
}

// The event after E in a forward walk, or nullptr once the list's last event is reached: the walks
// here never examine a list's last event.
PtrMidiEvent NextExamined(PtrMidiEvent E)
{
    PrefetchFollowing(E);
    return E && E->NextEvent && E->NextEvent->NextEvent ? E->NextEvent : nullptr;
}

PtrMidiEvent FirstExamined(const TMyTrack& Track)
{
    return Track.TrkFirstEvent && Track.TrkFirstEvent->NextEvent ? Track.TrkFirstEvent : nullptr;
}

// Pending note-ons of one pairing walk: per channel and key a first-in, first-out queue.
struct TPendingNotes
{
    std::array<std::uint8_t, 16 * Keys> Count{};
    // 512 KB, left uninitialised: only the places below a key's count are read, so a first
    // pairing touches the pages of the keys the song plays, not all of them.
    std::array<std::array<PtrMidiEvent, MaxPendingNotes>, 16 * Keys> Queue;
};

int SongTracks(const TSongFields& Song)
{
    return std::min<int>(Song.NumberOfSourceTracks, static_cast<int>(Song.MidiTrack.size()));
}
}

bool SetNoteOnOffPointers(PtrMidiEvent FirstEvent)
{
    Q_ASSERT(FirstEvent);
    // Called after nearly every edit: the table is made once per thread and reused.
    thread_local std::unique_ptr<TPendingNotes> Table;
    if (!Table)
        Table.reset(new TPendingNotes);   // default-initialised: Queue stays untouched
    TPendingNotes& P = *Table;
    P.Count.fill(0);
    for (PtrMidiEvent E = FirstEvent; E && E->NextEvent; E = E->NextEvent) {
        PrefetchFollowing(E);
        if (IsNoteOff(*E)) {
            const int I = NoteIndex(*E);
            if (P.Count[I] == 0) {
                Neutralise(*E, false);
                continue;
            }
            const PtrMidiEvent On = P.Queue[I][0];
            std::copy(P.Queue[I].begin() + 1, P.Queue[I].begin() + P.Count[I], P.Queue[I].begin());
            --P.Count[I];
            E->NoteOnEvent = On;
            On->NoteOffEvent = E;
        } else if (IsNoteOn(*E)) {
            const int I = NoteIndex(*E);
            if (P.Count[I] == MaxPendingNotes)
                return false;
            P.Queue[I][P.Count[I]++] = E;
        }
    }
    return true;
}

namespace {
struct TNoteCell
{
    std::int32_t RunCount = 0;
    std::int32_t Balance = 0;
    PtrMidiEvent NoteEvent = nullptr;
};

struct TTrackData
{
    std::array<TNoteCell, 16 * Keys> MidiChannelArr{};
    bool EarlyNoteOff = false;   // a note-off came while its key had no note-on pending
    bool Unbalanced = false;     // some key's note-ons and note-offs differ in number
    // The overlap repair's own state, followed by the same walk: a note-on while its key sounds
    // or a note-off while it does not is something that repair would act on or ask about.
    bool Overlaps = false;
    std::array<std::uint8_t, 16 * Keys> Sounding{};
    // The count's own table, a quarter of the cells' size: it is cleared and read once per track
    // of every load, and a balanced track never needs the cells.
    std::array<std::int32_t, 16 * Keys> Balance{};
};

// Note-ons minus note-offs per channel and key over a whole track. The same walk notes whether a note-off came before its note-on, so a clean track
// needs no second walk to look for one.
void CountBalance(const TMyTrack& Track, TTrackData& Data)
{
    Data.Balance.fill(0);
    Data.Sounding.fill(0);
    Data.EarlyNoteOff = false;
    Data.Overlaps = false;
    for (PtrMidiEvent E = FirstExamined(Track); E; E = NextExamined(E)) {
        if (IsNoteOff(*E)) {
            const int I = NoteIndex(*E);
            if (--Data.Balance[I] < 0)
                Data.EarlyNoteOff = true;
            Data.Overlaps = Data.Overlaps || !Data.Sounding[I];
            Data.Sounding[I] = 0;
        } else if (IsNoteOn(*E)) {
            const int I = NoteIndex(*E);
            ++Data.Balance[I];
            Data.Overlaps = Data.Overlaps || Data.Sounding[I];
            Data.Sounding[I] = 1;
        }
    }
    Data.Unbalanced = std::any_of(Data.Balance.begin(), Data.Balance.end(), [](std::int32_t B) { return B != 0; });
}

// The repairs work on the cells.
void BalanceIntoCells(TTrackData& Data)
{
    for (std::size_t I = 0; I < Data.Balance.size(); ++I)
        Data.MidiChannelArr[I].Balance = Data.Balance[I];
}

bool AnyCell(const TTrackData& Data, bool (*Test)(const TNoteCell&))
{
    return std::any_of(Data.MidiChannelArr.begin(), Data.MidiChannelArr.end(), Test);
}

// Neutralises, per key with more note-offs than note-ons, the earliest note-offs that end nothing.
void RemoveSurplusNoteOffs(const TMyTrack& Track, TTrackData& Data)
{
    if (!AnyCell(Data, [](const TNoteCell& C) { return C.Balance < 0; }))
        return;
    for (TNoteCell& C : Data.MidiChannelArr)
        C.RunCount = 0;
    for (PtrMidiEvent E = FirstExamined(Track); E; E = NextExamined(E)) {
        if (IsNoteOn(*E)) {
            ++Data.MidiChannelArr[NoteIndex(*E)].RunCount;
        } else if (IsNoteOff(*E)) {
            TNoteCell& C = Data.MidiChannelArr[NoteIndex(*E)];
            --C.RunCount;
            if (C.RunCount < 0 && C.Balance < 0) {
                Neutralise(*E, true);
                ++C.RunCount;
                ++C.Balance;
            }
        }
    }
}

// Removes note-ons that no note-off ends: a key's last note-on goes, and an earlier unclosed note
// is joined to the next note of its key.
void RemoveSurplusNoteOns(const TMyTrack& Track, TTrackData& Data)
{
    for (TNoteCell& C : Data.MidiChannelArr) {
        C.Balance = 0;
        C.NoteEvent = nullptr;
    }
    for (PtrMidiEvent E = FirstExamined(Track); E; E = NextExamined(E)) {
        if (IsNoteOff(*E)) {
            TNoteCell& C = Data.MidiChannelArr[NoteIndex(*E)];
            --C.Balance;
            C.NoteEvent = nullptr;
        } else if (IsNoteOn(*E)) {
            TNoteCell& C = Data.MidiChannelArr[NoteIndex(*E)];
            ++C.Balance;
            C.NoteEvent = E;
        }
    }
    for (TNoteCell& C : Data.MidiChannelArr)
        if (C.Balance > 0 && C.NoteEvent) {
            Neutralise(*C.NoteEvent, true);
            --C.Balance;
            C.NoteEvent = nullptr;
        }
    if (!AnyCell(Data, [](const TNoteCell& C) { return C.Balance > 0; }))
        return;
    for (TNoteCell& C : Data.MidiChannelArr) {
        C.RunCount = 0;
        C.NoteEvent = nullptr;
    }
    // Backward, every event but the list's first.
    for (PtrMidiEvent E = Track.TrkLastEvent; E && E->PrevEvent; E = E->PrevEvent) {
        if (IsNoteOff(*E)) {
            --Data.MidiChannelArr[NoteIndex(*E)].RunCount;
        } else if (IsNoteOn(*E)) {
            TNoteCell& C = Data.MidiChannelArr[NoteIndex(*E)];
            ++C.RunCount;
            if (C.RunCount <= 0) {
                C.NoteEvent = E;
            } else if (C.NoteEvent) {
                Neutralise(*C.NoteEvent, true);
                --C.RunCount;
                C.NoteEvent = E;
            }
        }
    }
}

// Finds the first note-off that comes before any note-on of its key and, when a second note-on of
// that key starts while the first still sounds, moves it to one tick before that second note-on.
// True when it moved one.
bool MoveEarlyNoteOff(TMyTrack& Track, TTrackData& Data)
{
    for (TNoteCell& C : Data.MidiChannelArr)
        C.Balance = 0;
    PtrMidiEvent Early = nullptr;
    for (PtrMidiEvent E = FirstExamined(Track); E; E = NextExamined(E)) {
        if (IsNoteOn(*E)) {
            ++Data.MidiChannelArr[NoteIndex(*E)].Balance;
        } else if (IsNoteOff(*E)) {
            TNoteCell& C = Data.MidiChannelArr[NoteIndex(*E)];
            if (--C.Balance < 0) {
                C.Balance = 0;
                Early = E;
                break;
            }
        }
    }
    if (!Early)
        return false;
    const int Index = NoteIndex(*Early);
    bool Started = false;
    for (PtrMidiEvent E = NextExamined(Early); E; E = NextExamined(E)) {
        if (IsNoteOn(*E) && NoteIndex(*E) == Index) {
            Started = true;
            if (++Data.MidiChannelArr[Index].Balance <= 1)
                continue;
            // The second note-on: the early note-off ends the first note just before it.
            UnlinkEvent(Track, Early);
            const std::int32_t NewPos = E->Position - 1;
            PtrMidiEvent Place = nullptr;
            for (PtrMidiEvent P = Track.TrkFirstEvent; P && P->NextEvent; P = P->NextEvent)
                if (P->Position <= NewPos && P->NextEvent->Position > NewPos) {
                    Place = P;
                    break;
                }
            if (Place) {
                Early->Position = NewPos;
                InsertEventAfter(Track, Place, Early);
            } else {
                // Nothing lies before the new tick (the second note-on is at the very start): the
                // note-off goes right in front of it, at its tick.
                Early->Position = E->Position;
                InsertEventBefore(Track, E, Early);
            }
            return true;
        }
        if (Started && IsNoteOff(*E) && E->Command == Early->Command)
            --Data.MidiChannelArr[NoteIndex(*E)].Balance;
    }
    return false;
}
}

bool TMidiFunctions::CheckForNoteOnsNoteOffs(QString& MessageToReturn)
{
    return CheckForNoteOnsNoteOffs(MessageToReturn, {});
}

bool TMidiFunctions::CheckForNoteOnsNoteOffs(QString& MessageToReturn, std::span<const TReadNotes> Counted)
{
    return CheckForNoteOnsNoteOffs(MessageToReturn, Counted, nullptr);
}

bool TMidiFunctions::CheckForNoteOnsNoteOffs(QString& MessageToReturn, std::span<const TReadNotes> Counted,
                                             std::vector<char>* OverlapFree)
{
    TSongLockGuard Lock(Song.SongLock);
    const int Tracks = SongTracks(Song);
    if (OverlapFree)
        OverlapFree->assign(static_cast<std::size_t>(std::max(Tracks, 0)), 0);
    // One table for all tracks: a song of many tracks must not cost a table each.
    const auto Data = std::make_unique<TTrackData>();
    std::vector<char> EarlyNoteOff(static_cast<std::size_t>(std::max(Tracks, 0)), 0);
    bool UseCounted = Counted.size() >= static_cast<std::size_t>(std::max(Tracks, 0));
    const auto SongIncomplete = [&] {
        bool Incomplete = false;
        for (int T = 0; T < Tracks; ++T) {
            if (Song.MidiTrack[T].TrkIgnore)
                continue;
            if (UseCounted) {
                EarlyNoteOff[T] = Counted[T].EarlyNoteOff;
                Incomplete = Incomplete || Counted[T].Unbalanced;
                continue;
            }
            CountBalance(Song.MidiTrack[T], *Data);
            EarlyNoteOff[T] = Data->EarlyNoteOff;
            Incomplete = Incomplete || Data->Unbalanced;
            if (OverlapFree)
                (*OverlapFree)[static_cast<std::size_t>(T)] = !Data->Overlaps;
        }
        UseCounted = false;   // a later count sees the song as the repairs left it
        return Incomplete;
    };
    const QString Faulty = Song.Tr("fehlerhaftes Midifile ...", "faulty midi file ...");

    if (SongIncomplete()) {
        bool Repair = Song.MultiFileFormNotVisible && Song.MultiConverterNotVisible;
        if (!Repair) {
            const QString Question = Song.Tr("Es wurden einige unvollständige Noten gefunden.\n"
                                             "Soll versucht werden diesen Fehler zu beseitigen?",
                                             "Found some incomplete notes.\n"
                                             "Should an attempt be made to correct this error?");
            Lock.Unlock();
            Repair = Dialogs().MessageBox(nullptr, Question, ApplicationTitle(), TMsgButtons::YesNo, TMsgIcon::None)
                     == TModalResult::Yes;
            Lock.Relock();
        }
        if (OverlapFree)
            OverlapFree->clear();   // the repairs change the notes
        if (!Repair) {
            MessageToReturn = Faulty;
            return false;
        }
        // Each track on its own: its balance counted again (the lock was open for the question),
        // its surplus note-offs, then its surplus note-ons.
        for (int T = 0; T < Tracks; ++T) {
            if (Song.MidiTrack[T].TrkIgnore)
                continue;
            CountBalance(Song.MidiTrack[T], *Data);
            BalanceIntoCells(*Data);
            RemoveSurplusNoteOffs(Song.MidiTrack[T], *Data);
            RemoveSurplusNoteOns(Song.MidiTrack[T], *Data);
        }
        if (SongIncomplete()) {
            MessageToReturn = Faulty;
            return false;
        }
        return true;
    }

    // Balanced song: note-offs that come before their note-on are moved behind it. A track whose
    // note-offs still move after 21 passes is left so.
    constexpr int MaxPasses = 21;
    bool Result = true;
    for (int T = 0; T < Tracks; ++T) {
        TMyTrack& Track = Song.MidiTrack[T];
        if (Track.TrkIgnore || !EarlyNoteOff[T])
            continue;
        if (OverlapFree)
            (*OverlapFree)[static_cast<std::size_t>(T)] = 0;   // its note-offs move
        for (int Pass = 1; Pass <= MaxPasses; ++Pass) {
            if (!MoveEarlyNoteOff(Track, *Data))
                break;
            if (Pass == MaxPasses)
                Result = false;
        }
    }
    return Result;
}

void TMidiFunctions::RemoveNoteOverlaps()
{
    RemoveNoteOverlaps({});
}

void TMidiFunctions::RemoveNoteOverlaps(std::span<const char> OverlapFree)
{
    if (Song.IgnoreDoubleNotes)
        return;
    FoundOverlappedNotes = 0;
    TSongLockGuard Lock(Song.SongLock);
    const int Tracks = SongTracks(Song);

    struct TOverlapCell
    {
        PtrMidiEvent NoteEvent = nullptr;
        std::int32_t NoteState = 0;
    };
    std::vector<TOverlapCell> Cells(16 * Keys);   // one table, cleared per track

    const auto Message = [&](const QString& Text) {
        Song.PMC_CopyStartPositionEnabled = false;
        Song.PMC_DeleteStartPositionEnabled = false;
        Lock.Unlock();
        ShowMessage(nullptr, Text, ApplicationTitle(), TMsgIcon::Warning);
        Lock.Relock();
    };
    const QString MovementNotFound = Song.Tr("Position für NoteOff-Verschiebung nicht gefunden!",
                                             "Position for note off movement not found!");

    for (int T = 0; T < Tracks; ++T) {
        TMyTrack& Track = Song.MidiTrack[T];
        if (Track.TrkIgnore || (static_cast<std::size_t>(T) < OverlapFree.size() && OverlapFree[static_cast<std::size_t>(T)]))
            continue;
        // One pass per track. A repair changes nothing before the note-on it repairs, so the pass
        // goes on behind it in the state a pass started afresh would reach there: a legato song
        // costs one walk, not one walk per repair. Each double note-off is asked about once.
        std::fill(Cells.begin(), Cells.end(), TOverlapCell{});
        PtrMidiEvent E = FirstExamined(Track);
        while (E) {
            if (IsNoteOff(*E)) {
                TOverlapCell& C = Cells[NoteIndex(*E)];
                if (C.NoteState) {
                    C.NoteState = 0;
                    C.NoteEvent = nullptr;
                    E = NextExamined(E);
                    continue;
                }
                Song.PME_CopyRangeEnabled = false;
                Song.PME_DeleteRangeEnabled = false;
                Song.PMC_CopyStartPositionEnabled = false;
                Song.PMC_DeleteStartPositionEnabled = false;
                const int Key = E->Value[1];
                const QString Question = Song.Tr(
                    QString("Doppelte Note-Off entdeckt: Spur %1, Midikanal %2\rNote %3 / %4, mit Wert %5, "
                            "bei Position %6, Time %7\rDie Funktionen \"Bereich kopieren\" und \"löschen\" "
                            "wurden deaktiviert.\r\rSoll die Überprüfung abgebrochen werden?")
                        .arg(T)
                        .arg(E->Channel() + 1)
                        .arg(Key)
                        .arg(NoteName(Key))
                        .arg(E->Value[2])
                        .arg(E->Position)
                        .arg(E->TimePosition),
                    "Found double note off!\rCopy and delete range are disabled.\r\r"
                    "Abort search for \"Double notes\"?");
                // Windows hear it with the song free: the range dialogs may read it as they close.
                Lock.Unlock();
                emit Song.Notifier().RangeCommandsDisabled();
                const bool Abort = AskYesNo(nullptr, Question, ApplicationTitle());
                Lock.Relock();
                if (Abort)
                    return;
                E = NextExamined(E);
                continue;
            }
            if (!IsNoteOn(*E)) {
                E = NextExamined(E);
                continue;
            }
            TOverlapCell& C = Cells[NoteIndex(*E)];
            if (!C.NoteState) {
                C.NoteState = 1;
                C.NoteEvent = E;
                E = NextExamined(E);
                continue;
            }
            const PtrMidiEvent First = C.NoteEvent;
            const PtrMidiEvent Second = E;
            PtrMidiEvent Off = NextExamined(Second);
            while (Off && !(IsNoteOff(*Off) && NoteIndex(*Off) == NoteIndex(*Second)))
                Off = NextExamined(Off);

            if (Second->Position - First->Position <= 1) {
                // A doubled note: the second note-on and one note-off go; the first still sounds.
                if (!Off) {
                    Message(Song.Tr("Position für NoteOff nach \"Doppelte NoteOn\" nicht gefunden!",
                                    "Position for note off after \"double note on\" not found!"));
                    return;
                }
                const PtrMidiEvent Before = Second->PrevEvent;   // First or later: never dropped
                Song.DropEvent(Track, Off);
                Song.DropEvent(Track, Second);
                E = NextExamined(Before);
                continue;
            }
            // An overlap: the earlier note ends one tick before the later one starts.
            if (!Off) {
                Message(Song.Tr(QString("%1 DoubleNoteOn.Position: %2 Position für Note Off-Verschiebung "
                                        "nicht gefunden!")
                                    .arg(Track.TrkLastEvent->Position)
                                    .arg(Second->Position),
                                "Position for note off movement not found!"));
                return;
            }
            const std::int32_t NewPos = Second->Position - 1;
            // In front of every event of the new tick: behind the last event before it. The list
            // is in position order, so that event is found walking back from the later note-on.
            PtrMidiEvent Place = Second->PrevEvent;
            while (Place && Place->Position >= NewPos)
                Place = Place->PrevEvent;
            if (!Place) {
                Message(MovementNotFound);
                return;
            }
            UnlinkEvent(Track, Off);
            Off->Position = NewPos;
            Off->TimePosition = Second->TimePosition - 1;
            Off->TimeVSTPosition = Second->TimeVSTPosition - 1;
            InsertEventAfter(Track, Place, Off);
            ++FoundOverlappedNotes;
            // The moved note-off ended the earlier note; the later one sounds now.
            C.NoteEvent = Second;
            E = NextExamined(Second);
        }
    }
    Song.L_MidiChannelHint = FoundOverlappedNotes > 0
                                 ? Song.Tr(QString("%1 überlappende Noten gefunden.").arg(FoundOverlappedNotes),
                                           QString("found %1 overlapping notes.").arg(FoundOverlappedNotes))
                                 : QString();
}

void TMidiFunctions::CheckForZeroLength()
{
    TSongLockGuard Lock(Song.SongLock);
    const int Tracks = SongTracks(Song);
    const std::int32_t Min = Song.MinNoteLength;
    for (int T = 0; T < Tracks; ++T) {
        TMyTrack& Track = Song.MidiTrack[T];
        if (Track.TrkIgnore)
            continue;
        const PtrMidiEvent Last = Track.TrkLastEvent;
        for (PtrMidiEvent N = FirstExamined(Track); N;) {
            const PtrMidiEvent Following = NextExamined(N);
            const PtrMidiEvent On = N->NoteOnEvent;
            if (!(IsNoteOff(*N) && On)) {
                N = Following;
                continue;
            }
            try {
                if (CheckedSub(N->Position, On->Position) < Min) {
                    // A note-off never goes behind the list's last event; there it ends shorter.
                    const std::int32_t Target = std::min(CheckedAdd(On->Position, Min), Last->Position);
                    if (Target > N->Position) {
                        N->Position = Target;
                        if (N->NextEvent->Position < Target) {
                            PtrMidiEvent Place = N->NextEvent;
                            while (Place->NextEvent != Last && Place->NextEvent->Position <= Target)
                                Place = Place->NextEvent;
                            UnlinkEvent(Track, N);
                            InsertEventAfter(Track, Place, N);
                        }
                    }
                }
            } catch (const ERangeError&) {
            }
            N = Following;
        }
    }
}

bool TMidiFunctions::CheckMidiData()
{
    TSongLockGuard Lock(Song.SongLock);
    const QString RequestEnglish = "Please send this midifile to \"" + SupportMailAddress + "\" stating Pointer-Error.";
    const QString RequestGerman = "Bitte schicken Sie dieses Midifiles an \"" + SupportMailAddress
                                  + "\" mit einer kurzen Beschreibung";
    const int Tracks = SongTracks(Song);
    for (int T = 0; T < Tracks; ++T) {
        for (PtrMidiEvent E = FirstExamined(Song.MidiTrack[T]); E; E = NextExamined(E)) {
            QString Fault;
            if (E->NextEvent->PrevEvent != E) {
                Fault = Song.Tr(QString("Pointer-Fehler auf Spur %1 bei Position %2 / %3\r")
                                        .arg(T)
                                        .arg(E->Position)
                                        .arg(E->TimePosition)
                                    + RequestGerman,
                                "Pointer-Error opening the midifile!\r" + RequestEnglish);
            } else if (E->NextEvent->Position < E->Position) {
                const QString Channel = E->Command == 0xFF ? QString("Meta-Event %1").arg(E->MType)
                                                           : QString::number(E->Channel() + 1);
                Fault = Song.Tr(QString("Position-Fehler beim Laden des Midifiles:\rSpur: %1 Midikanal: %2, "
                                        "Position: %3 / %4ms\r")
                                        .arg(T)
                                        .arg(Channel)
                                        .arg(E->Position)
                                        .arg(E->TimePosition)
                                    + RequestGerman,
                                "Position-Error opening the midifile!\r" + RequestEnglish);
            } else if (E->Value[1] > 127 || E->Value[2] > 127) {
                const int Which = E->Value[1] > 127 ? 1 : 2;
                Fault = Song.Tr(QString("Midi-Wert-%1 grösser als 127 bei %2ms!\r").arg(Which).arg(E->TimePosition)
                                    + RequestGerman,
                                QString("Midi-Value-%1 greater than 127 at %2ms!\r").arg(Which).arg(E->TimePosition)
                                    + RequestEnglish);
            }
            if (!Fault.isEmpty()) {
                Lock.Unlock();
                ShowMessage(nullptr, Fault, ApplicationTitle(), TMsgIcon::Warning);
                return false;
            }
        }
    }
    return true;
}

QString NoteName(int Key, bool German)
{
    static const char* const Pitches[2][12] = {{"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"},
                                               {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "B", "H"}};
    return QString::fromLatin1(Pitches[German ? 1 : 0][Key % 12]) + QString::number(Key / 12 - 2);
}
