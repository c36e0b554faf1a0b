// The whole load of a file's bytes: reader, note checks, tempo map and times, pairing, data check.
#include "SongFixture.h"
#include "platform/ScriptedDialogs.h"
#include "song/QV_NewMidiData.h"
#include "support/SmfBuilder.h"

#include <QTemporaryDir>
#include <algorithm>

namespace {
class LoadChain : public TSongTest
{
protected:
    TScriptedDialogsGuard Dialogs;
    std::vector<std::string> Steps;
    TMidiFunctions::TLoadHooks Hooks;

    void SetUp() override
    {
        TSongTest::SetUp();
        Hooks.Step = [this](const char* Name) { Steps.push_back(Name); };
        // Each window step marks where it ran; the drum windows find the channel state done.
        Hooks.Transport = [this] {
            Steps.push_back("+transport");
            EXPECT_GT(Song.TimeZoneElements, 0);
        };
        Hooks.OpeningEvents = [this] { Steps.push_back("+opening"); };
        Hooks.ChannelState = [this] {
            Steps.push_back("+channels");
            Fn.SetFirstValues();
        };
        Hooks.DrumWindows = [this] { Steps.push_back("+drums"); };
        Hooks.ShowSong = [this] {
            Steps.push_back("+show");
            EXPECT_TRUE(Song.MidiFileLoaded);
        };
        Hooks.RangeCommands = [this] { Steps.push_back("+range"); };
        Hooks.SongDialogs = [this] { Steps.push_back("+dialogs"); };
    }

    static AByte Bytes(const TBytes& B) { return AByte(B.begin(), B.end()); }

    std::vector<PtrMidiEvent> Notes(int Track) const
    {
        std::vector<PtrMidiEvent> R;
        for (PtrMidiEvent E : Inner(Track))
            if ((E->Command & 0xE0) == 0x80)
                R.push_back(E);
        return R;
    }
};
}

TEST_F(LoadChain, RunsEveryStepInOrder)
{
    // Track 0: tempo 120 bpm, then 100 bpm from beat 5. Track 1: an overlap and a stray note-off.
    const TBytes File =
        TSmfBuilder(480)
            .Track(TTrackBytes()
                       .Meta(0, 0x51, std::string("\x07\xA1\x20", 3))
                       .Meta(1920, 0x51, std::string("\x09\x27\xC0", 3))
                       .End(0))
            .Track(TTrackBytes()
                       .Ev(0, {0x90, 60, 100})
                       .Ev(50, {0x90, 60, 100})
                       .Ev(50, {0x80, 60, 0})
                       .Ev(20, {0x80, 60, 0})
                       .Ev(2280, {0x80, 64, 0})
                       .End(0))
            .Bytes();
    Dialogs->Answers = {TModalResult::Yes};
    ASSERT_TRUE(Fn.LoadMidiFileData(Bytes(File), Hooks));
    EXPECT_EQ(Steps, (std::vector<std::string>{"decode", "note check", "count-in", "time map", "+transport",
                                               "program changes", "+opening", "channel state", "+channels",
                                               "drum windows", "+drums", "loaded", "show song", "+show", "song check", "+range",
                                               "zero length", "pairing", "+dialogs", "data check"}));
    EXPECT_TRUE(Fn.SourceData.empty());
    EXPECT_TRUE(Song.MidiFileLoaded);

    // The first note check asked about the stray note-off and neutralised it.
    ASSERT_FALSE(Dialogs->Shown.empty());
    EXPECT_TRUE(Dialogs->Shown[0].Text.startsWith("Found some incomplete notes."));
    // Tempo map and times: the song ends 10 ticks behind its last note-off (2400), so the End of
    // Track lies at 2410: 2000 ms + 490 ticks at 100 bpm = 2612.5 ms, rounded to even.
    EXPECT_EQ(Song.MidiTrack[1].TrkLastEvent->TimePosition, 2612);
    EXPECT_EQ(Player->SongLength, 2612);
    EXPECT_EQ(Song.BackupTempo.front(), 120);
    // The overlap was removed before the pairing, so the links match the repaired notes.
    const std::vector<PtrMidiEvent> N = Notes(1);
    ASSERT_EQ(N.size(), 4u);
    EXPECT_EQ(N[1]->Position, 49);
    EXPECT_EQ(N[1]->NoteOnEvent, N[0]);
    EXPECT_EQ(N[3]->NoteOnEvent, N[2]);
    EXPECT_EQ(Song.L_MidiChannelHint, "found 1 overlapping notes.");
    EXPECT_FALSE(Song.PME_RangeMessageVisible);
}

