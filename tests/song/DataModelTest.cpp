#include "song/QV_EventList.h"
#include "song/QV_MidiFunctions.h"
#include "song/QV_SongFields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {
// Checks both directions of every link, the head, the tail, the count and the position order.
void ExpectListIntact(const TMyTrack& Track)
{
    int Count = 0;
    PtrMidiEvent Prev = nullptr;
    for (PtrMidiEvent E = Track.TrkFirstEvent; E; E = E->NextEvent) {
        EXPECT_EQ(E->PrevEvent, Prev);
        if (Prev) {
            EXPECT_LE(Prev->Position, E->Position);
        }
        Prev = E;
        ++Count;
    }
    EXPECT_EQ(Track.TrkLastEvent, Prev);
    EXPECT_EQ(Track.TrkEventCounter, Count);
}

std::vector<int> Positions(const TMyTrack& Track)
{
    std::vector<int> P;
    for (PtrMidiEvent E = Track.TrkFirstEvent; E; E = E->NextEvent)
        P.push_back(E->Position);
    return P;
}

// A loaded-looking track: port event at 0, End of Track at EndTick.
TMyTrack FramedTrack(TEventPool& Pool, int EndTick)
{
    TMyTrack T;
    AppendEvent(T, NewMetaEvent(Pool, 0, 33, std::string(1, '\0')));
    AppendEvent(T, NewMetaEvent(Pool, EndTick, 47, {}));
    return T;
}
}

TEST(Event, NewEventIsZeroFilled)
{
    TEventPool Pool;
    for (int I = 0; I < 3; ++I) {
        const TypMidiEvent& E = *Pool.New();
        EXPECT_EQ(E.Command, 0);
        EXPECT_EQ(E.DLength, 0);
        EXPECT_EQ(E.MType, 0);
        EXPECT_TRUE(E.Meta.empty());
        EXPECT_FALSE(E.Muted || E.Selected || E.SelectedCopy || E.PosOverflow);
        EXPECT_EQ(E.NextEvent, nullptr);
        EXPECT_EQ(E.PrevEvent, nullptr);
        EXPECT_EQ(E.NoteOnEvent, nullptr);
        EXPECT_EQ(E.NoteOffEvent, nullptr);
        EXPECT_EQ(E.TimePosition, 0);
        EXPECT_EQ(E.TimeVSTPosition, 0);
        EXPECT_EQ(E.Value, TDataBytes{});
        EXPECT_EQ(E.KeyEditorFlag + E.ListPos + E.LogicalEditorFlag, 0);
    }
    EXPECT_EQ(Pool.Count(), 3u);
}

// A song holds up to millions of events: the record carries its fields and no padding hole.
TEST(Event, RecordIsNoLargerThanItsFields)
{
    constexpr std::size_t Fields = sizeof(std::string) + 4 * sizeof(PtrMidiEvent) + 6 * sizeof(std::int32_t)
                                   + 8 * sizeof(std::uint8_t) + 3 * sizeof(TDataBytes);
    constexpr std::size_t Align = alignof(TypMidiEvent);
    EXPECT_EQ(sizeof(TypMidiEvent), (Fields + Align - 1) / Align * Align);
}

// Events come from large blocks: many blocks' worth keep their addresses and values, a cleared
// pool hands out zero-filled events again from the blocks it kept.
TEST(EventPool, EventsStayInPlaceAndComeZeroFilledAfterAClear)
{
    constexpr int Count = 60000;   // several blocks
    TEventPool Pool;
    std::vector<PtrMidiEvent> Made;
    for (int I = 0; I < Count; ++I) {
        const PtrMidiEvent E = Pool.New();
        E->Position = I;
        E->ListPos = -I;
        E->Selected = true;
        E->NextEvent = E;
        if (I % 1000 == 0)
            E->Meta = std::string(100, 'x');   // heap text, ended by the clear
        Made.push_back(E);
    }
    ASSERT_EQ(Pool.Count(), std::size_t(Count));
    std::vector<PtrMidiEvent> Sorted = Made;
    std::sort(Sorted.begin(), Sorted.end());
    EXPECT_EQ(std::adjacent_find(Sorted.begin(), Sorted.end()), Sorted.end());
    for (int I = 0; I < Count; ++I)
        ASSERT_EQ(Made[I]->Position, I);

    Pool.Clear();
    EXPECT_EQ(Pool.Count(), 0u);
    for (int I = 0; I < Count; ++I) {
        const PtrMidiEvent E = Pool.New();
        if (I == 0)
            EXPECT_EQ(E, Made[0]) << "the first block is kept for the next song";
        ASSERT_EQ(E->Position, 0);
        ASSERT_EQ(E->ListPos, 0);
        ASSERT_FALSE(E->Selected);
        ASSERT_EQ(E->NextEvent, nullptr);
        ASSERT_TRUE(E->Meta.empty());
    }
    EXPECT_EQ(Pool.Count(), std::size_t(Count));
}

