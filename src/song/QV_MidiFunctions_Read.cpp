// Reading a Standard MIDI File into the song: header and RIFF wrapper, a counting pass that checks
// the structure and sizes the tables, a building pass that makes the events, then the completion
// (trailing bytes, project text, End of Track, count-in, track channels, table defaults).
#include "QV_MidiFunctions.h"

#include "QV_ByteReader.h"
#include "QV_SongFields.h"
#include "QV_ProgramTitle.h"
#include "platform/Checked.h"
#include "platform/CodePage.h"
#include "platform/Dialogs.h"
#include "playback/QV_MidiPlayer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <new>

namespace {

constexpr std::array<std::uint8_t, 4> IdMThd = {'M', 'T', 'h', 'd'};
constexpr std::array<std::uint8_t, 4> IdMTrk = {'M', 'T', 'r', 'k'};
constexpr std::array<std::uint8_t, 4> IdMPrj = {'M', 'P', 'r', 'j'};
constexpr std::array<std::uint8_t, 4> IdRIFF = {'R', 'I', 'F', 'F'};
constexpr std::array<std::uint8_t, 4> IdRMID = {'R', 'M', 'I', 'D'};
constexpr std::array<std::uint8_t, 4> IdData = {'d', 'a', 't', 'a'};
constexpr std::array<std::uint8_t, 4> HeaderLength = {0, 0, 0, 6};

constexpr int SplitTrackCount = 17;
constexpr int NoPrompter = -100;
constexpr std::int32_t DefaultTempoLongInt = 500000;

// Meta types the reader itself looks at.
constexpr std::uint8_t MetaSequenceNumber = 0x00;
constexpr std::uint8_t MetaText = 0x01;
constexpr std::uint8_t MetaTrackName = 0x03;
constexpr std::uint8_t MetaInstrumentName = 0x04;
constexpr std::uint8_t MetaLyric = 0x05;
constexpr std::uint8_t MetaEndOfTrack = 0x2F;
constexpr std::uint8_t MetaTempo = 0x51;
constexpr std::uint8_t MetaSmpteOffset = 0x54;
constexpr std::uint8_t MetaTimeSignature = 0x58;
constexpr std::uint8_t MetaKeySignature = 0x59;
constexpr std::uint8_t MetaSequencerSpecific = 0x7F;

std::string ToBytes(std::span<const std::uint8_t> Data)
{
    return std::string(reinterpret_cast<const char*>(Data.data()), Data.size());
}

bool StartsWith(const std::string& Data, std::initializer_list<std::uint8_t> Pattern)
{
    if (Data.size() < Pattern.size())
        return false;
    return std::equal(Pattern.begin(), Pattern.end(), Data.begin(),
                      [](std::uint8_t P, char D) { return P == static_cast<std::uint8_t>(D); });
}

// Blanks and control characters off both ends, as track names are shown.
QString TrimName(const QString& Text)
{
    qsizetype First = 0;
    qsizetype Last = Text.size();
    while (First < Last && Text[First].unicode() <= 0x20)
        ++First;
    while (Last > First && Text[Last - 1].unicode() <= 0x20)
        --Last;
    return Text.mid(First, Last - First);
}

// Decimal integer with an optional sign that fits 32 bits, else Default.
int StrToIntDef(const QString& Text, int Default)
{
    bool Ok = false;
    const qlonglong Value = Text.toLongLong(&Ok, 10);
    if (!Ok || Text.isEmpty() || Text.front().isSpace() || Text.back().isSpace())
        return Default;
    if (Value < std::numeric_limits<std::int32_t>::min() || Value > std::numeric_limits<std::int32_t>::max())
        return Default;
    return static_cast<int>(Value);
}

// XF chord and bass notes written with a flat or sharp on a white key: C flat becomes B, F flat E,
// E sharp F, B sharp C.
void NormaliseXfNote(char& Note)
{
    switch (static_cast<std::uint8_t>(Note)) {
    case 0x21: Note = 0x37; break;
    case 0x24: Note = 0x33; break;
    case 0x43: Note = 0x34; break;
    case 0x47: Note = 0x31; break;
    default: break;
    }
}

// Appends and counts the event. A format 0 file with more than one chunk fills the split tracks
// chunk after chunk, each from tick 0 again: such an event goes in by its position, so every list
// stays in tick order.
void LinkEvent(TMyTrack& Track, PtrMidiEvent E)
{
    if (Track.TrkLastEvent && Track.TrkLastEvent->Position > E->Position)
        InsertEventByPosition(Track, E);
    else
        AppendEvent(Track, E);
}

// Key name of a key signature's sharps (1-7) or flats (249-255 for 7-1 flats).
QString KeyNameOf(int SF)
{
    switch (SF) {
    case 1: return "G";
    case 2: return "D";
    case 3: return "A";
    case 4: return "E";
    case 5: return "B";
    case 6: return "F#";
    case 7: return "C#";
    case 249: return "Cb";
    case 250: return "Gb";
    case 251: return "Db";
    case 252: return "Ab";
    case 253: return "Eb";
    case 254: return "Bb";
    case 255: return "F";
    default: return {};
    }
}

// --- Instrument-name tags ---------------------------------------------------------------------

// What a tag restores. The program's releases wrote different prefixes for the same content.
enum class TTagKind {
    ModelOld,      // channel, model name (oldest releases)
    Model,         // channel, model name, optional "_Drums"
    ModelOutput,   // channel, model name, optional "///" output name, optional "_Drums"
    Vsti,          // channel, VST unique ID, optional "///" output name, optional "_Drums"
    DrumEditor     // drum editor 1-3 bound to channel 10
};

struct TTagPrefix
{
    const char* Prefix;
    TTagKind Kind;
};

constexpr TTagPrefix TagPrefixes[] = {
    {"QV4P_ch.", TTagKind::ModelOld},   {"QV5P_ch.", TTagKind::ModelOld},   {"QV6P_ch.", TTagKind::ModelOld},
    {"QV7_ch.", TTagKind::Model},       {"QV8_ch.", TTagKind::Model},
    {"QV9_ch.", TTagKind::ModelOutput}, {"QVX_ch.", TTagKind::ModelOutput},
    {"QVXI_ch.", TTagKind::ModelOutput}, {"QV12_ch.", TTagKind::ModelOutput}, {"QV13_ch.", TTagKind::ModelOutput},
    {"QV9vsti_ch.", TTagKind::Vsti},    {"QVXvsti_ch.", TTagKind::Vsti},
    {"QVXIvsti_ch.", TTagKind::Vsti},   {"QV12vsti_ch.", TTagKind::Vsti},   {"QV13vsti_ch.", TTagKind::Vsti},
    {"QV7_dr.", TTagKind::DrumEditor},  {"QV8_dr.", TTagKind::DrumEditor},  {"QV9_dr.", TTagKind::DrumEditor},
    {"QVX_dr.", TTagKind::DrumEditor},
    {"QVXI_dr.", TTagKind::DrumEditor}, {"QV12_dr.", TTagKind::DrumEditor}, {"QV13_dr.", TTagKind::DrumEditor},
    // The format 0 writer's tags. Without them a song saved as format 0 lost its routing on
    // reload and gained a second set of tags with every save.
    {"QVXII_ch.", TTagKind::ModelOutput}, {"QVXIIvsti_ch.", TTagKind::Vsti}, {"QVXII_dr.", TTagKind::DrumEditor},
};

class TSmfDecoder
{
public:
    explicit TSmfDecoder(TMidiFunctions& Functions);
    void Run();
    // Per track whether the reader put a SysEx event into it: the SysEx scan after it looks only there.
    const std::vector<char>& TracksWithSysex() const { return SysexTracks; }
    // Per track the reader's count of its notes; empty for a split song.
    const std::vector<TMidiFunctions::TReadNotes>& ReadNotes() const { return NoteCounts; }

private:
    TMidiFunctions& F;
    TSongFields& S;
    TByteReader R;

