// The project text read back into the tracks, the handover of a chunk's data, and the default and
// automatic clips of a song without a project.
#include "SongFixture.h"

#include "platform/Checked.h"

namespace {
class ProjectRestore : public TSongTest
{
protected:
    void SetUp() override
    {
        TSongTest::SetUp();
        MakeTracks(3, 7680);
        Song.MidiTrack[1].TrkName = "One";
        Song.MidiTrack[1].TrkMidiIndex = 0;
        Song.MidiTrack[2].TrkName = "Two";
        Song.MidiTrack[2].TrkMidiIndex = 1;
    }

    static QStringList Head(int TrackCount)
    {
        return {"Sonavira Project Data v1.0", "ActivePos=480", "QNWidth=5", "HScrPos=3", "VScrPos=2", "VZoomIdx=1",
                "TrkCnt=" + QString::number(TrackCount)};
    }
    static QStringList Block(int Index, const QString& Name, int Clips)
    {
        return {"TrkIdx=" + QString::number(Index), "TrkHeight=7" + QString::number(Index), "TrkMidiIdx=" + QString::number(Index + 4),
                "TrkName=" + Name, "CAElm=" + QString::number(Clips)};
    }
    static QStringList ClipLines(const QString& Name, int Begin, int End, const QString& Trp = "0", const QString& Vel = "0",
                                 const QString& Mute = "CA_Mute=n")
    {
        return {"CA_BC=4294967295", Mute, "CA_Name=" + Name, "CA_NC=123", "CA_PB=" + QString::number(Begin),
                "CA_PE=" + QString::number(End), "CA_Trp=" + Trp, "CA_Vel=" + Vel};
    }
    TMidiFunctions::TProjectView Restore(const QStringList& Lines)
    {
        Fn.ProjectSourceData = Lines;
        return Fn.RestoreTracksEditorClips();
    }
    const TClipsRec& ClipOf(int Track, int K) const { return Song.MidiTrack[Track].TE_ClipsArray.at(K); }
};

void ExpectView(const TMidiFunctions::TProjectView& V, int Active, int QN, int H, int VS, int Z)
{
    EXPECT_EQ(V.ActivePos, Active);
    EXPECT_EQ(V.QNWidth, QN);
    EXPECT_EQ(V.HScrPos, H);
    EXPECT_EQ(V.VScrPos, VS);
    EXPECT_EQ(V.VZoomIdx, Z);
}
}

TEST_F(ProjectRestore, TextRestoresNamesMidiIndexHeightsAndClips)
{
    const TMidiFunctions::TProjectView V =
        Restore(Head(3) + Block(1, "Lead", 2) + ClipLines("Intro", 0, 1919, "-2", "5", "CA_Mute=y")
                + ClipLines("", 1920, 3839) + Block(2, "", 0));
    ExpectView(V, 480, 5, 3, 2, 1);
    const TMyTrack& T1 = Song.MidiTrack[1];
    EXPECT_EQ(T1.TrkName, "Lead");
    EXPECT_EQ(T1.TrkMidiIndex, 5);
    EXPECT_EQ(T1.TE_TrackHeight, 71);
    ASSERT_EQ(T1.TE_ClipsArrayElm, 2);
    ASSERT_EQ(T1.TE_ClipsArray.size(), 2u);
    EXPECT_EQ(ClipOf(1, 0).Name, "Intro");
    EXPECT_TRUE(ClipOf(1, 0).Mute);
    EXPECT_EQ(ClipOf(1, 0).BgrColor, 0xFFFFFFFFu);   // an unsigned colour comes back as written
    EXPECT_EQ(ClipOf(1, 0).NoteColor, 123u);
    EXPECT_EQ(ClipOf(1, 0).PosEnd, 1919);
    EXPECT_EQ(ClipOf(1, 0).Transponierung, -2);
    EXPECT_EQ(ClipOf(1, 0).Velocity, 5);
    EXPECT_EQ(ClipOf(1, 1).Name, "");
    EXPECT_FALSE(ClipOf(1, 1).Mute);
    EXPECT_EQ(ClipOf(1, 1).PosBegin, 1920);
    // An empty name keeps the track's own; "CAElm=0" leaves no clip.
    EXPECT_EQ(Song.MidiTrack[2].TrkName, "Two");
    EXPECT_EQ(Song.MidiTrack[2].TE_ClipsArrayElm, 0);
    EXPECT_TRUE(Song.MidiTrack[2].TE_ClipsArray.empty());
    EXPECT_TRUE(Song.MidiTrack[0].TE_ClipsArray.empty());
    EXPECT_TRUE(Song.TE_ClipsMade);
}