// A reserved count comes in whole huge-page blocks and one block of the rest, used in order; the
// events after it go to a small block of their own, and a cleared pool fills the same places.
TEST(EventPool, ReservedEventsFillMadeToMeasureBlocks)
{
    constexpr std::size_t PerHugePage = (std::size_t(2) << 20) / sizeof(TypMidiEvent);
    constexpr std::size_t Count = PerHugePage + 5000;
    TEventPool Pool;
    Pool.New()->Meta = std::string(100, 'x');   // a block begun before the reservation
    Pool.Reserve(Count);
    std::vector<PtrMidiEvent> Made;
    for (std::size_t I = 0; I < Count; ++I)
        Made.push_back(Pool.New());
    const auto Runs = [](const std::vector<PtrMidiEvent>& Events) {
        std::vector<std::size_t> Lengths{1};
        for (std::size_t I = 1; I < Events.size(); ++I)
            if (Events[I] == Events[I - 1] + 1)
                ++Lengths.back();
            else
                Lengths.push_back(1);
        return Lengths;
    };
    // The first block's rest, a whole huge page, then the rest in one block.
    const std::vector<std::size_t> Lengths = Runs(Made);
    ASSERT_GE(Lengths.size(), 2u);
    const std::size_t InFirst = Lengths.size() == 3 ? Lengths[0] : 0;
    EXPECT_EQ(Lengths[Lengths.size() - 2], PerHugePage);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(Made[InFirst]) % (std::size_t(2) << 20), 0u);
    EXPECT_EQ(Lengths.back(), Count - PerHugePage - InFirst);
    const PtrMidiEvent Beyond = Pool.New();
    EXPECT_EQ(Beyond->Position, 0);

    // Room enough already: the same places again, in the same order.
    Pool.Clear();
    Pool.Reserve(Count);
    const PtrMidiEvent First = Pool.New();
    for (std::size_t I = 0; I < Count; ++I) {
        const PtrMidiEvent E = Pool.New();
        ASSERT_EQ(E, Made[I]) << I;
        ASSERT_TRUE(E->Meta.empty());
    }
    EXPECT_NE(First, nullptr);
    EXPECT_EQ(Pool.Count(), Count + 1);
}

TEST(Event, FactoriesFillTheKindsFields)
{
    TEventPool Pool;
    const TypMidiEvent& Pc = *NewChannelEvent(Pool, 10, 0xC3, 5, 99);
    EXPECT_EQ(Pc.DLength, 2);
    EXPECT_EQ(Pc.DType, 1);
    EXPECT_EQ(Pc.MType, -1);
    EXPECT_EQ(Pc.Value[1], 5);
    EXPECT_EQ(Pc.Value[2], 0);
    EXPECT_EQ(Pc.Channel(), 3);
    const TypMidiEvent& Note = *NewChannelEvent(Pool, 10, 0x91, 60, 100);
    EXPECT_EQ(Note.DLength, 3);
    EXPECT_TRUE(Note.IsNoteOn());
    EXPECT_EQ(Note.ValueOrg, Note.Value);
    const TypMidiEvent& Sx = *NewSysexEvent(Pool, 0, std::string("\x43\x10\x4C\x00\x00\x7E\x00\xF7", 8));
    EXPECT_EQ(Sx.Command, 0xF0);
    EXPECT_EQ(Sx.DLength, 8);
    EXPECT_EQ(Sx.MType, -1);
    EXPECT_EQ(Sx.DType, 2);
    const TypMidiEvent& Eot = *NewMetaEvent(Pool, 480, 47, {});
    EXPECT_TRUE(IsEndOfTrack(Eot));
    EXPECT_EQ(Eot.DLength, 0);
}

