// The Standard MIDI File writers. Both build private working copies of the song, adjust them,
// measure them in a counting pass, encode them into one buffer in a second pass and write the
// buffer to the file in one block. The song's own events are left as they are.
#include "QV_MidiFunctions.h"

#include "QV_SaveSupport.h"
#include "QV_SongFields.h"
#include "QV_ProgramTitle.h"
#include "drums/QV_DrumsSec.h"
#include "drums/QV_DrumsThird.h"
#include "platform/AtomicFile.h"
#include "platform/Checked.h"
#include "platform/CodePage.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <functional>
#include <span>

namespace {

const char* const Alloc1066 = "1066: Speicherzuordnungsfehler: Bitte mehr Speicher!";
const char* const Alloc1003 = "1003: Speicherzuordnungsfehler: Bitte mehr Speicher!";
const char* const AllocPlain = "Speicherzuordnungsfehler: Bitte mehr Speicher!";

// Reset SysEx (bytes after F0) that a further output port gets, by its instrument value; empty
// for models without one. Read once from the built-in table.
const std::string& ResetSysexData(int InstrumValue)
{
    static const std::array<std::string, 109> Table = [] {
        std::array<std::string, 109> T;
        for (const QList<QByteArray>& Cells : ReadDataRows(QStringLiteral(":/song/data/ResetSysex.txt"), 3)) {
            const std::string Data = QByteArray::fromHex(Cells[2].trimmed()).toStdString();
            for (const QByteArray& Value : Cells[1].split(',')) {
                bool Ok = false;
                const int N = Value.trimmed().toInt(&Ok);
                if (Ok && N >= 0 && N < static_cast<int>(T.size()))
                    T[N] = Data;
            }
        }
        return T;
    }();
    static const std::string None;
    return InstrumValue >= 0 && InstrumValue < static_cast<int>(Table.size()) ? Table[InstrumValue] : None;
}

// Port 0 instruments whose lyrics use "_" where the text means a blank.
bool LyricBlanksFor(int InstrumValue)
{
    static constexpr int Values[] = {5, 6, 7, 8, 9, 18, 19, 31, 41, 54, 59, 62, 70, 74, 80, 87, 97, 106, 108};
    return std::find(std::begin(Values), std::end(Values), InstrumValue) != std::end(Values);
}

const TMidiRouting& RoutingOfPort(const TSongFields& Song, int Port)
{
    return Song.MidiRouting[std::clamp(Port, 0, static_cast<int>(Song.MidiRouting.size()) - 1)];
}

int SongTrackCount(const TSongFields& Song)
{
    return std::clamp(Song.NumberOfSourceTracks, 0, static_cast<int>(Song.MidiTrack.size()));
}

bool SomeChannelOnOtherPort()
{
    for (int Ch = 0; Ch < 16; ++Ch)
        if (ChannelPort(Ch) != 0)
            return true;
    return false;
}

// One flag per routing entry: the port still waits for its reset message.
class TPortPending
{
public:
    explicit TPortPending(int Ports) : FFlags(static_cast<std::size_t>(std::max(Ports, 0)), false) {}
    void SetAll() { std::fill(FFlags.begin(), FFlags.end(), true); }
    bool Take(int Port)
    {
        if (Port < 0 || Port >= static_cast<int>(FFlags.size()) || !FFlags[Port])
            return false;
        FFlags[Port] = false;
        return true;
    }

private:
    std::vector<bool> FFlags;
};

PtrMidiEvent NewWorkMeta(TEventPool& Pool, const QString& AllocText, std::int8_t MType, const std::string& Data,
                         int Position = 0)
{
    const PtrMidiEvent E = NewWorkEvent(Pool, AllocText);
    E->Command = 0xFF;
    E->DType = 2;
    E->MType = MType;
    E->Meta = Data;
    E->DLength = static_cast<std::int32_t>(Data.size());
    E->Position = Position;
    return E;
}

PtrMidiEvent NewWorkPort(TEventPool& Pool, const QString& AllocText)
{
    return NewWorkMeta(Pool, AllocText, 33, std::string(1, '\0'));
}

PtrMidiEvent NewWorkEndOfTrack(const TSongFields& Song, TEventPool& Pool, const QString& AllocText)
{
    return NewWorkMeta(Pool, AllocText, 47, {}, Song.MaxSongPosition);
}

PtrMidiEvent NewResetSysex(const TSongFields& Song, TEventPool& Pool, int Port)
{
    const PtrMidiEvent E = NewWorkEvent(Pool, AllocationMessage(Song, Alloc1003));
    E->Command = 0xF0;
    E->DType = 2;
    E->MType = -1;
    E->Meta = ResetSysexData(RoutingOfPort(Song, Port).InstrumValue);
    E->DLength = static_cast<std::int32_t>(E->Meta.size());
    return E;
}

// Appends without counting: the event does not make a channel track worth writing.
void AppendUncounted(TMyTrack& Track, PtrMidiEvent Event)
{
    AppendEvent(Track, Event);
    --Track.TrkEventCounter;
}

// Instrument-name tag that records where channel Ch plays: its output channel, the model or VST
// instrument of its port and the port's output name.
std::string ChannelTag(const TSongFields& Song, int Ch, const QString& Prefix)
{
    const TMidiRouting& Routing = RoutingOfPort(Song, ChannelPort(Ch));
    const QString OutChannel = QString::number(ChannelOutChannel(Ch) + 1);
    QString Tag = Routing.VSTi ? Prefix + "vsti_ch." + OutChannel + " " + QString::number(Routing.VSTiUniqueID)
                               : Prefix + "_ch." + OutChannel + " " + Routing.Instrument;
    Tag += "///" + Routing.OutputName;
    if (Song.MidiData[Ch].DrumPart != 0)
        Tag += "_Drums";
    return EncodeCp1252(Tag);
}

bool DrumsSecForced()
{
    return DrumsSecForm && DrumsSecForm->ForceToChannel10;
}

bool DrumsThirdForced()
{
    return DrumsThirdForm && DrumsThirdForm->ForceToChannel10;
}

// Drum-note transpose; a result outside 0-127 keeps the note.
void TransposeDrumNote(const TSongFields& Song, TypMidiEvent& E)
{
    const int Note = E.Value[1];
    if (Note > 127)
        return;
    E.Value[1] = static_cast<std::uint8_t>(DrumNoteAfterTranspose(Note, Song.MidiData[E.Channel()].DrumArray[Note].Transpose));
}

// Velocity of a note-on as written: mapped onto the strip's target range, or shifted by the strip
// and drum-note offsets. Always 1-127, so no note-on turns into a note-off and no data byte
// leaves the MIDI range.
int SavedVelocity(const TSongFields& Song, const TypMidiEvent& E)
{
    const int Ch = E.Channel();
    const ChannelVelocityStats& Map = Song.NotesVelocities[Ch];
    std::int64_t V = E.Value[2];
    if (Map.RangeChanged) {
        if (Map.OrgRange != 0)
            V = (V - Map.OrgMin) * Map.NewRange / Map.OrgRange + Map.NewMin;
        else
            V = (Map.NewRange > 0 ? QRandomGenerator::global()->bounded(Map.NewRange) : 0) + Map.NewMin;
    } else {
        const int Note = E.Value[1];
        V += ChannelVelocityOffset(Ch) + (Note <= 127 ? Song.MidiData[Ch].DrumArray[Note].DeltaVelocity : 0);
    }
    return static_cast<int>(std::clamp<std::int64_t>(V, 1, 127));
}

// Note adjustments of the events from First up to, not including, StopBefore.
void AdjustNotes(const TSongFields& Song, PtrMidiEvent First, PtrMidiEvent StopBefore = nullptr)
{
    for (PtrMidiEvent E = First; E && E != StopBefore; E = E->NextEvent) {
        if (E->DType != 1)
            continue;
        if (E->IsNoteOff()) {
            TransposeDrumNote(Song, *E);
        } else if (E->IsNoteOn()) {
            E->Value[2] = static_cast<std::uint8_t>(SavedVelocity(Song, *E));
            TransposeDrumNote(Song, *E);
        }
    }
}

bool IsChannelMessage(const TypMidiEvent& E)
{
    return E.DType == 1 && E.Command >= 0x80 && E.Command <= 0xEF;
}

// Puts the channel messages of swapped channel slots on the slot's output channel. Returns the new
// channel of the last redirected message, -1 when none was redirected.
int RedirectChannels(PtrMidiEvent First)
{
    int Redirected = -1;
    for (PtrMidiEvent E = First; E; E = E->NextEvent) {
        if (!IsChannelMessage(*E))
            continue;
        const int Out = ChannelOutChannel(E->Channel());
        if (Out != E->Channel()) {
            E->Command = static_cast<std::uint8_t>((E->Command & 0xF0) | Out);
            Redirected = Out;
        }
    }
    return Redirected;
}

// Redirects every working track, then puts the tracks with a redirected channel into ascending
// order of that channel among themselves; the other tracks keep their places. Answers, for every
// place, the working track whose events it holds now.
std::vector<int> RedirectAndOrderTracks(std::vector<TMyTrack>& Work)
{
    struct TLists
    {
        PtrMidiEvent First, Last;
        std::int32_t Count;
        int Channel;
        int Source;
    };
    std::vector<int> Places;
    std::vector<TLists> Lists;
    for (int T = 0; T < static_cast<int>(Work.size()); ++T) {
        const int Channel = RedirectChannels(Work[T].TrkFirstEvent);
        if (Channel >= 0) {
            Places.push_back(T);
            Lists.push_back({Work[T].TrkFirstEvent, Work[T].TrkLastEvent, Work[T].TrkEventCounter, Channel, T});
        }
    }
    std::stable_sort(Lists.begin(), Lists.end(), [](const TLists& A, const TLists& B) { return A.Channel < B.Channel; });
    std::vector<int> Order(Work.size());
    for (std::size_t I = 0; I < Order.size(); ++I)
        Order[I] = static_cast<int>(I);
    for (std::size_t I = 0; I < Places.size(); ++I) {
        TMyTrack& Track = Work[Places[I]];
        Track.TrkFirstEvent = Lists[I].First;
        Track.TrkLastEvent = Lists[I].Last;
        Track.TrkEventCounter = Lists[I].Count;
        Order[Places[I]] = Lists[I].Source;
    }
    return Order;
}

// The output buffer of both passes; without a buffer it only counts.
class TSmfOutput
{
public:
    explicit TSmfOutput(AByte* Buffer) : FBuffer(Buffer) {}

