// The project chunk behind a format 1 file: its bytes, its text, and when it is written.
#include "SongFixture.h"
#include "WriterSupport.h"

#include "editors/QV_TracksEditor.h"
#include "platform/Checked.h"

#include <QScrollBar>
#include <span>

namespace {
const std::string Port0 = std::string(1, '\0');

// The file from its "MPrj" chunk on; empty when it has none.
TBytes ProjectChunkOf(const TBytes& File)
{
    const std::string S = Text(File);
    const std::size_t At = S.rfind("MPrj");
    return At == std::string::npos ? TBytes{} : TBytes(File.begin() + static_cast<long>(At), File.end());
}

// The lines of a chunk's text (its length prefix skipped), split at CR LF.
QStringList ChunkLines(const TBytes& Chunk)
{
    std::size_t Start = 8;
    while (Start < Chunk.size() && Chunk[Start] >= 0x80)
        ++Start;
    const QString Body = QString::fromLatin1(reinterpret_cast<const char*>(Chunk.data()) + Start + 1,
                                             static_cast<qsizetype>(Chunk.size() - Start - 1));
    EXPECT_TRUE(Body.endsWith("\r\n"));
    QStringList Lines = Body.split("\r\n");
    Lines.removeLast();
    return Lines;
}

TClipsRec Clip(std::uint32_t Bg, bool Mute, const QString& Name, std::uint32_t Nc, int Begin, int End, int Trp, int Vel)
{
    TClipsRec C;
    C.BgrColor = Bg;
    C.Mute = Mute;
    C.Name = Name;
    C.NoteColor = Nc;
    C.PosBegin = Begin;
    C.PosEnd = End;
    C.Transponierung = Trp;
    C.Velocity = Vel;
    C.Selected = true;   // not saved
    C.Moving = true;     // not saved
    return C;
}

void SetClips(TMyTrack& T, std::vector<TClipsRec> Clips)
{
    T.TE_ClipsArray = std::move(Clips);
    T.TE_ClipsArrayElm = static_cast<std::int32_t>(T.TE_ClipsArray.size());
}

class ProjectChunk : public WriterFixture
{
protected:
    ~ProjectChunk() override { TracksEditorForm = nullptr; }

    // A tracks editor showing the song, with a view of its own.
    TTracksEditorForm& ShowingEditor()
    {
        Editor = std::make_unique<TTracksEditorForm>(Song.get());
        TracksEditorForm = Editor.get();
        Editor->Initialized = true;
        Editor->ActivePosition = 960;
        Editor->QNWidth = 7;
        Editor->HScrollBar->setRange(1, 40);
        Editor->HScrollBar->setValue(12);
        Editor->VScrollBar->setRange(1, 40);
        Editor->VScrollBar->setValue(2);
        Editor->VertZoomIndex = 4;
        return *Editor;
    }

    std::unique_ptr<TTracksEditorForm> Editor;
};
}

TEST_F(ProjectChunk, OnlyTrackZeroGivesSevenLinesWithAOneBytePrefix)
{
    AddTrack({});
    const std::string Text = "Sonavira Project Data v1.0\r\nActivePos=0\r\nQNWidth=3\r\nHScrPos=1\r\nVScrPos=1\r\n"
                             "VZoomIdx=2\r\nTrkCnt=1\r\n";
    ASSERT_LT(Text.size(), 128u);
    TBytes Chunk{'M', 'P', 'r', 'j', 0, 0, 0, static_cast<std::uint8_t>(Text.size() + 1),
                 static_cast<std::uint8_t>(Text.size())};
    Chunk.insert(Chunk.end(), Text.begin(), Text.end());
    const TBytes File = Save1("song.qvp", true);
    // The song's own chunks as without a project, the count raised by one, the chunk last.
    const TBytes Plain = TSmfBuilder(480, 1).Track(TTrackBytes().Meta(0, 0x21, Port0).End(1920)).TrackCount(2).Bytes();
    ASSERT_EQ(File.size(), Plain.size() + Chunk.size());
    EXPECT_EQ(TBytes(File.begin(), File.begin() + static_cast<long>(Plain.size())), Plain);
    EXPECT_EQ(ProjectChunkOf(File), Chunk);
}

