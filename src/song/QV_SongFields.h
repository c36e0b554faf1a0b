#pragma once
// The song and the song-wide state that the main window owns. TMainForm inherits this struct, so
// the song code runs and is tested without any window.
#include "QV_EventList.h"
#include "effectlists/QV_DspListAnchors.h"

#include <QString>
#include <memory>
#include <mutex>

class TSongNotifier;

// A controller value of a channel and the event that set it; Value 255 means none.
struct TCtrlRec
{
    PtrMidiEvent Event = nullptr;
    std::uint8_t Value = 255;
};

// Per drum note settings of a channel, as the drum-kit editors and the writers use them. The four
// parameters are the drum NRPN values of the note (0-127, -1 = not set); their events are the data
// entries that write them into the song.
struct TDrumsRec
{
    bool Active = false;             // the channel plays this note
    std::int8_t DeltaVelocity = 0;   // added to this note's velocities on save
    PtrMidiEvent FirstEvent = nullptr;   // first note-on of this note
    std::int8_t Level = -1;
    PtrMidiEvent LevelEvent = nullptr;
    std::int8_t LowPass = -1;
    PtrMidiEvent LowPassEvent = nullptr;
    std::int32_t MeanVelocity = 0;
    bool Mute = false;
    QString Name;                    // note name in the channel's drum kit
    std::int32_t NotesCnt = 0;
    std::int8_t Pitch = -1;
    PtrMidiEvent PitchEvent = nullptr;
    std::int8_t Reverb = -1;
    PtrMidiEvent ReverbEvent = nullptr;
    std::int8_t Transpose = 0;       // semitones added to this note on save
    std::int32_t XValue = 0;
    // The drum editor's own copies of the four parameters; a load leaves them as they are.
    std::int8_t sLevel = -1;
    std::int8_t sLowPass = -1;
    std::int8_t sPitch = -1;
    std::int8_t sReverb = -1;
};

// The note a drum note is written as: moved by its Transpose when that stays inside 0-127, else kept.
inline int DrumNoteAfterTranspose(int Note, int Transpose)
{
    const int Moved = Note + Transpose;
    return Moved >= 0 && Moved <= 127 ? Moved : Note;
}

// Last data value per parameter number MSB and LSB (0-126 each) of one channel; -1 = none.
struct TParamTable
{
    std::array<std::array<std::int8_t, 127>, 127> V;
    TParamTable() { Clear(); }
    void Clear()
    {
        for (auto& Row : V)
            Row.fill(-1);
    }
    std::int8_t& operator()(int Msb, int Lsb) { return V[static_cast<std::size_t>(Msb)][static_cast<std::size_t>(Lsb)]; }
    std::int8_t operator()(int Msb, int Lsb) const { return V[static_cast<std::size_t>(Msb)][static_cast<std::size_t>(Lsb)]; }
};

struct TMidiChannelData
{
    bool Active = false;
    std::int32_t ActiveNotes = 0;    // distinct note numbers the channel plays
    std::array<TCtrlRec, 128> CtrlArray{};
    std::array<TDrumsRec, 128> DrumArray{};
    std::uint8_t DrumPart = 0;
    std::uint8_t MidiChannel = 0;    // output channel 0-15
    bool Mute = false;
    bool MuteBeforeFirstSolo = false;
    std::int8_t Patch = -1;
    PtrMidiEvent PatchEvent = nullptr;
    bool Rec = false;
    bool Solo = false;
};

// One output port's routing: a MIDI output or a hosted software instrument.
struct TMidiRouting
{
    std::int32_t Delay = 0;          // milliseconds
    QString Instrument;              // model name
    std::uint8_t InstrumValue = 0;   // 0-108
    QString OutputName;
    std::int32_t OutputDevID = -1;
    bool MSWavetable = false;
    bool VSTi = false;
    std::intptr_t VSTiHandle = 0;
    std::uint32_t VSTiUniqueID = 0;
};

