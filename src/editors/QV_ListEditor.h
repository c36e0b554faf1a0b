#pragma once
// The event list window: the events of one track (format 1), of one channel entry of the single
// track (format 0) or of the effect SysEx list of the model on output port 0, one row per event.
#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QTableView;
class QTimer;
class TEventListModel;
struct TMyTrack;
struct TSettingsFields;
struct TSongFields;
struct TypMidiEvent;

// The in-place editor a cell gets: none, free text, a number, or a list of fixed entries.
struct TCellEditor
{
    enum TKind { None, Text, Numeric, List } Kind = None;
    QStringList Entries;
    int VisibleLines = 0;   // 0: the list keeps the number it had
    int Selected = -1;      // entry chosen when the list opens
};

// Hexadecimal byte pairs separated by blanks as one character per byte (byte 0 as U+00F8); empty
// for text that is not hexadecimal.
QString HexTextToChars(const QString& Text);

class TEventListForm : public QWidget
{
    Q_OBJECT
public:
    // Song: the song the window shows and follows; without one it lists nothing.
    explicit TEventListForm(TSongFields* Song = nullptr, QWidget* Parent = nullptr);
    // The program's window: also reads the note-name setting and keeps its column widths.
    explicit TEventListForm(TSettingsFields* Settings, QWidget* Parent = nullptr);
    ~TEventListForm() override;
    void FormCreate();

    QTableView* ASG_EventList = nullptr;
    QComboBox* CB_TrackList = nullptr;   // format 1: the tracks; format 0: "Master" and the 16 channels
    QComboBox* CB_Filter = nullptr;      // event kinds, nine entries
    QComboBox* CB_Insert = nullptr;      // kind of event the insert command makes
    QLabel* L_Track = nullptr;
    QLabel* L_Show = nullptr;            // "Show only" while a filter is chosen
    QLabel* L_Insert = nullptr;
    QMenu* PopupMenu_Functions = nullptr;
    QAction* PM_InsertMidiEvent = nullptr;
    QAction* PM_DeleteMidiEvent = nullptr;
    QAction* PM_Undo = nullptr;          // hidden and disabled: the list keeps no snapshot
    QAction* PM_LogicalEditor = nullptr;
    // Follows the play row while the song plays (30 ms); the other three run once, 100 ms after
    // they were started: a message, a refresh back to TracePosition, the channel state chase.
    QTimer* EventListTimer = nullptr;
    QTimer* MessageTimer = nullptr;
    QTimer* UpdateTimer = nullptr;
    QTimer* UpdateFadersTimer = nullptr;
    QLabel* L_MidiChannel = nullptr;
    QLabel* L_EventCounter = nullptr;
    TEventListModel* Model = nullptr;

    int ShowingTrack = -1;       // the track (format 1) or list entry (format 0) shown; -1 none or filling
    bool ShowingEffectList = false;   // the effect SysEx list is shown instead of ShowingTrack
    bool Showing = false;        // cleared by a caller while it rebuilds the list
    int EventListPosition = 1;   // the current row, counted from 1 (the first event row)
    QString TracePosition;       // position text of the row a deferred refresh returns to
    QString MessageText;         // message waiting for MessageTimer
    int PrevFilterIndex = 0;     // the filter the user chose last
    int PrevNumberOfSourceTracks = 0;   // tracks in the undo snapshot; always 0 (no snapshot)
    // The sound-selection warning has not been shown in this run yet.
    bool ShowMsbLsbPcMessage = true;
    // Pending cell edits: the row whose editor opened (below 1 none) and the cell's text then.
    int EditPositionOnRow = -1, EditMidiChannelOnRow = -1, EditNoteOnRow = -1, EditProgChangeOnRow = 0,
        EditControllerOnRow = -1, EditMetaEventOnRow = -1, EditNoteLengthOnRow = -1, EditPitchBendOnRow = -1,
        EditNoteValueOnRow = -1, EditCtrlValueOnRow = -1, EditMetaValueOnRow = -1, EditSysexValueOnRow = -1;
    QString EditPositionPrev, EditMidiChannelPrev, EditNotePrev, EditProgChangePrev, EditControllerPrev,
        EditMetaEventPrev = "-", EditNoteLengthPrev, EditPitchBendPrev, EditNoteValuePrev, EditCtrlValuePrev,
        EditMetaValuePrev, EditSysexValuePrev, EditXFChordPrev;

    QString NotesStr, KeyAfterTouchStr, ControllerStr, ProgChangeStr, ChAfterTouchStr, PitchBendStr, SysexStr,
        MetaEventStr;

