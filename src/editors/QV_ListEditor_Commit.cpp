// The event list's cell commit: the frame with its fixed order of blocks, the lookup of the edited
// event, moving events by position, and the blocks of positions, channel messages and SysEx.
#include "QV_ListEditor_Commit.h"

#include "app/QV_Settings.h"
#include "app/QV_Transport.h"
#include "editors/QV_CellEditTexts.h"
#include "editors/QV_EventListModel.h"
#include "editors/QV_KeyEditor.h"
#include "editors/QV_SysexEditLabels.h"
#include "playback/QV_MidiPlayer.h"
#include "platform/Dialogs.h"
#include "song/QV_EventAnchors.h"
#include "song/QV_MidiFunctions.h"
#include "song/QV_ProgramTitle.h"
#include "song/QV_SongFields.h"
#include "song/QV_SongNotifier.h"

#include <QComboBox>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cmath>

void SetEventTimes(const TSongFields& S, TypMidiEvent& E)
{
    const int Last = std::min<int>(S.TimeZoneElements, static_cast<int>(S.TimeZone.size())) - 1;
    if (Last < 0)
        return;
    int Z = 0;
    while (Z < Last && !(S.TimeZone[static_cast<std::size_t>(Z)].SongPosition <= E.Position
                         && S.TimeZone[static_cast<std::size_t>(Z + 1)].SongPosition > E.Position))
        ++Z;
    const TTimeZone& Zone = S.TimeZone[static_cast<std::size_t>(Z)];
    const double D = E.Position - Zone.SongPosition;
    const double T = std::nearbyint(D * Zone.TempoComp);
    const double V = std::nearbyint(2 * D * Zone.TempoComp);
    if (std::isfinite(T) && std::abs(T) < 2e9 && std::isfinite(V) && std::abs(V) < 2e9) {
        E.TimePosition = Zone.Time + static_cast<std::int32_t>(T);
        E.TimeVSTPosition = Zone.TimeVST + static_cast<std::int32_t>(V);
    }
}

void ShowTempoAt(TSongFields& S, int Now, bool BarBeat)
{
    const int Zones = std::min<int>(S.TimeZoneElements, static_cast<int>(S.TimeZone.size()));
    if (Zones <= 0)
        return;
    const int Zone = TimeZoneIndexAt(S, Now);
    S.CurrentTimeZone = Zone;
    S.CurrentTempo = S.TimeZone[static_cast<std::size_t>(Zone)].Tempo;
    emit S.Notifier().TempoDisplayChanged(BarBeat ? MeasureBeatText(S, Now).value_or(QString()) : QString());
}

int FindTimeZone(const TSongFields& S, int Measure, int Beat, int Tick)
{
    const int Zones = std::min<int>(S.TimeZoneElements, static_cast<int>(S.TimeZone.size()));
    const auto Key = [](std::int64_t M, std::int64_t B, std::int64_t T) { return M * 10000000 + B * 100000 + T; };
    const std::int64_t Wanted = Key(Measure, Beat, Tick);
    int Zone = 0;
    for (int Z = 1; Z < Zones; ++Z) {
        const TTimeZone& E = S.TimeZone[static_cast<std::size_t>(Z)];
        if (Key(E.Measure, E.Beat, E.Ticks) <= Wanted)
            Zone = Z;
    }
    return Zone;
}

TEventListForm::TCellCommit::TCellCommit(TEventListForm& Form, TSongFields& Song)
    : F(Form), S(Song), German(Song.IsGerman())
{
}

void TEventListForm::ASG_EventListEditingDone()
{
    if (!FSong)
        return;
    TCellCommit(*this, *FSong).Run();
}

void TEventListForm::SetCell(int Row, int Column, const QString& Text)
{
    Model->SetCellText(Row - 1, Column, Text);
}

