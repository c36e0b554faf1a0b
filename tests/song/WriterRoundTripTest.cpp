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
