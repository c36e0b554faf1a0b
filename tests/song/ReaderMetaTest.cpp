// Meta events on load: which are kept, where, and what they set.
#include "ReaderSupport.h"

#include <gtest/gtest.h>

namespace {
using TLines = std::vector<std::string>;

TBytes FormatOne(const TTrackBytes& Track0, const TTrackBytes& Track1 = TTrackBytes().End())
{
    return TSmfBuilder(480).Track(Track0).Track(Track1).Bytes();
}

TEST(ReaderMeta, SplitSongPutsTimingInTrackZeroAndTextInTrackOne)
{
    TReaderRig Rig;
    Rig.Load(TSmfBuilder(480, 0)
                 .Track(TTrackBytes()
                            .Meta(0, 0x00, Str("\x00\x01", 2))
                            .Meta(0, 0x03, " Song ")
                            .Meta(0, 0x03, "Second")
                            .Meta(0, 0x01, "t")
                            .Meta(0, 0x02, "c")
                            .Meta(0, 0x04, "Piano")
                            .Meta(0, 0x05, "l")
                            .Meta(0, 0x06, "m")
                            .Meta(0, 0x4B, "x")
                            .Meta(0, 0x7F, Str("\x00\x01", 2))
                            .Meta(0, 0x51, Str("\x07\xA1\x20", 3))
                            .Meta(0, 0x54, Str("\x60\x00\x00\x00\x00", 5))
                            .Meta(0, 0x58, Str("\x04\x02\x18\x08", 4))
                            .Meta(0, 0x59, Str("\x00\x00", 2))
                            .Meta(0, 0x21, Str("\x01", 1))
                            .Meta(0, 0x20, Str("\x05", 1))
                            .Ev(0, {0x90, 60, 100})
                            .End())
                 .Bytes());
    EXPECT_EQ(Inner(Rig.Track(0)),
              (TLines{"0 FF51 07 A1 20", "0 FF54 60 00 00 00 00", "0 FF58 04 02 18 08", "0 FF59 00 00"}));
    EXPECT_EQ(Inner(Rig.Track(1)),
              (TLines{"0 FF00 00 01", "0 FF03 20 53 6F 6E 67 20", "0 FF03 53 65 63 6F 6E 64", "0 FF01 74", "0 FF02 63",
                      "0 FF04 50 69 61 6E 6F", "0 FF05 6C", "0 FF06 6D", "0 FF4B 78", "0 FF7F 00 01",
                      "0 90 3C 64"}));   // the channel prefix changes nothing: channel 1 goes to track 1
    EXPECT_EQ(Rig.Functions.SequenceNameOrg, " Song ");
    EXPECT_EQ(Rig.Track(1).TrkName, "Song");
    EXPECT_EQ(Rig.Track(1).TrkNameEvent, Rig.Track(1).TrkFirstEvent->NextEvent->NextEvent);
    // Sequence number, track names and non-chord sequencer events are kept but not counted.
    EXPECT_EQ(Rig.Track(1).TrkEventCounter, 2 + 7);
    EXPECT_EQ(Rig.Track(0).TrkEventCounter, 2 + 4);
}

TEST(ReaderMeta, TrackNamesOfTrackZeroAndOfOtherTracks)
{
    TReaderRig Rig;
    Rig.Load(TSmfBuilder(480)
                 .Track(TTrackBytes().Meta(0, 0x03, "\t First \r").Meta(0, 0x03, "Second").End())
                 .Track(TTrackBytes().End())
                 .Track(TTrackBytes().End())
                 .Track(TTrackBytes().Meta(0, 0x03, "Bass").Meta(10, 0x03, "Other").End())
                 .Bytes());
    EXPECT_EQ(Rig.Track(0).TrkName, "First");
    EXPECT_EQ(Rig.Track(0).TrkNameEvent, nullptr);
    EXPECT_EQ(Inner(Rig.Track(0)), (TLines{"0 FF03 09 20 46 69 72 73 74 20 0D", "0 FF03 53 65 63 6F 6E 64 /L0"}));
    EXPECT_EQ(Rig.Track(3).TrkName, "Bass");
    EXPECT_EQ(Rig.Track(3).TrkNameEvent, Rig.Track(3).TrkFirstEvent->NextEvent);
    EXPECT_EQ(Inner(Rig.Track(3)), (TLines{"0 FF03 42 61 73 73", "10 FF03 4F 74 68 65 72"}));
    EXPECT_TRUE(Rig.Functions.SequenceNameOrg.empty());   // song names come from format 0 files only
    EXPECT_TRUE(Rig.Track(1).TrkName.isEmpty());
}

TEST(ReaderMeta, FirstKeySignatureOfATrackNamesTheKey)
{
    struct TCase
    {
        const char* Name;
        std::string Data;
        QString KeySignType;
        QString Caption;
    };
    const std::vector<TCase> Cases = {
        {"OneFlatMinor", Str("\xFF\x01", 2), "Fm", "Fm"},
        {"OneSharpMinor", Str("\x01\x01", 2), "Gm", "Gm"},
        {"SevenSharps", Str("\x07\x00", 2), "C#", "C#"},
        {"SevenFlats", Str("\xF9\x00", 2), "Cb", "Cb"},
        {"MinorMarkOnlyWhenExactlyOne", Str("\xFE\x02", 2), "Bb", "Bb"},
        {"NoAccidentals", Str("\x00\x00", 2), "", "-"},
        {"OutOfRange", Str("\x08\x00", 2), "", "-"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TReaderRig Rig;
        Rig.Song.KeySignType = "old";
        Rig.Load(FormatOne(TTrackBytes().Meta(0, 0x59, Case.Data).Meta(10, 0x59, Str("\x03\x00", 2)).End()));
        EXPECT_EQ(Rig.Song.KeySignType, Case.KeySignType);
        EXPECT_EQ(Rig.Song.KeyCaption, Case.Caption);
        const TKeySignArray& Keys = Rig.Song.KeySignArray[0];
        ASSERT_EQ(Keys.Elements, 2);
        ASSERT_EQ(Keys.ValArray.size(), 2u);
        EXPECT_EQ(Keys.ValArray[0].MidiEvent, Rig.Track(0).TrkFirstEvent->NextEvent);
        EXPECT_EQ(Keys.ValArray[0].SF, static_cast<std::uint8_t>(Case.Data[0]));
        EXPECT_EQ(Keys.ValArray[0].MI, static_cast<std::uint8_t>(Case.Data[1]));
        EXPECT_EQ(Keys.ValArray[1].SF, 3);
    }
}

TEST(ReaderMeta, LastTrackWithAKeySignatureDecidesTheDisplay)
{
    TReaderRig Rig;
    Rig.Load(FormatOne(TTrackBytes().Meta(0, 0x59, Str("\x02\x00", 2)).End(),
                       TTrackBytes().Meta(0, 0x59, Str("\x04\x00", 2)).End()));
    EXPECT_EQ(Rig.Song.KeySignType, "E");
    EXPECT_EQ(Rig.Song.KeyCaption, "E");
    EXPECT_EQ(Rig.Song.KeySignArray[1].Elements, 1);
}

TEST(ReaderMeta, KeySignatureAtTheSongEndIsDroppedButCounted)
{
    TReaderRig Rig;
    Rig.Load(FormatOne(
        TTrackBytes().Ev(0, {0x90, 60, 100}).Ev(100, {0x80, 60, 0}).Meta(4900, 0x59, Str("\x02\x00", 2)).End()));
    EXPECT_EQ(Rig.Song.MaxSongPosition, 999);
    EXPECT_EQ(Inner(Rig.Track(0)).size(), 2u);
    const TKeySignArray& Keys = Rig.Song.KeySignArray[0];
    EXPECT_EQ(Keys.Elements, 1);
    ASSERT_EQ(Keys.ValArray.size(), 1u);
    EXPECT_EQ(Keys.ValArray[0].MidiEvent, nullptr);
    EXPECT_EQ(Keys.ValArray[0].SF, 0);
    EXPECT_EQ(Keys.ValArray[0].MI, 0);
    EXPECT_EQ(Rig.Song.KeyCaption, "-");
}

TEST(ReaderMeta, XfChordEventsAreNormalisedAndCounted)
{
    TReaderRig Rig;
    Rig.Load(FormatOne(TTrackBytes().End(), TTrackBytes()
                                                .Meta(0, 0x7F, Str("\x43\x7B\x01\x21\x00\x47\x00", 7))
                                                .Meta(10, 0x7F, Str("\x43\x7B\x01", 3))
                                                .Meta(10, 0x7F, Str("\x43\x7B\x01\x43\x02\x24\x01", 7))
                                                .End()));
    EXPECT_EQ(Inner(Rig.Track(1)), (TLines{"0 FF7F 43 7B 01 37 00 31 00", "10 FF7F 43 7B 01",
                                           "20 FF7F 43 7B 01 34 02 33 01"}));
    EXPECT_TRUE(Rig.Song.XF_Format);
    EXPECT_EQ(Rig.Song.XF_Track, 1);
    EXPECT_EQ(Rig.Song.XF_ChordsArrayElements, 2);
    EXPECT_EQ(Rig.Track(1).TrkEventCounter, 4);   // port, two chords, End of Track

    Rig.Load(FormatOne(TTrackBytes().Meta(0, 0x7F, Str("\x43\x7B\x01", 3)).End()));
    EXPECT_FALSE(Rig.Song.XF_Format);
    EXPECT_EQ(Rig.Song.XF_Track, -1);
    EXPECT_EQ(Rig.Song.XF_ChordsArrayElements, 0);
}

TEST(ReaderMeta, WordBoxSongsTurnTextsIntoLyricLines)
{
    const TTrackBytes Words = TTrackBytes()
                                  .Sysex(0, {0x00, 0x20, 0x24, 0x00, 0x01, 0xF7})
                                  .Meta(0, 0x01, "")
                                  .Meta(0, 0x05, "abc")
                                  .Meta(0, 0x01, "de")
                                  .Meta(0, 0x05, "")
                                  .End();
    TReaderRig Rig;
    Rig.Song.WordBoxSearch = true;
    Rig.Load(FormatOne(Words));
    EXPECT_TRUE(Rig.Song.WordBoxFormat);
    EXPECT_EQ(Inner(Rig.Track(0)),
              (TLines{"0 F0 00 20 24 00 01 F7", "0 FF05 0D", "0 FF05 61 62 63 0D", "0 FF05 64 65 0D"}));
    EXPECT_EQ(Rig.Track(0).TrkEventCounter, 6);

    // Without the setting the same song is read as it stands; the next load starts unset.
    Rig.Song.WordBoxSearch = false;
    Rig.Load(FormatOne(Words));
    EXPECT_FALSE(Rig.Song.WordBoxFormat);
    EXPECT_EQ(Inner(Rig.Track(0)), (TLines{"0 F0 00 20 24 00 01 F7", "0 FF05 61 62 63", "0 FF01 64 65"}));
}

TEST(ReaderMeta, TimingEventsAreKeptOnlyBeforeTheSongEnd)
{
    const std::string Tempo = Str("\x07\xA1\x20", 3);
    struct TCase
    {
        const char* Name;
        TTrackBytes Track;
        TLines Expected;
    };
    const std::vector<TCase> Cases = {
        {"TempoAt500SongEndingAt100", TTrackBytes().Ev(100, {0x90, 60, 1}).Meta(400, 0x51, Tempo).End(),
         {"100 90 3C 01", "500 FF51 07 A1 20"}},
        {"TempoPastTheSongEnd", TTrackBytes().Ev(100, {0x90, 60, 1}).Meta(1100, 0x51, Tempo).End(), {"100 90 3C 01"}},
        {"TempoJustBeforeALateSongEnd", TTrackBytes().Ev(995, {0x90, 60, 1}).Meta(9, 0x51, Tempo).End(),
         {"995 90 3C 01", "1004 FF51 07 A1 20"}},
        {"TempoAtTheSongEnd", TTrackBytes().Ev(995, {0x90, 60, 1}).Meta(10, 0x51, Tempo).End(), {"995 90 3C 01"}},
        {"SequencerSpecificPastTheEnd", TTrackBytes().Ev(100, {0x90, 60, 1}).Meta(1100, 0x7F, "x").End(), {"100 90 3C 01"}},
        {"TextPastTheNotesExtendsTheSong", TTrackBytes().Ev(100, {0x90, 60, 1}).Meta(1100, 0x01, "x").End(),
         {"100 90 3C 01", "1200 FF01 78"}},
        {"WrongLengthsAreDropped",
         TTrackBytes()
             .Meta(0, 0x00, "x")
             .Meta(0, 0x58, Str("\x04\x02\x18", 3))
             .Meta(0, 0x59, Str("\x01", 1))
             .Meta(0, 0x01, "")
             .Meta(0, 0x03, "")
             .Meta(0, 0x04, "")
             .Meta(0, 0x54, "")
             .End(),
         {}},
        {"UnlistedTypesAreReadOver",
         TTrackBytes().Meta(0, 0x0A, "x").Meta(0, 0x1F, "x").Meta(0, 0x20, "x").Meta(0, 0x21, "x").Meta(0, 0x60, "x").End(),
         {}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TReaderRig Rig;
        Rig.Load(FormatOne(Case.Track));
        EXPECT_EQ(Inner(Rig.Track(0)), Case.Expected);
    }
}
}
