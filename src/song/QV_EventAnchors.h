#pragma once
// Every pointer that the song keeps into its track lists, outside the lists' own links. An edit
// that takes an event out of the song clears them all through this one listing, so no table,
// channel state or play pointer is left on an event that no list holds any more.
#include "song/QV_SongFwd.h"

#include <functional>

struct TSongFields;

// Calls Visit once for each anchor of Song (its tracks' anchors, the channel state, the first
// value tables, the key-signature, lyric and chord tables, the instrument SysEx anchors and the
// effect list anchors). Visit may change the pointer.
void ForEachSongAnchor(TSongFields& Song, const std::function<void(PtrMidiEvent& Anchor)>& Visit);

// Caller holds the song lock. Unlinks E from Track and clears every anchor that names it: a
// track's play and loop pointers move on to E's successor so playback goes on from there, its last
// event falls back to E's predecessor, every other anchor becomes nullptr; the partner of a note
// loses its link. E stays valid memory until the song is freed.
void ForgetEventUnlocked(TSongFields& Song, TMyTrack& Track, PtrMidiEvent E);
// The track's play, loop start and loop end pointers that name E move on to the event behind it,
// before E leaves the list.
void StepTrackAnchorsPast(TMyTrack& Track, PtrMidiEvent E);