TEST_F(ProjectRestore, TextThatRestoresNothingOrOnlyTheView)
{
    // A foreign first line: nothing, and no default clips either since there is a text.
    ExpectView(Restore({"Other Data v1.0", "ActivePos=480"}), -1, -1, -1, -1, -1);
    EXPECT_TRUE(Song.MidiTrack[1].TE_ClipsArray.empty());
    EXPECT_EQ(Song.MidiTrack[1].TrkName, "One");

    // Another track count: the view only.
    Song.TE_ClipsMade = false;
    ExpectView(Restore(Head(5) + Block(1, "Lead", 0)), 480, 5, 3, 2, 1);
    EXPECT_EQ(Song.MidiTrack[1].TrkName, "One");

    // Keys missing from their lines, and a -1 read from a line, count as not given.
    Song.TE_ClipsMade = false;
    ExpectView(Restore({"Sonavira Project Data v2.7", "ActivePos=-1", "Zoom=5", "x", "VScrPos=4", "VZoomIdx=0", "TrkCnt=9"}),
               -1, -1, -1, 4, 0);
}

TEST_F(ProjectRestore, MinusOneKeepsAValueAndAStrayTrkIdxConsumesOneLine)
{
    TClipsRec Old;
    Old.Transponierung = 7;
    Old.Velocity = 9;
    Song.MidiTrack[1].TE_ClipsArray = {Old};
    Song.MidiTrack[1].TE_ClipsArrayElm = 1;
    // Track 1's block starts with a wrong number: only that line is taken, and the next line is
    // read as track 2's "TrkIdx=" line.
    Restore(Head(3) + QStringList{"TrkIdx=9"} + Block(2, "Second", 2) + ClipLines("a", 0, 10, "-1", "-1")
            + ClipLines("b", 20, 30, "-1", "-1"));
    EXPECT_EQ(Song.MidiTrack[1].TrkName, "One");
    EXPECT_EQ(Song.MidiTrack[1].TE_ClipsArray.size(), 1u);
    EXPECT_EQ(Song.MidiTrack[2].TrkName, "Second");
    ASSERT_EQ(Song.MidiTrack[2].TE_ClipsArrayElm, 2);

    // On track 1 the old clip keeps its transposition and velocity when the text says -1; a clip
    // added by the parse keeps its zeros.
    Song.TE_ClipsMade = false;
    Restore(Head(3) + Block(1, "Lead", 2) + ClipLines("a", 0, 10, "-1", "-1") + ClipLines("b", 20, 30, "-1", "-1")
            + Block(2, "", -1));
    EXPECT_EQ(ClipOf(1, 0).Transponierung, 7);
    EXPECT_EQ(ClipOf(1, 0).Velocity, 9);
    EXPECT_EQ(ClipOf(1, 1).Transponierung, 0);
    EXPECT_EQ(ClipOf(1, 1).Velocity, 0);
    EXPECT_EQ(Song.MidiTrack[2].TE_ClipsArrayElm, 2);   // "CAElm=-1": no clip lines, clips stay
}