// Velocity statistics of a channel, gathered at load. While RangeChanged is set, the writers, the
// player and the audio export map the channel's velocities from the range found at load (OrgMin,
// OrgRange) onto the target range (NewMin, NewRange).
struct ChannelVelocityStats
{
    std::array<std::int32_t, 128> VelocityCount{};   // note-ons per velocity, scaled to at most 100
    std::int32_t NoteCount = 0;
    std::int32_t VelocityMean = 0;   // while counting the sum of the velocities
    std::int32_t NewRange = 0;
    std::int32_t NewMax = 0;
    std::int32_t NewMin = 0;
    bool RangeChanged = false;
    std::int32_t OrgRange = 0;
    std::int32_t OrgMax = 0;
    std::int32_t OrgMin = 127;
};

// Holds the song lock for its scope. The lock is a plain mutex: a thread that holds it must not
// take it again (it calls the ...Unlocked function instead) and shows no dialog while it holds it
// (it collects the message and shows it after the guard let go). Debug builds check both rules.
class TSongLockGuard
{
public:
    explicit TSongLockGuard(std::mutex& Lock);
    // Takes the lock only if it is free at once; OwnsLock() tells.
    TSongLockGuard(std::mutex& Lock, std::try_to_lock_t);
    ~TSongLockGuard();
    TSongLockGuard(const TSongLockGuard&) = delete;
    TSongLockGuard& operator=(const TSongLockGuard&) = delete;

    bool OwnsLock() const { return FOwns; }
    // Lets go before the scope ends, e.g. to show a message; Relock() takes it again.
    void Unlock();
    void Relock();

private:
    std::mutex& FLock;
    bool FOwns = false;
};

// True while this thread holds the song lock Lock (through a guard), or any song lock when Lock is
// nullptr.
bool SongLockHeldHere(const std::mutex* Lock = nullptr);

struct TSongFields
{
    TSongFields();
    virtual ~TSongFields();
    TSongFields(const TSongFields&) = delete;
    TSongFields& operator=(const TSongFields&) = delete;

    // Guards the track lists against the playback tick and the backup: held by the tick while it
    // walks the lists and by every edit that links, unlinks or moves events. Always through
    // TSongLockGuard; plain, not recursive.
    std::mutex SongLock;

    // The playback tick's entry: runs Tick with the song lock held and answers true, or answers
    // false at once without running it while an edit holds the lock. The tick skips, never waits.
    template <class TTick>
    bool RunTickLocked(TTick&& Tick)
    {
        TSongLockGuard Lock(SongLock, std::try_to_lock);
        if (!Lock.OwnsLock())
            return false;
        Tick();
        return true;
    }

    // Owns every event of the song, the effect lists and the editors' copies.
    TEventPool EventPool;

    // The song.
    std::vector<TMyTrack> MidiTrack;
    std::int32_t NumberOfSourceTracks = 0;
    std::uint8_t MidiFileFormat = 0;
    std::uint8_t MidiFileOrgFormat = 0;
    std::uint16_t SourceTimeBase = 0;
    std::int32_t CopyQuantWindow = 0;
    std::int32_t MaxSongPosition = 0;
    ATempo SourceTempo;
    std::int32_t SourceTempoElements = 0;
    ATimeSign TimeSignature;
    std::int32_t TimeSignElements = 0;
    ATimeZone TimeZone;
    std::int32_t TimeZoneElements = 0;
    std::vector<TKeySignArray> KeySignArray;
    std::array<PtrMidiEvent, 16> FirstPatches{};
    std::array<std::array<PtrMidiEvent, 128>, 16> FirstControllers{};
    std::array<TCountInRec, 16> CountInArray{};
    std::int32_t CountInIdx = 9;
    std::int32_t TickPositionOfFirstNote = 0;
    std::int32_t TickOrgPosOfFirstNote = 0;   // the first-note tick as decoded, before the count-in step
    QString MidiFileName;                     // name the song is saved under; empty for a new song
    std::int32_t SysexTrack = -1;
    AHyphens HyphenArray;
    std::int32_t HyphenArrayElements = 0;
    // Per track, whether the reader made lyric or text events in it; kept only until the load
    // has shown the song, so the lyrics' reading there walks the tracks that hold some.
    std::vector<char> TracksWithTexts;
    // The lyrics as read, before chord lines were transposed; the transposition starts from it.
    AHyphens BackupHyphenArray;
    std::int32_t HyphenArrayElmOriginal = 0;
    bool ChordsFoundInLyrics = false;      // the lyric text brings its own chord lines
    std::int8_t LyricsMetaType = 5;        // the lyrics came from lyric (5) or text (1) events
    int LyricsTrack = -1;                  // the track the lyrics were read from
    AHyphens KaraokeArray;
    std::vector<THyphenArr> ChordsArray;   // the lyrics' chords; ChordsArrayElements in use
    std::int32_t ChordsArrayElements = 0;
    std::int32_t ChordsOffset = 0;         // mean ticks the chords sit off the beat (CalculateOffset)
    std::int32_t KaraokeArrayElements = 0;
    std::vector<TXF_Chords> XF_ChordsArray;
    std::int32_t XF_ChordsArrayElements = 0;
    bool XF_Format = false;
    std::int32_t XF_Track = -1;
    bool XGSystemOnPresentOnLoad = false;
    PtrMidiEvent MotifMartor = nullptr;
    bool MidiFileLoaded = false;
    // The lyrics window's flag: the song being read is in word-box format. Kept with the song so
    // the reader works without that window.
    bool WordBoxFormat = false;