    bool Wrapped = false;
    bool Split = false;
    bool Building = false;
    bool ProjectMet = false;
    std::span<const std::uint8_t> ProjectData;
    int ChunkIndex = 0;
    std::size_t ChunkStart = 0;
    std::size_t ChunkEnd = 0;
    bool ChunkCut = false;          // the length ran past the file's end: only an End of Track ends it
    bool EndOfTrackMet = false;
    std::int32_t Tick = 0;
    std::uint8_t RunningStatus = 0;
    int NextTempo = 0;
    int NextTimeSign = 0;
    int PrompterStart = NoPrompter;
    int KeySignIndex = 0;
    std::uint32_t EventsSinceProgress = 0;
    std::size_t EventsRead = 0;   // by the counting pass (the building pass counts on, unused)
    // Counted as the events are made, so the completion needs no walk over the song.
    std::vector<char> SysexTracks;
    struct TTextCount
    {
        int Lyrics = 0;
        int Texts = 0;
    };
    std::vector<TTextCount> TextCounts;   // per track
    // Note-ons minus note-offs per channel and key of the chunk being read, when each chunk fills
    // one track in file order: the note check's count, made as the events are.
    std::array<std::int32_t, 16 * 128> NoteBalance{};
    bool EarlyNoteOff = false;
    std::vector<TMidiFunctions::TReadNotes> NoteCounts;

    int TrackCountOfSong() const { return Split ? SplitTrackCount : S.NumberOfSourceTracks; }
    void ReadHeader();
    void ReadChunks();
    void PrepareBuilding();
    void ReadTrackEvents();
    void ChannelMessage(std::uint8_t Status, std::uint8_t Data1);
    void SysexOrEscape(std::uint8_t Status);
    std::uint8_t MetaEvent();
    void Complete();
    void TellProgress();

    void StoreChannelMessage(std::uint8_t Status, std::uint8_t Data1, std::uint8_t Data2);
    void UpdateFirstValues(PtrMidiEvent E);
    void CollectCountIn(PtrMidiEvent E, int Target);
    void StoreSysex(std::span<const std::uint8_t> Data);
    void EnterTempo(std::span<const std::uint8_t> Data);
    void EnterTimeSignature(std::span<const std::uint8_t> Data);
    void StoreMetaEvent(std::uint8_t Type, std::span<const std::uint8_t> Data);
    PtrMidiEvent AppendMeta(int Target, std::int8_t MType, std::string Data, bool Counted);
    void TrackNameRules(PtrMidiEvent E, int Target);
    void KeySignatureRules(PtrMidiEvent E, int Target);
    void ApplyInstrumentTag(PtrMidiEvent E, int Target);
    void ApplyChannelTag(int Target, const QString& Tag, const TTagPrefix& Prefix);
    void ApplyDrumEditorTag(const QString& Tag, const TTagPrefix& Prefix);
    void AnalyseCountIn();
    void SetTrackChannels();
    void CompleteTempoTable();
    void CompleteTimeSignatureTable();
    void CountLyrics();

