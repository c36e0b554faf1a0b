// The event list's commit of a controller's number and value, and the main window's controller
// state of the channel that follows it.
#include "QV_ListEditor_Commit.h"

#include "app/QV_Settings.h"
#include "editors/QV_EventListChannel.h"
#include "editors/QV_EventListModel.h"
#include "playback/QV_MidiPlayer.h"
#include "playback/QV_PlayerViews.h"
#include "song/QV_SongFields.h"

#include <QTimer>

namespace {
// The numbers whose value the main window shows on a slider or in the controller window.
bool Shown(int K)
{
    switch (K) {
    case 1: case 7: case 10: case 11: case 71: case 72: case 73: case 74: case 91: case 93: case 94: return true;
    default: return false;
    }
}

// What a slider shows when its channel has no event of the number left.
int DefaultValue(int K)
{
    switch (K) {
    case 7: return 100;
    case 11: return 127;
    case 91: return 40;
    case 93: return 0;
    default: return 64;
    }
}

// Channel Ch's last event of number K up to the first event at or after Time (ms).
PtrMidiEvent FindControllerEventAtPlayPosition(const TMyTrack& Track, int Ch, int K, int Time)
{
    PtrMidiEvent Found = nullptr;
    for (PtrMidiEvent E = Track.TrkFirstEvent ? Track.TrkFirstEvent->NextEvent : nullptr; E; E = E->NextEvent) {
        if (E->Command == 0xB0 + Ch && E->Value[1] == K)
            Found = E;
        if (E->TimePosition >= Time)
            break;
    }
    return Found;
}

const char* const BankSelectWarning =
    "The controllers \"0\" and \"32\", together with the program change,\rform the sound selection. If you change "
    "one of these parameter,\rthe sound selection could be wrong!\r\rLeave the change only if you know exactly what "
    "you are doing.";
const char* const BankSelectWarningDe =
    "Die Controller \"0\" und \"32\", zusammen mit dem Programm-Wechsel\rbilden die Sound-Auswahl. Wenn Sie einen "
    "dieser Parameter ändern\rstimmt, unter Umständen, die Sound-Auswahl nicht mehr!\r\rBelassen Sie die Änderung "
    "nur wenn Sie genau wissen was Sie tun.";
}

void TEventListForm::TCellCommit::RefreshControllerWindow(int K) const
{
    if (MidiPlayer && K != 0 && K != 32 && K != 7 && MidiPlayer->Views->ControllerWindowShows(K))
        MidiPlayer->Views->ShowController();
}

// The slider of number K shows Value: a volume on its channel's strip, the panel's sliders only
// for the active channel. The song already holds the value, so nothing is written or sent again.
void TEventListForm::TCellCommit::ShowControllerValue(int Ch, int K, int Value) const
{
    if (!MidiPlayer)
        return;
    TPlayerViews& Views = *MidiPlayer->Views;
    if (K == 7)
        Views.ShowVolumeFader(Ch, Value);
    else if (K != 1 && Shown(K) && Ch == Views.ActiveMidiIndex())
        Views.ShowControllerSlider(K, Value);
}

void TEventListForm::TCellCommit::OldControllerNumber(PtrMidiEvent E, int Ch, int J)
{
    const TMyTrack* T = Track();
    const std::size_t C = static_cast<std::size_t>(Ch), JJ = static_cast<std::size_t>(J);
    PtrMidiEvent& First = S.FirstControllers[C][JJ];
    TCtrlRec& Rec = S.MidiData[C].CtrlArray[JJ];
    if (!First || First == E) {
        PtrMidiEvent Next = nullptr;
        {
            TSongLockGuard Lock(S.SongLock);
            Next = T ? FirstOfStatus(*T, 0xB0 + Ch, J) : nullptr;
            First = Next;
            Rec = Next ? TCtrlRec{Next, Next->Value[2]} : TCtrlRec{};
        }
        ShowControllerValue(Ch, J, Next ? Next->Value[2] : DefaultValue(J));
        RefreshControllerWindow(J);
        return;
    }
    PtrMidiEvent Candidate = First;
    const int Now = PlayerTime();
    TSongLockGuard Lock(S.SongLock);
    if (First->TimePosition <= Now)
        Candidate = T ? FindControllerEventAtPlayPosition(*T, Ch, J, Now) : nullptr;
    if (!Candidate) {
        if (Rec.Event == E)
            Rec = TCtrlRec{};
        return;
    }
    Rec = {Candidate, Candidate->Value[2]};
    Lock.Unlock();
    ShowControllerValue(Ch, J, Candidate->Value[2]);
    RefreshControllerWindow(J);
}

void TEventListForm::TCellCommit::NewControllerNumber(PtrMidiEvent E, int Ch, int K)
{
    const std::size_t C = static_cast<std::size_t>(Ch), KK = static_cast<std::size_t>(K);
    PtrMidiEvent& First = S.FirstControllers[C][KK];
    TCtrlRec& Rec = S.MidiData[C].CtrlArray[KK];
    const int Now = PlayerTime();
    bool Show = false;
    {
        TSongLockGuard Lock(S.SongLock);
        if (!First || !Rec.Event) {
            First = E;
            Rec = {E, E->Value[2]};
            Show = true;
        } else if (E->Position < First->Position) {
            First = E;
            if (Now < Rec.Event->TimePosition) {
                Rec = {E, E->Value[2]};
                Show = true;
            }
        } else if (E->Position > Rec.Event->Position && E->TimePosition < Now) {
            Rec = {E, E->Value[2]};
            Show = true;
        }
    }
    if (Show)
        ShowControllerValue(Ch, K, E->Value[2]);
    RefreshControllerWindow(K);
}

