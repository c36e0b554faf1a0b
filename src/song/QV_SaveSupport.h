#pragma once
// Helpers shared by the song writers and the effect list merge.
#include "QV_Data.h"

#include <QByteArray>
#include <QList>
#include <QString>
class TEventPool;

// Output port (0-99), output MIDI channel (0-15) and strip velocity offset of channel slot Ch
// (0-15), from the player's real-time table; without a player every slot plays on port 0 on its
// own channel.
int ChannelPort(int Ch);
int ChannelOutChannel(int Ch);
int ChannelVelocityOffset(int Ch);

bool IsMetaEvent(const TypMidiEvent& E);          // FF, DType 2
bool IsPortMetaEvent(const TypMidiEvent& E);      // FF 21 (MType 33)
bool IsEndOfTrackMeta(const TypMidiEvent& E);     // FF 2F (MType 47)

// "Error allocating memory!", or German by the event being made.
QString AllocationMessage(const TSongFields& Song, const char* German);

// A zero-filled working event; raises EMidiError with AllocText when memory runs out.
PtrMidiEvent NewWorkEvent(TEventPool& Pool, const QString& AllocText);

// A working copy of Source: its kind, data bytes and position; the text only when it has one.
// Links, marks and times stay zero. Raises EMidiError with AllocText when memory runs out.
PtrMidiEvent CopyForSave(TEventPool& Pool, const TypMidiEvent& Source, const QString& AllocText);

// Whether channel-split mode writes working track T (1-16 a channel, 17 SysEx) once it got
// anything: its channel is active, or it is track 1 and the song has lyrics. Track 0 always is.
bool ChannelTrackWritten(const TSongFields& Song, int T);
// Working track of channel-split mode that takes the song's SysEx: 17 with the SysEx track on;
// else 10 when MIDI channel 10 plays on port 0; else the track of the lowest active channel on
// port 0, or 1. A track that is not written gives way to track 0, so no SysEx is lost with an
// unused channel.
int SysexTargetTrack(const TSongFields& Song);

// The message of an event out of position order: Prefix, the event's position, command and type.
QString OrderMessage(const QString& Prefix, const TypMidiEvent& Event);

// The rows of a built-in tab-separated table (a Qt resource): blank lines and "#" comments left
// out, rows of fewer than MinCells cells too. Empty when the resource is missing.
QList<QList<QByteArray>> ReadDataRows(const QString& ResourcePath, int MinCells);
