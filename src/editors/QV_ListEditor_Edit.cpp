// The event list's insert and delete commands and its (empty) undo snapshot.
#include "QV_ListEditor.h"
#include "QV_ListEditor_Commit.h"

#include "drums/QV_DrumsMain.h"
#include "drums/QV_DrumsSec.h"
#include "drums/QV_DrumsThird.h"
#include "editors/QV_EventListModel.h"
#include "playback/QV_MidiPlayer.h"
#include "playback/QV_PlayerViews.h"
#include "platform/Dialogs.h"
#include "song/QV_EventAnchors.h"
#include "song/QV_MidiFunctions.h"
#include "song/QV_ProgramTitle.h"
#include "song/QV_SongFields.h"
#include "song/QV_SongNotifier.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <cmath>
#include <utility>
#include <vector>

namespace {
template <class TForm>
int DrumWindowChannel(const TForm* Form)
{
    return Form ? Form->DrumMidiChannel : 16;
}

bool IsDrumWindowChannel(int Ch)
{
    return Ch == DrumWindowChannel(DrumsMainForm) || Ch == DrumWindowChannel(DrumsSecForm)
           || Ch == DrumWindowChannel(DrumsThirdForm);
}

bool Playing()
{
    return MidiPlayer && MidiPlayer->State == stPlaying;
}

int PlayerTime()
{
    return MidiPlayer ? MidiPlayer->TimePosition.load() : 0;
}

// Bank selects and program of a new program change: -1 for a bank select the instrument does not
// use (it is linked all the same, with data length 0, so lists and writers skip it).
struct TBankDefaults
{
    int Msb = -1;
    int Lsb = -1;
    int MsbValue = 0;
    int LsbValue = 0;
    int Program = 0;
};

bool In(int V, std::initializer_list<int> Set)
{
    for (int X : Set)
        if (X == V)
            return true;
    return false;
}

TBankDefaults BankDefaults(int Instrument, bool Drums)
{
    const auto Make = [](int Msb, int Lsb, int Program = 0) {
        TBankDefaults B;
        B.Msb = Msb;
        B.Lsb = Lsb;
        B.MsbValue = Msb < 0 ? 0 : Msb;
        B.LsbValue = Lsb < 0 ? 0 : Lsb;
        B.Program = Program;
        return B;
    };
    const int V = Instrument;
    if (!Drums) {
        if (In(V, {1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 17, 18, 19, 26, 31, 51, 54, 59, 62, 65, 66, 67, 69, 70, 73, 74,
                   76, 77, 79, 80, 81, 83, 84, 87, 88, 89, 92, 95, 96, 97, 98, 99, 105, 106, 108}))
            return Make(0, 0);
        if (In(V, {10, 11, 12, 13, 20, 21, 23, 27, 28, 29, 30, 32, 49, 50}))
            return Make(0, -1);
        if (In(V, {14, 16, 25, 42, 43, 45, 48, 52, 53, 61, 63, 64, 68, 71, 75, 78, 82, 90, 91}))
            return Make(121, 0);
        if (In(V, {22, 38, 60, 72}))
            return Make(0, 4);
        if (V == 24)
            return Make(-1, 0);
        if (V == 94)
            return Make(63, 80);
        if (V == 100) {
            TBankDefaults B = Make(63, -1);
            B.LsbValue = 80;
            return B;
        }
        return Make(-1, -1);
    }
    if (In(V, {1, 2, 3, 4, 15, 17, 65, 66, 67, 73, 76, 77, 79, 81, 83, 84, 88, 89, 92, 94, 95, 96, 98, 99, 105}))
        return Make(0, 0);
    if (In(V, {5, 6, 7, 8, 9, 18, 19, 26, 31, 51, 54, 59, 62, 69, 70, 74, 80, 87, 97, 106, 108}))
        return Make(127, 0);
    if (In(V, {10, 11, 12, 20, 21, 23, 27, 29, 30, 32, 49, 50, 100}))
        return Make(0, -1);
    if (In(V, {13, 28}))
        return Make(15, -1, 88);
    if (In(V, {14, 16, 42, 43, 45, 48, 52, 53, 61, 63, 64, 68, 71, 75, 78, 82, 90, 91, 103}))
        return Make(120, 0);
    if (In(V, {22, 38, 60, 72}))
        return Make(0, 4);
    if (V == 24)
        return Make(-1, 4);
    if (V == 25)
        return Make(86, 64);
    if (In(V, {44, 58}))
        return Make(0, 0, 29);
    return Make(-1, -1);
}

}

