// The effect SysEx list of the model on port 0, merged into saved files.
#include "WriterSupport.h"

#include "song/QV_ProgramTitle.h"

#include <QFileInfo>

namespace {
std::string Sx(std::initializer_list<std::uint8_t> Bytes)
{
    return std::string(Bytes.begin(), Bytes.end());
}

const std::string XGOn = Sx({0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7});

std::vector<int> Positions(const TMyTrack& List)
{
    std::vector<int> Out;
    for (PtrMidiEvent E = List.TrkFirstEvent; E; E = E->NextEvent)
        Out.push_back(E->Position);
    return Out;
}

// Ticks at which the file holds a SysEx whose data begins with Data (after F0).
std::vector<int> SysexTicks(const TParsedFile& File, const std::string& Data)
{
    TBytes Prefix{0xF0};
    Prefix.insert(Prefix.end(), Data.begin(), Data.end());
    std::vector<int> Ticks;
    for (const TFileEvent& E : File.Find(Prefix))
        Ticks.push_back(E.Tick);
    return Ticks;
}
}

class EffectListTest : public WriterFixture
{
protected:
    EffectListTest()
    {
        Song->MaxSongPosition = 4000;
        Song->MidiData[0].Active = true;
        AddTrack({Meta(0, 81, "\x07\xA1\x20")});
        AddTrack({Ch(0, 0x90, 60, 100), Ch(100, 0x80, 60, 0)}, 0);
    }

    // A model's list as its builder leaves it: port event, system-on, one parameter per entry of
    // Active, End of Track at the song's end.
    // Parameter i carries the data 43 10 4C 02 01 i 00 F7.
    std::vector<PtrMidiEvent> BuildList(TMyTrack& List, const std::string& SystemOn, std::vector<bool> Active)
    {
        std::vector<PtrMidiEvent> Events;
        AppendEvent(List, Meta(0, 33, std::string(1, '\0')));
        Events.push_back(Sysex(0, SystemOn));
        for (std::size_t I = 0; I < Active.size(); ++I) {
            Events.push_back(Sysex(0, Param(static_cast<int>(I))));
            if (!Active[I])
                Events.back()->DLength = 0;
        }
        for (PtrMidiEvent E : Events)
            AppendEvent(List, E);
        AppendEvent(List, Meta(Song->MaxSongPosition, 47, ""));
        return Events;
    }

    static std::string Param(int I) { return Sx({0x43, 0x10, 0x4C, 0x02, 0x01, static_cast<std::uint8_t>(I), 0x00, 0xF7}); }
};

TEST_F(EffectListTest, YamahaListIsWrittenAtSavePositionsAndRestsAfterwards)
{
    Song->MidiRouting[0].InstrumValue = 9;   // Tyros
    BuildList(Song->Tyros1DSPTrack, XGOn, {true, false, true, true});
    const TParsedFile File = ParseSmf(Save1());
    ASSERT_EQ(File.Tracks.size(), 2u);
    EXPECT_EQ(SysexTicks(File, XGOn), std::vector<int>{20});
    EXPECT_EQ(SysexTicks(File, Param(0)), std::vector<int>{100});
    EXPECT_TRUE(SysexTicks(File, Param(1)).empty());   // inactive: not written
    EXPECT_EQ(SysexTicks(File, Param(2)), std::vector<int>{104});
    EXPECT_EQ(SysexTicks(File, Param(3)), std::vector<int>{108});
    // The list went into the track of the active channel, its event at 100 after the note-off there.
    const auto& Track = File.Tracks[1];
    const auto At100 = std::find_if(Track.begin(), Track.end(), [](const TFileEvent& E) { return E.Tick == 100; });
    ASSERT_NE(At100, Track.end());
    EXPECT_EQ(At100->Bytes[0], 0x80);
    EXPECT_EQ(Positions(Song->Tyros1DSPTrack), (std::vector<int>{0, 20, 100, 102, 104, 106, 4000}));
    EXPECT_EQ(Song->MidiTrack[1].TrkEventCounter, 4);   // the song's own track is untouched
}

TEST_F(EffectListTest, SystemOnPositionFromAQuarterNoteOnFallsBackToFixedPositions)
{
    Song->SourceTimeBase = 96;
    Song->YamahaXGSxPosition = 100;
    Song->YamahaDSPsFromPosition = 300;
    Song->MidiRouting[0].InstrumValue = 87;   // Genos
    BuildList(Song->GenosDSPTrack, XGOn, {true, true});
    const TParsedFile File = ParseSmf(Save1());
    EXPECT_EQ(SysexTicks(File, XGOn), std::vector<int>{20});
    EXPECT_EQ(SysexTicks(File, Param(0)), std::vector<int>{100});
    EXPECT_EQ(SysexTicks(File, Param(1)), std::vector<int>{104});
}

