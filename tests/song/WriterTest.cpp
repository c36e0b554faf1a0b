// The format 1 and format 0 writers, byte by byte on songs built in the data model.
#include "WriterSupport.h"

#include "song/QV_ProgramTitle.h"
#include "platform/Checked.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace std::string_literals;

namespace {
const std::string Port0 = std::string(1, '\0');

TTrackBytes PortHead()
{
    return TTrackBytes().Meta(0, 0x21, Port0);
}
}

// ---- Format 1, track-copy mode (the song came from a format 1 file) ----

using Format1Test = WriterFixture;

TEST_F(Format1Test, TrackCopyWritesHeaderChunksAndEvents)
{
    AddTrack({Meta(0, 81, "\x07\xA1\x20")});
    AddTrack({Ch(0, 0x90, 60, 100), Ch(480, 0x80, 60, 64)}, 0);
    AddTrack({Ch(240, 0xC1, 5)}, 1);
    const TBytes Expected = TSmfBuilder(480, 1)
                                .Track(PortHead().Meta(0, 0x51, "\x07\xA1\x20").End(1920))
                                .Track(PortHead().Ev(0, {0x90, 60, 100}).Ev(480, {0x80, 60, 64}).End(1440))
                                .Track(PortHead().Ev(240, {0xC1, 5}).End(1680))
                                .Bytes();
    EXPECT_EQ(Save1(), Expected);
    EXPECT_TRUE(Dialogs->Shown.empty());
}

TEST_F(Format1Test, DeltaTimesAreVariableLengthQuantities)
{
    // Deltas 0, 127, 128, 16383, 16384, 2^28, and a position before the previous one.
    Song->MaxSongPosition = 300000000;
    const int P[] = {0, 127, 255, 16638, 33022, 33022 + (1 << 28), 100};
    AddTrack({Ch(P[0], 0xB0, 7, 1), Ch(P[1], 0xB0, 7, 2), Ch(P[2], 0xB0, 7, 3), Ch(P[3], 0xB0, 7, 4),
              Ch(P[4], 0xB0, 7, 5), Ch(P[5], 0xB0, 7, 6), Ch(P[6], 0xB0, 7, 7)});
    const TBytes Track = TTrackBytes()
                             .Meta(0, 0x21, Port0)
                             .Raw({0x00, 0xB0, 7, 1})
                             .Raw({0x7F, 0xB0, 7, 2})
                             .Raw({0x81, 0x00, 0xB0, 7, 3})
                             .Raw({0xFF, 0x7F, 0xB0, 7, 4})
                             .Raw({0x81, 0x80, 0x00, 0xB0, 7, 5})
                             .Raw({0x81, 0x80, 0x80, 0x80, 0x00, 0xB0, 7, 6})
                             .Raw({0x00, 0xB0, 7, 7})   // earlier than the previous event: delta 0
                             .End(300000000 - 100)
                             .Data();
    const TBytes File = Save1();
    ASSERT_GT(File.size(), 22u);
    EXPECT_EQ(TBytes(File.begin() + 22, File.end()), Track);
}

TEST_F(Format1Test, RunningStatusLeavesOutRepeatedStatusUntilAMetaEvent)
{
    AddTrack({Ch(0, 0x90, 60, 100), Ch(0, 0x90, 64, 100), Ch(0, 0x90, 67, 100), Meta(10, 1, "x"),
              Ch(10, 0x90, 72, 100), Ch(20, 0x80, 72, 0)});
    const struct
    {
        bool Running;
        TBytes Events;
    } Cases[] = {
        {true, {0, 0x90, 60, 100, 0, 64, 100, 0, 67, 100, 10, 0xFF, 1, 1, 'x', 0, 0x90, 72, 100, 10, 0x80, 72, 0}},
        {false, {0, 0x90, 60, 100, 0, 0x90, 64, 100, 0, 0x90, 67, 100, 10, 0xFF, 1, 1, 'x', 0, 0x90, 72, 100, 10, 0x80,
                 72, 0}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Running);
        Song->SaveMidiRunningMode = C.Running;
        const TBytes Expected =
            TSmfBuilder(480, 1).Track(PortHead().Raw(C.Events).End(1900)).Bytes();
        EXPECT_EQ(Save1(), Expected);
    }
}

