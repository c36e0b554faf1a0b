// Instrument SysEx scan at the end of a load.
//
// Stand-in until the instrument SysEx scan module exists: it does only the song-name part. The
// automation of the instruments' reset and effect SysEx (AutoSysex) needs that module's tables and
// waits for it; until then the loaded song keeps its SysEx as read and SysexTrack stays -1.
#include "QV_MidiFunctions.h"

#include "QV_SongFields.h"
#include "platform/CodePage.h"

#include <QFileInfo>

void TMidiFunctions::CheckSysexs()
{
    if (!Song.InsertSongName || Song.MidiTrack.empty())
        return;
    TMyTrack& Track = Song.MidiTrack[0];
    for (PtrMidiEvent E = Track.TrkFirstEvent; E; E = E->NextEvent) {
        if (E->Command == 0xFF && E->MType == 3 && E->DLength >= 1) {
            SongNameMidiEvent = E;
            return;
        }
    }
    if (!Track.TrkFirstEvent)
        return;
    // The writers rename this event to the saved file's name.
    QString Name = QFileInfo(MidiFile).fileName();
    Name.chop(4);
    const PtrMidiEvent E = NewMetaEvent(Song.EventPool, Track.TrkFirstEvent->Position, 3, EncodeCp1252(Name));
    InsertEventAfter(Track, Track.TrkFirstEvent, E);
    SongNameMidiEvent = E;
}

void TMidiFunctions::CheckEventCounter(int Value)
{
    Q_UNUSED(Value);
}
