#pragma once
// The song and the song-wide state that the main window owns. TMainForm inherits this struct, so
// the song code runs and is tested without any window.
#include "QV_EventList.h"

#include <QString>
#include <mutex>

// A controller value of a channel and the event that set it; Value 255 means none.
struct TCtrlRec
{
    PtrMidiEvent Event = nullptr;
    std::uint8_t Value = 255;
};

// Per drum note settings of a channel, as the drum-kit editors and the writers use them.
struct TDrumsRec
{
    std::int8_t Transpose = 0;       // semitones added to this note on save
    std::int8_t DeltaVelocity = 0;   // added to this note's velocities on save
    bool Active = false;             // the channel plays this note
    QString Name;                    // the note's instrument name in the current kit
};

struct TMidiChannelData
{
    bool Active = false;
    std::int32_t ActiveNotes = 0;    // distinct drum notes the channel plays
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

// Velocity-range mapping of a channel strip: measured at load, target set by the range slider.
struct TNotesVelocities
{
    bool Enabled = false;
    std::int32_t MinVelocity = 0;
    std::int32_t VelocitySpan = 0;
    std::int32_t TargetMin = 0;
    std::int32_t TargetSpan = 0;
};

using TSongLockGuard = std::lock_guard<std::recursive_mutex>;

struct TSongFields
{
    TSongFields();
    virtual ~TSongFields();
    TSongFields(const TSongFields&) = delete;
    TSongFields& operator=(const TSongFields&) = delete;

    // Guards the track lists against the playback tick and the backup: held by the tick while it
    // walks the lists and by every edit that links, unlinks or moves events.
    std::recursive_mutex SongLock;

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
    std::int32_t SysexTrack = -1;
    AHyphens HyphenArray;
    std::int32_t HyphenArrayElements = 0;
    AHyphens KaraokeArray;
    std::int32_t KaraokeArrayElements = 0;
    std::vector<TXF_Chords> XF_ChordsArray;
    std::int32_t XF_ChordsArrayElements = 0;
    bool XF_Format = false;
    std::int32_t XF_Track = -1;
    bool XGSystemOnPresentOnLoad = false;
    PtrMidiEvent MotifMartor = nullptr;
    bool MidiFileLoaded = false;

    // Channels and routing.
    std::array<TMidiChannelData, 16> MidiData{};
    std::array<TMidiRouting, 100> MidiRouting{};
    std::int32_t MidiRouteElements = 1;
    std::array<TNotesVelocities, 16> NotesVelocities{};
    QString KeySignType;
    std::vector<std::uint16_t> BackupTempo;
    std::int32_t CurrentTimeZone = 0;
    std::uint16_t CurrentTempo = 120;
    std::int32_t RecMidiIndex = 0;
    bool RecordingMidi = false;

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

    bool IsGerman() const { return CurrLanguage == "Deutsch"; }
    // German or English text by the current language.
    QString Tr(const QString& German, const QString& English) const { return IsGerman() ? German : English; }

    // Frees every event of the song at once and empties the track lists; the song counts as not
    // loaded afterwards. Caller must have stopped playback.
    virtual void ClearMidiMemory();
};
