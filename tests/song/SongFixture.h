#pragma once
// A song built event by event with the data model, for the tests of the song engine.
#include "playback/QV_MidiPlayer.h"
#include "song/QV_EventList.h"
#include "song/QV_MidiFunctions.h"
#include "song/QV_SongFields.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// Gives Song Count tracks framed as after a load: port event at 0, End of Track at the song end.
inline void FrameTracks(TSongFields& Song, int Count, int EndTick)
{
    Song.MaxSongPosition = EndTick;
    Song.NumberOfSourceTracks = Count;
    Song.MidiTrack.resize(Count);
    for (TMyTrack& T : Song.MidiTrack) {
        AppendEvent(T, NewMetaEvent(Song.EventPool, 0, 33, std::string(1, '\0')));
        AppendEvent(T, NewMetaEvent(Song.EventPool, EndTick, 47, {}));
    }
}

class TSongTest : public ::testing::Test
{
protected:
    // The song lives on the heap: with its effect lists it is too large for a test's stack.
    std::unique_ptr<TSongFields> SongPtr = std::make_unique<TSongFields>();
    TSongFields& Song = *SongPtr;
    TMidiFunctions Fn{Song};
    std::unique_ptr<TMidiPlayer> Player = std::make_unique<TMidiPlayer>();

    void SetUp() override
    {
        MidiPlayer = Player.get();
        Song.SourceTimeBase = 480;
    }
    void TearDown() override { MidiPlayer = nullptr; }

    void MakeTracks(int Count, int EndTick) { FrameTracks(Song, Count, EndTick); }

    PtrMidiEvent Add(int Track, int Position, std::uint8_t Command, std::uint8_t Data1, std::uint8_t Data2 = 0)
    {
        const PtrMidiEvent E = NewChannelEvent(Song.EventPool, Position, Command, Data1, Data2);
        InsertEventByPosition(Song.MidiTrack[Track], E);
        return E;
    }
    PtrMidiEvent On(int Track, int Position, int Key, int Channel = 0, int Velocity = 100)
    {
        return Add(Track, Position, static_cast<std::uint8_t>(0x90 + Channel), static_cast<std::uint8_t>(Key),
                   static_cast<std::uint8_t>(Velocity));
    }
    PtrMidiEvent Off(int Track, int Position, int Key, int Channel = 0)
    {
        return Add(Track, Position, static_cast<std::uint8_t>(0x80 + Channel), static_cast<std::uint8_t>(Key), 0);
    }
    PtrMidiEvent Meta(int Track, int Position, int Type, const std::string& Data)
    {
        const PtrMidiEvent E = NewMetaEvent(Song.EventPool, Position, static_cast<std::int8_t>(Type), Data);
        InsertEventByPosition(Song.MidiTrack[Track], E);
        return E;
    }
    // Tempo in microseconds per quarter note, three bytes as in the file.
    PtrMidiEvent Tempo(int Track, int Position, int MicrosPerQuarter)
    {
        const std::string Data{static_cast<char>((MicrosPerQuarter >> 16) & 0xFF),
                               static_cast<char>((MicrosPerQuarter >> 8) & 0xFF),
                               static_cast<char>(MicrosPerQuarter & 0xFF)};
        return Meta(Track, Position, 0x51, Data);
    }
    // Denominator as the file's power of two.
    PtrMidiEvent TimeSig(int Track, int Position, int Numerator, int Exponent)
    {
        return Meta(Track, Position, 0x58,
                    std::string{static_cast<char>(Numerator), static_cast<char>(Exponent), 24, 8});
    }

    // The events of a track between its port event and its End of Track.
    std::vector<PtrMidiEvent> Inner(int Track) const
    {
        std::vector<PtrMidiEvent> R;
        const TMyTrack& T = Song.MidiTrack[Track];
        for (PtrMidiEvent E = T.TrkFirstEvent ? T.TrkFirstEvent->NextEvent : nullptr; E && E != T.TrkLastEvent;
             E = E->NextEvent)
            R.push_back(E);
        return R;
    }

    // Both directions of every link, head, tail, count and position order.
    void ExpectListIntact(int Track) const
    {
        const TMyTrack& T = Song.MidiTrack[Track];
        int Count = 0;
        PtrMidiEvent Prev = nullptr;
        for (PtrMidiEvent E = T.TrkFirstEvent; E; E = E->NextEvent) {
            EXPECT_EQ(E->PrevEvent, Prev);
            if (Prev) {
                EXPECT_LE(Prev->Position, E->Position);
            }
            Prev = E;
            ++Count;
        }
        EXPECT_EQ(T.TrkLastEvent, Prev);
        EXPECT_EQ(T.TrkEventCounter, Count);
    }

    bool InList(int Track, PtrMidiEvent Event) const
    {
        for (PtrMidiEvent E = Song.MidiTrack[Track].TrkFirstEvent; E; E = E->NextEvent)
            if (E == Event)
                return true;
        return false;
    }

    static bool IsNeutralised(const TypMidiEvent& E)
    {
        return E.Command == 0xFF && E.MType == 1 && E.DLength == 0 && E.Meta.empty();
    }
};