TEST_F(Format1Test, PortEventsAreLeftOutOnRequest)
{
    AddTrack({Ch(0, 0xC0, 1)});
    for (const bool Dont : {false, true}) {
        SCOPED_TRACE(Dont);
        Song->DontSaveSMF33 = Dont;
        TTrackBytes Track = Dont ? TTrackBytes() : PortHead();
        EXPECT_EQ(Save1(), TSmfBuilder(480, 1).Track(Track.Ev(0, {0xC0, 1}).End(1920)).Bytes());
    }
}

TEST_F(Format1Test, EventsWithoutDataAreNeverWrittenButEndOfTrackIs)
{
    PtrMidiEvent Off = Sysex(5, "\x43\x10\x4C\x00\x00\x7E\x00\xF7");
    Off->DLength = 0;   // switched off by an effect window
    PtrMidiEvent Neutral = Meta(6, 1, "");
    PtrMidiEvent BadEnd = Sysex(7, "");   // a SysEx never counts as End of Track
    BadEnd->MType = 47;
    PtrMidiEvent Channel = Ch(8, 0x90, 60, 100);
    Channel->DLength = 0;
    AddTrack({Sysex(0, std::string("\x7E\x7F\x09\x01\xF7", 5)), Off, Neutral, BadEnd, Channel});
    const TBytes Expected =
        TSmfBuilder(480, 1).Track(PortHead().Sysex(0, {0x7E, 0x7F, 0x09, 0x01, 0xF7}).End(1920)).Bytes();
    EXPECT_EQ(Save1(), Expected);
}

TEST_F(Format1Test, LyricUnderscoresBecomeBlanksOnYamahaXGModels)
{
    PtrMidiEvent Lyric = Meta(0, 5, "Hel_lo");
    AddTrack({Lyric});
    for (const auto& [Value, Written] : {std::pair{87, "Hel lo"}, std::pair{0, "Hel_lo"}}) {
        Song->MidiRouting[0].InstrumValue = static_cast<std::uint8_t>(Value);
        const auto Lyrics = ParseSmf(Save1()).Find({0xFF, 0x05});
        ASSERT_EQ(Lyrics.size(), 1u);
        EXPECT_EQ(Text(TBytes(Lyrics[0].Bytes.begin() + 2, Lyrics[0].Bytes.end())), Written);
    }
    EXPECT_EQ(Lyric->Meta, "Hel_lo");
}

TEST_F(Format1Test, SongNameEventTakesTheTargetFileName)
{
    PtrMidiEvent Name = Meta(0, 3, "Old");
    AddTrack({Name});
    Functions->SongNameMidiEvent = Name;
    const auto Names = ParseSmf(Save1("My.mid.bak")).Find({0xFF, 0x03});
    ASSERT_EQ(Names.size(), 1u);
    EXPECT_EQ(Text(Names[0].Bytes), "\xFF\x03My.mid");
    EXPECT_EQ(Name->Meta, "My.mid");
    Save1("Plain.txt");
    EXPECT_EQ(Name->Meta, "Plain.txt");
}