PtrMidiEvent FirstOfStatus(const TMyTrack& Track, int Status, int Controller)
{
    for (PtrMidiEvent E = Track.TrkFirstEvent ? Track.TrkFirstEvent->NextEvent : nullptr; E && E->NextEvent;
         E = E->NextEvent)
        if (E->Command == Status && (Controller < 0 || E->Value[1] == Controller))
            return E;
    return nullptr;
}

// What a delete leaves to do once the song lock is free again: the windows are told then.
struct TEventListForm::TDeleteFlags
{
    bool KeyEditor = false;
    bool Lyrics = false;
    bool Tempo = false;
    bool Faders = false;
    std::vector<std::pair<int, int>> ResetControllers;   // channel, controller number
    std::vector<int> ClearedPatchLabels;                 // channel
};

TypMidiEvent* TEventListForm::ListedEvent(const TMyTrack& Track, int Row) const
{
    PtrMidiEvent E = Track.TrkFirstEvent ? Track.TrkFirstEvent->NextEvent : nullptr;
    if (!E || Row < 1 || IsEndOfTrack(*E))
        return nullptr;
    const TEventListRequest& R = Model->Request();
    int Count = 0;
    // The track's last event, its End of Track, is never a row.
    for (; E->NextEvent; E = E->NextEvent)
        if (EventListRowShown(*E, R) && ++Count == Row)
            return E;
    return nullptr;
}

void TEventListForm::ForgetEventUnlocked(TMyTrack& Track, TypMidiEvent* E)
{
    ::ForgetEventUnlocked(*FSong, Track, E);
    if (MidiFunctions)
        for (PtrMidiEvent* A : {&MidiFunctions->SongNameMidiEvent, &MidiFunctions->GM2ResetEvent,
                                &MidiFunctions->XFKeySignEvent, &MidiFunctions->XGResetEvent})
            if (*A == E)
                *A = nullptr;
    if (MidiPlayer)
        for (auto* Table : {&MidiPlayer->LastCtrl00, &MidiPlayer->LastCtrl32})
            for (PtrMidiEvent& A : *Table)
                if (A == E)
                    A = nullptr;
}

void TEventListForm::BackupMidiData()
{
    // The list keeps no snapshot: every insert and delete is final.
}

void TEventListForm::ClearBackupedData()
{
    PrevNumberOfSourceTracks = 0;
}

void TEventListForm::PM_UndoClick()
{
    // Nothing to restore without a snapshot.
}