    void Byte(std::uint8_t B)
    {
        if (FBuffer) {
            if (FPos >= FBuffer->size())
                throw ERangeError("Range check error");
            (*FBuffer)[FPos] = B;
        }
        ++FPos;
        ++FChunkBytes;
    }

    // Variable-length quantity, most significant group first; a negative value is written as 0.
    void VarLen(std::int64_t Value)
    {
        std::uint8_t Groups[10];
        int Count = 0;
        std::uint64_t V = Value < 0 ? 0 : static_cast<std::uint64_t>(Value);
        Groups[Count++] = V & 0x7F;
        while ((V >>= 7) != 0)
            Groups[Count++] = static_cast<std::uint8_t>((V & 0x7F) | 0x80);
        while (Count > 0)
            Byte(Groups[--Count]);
    }

    void Block(const std::string& Text, std::size_t Count)
    {
        VarLen(static_cast<std::int64_t>(Count));
        for (std::size_t I = 0; I < Count; ++I)
            Byte(static_cast<std::uint8_t>(Text[I]));
    }

    void Text(const char* Chars)
    {
        for (; *Chars; ++Chars)
            Byte(static_cast<std::uint8_t>(*Chars));
    }

    // Starts a chunk: writes its id and a zero length to be filled in by EndChunk.
    void StartChunk(const char* Id)
    {
        Text(Id);
        FLengthPos = FPos;
        for (int I = 0; I < 4; ++I)
            Byte(0);
        FChunkBytes = 0;
    }