TEST_F(ProjectRestore, DamagedTextEndsTheRestoreWhereItIsMet)
{
    const struct
    {
        const char* Name;
        QStringList Lines;
        const char* Message;
    } Cases[] = {
        {"not a number", Head(3) + Block(1, "Lead", 0) + QStringList{"TrkIdx=2", "TrkHeight=abc"},
         "'abc' is not a valid integer value"},
        {"empty number", Head(3) + Block(1, "Lead", 0) + QStringList{"TrkIdx="}, "'' is not a valid integer value"},
        {"text ends early", Head(3) + Block(1, "Lead", 1) + QStringList{"CA_BC=1", "CA_Mute=n"},
         "List index out of bounds (14)"},
        {"MIDI index out of range", Head(3) + Block(1, "Lead", 0) + QStringList{"TrkIdx=2", "TrkHeight=1", "TrkMidiIdx=200"},
         "Range check error"},
        {"negative colour", Head(3) + Block(1, "Lead", 0) + Block(2, "x", 1) + QStringList{"CA_BC=-5"},
         "Range check error"},
        {"negative clip count", Head(3) + Block(1, "Lead", 0) + Block(2, "x", -3), "Range check error"},
        {"colour past 32 bits", Head(3) + Block(1, "Lead", 0) + Block(2, "x", 1) + QStringList{"CA_BC=4294967296"},
         "'4294967296' is not a valid integer value"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        Song.MidiTrack[1].TrkName = "One";
        Song.TE_ClipsMade = false;
        Fn.ProjectSourceData = C.Lines;
        try {
            Fn.RestoreTracksEditorClips();
            ADD_FAILURE() << "no error";
        } catch (const std::exception& E) {
            EXPECT_EQ(QString::fromUtf8(E.what()), C.Message);
        }
        // What came before the fault stays; the clips count as not made, so the next call parses again.
        EXPECT_EQ(Song.MidiTrack[1].TrkName, "Lead");
        EXPECT_FALSE(Song.TE_ClipsMade);
    }
}

TEST_F(ProjectRestore, ClipsAreMadeOncePerSong)
{
    Restore(Head(3) + Block(1, "Lead", 1) + ClipLines("Intro", 0, 1919) + Block(2, "", 0));
    // An edit between two openings of the editor stays, and so does the view of the project.
    Song.MidiTrack[1].TE_ClipsArray[0].PosEnd = 999;
    Song.MidiTrack[1].TrkName = "Edited";
    ExpectView(Fn.RestoreTracksEditorClips(), 480, 5, 3, 2, 1);
    EXPECT_EQ(ClipOf(1, 0).PosEnd, 999);
    EXPECT_EQ(Song.MidiTrack[1].TrkName, "Edited");

    // The next song gets its clips anew.
    Song.ClearMidiMemory();
    EXPECT_FALSE(Song.TE_ClipsMade);
    MakeTracks(2, 1920);
    Song.TracksEditor_AutoClips = false;
    Fn.ProjectSourceData.clear();
    ExpectView(Fn.RestoreTracksEditorClips(), -1, -1, -1, -1, -1);
    EXPECT_EQ(Song.MidiTrack[1].TE_ClipsArrayElm, 1);
}

TEST_F(ProjectRestore, HandoverSplitsTheTextIntoLines)
{
    const auto Chunk = [](std::initializer_list<std::uint8_t> Prefix, const std::string& Text) {
        std::vector<std::uint8_t> D(Prefix);
        D.insert(D.end(), Text.begin(), Text.end());
        return D;
    };
    const struct
    {
        const char* Name;
        std::vector<std::uint8_t> Data;
        bool Split;
        QStringList Lines;
    } Cases[] = {
        {"CR LF, CR and LF", Chunk({14}, "a\r\nb\rc\nd\r\n"), false, {"a", "b", "c", "d"}},
        {"no break at the end", Chunk({3}, "a\r\nb"), false, {"a", "b"}},
        {"empty lines stay", Chunk({6}, "a\r\n\r\nb"), false, {"a", "", "b"}},
        {"two-byte prefix", Chunk({0x81, 0x00}, std::string(126, 'x') + "\r\n"), false, {QString(126, 'x')}},
        {"Windows-1252 text", Chunk({5}, "Caf\xE9\n"), false, {QString::fromUtf8("Café")}},
        {"format 0 split by channel", Chunk({3}, "a\r\n"), true, {}},
        {"prefix without end", Chunk({0x81, 0x82}, ""), false, {}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        Fn.ProjectSourceData = {"left from before"};
        Fn.ReadProjectChunk(C.Data, C.Split);
        EXPECT_EQ(Fn.ProjectSourceData, C.Lines);
    }
}

// ---- Clips without a project ----

namespace {
class Clips : public TSongTest
{
protected:
    // Tracks framed up to EndTick, the zones built in the given metre.
    void Song44(int Tracks, int EndTick, int Numerator = 4, int Exponent = 2)
    {
        MakeTracks(Tracks, EndTick);
        if (Numerator != 4 || Exponent != 2)
            TimeSig(0, 0, Numerator, Exponent);
        Fn.UpdateTimeZoneData();
    }
    std::vector<std::pair<int, int>> Spans(int Track) const
    {
        std::vector<std::pair<int, int>> R;
        for (const TClipsRec& C : Song.MidiTrack[Track].TE_ClipsArray)
            R.emplace_back(C.PosBegin, C.PosEnd);
        EXPECT_EQ(Song.MidiTrack[Track].TE_ClipsArrayElm, static_cast<int>(R.size()));
        return R;
    }
};
using TSpans = std::vector<std::pair<int, int>>;
}

TEST_F(Clips, DefaultClipsSpanTheSongInTheTracksColours)
{
    Song44(3, 9000);
    Song.MidiTrack[0].TE_ClipsArray.resize(2);
    Song.MidiTrack[0].TE_ClipsArrayElm = 2;
    Song.MidiTrack[2].TrkName = "Bass";
    Fn.MakeDefaultClips();
    EXPECT_TRUE(Spans(0).empty());
    EXPECT_EQ(Spans(1), (TSpans{{0, 9000}}));
    const TClipsRec& C = Song.MidiTrack[2].TE_ClipsArray[0];
    EXPECT_EQ(C.Name, "Bass");
    EXPECT_EQ(C.BgrColor, 0x3676E5u);
    EXPECT_EQ(C.NoteColor, 0x113A87u);
    EXPECT_FALSE(C.Mute || C.Moving || C.Selected);
}

TEST_F(Clips, ColourTableStaysInsideItsThirtyTwoEntries)
{
    const auto& Table = DefaultClipColors();
    // Entries 17 to 32 repeat 1 to 16.
    for (int I = 0; I < 16; ++I) {
        EXPECT_EQ(Table[I].Background, Table[I + 16].Background);
        EXPECT_EQ(Table[I].Notes, Table[I + 16].Notes);
    }
    EXPECT_EQ(Table[0].Background, 0x3636E5u);
    EXPECT_EQ(Table[15].Notes, 0x3E1187u);
    const struct
    {
        int Track, Entry;
    } Cases[] = {{1, 1}, {16, 16}, {32, 32}, {33, 1}, {64, 32}, {65, 1}, {0, 32}, {-1, 31}, {1000, 8}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Track);
        EXPECT_EQ(ClipColorsOfTrack(C.Track).Background, Table[C.Entry - 1].Background);
        EXPECT_EQ(ClipColorsOfTrack(C.Track).Notes, Table[C.Entry - 1].Notes);
    }
}

TEST_F(Clips, AutomaticClipsCutAtLongGaps)
{
    // 4/4, 480 ticks: the gap threshold is 7680 ticks.
    Song44(2, 40000);
    Add(1, 100, 0x90, 60, 100);
    Add(1, 200, 0x80, 60);
    Add(1, 7881, 0x90, 62, 100);   // 7681 after the previous event: a new clip at measure 5
    Add(1, 8000, 0x80, 62);
    Add(1, 15680, 0x90, 64, 100);  // exactly 7680 later: the same clip
    Add(1, 15700, 0x80, 64);
    Fn.MakeAutoClips(1);
    // The first clip ends at the end of measure 1 (the measure of the event at 200), the second at
    // the end of the measure of the last note, the gap before the End of Track being long.
    EXPECT_EQ(Spans(1), (TSpans{{0, 1919}, {7680, 17279}}));
    EXPECT_EQ(Song.MidiTrack[1].TE_ClipsArray[1].BgrColor, 0x3636E5u);
}

TEST_F(Clips, AutomaticClipsEndAtTheSongWithoutAFinalGap)
{
    Song44(3, 3000);
    Add(1, 100, 0x90, 60, 100);
    Add(1, 2900, 0x80, 60);
    Fn.MakeAutoClips(1);
    EXPECT_EQ(Spans(1), (TSpans{{0, 3000}}));
    // A track with nothing but its frame, in a song shorter than the threshold.
    Fn.MakeAutoClips(2);
    EXPECT_EQ(Spans(2), (TSpans{{0, 3000}}));
}

TEST_F(Clips, GapThresholdFollowsTheFirstMetre)
{
    const struct
    {
        int Numerator, Exponent, Threshold;
    } Cases[] = {{3, 2, 5760}, {6, 3, 5760}, {4, 2, 7680}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Numerator << "/" << (1 << C.Exponent));
        Song.ClearMidiMemory();
        Song44(2, 30000, C.Numerator, C.Exponent);
        Add(1, 0, 0x90, 60, 100);
        Add(1, C.Threshold, 0x80, 60);           // just the threshold: no cut
        Add(1, 2 * C.Threshold + 1, 0x90, 61, 100);   // one tick more: a cut
        Fn.MakeAutoClips(1);
        EXPECT_EQ(Song.MidiTrack[1].TE_ClipsArray.size(), 2u);
    }
}