TEST_F(EffectListTest, ListOutOfOrderEndsTheSaveWithTheModelsMessage)
{
    Song->YamahaXGSxPosition = 150;   // the system-on message after the first parameter
    Song->MidiRouting[0].InstrumValue = 9;
    BuildList(Song->Tyros1DSPTrack, XGOn, {true, true});
    WriteFile(Path(), {1, 2, 3});
    const struct
    {
        int OrgFormat;
        bool Format0;
        QString Prefix;
    } Cases[] = {{1, false, "F1-TY1"}, {0, false, "F01-TY1"}, {1, true, "F0-Ty1"}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Prefix.toStdString());
        Song->MidiFileOrgFormat = static_cast<std::uint8_t>(C.OrgFormat);
        const TMidiFunctions::TSaveResult Result =
            C.Format0 ? Functions->SaveToFileFormat0(Path()) : Functions->SaveToFileFormat1(Path(), false);
        EXPECT_FALSE(Result.Written);
        EXPECT_EQ(Result.Message, C.Prefix + ": Falsches Event bei Position 150\rEventCmd 240\rEventtyp -1");
        EXPECT_EQ(Result.Caption, ProgramTitle);
        EXPECT_TRUE(Dialogs->Shown.empty());
        EXPECT_EQ(ReadFile(Path()), (TBytes{1, 2, 3}));
        EXPECT_EQ(Positions(Song->Tyros1DSPTrack), (std::vector<int>{0, 150, 100, 104, 4000}));   // save positions kept
    }
}

TEST_F(EffectListTest, NothingIsMergedForOtherModelsOrSwitchedOffLists)
{
    BuildList(Song->Tyros4DSPTrack, XGOn, {true});
    BuildList(Song->MotifXSDSPTrack, XGOn, {true});
    const struct
    {
        int Value;
        bool Yamaha, Motif, Format0;
    } Cases[] = {{0, true, true, false}, {51, true, false, false}, {62, false, true, true}};
    for (const auto& C : Cases) {
        Song->MidiRouting[0].InstrumValue = static_cast<std::uint8_t>(C.Value);
        Song->YamahaDSPsEnabled = C.Yamaha;
        Song->MotifDSPsEnabled = C.Motif;
        const TBytes File = C.Format0 ? Save0() : Save1();
        EXPECT_TRUE(ParseSmf(File).Find({0xF0}).empty()) << C.Value;
        EXPECT_EQ(Positions(Song->Tyros4DSPTrack), (std::vector<int>{0, 0, 0, 4000}));
        EXPECT_EQ(Positions(Song->MotifXSDSPTrack), (std::vector<int>{0, 0, 0, 4000}));
    }
}

TEST_F(EffectListTest, TrackCopyTargetRules)
{
    // Tracks: 0 tempo, 1 channel 1 (active), 2 channel 10 (inactive), 3 no channel messages.
    AddTrack({Ch(0, 0x99, 36, 100)}, 9);
    AddTrack({Meta(0, 1, "text")}, -1);
    Song->MidiRouteElements = 2;
    Song->MidiRouting[0].InstrumValue = 9;
    BuildList(Song->Tyros1DSPTrack, XGOn, {true});
    const struct
    {
        const char* Name;
        int Source, SysexTrack, Channel10Port;
        bool Extra;
        int Expected;
    } Cases[] = {
        {"channel 10 track, even inactive", -1, -1, 0, false, 2},
        {"source track without channels", 3, -1, 0, false, 3},
        {"SysEx track when no source track", -1, 3, 0, false, 3},
        {"failed source: SysEx track not tried", 2, 3, 1, false, 1},
        {"extra SysEx track: the last track", 1, -1, 0, true, 3},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        Song->Tyros1DSPSourceTrkNb = C.Source;
        Song->SysexTrack = C.SysexTrack;
        Player->Realtime[9].Port = static_cast<std::uint8_t>(C.Channel10Port);
        Song->SysexsOnExtraTrack = C.Extra;
        const auto Found = ParseSmf(Save1()).Find(TBytes{0xF0, 0x43, 0x10, 0x4C, 0x00});
        ASSERT_EQ(Found.size(), 1u);
        EXPECT_EQ(Found[0].Track, C.Expected);
    }
}

TEST_F(EffectListTest, ChannelSplitCountsTheCopiesSoAnActiveChannel10TrackIsWritten)
{
    Song->MidiFileOrgFormat = 0;
    Song->MidiRouting[0].InstrumValue = 9;
    BuildList(Song->Tyros1DSPTrack, XGOn, {true});
    Song->MidiData[9].Active = true;   // channel 10 has no events of its own
    const TParsedFile File = ParseSmf(Save1());
    ASSERT_EQ(File.Tracks.size(), 3u);
    EXPECT_EQ(SysexTicks(File, XGOn), std::vector<int>{20});
    EXPECT_EQ(File.Find({0xF0})[0].Track, 2);
    Song->MidiData[9].Active = false;
    EXPECT_EQ(ParseSmf(Save1()).Tracks.size(), 2u);
}

