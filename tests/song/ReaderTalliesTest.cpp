// What the reader counts while it makes the events, in place of walks over the song afterwards:
// each track's note balance for the first note check, the lyric count and the SysEx tracks.
#include "ReaderSupport.h"

#include <gtest/gtest.h>

#include <array>

namespace {
// The note check's own count over a track as built: every event but the list's first and last.
TMidiFunctions::TReadNotes WalkCount(const TMyTrack& Track)
{
    std::array<int, 16 * 128> Balance{};
    TMidiFunctions::TReadNotes Result;
    for (PtrMidiEvent E = Track.TrkFirstEvent->NextEvent; E && E->NextEvent; E = E->NextEvent) {
        const int I = E->Channel() * 128 + E->Value[1];
        if (E->IsNoteOff() && --Balance[static_cast<std::size_t>(I)] < 0)
            Result.EarlyNoteOff = true;
        else if (E->IsNoteOn())
            ++Balance[static_cast<std::size_t>(I)];
    }
    for (const int B : Balance)
        Result.Unbalanced = Result.Unbalanced || B != 0;
    return Result;
}

TTrackBytes& On(TTrackBytes& T, std::uint32_t Delta, std::uint8_t Channel, std::uint8_t Key, std::uint8_t Velocity = 100)
{
    return T.Ev(Delta, {static_cast<std::uint8_t>(0x90 | Channel), Key, Velocity});
}

TTrackBytes& Off(TTrackBytes& T, std::uint32_t Delta, std::uint8_t Channel, std::uint8_t Key)
{
    return T.Ev(Delta, {static_cast<std::uint8_t>(0x80 | Channel), Key, 0});
}

TEST(ReaderTallies, NoteCountsOfEachTrackAreWhatTheNoteCheckWouldCount)
{
    TTrackBytes Clean, Early, Unclosed, ZeroVelocity, Mixed;
    On(Clean, 0, 0, 60), Off(Clean, 100, 0, 60);
    Off(Early, 0, 1, 62), On(Early, 10, 1, 62), Off(Early, 10, 1, 62), On(Early, 10, 1, 62);
    On(Unclosed, 0, 2, 64), On(Unclosed, 10, 2, 64), Off(Unclosed, 10, 2, 64);
    On(ZeroVelocity, 0, 3, 65), On(ZeroVelocity, 50, 3, 65, 0);   // a note-on of velocity 0 ends it
    On(Mixed, 0, 4, 66), On(Mixed, 0, 5, 66), Off(Mixed, 20, 5, 66), Off(Mixed, 0, 4, 66);
    TSmfBuilder Builder(480, 1);
    Builder.Track(TTrackBytes().Meta(0, 0x51, Str("\x07\xA1\x20", 3)).End(0));
    for (TTrackBytes* T : {&Clean, &Early, &Unclosed, &ZeroVelocity, &Mixed})
        Builder.Track(T->End(0));

    TReaderRig Rig;
    Rig.Load(Builder.Bytes());
    ASSERT_EQ(Rig.Functions.ReadNotes.size(), Rig.Song.MidiTrack.size());
    const std::array<std::pair<bool, bool>, 6> Expected = {
        {{false, false}, {false, false}, {false, true}, {true, false}, {false, false}, {false, false}}};
    for (std::size_t T = 0; T < Expected.size(); ++T) {
        SCOPED_TRACE("track " + std::to_string(T));
        const auto Counted = Rig.Functions.ReadNotes[T];
        const auto Walked = WalkCount(Rig.Song.MidiTrack[T]);
        EXPECT_EQ(Counted.Unbalanced, Walked.Unbalanced);
        EXPECT_EQ(Counted.EarlyNoteOff, Walked.EarlyNoteOff);
        EXPECT_EQ(std::pair(Walked.Unbalanced, Walked.EarlyNoteOff), Expected[T]);
    }
}

// A split format 0 file fills its tracks out of file order: the note check walks them itself.
TEST(ReaderTallies, SplitSongLeavesTheNoteCountToTheCheck)
{
    TTrackBytes Track;
    On(Track, 0, 0, 60), Off(Track, 10, 0, 60);
    TReaderRig Rig;
    Rig.Load(TSmfBuilder(480, 0).Track(Track.End(0)).Bytes());
    EXPECT_TRUE(Rig.Functions.ReadNotes.empty());
}

TEST(ReaderTallies, LyricCountTakesLyricsOverFiveOrElseTextsFromFive)
{
    struct TCase
    {
        int Lyrics;
        int Texts;
        int Expected;
    };
    for (const TCase C : {TCase{5, 9, 5}, TCase{4, 5, 5}, TCase{4, 4, 0}, TCase{0, 0, 0}}) {
        SCOPED_TRACE(std::to_string(C.Lyrics) + " lyrics, " + std::to_string(C.Texts) + " texts");
        TTrackBytes Words;
        for (int I = 0; I < C.Lyrics; ++I)
            Words.Meta(10, 0x05, "la");
        TTrackBytes Texts;
        for (int I = 0; I < C.Texts; ++I)
            Texts.Meta(10, 0x01, "text");
        On(Texts, 0, 0, 60), Off(Texts, 10, 0, 60);
        TReaderRig Rig;
        Rig.Load(TSmfBuilder(480, 1).Track(Words.End(0)).Track(Texts.End(0)).Bytes());
        EXPECT_EQ(Rig.Song.HyphenArrayElements, C.Expected);
    }
}

// The SysEx scan after the reader looks only at the tracks the reader put SysEx into, and still
// finds an organ-flute message in a later track; the last one of a channel wins.
TEST(ReaderTallies, OrganFluteMessagesAreFoundInWhicheverTrackHoldsThem)
{
    const std::string Flutes = Str("\x43\x73\x01\x06\x0B\x00\x00\x01\x06\x02\x10\xF7", 12);
    TTrackBytes Plain, First, Second;
    On(Plain, 0, 0, 60), Off(Plain, 10, 0, 60);
    First.Sysex(5, TBytes(Flutes.begin(), Flutes.end()));
    Second.Sysex(7, TBytes(Flutes.begin(), Flutes.end()));
    TReaderRig Rig;
    Rig.Load(TSmfBuilder(480, 1).Track(Plain.End(0)).Track(First.End(0)).Track(Second.End(0)).Bytes());
    const PtrMidiEvent Found = Rig.Song.TyrosOrganFluteSysexs[2];
    ASSERT_NE(Found, nullptr);
    EXPECT_EQ(Found->Position, 7);
    EXPECT_EQ(Rig.Track(2).TrkFirstEvent->NextEvent, Found);
}
}