TEST_F(ProjectChunk, TextCarriesTheViewAndEveryTracksBlock)
{
    ShowingEditor();
    // (Tracks are taken by index once all are added: adding moves them.)
    AddTrack({Meta(0, 81, "\x07\xA1\x20")});
    AddTrack({Ch(0, 0x90, 60, 100), Ch(480, 0x80, 60, 0)}, 0);
    AddTrack({}, -1);
    AddTrack({Ch(0, 0x99, 36, 100)}, 9);
    TMyTrack& Piano = Song->MidiTrack[1];
    TMyTrack& Empty = Song->MidiTrack[2];
    TMyTrack& Drums = Song->MidiTrack[3];
    Piano.TrkName = "Piano";
    Piano.TE_TrackHeight = 80;
    Drums.TrkName = "";
    Empty.TrkName = "Pad";
    SetClips(Piano, {Clip(0x3636E5, true, "Intro", 0x111187, 0, 1919, -2, 10),
                     Clip(0x80000000u, false, "", 0xFFFFFFFFu, 1920, 3839, 0, -5)});
    SetClips(Drums, {Clip(0x3BBAE5, false, "Beat", 0x126B8B, 0, 1920, 0, 0)});
    Song->TE_ClipsMade = true;

    const QStringList Lines = ChunkLines(ProjectChunkOf(Save1("song.qvp", true)));
    const QStringList Expected = {
        "Sonavira Project Data v1.0", "ActivePos=960", "QNWidth=7", "HScrPos=12", "VScrPos=2", "VZoomIdx=4", "TrkCnt=4",
        "TrkIdx=1", "TrkHeight=80", "TrkMidiIdx=0", "TrkName=Piano", "CAElm=2",
        "CA_BC=3552997", "CA_Mute=y", "CA_Name=Intro", "CA_NC=1118599", "CA_PB=0", "CA_PE=1919", "CA_Trp=-2", "CA_Vel=10",
        "CA_BC=2147483648", "CA_Mute=n", "CA_Name=", "CA_NC=4294967295", "CA_PB=1920", "CA_PE=3839", "CA_Trp=0",
        "CA_Vel=-5",
        "TrkIdx=2", "TrkHeight=50", "TrkMidiIdx=-1", "TrkName=Pad", "CAElm=0",
        "TrkIdx=3", "TrkHeight=50", "TrkMidiIdx=9", "TrkName=", "CAElm=1",
        "CA_BC=3914469", "CA_Mute=n", "CA_Name=Beat", "CA_NC=1207179", "CA_PB=0", "CA_PE=1920", "CA_Trp=0", "CA_Vel=0"};
    EXPECT_EQ(Lines, Expected);
    EXPECT_EQ(Lines.size(), 7 + (5 + 8 * 2) + 5 + (5 + 8));
}

TEST_F(ProjectChunk, LengthPrefixGrowsWithTheText)
{
    // Text lengths around the limits of one, two and three prefix bytes. The magic line with its
    // CR LF is 28 bytes; a filler line fills up the rest.
    const struct
    {
        int Length;
        TBytes Head;   // id, N and prefix
    } Cases[] = {
        {127, {'M', 'P', 'r', 'j', 0, 0, 0, 128, 0x7F}},
        {128, {'M', 'P', 'r', 'j', 0, 0, 0, 130, 0x81, 0x00}},
        {300, {'M', 'P', 'r', 'j', 0x00, 0x00, 0x01, 0x2E, 0x82, 0x2C}},
        {16383, {'M', 'P', 'r', 'j', 0, 0, 0x40, 0x01, 0xFF, 0x7F}},
        {16384, {'M', 'P', 'r', 'j', 0, 0, 0x40, 0x03, 0x81, 0x80, 0x00}},
        {2097152, {'M', 'P', 'r', 'j', 0, 0x20, 0x00, 0x04, 0x81, 0x80, 0x80, 0x00}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Length);
        const QStringList Lines{"Sonavira Project Data v1.0", QString(C.Length - 28 - 2, 'x')};
        const AByte Chunk = TMidiFunctions::ProjectChunk(Lines);
        ASSERT_EQ(Chunk.size(), C.Head.size() + static_cast<std::size_t>(C.Length));
        EXPECT_EQ(TBytes(Chunk.begin(), Chunk.begin() + static_cast<long>(C.Head.size())), C.Head);
        EXPECT_EQ(Chunk.back(), '\n');
    }
}

