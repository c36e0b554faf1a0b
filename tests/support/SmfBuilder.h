#pragma once
// Builds Standard MIDI File bytes in tests, so each test shows the exact bytes it feeds in.
//   TSmfBuilder(480).Track(TTrackBytes().Ev(0, {0x90, 60, 100}).Ev(480, {0x80, 60, 0}).End(0)).Bytes()
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

using TBytes = std::vector<std::uint8_t>;

// Variable-length quantity as MIDI files write it (no length check: tests may build bad ones).
TBytes VarLen(std::uint32_t Value);

class TTrackBytes
{
public:
    // Any event: the delta time, then the bytes exactly as given (status may be left out for
    // running status).
    TTrackBytes& Ev(std::uint32_t Delta, std::initializer_list<std::uint8_t> Bytes);
    TTrackBytes& Meta(std::uint32_t Delta, std::uint8_t Type, const std::string& Data);
    // Data is what follows F0 (with the closing F7 if wanted); the length is written for it.
    TTrackBytes& Sysex(std::uint32_t Delta, const TBytes& Data);
    TTrackBytes& End(std::uint32_t Delta = 0);
    TTrackBytes& Raw(const TBytes& Bytes);
    const TBytes& Data() const { return FData; }

private:
    TBytes FData;
};

class TSmfBuilder
{
public:
    explicit TSmfBuilder(std::uint16_t Division, std::uint16_t Format = 1) : FDivision(Division), FFormat(Format) {}
    TSmfBuilder& Track(const TTrackBytes& Track);
    // Overrides the track count written in the header (default: the tracks added).
    TSmfBuilder& TrackCount(std::uint16_t Count) { FCount = Count; FCountSet = true; return *this; }
    // Appends a chunk of any id, after the tracks.
    TSmfBuilder& Chunk(const std::string& Id, const TBytes& Data);
    TSmfBuilder& Trailing(const TBytes& Bytes);
    TBytes Bytes() const;
    // The file inside a RIFF RMID wrapper.
    TBytes RmidBytes() const;

private:
    std::uint16_t FDivision;
    std::uint16_t FFormat;
    std::uint16_t FCount = 0;
    bool FCountSet = false;
    std::vector<TBytes> FTracks;
    TBytes FAfter;
};

// A format 1 file of a tempo track and Tracks tracks of NotesPerTrack short notes each (track T on
// channel T modulo 16): a long song for tests of long work.
TBytes ManyNotesSong(int Tracks, int NotesPerTrack);