    std::uint8_t NeedByte();
    std::uint32_t NeedVarLen();
    std::span<const std::uint8_t> NeedBytes(std::size_t Count);
    std::uint32_t NeedChunkLength(TByteReader& Reader) const;
    // A track chunk's length; a length past the file's end is cut to it and ChunkCut set.
    std::uint32_t TrackChunkLength();
    [[noreturn]] void Fail(const QString& Message) const;
    [[noreturn]] void FailInvalidOffset() const;
    QString PositionLines() const;
    QString RangeErrorText() const;
};

TSmfDecoder::TSmfDecoder(TMidiFunctions& Functions)
    : F(Functions), S(Functions.Song),
      R(std::span<const std::uint8_t>(Functions.SourceData)
            .first(std::min<std::size_t>(Functions.SourceData.size(),
                                         static_cast<std::size_t>(std::max(Functions.SourceSize, 0)))))
{
}

void TSmfDecoder::Run()
{
    // Range, overflow and division errors of a damaged file become reader errors with a text the
    // user can act on, like every other fault of the file.
    struct TKeepPointer
    {
        TSmfDecoder& D;
        ~TKeepPointer()
        {
            D.F.SourceDataPointer = static_cast<std::int32_t>(std::min<std::size_t>(D.R.Pos(), INT32_MAX));
        }
    };
    const TKeepPointer Keep{*this};
    try {
        ReadHeader();
        ReadChunks();
        F.CheckEventCounter(S.NumberOfSourceTracks);
        PrepareBuilding();
        Building = true;
        ReadChunks();
        F.CheckEventCounter(S.NumberOfSourceTracks);
        Complete();
        F.ReportProgress(TMidiFunctions::LoadProgressDecoded);
    } catch (const ERangeError&) {
        throw EMidiError(RangeErrorText());
    } catch (const EDivByZero&) {
        throw EMidiError(RangeErrorText());
    } catch (const std::bad_alloc&) {
        throw EMidiError("Error allocating memory!");
    }
}

// --- Reading helpers --------------------------------------------------------------------------

void TSmfDecoder::Fail(const QString& Message) const
{
    throw EMidiError(Message);
}

QString TSmfDecoder::PositionLines() const
{
    return QString("\rSource pointer: %1\rSong position:  %2").arg(R.Pos()).arg(Tick);
}

// The file ends (or a count runs past its end) where more bytes are needed.
void TSmfDecoder::FailInvalidOffset() const
{
    Fail(S.Tr(QStringLiteral("Fehler in der MidiDatei: \"ungültiger Offset\"!"),
              QStringLiteral("Error in midifile: \"invalid offset\"!"))
         + PositionLines());
}

QString TSmfDecoder::RangeErrorText() const
{
    return S.Tr(QStringLiteral("Fehler in der MidiDatei: Wert außerhalb des gültigen Bereichs!"),
                QStringLiteral("Error in midifile: value out of range!"))
           + PositionLines();
}

std::uint8_t TSmfDecoder::NeedByte()
{
    const auto B = R.ReadByte();
    if (!B)
        FailInvalidOffset();
    return *B;
}

std::uint32_t TSmfDecoder::NeedVarLen()
{
    const auto V = R.ReadVarLen();
    if (!V)
        FailInvalidOffset();
    return *V;
}

std::span<const std::uint8_t> TSmfDecoder::NeedBytes(std::size_t Count)
{
    const auto Bytes = R.ReadBytes(Count);
    if (!Bytes)
        FailInvalidOffset();
    return *Bytes;
}

// Reads a chunk's length field; the chunk must lie inside the file.
std::uint32_t TSmfDecoder::NeedChunkLength(TByteReader& Reader) const
{
    const auto Length = Reader.ReadUInt32BE();
    if (!Length || *Length > static_cast<std::uint32_t>(INT32_MAX) || *Length > Reader.Remaining())
        FailInvalidOffset();
    return *Length;
}

std::uint32_t TSmfDecoder::TrackChunkLength()
{
    // Some tools write a wrong length into the last chunk. Such a track is read up to its End of
    // Track; reading stops at the file's end either way.
    TByteReader Peek = R;
    const auto Length = Peek.ReadUInt32BE();
    ChunkCut = Length && *Length <= static_cast<std::uint32_t>(INT32_MAX) && *Length > Peek.Remaining();
    if (!ChunkCut)
        return NeedChunkLength(R);
    R = Peek;
    return static_cast<std::uint32_t>(R.Remaining());
}

// --- Header -----------------------------------------------------------------------------------

void TSmfDecoder::ReadHeader()
{
    F.DrumsSecForceToChannel10 = false;
    F.DrumsThirdForceToChannel10 = false;
    R.Seek(0);

    if (!R.Matches(0, IdMThd)) {
        const bool Riff = R.Matches(0, IdRIFF) && R.Matches(8, IdRMID) && R.Matches(12, IdData);
        if (!Riff || !R.Matches(20, IdMThd))
            Fail("Error in midi file header - 1!");
        Wrapped = true;
        R.Seek(20);
    }
    R.Seek(R.Pos() + IdMThd.size());
    if (!R.Matches(R.Pos(), HeaderLength))
        Fail("Error in midi file header - 2!");
    R.Seek(R.Pos() + HeaderLength.size());

    S.MaxSongPosition = 0;
    const auto NeedWord = [this] {
        const auto W = R.ReadUInt16BE();
        if (!W)
            FailInvalidOffset();
        return *W;
    };
    const std::uint16_t Format = NeedWord();
    const std::uint16_t TrackCount = NeedWord();
    const std::uint16_t Division = NeedWord();
    if (Format > 255)
        Fail("Error in midi file header - format above 255!");
    // Every later time calculation divides by the ticks per quarter note.
    if (Division == 0)
        Fail("Error in midi file header - division 0!");

    S.MidiFileFormat = static_cast<std::uint8_t>(Format);
    S.NumberOfSourceTracks = TrackCount;
    if (S.NumberOfSourceTracks == 1)
        S.MidiFileFormat = 0;
    S.MidiFileOrgFormat = S.MidiFileFormat;

    Split = S.MidiFileFormat == 0 && F.UnmixFormat0;
    // The tracks are sized once the counting pass has found every chunk: a track is large, and a
    // header may announce thousands of chunks that the file does not hold.
    S.MidiTrack.clear();
    // Fresh entries: no entry keeps the key signatures of the previous song.
    S.KeySignArray.clear();
    S.KeySignArray.resize(static_cast<std::size_t>(TrackCountOfSong()));

    S.SourceTempoElements = 0;
    S.SourceTimeBase = Division;
    S.CopyQuantWindow = S.SourceTimeBase / 5;
    S.TimeSignElements = 0;
}

// --- Both passes ------------------------------------------------------------------------------

void TSmfDecoder::ReadChunks()
{
    for (ChunkIndex = 0; ChunkIndex < S.NumberOfSourceTracks; ++ChunkIndex) {
        PrompterStart = NoPrompter;
        KeySignIndex = 0;
        Tick = 0;
        if (!Building && ChunkIndex < static_cast<int>(S.KeySignArray.size()))
            S.KeySignArray[ChunkIndex].Elements = 0;
        ChunkStart = R.Pos();
        const auto Id = NeedBytes(4);
        const bool IsProject = std::equal(Id.begin(), Id.end(), IdMPrj.begin());
        const bool IsTrack = std::equal(Id.begin(), Id.end(), IdMTrk.begin());

        if (!Building) {
            if (IsProject) {
                // The pointer stays on the project chunk's length, so a further chunk fails the
                // identifier test: the project chunk must be the last. Its length is checked now,
                // before any event exists.
                TByteReader Peek = R;
                (void)NeedChunkLength(Peek);
                ProjectMet = true;
                continue;
            }
            if (!IsTrack)
                Fail(S.Tr(QString("Fehler im TrackHeader %1 bei %2!").arg(ChunkIndex).arg(R.Pos()),
                          QString("Error in track header %1 at %2!").arg(ChunkIndex).arg(R.Pos())));
        }

        const bool ProjectChunk = Building && (IsProject || ProjectMet);
        const std::uint32_t Length = ProjectChunk ? NeedChunkLength(R) : TrackChunkLength();
        if (ProjectChunk) {
            ProjectMet = true;
            ProjectData = NeedBytes(Length);
            continue;
        }
        ChunkEnd = ChunkStart + 8 + Length;
        ReadTrackEvents();
    }
}

// The share of the file read so far, on the load's progress scale.
void TSmfDecoder::TellProgress()
{
    EventsSinceProgress = 0;
    if (!F.OnProgress || R.Size() == 0)
        return;
    const std::int64_t Begin = Building ? TMidiFunctions::LoadProgressScanned : 0;
    const std::int64_t End = Building ? TMidiFunctions::LoadProgressDecoded : TMidiFunctions::LoadProgressScanned;
    const std::int64_t Done = static_cast<std::int64_t>(std::min(R.Pos(), R.Size()));
    F.ReportProgress(static_cast<int>(Begin + (End - Begin) * Done / static_cast<std::int64_t>(R.Size())));
}

void TSmfDecoder::ReadTrackEvents()
{
    // Often enough to keep a window painting, seldom enough to cost nothing.
    constexpr std::uint32_t EventsPerProgress = 16384;
    RunningStatus = 0;
    Tick = 0;
    EndOfTrackMet = false;
    const bool CountNotes = Building && !Split;
    if (CountNotes) {
        NoteBalance.fill(0);
        EarlyNoteOff = false;
    }
    TellProgress();
    while (R.Pos() < ChunkEnd) {
        if (++EventsSinceProgress == EventsPerProgress)
            TellProgress();
        const std::uint32_t Delta = NeedVarLen();
        Tick = CheckedAdd(Tick, CheckedCast<std::int32_t>(Delta));
        const std::uint8_t First = NeedByte();
        bool ExtendsSong = true;

        if (First < 0x80) {
            if (RunningStatus == 0) {
                Fail(S.Tr(QString("Fehler in der MidiDatei: \"PrevCommand < $80\"!\rSource pointer: %1"
                                  "\rData byte:        %2\rSong position:  %3")
                              .arg(R.Pos())
                              .arg(First)
                              .arg(Tick),
                          QStringLiteral("Error in midifile: \"PrevCommand < $80\"!")));
            }
            ChannelMessage(RunningStatus, First);
        } else if (First <= 0xEF) {
            RunningStatus = First;
            ChannelMessage(First, NeedByte());
        } else if (First == 0xF0 || First == 0xF7) {
            SysexOrEscape(First);
        } else if (First <= 0xF6) {
            Fail("Error in midifile - Command is $F1 to $F6!");
        } else if (First <= 0xFC) {
            // System real-time bytes carry nothing and are dropped.
            if (S.PrevCommandMode == 0)
                RunningStatus = 0;
        } else if (First <= 0xFE) {
            Fail("Error in midifile - Command = $FE!");
        } else {
            ExtendsSong = MetaEvent() < MetaEndOfTrack;
        }

        // The events the building pass may make, for the pool to reserve: real-time bytes and F7
        // packets make none.
        if (First != 0xF7 && (First < 0xF8 || First > 0xFC))
            ++EventsRead;
        // End of Track, tempo, time and key signatures and the like do not lengthen the song.
        if (!Building && ExtendsSong)
            S.MaxSongPosition = std::max(S.MaxSongPosition, Tick);
    }
    // A cut chunk without its End of Track really ends early.
    if (ChunkCut && !EndOfTrackMet)
        FailInvalidOffset();
    if (CountNotes && ChunkIndex < static_cast<int>(NoteCounts.size()))
        NoteCounts[static_cast<std::size_t>(ChunkIndex)] = {
            std::any_of(NoteBalance.begin(), NoteBalance.end(), [](std::int32_t B) { return B != 0; }), EarlyNoteOff};
}

void TSmfDecoder::ChannelMessage(std::uint8_t Status, std::uint8_t Data1)
{
    const std::uint8_t Kind = Status & 0xF0;
    const bool TwoBytes = Kind != 0xC0 && Kind != 0xD0;
    const std::uint8_t Data2 = TwoBytes ? NeedByte() : 0;
    if (Building)
        StoreChannelMessage(Status, Data1, Data2);
}

void TSmfDecoder::SysexOrEscape(std::uint8_t Status)
{
    if (S.PrevCommandMode == 0)
        RunningStatus = 0;
    const std::uint32_t Count = NeedVarLen();
    const auto Data = NeedBytes(Count);
    // F7 packets and empty SysEx carry nothing the song keeps.
    if (Building && Status == 0xF0 && !Data.empty())
        StoreSysex(Data);
}

// Returns the meta type.
std::uint8_t TSmfDecoder::MetaEvent()
{
    if (S.PrevCommandMode == 0)
        RunningStatus = 0;
    const std::uint8_t Type = NeedByte();
    const std::uint32_t Count = NeedVarLen();
    if (Type == MetaEndOfTrack && Count != 0)
        Fail("Error in midifile - Cmd $2F with length <> 0!");
    const auto Data = NeedBytes(Count);

    if (!Building) {
        if (Type == MetaTempo && Count == 3 && ChunkIndex == 0)
            ++S.SourceTempoElements;
        else if (Type == MetaTimeSignature && Count == 4 && ChunkIndex == 0)
            ++S.TimeSignElements;
        else if (Type == MetaKeySignature && Count == 2 && ChunkIndex < static_cast<int>(S.KeySignArray.size()))
            ++S.KeySignArray[ChunkIndex].Elements;
    } else {
        if (Type == MetaTempo && Count == 3 && ChunkIndex == 0)
            EnterTempo(Data);
        else if (Type == MetaTimeSignature && Count == 4 && ChunkIndex == 0)
            EnterTimeSignature(Data);
        StoreMetaEvent(Type, Data);
    }
    // Bytes after the End of Track inside the chunk are not read.
    if (Type == MetaEndOfTrack) {
        EndOfTrackMet = true;
        R.Seek(ChunkEnd);
    }
    return Type;
}

// --- Between the passes -----------------------------------------------------------------------

void TSmfDecoder::PrepareBuilding()
{
    S.MaxSongPosition = CheckedAdd(S.MaxSongPosition, 10);
    if (S.MaxSongPosition < 999)
        S.MaxSongPosition = 999;

    S.MidiTrack.resize(static_cast<std::size_t>(TrackCountOfSong()));
    // The events to come and each track's head event, in blocks made to measure.
    S.EventPool.Reserve(EventsRead + S.MidiTrack.size());
    SysexTracks.assign(S.MidiTrack.size(), 0);
    TextCounts.assign(S.MidiTrack.size(), {});
    NoteCounts.assign(Split ? 0 : S.MidiTrack.size(), {});
    for (TCountInRec& C : S.CountInArray) {
        C.CountInClicks = 0;
        C.NoteCount = 0;
        C.FirstNotePos = S.MaxSongPosition;
        C.ClickPos1 = S.MaxSongPosition;
        C.ClickPos2 = S.MaxSongPosition;
        C.FirstNoteTime = -1;
        C.FirstNoteKey = 0;
        C.FirstNoteTrack = -1;
    }
    S.TracksEditor_VertZoomIndex = 2;

    for (std::size_t I = 0; I < S.MidiTrack.size(); ++I) {
        TKeySignArray& Keys = S.KeySignArray[I];
        Keys.ValArray.assign(static_cast<std::size_t>(Keys.Elements), TKeySigns{});
        TMyTrack& T = S.MidiTrack[I];
        T.TE_TrackHeight = 50;
        T.TE_ClipsArray.clear();
        T.TE_ClipsArrayElm = 0;
        T.TE_TrkSelected = false;
        T.TrkDelay = S.MidiRouting[0].Delay;
        T.TrkEventCounter = 0;
        T.TrkFirstEvent = T.TrkFirstNote = T.TrkLastEvent = T.TrkPlayEvent = T.TrkNameEvent = nullptr;
        T.TrkIgnore = false;
        T.TrkListIndex = 1;
        T.TrkMidiIndex = -1;
        T.TrkPatchNumber = -1;
        T.TrkName.clear();
        AppendEvent(T, NewMetaEvent(S.EventPool, 0, 33, std::string(1, '\0')));
    }

    // One spare entry past the last change, so the tempo map always has an end.
    S.SourceTempoElements = std::max(S.SourceTempoElements, 1) + 1;
    S.SourceTempo.assign(static_cast<std::size_t>(S.SourceTempoElements), TTempo{});
    for (TTempo& T : S.SourceTempo)
        T.SongPosition = -1;
    S.TimeSignElements = std::max(S.TimeSignElements, 1) + 1;
    S.TimeSignature.assign(static_cast<std::size_t>(S.TimeSignElements), TTimeSign{});
    for (TTimeSign& T : S.TimeSignature)
        T.SongPosition = -1;

    S.TickPositionOfFirstNote = S.MaxSongPosition;
    S.WordBoxFormat = false;
    S.HyphenArrayElements = 0;
    S.KaraokeArrayElements = 0;
    S.SysexTrack = -1;
    S.XF_ChordsArrayElements = 0;
    S.XF_Format = false;
    S.XF_Track = -1;
    S.XGSystemOnPresentOnLoad = false;
    S.MotifMartor = nullptr;
    F.ProjectSourceData.clear();
    F.SequenceNameOrg.clear();
    F.SysexFoundOnTrack = -1;
    ProjectMet = false;
    ProjectData = {};
    NextTempo = 0;
    NextTimeSign = 0;
    R.Seek(Wrapped ? 34 : 14);
}

// --- Building: channel messages and SysEx -----------------------------------------------------

void TSmfDecoder::StoreChannelMessage(std::uint8_t Status, std::uint8_t Data1, std::uint8_t Data2)
{
    if (Data1 > 127) {
        Fail(S.Tr(QString("Fehler im Midifile bei Position: %1\rWert1 = %2\rEs dürfte nicht größer als 127 sein!")
                      .arg(R.Pos())
                      .arg(Data1),
                  QString("Error in Midifile at position: %1\rValue1 = %2\rshouldn't be greater than 127!")
                      .arg(R.Pos())
                      .arg(Data1)));
    }
    const std::uint8_t Kind = Status & 0xF0;
    const int Channel = Status & 0x0F;
    const bool TwoBytes = Kind != 0xC0 && Kind != 0xD0;
    std::uint8_t Command = Status;
    if (Kind == 0x90 && Data2 == 0)
        Command = static_cast<std::uint8_t>(0x80 | Channel);

    // Note-offs get a moderate release velocity, every other message the top value.
    if (TwoBytes && Data2 > 127)
        Data2 = (Command & 0xF0) == 0x80 ? 17 : 127;
    if (!Split) {
        const std::uint8_t Type = Command & 0xF0;
        if (Type == 0x80 && --NoteBalance[static_cast<std::size_t>(Channel * 128 + Data1)] < 0)
            EarlyNoteOff = true;
        else if (Type == 0x90)
            ++NoteBalance[static_cast<std::size_t>(Channel * 128 + Data1)];
    }
    const int Target = Split ? Channel + 1 : ChunkIndex;
    const PtrMidiEvent E = NewChannelEvent(S.EventPool, Tick, Command, Data1, Data2);
    TMyTrack& Track = S.MidiTrack[Target];
    LinkEvent(Track, E);
    // The track's channel: the one all its messages share, 16 when they differ.
    if (Track.TrkMidiIndex == -1)
        Track.TrkMidiIndex = static_cast<std::int8_t>(Channel);
    else if (Track.TrkMidiIndex != Channel)
        Track.TrkMidiIndex = 16;
    UpdateFirstValues(E);
    CollectCountIn(E, Target);
}

// The first program change and controllers of each channel. A prompter's remote sequence (bank
// select MSB 77 on channel 16 at the start, then bank LSB and program change) is not a voice.
void TSmfDecoder::UpdateFirstValues(PtrMidiEvent E)
{
    const int Channel = E->Channel();
    const std::uint8_t Kind = E->Command & 0xF0;
    if (Kind == 0xB0) {
        PtrMidiEvent& First = S.FirstControllers[Channel][E->Value[1]];
        if (First)
            return;
        if (E->Command == 0xBF && Tick < 100 && E->Value[1] == 0 && E->Value[2] == 77)
            PrompterStart = Tick;
        else if (E->Command == 0xBF && E->Value[1] == 32 && Tick < PrompterStart + 20)
            return;
        else
            First = E;
    } else if (Kind == 0xC0) {
        PtrMidiEvent& First = S.FirstPatches[Channel];
        if (First)
            return;
        if (E->Command == 0xCF && Tick < PrompterStart + 40)
            PrompterStart = NoPrompter;
        else
            First = E;
    }
}

void TSmfDecoder::CollectCountIn(PtrMidiEvent E, int Target)
{
    if (!E->IsNoteOn() || E->Value[2] == 0 || Tick < 5)
        return;
    TCountInRec& C = S.CountInArray[E->Channel()];
    if (C.NoteCount >= 16)
        return;
    if (C.FirstNoteTrack == -1)
        C.FirstNoteTrack = static_cast<std::int16_t>(Target);
    ++C.NoteCount;
    C.Notes[C.NoteCount] = E;
}

void TSmfDecoder::StoreSysex(std::span<const std::uint8_t> Data)
{
    const int Target = Split ? 10 : ChunkIndex;
    F.SysexFoundOnTrack = Target;
    SysexTracks[static_cast<std::size_t>(Target)] = 1;
    const PtrMidiEvent E = NewSysexEvent(S.EventPool, Tick, ToBytes(Data));
    LinkEvent(S.MidiTrack[Target], E);

    const std::size_t L = Data.size();
    if (StartsWith(E->Meta, {0x43, 0x10, 0x7F, 0x03, 0x36, 0x00, 0x4D}))
        S.MotifMartor = E;
    if (L >= 5 && StartsWith(E->Meta, {0x00, 0x20, 0x24, 0x00}))
        S.WordBoxFormat = S.WordBoxSearch;
    if (L == 8 && StartsWith(E->Meta, {0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7}))
        S.XGSystemOnPresentOnLoad = true;
    if (L == 8 && StartsWith(E->Meta, {0x43, 0x7E, 0x02})) {
        // An XF chord sent as SysEx becomes the XF chord meta event, the closing F7 dropped.
        E->Command = 0xFF;
        E->DLength = 7;
        E->DType = 2;
        E->MType = 127;
        E->Meta = std::string("\x43\x7B\x01", 3) + E->Meta.substr(3, 4);
        NormaliseXfNote(E->Meta[3]);
        NormaliseXfNote(E->Meta[5]);
        S.XF_Format = true;
        S.XF_Track = Target;
        ++S.XF_ChordsArrayElements;
    }
}

// --- Building: meta events --------------------------------------------------------------------

void TSmfDecoder::EnterTempo(std::span<const std::uint8_t> Data)
{
    if (NextTempo >= static_cast<int>(S.SourceTempo.size()))
        return;
    TTempo& T = S.SourceTempo[NextTempo];
    T.SongPosition = Tick;
    T.TempoLongInt = (Data[0] << 16) | (Data[1] << 8) | Data[2];
    if (T.TempoLongInt == 0)
        T.TempoLongInt = DefaultTempoLongInt;
    // Faster than 65535 beats per minute does not fit the field: a range error.
    T.Tempo = RoundTo<std::uint16_t>(60000000.0 / T.TempoLongInt);
    T.OriginalTempoLongint = T.TempoLongInt;
    T.OldTempoLongInt = T.TempoLongInt;
    ++NextTempo;
}

void TSmfDecoder::EnterTimeSignature(std::span<const std::uint8_t> Data)
{
    if (NextTimeSign >= static_cast<int>(S.TimeSignature.size()))
        return;
    // A bar of no beats would divide by zero wherever measures are counted.
    if (Data[0] == 0)
        Fail(S.Tr(QStringLiteral("Fehler in der MidiDatei: Taktart mit Zähler 0!"),
                  QStringLiteral("Error in midifile: time signature with numerator 0!"))
             + PositionLines());
    const int Exponent = Data[1] & 0x1F;
    if (Exponent >= 8)
        throw ERangeError("Time signature denominator out of range");
    TTimeSign& T = S.TimeSignature[NextTimeSign];
    T.Numerator = Data[0];
    T.Denominator = static_cast<std::uint8_t>(1u << Exponent);
    T.TicksInMClick = Data[2];
    T._32NotesInQNote = Data[3];
    T.SongPosition = Tick;
    ++NextTimeSign;
}

PtrMidiEvent TSmfDecoder::AppendMeta(int Target, std::int8_t MType, std::string Data, bool Counted)
{
    TMyTrack& Track = S.MidiTrack[Target];
    const PtrMidiEvent E = NewMetaEvent(S.EventPool, Tick, MType, Data);
    LinkEvent(Track, E);
    TTextCount& Texts = TextCounts[static_cast<std::size_t>(Target)];
    Texts.Lyrics += MType == 5;
    Texts.Texts += MType == 1;
    if (!Counted)
        --Track.TrkEventCounter;
    return E;
}

// Which meta events are kept, in which track, and what they set. In a split format 0 song the
// timing events go to track 0 and the rest to track 1.
void TSmfDecoder::StoreMetaEvent(std::uint8_t Type, std::span<const std::uint8_t> Data)
{
    const std::size_t L = Data.size();
    const bool BeforeEnd = Tick < S.MaxSongPosition;
    const int ToTrack1 = Split ? 1 : ChunkIndex;
    const int ToTrack0 = Split ? 0 : ChunkIndex;
    const std::int8_t MType = static_cast<std::int8_t>(Type);

    switch (Type) {
    case MetaSequenceNumber:
        if (L == 2)
            AppendMeta(ToTrack1, MType, ToBytes(Data), false);
        break;
    case MetaText:
    case MetaLyric:
        if (S.WordBoxFormat) {
            // Word-box songs carry one syllable per event: each becomes a lyric ending a line.
            if (L >= 1 || Type == MetaText)
                AppendMeta(ToTrack1, 5, ToBytes(Data) + '\r', true);
        } else if (L >= 1) {
            AppendMeta(ToTrack1, MType, ToBytes(Data), true);
        }
        break;
    case 0x02:
    case 0x06:
    case 0x07:
    case 0x08:
    case 0x09:
    case 0x4B:
        if (L >= 1)
            AppendMeta(ToTrack1, MType, ToBytes(Data), true);
        break;
    case MetaTrackName:
        if (L >= 1)
            TrackNameRules(AppendMeta(ToTrack1, MType, ToBytes(Data), false), ToTrack1);
        break;
    case MetaInstrumentName:
        if (L >= 1)
            ApplyInstrumentTag(AppendMeta(ToTrack1, MType, ToBytes(Data), true), ToTrack1);
        break;
    case MetaTempo:
        if (L == 3 && BeforeEnd)
            AppendMeta(ToTrack0, MType, ToBytes(Data), true);
        break;
    case MetaSmpteOffset:
        if (L >= 1 && BeforeEnd)
            AppendMeta(ToTrack0, MType, ToBytes(Data), true);
        break;
    case MetaTimeSignature:
        if (L == 4 && BeforeEnd)
            AppendMeta(ToTrack0, MType, ToBytes(Data), true);
        break;
    case MetaKeySignature:
        if (L == 2 && BeforeEnd)
            KeySignatureRules(AppendMeta(ToTrack0, MType, ToBytes(Data), true), ToTrack0);
        break;
    case MetaSequencerSpecific:
        if (L >= 1 && BeforeEnd) {
            const PtrMidiEvent E = AppendMeta(ToTrack1, MType, ToBytes(Data), false);
            if (IsXfChordEvent(*E)) {
                NormaliseXfNote(E->Meta[3]);
                NormaliseXfNote(E->Meta[5]);
                ++S.MidiTrack[ToTrack1].TrkEventCounter;
                S.XF_Format = true;
                S.XF_Track = ToTrack1;
                ++S.XF_ChordsArrayElements;
            }
        }
        break;
    default:
        // 0A-1F, channel prefix, port, End of Track and unknown types are read over.
        break;
    }
}

// The first name of a track names it. Track 0 keeps its name only in TrkName; a second name there
// is kept in the list but not written again.
void TSmfDecoder::TrackNameRules(PtrMidiEvent E, int Target)
{
    if (S.MidiFileFormat == 0 && F.SequenceNameOrg.empty())
        F.SequenceNameOrg = E->Meta;
    TMyTrack& Track = S.MidiTrack[Target];
    if (Target != 0) {
        if (Track.TrkName.isEmpty()) {
            Track.TrkName = TrimName(DecodeCp1252(E->Meta));
            Track.TrkNameEvent = E;
        }
        return;
    }
    if (Track.TrkName.isEmpty())
        Track.TrkName = TrimName(DecodeCp1252(E->Meta));
    else
        E->DLength = 0;
    Track.TrkNameEvent = nullptr;
}

void TSmfDecoder::KeySignatureRules(PtrMidiEvent E, int Target)
{
    TKeySignArray& Keys = S.KeySignArray[Target];
    if (KeySignIndex >= Keys.Elements || KeySignIndex >= static_cast<int>(Keys.ValArray.size()))
        return;
    TKeySigns& Entry = Keys.ValArray[KeySignIndex];
    Entry.MidiEvent = E;
    Entry.SF = static_cast<std::uint8_t>(E->Meta[0]);
    Entry.MI = static_cast<std::uint8_t>(E->Meta[1]);
    if (KeySignIndex++ != 0)
        return;
    S.KeySignType = KeyNameOf(Entry.SF);
    if (!S.KeySignType.isEmpty() && Entry.MI == 1)
        S.KeySignType += "m";
    S.KeyCaption = S.KeySignType.isEmpty() ? QStringLiteral("-") : S.KeySignType;
}

// --- Instrument-name tags ---------------------------------------------------------------------

// The program writes a tag per channel into instrument names: its routing (model or VST
// instrument, output name), the drum-part flag, and the drum editors' channel-10 binding. A tag is
// resolved against the routing table now and hidden from the next save (DLength 0), where the
// writer puts fresh tags of its own.
void TSmfDecoder::ApplyInstrumentTag(PtrMidiEvent E, int Target)
{
    const QString Tag = DecodeCp1252(E->Meta);
    for (const TTagPrefix& Prefix : TagPrefixes) {
        if (!Tag.startsWith(QLatin1String(Prefix.Prefix)))
            continue;
        E->DLength = 0;
        if (Prefix.Kind == TTagKind::DrumEditor)
            ApplyDrumEditorTag(Tag, Prefix);
        else
            ApplyChannelTag(Target, Tag, Prefix);
        break;
    }
    // Marks a track of a multi-track song that the song-wide passes leave alone.
    if (Tag.toLower().startsWith("qvx_ignore") && S.MidiFileFormat == 1)
        S.MidiTrack[Target].TrkIgnore = true;
}

void TSmfDecoder::ApplyChannelTag(int Target, const QString& Tag, const TTagPrefix& Prefix)
{
    const QString Rest = Tag.mid(static_cast<qsizetype>(std::strlen(Prefix.Prefix)));
    const qsizetype RestSpace = Rest.indexOf(' ');
    if (RestSpace < 0)
        return;
    const int Channel = StrToIntDef(Rest.left(RestSpace), 255);
    if (Channel < 1 || Channel > 16)
        return;
    QString Model = Tag.mid(Tag.indexOf(' ') + 1);
    QString Output;
    int UniqueId = -1;

    if (Prefix.Kind == TTagKind::ModelOld) {
        // Two models were renamed since these releases.
        if (Model == "Ketron SD2")
            Model = "Ketron SD2/SD4";
        else if (Model == "Limex Tradition Exclusiv 200")
            Model = "Limex Tradition Exclusiv 200v3";
    } else {
        const qsizetype Drums = Model.indexOf("_Drums");
        if (Drums >= 0) {
            S.MidiData[Channel - 1].DrumPart = 1;
            Model = Model.left(Drums);
        }
        if (Prefix.Kind != TTagKind::Model) {
            const qsizetype Separator = Model.indexOf("///");
            if (Separator >= 0) {
                Output = Model.mid(Separator + 3);
                Model = Model.left(Separator);
            }
            if (Prefix.Kind == TTagKind::Vsti) {
                UniqueId = StrToIntDef(Model, -1);
                if (UniqueId < 0) {
                    UniqueId = -1;
                    if (Separator < 0)
                        Output = Model;   // a tag naming only the instrument's output
                }
            }
        }
    }

    const int Routes = std::clamp(S.MidiRouteElements, 0, static_cast<int>(S.MidiRouting.size()));
    const auto Find = [&](auto Matches) {
        for (int I = 0; I < Routes; ++I)
            if (Matches(S.MidiRouting[I]))
                return I;
        return -1;
    };
    const auto SameId = [&](const TMidiRouting& M) {
        return M.VSTi && UniqueId >= 0 && M.VSTiUniqueID == static_cast<std::uint32_t>(UniqueId);
    };
    int Port = -1;
    switch (Prefix.Kind) {
    case TTagKind::ModelOld:
    case TTagKind::Model:
        Port = Find([&](const TMidiRouting& M) { return M.Instrument == Model; });
        break;
    case TTagKind::ModelOutput:
        if (!Output.isEmpty())
            Port = Find([&](const TMidiRouting& M) { return M.Instrument == Model && M.OutputName == Output; });
        if (Port < 0)
            Port = Find([&](const TMidiRouting& M) { return M.Instrument == Model; });
        break;
    case TTagKind::Vsti:
        if (Output.isEmpty()) {
            Port = Find(SameId);
        } else if (UniqueId >= 0) {
            Port = Find([&](const TMidiRouting& M) { return SameId(M) && M.OutputName == Output; });
            if (Port < 0)
                Port = Find(SameId);
        } else {
            Port = Find([&](const TMidiRouting& M) { return M.VSTi && M.OutputName == Output; });
        }
        break;
    case TTagKind::DrumEditor:
        break;
    }
    if (Port < 0)
        return;

    if (MidiPlayer)
        MidiPlayer->Realtime[Channel - 1].Port = static_cast<std::uint8_t>(Port);
    if (Prefix.Kind != TTagKind::ModelOld) {
        // Split songs hold channel N's messages in track N.
        TMyTrack& Track = S.MidiTrack[Split ? Channel : Target];
        Track.TrkDelay = S.MidiRouting[Port].Delay;
    }
}

void TSmfDecoder::ApplyDrumEditorTag(const QString& Tag, const TTagPrefix& Prefix)
{
    const QString Rest = Tag.mid(static_cast<qsizetype>(std::strlen(Prefix.Prefix)));
    const qsizetype RestSpace = Rest.indexOf(' ');
    if (RestSpace < 0)
        return;
    const int Editor = StrToIntDef(Rest.left(RestSpace), 255);
    if (Tag.mid(Tag.indexOf(' ') + 1) != "10")
        return;
    if (Editor == 2)
        F.DrumsSecForceToChannel10 = true;
    else if (Editor == 3)
        F.DrumsThirdForceToChannel10 = true;
}

// --- Completion -------------------------------------------------------------------------------

void TSmfDecoder::Complete()
{
    if (R.Pos() < R.Size()) {
        const auto Rest = R.Data().subspan(R.Pos());
        F.ExtraData.assign(Rest.begin(), Rest.end());
        F.ExtraSize = static_cast<std::int32_t>(Rest.size());
    } else {
        F.ExtraData.clear();
        F.ExtraSize = 0;
    }

    if (Split) {
        S.MidiFileFormat = 1;
        S.NumberOfSourceTracks = SplitTrackCount;
    } else if (ProjectMet) {
        F.ReadProjectChunk(ProjectData, false);
        S.NumberOfSourceTracks = std::max(S.NumberOfSourceTracks - 1, 0);
        S.MidiTrack.resize(static_cast<std::size_t>(S.NumberOfSourceTracks));
    }

    for (TMyTrack& T : S.MidiTrack) {
        T.TrkPlayEvent = T.TrkFirstEvent;
        if (T.TrkLastEvent && IsEndOfTrack(*T.TrkLastEvent))
            T.TrkLastEvent->Position = S.MaxSongPosition;
        else
            AppendEvent(T, NewMetaEvent(S.EventPool, S.MaxSongPosition, 47, {}));
    }

    AnalyseCountIn();
    SetTrackChannels();
    CompleteTempoTable();
    CompleteTimeSignatureTable();
    CountLyrics();
}

void TSmfDecoder::CountLyrics()
{
    // The syllable count the lyrics window's reading would give: the lyric events when there are
    // more than 4, else the text events when there are at least 5. The writers and the lyrics
    // commands test it, so it must be true after every load.
    // Only AppendMeta makes lyric and text events here; a track the project chunk took has none.
    int Lyrics = 0;
    int Texts = 0;
    S.TracksWithTexts.assign(S.MidiTrack.size(), 0);
    for (std::size_t T = 0; T < S.MidiTrack.size() && T < TextCounts.size(); ++T) {
        Lyrics += TextCounts[T].Lyrics;
        Texts += TextCounts[T].Texts;
        S.TracksWithTexts[T] = TextCounts[T].Lyrics + TextCounts[T].Texts > 0;
    }
    S.HyphenArrayElements = Lyrics > 4 ? Lyrics : Texts >= 5 ? Texts : 0;
}

// StoreChannelMessage gave each track the channel of its messages (16 for several, -1 none); an
// unsplit format 0 song is one track of every channel.
void TSmfDecoder::SetTrackChannels()
{
    if (S.MidiFileFormat != 0)
        return;
    for (TMyTrack& T : S.MidiTrack)
        T.TrkMidiIndex = -1;
    if (!S.MidiTrack.empty())
        S.MidiTrack[0].TrkMidiIndex = 16;
}

// Entries no event filled take the values before them and stand just past the song's end, so
// each table always ends with one entry behind the last event.
template <typename TEntry>
void FillSpareEntries(std::vector<TEntry>& Table, std::int32_t SongEnd)
{
    for (std::size_t I = 1; I < Table.size(); ++I) {
        if (Table[I].SongPosition != -1)
            continue;
        Table[I] = Table[I - 1];
        Table[I].SongPosition = CheckedAdd(SongEnd, 1);
    }
}

// Without a tempo event the song plays at 120 beats per minute.
void TSmfDecoder::CompleteTempoTable()
{
    TTempo& First = S.SourceTempo[0];
    if (First.SongPosition == -1) {
        First.SongPosition = 0;
        First.Tempo = 120;
        First.TempoLongInt = DefaultTempoLongInt;
    }
    FillSpareEntries(S.SourceTempo, S.MaxSongPosition);
}

// Without a time signature the song is in 4/4.
void TSmfDecoder::CompleteTimeSignatureTable()
{
    TTimeSign& First = S.TimeSignature[0];
    if (First.SongPosition == -1) {
        First.SongPosition = 0;
        First.Numerator = 4;
        First.Denominator = 4;
    }
    FillSpareEntries(S.TimeSignature, S.MaxSongPosition);
}

// --- Count-in ---------------------------------------------------------------------------------

// A count-in is a run of equal notes on one channel at beat distances (half a quarter, a quarter,
// or in eighth-note metres a dotted quarter) before the music starts. Per channel this finds where
// its music starts; then the channel that starts first decides the song's start and, with three or
// more clicks, carries the count-in. The time signature is taken as the file gave it: without one
// its numerator reads 0.
void TSmfDecoder::AnalyseCountIn()
{
    const std::int64_t TB = S.SourceTimeBase;
    const TTimeSign& Metre = S.TimeSignature[0];
    const auto Near = [](std::int64_t D, std::int64_t Target) { return std::abs(D - Target) <= 14; };
    const auto IsClickInterval = [&](std::int64_t D) {
        return Near(D, TB / 2) || Near(D, TB) || (Metre.Denominator == 8 && Near(D, (3 * TB) / 2));
    };

    for (TCountInRec& C : S.CountInArray) {
        const int N = C.NoteCount;
        if (N == 0)
            continue;
        const auto Pos = [&](int K) { return C.Notes[K]->Position; };
        const auto Key = [&](int K) { return C.Notes[K]->Value[1]; };
        if (N <= 2 || Key(2) != Key(1)) {
            C.FirstNotePos = Pos(1);
            continue;
        }
        const std::uint8_t K0 = Key(1);
        for (int K = 2; K <= N; ++K) {
            if (Key(K) != K0) {
                C.FirstNotePos = Pos(K);
                break;
            }
            if (!IsClickInterval(static_cast<std::int64_t>(Pos(K)) - Pos(K - 1))) {
                C.FirstNotePos = C.CountInClicks == 0 ? Pos(1) : Pos(K);
                break;
            }
            if (C.CountInClicks == 0) {
                C.CountInClicks = 2;
                C.FirstNoteKey = K0;
                C.ClickPos1 = Pos(K - 1);
                C.ClickPos2 = Pos(K);
            } else if (++C.CountInClicks > Metre.Numerator) {
                C.FirstNotePos = Pos(K);
                break;
            }
        }
    }

    // Program 119 is the reverse cymbal: a channel opening with it is an effect, not the music.
    int Chosen = -1;
    for (int Channel = 0; Channel < 16; ++Channel) {
        const TCountInRec& C = S.CountInArray[Channel];
        const PtrMidiEvent Patch = S.FirstPatches[Channel];
        if (C.FirstNotePos < S.TickPositionOfFirstNote && (!Patch || Patch->Value[1] != 119)) {
            S.TickPositionOfFirstNote = C.FirstNotePos;
            Chosen = Channel;
        }
    }
    S.CountInIdx = -1;
    if (Chosen >= 0 && S.CountInArray[Chosen].CountInClicks >= 3) {
        S.CountInIdx = Chosen;
        if (Chosen != 9 && S.CountInArray[Chosen].ClickPos1 >= S.TickPositionOfFirstNote)
            S.CountInIdx = -1;
    }
    if (S.CountInIdx == -1)
        S.CountInIdx = 9;
}

} // namespace

