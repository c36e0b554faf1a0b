#pragma once
// The records in which the program holds a song. Widths follow the file formats and the
// instruments: Byte uint8, ShortInt int8, Word uint16, SmallInt int16, Integer int32.
#include "QV_SongFwd.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Two data bytes indexed 1..2, as every routine of the song code counts them.
struct TDataBytes
{
    std::uint8_t B[2] = {0, 0};
    std::uint8_t& operator[](int I) { return B[I - 1]; }
    const std::uint8_t& operator[](int I) const { return B[I - 1]; }
    bool operator==(const TDataBytes&) const = default;
};

// One event of a track list. Events are made zero-filled by TEventPool; every creator sets only
// the fields its kind needs, so marks, links and times not set read 0, false or nullptr.
// A song holds a million of these: the fields are ordered widest first so the record packs into
// 104 bytes without padding holes.
struct TypMidiEvent
{
    std::string Meta;                // SysEx without its leading F0 (closing F7 kept); meta data bytes
    PtrMidiEvent NextEvent = nullptr;
    PtrMidiEvent NoteOffEvent = nullptr;   // on a note-on: its note-off
    PtrMidiEvent NoteOnEvent = nullptr;    // on a note-off: its note-on
    PtrMidiEvent PrevEvent = nullptr;
    std::int32_t DLength = 0;        // data length; 0 on a SysEx or meta event: kept but not written
    std::int32_t KeyEditorFlag = 0;  // the key editor's score: grows with the song's length
    std::int32_t ListPos = 0;        // row in the event list grid while shown
    std::int32_t Position = 0;       // absolute tick
    std::int32_t TimePosition = 0;     // milliseconds from the song start
    std::int32_t TimeVSTPosition = 0;  // half-milliseconds
    std::uint8_t Command = 0;        // 80-EF channel message, F0 SysEx, FF meta event
    std::uint8_t DType = 0;          // 1 channel message, 2 SysEx or meta
    std::uint8_t LogicalEditorFlag = 0;   // the logical editor's moved mark: 0 or 1
    std::int8_t MType = 0;           // meta type 0-127; -1 for channel messages and SysEx
    bool Muted = false;
    bool PosOverflow = false;
    bool Selected = false;
    bool SelectedCopy = false;
    TDataBytes Value;                  // channel message data bytes (pitch bend: LSB, MSB)
    TDataBytes ValueOrg;               // as loaded; live transposition works from these
    TDataBytes ValuePrev;              // before the tracks editor's last clip transpose / velocity

    bool IsNoteOn() const { return (Command & 0xF0) == 0x90; }
    bool IsNoteOff() const { return (Command & 0xF0) == 0x80; }
    int Channel() const { return Command & 0x0F; }
};

// Count and note-on of one channel and key, for the measure-range bookkeeping.
struct TRangeNoteRec
{
    std::int32_t Count = 0;
    PtrMidiEvent Event = nullptr;
};
// Per channel (0-15) and key (0-127). The 2,048 entries are made on first use: most tracks never
// take part in a range command, and a file with thousands of tracks must not cost gigabytes.
class TRangeNoteTable
{
public:
    using TRow = std::array<TRangeNoteRec, 128>;
    TRangeNoteTable() = default;
    TRangeNoteTable(const TRangeNoteTable& Other) { *this = Other; }
    TRangeNoteTable& operator=(const TRangeNoteTable& Other)
    {
        if (this != &Other)
            FRows = Other.FRows ? std::make_unique<std::array<TRow, 16>>(*Other.FRows) : nullptr;
        return *this;
    }
    TRangeNoteTable(TRangeNoteTable&&) noexcept = default;
    TRangeNoteTable& operator=(TRangeNoteTable&&) noexcept = default;

    TRow& operator[](int Channel)
    {
        if (!FRows)
            FRows = std::make_unique<std::array<TRow, 16>>();
        return (*FRows)[static_cast<std::size_t>(Channel)];
    }
    const TRow& operator[](int Channel) const
    {
        static const TRow Empty{};
        return FRows ? (*FRows)[static_cast<std::size_t>(Channel)] : Empty;
    }
    void Clear() { FRows.reset(); }

private:
    std::unique_ptr<std::array<TRow, 16>> FRows;
};

struct TClipsRec
{
    std::uint32_t BgrColor = 0;
    bool Moving = false;
    bool Mute = false;
    QString Name;
    std::uint32_t NoteColor = 0;
    std::int32_t PosBegin = 0;
    std::int32_t PosEnd = 0;
    bool Selected = false;
    std::int32_t Transponierung = 0;   // semitones
    std::int32_t Velocity = 0;
};

struct TMyTrack
{
    std::vector<TClipsRec> TE_ClipsArray;
    std::int32_t TE_ClipsArrayElm = 0;
    std::int32_t TE_TrackHeight = 50;
    bool TE_TrkSelected = false;
    PtrMidiEvent TrkCopyRDest = nullptr;
    TRangeNoteTable TrkCopyRDestArr;
    PtrMidiEvent TrkCopyRFirst = nullptr;
    TRangeNoteTable TrkCopyRFirstArr;
    PtrMidiEvent TrkCopyRLast = nullptr;
    TRangeNoteTable TrkCopyRLastArr;
    std::int32_t TrkDelay = 0;
    std::int32_t TrkEventCounter = 0;   // the head port event included
    PtrMidiEvent TrkFirstEvent = nullptr;
    PtrMidiEvent TrkFirstNote = nullptr;
    bool TrkIgnore = false;
    PtrMidiEvent TrkLastEvent = nullptr;
    std::int32_t TrkListIndex = 1;
    PtrMidiEvent TrkLoopEnd = nullptr;
    std::int32_t TrkLoopPos = 0;
    PtrMidiEvent TrkLoopStart = nullptr;
    std::int8_t TrkMidiIndex = -1;     // channel 0-15; 16 several channels; -1 none
    QString TrkName;
    PtrMidiEvent TrkNameEvent = nullptr;
    std::int32_t TrkNoteOnCnt = 0;
    std::int32_t TrkNoteValsCnt = 0;
    std::int32_t TrkNoteValsDelta = 0;
    std::int32_t TrkNoteValsMax = 0;
    std::int32_t TrkNoteValsMin = 127;
    std::int32_t TrkNoteValsMean = 0;
    std::int8_t TrkPatchNumber = -1;
    PtrMidiEvent TrkPlayEvent = nullptr;
};