void TEventListForm::PM_InsertMidiEventClick()
{
    if (!FSong || Playing() || ShowingEffectList)
        return;
    TSongFields& S = *FSong;
    TMyTrack* Track = EditTrack();
    const int Entry = CB_TrackList->currentIndex();
    if (!Track || !Track->TrkFirstEvent || Entry < 0)
        return;
    Showing = false;
    BackupMidiData();
    const bool Format0 = S.MidiFileFormat == 0;
    int Ch = -1;
    if (Entry == 0)
        Ch = 0;
    else if (!Format0)
        Ch = Track->TrkMidiIndex >= 0 && Track->TrkMidiIndex <= 15 ? Track->TrkMidiIndex : -1;
    else if (Entry <= 16)
        Ch = Entry - 1;
    int Kind = CB_Insert->currentIndex();
    if (Ch < 0 && Kind < 6)
        return;
    if (Format0 && Entry == 1 && Kind == 6)
        Kind = 7;
    const QString ChText = Ch >= 0 ? QString::number(S.MidiData[static_cast<std::size_t>(Ch)].MidiChannel + 1) : QString();
    const std::size_t C = static_cast<std::size_t>(std::max(Ch, 0));
    const int Row = std::max(CurrentRow(), 1);
    const bool German = S.IsGerman();

    // The reference event, and a note C8 of the channel still sounding at it.
    PtrMidiEvent Ref = nullptr;
    PtrMidiEvent Sounding = nullptr;
    int Activate = -1;
    const PtrMidiEvent First = Track->TrkFirstEvent->NextEvent;
    if (CB_Filter->currentIndex() >= 0 && First) {
        if (L_EventCounter->text() == "0") {
            Ref = First;
            Activate = Ch;
        } else if (!IsEndOfTrack(*First)) {
            Ref = ListedEvent(*Track, Row);
            const TEventListRequest& R = Model->Request();
            bool OffSeen = false;
            for (PtrMidiEvent E = First; Ref && E != Ref; E = E->NextEvent) {
                if (R.ChannelEntries && !EventListEntryAdmits(*E, R.Number))
                    continue;
                if (E->Command == 0x80 + Ch && E->Value[1] == 120)
                    OffSeen = true;
                else if (E->DLength != 0 && E->Command == 0x90 + Ch && E->Value[1] == 120) {
                    Sounding = E;
                    OffSeen = false;
                }
            }
            if (OffSeen)
                Sounding = nullptr;
        }
    }
    if (!Ref) {
        ShowMessage(this, German ? QString::fromUtf8("Fehler beim Finden von Midi-Event zum Einfügen.")
                                 : "Error finding midi event for Insert",
                    ApplicationTitle());
        return;
    }
    const PtrMidiEvent Prev = Ref->PrevEvent ? Ref->PrevEvent : Track->TrkFirstEvent;
    S.MarkChanged();

    bool KeyEditor = false;
    bool TempoChanged = false;
    bool LyricAdded = false;
    bool Faders = false;
    bool FirstVolume = false;   // the channel's first volume: its fader shows it
    const int Now = PlayerTime();
    {
        TSongLockGuard Lock(S.SongLock);
        const PtrMidiEvent E = S.EventPool.New();
        E->ListPos = Row;
        E->MType = -1;
        E->DType = 1;
        if (Ref->Position < 2) {
            E->Position = Ref->Position;
            E->TimePosition = Ref->TimePosition;
            E->TimeVSTPosition = Ref->TimeVSTPosition;
        } else {
            const int D = std::min((Ref->Position - Prev->Position) / 2, 2);
            const double T = S.TimeZone.empty() ? 0.0 : S.TimeZone[0].TempoComp;
            E->Position = Ref->Position - D;
            E->TimePosition = Ref->TimePosition - static_cast<int>(std::nearbyint(D * T));
            E->TimeVSTPosition = Ref->TimeVSTPosition - static_cast<int>(std::nearbyint(2 * D * T));
        }
        if (Kind == 1) {
            // Room for the two bank selects in front; times from the tempo map, so the program
            // never lies earlier in time than its bank selects.
            E->Position = std::max(E->Position, 6);
            SetEventTimes(S, *E);
        }
        const int NewPos = E->Position;
        InsertEventByPosition(*Track, E);
        const auto NewChannel = [&](int Position, int Status, int D1, int D2, int Length) {
            const PtrMidiEvent X = S.EventPool.New();
            X->Command = static_cast<std::uint8_t>(Status);
            X->DLength = Length;
            X->DType = 1;
            X->MType = -1;
            X->ListPos = Row;
            X->Position = Position;
            X->Value[1] = static_cast<std::uint8_t>(D1);
            X->Value[2] = static_cast<std::uint8_t>(D2);
            X->ValueOrg = X->Value;
            SetEventTimes(S, *X);
            InsertEventByPosition(*Track, X);
            return X;
        };
        const auto SetChannel = [&](int Status, int D1, int D2, int Length) {
            E->Command = static_cast<std::uint8_t>(Status);
            E->DLength = Length;
            E->Value[1] = static_cast<std::uint8_t>(D1);
            E->Value[2] = static_cast<std::uint8_t>(D2);
            E->ValueOrg = E->Value;
        };
        const auto CtrlBookkeeping = [&](int K, PtrMidiEvent X) { TakeControllerState(S, static_cast<int>(C), K, X, Now); };
        switch (Kind) {
        case 0: {
            SetChannel(0x90 + Ch, 120, 100, 3);
            const int Len = S.MidiData[C].DrumPart != 0 ? 10 : S.SourceTimeBase;
            if (Sounding) {
                const PtrMidiEvent F = NewChannel(NewPos - 2, 0x80 + Ch, 120, 17, 3);
                // The sounding note ends here; its own note-off, further on, now ends the new note.
                if (Sounding->NoteOffEvent)
                    Sounding->NoteOffEvent->NoteOnEvent = E;
                E->NoteOffEvent = Sounding->NoteOffEvent;
                F->NoteOnEvent = Sounding;
                Sounding->NoteOffEvent = F;
                MessageText = German ? QString::fromUtf8("Es befindet sich bereits eine Note \"C8\" in diesem Bereich!\r"
                                                         "Daher wurde diese  Note entsprechend gekürzt")
                                     : "There is already a note \"C8\" at a near previous position!\r"
                                       "Therefor this note is shortened";
            } else {
                const PtrMidiEvent F = NewChannel(NewPos + Len, 0x80 + Ch, 120, 17, 3);
                F->NoteOnEvent = E;
                E->NoteOffEvent = F;
            }
            KeyEditor = true;
            break;
        }
        case 1: {
            const int Port = MidiPlayer ? MidiPlayer->Realtime[C].Port : 0;
            const TBankDefaults B =
                BankDefaults(S.MidiRouting[static_cast<std::size_t>(std::clamp(Port, 0, 99))].InstrumValue,
                             IsDrumWindowChannel(Ch));
            SetChannel(0xC0 + Ch, B.Program, 0, 2);
            TMidiChannelData& D = S.MidiData[C];
            if (!S.FirstPatches[C]) {
                S.FirstPatches[C] = E;
                D.PatchEvent = E;
                D.Patch = static_cast<std::int8_t>(B.Program);
            } else if (E->TimePosition < Now && (!D.PatchEvent || E->Position > D.PatchEvent->Position)) {
                D.PatchEvent = E;
                D.Patch = static_cast<std::int8_t>(B.Program);
            }
            CtrlBookkeeping(0, NewChannel(NewPos - 4, 0xB0 + Ch, 0, B.MsbValue, B.Msb < 0 ? 0 : 3));
            CtrlBookkeeping(32, NewChannel(NewPos - 2, 0xB0 + Ch, 32, B.LsbValue, B.Lsb < 0 ? 0 : 3));
            Faders = Ref->TimePosition < Now;
            break;
        }
        case 2:
            SetChannel(0xB0 + Ch, 7, 100, 3);
            FirstVolume = !S.FirstControllers[C][7];
            CtrlBookkeeping(7, E);
            Faders = Ref->TimePosition < Now;
            break;
        case 3: SetChannel(0xA0 + Ch, 120, 100, 3); break;
        // The pressure starts at 0: a value that says nothing about the channel.
        case 4: SetChannel(0xD0 + Ch, 0, 0, 2); break;
        case 5: SetChannel(0xE0 + Ch, 0, 64, 3); break;
        case 6:
            E->Command = 0xF0;
            E->DType = 2;
            E->Meta = std::string("\x7E\x7F\x09\x01\xF7", 5);
            E->DLength = 5;
            break;
        default:
            E->Command = 0xFF;
            E->DType = 2;
            if (Entry == 0) {
                E->MType = 81;
                E->Meta = std::string("\x07\xA1\x20", 3);
                E->DLength = 3;
                TempoChanged = true;
            } else {
                E->MType = 5;
                E->Meta = "**** ";
                E->DLength = 5;
                LyricAdded = true;
            }
            break;
        }
        if (Activate >= 0) {
            S.MidiData[static_cast<std::size_t>(Activate)].Active = true;
            S.MidiData[static_cast<std::size_t>(Activate)].ActiveNotes = 1;
        }
    }
    if (!MessageText.isEmpty())
        MessageTimer->start();
    if (FirstVolume && MidiPlayer)
        MidiPlayer->Views->ShowVolumeFader(Ch, 100);
    if (TempoChanged && MidiFunctions) {
        MidiFunctions->UpdateTimeZoneData();
        ShowTempoAt(S, Now);
    }
    if (LyricAdded)
        emit S.Notifier().LyricsChanged();
    if (Faders)
        UpdateFadersTimer->start();
    (void)KeyEditor;   // the key editor repaints from the song on its own refresh

    // The filter goes back to all events when it would hide the new kind.
    if (CB_Filter->currentIndex() > 0 && !CB_Filter->currentText().contains(CB_Insert->currentText())) {
        const QSignalBlocker Block(CB_Filter);
        CB_Filter->setCurrentIndex(0);
    }
    PostRefresh(Cell(Row, 1));
}