void TEventListForm::TCellCommit::Run()
{
    using TBlock = TEnd (TCellCommit::*)();
    static constexpr std::array<TBlock, 12> Blocks{
        &TCellCommit::Position,  &TCellCommit::MidiChannel, &TCellCommit::ControllerNumber,
        &TCellCommit::Program,   &TCellCommit::MetaType,    &TCellCommit::Note,
        &TCellCommit::NoteLength, &TCellCommit::PitchBend,  &TCellCommit::ControllerValue,
        &TCellCommit::MetaValue, &TCellCommit::Velocity,    &TCellCommit::SysexValue};
    for (const TBlock Block : Blocks)
        if ((this->*Block)() == Stop)
            return;
    // The key editor draws from the song; a changed note of its track shows at its next paint.
    if (KeyEditorRefresh && KeyEditorForm && KeyEditorForm->ShowingTrack == F.ShowingTrack)
        KeyEditorForm->update();
}

bool TEventListForm::TCellCommit::Due(int Guard) const
{
    return Guard >= 1 && Guard < F.Model->EventRows() + 1;
}

bool TEventListForm::TCellCommit::Unchanged(int& Guard, const QString& Prev, int Column) const
{
    if (F.Cell(Guard, Column) != Prev)
        return false;
    Guard = 0;
    return true;
}

QString TEventListForm::TCellCommit::Tr(const char* GermanText, const char* EnglishText) const
{
    return German ? QString::fromUtf8(GermanText) : QString::fromUtf8(EnglishText);
}

void TEventListForm::TCellCommit::LookupFailed(const char* GermanText, const char* EnglishText) const
{
    ShowMessage(&F, Tr(GermanText, EnglishText), ApplicationTitle());
}

void TEventListForm::TCellCommit::InvalidInput(int N) const
{
    ShowMessage(&F,
                German ? QString::fromUtf8("Eingabe ungültig ... ") + QString::number(N)
                       : QStringLiteral("Please don't use invalid characters."),
                ApplicationTitle());
}

int TEventListForm::TCellCommit::PlayerTime() const
{
    return MidiPlayer ? MidiPlayer->TimePosition.load() : 0;
}

TMyTrack* TEventListForm::TCellCommit::Track() const
{
    return F.EditTrack();
}

void TEventListForm::TCellCommit::FindEditedEvent(int Row, bool Banks)
{
    Event = ProgChange = NoteOn = NoteOff = BankMSB = BankLSB = nullptr;
    TrackIndex = F.CB_TrackList->currentIndex();
    const TMyTrack* T = Track();
    if (!T || !T->TrkFirstEvent || F.CB_Filter->currentIndex() < 0 || Row < 1)
        return;
    PtrMidiEvent E = T->TrkFirstEvent->NextEvent;
    if (!E || IsEndOfTrack(*E))
        return;
    const TEventListRequest& R = F.Model->Request();
    // Per channel the bank selects since the channel's last program change.
    std::array<PtrMidiEvent, 16> Msb{}, Lsb{};
    int Count = 0;
    PtrMidiEvent Found = nullptr;
    for (; E->NextEvent; E = E->NextEvent) {
        if (R.ChannelEntries && !EventListEntryAdmits(*E, R.Number))
            continue;
        const int Kind = E->Command & 0xF0;
        const std::size_t C = static_cast<std::size_t>(E->Channel());
        if (Banks && Kind == 0xB0 && E->Value[1] == 0)
            Msb[C] = E;
        else if (Banks && Kind == 0xB0 && E->Value[1] == 32)
            Lsb[C] = E;
        if (EventListRowShown(*E, R) && ++Count == Row) {
            Found = E;
            break;
        }
        // An earlier program change keeps its own bank selects.
        if (Kind == 0xC0)
            Msb[C] = Lsb[C] = nullptr;
    }
    if (!Found)
        return;
    if (Found->IsNoteOn()) {
        NoteOn = Found;
        for (PtrMidiEvent X = Found->NextEvent; X && X->NextEvent; X = X->NextEvent)
            if (X->Command == Found->Command - 0x10 && X->Value[1] == Found->Value[1]) {
                NoteOff = X;
                break;
            }
    } else if ((Found->Command & 0xF0) == 0xC0) {
        ProgChange = Found;
        BankMSB = Msb[static_cast<std::size_t>(Found->Channel())];
        BankLSB = Lsb[static_cast<std::size_t>(Found->Channel())];
    } else {
        Event = Found;
    }
}

