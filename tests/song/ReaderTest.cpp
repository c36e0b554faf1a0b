// What the reader builds from well-formed files: tracks, events, tables and trailing data.
#include "ReaderSupport.h"

#include <gtest/gtest.h>

namespace {
using TLines = std::vector<std::string>;

// Port event at tick 0 first, End of Track at the song's end last, links consistent both ways.
void ExpectFramed(const TSongFields& Song)
{
    for (std::size_t I = 0; I < Song.MidiTrack.size(); ++I) {
        SCOPED_TRACE("track " + std::to_string(I));
        const TMyTrack& T = Song.MidiTrack[I];
        ASSERT_NE(T.TrkFirstEvent, nullptr);
        EXPECT_EQ(Describe(*T.TrkFirstEvent), "0 FF21 00");
        EXPECT_EQ(Describe(*T.TrkLastEvent), std::to_string(Song.MaxSongPosition) + " FF2F");
        EXPECT_EQ(T.TrkPlayEvent, T.TrkFirstEvent);
        PtrMidiEvent Prev = nullptr;
        for (PtrMidiEvent E = T.TrkFirstEvent; E; E = E->NextEvent) {
            EXPECT_EQ(E->PrevEvent, Prev);
            Prev = E;
        }
        EXPECT_EQ(T.TrkLastEvent, Prev);
    }
}

TTrackBytes Note(std::uint32_t Delta, std::uint8_t Channel = 0)
{
    return TTrackBytes().Ev(Delta, {static_cast<std::uint8_t>(0x90 | Channel), 60, 100});
}

TEST(Reader, OneChunkFileIsSplitIntoSeventeenTracksByChannel)
{
    TReaderRig Rig;
    Rig.Load(TSmfBuilder(480, 1)
                 .Track(TTrackBytes()
                            .Meta(0, 0x03, "Song")
                            .Meta(0, 0x51, Str("\x07\xA1\x20", 3))
                            .Ev(0, {0xC0, 5})
                            .Ev(0, {0x99, 36, 100})
                            .Sysex(0, {0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7})
                            .Ev(480, {0x89, 36, 0})
                            .Ev(0, {0xBF, 7, 90})
                            .End())
                 .Bytes());
    const TSongFields& S = Rig.Song;
    EXPECT_EQ(S.NumberOfSourceTracks, 17);
    ASSERT_EQ(S.MidiTrack.size(), 17u);
    EXPECT_EQ(S.MidiFileFormat, 1);
    EXPECT_EQ(S.MidiFileOrgFormat, 0);
    EXPECT_EQ(S.KeySignArray.size(), 17u);
    EXPECT_EQ(Inner(Rig.Track(0)), (TLines{"0 FF51 07 A1 20"}));
    EXPECT_EQ(Inner(Rig.Track(1)), (TLines{"0 FF03 53 6F 6E 67", "0 C0 05"}));
    EXPECT_EQ(Inner(Rig.Track(10)), (TLines{"0 99 24 64", "0 F0 43 10 4C 00 00 7E 00 F7", "480 89 24 00"}));
    EXPECT_EQ(Inner(Rig.Track(16)), (TLines{"480 BF 07 5A"}));
    EXPECT_EQ(Rig.Track(1).TrkName, "Song");
    EXPECT_EQ(Rig.Functions.SequenceNameOrg, "Song");
    EXPECT_EQ(Rig.Functions.SysexFoundOnTrack, 10);
    EXPECT_TRUE(S.XGSystemOnPresentOnLoad);
    const std::vector<int> Channels = {-1, 0, -1, -1, -1, -1, -1, -1, -1, -1, 9, -1, -1, -1, -1, -1, 15};
    for (int T = 0; T < 17; ++T)
        EXPECT_EQ(Rig.Track(T).TrkMidiIndex, Channels[static_cast<std::size_t>(T)]) << "track " << T;
    ExpectFramed(S);
}

TEST(Reader, FormatZeroKeptWholeIsOneTrackOfSeveralChannels)
{
    TReaderRig Rig;
    Rig.Functions.UnmixFormat0 = false;
    Rig.Load(TSmfBuilder(480, 0).Track(Note(0).Ev(0, {0x91, 62, 100}).Meta(0, 0x03, "Song").End()).Bytes());
    ASSERT_EQ(Rig.Song.MidiTrack.size(), 1u);
    EXPECT_EQ(Rig.Song.MidiFileFormat, 0);
    EXPECT_EQ(Rig.Track(0).TrkMidiIndex, 16);
    EXPECT_EQ(Inner(Rig.Track(0)), (TLines{"0 90 3C 64", "0 91 3E 64", "0 FF03 53 6F 6E 67"}));
    EXPECT_EQ(Rig.Functions.SequenceNameOrg, "Song");
    ExpectFramed(Rig.Song);
}

TEST(Reader, SplitTracksStayInTickOrderWhenAFormatZeroFileHasSeveralChunks)
{
    TReaderRig Rig;
    Rig.Load(TSmfBuilder(480, 0)
                 .Track(TTrackBytes().Ev(100, {0x90, 60, 100}).Ev(100, {0x80, 60, 0}).End())
                 .Track(TTrackBytes().Ev(50, {0x90, 62, 100}).Ev(150, {0x80, 62, 0}).End())
                 .Bytes());
    EXPECT_EQ(Rig.Song.NumberOfSourceTracks, 17);
    EXPECT_EQ(Inner(Rig.Track(1)), (TLines{"50 90 3E 64", "100 90 3C 64", "200 80 3C 00", "200 80 3E 00"}));
    EXPECT_EQ(Rig.Track(1).TrkEventCounter, 6);
    ExpectFramed(Rig.Song);
}

TEST(Reader, TrackChannelIsTheOneChannelOrSixteenOrNone)
{
    TReaderRig Rig;
    Rig.Load(TSmfBuilder(480)
                 .Track(TTrackBytes().Meta(0, 0x03, "Conductor").End())
                 .Track(Note(0, 0).Ev(0, {0x91, 60, 100}).End())
                 .Track(Note(0, 2).Ev(10, {0xB2, 7, 100}).End())
                 .Bytes());
    EXPECT_EQ(Rig.Song.MidiFileFormat, 1);
    EXPECT_EQ(Rig.Track(0).TrkMidiIndex, -1);
    EXPECT_EQ(Rig.Track(1).TrkMidiIndex, 16);
    EXPECT_EQ(Rig.Track(2).TrkMidiIndex, 2);
}

TEST(Reader, ChannelMessagesKeepTheirBytesAndRepairVelocities)
{
    TReaderRig Rig;
    Rig.Load(TSmfBuilder(480)
                 .Track(TTrackBytes()
                            .Ev(0, {0x90, 60, 100})
                            .Ev(10, {60, 0})           // running note-on, velocity 0: a note-off
                            .Ev(10, {62, 90})          // running status is still the note-on
                            .Ev(0, {0x80, 62, 200})    // velocity byte above 127
                            .Ev(0, {0x90, 64, 200})
                            .Ev(0, {0xB3, 7, 200})
                            .Ev(0, {0xE3, 0x00, 0xC8})
                            .Ev(0, {0xC3, 0x05})
                            .Ev(0, {0xD3, 0x40})
                            .Ev(0, {0xA3, 60, 0x30})
                            .End())
                 .Track(TTrackBytes().End())
                 .Bytes());
    EXPECT_EQ(Inner(Rig.Track(0)), (TLines{"0 90 3C 64", "10 80 3C 00", "20 90 3E 5A", "20 80 3E 11", "20 90 40 7F",
                                           "20 B3 07 7F", "20 E3 00 7F", "20 C3 05", "20 D3 40", "20 A3 3C 30"}));
    for (PtrMidiEvent E = Rig.Track(0).TrkFirstEvent->NextEvent; E != Rig.Track(0).TrkLastEvent; E = E->NextEvent) {
        EXPECT_EQ(E->ValueOrg, E->Value);
        EXPECT_EQ(E->MType, -1);
        EXPECT_EQ(E->DType, 1);
    }
}

TEST(Reader, BytesAfterEndOfTrackAreSkippedAndAMissingOneIsAdded)
{
    TReaderRig Rig;
    Rig.Load(TSmfBuilder(480)
                 .Track(Note(0).End(10).Raw({0x00, 0x91, 61, 100, 0x00, 0x92}))
                 .Track(Note(20, 1))   // no End of Track
                 .Bytes());
    EXPECT_EQ(Inner(Rig.Track(0)), (TLines{"0 90 3C 64"}));
    EXPECT_EQ(Inner(Rig.Track(1)), (TLines{"20 91 3C 64"}));
    EXPECT_EQ(Rig.Track(0).TrkEventCounter, 3);
    EXPECT_EQ(Rig.Track(1).TrkEventCounter, 3);
    ExpectFramed(Rig.Song);
}

TEST(Reader, SongEndIsTenTicksPastTheLastEventThatCountsAndAtLeast999)
{
    struct TCase
    {
        const char* Name;
        TTrackBytes Track;
        int Expected;
    };
    const std::vector<TCase> Cases = {
        {"NoteAt989", Note(989).End(), 999},
        {"NoteAt1000", Note(1000).End(), 1010},
        {"TextAfterTheLastNote", Note(100).Meta(4900, 0x01, "x").End(), 5010},
        {"SysexAfterTheLastNote", Note(100).Sysex(1900, {0x7E, 0xF7}).End(), 2010},
        {"TempoAfterTheLastNote", Note(100).Meta(4900, 0x51, Str("\x07\xA1\x20", 3)).End(), 999},
        {"SequencerSpecificAfterTheLastNote", Note(100).Meta(4900, 0x7F, "x").End(), 999},
        {"EndOfTrackLate", Note(100).End(4900), 999},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TReaderRig Rig;
        Rig.Load(TSmfBuilder(480).Track(Case.Track).Track(TTrackBytes().End()).Bytes());
        EXPECT_EQ(Rig.Song.MaxSongPosition, Case.Expected);
        ExpectFramed(Rig.Song);
    }
}

TEST(Reader, TempoTableHoldsTheFirstChunksTemposAndOneSpare)
{
    struct TCase
    {
        const char* Name;
        TBytes File;
        std::vector<TTempo> Expected;   // OldTempoLongInt, OriginalTempoLongint, SongPosition, Tempo, TempoLongInt
    };
    const std::string T500k = Str("\x07\xA1\x20", 3);
    const TTrackBytes Empty = TTrackBytes().End();
    const std::vector<TCase> Cases = {
        {"NoTempo", TSmfBuilder(480).Track(Note(0).End()).Track(Empty).Bytes(),
         {{0, 0, 0, 120, 500000}, {0, 0, 1000, 120, 500000}}},
        {"OneAtZero", TSmfBuilder(480).Track(TTrackBytes().Meta(0, 0x51, T500k).End()).Track(Empty).Bytes(),
         {{500000, 500000, 0, 120, 500000}, {500000, 500000, 1000, 120, 500000}}},
        {"ZeroBytesMeanDefault",
         TSmfBuilder(480).Track(TTrackBytes().Meta(0, 0x51, Str("\0\0\0", 3)).End()).Track(Empty).Bytes(),
         {{500000, 500000, 0, 120, 500000}, {500000, 500000, 1000, 120, 500000}}},
        {"TwoChanges",
         TSmfBuilder(480)
             .Track(TTrackBytes().Meta(0, 0x51, T500k).Meta(480, 0x51, Str("\x09\x27\xC0", 3)).End())
             .Track(Empty)
             .Bytes(),
         {{500000, 500000, 0, 120, 500000}, {600000, 600000, 480, 100, 600000}, {600000, 600000, 1000, 100, 600000}}},
        {"TempoOfTheSecondChunkIsIgnored",
         TSmfBuilder(480).Track(Empty).Track(TTrackBytes().Meta(0, 0x51, Str("\x09\x27\xC0", 3)).End()).Bytes(),
         {{0, 0, 0, 120, 500000}, {0, 0, 1000, 120, 500000}}},
        {"WrongLengthIsIgnored",
         TSmfBuilder(480).Track(TTrackBytes().Meta(0, 0x51, Str("\x09\x27\xC0\x00", 4)).End()).Track(Empty).Bytes(),
         {{0, 0, 0, 120, 500000}, {0, 0, 1000, 120, 500000}}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TReaderRig Rig;
        Rig.Load(Case.File);
        ASSERT_EQ(Rig.Song.SourceTempo.size(), Case.Expected.size());
        EXPECT_EQ(Rig.Song.SourceTempoElements, static_cast<int>(Case.Expected.size()));
        for (std::size_t I = 0; I < Case.Expected.size(); ++I) {
            const TTempo& A = Rig.Song.SourceTempo[I];
            const TTempo& B = Case.Expected[I];
            SCOPED_TRACE(I);
            EXPECT_EQ(A.SongPosition, B.SongPosition);
            EXPECT_EQ(A.Tempo, B.Tempo);
            EXPECT_EQ(A.TempoLongInt, B.TempoLongInt);
            EXPECT_EQ(A.OriginalTempoLongint, B.OriginalTempoLongint);
            EXPECT_EQ(A.OldTempoLongInt, B.OldTempoLongInt);
        }
    }
}

TEST(Reader, TimeSignatureTableDefaultsToFourFour)
{
    TReaderRig Rig;
    Rig.Load(TSmfBuilder(480).Track(Note(0).End()).Track(TTrackBytes().End()).Bytes());
    ASSERT_EQ(Rig.Song.TimeSignature.size(), 2u);
    EXPECT_EQ(Rig.Song.TimeSignature[0].Numerator, 4);
    EXPECT_EQ(Rig.Song.TimeSignature[0].Denominator, 4);
    EXPECT_EQ(Rig.Song.TimeSignature[0].SongPosition, 0);
    EXPECT_EQ(Rig.Song.TimeSignature[1].Numerator, 4);
    EXPECT_EQ(Rig.Song.TimeSignature[1].SongPosition, 1000);

    const TTrackBytes SixEight = TTrackBytes().Meta(0, 0x58, Str("\x06\x03\x18\x08", 4)).End();
    Rig.Load(TSmfBuilder(480).Track(SixEight).Track(Note(0).End()).Bytes());
    ASSERT_EQ(Rig.Song.TimeSignature.size(), 2u);
    const TTimeSign& T = Rig.Song.TimeSignature[0];
    EXPECT_EQ(T.Numerator, 6);
    EXPECT_EQ(T.Denominator, 8);
    EXPECT_EQ(T.TicksInMClick, 24);
    EXPECT_EQ(T._32NotesInQNote, 8);
    const TTimeSign& Spare = Rig.Song.TimeSignature[1];
    EXPECT_EQ(Spare.Numerator, 6);
    EXPECT_EQ(Spare.Denominator, 8);
    EXPECT_EQ(Spare.TicksInMClick, 24);
    EXPECT_EQ(Spare.SongPosition, 1000);
}

TEST(Reader, HeaderValuesAndRiffWrapperWithTrailingBytes)
{
    const TBytes After = {'L', 'I', 'S', 'T', 0, 0, 0, 0};
    TReaderRig Rig;
    Rig.Load(TSmfBuilder(96).Track(Note(0).End()).Track(TTrackBytes().End()).Trailing(After).RmidBytes());
    EXPECT_EQ(Rig.Song.SourceTimeBase, 96);
    EXPECT_EQ(Rig.Song.CopyQuantWindow, 19);
    EXPECT_EQ(Rig.Song.NumberOfSourceTracks, 2);
    EXPECT_EQ(Inner(Rig.Track(0)), (TLines{"0 90 3C 64"}));
    EXPECT_EQ(Rig.Functions.ExtraData, After);
    EXPECT_EQ(Rig.Functions.ExtraSize, 8);

    Rig.Load(TSmfBuilder(480).Track(Note(0).End()).Track(TTrackBytes().End()).Trailing({1, 2, 3}).Bytes());
    EXPECT_EQ(Rig.Functions.ExtraData, (TBytes{1, 2, 3}));

    Rig.Load(TSmfBuilder(480).Track(Note(0).End()).Track(TTrackBytes().End()).Bytes());
    EXPECT_TRUE(Rig.Functions.ExtraData.empty());
    EXPECT_EQ(Rig.Functions.ExtraSize, 0);
    EXPECT_TRUE(Rig.Functions.SourceData.empty());
}

TBytes ProjectChunk(const std::string& Text)
{
    TBytes Data = VarLen(static_cast<std::uint32_t>(Text.size()));
    Data.insert(Data.end(), Text.begin(), Text.end());
    return Data;
}

TEST(Reader, ProjectChunkGivesItsLinesAndTakesNoTrack)
{
    const std::string Text = "Sonavira Project Data v1.0\r\nActivePos=0\rQNWidth=3\nTrkName=K\xE4se\r\n\r\nTrkCnt=2\r\n";
    TReaderRig Rig;
    Rig.Load(TSmfBuilder(480)
                 .Track(TTrackBytes().End())
                 .Track(Note(0).End())
                 .Chunk("MPrj", ProjectChunk(Text))
                 .TrackCount(3)
                 .Bytes());
    EXPECT_EQ(Rig.Song.NumberOfSourceTracks, 2);
    EXPECT_EQ(Rig.Song.MidiTrack.size(), 2u);
    EXPECT_EQ(Rig.Functions.ProjectSourceData,
              (QStringList{"Sonavira Project Data v1.0", "ActivePos=0", "QNWidth=3", QString::fromUtf8("TrkName=Käse"), "",
                           "TrkCnt=2"}));
    EXPECT_TRUE(Rig.Functions.ExtraData.empty());
    ExpectFramed(Rig.Song);

    // A long text has a longer length prefix.
    const std::string Long(20000, 'x');
    Rig.Load(TSmfBuilder(480).Track(Note(0).End()).Chunk("MPrj", ProjectChunk(Long)).TrackCount(2).Bytes());
    EXPECT_EQ(Rig.Functions.ProjectSourceData, QStringList{QString(20000, 'x')});

    // The next song without project data leaves none behind.
    Rig.Load(TSmfBuilder(480).Track(Note(0).End()).Track(TTrackBytes().End()).Bytes());
    EXPECT_TRUE(Rig.Functions.ProjectSourceData.isEmpty());
    EXPECT_EQ(Rig.Song.NumberOfSourceTracks, 2);

    // A format 0 song is split by channel and drops the project text.
    Rig.Load(TSmfBuilder(480, 0).Track(Note(0).End()).Chunk("MPrj", ProjectChunk(Text)).TrackCount(2).Bytes());
    EXPECT_TRUE(Rig.Functions.ProjectSourceData.isEmpty());
    EXPECT_EQ(Rig.Song.NumberOfSourceTracks, 17);
}

TEST(Reader, SysexIsStoredAsReadAndRecognised)
{
    TReaderRig Rig;
    Rig.Load(TSmfBuilder(480)
                 .Track(TTrackBytes().End())
                 .Track(TTrackBytes()
                            .Sysex(0, {0x43, 0x10, 0x7F, 0x03, 0x36, 0x00, 0x4D, 0x01, 0xF7})
                            .Sysex(0, {0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7})
                            .Sysex(10, {0x43, 0x7E, 0x02, 0x21, 0x00, 0x24, 0x00, 0xF7})
                            .Sysex(0, {0x43, 0x10, 0x7F, 0x03, 0x36, 0x00, 0x4D, 0x02, 0xF7})
                            .Ev(0, {0xF0, 0x00})                 // empty SysEx
                            .Ev(0, {0xF7, 0x02, 0x01, 0x02})     // escape packet
                            .Sysex(0, {0x7E, 0x7F})              // no closing F7 in the file
                            .End())
                 .Track(TTrackBytes().End())
                 .Bytes());
    EXPECT_EQ(Inner(Rig.Track(1)),
              (TLines{"0 F0 43 10 7F 03 36 00 4D 01 F7", "0 F0 43 10 4C 00 00 7E 00 F7", "10 FF7F 43 7B 01 37 00 33 00",
                      "10 F0 43 10 7F 03 36 00 4D 02 F7", "10 F0 7E 7F"}));
    EXPECT_EQ(Rig.Song.MotifMartor, Rig.Track(1).TrkLastEvent->PrevEvent->PrevEvent);
    EXPECT_TRUE(Rig.Song.XGSystemOnPresentOnLoad);
    EXPECT_TRUE(Rig.Song.XF_Format);
    EXPECT_EQ(Rig.Song.XF_Track, 1);
    EXPECT_EQ(Rig.Song.XF_ChordsArrayElements, 1);
    EXPECT_EQ(Rig.Functions.SysexFoundOnTrack, 1);
    EXPECT_EQ(Rig.Track(1).TrkEventCounter, 7);

    Rig.Load(TSmfBuilder(480).Track(Note(0).End()).Track(TTrackBytes().End()).Bytes());
    EXPECT_FALSE(Rig.Song.XGSystemOnPresentOnLoad);
    EXPECT_FALSE(Rig.Song.XF_Format);
    EXPECT_EQ(Rig.Song.MotifMartor, nullptr);
    EXPECT_EQ(Rig.Functions.SysexFoundOnTrack, -1);
}

TEST(Reader, FirstValuesSkipThePrompterRemoteSequence)
{
    TReaderRig Rig;
    Rig.Load(TSmfBuilder(480)
                 .Track(TTrackBytes()
                            .Ev(0, {0xBF, 0x00, 77})    // remote: bank MSB 77 on channel 16
                            .Ev(5, {0xBF, 0x20, 3})     // its bank LSB
                            .Ev(5, {0xCF, 10})          // its program change
                            .Ev(190, {0xBF, 0x00, 5})   // the real voice
                            .Ev(0, {0xBF, 0x20, 1})
                            .Ev(100, {0xCF, 11})
                            .Ev(0, {0xC0, 5})
                            .Ev(10, {0xC0, 6})
                            .Ev(0, {0xB0, 7, 100})
                            .Ev(0, {0xB0, 7, 90})
                            .End())
                 .Track(TTrackBytes().End())
                 .Bytes());
    const auto& S = Rig.Song;
    ASSERT_NE(S.FirstControllers[15][0], nullptr);
    EXPECT_EQ(Describe(*S.FirstControllers[15][0]), "200 BF 00 05");
    ASSERT_NE(S.FirstControllers[15][32], nullptr);
    EXPECT_EQ(Describe(*S.FirstControllers[15][32]), "200 BF 20 01");
    ASSERT_NE(S.FirstPatches[15], nullptr);
    EXPECT_EQ(Describe(*S.FirstPatches[15]), "300 CF 0B");
    ASSERT_NE(S.FirstPatches[0], nullptr);
    EXPECT_EQ(Describe(*S.FirstPatches[0]), "300 C0 05");
    ASSERT_NE(S.FirstControllers[0][7], nullptr);
    EXPECT_EQ(Describe(*S.FirstControllers[0][7]), "310 B0 07 64");
    EXPECT_EQ(S.FirstPatches[1], nullptr);
}

TEST(Reader, CountsWithLeadingZeroGroupsAreRead)
{
    TReaderRig Rig;
    Rig.Load(TSmfBuilder(480)
                 .Track(TTrackBytes().Raw({0x00, 0xFF, 0x01, 0x80, 0x80, 0x80, 0x80, 0x02, 'a', 'b'}).End())
                 .Track(TTrackBytes().End())
                 .Bytes());
    EXPECT_EQ(Inner(Rig.Track(0)), (TLines{"0 FF01 61 62"}));
}

TEST(Reader, KeySignaturesOfTheLastSongAreNotKept)
{
    TReaderRig Rig;
    Rig.Load(TSmfBuilder(480)
                 .Track(TTrackBytes().End())
                 .Track(TTrackBytes().Meta(0, 0x59, Str("\x02\x00", 2)).Ev(0, {0x90, 60, 1}).End())
                 .Bytes());
    ASSERT_EQ(Rig.Song.KeySignArray.size(), 2u);
    EXPECT_EQ(Rig.Song.KeySignArray[1].Elements, 1);
    Rig.Load(TSmfBuilder(480, 0).Track(Note(0).End()).Bytes());
    ASSERT_EQ(Rig.Song.KeySignArray.size(), 17u);
    for (const TKeySignArray& K : Rig.Song.KeySignArray) {
        EXPECT_EQ(K.Elements, 0);
        EXPECT_TRUE(K.ValArray.empty());
    }
}

TEST(Reader, SongNameIsFoundOrMadeWhenTheSettingAsks)
{
    TReaderRig Rig;
    Rig.Song.InsertSongName = true;
    Rig.Functions.MidiFile = "/music/My Song.mid";
    Rig.Load(TSmfBuilder(480).Track(Note(0).End()).Track(TTrackBytes().End()).Bytes());
    ASSERT_NE(Rig.Functions.SongNameMidiEvent, nullptr);
    EXPECT_EQ(Rig.Track(0).TrkFirstEvent->NextEvent, Rig.Functions.SongNameMidiEvent);
    EXPECT_EQ(Describe(*Rig.Functions.SongNameMidiEvent), "0 FF03 4D 79 20 53 6F 6E 67");

    Rig.Load(TSmfBuilder(480).Track(Note(0).Meta(0, 0x03, "Title").End()).Track(TTrackBytes().End()).Bytes());
    ASSERT_NE(Rig.Functions.SongNameMidiEvent, nullptr);
    EXPECT_EQ(Describe(*Rig.Functions.SongNameMidiEvent), "0 FF03 54 69 74 6C 65");
    EXPECT_EQ(Inner(Rig.Track(0)).size(), 2u);
}
}
