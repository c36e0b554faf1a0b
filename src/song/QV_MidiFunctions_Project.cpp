// Project data: the "MPrj" chunk that carries the tracks editor's view and every track's height,
// MIDI index, name and clips behind the track chunks of a format 1 file, its text read back into
// the tracks, and the default, automatic and spanning clips of tracks without a project.
#include "QV_MidiFunctions.h"

#include "QV_SaveSupport.h"
#include "QV_SongFields.h"
#include "editors/QV_TracksEditor.h"
#include "platform/Checked.h"
#include "platform/CodePage.h"

#include <QScrollBar>
#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

const char* const MagicLine = "Sonavira Project Data v1.0";
const char* const MagicPrefix = "Sonavira Project Data";

int SongTrackCount(const TSongFields& Song)
{
    return std::clamp(Song.NumberOfSourceTracks, 0, static_cast<int>(Song.MidiTrack.size()));
}

// A line break inside a name would split the line on reading and shift every later line off its
// key, so names are written on one line.
QString OneLine(QString Text)
{
    Text.replace('\r', ' ');
    Text.replace('\n', ' ');
    return Text;
}

// Every track's written MIDI channel: a track of one channel carries the channel its slot plays
// on, as its events in the file do.
int WrittenMidiIndex(int MidiIndex)
{
    return MidiIndex >= 0 && MidiIndex <= 15 ? ChannelOutChannel(MidiIndex) : MidiIndex;
}

AByte VarLenBytes(std::uint32_t Value)
{
    AByte Groups{static_cast<std::uint8_t>(Value & 0x7F)};
    while ((Value >>= 7) != 0)
        Groups.insert(Groups.begin(), static_cast<std::uint8_t>((Value & 0x7F) | 0x80));
    return Groups;
}

