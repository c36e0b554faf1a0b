// Read a file, save it as format 1 and as format 0, read both again: the song must keep its
// notes, controllers, SysEx and meta events at the same ticks.
#include "RoundTripSupport.h"

#include <QFile>

namespace {
class WriterRoundTrip : public WriterFixture
{
protected:
    void ExpectSavesKeepTheSong(const TBytes& Source)
    {
        WriteFile(Path("source.mid"), Source);
        auto Original = LoadSong(Source, Path("source.mid"));
        const std::vector<TSongEvent> Expected = SongEvents(*Original->Song);
        ASSERT_FALSE(Expected.empty());
        EXPECT_TRUE(Original->Functions->SaveToFileFormat1(Path("one.mid"), false));
        EXPECT_TRUE(Original->Functions->SaveToFileFormat0(Path("zero.mid")));
        EXPECT_TRUE(Dialogs->Shown.empty());
        EXPECT_EQ(SongEvents(*Original->Song), Expected);   // saving leaves the song as it was

        for (const QString Name : {"one.mid", "zero.mid"}) {
            SCOPED_TRACE(Name.toStdString());
            const TBytes Saved = ReadFile(Path(Name));
            EXPECT_EQ(ParseSmf(Saved).Format, Name == "one.mid" ? 1 : 0);
            auto Again = LoadSong(Saved, Path(Name));
            EXPECT_EQ(SongEvents(*Again->Song), Expected);
        }
    }
};
}

TEST_F(WriterRoundTrip, Format1FileKeepsItsEventsInBothFormats)
{
    ExpectSavesKeepTheSong(SampleFormat1Song());
}

TEST_F(WriterRoundTrip, Format0FileKeepsItsEventsInBothFormats)
{
    const TBytes Source = TSmfBuilder(96, 0)
                              .Track(TTrackBytes()
                                         .Meta(0, 0x51, "\x07\xA1\x20")
                                         .Meta(0, 0x05, "La")
                                         .Sysex(0, {0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7})
                                         .Ev(0, {0xC0, 1})
                                         .Ev(0, {0xC9, 0})
                                         .Ev(0, {0x90, 60, 100})
                                         .Ev(0, {0x99, 42, 80})
                                         .Ev(48, {0x89, 42, 0})
                                         .Ev(48, {0x80, 60, 0})
                                         .Meta(0, 0x01, "end")
                                         .End(96))
                              .Trailing({0x00, 0x01})
                              .Bytes();
    ExpectSavesKeepTheSong(Source);
    // The bytes after the last chunk stay behind a format 0 file.
    auto Reloaded = ReadFile(Path("zero.mid"));
    ASSERT_GE(Reloaded.size(), 2u);
    EXPECT_EQ(TBytes(Reloaded.end() - 2, Reloaded.end()), (TBytes{0x00, 0x01}));
}

namespace {
struct TUnusedChannelCase
{
    const char* Name;
    std::uint8_t NoteChannel;   // the only channel that plays
    int Lyrics;                 // more than 4 count as the song's lyrics
};

class UnusedChannels : public WriterFixture, public ::testing::WithParamInterface<TUnusedChannelCase> {};
}

// A format 0 song saved as format 1 (plain and as a project) and read again keeps its lyrics,
// texts, markers and SysEx, whichever channels play.
TEST_P(UnusedChannels, Format0SongSavedAsFormat1KeepsEventsOfNoChannel)
{
    const std::uint8_t C = GetParam().NoteChannel;
    TTrackBytes Track;
    Track.Meta(0, 0x51, "\x07\xA1\x20")
        .Sysex(0, {0x7E, 0x7F, 0x09, 0x01, 0xF7})                                            // GM on
        .Sysex(0, {0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7})              // GS reset
        .Sysex(0, {0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7})                          // XG on
        .Meta(0, 0x06, "Intro")
        .Meta(0, 0x01, "words and music");
    for (int I = 0; I < GetParam().Lyrics; ++I)
        Track.Meta(I == 0 ? 0 : 48, 0x05, "la" + std::to_string(I)).Ev(0, {std::uint8_t(0x90 | C), 60, 100});
    Track.Ev(48, {std::uint8_t(0x80 | C), 60, 0}).Meta(0, 0x06, "End").End(96);
    const TBytes Source = TSmfBuilder(96, 0).Track(Track).Bytes();

    auto Original = LoadSong(Source, Path("source.mid"));
    EXPECT_EQ(Original->Song->HyphenArrayElements, GetParam().Lyrics > 4 ? GetParam().Lyrics : 0);
    const std::vector<TSongEvent> Expected = SongEvents(*Original->Song);
    for (const bool Project : {false, true}) {
        SCOPED_TRACE(Project ? "project" : "song");
        const QString Name = Project ? "out.qvp" : "out.mid";
        EXPECT_TRUE(Original->Functions->SaveToFileFormat1(Path(Name), Project));
        EXPECT_TRUE(Dialogs->Shown.empty());
        const TBytes Saved = ReadFile(Path(Name));
        EXPECT_EQ(ParseSmf(Saved).Format, 1);
        auto Again = LoadSong(Saved, Path(Name));
        EXPECT_EQ(SongEvents(*Again->Song), Expected);
    }
}

INSTANTIATE_TEST_SUITE_P(WriterRoundTrip, UnusedChannels, ::testing::Values(
    TUnusedChannelCase{"SilentChannel1", 1, 6},
    TUnusedChannelCase{"SilentChannel1FewLyrics", 1, 3},
    TUnusedChannelCase{"UnusedChannel10", 0, 6},
    TUnusedChannelCase{"OnlyChannel5FewLyrics", 4, 2}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(WriterRoundTrip, LyricCountIsTrueAfterEveryLoad)
{
    const struct { const char* Name; int Lyrics; int Texts; int Expected; } Cases[] = {
        {"SixLyrics", 6, 2, 6},
        {"FourLyricsAreNone", 4, 0, 0},
        {"FiveTextsWithoutLyrics", 2, 5, 5},
        {"Nothing", 0, 0, 0},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TTrackBytes Track;
        for (int I = 0; I < Case.Lyrics; ++I)
            Track.Meta(10, 0x05, "x");
        for (int I = 0; I < Case.Texts; ++I)
            Track.Meta(10, 0x01, "t");
        Track.Ev(0, {0x90, 60, 100}).Ev(10, {0x80, 60, 0}).End(0);
        auto Loaded = LoadSong(TSmfBuilder(96).Track(Track).Bytes(), "x.mid");
        EXPECT_EQ(Loaded->Song->HyphenArrayElements, Case.Expected);
    }
}