void TMidiFunctions::DecodeMidiData()
{
    QString Message;
    std::vector<char> SysexTracks;
    try {
        TSongLockGuard Lock(Song.SongLock);
        TSmfDecoder Decoder(*this);
        ReadNotes.clear();
        Decoder.Run();
        SysexTracks = Decoder.TracksWithSysex();
        ReadNotes = Decoder.ReadNotes();
    } catch (const EMidiError& E) {
        Message = E.Message();
    }
    if (!Message.isEmpty()) {
        // Shown outside the song lock: nothing waits on the song while the box is open.
        Dialogs().MessageBox(nullptr, Message, ApplicationTitle(), TMsgButtons::OK, TMsgIcon::Error);
        throw EMidiError(Message);
    }
    TSongLockGuard Lock(Song.SongLock);
    CheckSysexs(SysexTracks);
}

void TMidiFunctions::DecodeMidiBuffer(std::span<const std::uint8_t> Bytes)
{
    struct TReleaseSource
    {
        TMidiFunctions& F;
        ~TReleaseSource()
        {
            AByte().swap(F.SourceData);
            F.SourceSize = 0;
            F.Song.TracksWithTexts.clear();   // only a load that shows its song uses them
        }
    };
    const TReleaseSource Release{*this};
    if (Bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        const QString Message = Song.Tr(QStringLiteral("Fehler in der MidiDatei: Datei zu groß!"),
                                        QStringLiteral("Error in midifile: file too big!"));
        Dialogs().MessageBox(nullptr, Message, ApplicationTitle(), TMsgButtons::OK, TMsgIcon::Error);
        throw EMidiError(Message);
    }
    SourceData.assign(Bytes.begin(), Bytes.end());
    SourceSize = static_cast<std::int32_t>(SourceData.size());
    DecodeMidiData();
}