// Splits at CR LF, a lone CR and a lone LF; a break after the last line adds no empty line.
QStringList SplitLines(const QString& Text)
{
    QStringList Lines;
    QString Line;
    for (qsizetype I = 0; I < Text.size(); ++I) {
        const QChar C = Text[I];
        if (C == '\r' || C == '\n') {
            Lines << Line;
            Line.clear();
            if (C == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n')
                ++I;
        } else {
            Line += C;
        }
    }
    if (!Line.isEmpty())
        Lines << Line;
    return Lines;
}

// Reads the project text line by line, each key only on the line where it is expected.
class TProjectTextReader
{
public:
    explicit TProjectTextReader(const QStringList& Lines) : FLines(Lines) {}

    const QString& Line(int Index) const
    {
        if (Index < 0 || Index >= FLines.size())
            throw EMidiError(QString("List index out of bounds (%1)").arg(Index));
        return FLines[Index];
    }

    // The text after Key, or nothing when the line does not begin with it.
    std::optional<QString> Text(int Index, const QString& Key) const
    {
        const QString& L = Line(Index);
        if (!L.startsWith(Key))
            return std::nullopt;
        return L.mid(Key.size());
    }

    // A signed 32-bit number; -1 when the line does not begin with Key.
    std::int32_t Number(int Index, const QString& Key) const
    {
        const std::optional<QString> Value = Text(Index, Key);
        if (!Value)
            return -1;
        return static_cast<std::int32_t>(Integer(*Value, INT32_MIN, INT32_MAX));
    }

    // A colour, written as an unsigned 32-bit number; -1 when the line does not begin with Key.
    // Other negative values are refused.
    std::int64_t Colour(int Index, const QString& Key) const
    {
        const std::optional<QString> Value = Text(Index, Key);
        if (!Value)
            return -1;
        const std::int64_t V = Integer(*Value, INT32_MIN, UINT32_MAX);
        if (V < -1)
            throw ERangeError("Range check error");
        return V;
    }

private:
    const QStringList& FLines;

    static std::int64_t Integer(const QString& Value, std::int64_t Min, std::int64_t Max)
    {
        bool Ok = false;
        const qlonglong V = Value.toLongLong(&Ok, 10);
        // Only a sign and decimal digits: no blanks around, no empty value.
        const bool Plain = Ok && !Value.isEmpty() && !Value.front().isSpace() && !Value.back().isSpace();
        if (!Plain || V < Min || V > Max)
            throw EMidiError(QString("'%1' is not a valid integer value").arg(Value));
        return V;
    }
};

// The first tick of a measure (from 1), or nothing when the tempo map cannot place it.
std::optional<int> FirstTickOfMeasure(const TSongFields& Song, int Measure)
{
    try {
        const int Tick = Song.MTCToSongPosition(Measure, 1, 0);
        if (Tick >= 0)
            return Tick;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// The measure that holds a tick; 1 when the tempo map cannot answer.
int MeasureOf(const TSongFields& Song, int Tick)
{
    int Measure = 0;
    int Beat = 0;
    if (!Song.GetMeasureBeatFromSongPos(Tick, Measure, Beat) || Measure < 1)
        return 1;
    return Measure;
}

// The last tick of the measure that holds Tick.
int LastTickOfMeasureAt(const TSongFields& Song, int Tick)
{
    const std::optional<int> Next = FirstTickOfMeasure(Song, MeasureOf(Song, Tick) + 1);
    return Next ? *Next - 1 : Tick;
}

int FirstTickOfMeasureAt(const TSongFields& Song, int Tick)
{
    return FirstTickOfMeasure(Song, MeasureOf(Song, Tick)).value_or(Tick);
}

TClipsRec DefaultClip(const TSongFields& Song, int Track, int PosEnd)
{
    const TClipColors Colors = ClipColorsOfTrack(Track);
    TClipsRec Clip;
    Clip.BgrColor = Colors.Background;
    Clip.NoteColor = Colors.Notes;
    Clip.Name = Song.MidiTrack[Track].TrkName;
    Clip.PosBegin = 0;
    Clip.PosEnd = PosEnd;
    return Clip;
}

void SetClips(TMyTrack& Track, std::vector<TClipsRec> Clips)
{
    Track.TE_ClipsArray = std::move(Clips);
    Track.TE_ClipsArrayElm = static_cast<std::int32_t>(Track.TE_ClipsArray.size());
}

// The view written into a project: the editor's own while it shows the song; before it was
// opened for the song, what opening it would show.
TMidiFunctions::TProjectView CurrentView(const TSongFields& Song, const TMidiFunctions::TProjectView& Loaded)
{
    TMidiFunctions::TProjectView View;
    const TTracksEditorForm* TE = TracksEditorForm;
    if (TE && TE->Initialized) {
        View.ActivePos = TE->ActivePosition;
        View.QNWidth = TE->QNWidth;
        View.HScrPos = TE->HScrollBar->value();
        View.VScrPos = TE->VScrollBar->value();
        View.VZoomIdx = TE->VertZoomIndex;
        return View;
    }
    const auto Or = [](std::int32_t Value, std::int32_t Default) { return Value != -1 ? Value : Default; };
    View.ActivePos = Or(Loaded.ActivePos, 0);
    View.QNWidth = Or(Loaded.QNWidth, Song.TracksEditor_QNWidth);
    View.HScrPos = Or(Loaded.HScrPos, 1);
    View.VScrPos = Or(Loaded.VScrPos, 1);
    View.VZoomIdx = Or(Loaded.VZoomIdx, Song.TracksEditor_VertZoomIndex);
    return View;
}
}

const std::array<TClipColors, 32>& DefaultClipColors()
{
    static const std::array<TClipColors, 32> Table = [] {
        std::array<TClipColors, 32> T{};
        for (const QList<QByteArray>& Cells : ReadDataRows(QStringLiteral(":/song/data/DefaultClipColors.txt"), 3)) {
            bool Ok = false;
            const int Entry = Cells[0].trimmed().toInt(&Ok);
            if (!Ok || Entry < 1 || Entry > static_cast<int>(T.size()))
                continue;
            T[Entry - 1].Background = Cells[1].trimmed().toUInt(nullptr, 16);
            T[Entry - 1].Notes = Cells[2].trimmed().toUInt(nullptr, 16);
        }
        return T;
    }();
    return Table;
}

TClipColors ClipColorsOfTrack(int Track)
{
    const auto& Table = DefaultClipColors();
    const int Size = static_cast<int>(Table.size());
    return Table[static_cast<std::size_t>(((Track - 1) % Size + Size) % Size)];
}

// ---- Writing ----

QStringList TMidiFunctions::ProjectDataLines(const TProjectView& View, const std::vector<int>& TrackOrder) const
{
    const int Count = SongTrackCount(Song);
    QStringList L;
    L << MagicLine;
    L << "ActivePos=" + QString::number(View.ActivePos);
    L << "QNWidth=" + QString::number(View.QNWidth);
    L << "HScrPos=" + QString::number(View.HScrPos);
    L << "VScrPos=" + QString::number(View.VScrPos);
    L << "VZoomIdx=" + QString::number(View.VZoomIdx);
    L << "TrkCnt=" + QString::number(Count);
    for (int K = 1; K < Count; ++K) {
        const int Source = K < static_cast<int>(TrackOrder.size()) ? TrackOrder[K] : K;
        const TMyTrack& T = Song.MidiTrack[static_cast<std::size_t>(std::clamp(Source, 0, Count - 1))];
        const int Clips = std::clamp(T.TE_ClipsArrayElm, 0, static_cast<int>(T.TE_ClipsArray.size()));
        L << "TrkIdx=" + QString::number(K);
        L << "TrkHeight=" + QString::number(T.TE_TrackHeight);
        L << "TrkMidiIdx=" + QString::number(WrittenMidiIndex(T.TrkMidiIndex));
        L << "TrkName=" + OneLine(T.TrkName);
        L << "CAElm=" + QString::number(Clips);
        for (int C = 0; C < Clips; ++C) {
            const TClipsRec& Clip = T.TE_ClipsArray[static_cast<std::size_t>(C)];
            L << "CA_BC=" + QString::number(Clip.BgrColor);
            L << (Clip.Mute ? "CA_Mute=y" : "CA_Mute=n");
            L << "CA_Name=" + OneLine(Clip.Name);
            L << "CA_NC=" + QString::number(Clip.NoteColor);
            L << "CA_PB=" + QString::number(Clip.PosBegin);
            L << "CA_PE=" + QString::number(Clip.PosEnd);
            L << "CA_Trp=" + QString::number(Clip.Transponierung);
            L << "CA_Vel=" + QString::number(Clip.Velocity);
        }
    }
    return L;
}

AByte TMidiFunctions::ProjectChunk(const QStringList& Lines)
{
    QString Text;
    for (const QString& Line : Lines)
        Text += Line + "\r\n";
    const std::string Bytes = EncodeCp1252(Text);
    const AByte Prefix = VarLenBytes(CheckedCast<std::uint32_t>(Bytes.size()));
    const std::uint32_t N = CheckedCast<std::uint32_t>(Prefix.size() + Bytes.size());
    AByte Chunk{'M', 'P', 'r', 'j', static_cast<std::uint8_t>(N >> 24), static_cast<std::uint8_t>(N >> 16),
                static_cast<std::uint8_t>(N >> 8), static_cast<std::uint8_t>(N)};
    Chunk.insert(Chunk.end(), Prefix.begin(), Prefix.end());
    Chunk.insert(Chunk.end(), Bytes.begin(), Bytes.end());
    return Chunk;
}

void TMidiFunctions::AppendProjectChunk(AByte& Buffer, const std::vector<int>& TrackOrder)
{
    AByte Chunk;
    {
        TSongLockGuard Lock(Song.SongLock);
        // A project saved before the editor was opened keeps the loaded layout; a damaged text
        // must not stop the save, which then writes what the tracks hold.
        try {
            RestoreTracksEditorClipsUnlocked();
        } catch (const std::exception&) {
        }
        Chunk = ProjectChunk(ProjectDataLines(CurrentView(Song, ProjectView), TrackOrder));
    }
    Buffer.insert(Buffer.end(), Chunk.begin(), Chunk.end());
}

// ---- Reading ----

void TMidiFunctions::ReadProjectChunk(std::span<const std::uint8_t> Data, bool SplitByChannel)
{
    ProjectSourceData.clear();
    if (SplitByChannel)
        return;
    // The length prefix ends with its first byte below 80 hex; the text runs to the chunk's end.
    std::size_t Start = 0;
    while (Start < Data.size() && Data[Start] >= 0x80)
        ++Start;
    if (Start >= Data.size())
        return;
    const auto* Text = reinterpret_cast<const char*>(Data.data() + Start + 1);
    ProjectSourceData = SplitLines(DecodeCp1252(std::string_view(Text, Data.size() - Start - 1)));
}

TMidiFunctions::TProjectView TMidiFunctions::RestoreTracksEditorClips()
{
    TSongLockGuard Lock(Song.SongLock);
    return RestoreTracksEditorClipsUnlocked();
}

TMidiFunctions::TProjectView TMidiFunctions::RestoreTracksEditorClipsUnlocked()
{
    Q_ASSERT(SongLockHeldHere(&Song.SongLock));
    if (Song.TE_ClipsMade)
        return ProjectView;
    ProjectView = {};
    if (!ProjectSourceData.isEmpty()) {
        ProjectView = RestoreProjectDataUnlocked();
    } else if (Song.TracksEditor_AutoClips) {
        for (int T = 1; T < SongTrackCount(Song); ++T)
            MakeAutoClipsUnlocked(T);
    } else {
        MakeDefaultClipsUnlocked();
    }
    Song.TE_ClipsMade = true;
    return ProjectView;
}

TMidiFunctions::TProjectView TMidiFunctions::RestoreProjectData()
{
    TSongLockGuard Lock(Song.SongLock);
    return RestoreProjectDataUnlocked();
}

TMidiFunctions::TProjectView TMidiFunctions::RestoreProjectDataUnlocked()
{
    Q_ASSERT(SongLockHeldHere(&Song.SongLock));
    TProjectView View;
    const TProjectTextReader R(ProjectSourceData);
    if (!R.Line(0).startsWith(MagicPrefix))
        return View;
    View.ActivePos = R.Number(1, "ActivePos=");
    View.QNWidth = R.Number(2, "QNWidth=");
    View.HScrPos = R.Number(3, "HScrPos=");
    View.VScrPos = R.Number(4, "VScrPos=");
    View.VZoomIdx = R.Number(5, "VZoomIdx=");
    const int Count = SongTrackCount(Song);
    if (R.Number(6, "TrkCnt=") != Song.NumberOfSourceTracks || Count != Song.NumberOfSourceTracks)
        return View;

    int Cursor = 6;
    int J = 1;
    for (int Repeat = 1; Repeat < Count; ++Repeat, ++J) {
        if (R.Number(++Cursor, "TrkIdx=") != J)
            continue;
        TMyTrack& Track = Song.MidiTrack[static_cast<std::size_t>(J)];
        if (const std::int32_t Height = R.Number(++Cursor, "TrkHeight="); Height != -1)
            Track.TE_TrackHeight = Height;
        if (const std::int32_t MidiIndex = R.Number(++Cursor, "TrkMidiIdx="); MidiIndex != -1)
            Track.TrkMidiIndex = CheckedCast<std::int8_t>(MidiIndex);
        if (const std::optional<QString> Name = R.Text(++Cursor, "TrkName="); Name && !Name->isEmpty())
            Track.TrkName = *Name;
        const std::int32_t Clips = R.Number(++Cursor, "CAElm=");
        if (Clips == -1)
            continue;
        if (Clips < 0)
            throw ERangeError("Range check error");
        Track.TE_ClipsArray.resize(static_cast<std::size_t>(Clips));
        Track.TE_ClipsArrayElm = Clips;
        for (TClipsRec& Clip : Track.TE_ClipsArray) {
            if (const std::int64_t C = R.Colour(++Cursor, "CA_BC="); C != -1)
                Clip.BgrColor = static_cast<std::uint32_t>(C);
            const std::optional<QString> Mute = R.Text(++Cursor, "CA_Mute=");
            Clip.Mute = Mute && *Mute == "y";
            if (const std::optional<QString> Name = R.Text(++Cursor, "CA_Name="); Name && !Name->isEmpty())
                Clip.Name = *Name;
            if (const std::int64_t C = R.Colour(++Cursor, "CA_NC="); C != -1)
                Clip.NoteColor = static_cast<std::uint32_t>(C);
            for (auto [Key, Field] : {std::pair{"CA_PB=", &TClipsRec::PosBegin}, std::pair{"CA_PE=", &TClipsRec::PosEnd},
                                      std::pair{"CA_Trp=", &TClipsRec::Transponierung},
                                      std::pair{"CA_Vel=", &TClipsRec::Velocity}})
                if (const std::int32_t V = R.Number(++Cursor, Key); V != -1)
                    Clip.*Field = V;
        }
    }
    return View;
}

// ---- Clips without a project ----

void TMidiFunctions::MakeDefaultClips()
{
    TSongLockGuard Lock(Song.SongLock);
    MakeDefaultClipsUnlocked();
}

void TMidiFunctions::MakeDefaultClipsUnlocked()
{
    Q_ASSERT(SongLockHeldHere(&Song.SongLock));
    const int Count = SongTrackCount(Song);
    if (Count > 0)
        SetClips(Song.MidiTrack[0], {});
    for (int T = 1; T < Count; ++T)
        SetClips(Song.MidiTrack[static_cast<std::size_t>(T)], {DefaultClip(Song, T, Song.MaxSongPosition)});
}

void TMidiFunctions::MakeAutoClips(int Track)
{
    TSongLockGuard Lock(Song.SongLock);
    MakeAutoClipsUnlocked(Track);
}

void TMidiFunctions::MakeAutoClipsUnlocked(int Track)
{
    Q_ASSERT(SongLockHeldHere(&Song.SongLock));
    if (Track < 0 || Track >= SongTrackCount(Song))
        return;
    // A gap of more than four measures of the song's first metre (6/8 counted as 3/4) ends a clip.
    std::int64_t Gap = 4LL * Song.SourceTimeBase * 4;
    if (Song.TimeZoneElements > 0 && !Song.TimeZone.empty()) {
        const TTimeZone& Z = Song.TimeZone.front();
        Gap = 4LL * Song.SourceTimeBase * (Z.TS_Denominator == 8 ? Z.TS_Numerator / 2 : Z.TS_Numerator);
    }
    std::vector<TClipsRec> Clips{DefaultClip(Song, Track, 0)};
    const TMyTrack& T = Song.MidiTrack[static_cast<std::size_t>(Track)];
    for (PtrMidiEvent E = T.TrkFirstEvent; E && E->NextEvent; E = E->NextEvent) {
        const PtrMidiEvent F = E->NextEvent;
        if (std::int64_t(F->Position) - E->Position <= Gap)
            continue;
        Clips.back().PosEnd = LastTickOfMeasureAt(Song, E->Position);
        if (IsEndOfTrack(*F))
            continue;
        TClipsRec Next = DefaultClip(Song, Track, 0);
        Next.PosBegin = FirstTickOfMeasureAt(Song, F->Position);
        Clips.push_back(Next);
    }
    if (Clips.back().PosEnd == 0)
        Clips.back().PosEnd = Song.MaxSongPosition;
    SetClips(Song.MidiTrack[static_cast<std::size_t>(Track)], std::move(Clips));
}

void TMidiFunctions::MakeSpanningClip(int Track)
{
    TSongLockGuard Lock(Song.SongLock);
    MakeSpanningClipUnlocked(Track);
}

void TMidiFunctions::MakeSpanningClipUnlocked(int Track)
{
    Q_ASSERT(SongLockHeldHere(&Song.SongLock));
    if (Track < 0 || Track >= SongTrackCount(Song))
        return;
    const TMyTrack& T = Song.MidiTrack[static_cast<std::size_t>(Track)];
    PtrMidiEvent Last = T.TrkLastEvent;
    if (Last && IsEndOfTrack(*Last) && Last->PrevEvent)
        Last = Last->PrevEvent;
    TClipsRec Clip = DefaultClip(Song, Track, Song.MaxSongPosition);
    if (T.TrkFirstEvent && Last) {
        Clip.PosBegin = FirstTickOfMeasureAt(Song, T.TrkFirstEvent->Position);
        Clip.PosEnd = std::min(LastTickOfMeasureAt(Song, Last->Position), Song.MaxSongPosition);
    }
    SetClips(Song.MidiTrack[static_cast<std::size_t>(Track)], {Clip});
}