void TEventListForm::DeleteEventUnlocked(TMyTrack& Track, TypMidiEvent* E, TDeleteFlags& Flags)
{
    TSongFields& S = *FSong;
    const int Kind = E->Command & 0xF0;
    const int Ch = E->Channel();
    const std::size_t C = static_cast<std::size_t>(Ch);
    if (Kind == 0x90) {
        // The first later note-off of the channel and key goes with it, whatever the links say.
        for (PtrMidiEvent X = E->NextEvent; X && X->NextEvent; X = X->NextEvent)
            if (X->Command == E->Command - 0x10 && X->DType == E->DType && X->Value[1] == E->Value[1]) {
                ForgetEventUnlocked(Track, X);
                break;
            }
        ForgetEventUnlocked(Track, E);
        Flags.KeyEditor = true;
    } else if (Kind == 0xB0) {
        const int K = E->Value[1] & 0x7F;
        const std::size_t KK = static_cast<std::size_t>(K);
        const bool Shown = In(K, {1, 7, 10, 11, 71, 72, 73, 74, 91, 93, 94}) && S.MidiData[C].CtrlArray[KK].Event == E;
        const bool WasFirst = S.FirstControllers[C][KK] == E;
        ForgetEventUnlocked(Track, E);
        if (Shown) {
            if (WasFirst) {
                S.FirstControllers[C][KK] = FirstOfStatus(Track, 0xB0 + Ch, K);
                if (!S.FirstControllers[C][KK])
                    Flags.ResetControllers.push_back({Ch, K});
            }
            Flags.Faders = true;
        }
    } else if (Kind == 0xC0) {
        const bool Current = S.MidiData[C].PatchEvent == E;
        const bool WasFirst = S.FirstPatches[C] == E;
        ForgetEventUnlocked(Track, E);
        if (Current) {
            S.MidiData[C].Patch = -1;
            Flags.ClearedPatchLabels.push_back(Ch);
            if (WasFirst)
                S.FirstPatches[C] = FirstOfStatus(Track, 0xC0 + Ch, -1);
            Flags.Faders = true;
        }
    } else if (E->Command == 0xFF) {
        if (E->MType == 5)
            Flags.Lyrics = true;
        else if (E->MType == 81 || E->MType == 88)
            Flags.Tempo = true;
        else if (E->MType == 127) {
            // Every chord event deleted, alone or in a selection, leaves the count.
            S.XF_ChordsArrayElements = std::max(0, S.XF_ChordsArrayElements - 1);
            Flags.Lyrics = true;
        } else if (E->MType == 89) {
            const std::size_t T = S.MidiFileFormat == 0 ? 0 : static_cast<std::size_t>(CB_TrackList->currentIndex());
            if (T < S.KeySignArray.size()) {
                TKeySignArray& Keys = S.KeySignArray[T];
                const int N = std::min<int>(Keys.Elements, static_cast<int>(Keys.ValArray.size()));
                for (int I = 0; I < N; ++I)
                    if (Keys.ValArray[static_cast<std::size_t>(I)].MidiEvent == E) {
                        Keys.ValArray.erase(Keys.ValArray.begin() + I);
                        Keys.Elements = N - 1;
                        Keys.ValArray.resize(static_cast<std::size_t>(Keys.Elements));
                        break;
                    }
            }
        }
        ForgetEventUnlocked(Track, E);
    } else {
        ForgetEventUnlocked(Track, E);
    }
}