    void EndChunk()
    {
        if (!FBuffer)
            return;
        for (int I = 0; I < 4; ++I)
            (*FBuffer)[FLengthPos + I] = static_cast<std::uint8_t>(FChunkBytes >> (24 - 8 * I));
    }

    bool Writing() const { return FBuffer != nullptr; }
    std::size_t Size() const { return FPos; }

private:
    AByte* FBuffer;
    std::size_t FPos = 0;
    std::size_t FLengthPos = 0;
    std::uint32_t FChunkBytes = 0;
};

struct TEncodeOptions
{
    bool RunningStatus = false;     // leave out a channel status equal to the running status
    bool SkipPortEvents = false;    // FF 21 port events are not written
    bool LyricBlanks = false;       // "_" in lyrics written as a blank
    QString BadTypeText;
    std::function<QString(int Command)> BadCommandText;
};

// Switched-off and neutralised events (data length 0) stay in the lists but are never written;
// only an End of Track is written without data.
bool IsWrittenEvent(const TypMidiEvent& E, const TEncodeOptions& Options)
{
    if (Options.SkipPortEvents && E.Command == 0xFF && E.DLength == 1 && E.DType == 2 && E.MType == 33)
        return false;
    if (E.DLength <= 0)
        return IsEndOfTrackMeta(E);
    return true;
}

void EncodeTrack(TSmfOutput& Out, PtrMidiEvent First, const TEncodeOptions& Options)
{
    std::int64_t Previous = 0;
    int Running = -1;
    for (PtrMidiEvent E = First; E; E = E->NextEvent) {
        if (!IsWrittenEvent(*E, Options))
            continue;
        if (E->DType == 1) {
            if (!IsChannelMessage(*E))
                throw EMidiError(Options.BadTypeText);
            Out.VarLen(E->Position - Previous);
            Previous = E->Position;
            if (!Options.RunningStatus || E->Command != Running) {
                Out.Byte(E->Command);
                Running = E->Command;
            }
            // The status decides how many data bytes follow; a data byte above 127 would read
            // as a status byte.
            const int Kind = E->Command & 0xF0;
            Out.Byte(std::min<std::uint8_t>(E->Value[1], 127));
            if (Kind != 0xC0 && Kind != 0xD0)
                Out.Byte(std::min<std::uint8_t>(E->Value[2], 127));
        } else if (E->DType == 2) {
            const std::uint8_t Command = E->Command;
            const bool Known = Command == 0xF0 || Command == 0xF7 || Command == 0xF8 || Command == 0xFA
                || Command == 0xFB || Command == 0xFC || Command == 0xFF;
            if (!Known)
                throw EMidiError(Options.BadCommandText(Command));
            Out.VarLen(E->Position - Previous);
            Previous = E->Position;
            Out.Byte(Command);
            Running = -1;
            const std::size_t Count = std::min<std::size_t>(static_cast<std::size_t>(std::max(E->DLength, 0)), E->Meta.size());
            if (Command == 0xF0 || Command == 0xF7) {
                Out.Block(E->Meta, Count);
            } else if (Command == 0xFF) {
                Out.Byte(static_cast<std::uint8_t>(E->MType));
                if (E->DLength == 0) {
                    Out.Byte(0);
                } else if (Out.Writing() && Options.LyricBlanks && E->MType == 5) {
                    std::string Lyric = E->Meta.substr(0, Count);
                    std::replace(Lyric.begin(), Lyric.end(), '_', ' ');
                    Out.Block(Lyric, Count);
                } else {
                    Out.Block(E->Meta, Count);
                }
            }
        } else {
            throw EMidiError(Options.BadTypeText);
        }
    }
}

TEncodeOptions SongEncodeOptions(const TSongFields& Song)
{
    TEncodeOptions Options;
    Options.RunningStatus = Song.SaveMidiRunningMode;
    Options.SkipPortEvents = Song.DontSaveSMF33;
    Options.LyricBlanks = LyricBlanksFor(Song.MidiRouting[0].InstrumValue);
    return Options;
}

// The whole file in one buffer: a counting pass measures it, the second pass writes it.
// Progress is told per track of the writing pass, from 40 to 95.
AByte EncodeFile(const TSongFields& Song, std::uint8_t Format, std::uint8_t TrackCount,
                 const std::vector<const TMyTrack*>& Tracks, const TEncodeOptions& Options,
                 const TMidiFunctions& Functions)
{
    const auto Encode = [&](TSmfOutput& Out) {
        Out.Text("MThd");
        for (std::uint8_t B : {0, 0, 0, 6, 0})
            Out.Byte(B);
        Out.Byte(Format);
        Out.Byte(0);
        Out.Byte(TrackCount);
        Out.Byte(static_cast<std::uint8_t>(Song.SourceTimeBase >> 8));
        Out.Byte(static_cast<std::uint8_t>(Song.SourceTimeBase & 0xFF));
        for (std::size_t I = 0; I < Tracks.size(); ++I) {
            const TMyTrack* Track = Tracks[I];
            if (Out.Writing())
                Functions.ReportProgress(static_cast<int>(40 + 55 * I / Tracks.size()));
            Out.StartChunk("MTrk");
            EncodeTrack(Out, Track->TrkFirstEvent, Options);
            Out.EndChunk();
        }
    };
    TSmfOutput Counter(nullptr);
    Encode(Counter);
    AByte Buffer(Counter.Size());
    TSmfOutput Out(&Buffer);
    Encode(Out);
    return Buffer;
}

struct TFileMessages
{
    std::function<QString(std::int64_t Written, std::int64_t Size)> ShortWrite;
    std::function<QString(std::int64_t Written, std::int64_t Size)> ShortExtra;
    QString WriteError;
    QString OpenError;
    QString ReadOnlyError;
};

// Writes the file through a temporary file that replaces the target only when every byte was
// written, so a failed or short write leaves the old file as it was. A read-only target is made
// writable first. A failure comes back with its message.
TMidiFunctions::TSaveResult WriteSongFile(const TSongFields& Song, const QString& FileName,
                                          std::span<const std::uint8_t> Data, std::span<const std::uint8_t> Extra,
                                          const TFileMessages& Messages)
{
    const auto Warn = [&](const QString& Text) {
        return TMidiFunctions::TSaveResult{false, Text, Song.Tr("Achtung", "Warning")};
    };
    if (QFileInfo::exists(FileName)) {
        const QFileDevice::Permissions Permissions = QFile::permissions(FileName);
        if (!(Permissions & QFileDevice::WriteOwner)
            && !QFile::setPermissions(FileName, Permissions | QFileDevice::WriteOwner))
            return Warn(Messages.ReadOnlyError);
    }
    TAtomicFileWriter File(FileName);
    if (!File.Open())
        return Warn(Messages.OpenError);
    const auto WriteBlock = [&](std::span<const std::uint8_t> Block, const auto& ShortText) {
        const std::int64_t Written = File.Write(Block);
        const auto Size = static_cast<std::int64_t>(Block.size());
        if (Written < 0)
            return Warn(Messages.WriteError);
        if (Written < Size)
            return Warn(ShortText(Written, Size));
        return TMidiFunctions::TSaveResult{};
    };
    if (auto Result = WriteBlock(Data, Messages.ShortWrite); !Result)
        return Result;
    if (!Extra.empty())
        if (auto Result = WriteBlock(Extra, Messages.ShortExtra); !Result)
            return Result;
    if (!File.Commit())
        return Warn(Messages.WriteError);
    return {};
}

QString FileNamePart(const QString& Path)
{
    return QFileInfo(Path).fileName();
}

TMidiFunctions::TSaveResult OrderFailure(const QString& Text)
{
    return {false, Text, ApplicationTitle()};
}

// ---- Format 1: track-copy mode ----

void BuildTrackCopies(const TSongFields& Song, TEventPool& Pool, std::vector<TMyTrack>& Work)
{
    const QString Alloc = AllocationMessage(Song, Alloc1066);
    Work.resize(static_cast<std::size_t>(SongTrackCount(Song)));
    for (std::size_t I = 0; I < Work.size(); ++I) {
        TMyTrack& Copy = Work[I];
        AppendEvent(Copy, NewWorkPort(Pool, Alloc));
        PtrMidiEvent E = Song.MidiTrack[I].TrkFirstEvent;
        // Every song track starts with its port anchor; the copy has its own.
        if (E && IsPortMetaEvent(*E))
            E = E->NextEvent;
        for (; E; E = E->NextEvent)
            if (E->DLength >= 1)
                AppendEvent(Copy, CopyForSave(Pool, *E, Alloc));
        if (Copy.TrkLastEvent->MType != 47)
            AppendEvent(Copy, NewWorkEndOfTrack(Song, Pool, Alloc));
    }
}

// The track that carries channel Ch's tags: the last track of that channel, else the last one of
// several channels, else track 0.
int TagTrackOfChannel(const TSongFields& Song, int Ch)
{
    const int Count = SongTrackCount(Song);
    for (int T = Count - 1; T >= 0; --T)
        if (Song.MidiTrack[T].TrkMidiIndex == Ch)
            return T;
    for (int T = Count - 1; T >= 1; --T)
        if (Song.MidiTrack[T].TrkMidiIndex == 16)
            return T;
    return 0;
}

void AddTrackCopyTags(const TSongFields& Song, TEventPool& Pool, std::vector<TMyTrack>& Work, TPortPending& Pending)
{
    if (!Song.MultiMidi || Song.MidiRouteElements < 2 || Work.empty() || !SomeChannelOnOtherPort())
        return;
    if (Song.AutoSysex)
        Pending.SetAll();
    for (int Ch = 0; Ch < 16; ++Ch) {
        TMyTrack& Track = Work[static_cast<std::size_t>(TagTrackOfChannel(Song, Ch))];
        const PtrMidiEvent Head = Track.TrkFirstEvent;
        InsertEventAfter(Track, Head, NewWorkMeta(Pool, AllocationMessage(Song, Alloc1066), 4, ChannelTag(Song, Ch, "QV13")));
        if (DrumsSecForced() && DrumsSecForm->DrumMidiChannel == Ch)
            InsertEventAfter(Track, Head, NewWorkMeta(Pool, AllocationMessage(Song, AllocPlain), 4, "QV13_dr.2 10"));
        if (DrumsThirdForced() && DrumsThirdForm->DrumMidiChannel == Ch)
            InsertEventAfter(Track, Head, NewWorkMeta(Pool, AllocationMessage(Song, AllocPlain), 4, "QV13_dr.3 10"));
        const int Port = ChannelPort(Ch);
        if (Song.AutoSysex && Port != 0 && Pending.Take(Port))
            InsertEventAfter(Track, Head->NextEvent, NewResetSysex(Song, Pool, Port));
    }
}

// The song-name event takes the name of the target file; the only change a save makes to the song.
void RenameSongForSave(PtrMidiEvent SongName, const QString& NewFileName)
{
    if (!SongName)
        return;
    QString Name = FileNamePart(NewFileName);
    if (Name.toLower().contains(".mid"))
        Name.chop(4);
    SongName->Meta = EncodeCp1252(Name);
    SongName->DLength = static_cast<std::int32_t>(SongName->Meta.size());
}

// ---- Format 1: channel-split mode ----

const int ChannelSplitTracks = 18;   // 0 tempo and metre, 1-16 channels, 17 SysEx

// Working track of a song event in channel-split mode; -1 when the event is not written.
int DistributionTarget(const TSongFields& Song, const TypMidiEvent& E)
{
    const std::uint8_t Command = E.Command;
    if (Command >= 0x80 && Command <= 0xEF)
        return (Command & 0x0F) + 1;
    if (Command == 0xF0 || Command == 0xF7)
        return SysexTargetTrack(Song);
    if (Command != 0xFF)
        return -1;
    switch (E.MType) {
    case 75:
    case 81:
    case 84:
    case 88:
    case 89:
        return 0;
    case 3:
    case 47:
        return -1;
    case 4: {
        // A channel prefix in an instrument name sends it to that channel's track.
        const QString Text = DecodeCp1252(E.Meta);
        if (!Text.startsWith("ch.", Qt::CaseInsensitive))
            return 1;
        const int Blank = Text.indexOf(' ');
        if (Blank < 0)
            return 1;
        bool Ok = false;
        const int Channel = Text.mid(3, Blank - 3).toInt(&Ok);
        return Ok && Channel >= 1 && Channel <= 16 ? Channel : 1;
    }
    default:
        return 1;
    }
}

void BuildChannelTracks(TSongFields& Song, TEventPool& Pool, std::vector<TMyTrack>& Work, const QString& NewFileName,
                        TPortPending& Pending)
{
    Work.resize(ChannelSplitTracks);
    const int Last = Song.SysexsOnExtraTrack ? 17 : 16;
    const bool Tags = Song.MultiMidi && Song.MidiRouteElements >= 2;
    const bool ChannelNames = Tags && SomeChannelOnOtherPort();
    if (Tags && Song.AutoSysex)
        Pending.SetAll();
    const QString Alloc = AllocationMessage(Song, Alloc1066);
    const QString Alloc3 = AllocationMessage(Song, Alloc1003);
    const QString AllocTag = AllocationMessage(Song, AllocPlain);

    std::vector<PtrMidiEvent> NameEvents(ChannelSplitTracks, nullptr);
    for (int T = 0; T <= Last; ++T) {
        TMyTrack& Track = Work[T];
        AppendEvent(Track, NewWorkPort(Pool, Alloc));
        QString Name;
        if (T == 0) {
            Name = FileNamePart(NewFileName);
            const int At = Name.indexOf(".mid", 0, Qt::CaseInsensitive);
            if (At >= 0)
                Name.remove(At, 4);
        } else if (T == 17) {
            Name = "Sysexs";
        }
        NameEvents[T] = NewWorkMeta(Pool, Alloc3, 3, EncodeCp1252(Name));
        AppendUncounted(Track, NameEvents[T]);
        Track.TrkPatchNumber = -1;
        if (T < 1 || T > 16 || !Tags)
            continue;
        const int Ch = T - 1;
        if (ChannelNames)
            AppendEvent(Track, NewWorkMeta(Pool, Alloc3, 4, ChannelTag(Song, Ch, "QV13")));
        if (DrumsSecForced())
            AppendUncounted(Track, NewWorkMeta(Pool, AllocTag, 4, "QV13_dr.2 10"));
        if (DrumsThirdForced())
            AppendUncounted(Track, NewWorkMeta(Pool, AllocTag, 4, "QV13_dr.3 10"));
        const int Port = ChannelPort(Ch);
        if (Song.AutoSysex && Port != 0 && Pending.Take(Port))
            AppendEvent(Track, NewResetSysex(Song, Pool, Port));
    }

    // Songs tracks may hold one channel's events in several lists; each copy goes in at its
    // position, so a channel track is never written out of time.
    for (int S = 0; S < SongTrackCount(Song); ++S) {
        PtrMidiEvent E = Song.MidiTrack[S].TrkFirstEvent;
        if (E && E->MType == 33)
            E = E->NextEvent;
        for (; E; E = E->NextEvent) {
            if (E->DLength <= 0)
                continue;
            int T = DistributionTarget(Song, *E);
            if (T < 0 || T > Last)
                continue;
            // Texts, markers and lyrics belong to no channel: they must not go with an unused one.
            if (!IsChannelMessage(*E) && !ChannelTrackWritten(Song, T))
                T = 0;
            TMyTrack& Track = Work[T];
            InsertEventByPosition(Track, CopyForSave(Pool, *E, Alloc));
            if ((E->Command & 0xF0) == 0xC0 && Song.MidiData[E->Channel()].Active && Track.TrkPatchNumber == -1)
                Track.TrkPatchNumber = static_cast<std::int8_t>(E->Value[1] & 0x7F);
        }
    }

    for (int T = 0; T <= Last; ++T) {
        TMyTrack& Track = Work[T];
        if (Track.TrkPatchNumber >= 0 && T >= 1) {
            NameEvents[T]->Meta = EncodeCp1252(Song.PatchName(T - 1));
            NameEvents[T]->DLength = static_cast<std::int32_t>(NameEvents[T]->Meta.size());
        }
        if (!IsEndOfTrack(*Track.TrkLastEvent))
            AppendEvent(Track, NewWorkEndOfTrack(Song, Pool, Alloc));
    }
}

// A channel track is written only when it got something beyond its frame and its channel is in
// use (channel 1 also for the song's lyrics); the SysEx track whenever it got something.
std::vector<const TMyTrack*> ChannelTracksToWrite(const TSongFields& Song, const std::vector<TMyTrack>& Work)
{
    std::vector<const TMyTrack*> Written{&Work[0]};
    const int Last = Song.SysexsOnExtraTrack ? 17 : 16;
    for (int T = 1; T <= Last; ++T) {
        if (Work[T].TrkEventCounter < 3)
            continue;
        if (ChannelTrackWritten(Song, T))
            Written.push_back(&Work[T]);
    }
    return Written;
}

// ---- Format 0 ----

void BuildFormat0Head(const TSongFields& Song, TEventPool& Pool, TMyTrack& Mixed, const QString& NewFileName)
{
    const QString Alloc = AllocationMessage(Song, AllocPlain);
    AppendEvent(Mixed, NewWorkPort(Pool, Alloc));
    if (Song.InsertSongName) {
        std::string Name = EncodeCp1252(FileNamePart(NewFileName));
        Name.resize(Name.size() > 4 ? Name.size() - 4 : 0);
        AppendEvent(Mixed, NewWorkMeta(Pool, Alloc, 3, Name));
    }
    if (Song.MultiMidi && Song.MidiRouteElements >= 2) {
        if (SomeChannelOnOtherPort())
            for (int Ch = 0; Ch < 16; ++Ch)
                AppendEvent(Mixed, NewWorkMeta(Pool, Alloc, 4, ChannelTag(Song, Ch, "QVXII")));
        if (DrumsSecForced())
            AppendEvent(Mixed, NewWorkMeta(Pool, Alloc, 4, "QVXII_dr.2 10"));
        if (DrumsThirdForced())
            AppendEvent(Mixed, NewWorkMeta(Pool, Alloc, 4, "QVXII_dr.3 10"));
    }
    AppendEvent(Mixed, NewWorkEndOfTrack(Song, Pool, Alloc));
}

// Mixes the song's tracks into Mixed by position: at one tick the head events come first, then
// track 0's events, then track 1's and so on. Returns the order message of a track whose events
// are out of position order.
QString MixdownTracks(const TSongFields& Song, PtrMidiEvent SongName, TEventPool& Pool, TMyTrack& Mixed)
{
    const QString Alloc = AllocationMessage(Song, AllocPlain);
    const bool FromFormat0 = Song.MidiFileFormat == 0;
    bool CopyrightTaken = false;
    for (int T = 0; T < SongTrackCount(Song); ++T) {
        const TMyTrack& Source = Song.MidiTrack[T];
        if (T != 0 && Source.TrkEventCounter < 3)
            continue;

        // The track's own frame and names at its head are not mixed in; one copyright notice is.
        const auto Leading = [&](const TypMidiEvent& E) {
            if (FromFormat0)
                return IsPortMetaEvent(E) || (Song.InsertSongName && &E == SongName);
            if (!IsMetaEvent(E))
                return false;
            return E.MType == 3 || E.MType == 4 || E.MType == 32 || E.MType == 33 || (E.MType == 2 && CopyrightTaken);
        };
        PtrMidiEvent S = Source.TrkFirstEvent;
        while (S && Leading(*S))
            S = S->NextEvent;
        if (!FromFormat0 && S && IsMetaEvent(*S) && S->MType == 2)
            CopyrightTaken = true;

        PtrMidiEvent Pred = Mixed.TrkFirstEvent;
        while (Pred->NextEvent && IsPortMetaEvent(*Pred->NextEvent))
            Pred = Pred->NextEvent;
        PtrMidiEvent Cursor = Pred->NextEvent;
        for (; S && !IsEndOfTrackMeta(*S); S = S->NextEvent) {
            while (Cursor && Cursor->Position <= S->Position
                   && !(IsEndOfTrackMeta(*Cursor) && Cursor->Position == S->Position)) {
                Pred = Cursor;
                Cursor = Cursor->NextEvent;
            }
            // Past the song's end: the rest of the track is not written.
            if (!Cursor)
                break;
            if (IsMetaEvent(*S) && (S->DLength == 0 || (S->MType == 4 && S->Meta.starts_with("ch."))))
                continue;
            const PtrMidiEvent Copy = CopyForSave(Pool, *S, Alloc);
            InsertEventBefore(Mixed, Cursor, Copy);
            Pred = Copy;
            if (S->NextEvent && S->NextEvent->Position < S->Position)
                return OrderMessage("F0-Mixdown: Falsches Event bei Position ", *S);
        }
    }
    return {};
}
}

