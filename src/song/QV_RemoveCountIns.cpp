#include "QV_RemoveCountIns.h"

#include "QV_MidiFunctions.h"
#include "QV_SongFields.h"

#include <algorithm>
#include <limits>
#include <vector>

TRemoveCountIns* RemoveCountIns = nullptr;

namespace {
int SongTracks(const TSongFields& Song)
{
    return std::min<int>(Song.NumberOfSourceTracks, static_cast<int>(Song.MidiTrack.size()));
}

// A note-on (any velocity) or note-off of Channel with both data bytes.
bool IsChannelNote(const TypMidiEvent& E, int Channel)
{
    return (E.Command == 0x90 + Channel || E.Command == 0x80 + Channel) && E.DLength == 3;
}

bool IsLyric(const TypMidiEvent& E)
{
    return E.Command == 0xFF && E.MType == 5;
}

// Lyric events that lie in the bar under test; they are moved behind it instead of blocking it.
struct TLyricRun
{
    int Track = -1;
    std::vector<PtrMidiEvent> Events;
};

// The emptiness test of the bar [From, From + M): in every track the gap between the last event
// before From and the first one from From on must span a whole bar (plus 4 ticks per lyric run
// event found so far), so moving everything from From on back by M keeps every list in order.
// A lyric run right at the bar start is stepped over; every run found is returned in Runs, one
// per track at most.
bool MeasureIsEmpty(TSongFields& Song, int From, int M, std::vector<TLyricRun>& Runs)
{
    const int To = From + M;
    int LyricCount = 0;
    for (int T = 0; T < SongTracks(Song); ++T) {
        PtrMidiEvent P = Song.MidiTrack[T].TrkFirstEvent;
        if (!P)
            continue;
        PtrMidiEvent F = P->NextEvent;
        while (F && F->Position < From) {
            P = F;
            F = F->NextEvent;
        }
        if (F && F->Position < To && IsLyric(*F)) {
            while (P && IsLyric(*P) && P->DLength >= 1 && P->Position >= From) {
                F = P;
                P = P->PrevEvent;
            }
            TLyricRun Found{T, {}};
            for (; F && IsLyric(*F) && F->Position < To; F = F->NextEvent)
                Found.Events.push_back(F);
            LyricCount += static_cast<int>(Found.Events.size());
            Runs.push_back(std::move(Found));
        }
        // Nothing on one side of the bar start: nothing can be overtaken.
        if (!F || !P)
            continue;
        if (F->Position - P->Position < M + 4 * LyricCount)
            return false;
    }
    return true;
}

// Puts the run's lyrics 4 ticks apart from tick To + 4 on, in their order.
void RelocateLyrics(TSongFields& Song, const TLyricRun& Run, int To)
{
    TMyTrack& Track = Song.MidiTrack[Run.Track];
    // Moved, not removed: whatever names a lyric (the syllable table) still names it afterwards.
    for (PtrMidiEvent E : Run.Events)
        UnlinkEvent(Track, E);
    int Tick = To;
    for (PtrMidiEvent E : Run.Events) {
        Tick += 4;
        E->Position = Tick;
        // A song that ends within these ticks keeps its lyrics at its end, not behind it.
        if (Track.TrkLastEvent && IsEndOfTrack(*Track.TrkLastEvent))
            E->Position = std::min(E->Position, Track.TrkLastEvent->Position);
        InsertEventByPosition(Track, E);
    }
}

void MoveBack(std::int32_t& Tick, int From, int M)
{
    if (Tick >= From)
        Tick -= M;
}

// Every event from From on moves back by M, and with it the song's tick bookkeeping.
void MoveSongBack(TSongFields& Song, int From, int M)
{
    for (int T = 0; T < SongTracks(Song); ++T)
        for (PtrMidiEvent E = Song.MidiTrack[T].TrkFirstEvent; E; E = E->NextEvent)
            MoveBack(E->Position, From, M);
    Song.MaxSongPosition -= M;
    Song.TickPositionOfFirstNote -= M;
    for (int I = 0; I < Song.SourceTempoElements && I < static_cast<int>(Song.SourceTempo.size()); ++I)
        MoveBack(Song.SourceTempo[I].SongPosition, From, M);
    for (int I = 0; I < Song.TimeSignElements && I < static_cast<int>(Song.TimeSignature.size()); ++I)
        MoveBack(Song.TimeSignature[I].SongPosition, From, M);
    // "None" is the song end in these fields, so they move with it.
    for (TCountInRec& C : Song.CountInArray) {
        MoveBack(C.FirstNotePos, From, M);
        MoveBack(C.ClickPos1, From, M);
        MoveBack(C.ClickPos2, From, M);
    }
}

// The lyric and chord tables keep the ticks of their events.
void SyncTextTables(TSongFields& Song)
{
    for (AHyphens* Table : {&Song.HyphenArray, &Song.KaraokeArray})
        for (THyphens& H : *Table)
            if (H.MidiEvent)
                H.TickPosition = H.MidiEvent->Position;
    for (TXF_Chords& X : Song.XF_ChordsArray)
        if (X.MidiEvent)
            X.SongPosition = X.MidiEvent->Position;
}
}

TRemoveCountIns::TRemoveCountIns(TSongFields& Song) : Song(Song) {}

int TRemoveCountIns::FirstSignTicks(int Factor) const
{
    if (Song.TimeSignature.empty() || Song.TimeSignature[0].Denominator == 0)
        return 0;
    const TTimeSign& S = Song.TimeSignature[0];
    return static_cast<int>(static_cast<unsigned>(Song.SourceTimeBase) * static_cast<unsigned>(Factor) *
                            S.Numerator / S.Denominator);
}

