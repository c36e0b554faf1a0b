#pragma once
// The track lists of the editors (a combo box entry per track) as a channel gets a track.
#include "song/QV_SongFwd.h"

class QComboBox;
class QString;

// Shows in List the track Track just made for channel MidiIndex (0-15): a format 1 song's list
// gets the track's name as a new entry; in a format 0 song's list the channel's entry (Entry)
// reads "Track n, " and the channel's voice name.
void ShowNewChannelTrack(QComboBox* List, TSongFields& Song, int MidiIndex, int Track, int Entry);
// The format 0 list entry of channel MidiIndex (0-15): "Track n, " and the channel's voice name.
QString ChannelEntryText(TSongFields& Song, int MidiIndex);