TEST_F(Format1Test, VelocitiesAndDrumNotesAreAdjustedWithinTheMidiRange)
{
    Player->Realtime[0].VelocityOffset = 20;
    Player->Realtime[1].VelocityOffset = -10;
    Song->MidiData[2].DrumArray[36].Transpose = 2;
    Song->MidiData[2].DrumArray[120].Transpose = 10;   // would leave 0-127: the note stays
    Song->MidiData[2].DrumArray[36].DeltaVelocity = 5;
    // Channel 4 maps measured 40..80 onto 100..180: above 127 after mapping, and a note below the
    // measured range maps under 1.
    const auto MapRange = [this](int Ch, int OrgMin, int OrgRange, int NewMin, int NewRange) {
        ChannelVelocityStats& S = Song->NotesVelocities[Ch];
        S.RangeChanged = true;
        S.OrgMin = OrgMin;
        S.OrgRange = OrgRange;
        S.NewMin = NewMin;
        S.NewRange = NewRange;
    };
    MapRange(3, 40, 40, 100, 80);
    MapRange(4, 40, 40, 0, 10);
    AddTrack({Ch(0, 0x90, 60, 120), Ch(1, 0x91, 60, 5), Ch(2, 0x92, 36, 50), Ch(3, 0x82, 36, 0),
              Ch(4, 0x92, 120, 50), Ch(5, 0x93, 60, 80), Ch(6, 0x94, 60, 1), Ch(7, 0x94, 61, 60)});
    const TParsedFile File = ParseSmf(Save1());
    ASSERT_EQ(File.Tracks.size(), 1u);
    std::vector<TBytes> Notes;
    for (const auto& E : File.Tracks[0])
        if (E.Bytes[0] < 0xF0)
            Notes.push_back(E.Bytes);
    const std::vector<TBytes> Expected = {{0x90, 60, 127}, {0x91, 60, 1},   {0x92, 38, 55}, {0x82, 38, 0},
                                          {0x92, 120, 50}, {0x93, 60, 127}, {0x94, 60, 1},  {0x94, 61, 5}};
    EXPECT_EQ(Notes, Expected);
    // The song keeps its own values.
    EXPECT_EQ(Song->MidiTrack[0].TrkFirstEvent->NextEvent->Value[2], 120);
}

TEST_F(Format1Test, SwappedChannelsAreWrittenOnTheirOutputChannelAndTracksTradePlaces)
{
    AddTrack({Meta(0, 81, "\x07\xA1\x20")});
    AddTrack({Ch(0, 0x90, 60, 100)}, 0);
    AddTrack({Ch(0, 0x91, 62, 100)}, 1);
    Player->Realtime[0].OutChannel = 1;
    Player->Realtime[1].OutChannel = 0;
    const TParsedFile File = ParseSmf(Save1());
    ASSERT_EQ(File.Tracks.size(), 3u);
    EXPECT_EQ(File.Tracks[1][1].Bytes, (TBytes{0x90, 62, 100}));
    EXPECT_EQ(File.Tracks[2][1].Bytes, (TBytes{0x91, 60, 100}));
    EXPECT_EQ(Song->MidiTrack[1].TrkFirstEvent->NextEvent->Command, 0x90);
}

TEST_F(Format1Test, TagsRecordTheRoutingOfChannelsOnFurtherPorts)
{
    Song->MultiMidi = true;
    Song->AutoSysex = true;
    Song->MidiRouteElements = 3;
    Song->MidiRouting[1] = {0, "Yamaha Genos", 87, "Port B"};
    Song->MidiRouting[2] = {0, "Korg Pa4X", 45, "Port C"};
    Player->Realtime[1].Port = 1;
    Player->Realtime[2].Port = 1;
    Player->Realtime[3].Port = 2;
    Song->MidiData[9].DrumPart = 1;
    DrumsSec.DrumMidiChannel = 1;
    DrumsSec.ForceToChannel10 = true;
    AddTrack({});
    for (int C = 0; C < 4; ++C)
        AddTrack({Ch(0, static_cast<std::uint8_t>(0x90 + C), 60, 100)}, C);
    AddTrack({Ch(0, 0x99, 36, 100)}, 9);
    const TParsedFile File = ParseSmf(Save1());
    ASSERT_EQ(File.Tracks.size(), 6u);
    const auto Tags = [&](int T) {
        std::vector<std::string> Out;
        for (const auto& E : File.Tracks[T])
            if (E.Bytes[0] == 0xF0 || (E.Bytes[0] == 0xFF && E.Bytes[1] == 4))
                Out.push_back(Text(TBytes(E.Bytes.begin() + (E.Bytes[0] == 0xF0 ? 1 : 2), E.Bytes.end())));
        return Out;
    };
    EXPECT_EQ(Tags(1), std::vector<std::string>{"QV13_ch.1 ///"});
    // Channel 2's track: the drum tag, the XG reset of port 1, the channel name.
    EXPECT_EQ(Tags(2), (std::vector<std::string>{"QV13_dr.2 10", "\x43\x10\x4C\x00\x00\x7E\x00\xF7"s,
                                                 "QV13_ch.2 Yamaha Genos///Port B"}));
    EXPECT_EQ(Tags(3), std::vector<std::string>{"QV13_ch.3 Yamaha Genos///Port B"});   // no second reset
    EXPECT_EQ(Tags(4), std::vector<std::string>{"QV13_ch.4 Korg Pa4X///Port C"});     // empty reset: not written
    EXPECT_EQ(Tags(5), std::vector<std::string>{"QV13_ch.10 ///_Drums"});
    // Channels without a track of their own are tagged on track 0.
    EXPECT_EQ(Tags(0).size(), 11u);
}

