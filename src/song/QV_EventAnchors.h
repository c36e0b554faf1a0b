#pragma once
// Every pointer that the song keeps into its track lists, outside the lists' own links. An edit
// that takes an event out of the song clears them all through this one listing, so no table,
// channel state or play pointer is left on an event that no list holds any more.
#include "song/QV_SongFwd.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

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

// The models with vocal harmony switches (Tyros 4 and later), by instrument value.
inline constexpr int VocalHarmonyModels[] = {62, 74, 80, 87, 97, 106, 108};
// One model's switches in Song: the list, its entries in use and the next entry playback sends.
struct TVocalHarmonySwitches
{
    std::span<PtrMidiEvent> Switches;
    std::int32_t& Count;
    std::int32_t& Index;
};
// Those of model InstrumValue; nothing for a model without vocal harmony switches.
std::optional<TVocalHarmonySwitches> VocalHarmonySwitches(TSongFields& Song, int InstrumValue);
