#include "QV_TrackList.h"

#include "song/QV_SongFields.h"

#include <QComboBox>

void ShowNewChannelTrack(QComboBox* List, TSongFields& Song, int MidiIndex, int Track, int Entry)
{
    if (!List || Track < 0 || Track >= static_cast<int>(Song.MidiTrack.size()))
        return;
    if (Song.MidiFileOrgFormat != 0) {
        List->addItem(Song.MidiTrack[static_cast<std::size_t>(Track)].TrkName);
    } else if (Entry >= 0 && Entry < List->count()) {
        List->setItemText(Entry, ChannelEntryText(Song, MidiIndex));
    }
}

QString ChannelEntryText(TSongFields& Song, int MidiIndex)
{
    return Song.Tr("Spur ", "Track ") + QString::number(MidiIndex + 1) + ", " + Song.PatchName(MidiIndex);
}
