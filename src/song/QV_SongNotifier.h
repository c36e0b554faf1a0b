#pragma once
// How the song tells the windows what changed. The song owns one notifier; each window connects
// itself to the signals it shows when it is made, so the song code names no window and runs the
// same with none. Signals are sent on the user-interface thread, after the song lock is released.
#include <QObject>

class TSongNotifier : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // Every event of the song was freed; windows drop what they show of it.
    void SongCleared();
    // A track was added for channel MidiIndex (0-15): Track is its index in MidiTrack.
    void TrackListChanged(int MidiIndex, int Track);
    // Channel MidiIndex (0-15) was made ready for recording.
    void ChannelActivated(int MidiIndex);
    // The voice of channel MidiIndex (0-15) may have another name now.
    void VoiceNameChanged(int MidiIndex);
    // The clips of track Track were made again (a recording was merged into it).
    void TrackClipsChanged(int Track);
    // Notes or times of the song's events were rewritten in place (a transposition, a tempo
    // change): MidiIndex 0-15 the only strip concerned, -1 every one. A window that lists events
    // lists them again at the same place.
    void EventsRewritten(int MidiIndex);
    // The undo command's caption, state or kind changed (PMC_Undo... fields of the song).
    void UndoStateChanged();
    // A song check disabled the range commands: the copy- and delete-range dialogs close.
    void RangeCommandsDisabled();
    // The song was changed by an edit; the automatic backup has something to write.
    void Changed();
    // A lyric or XF chord event was changed: the lyrics and chord displays read them again.
    void LyricsChanged();
    // A track name event was changed: the tracks editor shows its names again.
    void TrackNamesChanged();
    // The tempo map changed under the playback position: the main window shows CurrentTempo again
    // and, unless MeasureBeat is empty, that measure and beat ("12:03") as its bar position.
    void TempoDisplayChanged(const QString& MeasureBeat);
    // The new-song dialog was confirmed: the program loads the new song.
    void NewSongRequested();
    // Start-up: the last window song loading waits for was made, and the MIDI outputs with the
    // player's channel table are ready.
    void FormsCreated();
    void MidiDriverReady();
};