    // Channels and routing.
    std::array<TMidiChannelData, 16> MidiData{};
    std::array<TMidiRouting, 100> MidiRouting{};
    std::int32_t MidiRouteElements = 1;
    std::array<ChannelVelocityStats, 16> NotesVelocities{};
    QString KeySignType;
    // Caption of the main window's key label `Key`: KeySignType, or "-" while no key is known.
    QString KeyCaption = "-";
    std::vector<std::uint16_t> BackupTempo;
    std::int32_t CurrentTimeZone = 0;
    std::uint16_t CurrentTempo = 120;
    std::int32_t RecMidiIndex = 0;
    bool RecordingMidi = false;
    // MIDI channel 0-15 recorded messages are moved to (the armed strip's channel); -1 none armed.
    int RecMidiChannel = -1;
    // Semitones added to the notes recorded on each channel slot.
    std::array<int, 16> RecTranspose{};
    // Live transposition: each channel slot's octave shift (-1, 0, +1) and the intelligent mode.
    std::array<std::int8_t, 16> ManualTransposeArray{};
    bool IntelligentTranspose = true;
    std::uint8_t IntelligentTransp_M = 1;   // 1-4
    // The loop panel's loop, in milliseconds; the playback tick wraps at LoopEnd.
    bool Looping = false;
    int LoopStart = 0;
    int LoopEnd = 0;

    // Song end and position texts, derived with the tempo map.
    std::int32_t MaxSongPositionTime = 0;      // milliseconds
    std::int32_t MaxSongPositionMeasure = 0;
    std::int32_t MaxSongPositionBeat = 0;
    std::int32_t MaxSongPositionTicks = 0;
    QString MaxSongPositionMTC;                // measure, two beat digits, ticks: "301000"
    std::int32_t MTB_Length = 0;               // digits of SourceTimeBase
    std::int32_t MTC_Length = 0;               // width of a "001.01.000" position text
    std::int32_t TimePositionOfFirstNote = 0;  // milliseconds

    // Bank select MSB, LSB and program change that address the lyric prompter on channel 16.
    PtrMidiEvent TellvoxRemoteCtrl00 = nullptr;
    PtrMidiEvent TellvoxRemoteCtrl32 = nullptr;
    PtrMidiEvent TellvoxRemotePatch = nullptr;
    // The song's GS delay time and feedback SysEx events and their track; nullptr / -1 until the
    // load step sets them up.
    PtrMidiEvent RolandDelayTimeSysexEvent = nullptr;
    PtrMidiEvent RolandDelayFeedbackSysexEvent = nullptr;
    std::int32_t RolandDelaySysexTrack = -1;

    // State of the range commands and of the note-check texts that the song checks set; the
    // main window's menus and labels show it.
    bool PME_CopyRangeEnabled = true;
    bool PME_DeleteRangeEnabled = true;
    bool PME_TransposeRangeEnabled = true;
    bool PMC_CopyStartPositionEnabled = true;
    bool PMC_DeleteStartPositionEnabled = true;
    bool PME_RangeMessageVisible = false;
    QString PME_RangeMessageCaption;
    QString L_MidiChannelHint;     // result of the overlap repair
    QString L_LoopHint;            // whole text of a failed note check