TEST_F(ProjectChunk, WrittenOnlyForAProjectOfAFormat1Song)
{
    AddTrack({});
    AddTrack({Ch(0, 0x90, 60, 100), Ch(480, 0x80, 60, 0)}, 0);
    Song->MidiData[0].Active = true;
    const struct
    {
        int OrgFormat;
        bool Project;
        int Count;      // header's chunk count
        bool HasChunk;
    } Cases[] = {{1, true, 3, true}, {1, false, 2, false}, {0, true, 2, false}, {0, false, 2, false}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.OrgFormat << " " << C.Project);
        Song->MidiFileOrgFormat = static_cast<std::uint8_t>(C.OrgFormat);
        const TBytes File = Save1("song.mid", C.Project);
        ASSERT_GT(File.size(), 14u);
        EXPECT_EQ(File[11], C.Count);
        EXPECT_EQ(!ProjectChunkOf(File).empty(), C.HasChunk);
    }
}

TEST_F(ProjectChunk, LineBreaksInNamesAreWrittenAsBlanks)
{
    AddTrack({});
    TMyTrack& T = AddTrack({}, 0);
    T.TrkName = "Left\r\nRight";
    SetClips(T, {Clip(1, false, "A\rB\nC", 2, 0, 10, 0, 0)});
    Song->TE_ClipsMade = true;
    const QStringList Lines = ChunkLines(ProjectChunkOf(Save1("song.qvp", true)));
    EXPECT_TRUE(Lines.contains("TrkName=Left  Right"));
    EXPECT_TRUE(Lines.contains("CA_Name=A B C"));
    EXPECT_EQ(Lines.size(), 7 + 5 + 8);
}

TEST_F(ProjectChunk, BlocksFollowTheWrittenTrackOrderWhenChannelsAreSwapped)
{
    // Channels 1 and 2 swapped on the strips: track 1's notes are written on channel 2 and track
    // 2's on channel 1, and the two chunks change places. Each block must describe the chunk at
    // its place, with the channel its events carry in the file.
    Player->Realtime[0].OutChannel = 1;
    Player->Realtime[1].OutChannel = 0;
    AddTrack({});
    AddTrack({Ch(0, 0x90, 60, 100), Ch(480, 0x80, 60, 0)}, 0);
    AddTrack({Ch(0, 0x91, 40, 100), Ch(480, 0x81, 40, 0)}, 1);
    TMyTrack& A = Song->MidiTrack[1];
    TMyTrack& B = Song->MidiTrack[2];
    A.TrkName = "A";
    A.TE_TrackHeight = 60;
    B.TrkName = "B";
    B.TE_TrackHeight = 70;
    SetClips(B, {Clip(5, false, "b", 6, 0, 100, 0, 0)});
    Song->TE_ClipsMade = true;

    const TBytes File = Save1("song.qvp", true);
    // Chunk 1 holds B's notes, now on channel 1 (0x90).
    const std::string S = Text(File);
    const std::size_t Second = S.find("MTrk", S.find("MTrk") + 4);
    ASSERT_NE(Second, std::string::npos);
    const std::size_t Note = Second + 8 + 5;   // behind the chunk head and the port event
    EXPECT_EQ(TBytes(File.begin() + static_cast<long>(Note), File.begin() + static_cast<long>(Note) + 4),
              (TBytes{0x00, 0x90, 40, 100}));

    const QStringList Lines = ChunkLines(ProjectChunkOf(File));
    const QStringList Blocks = Lines.mid(7);
    const QStringList Expected = {"TrkIdx=1", "TrkHeight=70", "TrkMidiIdx=0", "TrkName=B", "CAElm=1",
                                  "CA_BC=5",  "CA_Mute=n",    "CA_Name=b",    "CA_NC=6",   "CA_PB=0",
                                  "CA_PE=100", "CA_Trp=0",    "CA_Vel=0",     "TrkIdx=2",  "TrkHeight=60",
                                  "TrkMidiIdx=1", "TrkName=A", "CAElm=0"};
    EXPECT_EQ(Blocks, Expected);
    // The song itself keeps its order.
    EXPECT_EQ(Song->MidiTrack[1].TrkName, "A");
}