void TEventListForm::TCellCommit::BankSelectState(PtrMidiEvent E, int Ch, int K)
{
    TSongLockGuard Lock(S.SongLock);
    TakeControllerState(S, Ch, K, E, PlayerTime());
}

void TakeControllerState(TSongFields& Song, int Ch, int K, PtrMidiEvent E, int Now)
{
    const std::size_t C = static_cast<std::size_t>(Ch), KK = static_cast<std::size_t>(K);
    PtrMidiEvent& First = Song.FirstControllers[C][KK];
    TCtrlRec& Rec = Song.MidiData[C].CtrlArray[KK];
    if (!First) {
        First = E;
        Rec = {E, E->Value[2]};
    } else if (E->TimePosition < Now && (!Rec.Event || E->Position > Rec.Event->Position)) {
        Rec = {E, E->Value[2]};
    }
}

void TEventListForm::TCellCommit::ControllerChannelChanged(PtrMidiEvent E, int OldCh)
{
    const int K = E->Value[1] & 0x7F;
    OldControllerNumber(E, OldCh, K);
    if (K == 0 || K == 32)
        BankSelectState(E, E->Channel(), K);
    else if (Shown(K))
        NewControllerNumber(E, E->Channel(), K);
}

// --- Block 3: controller number ---

TEventListForm::TCellCommit::TEnd TEventListForm::TCellCommit::ControllerNumber()
{
    int& Guard = F.EditControllerOnRow;
    if (!Due(Guard))
        return Next;
    const int Row = Guard;
    if (Unchanged(Guard, F.EditControllerPrev, 5))
        return Stop;
    FindEditedEvent(Row);
    bool Ok = false;
    const int K = F.Cell(Row, 5).toInt(&Ok);
    bool OldOk = false;
    const int J = F.EditControllerPrev.toInt(&OldOk);
    if (!Event || (Event->Command & 0xF0) != 0xB0) {
        LookupFailed("Fehler beim Suchen des Midi-Befehls um Controller zu ändern.",
                     "Error searching for midi event to change the controller.");
        Guard = 0;
        return Next;
    }
    if (!Ok || K < 0 || K > 127) {
        F.SetCell(Row, 5, F.EditControllerPrev);
        Guard = 0;
        return Next;
    }
    S.MarkChanged();
    const PtrMidiEvent E = Event;
    const int Ch = E->Channel();
    F.SetCell(Row, 6, ControllerName(K));
    if (K == 0 || K == 1 || K == 32)
        F.SetCell(Row, 7, QStringLiteral("0"));
    else if (K == 10)
        F.SetCell(Row, 7, QStringLiteral("64"));
    else if (K == 11)
        F.SetCell(Row, 7, QStringLiteral("127"));
    bool ValueOk = false;
    const int Value = F.Cell(Row, 7).toInt(&ValueOk);
    {
        TSongLockGuard Lock(S.SongLock);
        E->Value[1] = static_cast<std::uint8_t>(K);
        if (ValueOk && Value >= 0 && Value <= 127)
            E->Value[2] = static_cast<std::uint8_t>(Value);
    }
    if (K == 0 || K == 32) {
        BankSelectState(E, Ch, K);
        const bool AutoProgChange = F.FSettings ? F.FSettings->AutoProgChange : true;
        if (AutoProgChange && F.ShowMsbLsbPcMessage) {
            F.ShowMsbLsbPcMessage = false;
            F.PostMessage(Tr(BankSelectWarningDe, BankSelectWarning));
        }
        F.PostRefresh(F.Cell(Row, 1));
    }
    if (OldOk && J >= 0 && J <= 127 && J != K)
        OldControllerNumber(E, Ch, J);
    if (Shown(K))
        NewControllerNumber(E, Ch, K);
    Guard = 0;
    return Next;
}

// --- Block 9: controller value ---

TEventListForm::TCellCommit::TEnd TEventListForm::TCellCommit::ControllerValue()
{
    int& Guard = F.EditCtrlValueOnRow;
    if (!Due(Guard))
        return Next;
    const int Row = Guard;
    if (Unchanged(Guard, F.EditCtrlValuePrev, 7))
        return Stop;
    FindEditedEvent(Row);
    bool Ok = false;
    const int V = F.Cell(Row, 7).toInt(&Ok);
    if (!Event || (Event->Command & 0xF0) != 0xB0) {
        LookupFailed("Fehler beim Suchen des Midi-Befehls um Controller-Wert zu ändern.",
                     "Error searching for midi event to change the value of controller.");
    } else if (!Ok || V < 0 || V > 127) {
        F.SetCell(Row, 7, F.EditCtrlValuePrev);
    } else {
        S.MarkChanged();
        const int K = Event->Value[1];
        const int Ch = Event->Channel();
        TCtrlRec& Rec = S.MidiData[static_cast<std::size_t>(Ch)].CtrlArray[static_cast<std::size_t>(K & 0x7F)];
        bool Bound = false;
        {
            TSongLockGuard Lock(S.SongLock);
            Event->Value[2] = static_cast<std::uint8_t>(V);
            Bound = Rec.Event == Event;
            if (Bound && Shown(K))
                Rec.Value = static_cast<std::uint8_t>(V);
        }
        if (K == 0 || K == 32)
            F.PostRefresh(F.Cell(Row, 1));
        else if (Shown(K)) {
            if (Bound)
                ShowControllerValue(Ch, K, V);
            RefreshControllerWindow(K);
        }
    }
    Guard = 0;
    return Next;
}