TMidiFunctions::TSaveResult TMidiFunctions::SaveToFileFormat1(const QString& NewFileName, bool SavingProject)
{
    const bool TrackCopy = Song.MidiFileOrgFormat == 1;
    TEventPool Pool;   // the working events, freed when the save ends
    ReportProgress(0);
    std::vector<TMyTrack> Work;
    std::vector<int> TrackOrder;   // song track written at each place
    QString OrderError;
    {
        TSongLockGuard Lock(Song.SongLock);
        TPortPending Pending(Song.MidiRouteElements);
        if (TrackCopy) {
            RenameSongForSave(SongNameMidiEvent, NewFileName);
            BuildTrackCopies(Song, Pool, Work);
            AddTrackCopyTags(Song, Pool, Work, Pending);
        } else {
            BuildChannelTracks(Song, Pool, Work, NewFileName, Pending);
        }
        for (const TMyTrack& Track : Work)
            AdjustNotes(Song, Track.TrkFirstEvent);
        TrackOrder = RedirectAndOrderTracks(Work);
        OrderError = MergeDspSysexList(Work, TrackCopy ? TSaveMode::TrackCopy : TSaveMode::ChannelSplit, Pool);
    }
    if (!OrderError.isEmpty())
        return OrderFailure(OrderError);

    std::vector<const TMyTrack*> Written;
    if (TrackCopy)
        for (const TMyTrack& Track : Work)
            Written.push_back(&Track);
    else
        Written = ChannelTracksToWrite(Song, Work);

    TEncodeOptions Options = SongEncodeOptions(Song);
    if (TrackCopy) {
        Options.BadTypeText = Song.Tr("Fehler bei der kodierung der MidiDatei!", "Error coding midifile!");
        Options.BadCommandText = [this](int Command) {
            return Song.Tr("Fehler bei der kodierung der MidiDatei: " + QString::number(Command), "Error coding midifile!");
        };
    } else {
        Options.BadTypeText = Song.Tr("Fehler bei der Kodierung der MidiDatei!", "Error coding the midifile!");
        Options.BadCommandText = [Text = Options.BadTypeText](int) { return Text; };
    }

    // The chunk count is patched in at the end; a count above 255 cannot be stored.
    ReportProgress(40);
    AByte Buffer = EncodeFile(Song, 1, 0x12, Written, Options, *this);
    std::size_t Chunks = Written.size();
    // Only a song written track by track carries the project chunk: the tracks editor's layout
    // belongs to the song's own tracks.
    if (SavingProject && TrackCopy) {
        AppendProjectChunk(Buffer, TrackOrder);
        ++Chunks;
    }
    Buffer[11] = CheckedCast<std::uint8_t>(Chunks);

    const QString Q = "\"" + NewFileName + "\"";
    TFileMessages Messages;
    Messages.ShortWrite = [&](std::int64_t W, std::int64_t S) {
        return Song.Tr("Beim Speichern der Datei " + Q + " sind nur " + QString::number(W) + " aus " + QString::number(S)
                           + " Bytes gespeichert",
                       "Error saving the midifile " + Q + "\rThere were only " + QString::number(W) + " from "
                           + QString::number(S) + (TrackCopy ? " bytes saved" : " Bytes saved"));
    };
    Messages.WriteError = Song.Tr("Fehler beim Schreiben der Datei " + Q, "Error writing the midifile " + Q);
    Messages.OpenError = Song.Tr("Fehler: Schreibvorgang der Datei " + Q + " konnnte nicht eingeleitet werden!",
                                 "Error saving the midifile " + Q + "!");
    Messages.ReadOnlyError = Song.Tr("Fehler: Schreibschutz der Datei " + Q + " konnnte nicht entfernt werden!",
                                     TrackCopy ? "Error removing read only flag for the midifile " + Q + "!"
                                               : "Error removing read only flag for midifile " + Q + "!");
    const auto Result = WriteSongFile(Song, NewFileName, Buffer, {}, Messages);
    ReportProgress(100);
    return Result;
}

