#pragma once
// The data module that reads and writes songs. It works on the song fields it is given (the main
// window's in the program, a bare TSongFields in tests).
#include "QV_Data.h"

#include <QStringList>

struct TChordsArr
{
    std::int32_t SongPosition = 0;
    std::int32_t Count = 0;
};

struct TChordsOnChannel
{
    std::vector<TChordsArr> ChordsArray;
    std::int32_t Count = 0;
    std::int32_t Coverage = 0;
};

struct TMeasureRec
{
    std::int32_t SongPosition = 0;
    std::int32_t Length = 0;
};

class TMidiFunctions
{
public:
    explicit TMidiFunctions(TSongFields& Song);
    ~TMidiFunctions();
    TMidiFunctions(const TMidiFunctions&) = delete;
    TMidiFunctions& operator=(const TMidiFunctions&) = delete;

    TSongFields& Song;

    std::int32_t ChordsMidiChannel = 0;
    std::array<std::array<std::int32_t, 12>, 16> ChordsNotesArray{};
    std::array<TChordsOnChannel, 16> ChordsOnChannel;
    std::int32_t DebugRec = 0;
    std::int32_t DreamResetPosition = 0;
    std::int32_t FoundDoubleNotes = 0;
    std::int32_t FoundOverlappedNotes = 0;
    PtrMidiEvent GM2ResetEvent = nullptr;
    std::vector<TMeasureRec> MeasuresArray;
    std::int32_t MeasuresArrayElm = 0;
    ASChords MidiChordsArray;
    std::int32_t MidiChordsArrayElements = 0;
    ANewChords NewChordsArray;
    std::int32_t NewChordsArrayElements = 0;
    std::int32_t RolandGSResetPosition = 0;
    std::string SequenceNameOrg;
    std::int32_t SourceDataPointer = 0;
    std::int32_t SysexFoundOnTrack = -1;
    PtrMidiEvent XFKeySignEvent = nullptr;
    PtrMidiEvent XGResetEvent = nullptr;
    std::int32_t DebugNoteOffCnt = 0;
    std::int32_t DebugNoteOnCnt = 0;
    std::int32_t DebugVal = 0;
    bool DrumsSecForceToChannel10 = false;
    bool DrumsThirdForceToChannel10 = false;
    AByte ExtraData;
    std::int32_t ExtraSize = 0;
    QString LogChords;
    QString MidiFile;              // name of the file the open command reads into SourceData
    QStringList ProjectSourceData;
    PtrMidiEvent SongNameMidiEvent = nullptr;
    AByte SourceData;
    std::int32_t SourceSize = 0;
    bool UnmixFormat0 = true;

    void DataModuleCreate();
    void DataModuleDestroy();

    // Clears every pointer this module keeps into the song, before the song's events are freed.
    void ForgetSongEvents();

    // --- Reading a file (QV_MidiFunctions_Read.cpp) ---

    // --- Tempo map, event times, note pairing and load checks (QV_MidiFunctions_Time.cpp) ---

    // --- Writing a file (QV_MidiFunctions_Write.cpp) ---

    // Writes the song as a format 1 Standard MIDI File: one track per song track when the song was
    // read from a format 1 file, else one track per MIDI channel. The song is not changed, except
    // the song-name event and the positions of the merged effect list. File errors and an effect
    // list out of order are shown in a message box and the call returns with the old file as it
    // was; coding and allocation errors raise EMidiError, more than 255 chunks ERangeError.
    void SaveToFileFormat1(const QString& NewFileName, bool SavingProject);
    // Writes the song as a format 0 file (all tracks mixed by position), followed by the bytes that
    // came after the last chunk of the file it was read from. Failures as for SaveToFileFormat1.
    void SaveToFileFormat0(const QString& NewFileName);

    // Working tracks of a save: one per song track, one per MIDI channel (0 tempo and metre,
    // 1-16 the channels, 17 SysEx), or the single mixed track of a format 0 file.
    enum class TSaveMode { TrackCopy, ChannelSplit, Format0 };
    // Merges the effect SysEx list of the model on output port 0 into the working tracks
    // (QV_MidiFunctions_DspMerge.cpp) and gives the list's events their resting positions again.
    // Returns the order message when the list is out of position order (the list then keeps its
    // save positions); the caller shows it and ends the save. Caller holds the song lock.
    [[nodiscard]] QString MergeDspSysexList(std::vector<TMyTrack>& WorkTracks, TSaveMode Mode, TEventPool& Pool);

    // --- Project data and recording (QV_MidiFunctions_Project.cpp) ---
};

// The program's data module, created at start.
extern TMidiFunctions* MidiFunctions;
