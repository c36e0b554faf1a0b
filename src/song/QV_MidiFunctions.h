#pragma once
// The data module that reads and writes songs. It works on the song fields it is given (the main
// window's in the program, a bare TSongFields in tests).
#include "QV_Data.h"

#include <QStringList>

class QObject;
class TLinkedEvents;

// Milliseconds from the song start of tick Position in zone Z (the zone that holds it).
std::int32_t TimeInZone(const TTimeZone& Z, int Position);
#include <functional>
#include <memory>
#include <span>

// The program's own steps of a load (windows, displays, bank-select completion), each run at
// its place in the chain when set. The chain is the same with or without them.
struct TLoadHooks
{
    std::function<void(const char*)> Step;    // told the name of each step as it starts
    std::function<void()> NewSong;            // builds a new song in place of reading a file
    std::function<void()> Transport;          // after the time map: loop and transport defaults
    std::function<void()> OpeningEvents;      // the song's opening events completed
    std::function<void()> ChannelState;       // the channel state; the first values without it
    std::function<void()> DrumWindows;        // after the channel state
    std::function<void()> ShowSong;           // after the song is loaded and timed again
    std::function<void()> RangeCommands;      // after the song check
    std::function<void()> SongDialogs;        // after the pairing, before the data check
    bool HostMode = false;                    // the count-in removal keeps the emptied measure
};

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

    // Builds the song in Song from the SourceSize bytes of SourceData (a Standard MIDI File, plain
    // or in a RIFF RMID wrapper): tracks and events, tempo, time- and key-signature tables, first
    // values, count-in data, project lines and trailing bytes; ends with CheckSysexs. Caller has
    // freed the previous song (ClearMidiMemory) and stopped playback. A damaged file is shown in a
    // message box captioned with the application title and raises EMidiError with the same text; the song is then
    // partly rebuilt and must be cleared.
    void DecodeMidiData();
    // Decodes Bytes as a whole file: puts them into SourceData and SourceSize, runs DecodeMidiData
    // and empties SourceData again, also when it fails. Raises what DecodeMidiData raises.
    void DecodeMidiBuffer(std::span<const std::uint8_t> Bytes);

    // --- Tempo map, event times, note pairing and load checks (QV_MidiFunctions_Time.cpp) ---

    // Collects the tempo and time-signature events of every track into SourceTempo and
    // TimeSignature, each ordered by position and closed by an end entry behind the song end.
    void ReloadTempoTimeSign();
    // Caller holds the song lock. The same as ReloadTempoTimeSign.
    void ReloadTempoTimeSignUnlocked();
    // Builds the zones of constant tempo and metre from SourceTempo and TimeSignature, with their
    // start times and bar positions, and the song-end values. Range, overflow and division errors
    // of a damaged map are raised (ERangeError, EDivByZero) and end the operation.
    void SetTimeZones();
    // Caller holds the song lock. The same as SetTimeZones.
    void SetTimeZonesUnlocked();
    // Recomputes the start values of the zones as they stand and the song-end values.
    void UpdateTimeZones();
    // Caller holds the song lock. The same as UpdateTimeZones.
    void UpdateTimeZonesUnlocked();

    // Times of a tick over the zones: milliseconds, and half-milliseconds in the single-precision
    // form of the song's tracks and the double-precision form of the effect lists.
    std::int32_t GetTimePosition(int Position) const;
    std::int32_t GetTimeVSTPosition(int Position) const;
    std::int32_t GetTimeVSTListPosition(int Position) const;

    // Gives every event of the song and of port 0's effect list its times, and sets the player's
    // song length, the first-note time and the count-in times.
    void SetTimePositions();
    // Caller holds the song lock. The same as SetTimePositions.
    void SetTimePositionsUnlocked();
    // The same result after a timing of the whole song and only the list changes Linked noted
    // since, with the track table Tracks, TrackCount as it was then: times what was linked.
    void SetTimePositionsOfLinked(const TLinkedEvents& Linked, const TMyTrack* Tracks, int TrackCount);
    // Rebuilds the first program change and controller tables and resets the channels to them.
    // AlsoVisit sees every note-on (status 9n) the walk examines, with its track, for a step that
    // needs the same walk.
    void SetFirstValues(const std::function<void(int Track, PtrMidiEvent E)>& AlsoVisit = {});
    // The refresh after an edit: tempo map, zones and all event times.
    void UpdateTimeZoneData();

    // --- Note checks and repairs (QV_MidiFunctions_Notes.cpp) ---

    // Checks every track for notes whose note-ons and note-offs do not balance and repairs them
    // when the user agrees; in a balanced song moves note-offs that come before their note-on.
    // False with MessageToReturn set when the song stays faulty.
    bool CheckForNoteOnsNoteOffs(QString& MessageToReturn);
    // Of one track as the reader made it: whether some key's note-ons and note-offs differ in
    // number, and whether a note-off comes while its key has no note-on pending.
    struct TReadNotes
    {
        bool Unbalanced = false;
        bool EarlyNoteOff = false;
    };
    // Counted by the reader per track as it made the events (empty for a format 0 song split by
    // channel, whose tracks are not filled in order). Every decode sets it afresh; the load's
    // first note check takes it in place of a walk over the song.
    std::vector<TReadNotes> ReadNotes;
    // Removes doubled note-ons and shortens overlapping notes of one channel and key. Removed
    // events are unlinked; note links into the song must be made again afterwards.
    void RemoveNoteOverlaps();
    // Lengthens linked notes shorter than MinNoteLength ticks.
    void CheckForZeroLength();
    // Checks links, position order and data bytes of every track; shows the first fault.
    bool CheckMidiData();

    // --- Load steps of the open command (QV_MidiFunctions_Load.cpp, QV_MidiFunctions_LoadSteps.cpp) ---

    using TLoadHooks = ::TLoadHooks;
    // The load chain of every song the program opens: reads and decodes the file's bytes (or
    // builds a new song through NewSong), checks the notes, removes the count-in, builds the tempo
    // map and the times, sets up the channels, times the song again, checks and repairs the notes,
    // pairs them and checks the data. The song must be cleared before. False with a message shown
    // when the file is too short; reader errors and errors of a damaged tempo map are raised.
    bool LoadMidiFileData(const AByte& FileData, const TLoadHooks& Hooks = {});
    // The same, taking over the bytes instead of copying them: a large song then holds its file
    // only once while it loads.
    bool LoadMidiFileData(AByte&& FileData, const TLoadHooks& Hooks = {});
    // The same chain for the new song that Hooks.NewSong builds; no note check nor count-in before
    // the time map, as a new song has neither.
    void LoadNewMidiData(const TLoadHooks& Hooks);
    // Single steps of that load.
    // The file's bytes into SourceData; false with the message shown when the file is too short.
    [[nodiscard]] bool ReadSourceData(const AByte& FileData);
    [[nodiscard]] bool ReadSourceData(AByte&& FileData);

    // Told how far a load or a save has come, 0 to 100, between its steps and every few thousand
    // events of the reader and the writers, so the open and save commands can show a progress bar
    // and keep the window painting. Unset: nobody is told. The callee must not touch the song.
    std::function<void(int Percent)> OnProgress;
    void ReportProgress(int Percent) const
    {
        if (OnProgress)
            OnProgress(Percent);
    }
    // The load chain's steps on that scale: the reader's two passes take the first part.
    enum TLoadProgress : int {
        LoadProgressScanned = 10,
        LoadProgressDecoded = 40,
        LoadProgressNoteCheck = 50,
        LoadProgressTimes = 65,
        LoadProgressSongCheck = 80,
        LoadProgressPairing = 90
    };
    // Zones, tempo backup and every time from the collected map (the refresh without collecting).
    void SetTimeZonesAndPositions();
    // Caller holds the song lock. The same as SetTimeZonesAndPositions.
    void SetTimeZonesAndPositionsUnlocked();
    // The second note check and the overlap repair; sets the range commands and the check texts.
    void CheckSongNotes();
    // Pairs the notes of every track but track 0 of a format 1 song (of track 0 only in format 0).
    void PairSongNotes();