TEST_F(LoadChain, WithoutHooksTheEngineRunsTheSameStepsAndSetsTheFirstValues)
{
    const TBytes File = TSmfBuilder(480)
                            .Track(TTrackBytes().Meta(0, 0x51, std::string("\x07\xA1\x20", 3)).End(0))
                            .Track(TTrackBytes().Ev(0, {0xC2, 7}).Ev(0, {0x92, 60, 100}).Ev(480, {0x82, 60, 0}).End(0))
                            .Bytes();
    TLoadHooks StepsOnly;
    StepsOnly.Step = Hooks.Step;
    ASSERT_TRUE(Fn.LoadMidiFileData(Bytes(File), StepsOnly));
    EXPECT_EQ(Steps, (std::vector<std::string>{"decode", "note check", "count-in", "time map", "channel state",
                                               "loaded", "song check", "zero length", "pairing", "data check"}));
    EXPECT_EQ(Song.MidiData[2].Patch, 7);
    ASSERT_NE(Song.FirstPatches[2], nullptr);
    EXPECT_EQ(Song.MidiData[2].PatchEvent, Song.FirstPatches[2]);
    EXPECT_TRUE(Song.MidiFileLoaded);
}

TEST_F(LoadChain, NewSongSkipsTheNoteCheckAndTheCountIn)
{
    TNewMidiDataForm Form;
    Hooks.NewSong = [&] {
        Steps.push_back("+build");
        Form.CreateMidiData(Fn);
    };
    Fn.LoadNewMidiData(Hooks);
    ASSERT_GE(Steps.size(), 3u);
    EXPECT_EQ(Steps[0], "new song");
    EXPECT_EQ(Steps[1], "+build");
    EXPECT_EQ(Steps[2], "time map");
    EXPECT_EQ(std::count(Steps.begin(), Steps.end(), "note check"), 0);
    EXPECT_EQ(std::count(Steps.begin(), Steps.end(), "count-in"), 0);
    EXPECT_EQ(Steps.back(), "data check");
    EXPECT_TRUE(Song.MidiFileLoaded);
}

TEST_F(LoadChain, TooShortFileIsRefusedBeforeReading)
{
    EXPECT_FALSE(Fn.LoadMidiFileData(AByte(23, 0), Hooks));
    EXPECT_TRUE(Steps.empty());
    ASSERT_EQ(Dialogs->Shown.size(), 1u);
    EXPECT_EQ(Dialogs->Shown[0].Text, "Error in midifile: file too short!");
}

TEST_F(LoadChain, DamagedTempoMapFailsTheLoad)
{
    const TBytes File = TSmfBuilder(480)
                            .Track(TTrackBytes().Meta(0, 0x51, std::string("\x00\x00\x10", 3)).End(480))
                            .Bytes();
    EXPECT_ANY_THROW(Fn.LoadMidiFileData(Bytes(File), Hooks));
    EXPECT_FALSE(Song.MidiFileLoaded);
}

// A long load tells its progress as it goes, never backwards, and ends at 100; a save does too.
TEST_F(LoadChain, LongLoadAndSaveReportProgress)
{
    std::vector<int> Reports;
    Fn.OnProgress = [&](int Percent) { Reports.push_back(Percent); };
    ASSERT_TRUE(Fn.LoadMidiFileData(Bytes(ManyNotesSong(8, 5000)), Hooks));
    ASSERT_GE(Reports.size(), 10u);   // the reader alone tells every 16,384 events and every track
    EXPECT_TRUE(std::is_sorted(Reports.begin(), Reports.end()));
    EXPECT_GT(std::count_if(Reports.begin(), Reports.end(),
                            [](int P) { return P > 0 && P < TMidiFunctions::LoadProgressDecoded; }),
              5);
    EXPECT_EQ(Reports.back(), 100);

    Reports.clear();
    QTemporaryDir Dir;
    EXPECT_TRUE(Fn.SaveToFileFormat1(Dir.filePath("long.mid"), false));
    ASSERT_GE(Reports.size(), 3u);
    EXPECT_TRUE(std::is_sorted(Reports.begin(), Reports.end()));
    EXPECT_EQ(Reports.front(), 0);
    EXPECT_EQ(Reports.back(), 100);
}