TMidiFunctions::TSaveResult TMidiFunctions::SaveToFileFormat0(const QString& NewFileName)
{
    TEventPool Pool;   // the mixed track's events, freed when the save ends
    ReportProgress(0);
    std::vector<TMyTrack> Work(1);
    TMyTrack& Mixed = Work[0];
    QString OrderError;
    {
        TSongLockGuard Lock(Song.SongLock);
        BuildFormat0Head(Song, Pool, Mixed, NewFileName);
        OrderError = MixdownTracks(Song, SongNameMidiEvent, Pool, Mixed);
        if (OrderError.isEmpty()) {
            AdjustNotes(Song, Mixed.TrkFirstEvent, Mixed.TrkLastEvent);
            RedirectChannels(Mixed.TrkFirstEvent);
            OrderError = MergeDspSysexList(Work, TSaveMode::Format0, Pool);
        }
    }
    if (!OrderError.isEmpty())
        return OrderFailure(OrderError);

    TEncodeOptions Options = SongEncodeOptions(Song);
    Options.BadTypeText = Song.Tr("Fehler bei der Kodierung der MidiDatei!", "Error coding the midi file!");
    Options.BadCommandText = [Text = Options.BadTypeText](int) { return Text; };
    ReportProgress(40);
    const AByte Buffer = EncodeFile(Song, 0, 1, {&Mixed}, Options, *this);

    const std::size_t ExtraCount = std::min(static_cast<std::size_t>(std::max(ExtraSize, 0)), ExtraData.size());
    const std::span<const std::uint8_t> Extra(ExtraData.data(), ExtraCount);

    const QString Q = "\"" + NewFileName + "\"";
    const auto Short = [&](std::int64_t W, std::int64_t S, const char* German, const char* English) {
        return Song.Tr("Beim Speichern der Datei " + Q + " sind nur " + QString::number(W) + " aus " + QString::number(S)
                           + German,
                       "Error saving the midi file " + Q + "\rThere were only " + QString::number(W) + " from "
                           + QString::number(S) + English);
    };
    TFileMessages Messages;
    Messages.ShortWrite = [&](std::int64_t W, std::int64_t S) { return Short(W, S, " Bytes gespeichert", " bytes saved"); };
    Messages.ShortExtra = [&](std::int64_t W, std::int64_t S) {
        return Short(W, S, " Extra-Bytes gespeichert", " extra-bytes saved");
    };
    Messages.WriteError = Song.Tr("Fehler beim Schreiben der Datei " + Q, "Error writing the midi file " + Q);
    Messages.OpenError = Song.Tr("Fehler: Schreibvorgang der Datei " + Q + " konnnte nicht eingeleitet werden!",
                                 "Error rewriting the midi file " + Q + "!");
    Messages.ReadOnlyError = Song.Tr("Fehler: Schreibschutz der Datei " + Q + " konnnte nicht entfernt werden!",
                                     "Error removing read only flag for the midi file " + Q + "!");
    const auto Result = WriteSongFile(Song, NewFileName, Buffer, Extra, Messages);
    ReportProgress(100);
    return Result;
}