void TEventListForm::TCellCommit::TakeOutUnlocked(TMyTrack& T, PtrMidiEvent E) const
{
    StepTrackAnchorsPast(T, E);
    UnlinkEvent(T, E);
}

void TEventListForm::TCellCommit::RelinkByPosition(TMyTrack& T, PtrMidiEvent E) const
{
    InsertEventByPosition(T, E);
    E->ListPos = E->NextEvent ? E->NextEvent->ListPos : (E->PrevEvent ? E->PrevEvent->ListPos : 1);
    // A track that ended before the new place now ends with it, so the file keeps its order.
    if (const PtrMidiEvent End = E->NextEvent; End && IsEndOfTrack(*End) && End->Position < E->Position) {
        End->Position = E->Position;
        SetEventTimes(S, *End);
    }
}

void TEventListForm::TCellCommit::PlaceNoteOff(TMyTrack& T, PtrMidiEvent On, PtrMidiEvent Off, int Row)
{
    // A note-off never comes before its note.
    if (Off->Position < On->Position) {
        Off->Position = On->Position;
        SetEventTimes(S, *Off);
    }
    for (PtrMidiEvent Next = On->NextEvent; Next && Next->NextEvent; Next = Next->NextEvent) {
        if (Next->Position > Off->Position)
            break;
        const bool SameNote = Next->Command == On->Command && Next->DLength == On->DLength
                              && Next->DType == On->DType && Next->Meta == On->Meta && Next->MType == On->MType
                              && Next->Value[1] == On->Value[1];
        if (!SameNote)
            continue;
        // One tick before the other note, but never before what precedes it in the list.
        Off->Position = std::max(Next->Position - 1, Next->PrevEvent->Position);
        SetEventTimes(S, *Off);
        InsertEventBefore(T, Next, Off);
        Off->ListPos = Next->ListPos;
        F.SetCell(Row, 6, QString::number(Off->Position - On->Position));
        const QString At = "\"" + F.Cell(Next->ListPos, 1) + "\"";
        F.PostMessage(German ? QString::fromUtf8("Eine andere gleiche Note fängt bei ") + At
                                   + QString::fromUtf8(", daher wurde diese Note verküzt!")
                             : "Another note starts at " + At + ", therefor the note will be shortened!");
        return;
    }
    RelinkByPosition(T, Off);
}

// --- Block 1: position ---