struct TTempo
{
    std::int32_t OldTempoLongInt = 0;
    std::int32_t OriginalTempoLongint = 0;
    std::int32_t SongPosition = 0;
    std::uint16_t Tempo = 0;           // beats per minute
    std::int32_t TempoLongInt = 0;     // microseconds per quarter note
};
using ATempo = std::vector<TTempo>;

struct TTimeSign
{
    std::uint8_t _32NotesInQNote = 0;
    std::uint8_t Denominator = 0;      // the note value itself: 4 for quarters
    std::uint8_t Numerator = 0;
    std::int32_t SongPosition = 0;
    std::uint8_t TicksInMClick = 0;
};
using ATimeSign = std::vector<TTimeSign>;

struct TTimeZone
{
    std::int32_t Measure = 0;
    std::uint8_t Beat = 0;
    std::uint16_t Ticks = 0;
    std::int32_t SongPosition = 0;
    std::uint8_t TS_Denominator = 0;
    std::uint8_t TS_Numerator = 0;
    std::uint16_t Tempo = 0;
    double TempoComp = 0.0;            // milliseconds per tick
    std::int32_t TempoLongInt = 0;
    std::int32_t Time = 0;             // milliseconds at the zone start
    std::int32_t TimeVST = 0;          // half-milliseconds
    std::int32_t DisplayTimeOffset = 0;
    std::int32_t DisplayTimerPrep = 0;
};
using ATimeZone = std::vector<TTimeZone>;

struct TKeySigns
{
    PtrMidiEvent MidiEvent = nullptr;
    std::int32_t SF = 0;
    std::int32_t MI = 0;
};

struct TKeySignArray
{
    std::int32_t Elements = 0;
    std::vector<TKeySigns> ValArray;
};

struct TNewChords
{
    std::uint8_t Bass = 0;
    QString Name;
    std::int32_t SongPosition = 0;
    std::array<std::uint8_t, 6> TellvoxIndex{};
    std::uint8_t TellvoxType = 0;
    QString Text;
    std::int32_t TicksLeft = 0;
    std::int32_t TicksLength = 0;
    std::int32_t TicksRight = 0;
    QString Topology;
};
using ANewChords = std::vector<TNewChords>;

struct TSChords
{
    std::uint8_t Bass = 0;
    std::array<std::uint8_t, 6> ChordIndex{};
    std::uint8_t ChordType = 0;
    std::string MetaPart;
    QString Name;
    std::int32_t SongPosition = 0;
    QString Topology;
    std::int32_t TicksCoverage = 0;
};
using ASChords = std::vector<TSChords>;

struct THyphens
{
    PtrMidiEvent MidiEvent = nullptr;
    QString MTC;
    QString Text;
    std::int32_t TickPosition = 0;
    std::int32_t TimePosition = 0;
    std::int32_t UVertLine = 0;
    std::int32_t XInsertBeatLyric = 0;
};
using AHyphens = std::vector<THyphens>;

// One chord shown in the lyrics: its name parts, its tick and the ticks it sits off the beat grid.
struct THyphenArr
{
    QString Chord;
    QString ChordType;
    std::int32_t Offset = 0;
    std::int32_t SongPosition = 0;
    QString Text;
};

struct TXF_Chords
{
    PtrMidiEvent MidiEvent = nullptr;
    std::int32_t SongPosition = 0;
    std::array<std::uint8_t, 4> ChordBytes{};
    // Root and bass bytes as read (high nibble accidental, low nibble letter 1-7; 7F and up none):
    // live transposition rewrites the chord event from these.
    std::uint8_t ChordOrgValue = 0x7F;
    std::uint8_t BassOrgValue = 0x7F;
    QString ChordName;   // the symbol shown in the lyrics, "C7/E"; empty for no chord
};

struct TCountInRec
{
    std::int32_t CountInClicks = 0;
    std::array<PtrMidiEvent, 17> Notes{};   // 1..16 used, as counted in the load code
    std::int32_t NoteCount = 0;
    std::int32_t FirstNotePos = 0;
    std::int32_t FirstNoteTime = -1;
    std::uint8_t FirstNoteKey = 0;
    std::int32_t ClickPos1 = 0;
    std::int32_t ClickPos2 = 0;
    std::int16_t FirstNoteTrack = -1;
};

// One major key with its relative minor: the table the XF writer looks key names up in.
struct tTonleiter
{
    QString ChordMaj;
    QString ChordMin;
    QString Matrix;      // twelve "0"/"1", C to B
    QString Notes;
    char ScaleType = '-';   // '-' none, '#' sharps, 'b' flats
    QString Swaps = "-";
};
extern const std::array<tTonleiter, 12> TonleiterArray;

using AByte = std::vector<std::uint8_t>;

// The exception of the MIDI file reader, the writers and every event creator. The text is the
// user-visible message (UTF-8 in what()).
class EMidiError : public std::runtime_error
{
public:
    explicit EMidiError(const QString& Message);
    QString Message() const;
};