TEST_F(Format1Test, VstInstrumentTagCarriesItsUniqueId)
{
    Song->MultiMidi = true;
    Song->MidiRouteElements = 2;
    Song->MidiRouting[1].VSTi = true;
    Song->MidiRouting[1].VSTiUniqueID = 4000000000u;
    Song->MidiRouting[1].OutputName = "Synth A";
    Player->Realtime[2].Port = 1;
    Player->Realtime[2].OutChannel = 2;
    AddTrack({Ch(0, 0x92, 60, 100)}, 2);
    const auto Names = ParseSmf(Save1()).Find({0xFF, 0x04});
    const std::string Tag = "QV13vsti_ch.3 4000000000///Synth A";
    EXPECT_TRUE(std::any_of(Names.begin(), Names.end(), [&](const TFileEvent& E) { return Text(E.Bytes).ends_with(Tag); }));
}

TEST_F(Format1Test, CodingErrorsRaiseAndLeaveTheFileAlone)
{
    WriteFile(Path(), {1, 2, 3});
    PtrMidiEvent Bad = Ch(0, 0x90, 60, 100);
    AddTrack({Bad});
    const struct
    {
        std::uint8_t DType, Command;
        QString Language, Message;
    } Cases[] = {
        {3, 0x90, "Englisch", "Error coding midifile!"},
        {3, 0x90, "Deutsch", "Fehler bei der kodierung der MidiDatei!"},
        {2, 0xF5, "Englisch", "Error coding midifile!"},
        {2, 0xF5, "Deutsch", "Fehler bei der kodierung der MidiDatei: 245"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Message.toStdString());
        Bad->DType = C.DType;
        Bad->Command = C.Command;
        Song->CurrLanguage = C.Language;
        try {
            (void)Functions->SaveToFileFormat1(Path(), false);
            ADD_FAILURE() << "no error";
        } catch (const EMidiError& E) {
            EXPECT_EQ(E.Message(), C.Message);
        }
        EXPECT_EQ(ReadFile(Path()), (TBytes{1, 2, 3}));
    }
}

TEST_F(Format1Test, MoreThan255TracksFailBeforeTheFileIsTouched)
{
    for (int T = 0; T < 256; ++T)
        AddTrack({});
    EXPECT_THROW((void)Functions->SaveToFileFormat1(Path(), false), ERangeError);
    EXPECT_FALSE(QFileInfo::exists(Path()));
}

TEST_F(Format1Test, ReadOnlyTargetIsReplacedAndWritableAfterwards)
{
    WriteFile(Path(), {1, 2, 3});
    QFile::setPermissions(Path(), QFileDevice::ReadOwner);
    AddTrack({});
    const TBytes File = Save1();
    EXPECT_EQ(Text(TBytes(File.begin(), File.begin() + 4)), "MThd");
    EXPECT_TRUE(QFile::permissions(Path()) & QFileDevice::WriteOwner);
    EXPECT_TRUE(Dialogs->Shown.empty());
}