TEventListForm::TCellCommit::TEnd TEventListForm::TCellCommit::Position()
{
    int& Guard = F.EditPositionOnRow;
    if (!Due(Guard))
        return Next;
    const int Row = Guard;
    if (Unchanged(Guard, F.EditPositionPrev, 1))
        return Stop;
    const QString Text = F.Cell(Row, 1);
    const auto Refuse = [&] {
        F.SetCell(Row, 1, F.EditPositionPrev);
        Guard = 0;
    };
    if (Text.isEmpty()) {
        Refuse();
        return Stop;
    }
    for (const QChar C : Text)
        if (!(C >= '0' && C <= '9') && C != '.') {
            InvalidInput(1);
            Refuse();
            return Stop;
        }
    const int Zones = std::min<int>(S.TimeZoneElements, static_cast<int>(S.TimeZone.size()));
    if (Zones <= 0) {
        Refuse();
        return Stop;
    }
    TPositionParts P = ParsePositionText(Text);
    const auto Limit = [&](const char* GermanWhat, const char* EnglishWhat, int N) {
        Refuse();
        F.PostMessage(German ? QString::fromUtf8("Position ungültig: ") + QString::fromUtf8(GermanWhat)
                                   + QString::fromUtf8(" darf nicht grösser als ") + QString::number(N)
                                   + " sein. Bitte erneut eingeben!"
                             : "Position not valid: " + QString::fromUtf8(EnglishWhat) + " greater than "
                                   + QString::number(N) + " are not allowed. Please enter again!");
        return Next;
    };
    const TTimeZone& LastZone = S.TimeZone[static_cast<std::size_t>(Zones - 1)];
    if (P.Measure > LastZone.Measure)
        return Limit("Takt", "measures", LastZone.Measure);
    P.Measure = std::max(P.Measure, 1);
    const TTimeZone& Z = S.TimeZone[static_cast<std::size_t>(FindTimeZone(S, P.Measure, 1, 0))];
    P.Beat = std::max(P.Beat, 1);
    if (P.Beat > Z.TS_Numerator)
        return Limit("Schlag", "beats", Z.TS_Numerator);
    int Div = 1;
    switch (Z.TS_Denominator) {
    case 8: Div = 2; break;
    case 16: Div = 4; break;
    case 32: Div = 8; break;
    case 64: Div = 16; break;
    default: break;
    }
    const int TicksPerBeat = S.SourceTimeBase / Div;
    if (P.Tick >= TicksPerBeat)
        return Limit("Ticks", "ticks", TicksPerBeat - 1);

    const int W = Z.TS_Denominator == 8 ? S.SourceTimeBase / 2 : S.SourceTimeBase;
    const int Digits = W < 100 ? 2 : W < 1000 ? 3 : W < 10000 ? 4 : 5;
    QString Normal = QString::number(P.Beat) + "." + QString::number(P.Tick).rightJustified(Digits, '0');
    if (Normal.size() < Digits + 3)
        Normal.prepend('0');
    Normal = (QString::number(P.Measure) + "." + Normal).rightJustified(Digits + 7, '0');
    if (Normal == F.EditPositionPrev) {
        Guard = 0;
        return Stop;
    }
    F.SetCell(Row, 1, Normal);
    F.TracePosition = Normal;

    const TTimeZone& Z2 = S.TimeZone[static_cast<std::size_t>(FindTimeZone(S, P.Measure, P.Beat, P.Tick))];
    const std::int64_t Beats = std::int64_t(P.Measure - Z2.Measure) * Z2.TS_Numerator + P.Beat - Z2.Beat;
    const std::int64_t Offset = Z2.TS_Denominator ? Beats * (S.SourceTimeBase * 4) / Z2.TS_Denominator : 0;
    const std::int64_t NewTick = Z2.SongPosition + Offset + P.Tick - Z2.Ticks;
    if (NewTick > S.MaxSongPosition) {
        QString End = S.MaxSongPositionMTC;
        if (End.size() > Digits + 2) {
            End.insert(End.size() - Digits, ':');
            End.insert(End.size() - Digits - 3, ':');
        }
        Refuse();
        F.PostMessage(German ? QString::fromUtf8("Position darf nicht grösser als ") + End
                                   + " sein. Bitte erneut eingeben!"
                             : "Position greater than " + End + " is not allowed. Please enter again!");
        return Stop;
    }
    const int Tick = static_cast<int>(std::max<std::int64_t>(NewTick, 0));

    // The bank selects of a program change go with it; a channel text that is no number gives none.
    bool ChannelOk = false;
    const QString ChannelText = F.Cell(Row, 3);
    (ChannelText == "-" ? QStringLiteral("1") : ChannelText).toInt(&ChannelOk);
    FindEditedEvent(Row, ChannelOk);
    TMyTrack* T = Track();
    const QString Type = F.Cell(Row, 4);
    bool TempoMap = false;
    if (Type == F.NotesStr) {
        if (!NoteOn || !NoteOff || !T) {
            LookupFailed("Fehler beim Suchen des Midi-Befehls um Position der Note zu ändern.",
                         "Error searching for midi event to change the position of note.");
        } else {
            S.MarkChanged();
            KeyEditorRefresh = true;
            bool LengthOk = false;
            int Length = F.Cell(Row, 6).toInt(&LengthOk);
            if (!LengthOk)
                Length = 100;
            TSongLockGuard Lock(S.SongLock);
            TakeOutUnlocked(*T, NoteOn);
            NoteOn->Position = Tick;
            SetEventTimes(S, *NoteOn);
            TakeOutUnlocked(*T, NoteOff);
            NoteOff->Position = std::min<std::int64_t>(std::int64_t(Tick) + Length, S.MaxSongPosition);
            SetEventTimes(S, *NoteOff);
            RelinkByPosition(*T, NoteOn);
            PlaceNoteOff(*T, NoteOn, NoteOff, Row);
        }
    } else if (Type == F.ProgChangeStr) {
        if (!ProgChange || !T) {
            LookupFailed("Fehler beim Suchen des Midi-Befehls um Programm-Wechsel zu verschieben.",
                         "Error searching for midi event to change the position of program change.");
        } else {
            S.MarkChanged();
            TSongLockGuard Lock(S.SongLock);
            // Bank selects at the song start stay at tick 0, still ahead of their program change.
            for (auto [E, Before] : {std::pair{BankMSB, 4}, std::pair{BankLSB, 2}, std::pair{ProgChange, 0}}) {
                if (!E)
                    continue;
                TakeOutUnlocked(*T, E);
                E->Position = std::max(Tick - Before, 0);
                SetEventTimes(S, *E);
                RelinkByPosition(*T, E);
            }
            if (ProgChange->TimePosition < PlayerTime())
                F.UpdateFadersTimer->start();
        }
    } else if (!Event || !T) {
        LookupFailed("Fehler beim Suchen des Midi-Befehls um Position zu ändern.",
                     "Error searching for midi event to change the position.");
    } else {
        S.MarkChanged();
        {
            TSongLockGuard Lock(S.SongLock);
            TakeOutUnlocked(*T, Event);
            Event->Position = Tick;
            SetEventTimes(S, *Event);
            RelinkByPosition(*T, Event);
        }
        TempoMap = Event->Command == 0xFF && (Event->MType == 81 || Event->MType == 88);
    }
    if (TempoMap && MidiFunctions) {
        MidiFunctions->UpdateTimeZoneData();
        ShowTempoAt(S, PlayerTime());
    }
    if (!F.UpdateTimer->isActive())
        F.UpdateTimer->start();
    Guard = 0;
    return Next;
}