    // Settings the song code reads (registry values of the same names, with their defaults).
    QString CurrLanguage = "Englisch";
    std::int32_t PrevCommandMode = 0;
    bool WordBoxSearch = false;
    bool MultiMidi = false;
    bool AutoSysex = false;
    bool SysexsOnExtraTrack = false;
    bool SaveMidiRunningMode = false;
    bool DontSaveSMF33 = false;
    bool InsertSongName = false;
    bool YamahaDSPsEnabled = true;
    bool MotifDSPsEnabled = false;
    std::int32_t YamahaXGSxPosition = 20;
    std::int32_t YamahaDSPsFromPosition = 100;
    std::int32_t YamahaDSPsSysexDelta = 4;
    std::int32_t MotifGMSxPosition = 20;
    std::int32_t MotifDSPsFromPosition = 100;
    std::int32_t MotifDSPsSysexDelta = 4;
    std::int32_t MotifXSInsertsDelay = 500;
    std::int32_t MotifXFInsertsDelay = 500;
    bool GeneralMidiCheck = true;
    bool IgnoreDoubleNotes = false;
    std::int32_t MinNoteLength = 20;
    bool MultiFileFormNotVisible = false;
    bool MultiConverterNotVisible = false;
    bool TracksEditor_AutoClips = true;
    std::int32_t TracksEditor_QNWidth = 3;
    std::int32_t TracksEditor_VertZoomIndex = 2;
    std::int32_t RecLatency = 3;
    std::int32_t RecQuantize = 0;
    std::int32_t RecMidiMode = 1;
    bool RemoveCountIn = false;
    bool RemoveCountInRadical = false;   // set by the options dialog only, not stored
    // Read by the player's tick and set-up as well as by the options.
    bool DisplayActive = true;
    bool GrabMidiDriver = true;
    bool RecMidiThru = false;
    bool RecSendLocalOff = true;
    bool TraceMidiData = false;

