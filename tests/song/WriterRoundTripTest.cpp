// Read a file, save it as format 1 and as format 0, read both again: the song must keep its
// notes, controllers, SysEx and meta events at the same ticks.
#include "WriterSupport.h"

#include <QFile>
#include <algorithm>

namespace {
struct TSongEvent
{
    int Tick = 0;
    TBytes Bytes;
    auto operator<=>(const TSongEvent&) const = default;
};

// What a save must keep, in tick order: channel messages, SysEx and meta events. Left out are
// the track frame (port events, End of Track), which every track gets anew, and the track and
// instrument names, which the writers make themselves (song name, voice names, routing tags).
std::vector<TSongEvent> SongEvents(const TSongFields& Song)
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

class WriterRoundTrip : public WriterFixture
{
protected:
    // A song read from Data by the program's reader.
    struct TLoaded
    {
        std::unique_ptr<TSongFields> Song = std::make_unique<TSongFields>();
        std::unique_ptr<TMidiFunctions> Functions = std::make_unique<TMidiFunctions>(*Song);
        ~TLoaded() { Song->ClearMidiMemory(); }
    };

    std::unique_ptr<TLoaded> Load(const TBytes& Data, const QString& Name)
    {
        auto L = std::make_unique<TLoaded>();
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

    void ExpectSavesKeepTheSong(const TBytes& Source)
    {
        WriteFile(Path("source.mid"), Source);
        auto Original = Load(Source, Path("source.mid"));
        const std::vector<TSongEvent> Expected = SongEvents(*Original->Song);
        ASSERT_FALSE(Expected.empty());
        Original->Functions->SaveToFileFormat1(Path("one.mid"), false);
        Original->Functions->SaveToFileFormat0(Path("zero.mid"));
        EXPECT_TRUE(Dialogs->Shown.empty());
        EXPECT_EQ(SongEvents(*Original->Song), Expected);   // saving leaves the song as it was

        for (const QString Name : {"one.mid", "zero.mid"}) {
            SCOPED_TRACE(Name.toStdString());
            const TBytes Saved = ReadFile(Path(Name));
            EXPECT_EQ(ParseSmf(Saved).Format, Name == "one.mid" ? 1 : 0);
            auto Again = Load(Saved, Path(Name));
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