TEST_F(Format1Test, TargetThatCannotBeOpenedIsReportedAndKept)
{
    AddTrack({});
    const struct
    {
        QString Language, Message, Caption;
    } Cases[] = {
        {"Englisch", "Error saving the midifile \"%1\"!", "Warning"},
        {"Deutsch", "Fehler: Schreibvorgang der Datei \"%1\" konnnte nicht eingeleitet werden!", "Achtung"},
    };
    QDir(Dir.path()).mkdir("folder.mid");   // a folder of the target's name cannot be replaced
    for (const auto& C : Cases) {
        Song->CurrLanguage = C.Language;
        const TMidiFunctions::TSaveResult Result = Functions->SaveToFileFormat1(Path("folder.mid"), false);
        EXPECT_FALSE(Result.Written);
        EXPECT_EQ(Result.Message, C.Message.arg(Path("folder.mid")));
        EXPECT_EQ(Result.Caption, C.Caption);
        EXPECT_TRUE(Dialogs->Shown.empty());   // the caller shows it
        EXPECT_TRUE(QFileInfo(Path("folder.mid")).isDir());
    }
}

// ---- Format 1, channel-split mode (the song came from a format 0 file) ----

class ChannelSplitTest : public WriterFixture
{
protected:
    ChannelSplitTest()
    {
        Song->MidiFileOrgFormat = 0;
        Song->MidiFileFormat = 1;
    }
};

TEST_F(ChannelSplitTest, EventsGoToTheTrackOfTheirKind)
{
    Song->MidiData[0].Active = true;
    Song->MidiData[9].Active = true;
    Song->MidiData[2].Active = false;   // inactive: no chunk although it has events
    AddTrack({Meta(0, 81, "\x07\xA1\x20"), Meta(0, 5, "La"), Sysex(0, "\x7E\x7F\x09\x01\xF7"),
              Ch(0, 0xC0, 5), Ch(10, 0x90, 60, 100), Ch(10, 0x99, 36, 90), Ch(10, 0x92, 40, 90),
              Meta(20, 4, "ch.10 Drums"), Meta(30, 3, "dropped")});
    const TBytes Expected =
        TSmfBuilder(480, 1)
            .Track(PortHead().Meta(0, 3, "song").Meta(0, 0x51, "\x07\xA1\x20").End(1920))
            .Track(PortHead().Meta(0, 3, "???").Meta(0, 5, "La").Ev(0, {0xC0, 5}).Ev(10, {0x90, 60, 100}).End(1910))
            .Track(PortHead().Sysex(0, {0x7E, 0x7F, 0x09, 0x01, 0xF7}).Ev(10, {0x99, 36, 90}).Meta(10, 4, "ch.10 Drums")
                       .End(1900))
            .Bytes();
    EXPECT_EQ(Save1("song.MID"), Expected);
}

TEST_F(ChannelSplitTest, DistributedEventsAreWrittenInPositionOrder)
{
    Song->MidiData[0].Active = true;
    // Two lists holding channel 1 events that interleave in time.
    AddTrack({Ch(0, 0x90, 60, 100), Ch(200, 0x80, 60, 0)});
    AddTrack({Ch(100, 0x90, 62, 100), Ch(300, 0x80, 62, 0)});
    const TParsedFile File = ParseSmf(Save1());
    ASSERT_EQ(File.Tracks.size(), 2u);
    std::vector<int> Ticks;
    for (const auto& E : File.Tracks[1])
        if (E.Bytes[0] < 0xF0)
            Ticks.push_back(E.Tick);
    EXPECT_EQ(Ticks, (std::vector<int>{0, 100, 200, 300}));
}

