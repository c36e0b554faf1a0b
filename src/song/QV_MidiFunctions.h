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

    // --- Project data and recording (QV_MidiFunctions_Project.cpp) ---

    // --- XF file (waiting for the XF writer; QV_MidiFunctions_XFWaiting.cpp) ---
    // Writes the loaded song as a one-track XF file.
    void SaveToXFFormat(const QString& NewFileName);
};

// The program's data module, created at start.
extern TMidiFunctions* MidiFunctions;
