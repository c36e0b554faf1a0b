#pragma once
// Reading a saved song back with the program's reader and comparing what a save must keep.
// Only for tests built with the reader.
#include "WriterSupport.h"

#include <algorithm>

struct TSongEvent
{
    int Tick = 0;
    TBytes Bytes;
    auto operator<=>(const TSongEvent&) const = default;
};

// What a save must keep, in tick order: channel messages, SysEx and meta events. Left out are
// the track frame (port events, End of Track), which every track gets anew, and the track and
// instrument names, which the writers make themselves (song name, voice names, routing tags).
inline std::vector<TSongEvent> SongEvents(const TSongFields& Song)
{
    std::vector<TSongEvent> Out;
    for (int T = 0; T < Song.NumberOfSourceTracks; ++T) {
        for (PtrMidiEvent E = Song.MidiTrack[T].TrkFirstEvent; E; E = E->NextEvent) {
            if (E->DLength <= 0)
                continue;
            TSongEvent S{E->Position, {E->Command}};
            if (E->DType == 1) {
                S.Bytes.push_back(E->Value[1]);
                if (E->DLength == 3)
                    S.Bytes.push_back(E->Value[2]);
            } else {
                if (E->Command == 0xFF) {
                    if (E->MType == 3 || E->MType == 4 || E->MType == 33 || E->MType == 47)
                        continue;
                    S.Bytes.push_back(static_cast<std::uint8_t>(E->MType));
                }
                S.Bytes.insert(S.Bytes.end(), E->Meta.begin(), E->Meta.end());
            }
            Out.push_back(S);
        }
    }
    std::sort(Out.begin(), Out.end());
    return Out;
}

// A song read from a file's bytes by the program's reader.
struct TLoadedSong
{
    std::unique_ptr<TSongFields> Song = std::make_unique<TSongFields>();
    std::unique_ptr<TMidiFunctions> Functions = std::make_unique<TMidiFunctions>(*Song);
    ~TLoadedSong() { Song->ClearMidiMemory(); }
};

inline std::unique_ptr<TLoadedSong> LoadSong(const TBytes& Data, const QString& Name)
{
    auto L = std::make_unique<TLoadedSong>();
    TMidiFunctions* Previous = MidiFunctions;
    MidiFunctions = L->Functions.get();
    L->Functions->MidiFile = Name;
    L->Functions->SourceData = Data;
    L->Functions->SourceSize = static_cast<std::int32_t>(Data.size());
    L->Functions->DecodeMidiData();
    L->Functions->SourceData.clear();
    MidiFunctions = Previous;
    // The mixer marks the channels the song uses.
    for (const TSongEvent& E : SongEvents(*L->Song))
        if (E.Bytes[0] >= 0x80 && E.Bytes[0] <= 0xEF)
            L->Song->MidiData[E.Bytes[0] & 0x0F].Active = true;
    return L;
}