// --- Blocks 2, 4, 6, 7, 8, 11: channel messages in place ---

TEventListForm::TCellCommit::TEnd TEventListForm::TCellCommit::MidiChannel()
{
    int& Guard = F.EditMidiChannelOnRow;
    if (!Due(Guard))
        return Next;
    const int Row = Guard;
    if (Unchanged(Guard, F.EditMidiChannelPrev, 3))
        return Stop;
    bool Ok = false;
    const int Channel = F.Cell(Row, 3).toInt(&Ok) - 1;
    FindEditedEvent(Row);
    if (!NoteOn && !ProgChange && !Event) {
        LookupFailed("Fehler beim Suchen des Midi-Befehls um Midi-Kanal zu ändern.",
                     "Error searching for midi event to change the midi channel.");
    } else if (!Ok || Channel < 0 || Channel > 15) {
        F.SetCell(Row, 3, F.EditMidiChannelPrev);
    } else {
        S.MarkChanged();
        const bool Controller = Event && (Event->Command & 0xF0) == 0xB0;
        const int OldChannel = Controller ? Event->Channel() : -1;
        {
            TSongLockGuard Lock(S.SongLock);
            for (PtrMidiEvent E : {NoteOff, NoteOn, ProgChange, Event})
                if (E && E->Command < 0xF0)
                    E->Command = static_cast<std::uint8_t>((E->Command & 0xF0) + Channel);
        }
        if (Controller && OldChannel != Channel)
            ControllerChannelChanged(Event, OldChannel);
    }
    Guard = 0;
    return Next;
}

