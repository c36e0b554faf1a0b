#include "WriterSupport.h"

#include <QFile>
#include <algorithm>
#include <tuple>

namespace {
struct TCursor
{
    const TBytes& Data;
    std::size_t Pos = 0;
    bool Ok = true;

    std::uint8_t Byte()
    {
        if (Pos >= Data.size()) {
            Ok = false;
            return 0;
        }
        return Data[Pos++];
    }
    std::uint32_t Big(int Count)
    {
        std::uint32_t V = 0;
        for (int I = 0; I < Count; ++I)
            V = (V << 8) | Byte();
        return V;
    }
    std::uint32_t VarLen()
    {
        std::uint32_t V = 0;
        for (int I = 0; I < 5; ++I) {
            const std::uint8_t B = Byte();
            V = (V << 7) | (B & 0x7F);
            if (!(B & 0x80))
                return V;
        }
        Ok = false;
        return V;
    }
    TBytes Take(std::size_t Count)
    {
        if (Pos + Count > Data.size()) {
            Ok = false;
            Count = Data.size() - Pos;
        }
        TBytes Out(Data.begin() + static_cast<long>(Pos), Data.begin() + static_cast<long>(Pos + Count));
        Pos += Count;
        return Out;
    }
};

std::vector<TFileEvent> ParseTrack(const TBytes& Chunk, int Track)
{
    std::vector<TFileEvent> Events;
    TCursor C{Chunk};
    int Tick = 0;
    std::uint8_t Running = 0;
    while (C.Ok && C.Pos < Chunk.size()) {
        Tick += static_cast<int>(C.VarLen());
        TFileEvent E{Track, Tick, {}};
        std::uint8_t Status = C.Byte();
        if (Status < 0x80) {
            EXPECT_NE(Running, 0) << "data byte without running status at " << C.Pos;
            --C.Pos;
            Status = Running;
        }
        E.Bytes.push_back(Status);
        if (Status == 0xFF) {
            E.Bytes.push_back(C.Byte());
            const TBytes Data = C.Take(C.VarLen());
            E.Bytes.insert(E.Bytes.end(), Data.begin(), Data.end());
            Running = 0;
        } else if (Status == 0xF0 || Status == 0xF7) {
            const TBytes Data = C.Take(C.VarLen());
            E.Bytes.insert(E.Bytes.end(), Data.begin(), Data.end());
            Running = 0;
        } else if (Status >= 0xF8) {
            Running = 0;
        } else {
            Running = Status;
            const int Kind = Status & 0xF0;
            E.Bytes.push_back(C.Byte());
            if (Kind != 0xC0 && Kind != 0xD0)
                E.Bytes.push_back(C.Byte());
            for (std::size_t I = 1; I < E.Bytes.size(); ++I)
                EXPECT_LT(E.Bytes[I], 0x80) << "data byte above 127";
        }
        Events.push_back(E);
    }
    EXPECT_TRUE(C.Ok) << "track chunk cut short";
    return Events;
}
}

std::vector<TFileEvent> TParsedFile::Find(const TBytes& Prefix) const
{
    std::vector<TFileEvent> Found;
    for (const auto& Track : Tracks)
        for (const auto& E : Track)
            if (E.Bytes.size() >= Prefix.size() && std::equal(Prefix.begin(), Prefix.end(), E.Bytes.begin()))
                Found.push_back(E);
    return Found;
}

TParsedFile ParseSmf(const TBytes& File)
{
    TParsedFile Out;
    TCursor C{File};
    EXPECT_EQ(Text(C.Take(4)), "MThd");
    EXPECT_EQ(C.Big(4), 6u);
    Out.Format = static_cast<int>(C.Big(2));
    Out.TrackCount = static_cast<int>(C.Big(2));
    Out.Division = static_cast<int>(C.Big(2));
    for (int T = 0; T < Out.TrackCount && C.Ok; ++T) {
        EXPECT_EQ(Text(C.Take(4)), "MTrk");
        const std::uint32_t Length = C.Big(4);
        Out.Tracks.push_back(ParseTrack(C.Take(Length), T));
    }
    EXPECT_TRUE(C.Ok) << "file cut short";
    Out.After = C.Take(File.size() - std::min(C.Pos, File.size()));
    return Out;
}

TBytes SampleFormat1Song()
{
    return TSmfBuilder(480, 1)
        .Track(TTrackBytes()
                   .Meta(0, 0x03, "Song")
                   .Meta(0, 0x02, "(c) Someone")
                   .Meta(0, 0x51, "\x07\xA1\x20")
                   .Meta(0, 0x58, std::string("\x04\x02\x18\x08", 4))
                   .Meta(960, 0x06, "Verse")
                   .Meta(0, 0x51, "\x06\x1A\x80")
                   .End(960))
        .Track(TTrackBytes()
                   .Meta(0, 0x03, "Piano")
                   .Sysex(0, {0x7E, 0x7F, 0x09, 0x01, 0xF7})
                   .Ev(0, {0xC0, 5})
                   .Ev(0, {0xB0, 7, 100})
                   .Ev(0, {10, 64})   // running status
                   .Meta(0, 0x05, "Hel_lo")
                   .Ev(0, {0x90, 60, 100})
                   .Ev(0, {64, 90})
                   .Ev(480, {0x90, 60, 0})   // note-on with velocity 0: a note-off
                   .Ev(0, {0x80, 64, 40})
                   .Ev(10, {0xE0, 0, 0x50})
                   .Ev(10, {0xD0, 33})
                   .End(100))
        .Track(TTrackBytes()
                   .Sysex(10, {0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7})
                   .Ev(0, {0x99, 36, 120})
                   .Ev(240, {0x89, 36, 0})
                   .Ev(200000, {0xA9, 36, 5})   // a long pause: a three-byte delta
                   .End(0))
        .Bytes();
}

