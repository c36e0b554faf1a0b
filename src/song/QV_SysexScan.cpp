// Instrument SysEx scan at the end of a load.
//
// Stand-in until the instrument SysEx scan module exists: it does only the song-name part. The
// automation of the instruments' reset and effect SysEx (AutoSysex) needs that module's tables and
// waits for it; until then the loaded song keeps its SysEx as read and SysexTrack stays -1.
#include "QV_MidiFunctions.h"

#include "QV_SongFields.h"
#include "platform/CodePage.h"

#include <QFileInfo>
#include <algorithm>

void TMidiFunctions::CheckSysexs(std::span<const char> TracksWithSysex)
{
    SearchOrganFluteSysex(TracksWithSysex);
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

// Any switched-on message of the form counts, whatever its length: a full one (header, channel, 21
// settings, one more byte, F7) has 33 stored bytes, and a short one is named "OrganFlutes" only.
void TMidiFunctions::SearchOrganFluteSysex(std::span<const char> TracksWithSysex)
{
    static const std::string Head("\x43\x73\x01\x06\x0B\x00\x00\x01\x06", 9);
    Song.TyrosOrganFluteSysexs.fill(nullptr);
    for (int T = 0; T < std::min<int>(Song.NumberOfSourceTracks, static_cast<int>(Song.MidiTrack.size())); ++T) {
        const TMyTrack& Track = Song.MidiTrack[static_cast<std::size_t>(T)];
        if (Track.TrkIgnore
            || (!TracksWithSysex.empty()
                && (static_cast<std::size_t>(T) >= TracksWithSysex.size() || !TracksWithSysex[static_cast<std::size_t>(T)])))
            continue;
        for (PtrMidiEvent E = Track.TrkFirstEvent; E; E = E->NextEvent)
            if (E->Command == 0xF0 && E->DLength > 0 && E->DType == 2 && E->MType == -1 && E->Meta.size() > 9
                && E->Meta.compare(0, Head.size(), Head) == 0 && static_cast<std::uint8_t>(E->Meta[9]) < 16)
                Song.TyrosOrganFluteSysexs[static_cast<std::uint8_t>(E->Meta[9])] = E;
    }
}