    // Effect SysEx list of each Yamaha model (DspSysexList): port event, system-on message, one
    // SysEx per effect parameter (DLength 0 while not to be written), End of Track. TrkFirstEvent
    // is nullptr while the list is not built. Its events come from EventPool.
    TMyTrack Tyros1DSPTrack, Tyros2DSPTrack, Tyros3DSPTrack, Tyros4DSPTrack, Tyros5DSPTrack;
    TMyTrack GenosDSPTrack, Genos2DSPTrack;
    TMyTrack MotifESDSPTrack, MotifXFDSPTrack, MotifXSDSPTrack;
    TMyTrack PSRS900DSPTrack, PSRS910DSPTrack, PSRS950DSPTrack, PSRS970DSPTrack;
    TMyTrack PSRSX900DSPTrack, PSRSX920DSPTrack;
    // Song track in which the load-time scan found the model's effect SysEx events; -1 none.
    std::int32_t Tyros1DSPSourceTrkNb = -1, Tyros2DSPSourceTrkNb = -1, Tyros3DSPSourceTrkNb = -1;
    std::int32_t Tyros4DSPSourceTrkNb = -1, Tyros5DSPSourceTrkNb = -1;
    std::int32_t GenosDSPSourceTrkNb = -1, Genos2DSPSourceTrkNb = -1;
    std::int32_t MotifESDSPSourceTrkNb = -1, MotifXFDSPSourceTrkNb = -1, MotifXSDSPSourceTrkNb = -1;
    std::int32_t PSRS900DSPSourceTrkNb = -1, PSRS910DSPSourceTrkNb = -1;
    std::int32_t PSRS950DSPSourceTrkNb = -1, PSRS970DSPSourceTrkNb = -1;
    std::int32_t PSRSX900DSPSourceTrkNb = -1, PSRSX920DSPSourceTrkNb = -1;
    // Entry 2p is insert A of part p (0-15), entry 2p+1 its insert B.
    std::array<TMotifXSDSPArray, 32> MotifXSDSPArray{};
    std::array<TMotifXFDSPArray, 32> MotifXFDSPArray{};
    // The Motif insert switches: the song's switch message (stored bytes 8-10 hold the parts' bits),
    // each part's switch, and per part p its current (2p) and reference (2p+1) A/B connection.
    PtrMidiEvent MotifSysex = nullptr;
    std::array<bool, 16> MotifInsertsArray{};
    std::array<std::uint8_t, 32> MotifXSInsertConnection{}, MotifXFInsertConnection{};
    TVocalHarmonySwitchArray Tyros4VocalHarmonySwitchArray{}, Tyros5VocalHarmonySwitchArray{};
    TVocalHarmonySwitchArray GenosVocalHarmonySwitchArray{}, Genos2VocalHarmonySwitchArray{};
    TVocalHarmonySwitchArray PSRSX900VocalHarmonySwitchArray{}, PSRSX920VocalHarmonySwitchArray{};
    TVocalHarmonySwitchArray PSRS970VocalHarmonySwitchArray{};
    // Entries below ...Elm hold the switches in time order; an empty entry (the dialogs leave
    // entry 0 so) is stepped over. ...Idx is the next entry playback sends.
    std::int32_t Tyros4VocalHarmonySwitchArrayElm = 0, Tyros5VocalHarmonySwitchArrayElm = 0;
    std::int32_t GenosVocalHarmonySwitchArrayElm = 0, Genos2VocalHarmonySwitchArrayElm = 0;
    std::int32_t PSRSX900VocalHarmonySwitchArrayElm = 0, PSRSX920VocalHarmonySwitchArrayElm = 0;
    std::int32_t PSRS970VocalHarmonySwitchArrayElm = 0;
    std::int32_t Tyros4VocalHarmonySwitchArrayIdx = 0, Tyros5VocalHarmonySwitchArrayIdx = 0;
    std::int32_t GenosVocalHarmonySwitchArrayIdx = 0, Genos2VocalHarmonySwitchArrayIdx = 0;
    std::int32_t PSRSX900VocalHarmonySwitchArrayIdx = 0, PSRSX920VocalHarmonySwitchArrayIdx = 0;
    std::int32_t PSRS970VocalHarmonySwitchArrayIdx = 0;

    // Tracks editor clips and recording.
    bool TE_ClipsMade = false;   // the tracks have their editor clips for the loaded song
    TMyTrack RecBackupTrack;     // the record track before the last recording; events from EventPool
    std::int32_t RecBackupTrackIndex = -1;
    // The undo command (menu items PME_Undo and PMC_Undo): caption, enabled, and PMC_Undo's Tag,
    // the kind of undo pending (5 a recording).
    QString PMC_UndoCaption;
    bool PMC_UndoEnabled = false;
    std::int32_t PMC_UndoTag = 0;

    // --- Channel state after loading: parameter tables and instrument SysEx anchors ---
    // Per channel the last NRPN and RPN data values by parameter number; the drum-kit windows fill them.
    std::vector<TParamTable> NRPNArray = std::vector<TParamTable>(16);
    std::vector<TParamTable> RPNArray = std::vector<TParamTable>(16);
    // Per channel the Ketron and Limex messages that make the channel's part a drum part.
    std::array<PtrMidiEvent, 16> KetronDrumsSysexArray{};
    // Per MIDI channel the song's Tyros organ-flute message (SearchOrganFluteSysex), or nullptr.
    std::array<PtrMidiEvent, 16> TyrosOrganFluteSysexs{};
    std::array<PtrMidiEvent, 16> LimexDrumsSysexArray{};
    // Per MIDI channel the rhythm-part message (GS 41 10 42 12 40 1p 15, or the MP11 form) the
    // routing popup switches when a drum channel changes instrument; nullptr none.
    std::array<PtrMidiEvent, 16> RolandDrumSysexArray{};
    std::array<PtrMidiEvent, 16> MP11DrumsSysexArray{};
    TMultiPartAnchors Tyros1MultiPart{}, Tyros2MultiPart{}, Tyros3MultiPart{}, Tyros4MultiPart{}, Tyros5MultiPart{};
    TMultiPartAnchors GenosMultiPart{}, Genos2MultiPart{};
    TMultiPartAnchors PSRS900MultiPart{}, PSRS910MultiPart{}, PSRS950MultiPart{}, PSRS970MultiPart{};
    TMultiPartAnchors PSRSX900MultiPart{}, PSRSX920MultiPart{};
    // Per part the Genos2 ambient drums depth message; its data byte is the seventh stored byte.
    std::array<PtrMidiEvent, 16> Genos2AmbientDrumsDepth{};