// The value a controller's slider shows when the channel has no such controller left.
void TEventListForm::ResetControllerDisplay(int Ch, int K)
{
    if (!MidiPlayer)
        return;
    TPlayerViews& Views = *MidiPlayer->Views;
    if (K == 7) {
        Views.ShowVolumeFader(Ch, 100);
        return;
    }
    int Value = -1;
    switch (K) {
    case 10: case 71: case 72: case 73: case 74: Value = 64; break;
    case 11: Value = 127; break;
    case 91: Value = 40; break;
    case 93: case 94: Value = 0; break;
    default: break;
    }
    if (Value >= 0 && Ch == Views.ActiveMidiIndex())
        Views.ShowControllerSlider(K, Value);
    if (Views.ControllerWindowShows(K))
        Views.ShowController();
}

namespace {
QString Q(const QString& Text)
{
    return "\"" + Text + "\"";
}
}

QString TEventListForm::DeleteQuestion(int Row, int Status) const
{
    const bool G = FSong->IsGerman();
    const QString c1 = Cell(Row, 1), c3 = Cell(Row, 3).trimmed(), c4 = Cell(Row, 4), c5 = Cell(Row, 5),
                  c6 = Cell(Row, 6), c7 = Cell(Row, 7);
    const QString At = G ? ", bei Position " + Q(c1) + QString::fromUtf8(" gelöscht werden?") : ", at position " + Q(c1) + " ?";
    const QString AtOnly = G ? "bei Position " + Q(c1) + QString::fromUtf8(" gelöscht werden?") : "at position " + Q(c1) + " ?";
    const QString OnCh = (G ? "auf Midi-Kanal " : "on midi channel ") + Q(c3);
    switch (Status & 0xF0) {
    case 0x90:
        return G ? "Soll " + Q(c4 + " " + c5) + QString::fromUtf8(" mit Länge ") + Q(c6) + ", Anschlagsdynamik " + Q(c7) + ",\r" + OnCh + At
                 : "Delete the " + Q(c4 + " " + c5) + " with length " + Q(c6) + ", velocity " + Q(c7) + ",\r" + OnCh + At;
    case 0xB0:
        return (G ? "Soll " : "Delete the ") + Q(c4 + " " + c5) + " (" + c6 + ")," + (G ? " mit dem Wert " : " with value ")
               + Q(c7) + ",\r" + OnCh + At;
    case 0xC0:
        return G ? "Soll " + Q(c4) + " mit dem Wert " + Q(c5) + " = " + Q(c7 + " " + c6) + ",\r" + OnCh + At
                 : "Delete the " + Q(c4) + " with value " + Q(c5) + " = " + Q(c7 + " " + c6) + ",\r" + OnCh
                       + ", at position " + Q(c1) + " be deleted?";
    case 0xA0:
        return G ? "Soll " + Q(c4) + QString::fromUtf8(" für Note ") + Q(c5) + ", mit der Anschlagsdynamik " + Q(c7) + ",\r" + AtOnly
                 : "Delete the " + Q(c4) + " for note " + Q(c5) + ", with velocity " + Q(c7) + ",\r" + AtOnly;
    case 0xD0:
        return (G ? "Soll " : "Delete the ") + Q(c4) + (G ? " mit dem Wert " : " with value ") + Q(c6) + ", " + OnCh + ",\r"
               + AtOnly;
    case 0xE0:
        return (G ? "Soll " : "Delete the ") + Q(c4) + (G ? " mit dem Wert " : " with value ") + Q(c6) + ",\r" + OnCh + At;
    default:
        break;
    }
    if (Status == 0xFF)
        return (G ? "Soll " : "Delete the ") + Q(c4 + " " + c5) + " (" + c6 + ")," + (G ? " mit dem Wert " : " with value ")
               + Q(c7) + ",\r" + AtOnly;
    return G ? "Soll " + Q(c4) + " (" + c6 + ")," + " mit dem Wert " + Q(c7) + ",\r" + AtOnly
             : "Delete the " + Q(c4) + " (" + c6 + ")," + "\", with value " + Q(c7) + ",\r" + AtOnly;
}