    // Lists track TrackNumber of a format 1 song, or in a format 0 song the entry chosen in
    // CB_TrackList. A track that does not exist is shown as an empty list.
    void ShowEventsOnTrack(int TrackNumber);
    // Lists the effect SysEx list of the model on output port 0 (the song's first track when the
    // effect lists are off or the model has none), switched-off messages included.
    void ShowEffectSysexList();
    // After a change of the song: lists what is shown again and keeps the current row.
    void UpdateDisplayedEvents();
    // Row (from 1) becomes the current row, the play position; Scroll brings it to the middle.
    void ShowPlayRow(int Row, bool Scroll);
    void CB_TrackListChange(int Index);
    // Column 7 fills what columns 0-6 leave of the grid's width.
    void ASG_EventListEndColumnSize();
    // The filter the user chose: the list is refilled by UpdateTimer, back at the first row's position.
    void CB_FilterChange(int Index);
    // Selects row EventListPosition with about half a page of rows beyond it in view.
    void DisplayEventListPosition();
    // Selects the row of the last listed event up to the player's position.
    void SyncDisplayToMidiPosition();
    void EventListTimerTimer();
    // Starts following the play row (whole rows selected) or stops it.
    void FollowPlayback(bool On);
    void MessageTimerTimer();
    void UpdateTimerTimer();
    // Channel programs and controllers as the song has them at the player's position.
    void UpdateFadersTimerTimer();
    // Inserts an event of the kind in CB_Insert before the current row's event.
    void PM_InsertMidiEventClick();
    // Deletes the current row's event, or the events of the selected rows, after asking.
    void PM_DeleteMidiEventClick();
    // The editor of cell (ACol, ARow); records the pending edit and posts the sound-selection
    // warning the first time a value of the sound selection is opened.
    TCellEditor ASG_EventListGetEditorType(int ACol, int ARow);
    // Commits the cell whose editor closed into the song: the blocks of the pending edits in their
    // fixed order (position, channel, controller number, program, meta type, note, note length,
    // pitch bend, controller value, meta value, velocity, SysEx). The first unchanged cell ends it.
    void ASG_EventListEditingDone();
    // Column 7 of a SysEx or meta 75 row as characters; empty for every other cell.
    QString ASG_EventListGridHint(int ARow, int ACol) const;
    // Keys of the grid as Windows virtual-key codes; true when the key was taken (the grid then
    // does not act on it).
    bool ASG_EventListKeyDown(int Key, Qt::KeyboardModifiers Shift);
    bool ASG_EventListKeyUp(int Key, Qt::KeyboardModifiers Shift);
    void ASG_EventListMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift);
    void ASG_EventListClickCell(int ARow, int ACol);
    void ASG_EventListMouseUp();
    // Sounds the note of a note row's channel, note and velocity texts until StopNotePreview;
    // every note it started before is silenced first.
    void StartNotePreview(const QString& ChannelText, const QString& NoteText, const QString& VelocityText);
    void StopNotePreview(const QString& ChannelText, const QString& NoteText);
    std::array<bool, 128> NotesArray{};   // preview notes sounding
    void BackupMidiData();
    void ClearBackupedData();
    void PM_UndoClick();
    // Grid row (from 1) of the current cell; 0 without one. Top and bottom row of the selection.
    int CurrentRow() const;
    void SelectedRows(int& Top, int& Bottom) const;
    // Fills CB_TrackList: the track names (format 1) or "Master" and one entry per channel (format 0).
    void FillTrackList();

    QString TicksToStr(int TicksValue) const;
    QString TimeToStr(int TimeValue) const;
    QString EventPatchName(std::int8_t Msb, std::int8_t Lsb, const TypMidiEvent* Event) const;

    static constexpr int DefaultColumnWidths[8] = {28, 85, 85, 30, 95, 100, 110, 295};
    // The window's size at design, and the smallest it may be made.
    static constexpr int DesignWidth = 779, DesignHeight = 441, MinimumHeight = 196;

protected:
    void hideEvent(QHideEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    TSongFields* FSong = nullptr;
    TSettingsFields* FSettings = nullptr;
    QTimer* FSaveWidths = nullptr;
    bool FRestoringWidths = false;

    void Connect();
    // Gives the grid its in-place editors: the kind a cell gets, and the commit when one closes.
    void ConnectCellEditors();
    void PlaceWindow();
    // One call of the commit: its context, blocks and shared steps (QV_ListEditor_Commit*.cpp).
    struct TCellCommit;
    // Writes a cell's text as an edit shows it (Row from 1); it stands until the list is filled again.
    void SetCell(int Row, int Column, const QString& Text);
    void SoundSelectionWarning(char Rule);
    // Cell mode: editing and single cells; row mode: whole rows.
    void SetCellMode(bool Cells);
    bool PreviewTarget(const QString& ChannelText, const QString& NoteText, int& Note, int& Channel, int& Port) const;
    void FillInsertList(int Entry);
    void PostMessage(const QString& Text);
    void PostRefresh(const QString& Trace);
    QString Cell(int Row, int Column) const;
    // The track the shown entry edits: track 0 of a format 0 song, else the entry's track.
    TMyTrack* EditTrack() const;
    // The Row-th listed event (from 1) of Track by the view's own rule; nullptr past the end.
    TypMidiEvent* ListedEvent(const TMyTrack& Track, int Row) const;
    // Caller holds the song lock. Takes E out of Track and out of everything that points to it.
    void ForgetEventUnlocked(TMyTrack& Track, TypMidiEvent* E);
    struct TDeleteFlags;
    // Caller holds the song lock.
    void DeleteEventUnlocked(TMyTrack& Track, TypMidiEvent* E, TDeleteFlags& Flags);
    void DeleteTail(const TDeleteFlags& Flags);
    void ResetControllerDisplay(int Ch, int Controller);
    QString DeleteQuestion(int Row, int Status) const;
    void ShowList(int TrackNumber, bool EffectList);
    void SetCurrentRow(int Row);
    void LoadColumnWidths();
    void SaveColumnWidths();
};

extern TEventListForm* EventListForm;