    bool IsGerman() const { return CurrLanguage == "Deutsch"; }
    // German or English text by the current language.
    QString Tr(const QString& German, const QString& English) const { return IsGerman() ? German : English; }

    // Copies FirstPatches and FirstControllers into each channel's Patch, PatchEvent and CtrlArray:
    // the channels as at the song's start. Caller holds the song lock while the player may run.
    void ReadFirstValues();
    // Voice name of channel MidiIndex (0-15) on the instrument of its output port, through that
    // instrument's voice browser; "???" when the channel has no program or there is no browser.
    virtual QString PatchName(int MidiIndex);
    // The song's signals to the windows (QV_SongNotifier.h); it lives as long as the song.
    TSongNotifier& Notifier() const { return *FNotifier; }
    // Marks the song changed since the last backup.
    void MarkChanged();

    // Frees every event of the song at once and empties the track lists; the song counts as not
    // loaded afterwards, and the windows are told. Caller must have stopped playback.
    void ClearMidiMemory();

    // --- Positions in ticks, bars and milliseconds over the tempo map (QV_SongFields_Positions.cpp) ---

    // Index of the zone that holds the tick SongPos: the last zone starting at or before it (of two
    // with one start, the later); at or behind the song end, and for a negative tick, the first end
    // zone. Raises ERangeError when no zones are built.
    int FindTimeZone(int SongPos) const;
    // Tick of measure, beat (both from 1) and tick within the beat (0 to SourceTimeBase), clamped to
    // the song; -1 for invalid input or a position before the start. Positions are compared as
    // decimal keys (measure, two beat digits, ticks); a key past 32 bits raises ERangeError.
    int MTCToSongPosition(int Measure, int Beat, int Ticks) const;
    // The same without the clamp at the song end, for placing things behind it.
    int MTCToSongPositionEx(int Measure, int Beat, int Ticks) const;
    // "001.01.000": measure, beat and tick of SongPos, zero-padded to MTC_Length.
    QString SongPositionToMTC(int SongPos) const;
    // Measure, beat (both from 1) and tick within the beat of SongPos in the metre of its zone; a
    // tick before its zone's start counts as the zone's start. Raises ERangeError without zones.
    struct TBarPosition
    {
        std::int64_t Measure = 0;
        std::int64_t Beat = 0;
        std::int64_t Ticks = 0;
    };
    TBarPosition BarPositionOf(int SongPos) const;
    // Measure and beat of a tick or of a time in milliseconds; false when the tempo map cannot
    // answer (the out-arguments then mean nothing).
    bool GetMeasureBeatFromSongPos(int SongPos, int& Measure, int& Beat) const;
    bool GetMeasureBeatFromTime(int TimePos, int& Measure, int& Beat) const;
    // Ticks of one measure, and of two measures less one beat, in the metre at SongPos.
    int TicksInMeasureAtPos(int SongPos) const;
    int LongGapTicksAtPos(int SongPos) const;
    // Sets each chord's Offset (ticks to the nearest quarter when that lands on a beat 1, 11, 21 ...,
    // else 0) and ChordsOffset, their mean over the chords that count.
    void CalculateOffset();
    // Time (ms) of the first note-on of MIDI channel 0-15 after FromMs on any track, or SongLength
    // when there is none.
    int GetNextNoteOnChannel(int MidiChannel, int FromMs, int SongLength) const;

    // Unlinks E from Track and takes it out of every anchor that could still reach it (count-in
    // notes, note links, play and loop anchors). The event itself stays valid until the song is freed.
    void DropEvent(TMyTrack& Track, PtrMidiEvent E);

    // Empties the effect lists and their anchors; their events are freed with the song's.
    void ForgetDspSysexLists();

private:
    std::unique_ptr<TSongNotifier> FNotifier;
    void FreeSongEvents();
};