TEventListForm::TCellCommit::TEnd TEventListForm::TCellCommit::Program()
{
    int& Guard = F.EditProgChangeOnRow;
    if (!Due(Guard))
        return Next;
    const int Row = Guard;
    if (Unchanged(Guard, F.EditProgChangePrev, 5))
        return Stop;
    FindEditedEvent(Row);
    bool Ok = false;
    const int Number = F.Cell(Row, 5).toInt(&Ok);
    if (!ProgChange) {
        LookupFailed("Fehler beim Suchen des Midi-Befehls um Programm-Wechsel zu ändern.",
                     "Error searching for midi event to modify the patch change.");
    } else if (!Ok || Number < 1 || Number > 128) {
        F.SetCell(Row, 5, F.EditProgChangePrev);
    } else {
        S.MarkChanged();
        {
            TSongLockGuard Lock(S.SongLock);
            ProgChange->Value[1] = static_cast<std::uint8_t>(Number - 1);
        }
        F.PostRefresh(F.Cell(Row, 1));
    }
    Guard = -1;
    return Next;
}

TEventListForm::TCellCommit::TEnd TEventListForm::TCellCommit::Note()
{
    int& Guard = F.EditNoteOnRow;
    if (!Due(Guard))
        return Next;
    const int Row = Guard;
    if (Unchanged(Guard, F.EditNotePrev, 5))
        return Stop;
    FindEditedEvent(Row);
    bool ChannelOk = false;
    const int Channel = F.Cell(Row, 3).toInt(&ChannelOk) - 1;
    if (!NoteOn) {
        LookupFailed("Fehler beim Suchen des Midi-Befehls um Note zu ändern.",
                     "Error searching for midi event to change the note.");
    } else if (ChannelOk && Channel >= 0 && Channel <= 15) {
        const QString Text = F.Cell(Row, 5);
        int Key = -1;
        // A drum channel's entries are the note number, a blank and the drum sound's name.
        if (S.MidiData[static_cast<std::size_t>(NoteOn->Channel())].DrumPart != 0) {
            bool Ok = false;
            Key = Text.section(' ', 0, 0).toInt(&Ok);
            if (!Ok)
                Key = -1;
        } else {
            Key = NoteNumberOfName(Text, F.FSettings && F.FSettings->UseGermanChords);
        }
        if (Key < 0 || Key > 127) {
            F.SetCell(Row, 5, F.EditNotePrev);
        } else {
            S.MarkChanged();
            KeyEditorRefresh = true;
            TSongLockGuard Lock(S.SongLock);
            NoteOn->Value[1] = static_cast<std::uint8_t>(Key);
            if (NoteOff)
                NoteOff->Value[1] = static_cast<std::uint8_t>(Key);
        }
    }
    Guard = 0;
    return Next;
}

TEventListForm::TCellCommit::TEnd TEventListForm::TCellCommit::NoteLength()
{
    int& Guard = F.EditNoteLengthOnRow;
    if (!Due(Guard))
        return Next;
    const int Row = Guard;
    if (Unchanged(Guard, F.EditNoteLengthPrev, 6))
        return Stop;
    const QString Text = F.Cell(Row, 6);
    if (Text.isEmpty()) {
        F.SetCell(Row, 6, F.EditNoteLengthPrev);
        Guard = 0;
        return Stop;
    }
    FindEditedEvent(Row);
    TMyTrack* T = Track();
    bool Ok = false;
    int Length = Text.toInt(&Ok);
    if (!NoteOn || !NoteOff || !T) {
        LookupFailed("Fehler beim Suchen des Midi-Befehls um Notenlänge zu ändern.",
                     "Error searching for midi event to change the note length.");
    } else if (!Ok) {
        F.SetCell(Row, 6, F.EditNoteLengthPrev);
    } else if (Length < 2) {
        S.MarkChanged();
        F.SetCell(Row, 6, F.EditNoteLengthPrev);
        F.PostMessage(Tr("Notenlänge zu kurz!", "Note length too short!"));
    } else {
        S.MarkChanged();
        if (std::int64_t(NoteOn->Position) + Length > S.MaxSongPosition) {
            Length = std::max(S.MaxSongPosition - NoteOn->Position - 1, 0);
            F.SetCell(Row, 6, QString::number(Length));
            F.PostMessage(Tr("Notenlänge zu lang, daher wurde diese gekürzt!", "Note length cut to fit the song length!"));
        }
        if (Length != NoteOff->Position - NoteOn->Position) {
            KeyEditorRefresh = true;
            TSongLockGuard Lock(S.SongLock);
            TakeOutUnlocked(*T, NoteOff);
            NoteOff->Position = NoteOn->Position + Length;
            SetEventTimes(S, *NoteOff);
            PlaceNoteOff(*T, NoteOn, NoteOff, Row);
        }
    }
    Guard = 0;
    return Next;
}