TEST(EventList, InsertAndUnlinkKeepBothLinksCountsAndEnds)
{
    TEventPool Pool;
    TMyTrack T = FramedTrack(Pool, 960);
    const PtrMidiEvent Port = T.TrkFirstEvent;
    const PtrMidiEvent Eot = T.TrkLastEvent;

    const PtrMidiEvent A = NewChannelEvent(Pool, 480, 0x90, 60, 100);
    InsertEventByPosition(T, A);
    const PtrMidiEvent B = NewChannelEvent(Pool, 240, 0x90, 62, 100);
    InsertEventByPosition(T, B);
    const PtrMidiEvent C = NewChannelEvent(Pool, 480, 0x80, 60, 0);   // same tick: after A
    InsertEventByPosition(T, C);
    const PtrMidiEvent D = NewChannelEvent(Pool, 960, 0xB0, 7, 100);  // at the end tick: before the EOT
    InsertEventByPosition(T, D);
    const PtrMidiEvent Late = NewChannelEvent(Pool, 5000, 0xB0, 10, 64);  // past the end: still before EOT
    InsertEventByPosition(T, Late);
    EXPECT_EQ(Positions(T), (std::vector<int>{0, 240, 480, 480, 960, 5000, 960}));
    EXPECT_EQ(T.TrkLastEvent, Eot);
    UnlinkEvent(T, Late);
    ExpectListIntact(T);
    EXPECT_EQ(A->NextEvent, C);

    UnlinkEvent(T, A);
    ExpectListIntact(T);
    EXPECT_EQ(A->NextEvent, nullptr);
    EXPECT_EQ(A->PrevEvent, nullptr);
    EXPECT_EQ(B->NextEvent, C);

    UnlinkEvent(T, Port);   // the head
    EXPECT_EQ(T.TrkFirstEvent, B);
    UnlinkEvent(T, Eot);    // the tail
    EXPECT_EQ(T.TrkLastEvent, D);
    ExpectListIntact(T);

    InsertEventBefore(T, B, Port);
    InsertEventAfter(T, D, Eot);
    ExpectListIntact(T);
    EXPECT_EQ(T.TrkFirstEvent, Port);
    EXPECT_EQ(T.TrkLastEvent, Eot);
    EXPECT_EQ(T.TrkEventCounter, 5);
}

TEST(EventList, InsertIntoEmptyTrackAndBeforeTheHead)
{
    TEventPool Pool;
    TMyTrack T;
    const PtrMidiEvent A = NewChannelEvent(Pool, 100, 0x90, 60, 1);
    InsertEventByPosition(T, A);
    EXPECT_EQ(T.TrkFirstEvent, A);
    EXPECT_EQ(T.TrkLastEvent, A);
    const PtrMidiEvent B = NewChannelEvent(Pool, 50, 0x90, 61, 1);
    InsertEventByPosition(T, B);
    EXPECT_EQ(T.TrkFirstEvent, B);
    ExpectListIntact(T);
    UnlinkEvent(T, A);
    UnlinkEvent(T, B);
    EXPECT_EQ(T.TrkFirstEvent, nullptr);
    EXPECT_EQ(T.TrkLastEvent, nullptr);
    EXPECT_EQ(T.TrkEventCounter, 0);
}

TEST(EventList, SwitchedOffSysexStaysBetweenItsNeighbours)
{
    TEventPool Pool;
    TMyTrack T = FramedTrack(Pool, 960);
    const PtrMidiEvent Sx = NewSysexEvent(Pool, 10, "\x7E\x7F\x09\x01\xF7");
    InsertEventByPosition(T, Sx);
    Sx->DLength = 0;
    EXPECT_EQ(T.TrkFirstEvent->NextEvent, Sx);
    EXPECT_EQ(Sx->NextEvent, T.TrkLastEvent);
    ExpectListIntact(T);
}

TEST(Song, ClearMidiMemoryFreesEverythingAndForgetsPointers)
{
    TSongFields Song;
    TMidiFunctions Functions(Song);
    Song.NumberOfSourceTracks = 2;
    Song.MidiTrack.resize(2);
    for (auto& T : Song.MidiTrack) {
        T = FramedTrack(Song.EventPool, 480);
        InsertEventByPosition(T, NewChannelEvent(Song.EventPool, 0, 0xC0, 1, 0));
    }
    Song.FirstPatches[0] = Song.MidiTrack[0].TrkFirstEvent->NextEvent;
    Song.MidiData[0].PatchEvent = Song.FirstPatches[0];
    Song.MidiData[0].CtrlArray[7].Event = Song.FirstPatches[0];
    Functions.XGResetEvent = Song.FirstPatches[0];
    Song.MidiFileLoaded = true;
    ASSERT_EQ(Song.EventPool.Count(), 6u);

    Functions.ForgetSongEvents();
    Song.ClearMidiMemory();
    EXPECT_EQ(Song.EventPool.Count(), 0u);
    EXPECT_FALSE(Song.MidiFileLoaded);
    for (const auto& T : Song.MidiTrack) {
        EXPECT_EQ(T.TrkFirstEvent, nullptr);
        EXPECT_EQ(T.TrkLastEvent, nullptr);
        EXPECT_EQ(T.TrkEventCounter, 0);
    }
    EXPECT_EQ(Song.FirstPatches[0], nullptr);
    EXPECT_EQ(Song.MidiData[0].PatchEvent, nullptr);
    EXPECT_EQ(Song.MidiData[0].CtrlArray[7].Event, nullptr);
    EXPECT_EQ(Functions.XGResetEvent, nullptr);
}

