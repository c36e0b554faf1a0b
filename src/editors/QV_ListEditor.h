#pragma once
// The event list window: the events of one track (format 1), of one channel entry of the single
// track (format 0) or of the effect SysEx list of the model on output port 0, one row per event.
#include <QWidget>
#include <cstdint>

class QComboBox;
class QLabel;
class QTableView;
class QTimer;
class TEventListModel;
struct TSettingsFields;
struct TSongFields;
struct TypMidiEvent;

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
    QLabel* L_MidiChannel = nullptr;
    QLabel* L_EventCounter = nullptr;
    TEventListModel* Model = nullptr;

    int ShowingTrack = -1;       // the track (format 1) or list entry (format 0) shown; -1 none or filling
    bool ShowingEffectList = false;   // the effect SysEx list is shown instead of ShowingTrack
    bool Showing = false;        // cleared by a caller while it rebuilds the list
    int EventListPosition = 1;   // the current row, counted from 1 (the first event row)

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
    void CB_TrackListChange(int Index);
    // Fills CB_TrackList: the track names (format 1) or "Master" and one entry per channel (format 0).
    void FillTrackList();

    QString TicksToStr(int TicksValue) const;
    QString TimeToStr(int TimeValue) const;
    QString EventPatchName(std::int8_t Msb, std::int8_t Lsb, const TypMidiEvent* Event) const;

    static constexpr int DefaultColumnWidths[8] = {28, 85, 85, 30, 95, 100, 110, 295};

protected:
    void hideEvent(QHideEvent* Event) override;

private:
    TSongFields* FSong = nullptr;
    TSettingsFields* FSettings = nullptr;
    QTimer* FSaveWidths = nullptr;
    bool FRestoringWidths = false;

    void Connect();
    void ShowList(int TrackNumber, bool EffectList);
    void SetCurrentRow(int Row);
    void LoadColumnWidths();
    void SaveColumnWidths();
};

extern TEventListForm* EventListForm;
