#pragma once
// The event list's cell commit: one call's context and its twelve blocks, shared by the units
// QV_ListEditor_Commit*.cpp, and the event helpers the list's other edits share with it. Other
// units start a commit through TEventListForm::ASG_EventListEditingDone.
#include "QV_ListEditor.h"

#include "song/QV_SongFwd.h"

#include <QString>

struct TSongFields;
struct TTimeZone;

// Times of E's tick over the zone that holds it; an arithmetic failure leaves them as they were.
void SetEventTimes(const TSongFields& Song, TypMidiEvent& E);
// The zone and tempo the main window shows for the time Now (ms), after the tempo map changed;
// with BarBeat its measure and beat display follows as well.
void ShowTempoAt(TSongFields& Song, int Now, bool BarBeat = false);
// Zone of a bar position: the last zone that starts at or before measure, beat and tick (the
// first zone for a position before every zone, the last for one after its start).
int FindTimeZone(const TSongFields& Song, int Measure, int Beat, int Tick);
// Track's first event of Status (and number Controller, unless negative); the list's last event is
// never one.
PtrMidiEvent FirstOfStatus(const TMyTrack& Track, int Status, int Controller);
// Caller holds the song lock. Channel Ch's state of controller K takes E when E is the first of its
// number, or when it plays before Now (ms) and after the event the state holds.
void TakeControllerState(TSongFields& Song, int Ch, int K, PtrMidiEvent E, int Now);

struct TEventListForm::TCellCommit
{
    enum TEnd { Next, Stop };

    TCellCommit(TEventListForm& Form, TSongFields& Song);
    // Runs the blocks in order, then the tail.
    void Run();

    TEventListForm& F;
    TSongFields& S;
    const bool German;
    bool KeyEditorRefresh = false;

    // FindEditedEvent's results: each nullptr when not found.
    int TrackIndex = -1;
    PtrMidiEvent Event = nullptr, ProgChange = nullptr, NoteOn = nullptr, NoteOff = nullptr, BankMSB = nullptr,
                 BankLSB = nullptr;

    // The listed event of grid row Row of the shown track (a note-on with its first later note-off,
    // a program change, or any other event in Event). With Banks, a program change also gets the
    // bank selects of its channel that stand between the channel's previous program change and it.
    void FindEditedEvent(int Row, bool Banks = false);
    TMyTrack* Track() const;

    // The block's guard names a row of the grid.
    bool Due(int Guard) const;
    // The unchanged test: the cell still reads Prev; the guard is cleared and the commit ends.
    bool Unchanged(int& Guard, const QString& Prev, int Column) const;
    void LookupFailed(const char* GermanText, const char* EnglishText) const;
    // The plain message of a refused character, N telling the checks apart.
    void InvalidInput(int N) const;
    QString Tr(const char* GermanText, const char* EnglishText) const;
    int PlayerTime() const;

    // Caller holds the song lock. Takes E out of Track; a play or loop pointer on it moves on to
    // its successor, so a running song neither skips nor repeats events.
    void TakeOutUnlocked(TMyTrack& Track, PtrMidiEvent E) const;
    // Caller holds the song lock. Links E after every event of its tick or before it, ahead of the
    // End of Track, which moves along when it stood earlier: a moved event never drops out of its
    // list.
    void RelinkByPosition(TMyTrack& Track, PtrMidiEvent E) const;
    // Caller holds the song lock. Links the note-off after its note-on by position; a later note-on
    // of the same key it would overlap ends the note one tick before that note (reported, and the
    // new length written into Row's length cell).
    void PlaceNoteOff(TMyTrack& Track, PtrMidiEvent On, PtrMidiEvent Off, int Row);

    TEnd Position();
    TEnd MidiChannel();
    TEnd ControllerNumber();
    TEnd Program();
    TEnd MetaType();
    TEnd Note();
    TEnd NoteLength();
    TEnd PitchBend();
    TEnd ControllerValue();
    TEnd MetaValue();
    TEnd Velocity();
    TEnd SysexValue();

    // Controller state of channel Ch after its event E left number J / took number K.
    void OldControllerNumber(PtrMidiEvent E, int Ch, int J);
    void NewControllerNumber(PtrMidiEvent E, int Ch, int K);
    // A bank select's state after E took number K on channel Ch (no slider shows it).
    void BankSelectState(PtrMidiEvent E, int Ch, int K);
    // E moved from channel OldCh to its own: it leaves the old channel's state and joins the new's,
    // so no channel's state names an event of another channel.
    void ControllerChannelChanged(PtrMidiEvent E, int OldCh);
    void ShowControllerValue(int Ch, int K, int Value) const;
    void RefreshControllerWindow(int K) const;
    // The tempo map was rebuilt: the main window's tempo follows, the list returns to Row.
    void TempoMapChanged(int Row, bool BarDisplay);
};
