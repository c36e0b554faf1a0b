#include "SmfBuilder.h"

namespace {
void Put32(TBytes& Out, std::uint32_t V)
{
    for (int S = 24; S >= 0; S -= 8)
        Out.push_back(static_cast<std::uint8_t>(V >> S));
}

void Put16(TBytes& Out, std::uint16_t V)
{
    Out.push_back(static_cast<std::uint8_t>(V >> 8));
    Out.push_back(static_cast<std::uint8_t>(V));
}

void PutLE32(TBytes& Out, std::uint32_t V)
{
    for (int S = 0; S < 32; S += 8)
        Out.push_back(static_cast<std::uint8_t>(V >> S));
}

void Append(TBytes& Out, const TBytes& In)
{
    Out.insert(Out.end(), In.begin(), In.end());
}
}

TBytes VarLen(std::uint32_t Value)
{
    TBytes Out;
    Out.push_back(Value & 0x7F);
    while (Value >>= 7)
        Out.insert(Out.begin(), static_cast<std::uint8_t>((Value & 0x7F) | 0x80));
    return Out;
}

TTrackBytes& TTrackBytes::Ev(std::uint32_t Delta, std::initializer_list<std::uint8_t> Bytes)
{
    Append(FData, VarLen(Delta));
    FData.insert(FData.end(), Bytes.begin(), Bytes.end());
    return *this;
}

TTrackBytes& TTrackBytes::Meta(std::uint32_t Delta, std::uint8_t Type, const std::string& Data)
{
    Append(FData, VarLen(Delta));
    FData.push_back(0xFF);
    FData.push_back(Type);
    Append(FData, VarLen(static_cast<std::uint32_t>(Data.size())));
    FData.insert(FData.end(), Data.begin(), Data.end());
    return *this;
}

TTrackBytes& TTrackBytes::Sysex(std::uint32_t Delta, const TBytes& Data)
{
    Append(FData, VarLen(Delta));
    FData.push_back(0xF0);
    Append(FData, VarLen(static_cast<std::uint32_t>(Data.size())));
    Append(FData, Data);
    return *this;
}

TTrackBytes& TTrackBytes::End(std::uint32_t Delta)
{
    return Meta(Delta, 0x2F, {});
}

TTrackBytes& TTrackBytes::Raw(const TBytes& Bytes)
{
    Append(FData, Bytes);
    return *this;
}

TSmfBuilder& TSmfBuilder::Track(const TTrackBytes& Track)
{
    TBytes Chunk{'M', 'T', 'r', 'k'};
    Put32(Chunk, static_cast<std::uint32_t>(Track.Data().size()));
    Append(Chunk, Track.Data());
    FTracks.push_back(Chunk);
    return *this;
}

TSmfBuilder& TSmfBuilder::Chunk(const std::string& Id, const TBytes& Data)
{
    FAfter.insert(FAfter.end(), Id.begin(), Id.end());
    Put32(FAfter, static_cast<std::uint32_t>(Data.size()));
    Append(FAfter, Data);
    return *this;
}

TSmfBuilder& TSmfBuilder::Trailing(const TBytes& Bytes)
{
    Append(FAfter, Bytes);
    return *this;
}

TBytes TSmfBuilder::Bytes() const
{
    TBytes Out{'M', 'T', 'h', 'd', 0, 0, 0, 6};
    Put16(Out, FFormat);
    Put16(Out, FCountSet ? FCount : static_cast<std::uint16_t>(FTracks.size()));
    Put16(Out, FDivision);
    for (const auto& T : FTracks)
        Append(Out, T);
    Append(Out, FAfter);
    return Out;
}

TBytes TSmfBuilder::RmidBytes() const
{
    const TBytes Smf = Bytes();
    TBytes Out{'R', 'I', 'F', 'F'};
    PutLE32(Out, static_cast<std::uint32_t>(Smf.size() + 12));
    for (char C : std::string("RMIDdata"))
        Out.push_back(static_cast<std::uint8_t>(C));
    PutLE32(Out, static_cast<std::uint32_t>(Smf.size()));
    Append(Out, Smf);
    return Out;
}

TBytes ManyNotesSong(int Tracks, int NotesPerTrack)
{
    TSmfBuilder Builder(480);
    Builder.Track(TTrackBytes().Meta(0, 0x51, std::string("\x07\xA1\x20", 3)).End(0));
    for (int T = 0; T < Tracks; ++T) {
        TTrackBytes Track;
        const auto Ch = static_cast<std::uint8_t>(T % 16);
        for (int N = 0; N < NotesPerTrack; ++N)
            Track.Ev(10, {static_cast<std::uint8_t>(0x90 | Ch), 60, 100}).Ev(100, {static_cast<std::uint8_t>(0x80 | Ch), 60, 0});
        Builder.Track(Track.End(0));
    }
    return Builder.Bytes();
}