TEventListForm::TCellCommit::TEnd TEventListForm::TCellCommit::PitchBend()
{
    int& Guard = F.EditPitchBendOnRow;
    if (!Due(Guard))
        return Next;
    const int Row = Guard;
    if (Unchanged(Guard, F.EditPitchBendPrev, 6))
        return Stop;
    FindEditedEvent(Row);
    if (!Event) {
        LookupFailed("Fehler beim Suchen des Midi-Befehls um Pitch Bend zu ändern.",
                     "Error searching for midi event to change the pitch bend value.");
    } else {
        S.MarkChanged();
        bool Ok = false;
        const int V = F.Cell(Row, 6).toInt(&Ok) + 8192;
        if (Ok && V >= 0 && V <= 16383) {
            TSongLockGuard Lock(S.SongLock);
            Event->Value[1] = static_cast<std::uint8_t>(V % 128);
            Event->Value[2] = static_cast<std::uint8_t>(V / 128);
        } else {
            F.SetCell(Row, 6, F.EditPitchBendPrev);
        }
    }
    Guard = 0;
    return Next;
}

TEventListForm::TCellCommit::TEnd TEventListForm::TCellCommit::Velocity()
{
    int& Guard = F.EditNoteValueOnRow;
    if (!Due(Guard))
        return Next;
    const int Row = Guard;
    if (Unchanged(Guard, F.EditNoteValuePrev, 7))
        return Stop;
    FindEditedEvent(Row);
    bool Ok = false;
    const int V = F.Cell(Row, 7).toInt(&Ok);
    if (!NoteOn) {
        LookupFailed("Fehler beim Suchen des Midi-Befehls um Note zu ändern.",
                     "Error searching for midi event to change the note.");
    } else if (!Ok || V < 0 || V > 127) {
        F.SetCell(Row, 7, F.EditNoteValuePrev);
    } else {
        S.MarkChanged();
        KeyEditorRefresh = true;
        TSongLockGuard Lock(S.SongLock);
        NoteOn->Value[2] = static_cast<std::uint8_t>(V);
        if (NoteOff)
            NoteOff->Value[2] = static_cast<std::uint8_t>(V);
    }
    Guard = 0;
    return Next;
}

// --- Block 12: SysEx value ---

TEventListForm::TCellCommit::TEnd TEventListForm::TCellCommit::SysexValue()
{
    int& Guard = F.EditSysexValueOnRow;
    if (!Due(Guard))
        return Next;
    const int Row = Guard;
    if (Unchanged(Guard, F.EditSysexValuePrev, 7))
        return Stop;
    QString Text = F.Cell(Row, 7);
    if (Text.trimmed().isEmpty()) {
        F.SetCell(Row, 7, F.EditSysexValuePrev);
        Guard = 0;
        return Stop;
    }
    if (!IsHexText(Text)) {
        InvalidInput(8);
        F.SetCell(Row, 7, F.EditSysexValuePrev);
        Guard = 0;
        return Stop;
    }
    FindEditedEvent(Row);
    if (!Event || (Event->Command != 0xF0 && Event->Command != 0xF7)) {
        LookupFailed("Fehler beim Suchen des Midi-Befehls um Sysex zu ändern.",
                     "Error searching for midi event to change the sysex.");
    } else {
        S.MarkChanged();
        std::string Bytes = SysexTextToBytes(Text);
        F.SetCell(Row, 7, Text);
        {
            TSongLockGuard Lock(S.SongLock);
            Event->DLength = static_cast<std::int32_t>(Bytes.size());
            Event->Meta = std::move(Bytes);
        }
        F.SetCell(Row, 6, SysexEditLabel(Event->Meta, S.MidiRouting[0].InstrumValue, F.Cell(Row, 6)));
    }
    Guard = 0;
    return Next;
}
