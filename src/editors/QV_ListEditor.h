#pragma once
// Waiting for its own module: the window exists from the start so other code can reach it.
#include <QWidget>
class QComboBox;
struct TSongFields;

class TEventListForm : public QWidget
{
    Q_OBJECT
public:
    // Song: the song the window shows and follows; without one it follows nothing.
    explicit TEventListForm(TSongFields* Song = nullptr, QWidget* Parent = nullptr);
    void FormCreate();

    // Waiting for the event list module: what other windows read and call.
    QComboBox* CB_TrackList = nullptr;   // the song's tracks, one entry each
    int ShowingTrack = -1;   // the track (format 1) or list entry (format 0) shown; -1 none
    bool Showing = false;    // cleared by a caller while it rebuilds the list
    void ShowEventsOnTrack(int TrackNumber);
};

extern TEventListForm* EventListForm;
