// The event list's keys, mouse and note preview.
#include "QV_ListEditor.h"

#include "app/QV_Settings.h"
#include "editors/QV_EventListModel.h"
#include "playback/QV_MidiPlayer.h"
#include "playback/QV_VirtualKeys.h"
#include "song/QV_NoteName.h"
#include "song/QV_SongFields.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableView>
#include <chrono>
#include <thread>

namespace {
bool IsPlaying()
{
    return MidiPlayer && MidiPlayer->State == stPlaying;
}

// One entry up or down in a list, when there is one; true when the entry changed.
bool StepList(QComboBox* List, int Step)
{
    const int Next = List->currentIndex() + Step;
    if (Next < 0 || Next >= List->count())
        return false;
    const QSignalBlocker Block(List);
    List->setCurrentIndex(Next);
    return true;
}
}

void TEventListForm::SetCellMode(bool Cells)
{
    ASG_EventList->setSelectionBehavior(Cells ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
}

bool TEventListForm::ASG_EventListKeyDown(int Key, Qt::KeyboardModifiers Shift)
{
    const bool Ctrl = Shift & Qt::ControlModifier;
    const bool Alt = Shift & Qt::AltModifier;
    const bool Loaded = FSong && FSong->MidiFileLoaded;
    switch (Key) {
    case VK::Shift:
        KeyTarget.Shift() = true;
        SetCellMode(false);
        return false;
    case VK::Control:
        KeyTarget.Ctrl() = true;
        return false;
    case VK::Escape:
        close();
        return false;
    case VK::Space:
        KeyTarget.Command(IsPlaying() ? TKeyCommand::StopButtonClick : TKeyCommand::PlayButtonClick);
        return true;
    case 35:   // End
    case 36:   // Home
        SetCurrentRow(Key == 35 ? Model->rowCount() : 1);
        [[fallthrough]];
    case VK::Left:
    case VK::Right:
        SetCellMode(true);
        PM_InsertMidiEvent->setEnabled(true);
        return false;
    case VK::Up:
    case VK::Down: {
        const int Step = Key == VK::Up ? -1 : 1;
        if (Ctrl && Alt)
            return StepList(CB_Insert, Step), true;
        if (Ctrl) {
            if (StepList(CB_TrackList, Step))
                CB_TrackListChange(CB_TrackList->currentIndex());
            return true;
        }
        if (Alt) {
            if (StepList(CB_Filter, Step))
                CB_FilterChange(CB_Filter->currentIndex());
            return true;
        }
        SetCellMode(true);
        PM_InsertMidiEvent->setEnabled(true);
        const int Row = CurrentRow() + Step;
        if (Row >= 1 && Row <= Model->EventRows() && Cell(Row, 4) == NotesStr)
            StartNotePreview(Cell(Row, 3), Cell(Row, 5), Cell(Row, 7));
        return false;
    }
    case VK::Insert:
        if (PM_InsertMidiEvent->isEnabled())
            PM_InsertMidiEventClick();
        return true;
    case 46:   // Delete
        PM_DeleteMidiEventClick();
        return true;
    case 65:   // A
        if (Ctrl) {
            SetCellMode(false);
            PM_InsertMidiEvent->setEnabled(false);
        }
        return false;
    case 80:   // P
    case 83:   // S
    case 96:   // numeric keypad 0
        if (!Loaded)
            return false;
        KeyTarget.Command(Key == 80 ? TKeyCommand::PlayButtonClick : TKeyCommand::StopButtonClick);
        return true;
    case VK::Add:
    case VK::Subtract:
        if (KeyTarget.TransportTimerRunning && KeyTarget.TransportTimerRunning())
            return true;
        if (IsPlaying()) {
            KeyTarget.Command(TKeyCommand::StopButtonClick);
            KeyTarget.PlayingBeforeSeek = true;
        }
        if (KeyTarget.Wind)
            KeyTarget.Wind(Key == VK::Add ? 1 : -1);
        return true;
    case VK::F1 + 0: KeyTarget.Command(TKeyCommand::PMH_ManualClick); return false;
    case VK::F1 + 1: KeyTarget.Command(TKeyCommand::PMF_MidifileOpenClick); return false;
    case VK::F1 + 2: KeyTarget.Command(TKeyCommand::PMF_MidifileSaveClick); return false;
    case VK::F1 + 3: KeyTarget.Command(TKeyCommand::PMF_MidifileSaveAsClick); return false;
    case VK::F1 + 4:
        KeyTarget.Command(Ctrl ? TKeyCommand::PME_KeyEditorClick : TKeyCommand::PME_ListEditorClick);
        return false;
    case VK::F1 + 5:
        KeyTarget.Command(Ctrl ? TKeyCommand::PME_CopyRangeClick : TKeyCommand::PME_CopyTrackClick);
        return false;
    case VK::F1 + 6:
        KeyTarget.Command(Ctrl ? TKeyCommand::PME_DeleteRangeClick : TKeyCommand::PME_DeleteTrackClick);
        return false;
    case VK::F1 + 7:
        KeyTarget.Command(Ctrl ? TKeyCommand::PME_TransposeRangeClick : TKeyCommand::PME_MoveTrackClick);
        return false;
    case VK::F12:
        KeyTarget.Command(TKeyCommand::Btn_SwitchDesignClick);
        return false;
    default:
        return false;
    }
}

bool TEventListForm::ASG_EventListKeyUp(int Key, Qt::KeyboardModifiers Shift)
{
    switch (Key) {
    case VK::Shift:
        KeyTarget.Shift() = false;
        return false;
    case VK::Control:
        KeyTarget.Ctrl() = false;
        return false;
    case VK::Up:
    case VK::Down: {
        if (Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
            return false;
        const int Row = CurrentRow();
        if (Row >= 1 && Row <= Model->EventRows() && Cell(Row, 4) == NotesStr)
            StopNotePreview(Cell(Row, 3), Cell(Row, 5));
        return false;
    }
    case VK::Add:
    case VK::Subtract:
        if (KeyTarget.Wind)
            KeyTarget.Wind(0);
        if (KeyTarget.PlayingBeforeSeek) {
            KeyTarget.PlayingBeforeSeek = false;
            KeyTarget.Command(TKeyCommand::PlayButtonClick);
        }
        return true;
    default:
        return false;
    }
}

void TEventListForm::ASG_EventListMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift)
{
    if (Button != Qt::LeftButton || IsPlaying())
        return;
    if (Shift & Qt::ShiftModifier)
        SetCellMode(false);
    else if (!(Shift & Qt::AltModifier))
        SetCellMode(true);
}

void TEventListForm::ASG_EventListClickCell(int ARow, int ACol)
{
    if (ACol == 4 && ARow >= 1 && ARow <= Model->EventRows() && Cell(ARow, 4) == NotesStr)
        StartNotePreview(Cell(ARow, 3), Cell(ARow, 5), Cell(ARow, 7));
}

void TEventListForm::ASG_EventListMouseUp()
{
    int Top = 0, Bottom = 0;
    SelectedRows(Top, Bottom);
    PM_InsertMidiEvent->setEnabled(Top == Bottom);
    const int Row = CurrentRow();
    if (Row >= 1 && Row <= Model->EventRows() && Cell(Row, 4) == NotesStr)
        StopNotePreview(Cell(Row, 3), Cell(Row, 5));
}

// Slot, note, status channel and port of a note row's texts; false when they cannot be read.
bool TEventListForm::PreviewTarget(const QString& ChannelText, const QString& NoteText, int& Note, int& Channel,
                                   int& Port) const
{
    bool Ok = false;
    const int Slot = ChannelText.trimmed().toInt(&Ok) - 1;
    if (!Ok || Slot < 0 || Slot > 15 || !FSong || !MidiPlayer)
        return false;
    if (FSong->MidiData[static_cast<std::size_t>(Slot)].DrumPart != 0) {
        Note = NoteText.section(' ', 0, 0).toInt(&Ok);
        if (!Ok)
            return false;
    } else {
        const bool German = FSettings && FSettings->UseGermanChords;
        Note = -1;
        for (int N = 0; N < 128 && Note < 0; ++N)
            if (NoteName(N, German) == NoteText)
                Note = N;
        if (Note < 0)
            return false;
    }
    const RealtimeChannel& R = MidiPlayer->Realtime[static_cast<std::size_t>(Slot)];
    Channel = DrumEditorForcesChannel10(Slot) ? 9 : R.OutChannel & 0x0F;
    Port = R.Port;
    return true;
}

void TEventListForm::StartNotePreview(const QString& ChannelText, const QString& NoteText, const QString& VelocityText)
{
    int Note = 0, Channel = 0, Port = 0;
    if (!PreviewTarget(ChannelText, NoteText, Note, Channel, Port))
        return;
    bool Ok = false;
    const int Velocity = VelocityText.toInt(&Ok) - 1;
    if (!Ok || VelocityText == "0" || Note < 0 || Note > 127 || !MidiPlayer->PortTakesMessagesNow(Port))
        return;
    for (int K = 0; K < 128; ++K)
        if (NotesArray[static_cast<std::size_t>(K)]) {
            MidiPlayer->SendChannelMessage(Port, static_cast<std::uint8_t>(0x80 + Channel), static_cast<std::uint8_t>(K), 64);
            NotesArray[static_cast<std::size_t>(K)] = false;
            // Some instruments drop a note-on that follows a note-off too closely.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    MidiPlayer->SendChannelMessage(Port, static_cast<std::uint8_t>(0x90 + Channel), static_cast<std::uint8_t>(Note),
                                   static_cast<std::uint8_t>(std::clamp(Velocity, 0, 127)));
    NotesArray[static_cast<std::size_t>(Note)] = true;
}

void TEventListForm::StopNotePreview(const QString& ChannelText, const QString& NoteText)
{
    int Note = 0, Channel = 0, Port = 0;
    if (!PreviewTarget(ChannelText, NoteText, Note, Channel, Port) || Note < 0 || Note > 127
        || !MidiPlayer->PortTakesMessagesNow(Port))
        return;
    MidiPlayer->SendChannelMessage(Port, static_cast<std::uint8_t>(0x80 + Channel), static_cast<std::uint8_t>(Note), 64);
    NotesArray[static_cast<std::size_t>(Note)] = false;
}

bool TEventListForm::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == ASG_EventList || Watched == ASG_EventList->viewport()) {
        switch (Event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            // An open cell editor gets its keys itself; these reach the grid only without one.
            auto* K = static_cast<QKeyEvent*>(Event);
            const int Key = VirtualKeyOf(*K);
            const bool Consumed = Event->type() == QEvent::KeyPress ? ASG_EventListKeyDown(Key, K->modifiers())
                                                                   : ASG_EventListKeyUp(Key, K->modifiers());
            if (Consumed)
                return true;
            break;
        }
        case QEvent::MouseButtonPress: {
            auto* M = static_cast<QMouseEvent*>(Event);
            ASG_EventListMouseDown(M->button(), M->modifiers());
            const QModelIndex At = ASG_EventList->indexAt(M->position().toPoint());
            if (At.isValid() && M->button() == Qt::LeftButton)
                ASG_EventListClickCell(At.row() + 1, At.column());
            break;
        }
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton)
                ASG_EventListMouseUp();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(Watched, Event);
}
