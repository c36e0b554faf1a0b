#pragma once
// Forward declarations of the song records, for headers that only point to them.
struct TypMidiEvent;
using PtrMidiEvent = TypMidiEvent*;
struct TMyTrack;
struct TSongFields;
class TMidiFunctions;
class TEventPool;
class EMidiError;