TEST_F(ChannelSplitTest, WhichChannelTracksAreWritten)
{
    Song->MidiData[1].Active = true;
    Song->MidiData[4].Active = true;   // active but without events: left out
    AddTrack({Ch(0, 0x91, 60, 100), Meta(0, 5, "La")});
    EXPECT_EQ(ParseSmf(Save1()).TrackCount, 2);   // channel 1 holds the lyric but is inactive
    Song->HyphenArrayElements = 1;
    EXPECT_EQ(ParseSmf(Save1()).TrackCount, 3);   // with lyrics it is written
    Song->SysexsOnExtraTrack = true;
    EXPECT_EQ(ParseSmf(Save1()).TrackCount, 3);   // no SysEx: no "Sysexs" track
    InsertEventAfter(Song->MidiTrack[0], Song->MidiTrack[0].TrkFirstEvent, Sysex(0, "\x01\xF7"));
    const TParsedFile File = ParseSmf(Save1());
    ASSERT_EQ(File.TrackCount, 4);
    EXPECT_EQ(File.Tracks[3][1].Bytes, Bytes("\xFF\x03Sysexs"));
    EXPECT_EQ(File.Tracks[3][2].Bytes, (TBytes{0xF0, 0x01, 0xF7}));
}

TEST_F(ChannelSplitTest, SysexFollowsTheFirstActiveChannelOnPort0WhenChannel10PlaysElsewhere)
{
    Song->MidiRouteElements = 2;
    Player->Realtime[9].Port = 1;
    Player->Realtime[0].Port = 1;
    Song->MidiData[0].Active = true;
    Song->MidiData[3].Active = true;
    AddTrack({Sysex(0, "\x01\xF7"), Ch(0, 0x90, 60, 100), Ch(0, 0x93, 60, 100)});
    const TParsedFile File = ParseSmf(Save1());
    const auto Sysexes = File.Find({0xF0});
    ASSERT_EQ(Sysexes.size(), 1u);
    EXPECT_EQ(File.Tracks[Sysexes[0].Track][2].Bytes, (TBytes{0x93, 60, 100}));
}

TEST_F(ChannelSplitTest, CodingErrorHasItsOwnText)
{
    Song->MidiData[0].Active = true;
    PtrMidiEvent Bad = Ch(0, 0x90, 60, 100);
    Bad->DType = 3;
    AddTrack({Bad});
    for (const QString Language : {"Englisch", "Deutsch"}) {
        Song->CurrLanguage = Language;
        try {
            (void)Functions->SaveToFileFormat1(Path(), false);
            ADD_FAILURE() << "no error";
        } catch (const EMidiError& E) {
            EXPECT_EQ(E.Message(), Song->Tr("Fehler bei der Kodierung der MidiDatei!", "Error coding the midifile!"));
        }
    }
}

// ---- Format 0 ----

using Format0Test = WriterFixture;

TEST_F(Format0Test, HeadEventsThenTracksMixedByPositionThenTrailingBytes)
{
    Song->InsertSongName = true;
    Song->SourceTimeBase = 96;
    AddTrack({Meta(0, 3, "Track0"), Meta(0, 81, "\x07\xA1\x20")});
    AddTrack({Meta(0, 3, "Piano"), Meta(0, 4, "Inst"), Ch(0, 0x90, 60, 100), Ch(96, 0x80, 60, 0)});
    Functions->ExtraData = {0xAA, 0xBB, 0xCC, 0xDD};
    Functions->ExtraSize = 3;
    const TBytes Expected = TSmfBuilder(96, 0)
                                .Track(PortHead()
                                           .Meta(0, 3, "Song")
                                           .Meta(0, 0x51, "\x07\xA1\x20")
                                           .Ev(0, {0x90, 60, 100})
                                           .Ev(96, {0x80, 60, 0})
                                           .End(1824))
                                .Trailing({0xAA, 0xBB, 0xCC})
                                .Bytes();
    EXPECT_EQ(Save0("Song.mid"), Expected);
}

