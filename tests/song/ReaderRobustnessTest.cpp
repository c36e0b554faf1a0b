// Cut and damaged copies of small files: the reader either loads them or fails with EMidiError;
// it never crashes, reads past the data or leaves a broken list (the sanitizers watch the rest).
#include "ReaderSupport.h"

#include <gtest/gtest.h>

namespace {
std::vector<TBytes> Fixtures()
{
    const TTrackBytes Conductor = TTrackBytes()
                                      .Meta(0, 0x03, "Song")
                                      .Meta(0, 0x51, Str("\x07\xA1\x20", 3))
                                      .Meta(0, 0x58, Str("\x03\x02\x18\x08", 4))
                                      .Meta(0, 0x59, Str("\xFF\x01", 2))
                                      .Meta(0, 0x7F, Str("\x43\x7B\x01\x21\x00\x47\x00", 7))
                                      .End();
    const TTrackBytes Music = TTrackBytes()
                                  .Meta(0, 0x04, "QV13_ch.10 GM///Out_Drums")
                                  .Meta(0, 0x04, "QVXII_dr.2 10")
                                  .Sysex(0, {0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7})
                                  .Sysex(0, {0x00, 0x20, 0x24, 0x00, 0x01, 0xF7})
                                  .Ev(0, {0xBF, 0x00, 77})
                                  .Ev(5, {0xC9, 0x10})
                                  .Ev(5, {0x99, 37, 100})
                                  .Ev(475, {37, 0})
                                  .Ev(5, {37, 90})
                                  .Meta(0, 0x05, "la")
                                  .Sysex(10, {0x43, 0x7E, 0x02, 0x21, 0x00, 0x24, 0x00, 0xF7})
                                  .Ev(0, {0xE0, 0x00, 0x40})
                                  .End();
    TBytes Project = VarLen(12);
    for (const char C : std::string("ActivePos=0\n"))
        Project.push_back(static_cast<std::uint8_t>(C));
    return {
        TSmfBuilder(480).Track(Conductor).Track(Music).Chunk("MPrj", Project).TrackCount(3).Bytes(),
        TSmfBuilder(96, 0).Track(Music).Trailing({1, 2, 3}).RmidBytes(),
        TSmfBuilder(480, 0).Track(Conductor).Track(Music).Bytes(),
    };
}

void ExpectConsistentSong(const TSongFields& Song)
{
    ASSERT_EQ(static_cast<int>(Song.MidiTrack.size()), Song.NumberOfSourceTracks);
    for (const TMyTrack& T : Song.MidiTrack) {
        ASSERT_NE(T.TrkFirstEvent, nullptr);
        ASSERT_NE(T.TrkLastEvent, nullptr);
        EXPECT_TRUE(IsEndOfTrack(*T.TrkLastEvent));
        PtrMidiEvent Prev = nullptr;
        int Count = 0;
        for (PtrMidiEvent E = T.TrkFirstEvent; E; E = E->NextEvent) {
            ASSERT_EQ(E->PrevEvent, Prev);
            if (Prev)
                ASSERT_LE(Prev->Position, E->Position) << Describe(*Prev) << " / " << Describe(*E);
            ASSERT_LE(E->Position, Song.MaxSongPosition);
            Prev = E;
            ++Count;
        }
        ASSERT_EQ(Prev, T.TrkLastEvent);
        ASSERT_LE(T.TrkEventCounter, Count);
    }
    ASSERT_GE(Song.SourceTempo.size(), 2u);
    ASSERT_GE(Song.TimeSignature.size(), 2u);
    ASSERT_GT(Song.SourceTimeBase, 0);
    ASSERT_GT(Song.TimeSignature[0].Numerator, 0);
}

// Loads Bytes; a failure must be the reader's own.
void LoadOrFailCleanly(TReaderRig& Rig, const TBytes& Bytes)
{
    try {
        Rig.Load(Bytes);
    } catch (const EMidiError&) {
        return;
    } catch (const std::exception& E) {
        FAIL() << "unexpected exception: " << E.what();
    }
    ExpectConsistentSong(Rig.Song);
}

TEST(ReaderRobustness, FixturesLoad)
{
    for (const TBytes& File : Fixtures()) {
        TReaderRig Rig;
        ASSERT_FALSE(Rig.LoadError(File).has_value());
        ExpectConsistentSong(Rig.Song);
    }
}

TEST(ReaderRobustness, EveryPrefixFailsCleanly)
{
    TReaderRig Rig;
    for (const TBytes& File : Fixtures()) {
        for (std::size_t Size = 0; Size < File.size(); ++Size) {
            SCOPED_TRACE(Size);
            LoadOrFailCleanly(Rig, TBytes(File.begin(), File.begin() + static_cast<std::ptrdiff_t>(Size)));
            if (HasFatalFailure())
                return;
        }
    }
}

TEST(ReaderRobustness, FlippedBytesLoadOrFailCleanly)
{
    TReaderRig Rig;
    for (const TBytes& File : Fixtures()) {
        for (std::size_t At = 0; At < File.size(); ++At) {
            for (const std::uint8_t Mask : {0x01, 0x40, 0x80, 0xFF}) {
                SCOPED_TRACE(std::to_string(At) + " ^ " + std::to_string(Mask));
                TBytes Copy = File;
                Copy[At] ^= Mask;
                LoadOrFailCleanly(Rig, Copy);
                if (HasFatalFailure())
                    return;
            }
        }
    }
}
}