void TEventListForm::PM_DeleteMidiEventClick()
{
    if (!FSong || ShowingEffectList)
        return;
    TSongFields& S = *FSong;
    const bool G = S.IsGerman();
    if (Playing()) {
        ShowMessage(this, G ? QString::fromUtf8("Löschen nicht erlaubt während des Abspielens!")
                            : "Delete not allowed during playback!",
                    ApplicationTitle());
        return;
    }
    TMyTrack* Track = EditTrack();
    if (!Track || !Track->TrkFirstEvent || CB_Filter->currentIndex() < 0)
        return;
    S.MarkChanged();
    BackupMidiData();
    Showing = false;
    TDeleteFlags Flags;
    int Top = 0, Bottom = 0;
    SelectedRows(Top, Bottom);
    if (Top == Bottom) {
        const PtrMidiEvent E = ListedEvent(*Track, Top);
        const int Status = E ? E->Command : 0;
        const bool Asks = E && (Status < 0xF1 || Status == 0xF7 || Status == 0xFF);
        if (Asks && AskYesNo(this, DeleteQuestion(Top, Status), ApplicationTitle())) {
            {
                TSongLockGuard Lock(S.SongLock);
                DeleteEventUnlocked(*Track, E, Flags);
            }
            PostRefresh(Cell(Top, 1));
        }
    } else {
        const QString Ask = G ? "Sollen die selektierten Events von " + Q(Cell(Top, 1)) + " bis " + Q(Cell(Bottom, 1))
                                    + QString::fromUtf8(" gelöscht werden?")
                              : "Delete all selected events from " + Q(Cell(Top, 1)) + " to " + Q(Cell(Bottom, 1)) + " ?";
        if (!AskYesNo(this, Ask, ApplicationTitle())) {
            Showing = true;
            return;
        }
        const QString Trace = Cell(Top, 1);
        TSongLockGuard Lock(S.SongLock);
        for (int Pass = 0; Pass <= Bottom - Top; ++Pass) {
            const PtrMidiEvent E = ListedEvent(*Track, Top);
            // A port or end-of-track meta, or a status without a kind, stops the selection there.
            if (!E || (E->Command == 0xFF && (E->MType == 33 || E->MType == 47))
                || (E->Command > 0xF0 && E->Command != 0xF7 && E->Command != 0xFF))
                break;
            DeleteEventUnlocked(*Track, E, Flags);
        }
        Lock.Unlock();
        PostRefresh(Trace);
    }
    DeleteTail(Flags);
}

void TEventListForm::DeleteTail(const TDeleteFlags& Flags)
{
    TSongFields& S = *FSong;
    for (const auto& [Ch, K] : Flags.ResetControllers)
        ResetControllerDisplay(Ch, K);
    if (MidiPlayer)
        for (int Ch : Flags.ClearedPatchLabels)
            MidiPlayer->Views->SetPatchLabel(Ch, QString());
    if (Flags.Tempo && MidiFunctions) {
        MidiFunctions->UpdateTimeZoneData();
        ShowTempoAt(S, PlayerTime());
    }
    if (Flags.Lyrics)
        emit S.Notifier().LyricsChanged();
    if (MidiFunctions)
        MidiFunctions->SetFirstValues();
    if (Flags.Faders)
        UpdateFadersTimer->start();
    Showing = true;
}