TEST_F(Format0Test, LeadingNamesAreDroppedAndOneCopyrightIsKept)
{
    AddTrack({Meta(0, 2, "(c) A"), Meta(0, 3, "Name")});
    PtrMidiEvent Tag = Meta(5, 4, "ch.3 x");
    AddTrack({Meta(0, 2, "(c) B"), Ch(0, 0x90, 60, 100), Meta(5, 3, "Middle"), Meta(5, 2, "(c) C"), Tag,
              Meta(6, 4, "Ch.3 kept")});
    const TParsedFile File = ParseSmf(Save0());
    ASSERT_EQ(File.Tracks.size(), 1u);
    std::vector<std::string> Metas;
    for (const auto& E : File.Tracks[0])
        if (E.Bytes[0] == 0xFF && E.Bytes[1] != 0x21 && E.Bytes[1] != 0x2F)
            Metas.push_back(Text(TBytes(E.Bytes.begin() + 2, E.Bytes.end())));
    EXPECT_EQ(Metas, (std::vector<std::string>{"(c) A", "Name", "Middle", "(c) C", "Ch.3 kept"}));
}

TEST_F(Format0Test, OutOfOrderTrackShowsTheMixdownMessageAndWritesNothing)
{
    WriteFile(Path(), {1, 2, 3});
    AddTrack({Ch(100, 0x90, 60, 100), Ch(50, 0x80, 60, 0)});
    Song->CurrLanguage = "Deutsch";
    const TMidiFunctions::TSaveResult Result = Functions->SaveToFileFormat0(Path());
    EXPECT_FALSE(Result.Written);
    EXPECT_EQ(Result.Message, "F0-Mixdown: Falsches Event bei Position 100\rEventCmd 144\rEventtyp -1");
    EXPECT_EQ(Result.Caption, ProgramTitle);
    EXPECT_TRUE(Dialogs->Shown.empty());
    EXPECT_EQ(ReadFile(Path()), (TBytes{1, 2, 3}));
}

TEST_F(Format0Test, EventsAfterTheSongEndAreNotWritten)
{
    Song->MaxSongPosition = 100;
    AddTrack({Ch(50, 0x90, 60, 100), Ch(150, 0x80, 60, 0), Ch(160, 0x90, 62, 100)});
    const TParsedFile File = ParseSmf(Save0());
    EXPECT_EQ(File.Find({0x80}).size(), 0u);
    EXPECT_EQ(File.Find({0x90}).size(), 1u);
    EXPECT_EQ(File.Tracks[0].back().Tick, 100);
    EXPECT_TRUE(Dialogs->Shown.empty());
}

TEST_F(Format0Test, TagsStandAtTheHeadWithTheirOwnPrefix)
{
    Song->MultiMidi = true;
    Song->MidiRouteElements = 2;
    Song->MidiRouting[1] = {0, "Yamaha Genos", 87, "Port B"};
    DrumsThird.ForceToChannel10 = true;
    AddTrack({Ch(0, 0x90, 60, 100)});
    auto Names = [&] {
        std::vector<std::string> Out;
        for (const auto& E : ParseSmf(Save0()).Find({0xFF, 0x04}))
            Out.push_back(Text(TBytes(E.Bytes.begin() + 2, E.Bytes.end())));
        return Out;
    };
    EXPECT_EQ(Names(), std::vector<std::string>{"QVXII_dr.3 10"});   // every channel on port 0
    Player->Realtime[2].Port = 1;
    const auto Tags = Names();
    ASSERT_EQ(Tags.size(), 17u);
    EXPECT_EQ(Tags[0], "QVXII_ch.1 ///");
    EXPECT_EQ(Tags[2], "QVXII_ch.3 Yamaha Genos///Port B");
    EXPECT_TRUE(ParseSmf(ReadFile(Path())).Find({0xF0}).empty());   // no reset messages in format 0
}

