#pragma once
// A channel's drum set-up as NRPN and RPN control changes: read out of the song into the channel's
// drum-note parameters and parameter tables, and written back as one block of groups near the
// song start, where the drum-kit windows keep it.
#include "song/QV_SongFwd.h"

// How a drum-kit window reads its channel's parameter events.
struct TDrumNRPNReading
{
    // Only events up to this tick are read (the main drum window: the song's first note); -1 = all.
    int UpToTick = -1;
    // Data entry LSB events (controller 38) in that range are removed too.
    bool RemoveDataEntryLsb = false;
    // With UpToTick: the tick where the channel's own set-up block starts when it lies later (see
    // DrumSetupBlockTick), -1 none. A block that begins exactly there is read as well, up to the RPN
    // null pair that closes it, so a block written behind the first note is found again.
    int SetupBlockAt = -1;
};

// Tick of the first group of Channel's set-up block: twice SourceTimeBase, or 10 ticks after the
// channel's first program change when that lies later.
int DrumSetupBlockTick(const TSongFields& Song, int Channel);

// Reads the NRPN and RPN groups (parameter MSB, then LSB, then a data entry MSB) of Channel (0-15)
// from every track, tracks in index order and events in song order, each value overwriting the one
// read before it: drum NRPNs 20, 24, 26 and 29 go to LowPass, Pitch, Level and Reverb of the note
// named by the LSB, other NRPNs to NRPNArray, RPNs to RPNArray. The events of a group read are
// removed, and so is every RPN MSB or LSB of 127 (the null parameter). A group whose NRPN MSB or
// LSB is 127 has no place in the tables: it is skipped and stays in the song. Removed events leave
// the channel's first-controller anchors. Takes the song lock.
void ReadAndRemoveDrumsNRPNsRPNs(TSongFields& Song, int Channel, const TDrumNRPNReading& How);

// Writes every set drum-note parameter and table value of Channel back as groups of three control
// changes, six ticks apart, on track DrumTrack (track 0 in a format 0 song or for -1): from twice
// SourceTimeBase, or 10 ticks after the channel's first program change when that lies later. Pitch,
// reverb, low-pass and level groups name the note as it is saved (its Transpose applied while it
// stays inside 0-127); their data entries become the notes' parameter events. An RPN null pair
// closes the block. Times are taken from Times when the song has a tempo map. Returns the number of
// groups written; a DrumTrack the song does not have writes nothing. Raises EMidiError when an
// event cannot be made. Takes the song lock.
int InsertDrumsNRPNsRPNs(TSongFields& Song, const TMidiFunctions* Times, int Channel, int DrumTrack);