private:
    void FinishTimePositions(std::int32_t SongLength);
    std::int32_t FSongLength = 0;   // the player's song length as the last timing found it
    std::unique_ptr<QObject> FSongContext;   // holds the connection to the song's signals
    // The chain behind the source: from the time map on.
    void LoadChainFromTimeMap(const TLoadHooks& Hooks);
    // The note check; Counted, when it covers every track, stands for the first count of the
    // song as it is now. OverlapFree, when given, is set per track to whether the check found
    // the track as it leaves it with nothing for the overlap repair to do (each note-on ends
    // before its key's next one, no note-off without a sounding note).
    bool CheckForNoteOnsNoteOffs(QString& MessageToReturn, std::span<const TReadNotes> Counted);
    bool CheckForNoteOnsNoteOffs(QString& MessageToReturn, std::span<const TReadNotes> Counted,
                                 std::vector<char>* OverlapFree);
    // The overlap repair, leaving out the tracks OverlapFree marks.
    void RemoveNoteOverlaps(std::span<const char> OverlapFree);

public:

    // --- Writing a file (QV_MidiFunctions_Write.cpp) ---

    // What a save came to. The writers show nothing: the caller shows Message in a warning box
    // captioned Caption, or, like the automatic backup, keeps quiet.
    struct [[nodiscard]] TSaveResult
    {
        bool Written = true;
        QString Message;   // why not, in the words the user is shown
        QString Caption;
        explicit operator bool() const { return Written; }
    };
    // Writes the song as a format 1 Standard MIDI File: one track per song track when the song was
    // read from a format 1 file, else one track per MIDI channel. The song is not changed, except
    // the song-name event and the positions of the merged effect list. File errors and an effect
    // list out of order come back as a failed result with the old file as it was; coding and
    // allocation errors raise EMidiError, more than 255 chunks ERangeError.
    TSaveResult SaveToFileFormat1(const QString& NewFileName, bool SavingProject);
    // Writes the song as a format 0 file (all tracks mixed by position), followed by the bytes that
    // came after the last chunk of the file it was read from. Failures as for SaveToFileFormat1.
    TSaveResult SaveToFileFormat0(const QString& NewFileName);

    // Working tracks of a save: one per song track, one per MIDI channel (0 tempo and metre,
    // 1-16 the channels, 17 SysEx), or the single mixed track of a format 0 file.
    enum class TSaveMode { TrackCopy, ChannelSplit, Format0 };
    // Merges the effect SysEx list of the model on output port 0 into the working tracks
    // (QV_MidiFunctions_DspMerge.cpp) and gives the list's events their resting positions again.
    // Returns the order message when the list is out of position order (the list then keeps its
    // save positions); the caller shows it and ends the save. Caller holds the song lock.
    [[nodiscard]] QString MergeDspSysexList(std::vector<TMyTrack>& WorkTracks, TSaveMode Mode, TEventPool& Pool);

    // --- Project data and recording (QV_MidiFunctions_Project.cpp, QV_MidiFunctions_Record.cpp) ---

    // View values of the tracks editor that a project keeps; -1 where a project text gives none.
    struct TProjectView
    {
        std::int32_t ActivePos = -1;   // tick of the play-position line
        std::int32_t QNWidth = -1;     // horizontal zoom: width of a quarter note
        std::int32_t HScrPos = -1;     // horizontal scroll position, in measures
        std::int32_t VScrPos = -1;     // vertical scroll position, in track rows
        std::int32_t VZoomIdx = -1;    // vertical zoom step
    };
    // The view the loaded song's project text gave when its clips were restored.
    TProjectView ProjectView;

    // The project text: the magic line, the view, TrkCnt, then one block per track from 1 on.
    // TrackOrder[k] is the song track whose events are written as chunk k (identity when no
    // channel is redirected); a missing entry means the track itself.
    QStringList ProjectDataLines(const TProjectView& View, const std::vector<int>& TrackOrder) const;
    // The "MPrj" chunk of Lines: id, data length N (big-endian), the text's length as a
    // variable-length quantity, the text (Windows-1252, CR LF after every line).
    static AByte ProjectChunk(const QStringList& Lines);
    // Appends the project chunk of the song as it stands (its clips made first when they were not
    // yet) to the bytes of a format 1 file. The caller counts the chunk in the header.
    void AppendProjectChunk(AByte& Buffer, const std::vector<int>& TrackOrder);
    // Handover of an "MPrj" chunk's data bytes by the reader: the text behind the length prefix,
    // split at CR LF, CR and LF, becomes ProjectSourceData. A format 0 file split by channel
    // drops it.
    void ReadProjectChunk(std::span<const std::uint8_t> Data, bool SplitByChannel);

    // Gives the tracks their tracks editor clips once per loaded song: from the project text when
    // there is one, else automatic or default clips. Later calls keep the clips as they are and
    // answer the same view. Errors of a damaged project text are raised (EMidiError, ERangeError);
    // what was restored before stays, and the next call parses again.
    TProjectView RestoreTracksEditorClips();
    // Caller holds the song lock. The same as RestoreTracksEditorClips.
    TProjectView RestoreTracksEditorClipsUnlocked();
    // Parses ProjectSourceData into the tracks (names, MIDI index, heights, clips) and answers the
    // view it gives.
    TProjectView RestoreProjectData();
    // Caller holds the song lock. The same as RestoreProjectData.
    TProjectView RestoreProjectDataUnlocked();
    // Track 0 without clips, every other track one clip over the whole song.
    void MakeDefaultClips();
    // Caller holds the song lock. The same as MakeDefaultClips.
    void MakeDefaultClipsUnlocked();
    // Clips of one track cut at gaps longer than a few measures, aligned to bars.
    void MakeAutoClips(int Track);
    // Caller holds the song lock. The same as MakeAutoClips.
    void MakeAutoClipsUnlocked(int Track);
    // One clip over the track's events, aligned to bars, at most to the song end.
    void MakeSpanningClip(int Track);
    // Caller holds the song lock. The same as MakeSpanningClip.
    void MakeSpanningClipUnlocked(int Track);

    // Gives an unused MIDI channel (0-15) a track with default set-up events for recording. False
    // when refused with a message (a format 1 song with a track of several channels, or the
    // channel already has a track). Allocation failures raise EMidiError.
    bool ActivateMidiIndex(int MidiIndexToActivate);
    // Merges the player's recording buffer into the record channel's track (after latency,
    // quantising and, in replace mode, removing the old notes of the recorded span), keeps the
    // track's former state for the undo command and empties the buffer.
    void ImportRecordedEvents();

    // --- Instrument SysEx scan (QV_SysexScan.cpp) ---

    // Last step of the reader: switches the loaded song's instrument SysEx on or off by the
    // settings. Nothing the reader does depends on its result. TracksWithSysex, when given, marks
    // the tracks that hold SysEx events (the reader knows them); the others are not walked.
    void CheckSysexs(std::span<const char> TracksWithSysex = {});
    // Fills TyrosOrganFluteSysexs from the song's organ-flute messages (43 73 01 06 0B 00 00 01 06,
    // then the channel); a later message for a channel replaces an earlier one. TracksWithSysex as
    // for CheckSysexs.
    void SearchOrganFluteSysex(std::span<const char> TracksWithSysex = {});
    // Called by the reader after each of its passes; does nothing.
    void CheckEventCounter(int Value);

    // --- XF file (waiting for the XF writer; QV_MidiFunctions_XFWaiting.cpp) ---
    // Writes the loaded song as a one-track XF file.
    void SaveToXFFormat(const QString& NewFileName);
};

// The program's data module, created at start.
extern TMidiFunctions* MidiFunctions;

// Links every note-off of the list from FirstEvent on to the note-on it ends (first in, first out
// per channel and key) and turns note-offs that end nothing into empty text events. The list's
// last event is not examined. False when a 33rd note-on of one channel and key arrives while 32
// are pending: the walk stops there. Callers that edit the song hold its song lock. (The key
// editor offers this for its lists; it needs nothing of that window.)
bool SetNoteOnOffPointers(PtrMidiEvent FirstEvent);

// Background and note colour of the clips made for a track.
struct TClipColors
{
    std::uint32_t Background = 0;
    std::uint32_t Notes = 0;
};
// The 32 clip colour pairs for tracks 1 to 32 (index 0 is track 1); 17 to 32 repeat 1 to 16.
const std::array<TClipColors, 32>& DefaultClipColors();
// The pair of any track number: the table repeats every 32 tracks (track 0 takes entry 32).
TClipColors ClipColorsOfTrack(int Track);