TEST_F(Format0Test, FileErrorsAndCodingErrorsUseTheFormat0Texts)
{
    PtrMidiEvent Bad = Ch(0, 0x90, 60, 100);
    AddTrack({Bad});
    QDir(Dir.path()).mkdir("folder.mid");
    EXPECT_EQ(Functions->SaveToFileFormat0(Path("folder.mid")).Message,
              "Error rewriting the midi file \"" + Path("folder.mid") + "\"!");
    Bad->DType = 0;
    try {
        (void)Functions->SaveToFileFormat0(Path());
        ADD_FAILURE() << "no error";
    } catch (const EMidiError& E) {
        EXPECT_EQ(E.Message(), "Error coding the midi file!");
    }
}

// ---- Both formats over a whole file, read back with the tests' own small reader ----

namespace {
// Events a save must keep, in order: everything but the track frame and the names and
// instrument names the writers make themselves.
std::vector<std::pair<int, TBytes>> KeptEvents(const TParsedFile& File)
{
    std::vector<std::pair<int, TBytes>> Out;
    for (const auto& Track : File.Tracks)
        for (const auto& E : Track) {
            if (E.Bytes[0] == 0xFF && (E.Bytes[1] == 3 || E.Bytes[1] == 4 || E.Bytes[1] == 0x21 || E.Bytes[1] == 0x2F))
                continue;
            TBytes B = E.Bytes;
            if ((B[0] & 0xF0) == 0x90 && B[2] == 0)
                B[0] = static_cast<std::uint8_t>(0x80 | (B[0] & 0x0F));   // read as a note-off
            Out.emplace_back(E.Tick, B);
        }
    std::sort(Out.begin(), Out.end());
    return Out;
}
}

TEST_F(Format1Test, SavedFilesOfBothFormatsKeepEveryEvent)
{
    const TParsedFile Parsed = ParseSmf(SampleFormat1Song());
    // The song as a reader leaves it: port anchor, the events (a silent note-on as a note-off),
    // End of Track at the song's end.
    Song->MaxSongPosition = 0;
    for (const auto& Track : Parsed.Tracks)
        Song->MaxSongPosition = std::max(Song->MaxSongPosition, Track.back().Tick);
    for (const auto& Track : Parsed.Tracks) {
        TMyTrack& T = AddTrack({});
        PtrMidiEvent End = T.TrkLastEvent;
        UnlinkEvent(T, End);
        for (const auto& E : Track) {
            const std::uint8_t S = E.Bytes[0];
            if (S == 0xFF && E.Bytes[1] == 0x2F)
                continue;
            PtrMidiEvent New = S == 0xFF   ? Meta(E.Tick, static_cast<std::int8_t>(E.Bytes[1]), Text(TBytes(E.Bytes.begin() + 2, E.Bytes.end())))
                               : S == 0xF0 ? Sysex(E.Tick, Text(TBytes(E.Bytes.begin() + 1, E.Bytes.end())))
                                           : Ch(E.Tick, (S & 0xF0) == 0x90 && E.Bytes[2] == 0 ? S - 0x10 : S, E.Bytes[1],
                                                E.Bytes.size() > 2 ? E.Bytes[2] : 0);
            AppendEvent(T, New);
            if (New->DType == 1)
                T.TrkMidiIndex = static_cast<std::int8_t>(T.TrkMidiIndex == -1 || T.TrkMidiIndex == New->Channel() ? New->Channel() : 16);
        }
        AppendEvent(T, End);
    }
    const auto Expected = KeptEvents(Parsed);
    ASSERT_EQ(Expected.size(), 20u);
    EXPECT_EQ(KeptEvents(ParseSmf(Save1("one.mid"))), Expected);
    EXPECT_EQ(KeptEvents(ParseSmf(Save0("zero.mid"))), Expected);
    // From a format 0 song the format 1 writer splits the channels.
    Song->MidiFileOrgFormat = 0;
    Song->MidiData[0].Active = Song->MidiData[9].Active = true;
    const TParsedFile Split = ParseSmf(Save1("split.mid"));
    EXPECT_EQ(Split.TrackCount, 3);
    EXPECT_EQ(KeptEvents(Split), Expected);
    EXPECT_TRUE(Dialogs->Shown.empty());
}