TEST(Song, StartValues)
{
    TSongFields Song;
    TMidiFunctions Functions(Song);
    EXPECT_TRUE(Functions.UnmixFormat0);
    EXPECT_TRUE(Functions.ProjectSourceData.isEmpty());
    EXPECT_EQ(Functions.SongNameMidiEvent, nullptr);
    EXPECT_EQ(Song.CountInIdx, 9);
    EXPECT_EQ(Song.SysexTrack, -1);
    EXPECT_EQ(Song.MinNoteLength, 20);
    EXPECT_TRUE(Song.GeneralMidiCheck);
    EXPECT_EQ(Song.Tr("Ja", "Yes"), "Yes");
    Song.CurrLanguage = "Deutsch";
    EXPECT_EQ(Song.Tr("Ja", "Yes"), "Ja");
    const TMyTrack Track;
    EXPECT_EQ(Track.TE_TrackHeight, 50);
    EXPECT_EQ(Track.TrkListIndex, 1);
    EXPECT_EQ(Track.TrkPatchNumber, -1);
    EXPECT_EQ(Track.TrkNoteValsMin, 127);
}

TEST(KeyTable, HoldsTwelveKeysInOrder)
{
    EXPECT_EQ(TonleiterArray[0].ChordMaj, "C");
    EXPECT_EQ(TonleiterArray[3].ChordMin, "F#m");
    EXPECT_EQ(TonleiterArray[10].Matrix, "110101101010");
    EXPECT_TRUE(TonleiterArray[11].Notes.startsWith("Db"));
    for (const auto& K : TonleiterArray) {
        EXPECT_EQ(K.Matrix.size(), 12);
        EXPECT_EQ(K.Matrix.count('1'), 7);
        EXPECT_EQ(K.Swaps, "-");
    }
}

TEST(Track, RangeTablesStartEmptyAndCopyDeeply)
{
    TMyTrack A;
    EXPECT_EQ(std::as_const(A).TrkCopyRFirstArr[15][127].Count, 0);
    EXPECT_EQ(std::as_const(A).TrkCopyRFirstArr[0][0].Event, nullptr);
    A.TrkCopyRFirstArr[3][60].Count = 2;
    TMyTrack B = A;
    B.TrkCopyRFirstArr[3][60].Count = 5;
    EXPECT_EQ(A.TrkCopyRFirstArr[3][60].Count, 2);
    EXPECT_EQ(B.TrkCopyRFirstArr[3][60].Count, 5);
    EXPECT_EQ(B.TrkCopyRLastArr[3][60].Count, 0);
}

// The load's repairs drop events; nothing the song keeps may still name one afterwards.
TEST(Song, DroppedEventLeavesNoAnchorBehind)
{
    TSongFields Song;
    Song.NumberOfSourceTracks = 1;
    Song.MidiTrack.resize(1);
    TMyTrack& T = Song.MidiTrack[0];
    T = FramedTrack(Song.EventPool, 480);
    const PtrMidiEvent Patch = NewChannelEvent(Song.EventPool, 0, 0xC0, 1, 0);
    InsertEventByPosition(T, Patch);
    Song.FirstPatches[0] = Patch;
    Song.MidiData[0].PatchEvent = Patch;
    Song.MidiData[0].CtrlArray[7].Event = Patch;
    T.TrkPlayEvent = Patch;
    T.TrkFirstNote = Patch;
    const PtrMidiEvent After = Patch->NextEvent;

    Song.DropEvent(T, Patch);
    ExpectListIntact(T);
    EXPECT_EQ(T.TrkPlayEvent, After) << "playback goes on from the next event";
    EXPECT_EQ(T.TrkFirstNote, nullptr);
    EXPECT_EQ(Song.FirstPatches[0], nullptr);
    EXPECT_EQ(Song.MidiData[0].PatchEvent, nullptr);
    EXPECT_EQ(Song.MidiData[0].CtrlArray[7].Event, nullptr);
}