TEST_F(ProjectChunk, ProjectSavedBeforeTheEditorOpenedKeepsTheLoadedLayout)
{
    AddTrack({});
    AddTrack({Ch(0, 0x90, 60, 100), Ch(480, 0x80, 60, 0)}, 0);
    // The text a loaded project file left, not yet shown in the editor.
    Functions->ProjectSourceData = {"Sonavira Project Data v1.0", "ActivePos=480", "QNWidth=5", "HScrPos=3",
                                    "VScrPos=1", "VZoomIdx=1", "TrkCnt=2", "TrkIdx=1", "TrkHeight=90",
                                    "TrkMidiIdx=0", "TrkName=Lead", "CAElm=1", "CA_BC=7", "CA_Mute=y",
                                    "CA_Name=Solo", "CA_NC=8", "CA_PB=0", "CA_PE=1919", "CA_Trp=3", "CA_Vel=-4"};
    const QStringList Lines = ChunkLines(ProjectChunkOf(Save1("song.qvp", true)));
    EXPECT_EQ(Lines, Functions->ProjectSourceData);
    EXPECT_TRUE(Song->TE_ClipsMade);
}

TEST_F(ProjectChunk, SongWithoutProjectTextGetsItsClipsBeforeTheSave)
{
    Song->TracksEditor_AutoClips = false;
    AddTrack({});
    AddTrack({Ch(0, 0x90, 60, 100), Ch(480, 0x80, 60, 0)}, 0).TrkName = "Piano";
    const QStringList Lines = ChunkLines(ProjectChunkOf(Save1("song.qvp", true)));
    EXPECT_EQ(Lines.mid(7), (QStringList{"TrkIdx=1", "TrkHeight=50", "TrkMidiIdx=0", "TrkName=Piano", "CAElm=1",
                                         "CA_BC=3552997", "CA_Mute=n", "CA_Name=Piano", "CA_NC=1118599", "CA_PB=0",
                                         "CA_PE=1920", "CA_Trp=0", "CA_Vel=0"}));
}

TEST_F(ProjectChunk, TooManyChunksFailBeforeTheFileIsTouched)
{
    Song->TE_ClipsMade = true;
    for (int T = 0; T < 255; ++T)
        AddTrack({});
    EXPECT_THROW((void)Functions->SaveToFileFormat1(Path("big.qvp"), true), ERangeError);
    EXPECT_FALSE(QFileInfo::exists(Path("big.qvp")));
    ASSERT_TRUE(Functions->SaveToFileFormat1(Path("big.mid"), false));
    EXPECT_EQ(ReadFile(Path("big.mid"))[11], 255);
}

TEST_F(ProjectChunk, ChunkReadBackRestoresTheSameLayout)
{
    // Writer, handover and restore, without the file reader: the chunk's data bytes go straight
    // to the handover and into a copy of the song whose tracks carry nothing of the layout.
    AddTrack({});
    AddTrack({Ch(0, 0x90, 60, 100), Ch(480, 0x80, 60, 0)}, 0);
    AddTrack({Ch(0, 0x99, 36, 100)}, 9);
    Song->MidiTrack[1].TrkName = QString::fromUtf8("Café");
    Song->MidiTrack[1].TE_TrackHeight = 90;
    SetClips(Song->MidiTrack[1], {Clip(0xFF000005u, true, "Intro", 12, 0, 959, -3, 12), Clip(1, false, "Rest", 2, 960, 1919, 0, 0)});
    Song->MidiTrack[2].TrkName = "Drums";
    Song->MidiTrack[2].TE_TrackHeight = 40;
    Song->TE_ClipsMade = true;
    const TBytes Chunk = ProjectChunkOf(Save1("song.qvp", true));
    ASSERT_GT(Chunk.size(), 8u);

    auto Copy = std::make_unique<TSongFields>();
    TMidiFunctions CopyFn(*Copy);
    FrameTracks(*Copy, 3, 1920);
    CopyFn.ReadProjectChunk(std::span(Chunk).subspan(8), false);
    CopyFn.RestoreTracksEditorClips();
    for (int T : {1, 2}) {
        SCOPED_TRACE(T);
        ExpectSameLayout(Song->MidiTrack[T], Copy->MidiTrack[T]);
    }
    Copy->ClearMidiMemory();
}