void TRemoveCountIns::Measure24(bool RemoveEmptyMeasure)
{
    RemoveCountIn({std::numeric_limits<int>::min(), 7, false, 4}, RemoveEmptyMeasure);
}

void TRemoveCountIns::Measure34(bool RemoveEmptyMeasure)
{
    RemoveCountIn({2, 8, true, 4}, RemoveEmptyMeasure);
}

void TRemoveCountIns::Measure44(bool RemoveEmptyMeasure)
{
    RemoveCountIn({2, 8, true, 4}, RemoveEmptyMeasure);
}

void TRemoveCountIns::Measure68(bool RemoveEmptyMeasure)
{
    RemoveCountIn({2, 11, true, 8}, RemoveEmptyMeasure);
}

void TRemoveCountIns::RemoveCountIn(const TMemberRule& Rule, bool RemoveEmptyMeasure)
{
    TSongLockGuard Lock(Song.SongLock);
    const int Channel = Song.CountInIdx;
    if (Channel < 0 || Channel > 15)
        return;
    const TCountInRec CountIn = Song.CountInArray[Channel];
    if (CountIn.FirstNoteTrack < 0 || CountIn.FirstNoteTrack >= SongTracks(Song))
        return;
    TMyTrack& Track = Song.MidiTrack[CountIn.FirstNoteTrack];

    if (CountIn.CountInClicks < Rule.MinBeats || CountIn.CountInClicks > Rule.MaxBeats)
        return;
    if (CountIn.ClickPos1 == Song.MaxSongPosition)
        return;
    // Clicks closer than about three eighths (three sixteenths in x/8) are part of the music.
    const int MinInterval = 3 * Song.SourceTimeBase / Rule.IntervalDivisor + 5;
    if (CountIn.ClickPos2 < Song.MaxSongPosition && CountIn.ClickPos2 - CountIn.ClickPos1 < MinInterval)
        return;

    // The count-in notes, up to the first other note of the channel.
    const int WalkLimit = Rule.WalkToChannelFirstNote ? CountIn.FirstNotePos : Song.TickPositionOfFirstNote;
    int Open = 0;
    PtrMidiEvent E = Track.TrkFirstEvent;
    while (E && E->Position < WalkLimit) {
        const PtrMidiEvent Next = E->NextEvent;
        if (IsChannelNote(*E, Channel)) {
            if (E->Value[1] != CountIn.FirstNoteKey)
                break;
            Open += (E->Command & 0xF0) == 0x90 ? 1 : -1;
            Song.DropEvent(Track, E);
        }
        E = Next;
    }
    // The last count-in note may end behind the limit: its note-off would dangle.
    if (Open >= 1) {
        for (; E && E->Position != Song.MaxSongPosition; E = E->NextEvent)
            if (E->Command == 0x80 + Channel && E->DLength == 3 && E->Value[1] == CountIn.FirstNoteKey) {
                Song.DropEvent(Track, E);
                break;
            }
    }

    if (Song.RemoveCountInRadical) {
        const int TwoMeasures = FirstSignTicks(8);
        E = Track.TrkFirstEvent;
        while (E && E->Position < TwoMeasures) {
            const PtrMidiEvent Next = E->NextEvent;
            if (IsChannelNote(*E, Channel)) {
                if (E->Value[1] != 37 && E->Value[1] != 42)   // side stick, closed hi-hat
                    break;
                Song.DropEvent(Track, E);
            }
            E = Next;
        }
    }

    const int M = FirstSignTicks(4);
    if (M <= 0)
        return;
    RemoveEmptyMeasures(RemoveEmptyMeasure ? M : 2 * M, M);
}

void TRemoveCountIns::RemoveEmptyMeasures(int From, int M)
{
    bool Moved = false;
    while (From < Song.TickPositionOfFirstNote) {
        // Each run moves within its own track; a run left in the bar would be moved back with the
        // rest and land before events of its track.
        std::vector<TLyricRun> Runs;
        if (!MeasureIsEmpty(Song, From, M, Runs))
            break;
        for (const TLyricRun& Run : Runs)
            RelocateLyrics(Song, Run, From + M);
        MoveSongBack(Song, From, M);
        Moved = true;
    }
    if (Moved)
        SyncTextTables(Song);
}

void TRemoveCountIns::RemoveCountInOnLoad(TMidiFunctions& Functions, bool HostMode)
{
    Q_ASSERT(&Functions.Song == &Song);
    Song.TickOrgPosOfFirstNote = Song.TickPositionOfFirstNote;
    if (Song.CountInIdx < 0 || Song.CountInIdx > 15)
        return;
    const TCountInRec& CountIn = Song.CountInArray[Song.CountInIdx];
    if (!Song.RemoveCountIn) {
        // The count-in stays and counts as the song's first notes.
        Song.TickPositionOfFirstNote = std::min(Song.TickPositionOfFirstNote, CountIn.ClickPos1);
        return;
    }
    Song.TickPositionOfFirstNote = std::min(Song.TickPositionOfFirstNote, CountIn.FirstNotePos);
    if (CountIn.FirstNoteTrack == -1)
        return;
    const bool RemoveEmptyMeasure = !HostMode;
    switch (Song.TimeSignature.empty() ? 0 : Song.TimeSignature[0].Numerator) {
    case 2:
        Measure24(RemoveEmptyMeasure);
        break;
    case 3:
        Measure34(RemoveEmptyMeasure);
        break;
    case 4:
        Measure44(RemoveEmptyMeasure);
        break;
    case 6:
        Measure68(RemoveEmptyMeasure);
        break;
    default:
        break;
    }
    // Bars may have moved; the tempo and metre arrays follow the moved meta events.
    if (RemoveEmptyMeasure)
        Functions.ReloadTempoTimeSign();
}