TBytes Bytes(const std::string& S)
{
    return TBytes(S.begin(), S.end());
}

void ExpectSameLayout(const TMyTrack& Expected, const TMyTrack& Actual)
{
    EXPECT_EQ(Actual.TrkName, Expected.TrkName);
    EXPECT_EQ(Actual.TrkMidiIndex, Expected.TrkMidiIndex);
    EXPECT_EQ(Actual.TE_TrackHeight, Expected.TE_TrackHeight);
    EXPECT_EQ(Actual.TE_ClipsArrayElm, Expected.TE_ClipsArrayElm);
    ASSERT_EQ(Actual.TE_ClipsArray.size(), Expected.TE_ClipsArray.size());
    for (std::size_t K = 0; K < Expected.TE_ClipsArray.size(); ++K) {
        SCOPED_TRACE(K);
        const TClipsRec& X = Expected.TE_ClipsArray[K];
        const TClipsRec& Y = Actual.TE_ClipsArray[K];
        EXPECT_EQ(Y.Name, X.Name);
        EXPECT_EQ(std::tie(Y.PosBegin, Y.PosEnd, Y.BgrColor, Y.NoteColor, Y.Mute, Y.Transponierung, Y.Velocity),
                  std::tie(X.PosBegin, X.PosEnd, X.BgrColor, X.NoteColor, X.Mute, X.Transponierung, X.Velocity));
    }
}

std::string Text(const TBytes& B)
{
    return std::string(B.begin(), B.end());
}

WriterFixture::WriterFixture()
{
    MidiPlayer = Player.get();
    DrumsSecForm = &DrumsSec;
    DrumsThirdForm = &DrumsThird;
    Song->SourceTimeBase = 480;
    Song->MaxSongPosition = 1920;
    Song->MidiFileFormat = 1;
    Song->MidiFileOrgFormat = 1;
}

WriterFixture::~WriterFixture()
{
    MidiPlayer = nullptr;
    DrumsSecForm = nullptr;
    DrumsThirdForm = nullptr;
    Functions.reset();
    Song->ClearMidiMemory();
}

TMyTrack& WriterFixture::AddTrack(std::initializer_list<PtrMidiEvent> Events, int MidiIndex)
{
    TMyTrack& T = Song->MidiTrack.emplace_back();
    AppendEvent(T, NewMetaEvent(Song->EventPool, 0, 33, std::string(1, '\0')));
    for (PtrMidiEvent E : Events)
        AppendEvent(T, E);
    PtrMidiEvent End = NewMetaEvent(Song->EventPool, Song->MaxSongPosition, 47, {});
    AppendEvent(T, End);
    T.TrkMidiIndex = static_cast<std::int8_t>(MidiIndex);
    Song->NumberOfSourceTracks = static_cast<std::int32_t>(Song->MidiTrack.size());
    return T;
}

PtrMidiEvent WriterFixture::Ch(int Position, std::uint8_t Command, std::uint8_t Data1, std::uint8_t Data2)
{
    return NewChannelEvent(Song->EventPool, Position, Command, Data1, Data2);
}

PtrMidiEvent WriterFixture::Meta(int Position, std::int8_t Type, const std::string& Data)
{
    return NewMetaEvent(Song->EventPool, Position, Type, Data);
}

PtrMidiEvent WriterFixture::Sysex(int Position, const std::string& Data)
{
    return NewSysexEvent(Song->EventPool, Position, Data);
}

TBytes WriterFixture::Save1(const QString& Name, bool Project)
{
    EXPECT_TRUE(Functions->SaveToFileFormat1(Path(Name), Project));
    return ReadFile(Path(Name));
}

TBytes WriterFixture::Save0(const QString& Name)
{
    EXPECT_TRUE(Functions->SaveToFileFormat0(Path(Name)));
    return ReadFile(Path(Name));
}

TBytes WriterFixture::ReadFile(const QString& Path)
{
    QFile F(Path);
    if (!F.open(QIODevice::ReadOnly))
        return {};
    const QByteArray A = F.readAll();
    return TBytes(A.begin(), A.end());
}

void WriterFixture::WriteFile(const QString& Path, const TBytes& Data)
{
    QFile F(Path);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(reinterpret_cast<const char*>(Data.data()), static_cast<qint64>(Data.size()));
}