TEST_F(EffectListTest, VocalHarmonySwitchesFollowTheList)
{
    Song->MidiRouting[0].InstrumValue = 62;   // Tyros 4
    BuildList(Song->Tyros4DSPTrack, XGOn, {true});
    const std::string On = Sx({0x43, 0x10, 0x4C, 0x04, 0x00, 0x0C, 0x7F, 0xF7});
    // Entry 0 counts too: the dialogs leave it empty, a list filled from 0 keeps its first switch.
    Song->Tyros4VocalHarmonySwitchArray[0] = Sysex(250, On);
    Song->Tyros4VocalHarmonySwitchArray[1] = Sysex(500, On);
    Song->Tyros4VocalHarmonySwitchArray[2] = Sysex(1000, On);
    Song->Tyros4VocalHarmonySwitchArray[3] = Sysex(1500, On);
    for (const auto& [Elm, Expected] : {std::pair{1, std::vector<int>{250}}, std::pair{3, std::vector<int>{250, 500, 1000}}}) {
        Song->Tyros4VocalHarmonySwitchArrayElm = Elm;
        EXPECT_EQ(SysexTicks(ParseSmf(Save1()), On), Expected);
        EXPECT_EQ(SysexTicks(ParseSmf(Save0()), On), Expected);
    }
}

// The Motif XS list ends with the insertion section: per part its part-set-control event, the
// connect type and the two insertion blocks.
class MotifInsertTest : public EffectListTest
{
protected:
    MotifInsertTest()
    {
        Song->MidiRouting[0].InstrumValue = 51;
        Song->MotifDSPsEnabled = true;
        Song->MotifDSPsFromPosition = 696;   // one active parameter: the section starts at 700
        TMyTrack& List = Song->MotifXSDSPTrack;
        BuildList(List, Sx({0x7E, 0x7F, 0x09, 0x01, 0xF7}), {true});
        PtrMidiEvent End = List.TrkLastEvent;
        UnlinkEvent(List, End);
        const auto Add = [&](int Part, int Item, bool Active) {
            PtrMidiEvent E = Sysex(0, Sx({0x43, 0x10, 0x7F, 0x03, 0x37, static_cast<std::uint8_t>(Part),
                                          static_cast<std::uint8_t>(Item), 0x00, 0xF7}));
            E->DLength = Active ? 9 : 0;
            AppendEvent(List, E);
            return E;
        };
        for (int P = 0; P < 16; ++P) {
            TMotifXSDSPArray& A = Song->MotifXSDSPArray[2 * P];
            TMotifXSInsertData& B = Song->MotifXSDSPArray[2 * P + 1].DSPData;
            int Item = 0;
            A.PartSetControl = Add(P, Item++, false);
            A.ConnectType = Add(P, Item++, false);
            A.DSPData.FxType = Add(P, Item++, P == 0);   // part 1 has an active insertion type
            A.DSPData.Preset = Add(P, Item++, false);
            for (int I = 1; I <= 16; ++I)
                A.DSPData.Parameter[I] = Add(P, Item++, false);
            B.FxType = Add(P, Item++, P == 1);   // part 2 too, but no program change
            B.Preset = Add(P, Item++, false);
            for (int I = 1; I <= 16; ++I)
                B.Parameter[I] = Add(P, Item++, false);
        }
        AppendEvent(List, End);
        PtrMidiEvent Program = Ch(1920, 0xC0, 5);
        InsertEventBefore(Song->MidiTrack[1], Song->MidiTrack[1].TrkLastEvent, Program);
        Song->FirstPatches[0] = Program;
        Song->MidiData[0].PatchEvent = Program;
    }

    static std::string Item(int Part, int N) { return Sx({0x43, 0x10, 0x7F, 0x03, 0x37, static_cast<std::uint8_t>(Part), static_cast<std::uint8_t>(N)}); }
};

TEST_F(MotifInsertTest, ActivePartStartsItsSectionAfterItsProgramChange)
{
    const TParsedFile File = ParseSmf(Save1());
    EXPECT_EQ(SysexTicks(File, Item(0, 0)), std::vector<int>{2420});   // part-set-control at 1920 + 500
    EXPECT_EQ(SysexTicks(File, Item(0, 2)), std::vector<int>{2424});   // A type, after it
    // Part 2 has no program change: its part-set-control event is not written, its own active
    // B type is, at the running position.
    EXPECT_TRUE(SysexTicks(File, Item(1, 0)).empty());
    EXPECT_EQ(SysexTicks(File, Item(1, 20)), std::vector<int>{2428});
    EXPECT_EQ(File.Find({0xF0, 0x43, 0x10, 0x7F}).size(), 3u);
    // At rest every part-set-control event is active again and the section starts at 4 quarters.
    EXPECT_EQ(Song->MotifXSDSPArray[2].PartSetControl->DLength, 9);
    EXPECT_EQ(Song->MotifXSDSPArray[0].PartSetControl->Position, 1920);
    EXPECT_EQ(Song->MotifXSDSPTrack.TrkFirstEvent->NextEvent->Position, 20);
    Save0();
    EXPECT_EQ(Song->MotifXSDSPTrack.TrkFirstEvent->NextEvent->Position, 10);
}
