// A project saved and opened again: the reader hands the chunk's text over, and the tracks
// editor's restore gives the tracks back their names, MIDI index, heights and clips.
#include "WriterSupport.h"

namespace {
class ProjectRoundTrip : public WriterFixture
{
protected:
    std::unique_ptr<TSongFields> Loaded = std::make_unique<TSongFields>();
    std::unique_ptr<TMidiFunctions> LoadedFn = std::make_unique<TMidiFunctions>(*Loaded);

    ~ProjectRoundTrip() override
    {
        LoadedFn.reset();
        Loaded->ClearMidiMemory();
    }

    void Load(const TBytes& File)
    {
        Loaded->ClearMidiMemory();
        ASSERT_TRUE(LoadedFn->LoadMidiFileData(AByte(File.begin(), File.end())));
    }

    static TClipsRec MakeClip(const QString& Name, int Begin, int End, std::uint32_t Colour, bool Mute)
    {
        TClipsRec C;
        C.Name = Name;
        C.PosBegin = Begin;
        C.PosEnd = End;
        C.BgrColor = Colour;
        C.NoteColor = Colour ^ 0xFFFFFFu;
        C.Mute = Mute;
        C.Transponierung = -3;
        C.Velocity = 12;
        return C;
    }
};
}

TEST_F(ProjectRoundTrip, SavedProjectRestoresNamesMidiIndexHeightsAndClips)
{
    AddTrack({Meta(0, 81, "\x07\xA1\x20")});
    AddTrack({Ch(0, 0x90, 60, 100), Ch(480, 0x80, 60, 0)}, 0);
    AddTrack({Ch(960, 0x99, 36, 100), Ch(1000, 0x89, 36, 0)}, 9);
    TMyTrack& Lead = Song->MidiTrack[1];
    TMyTrack& Drums = Song->MidiTrack[2];
    Lead.TrkName = "Lead";
    Lead.TE_TrackHeight = 90;
    Lead.TE_ClipsArray = {MakeClip("Intro", 0, 959, 0x3636E5, true), MakeClip("Caf\u00e9", 960, 1919, 0xFF000005u, false)};
    Lead.TE_ClipsArrayElm = 2;
    Drums.TrkName = "Drums";
    Drums.TE_TrackHeight = 40;
    Song->TE_ClipsMade = true;

    Load(Save1("song.qvp", true));
    EXPECT_EQ(Loaded->NumberOfSourceTracks, 3);   // the chunk's slot is not a track
    ASSERT_FALSE(LoadedFn->ProjectSourceData.isEmpty());
    EXPECT_EQ(LoadedFn->ProjectSourceData.first(), "Sonavira Project Data v1.0");
    // Right after loading the tracks hold no clips; the editor's restore gives them back.
    EXPECT_TRUE(Loaded->MidiTrack[1].TE_ClipsArray.empty());
    LoadedFn->RestoreTracksEditorClips();

    for (int T : {1, 2}) {
        SCOPED_TRACE(T);
        ExpectSameLayout(Song->MidiTrack[T], Loaded->MidiTrack[T]);
    }
}

TEST_F(ProjectRoundTrip, FileWithoutAProjectLeavesNoProjectText)
{
    AddTrack({});
    AddTrack({Ch(0, 0x90, 60, 100), Ch(480, 0x80, 60, 0)}, 0);
    Song->TE_ClipsMade = true;
    Load(Save1("song.qvp", true));
    EXPECT_FALSE(LoadedFn->ProjectSourceData.isEmpty());
    Load(Save1("song.mid", false));
    EXPECT_TRUE(LoadedFn->ProjectSourceData.isEmpty());
    EXPECT_EQ(Loaded->NumberOfSourceTracks, 2);
}

TEST_F(ProjectRoundTrip, ProjectSavedBeforeTheEditorOpenedKeepsItsLayoutThroughTwoSaves)
{
    AddTrack({});
    AddTrack({Ch(0, 0x90, 60, 100), Ch(480, 0x80, 60, 0)}, 0);
    Song->MidiTrack[1].TrkName = "Lead";
    Song->MidiTrack[1].TE_ClipsArray = {MakeClip("Only", 0, 1919, 0x123456, false)};
    Song->MidiTrack[1].TE_ClipsArrayElm = 1;
    Song->TE_ClipsMade = true;
    Load(Save1("first.qvp", true));

    // Opened and saved again at once, the editor never shown: the layout goes along.
    ASSERT_TRUE(LoadedFn->SaveToFileFormat1(Path("second.qvp"), true));
    Load(ReadFile(Path("second.qvp")));
    LoadedFn->RestoreTracksEditorClips();
    ASSERT_EQ(Loaded->MidiTrack[1].TE_ClipsArray.size(), 1u);
    EXPECT_EQ(Loaded->MidiTrack[1].TE_ClipsArray[0].Name, "Only");
    EXPECT_EQ(Loaded->MidiTrack[1].TrkName, "Lead");
}
