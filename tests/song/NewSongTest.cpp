// The empty song of the new-song dialog: length, tempo and metre bytes, the channels' set-up block,
// the click, the bank by model, and the song as the tempo map and the writer see it.
#include "SongFixture.h"
#include "WriterSupport.h"
#include "song/QV_NewMidiData.h"

#include <QComboBox>
#include <QDoubleSpinBox>

namespace {
struct TNewSongCase
{
    const char* Name;
    int Resolution;   // dialog indices
    int Sign;
    double Tempo;
    // Expected
    int TimeBase;
    int Measure;
    int MaxSongPosition;
    std::string TempoData;
    std::string SignData;
    int Bpm;
    int Micros;
    int FirstClick;
    int Beats;
    int BeatLength;
    int ClickEvents;
    int CopyQuantWindow;
};

void PrintTo(const TNewSongCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

const std::vector<TNewSongCase> Cases = {
    {"Defaults", 0, 2, 120, 384, 1536, 1534463, "\x07\xA1\x20", std::string("\x04\x02\x18\x08", 4), 120, 500000,
     1536, 4, 384, 7984, 76},
    {"TwoFourAt480", 1, 0, 120, 480, 960, 959039, "\x07\xA1\x20", std::string("\x02\x02\x18\x08", 4), 120, 500000,
     1920, 2, 480, 3988, 96},
    {"SixEightAt384", 0, 3, 120, 384, 1152, 1150847, "\x07\xA1\x20", std::string("\x06\x03\x18\x08", 4), 120,
     500000, 1152, 6, 192, 11976, 76},
    {"ThreeFourAtTempo30", 0, 1, 30, 384, 1152, 1150847, "\x1E\x84\x80", std::string("\x03\x02\x18\x08", 4), 30,
     2000000, 1152, 3, 384, 5988, 76},
    {"FourFourAtTempo500", 1, 2, 500, 480, 1920, 1918079, std::string("\x01\xD4\xC0", 3),
     std::string("\x04\x02\x18\x08", 4), 500, 120000, 1920, 4, 480, 7984, 96},
};

class NewSong : public TSongTest
{
protected:
    TNewMidiDataForm Form;

    void Create(int Resolution = 0, int Sign = 2, double Tempo = 120)
    {
        Form.CB_Resolution->setCurrentIndex(Resolution);
        Form.CB_TimeSignature->setCurrentIndex(Sign);
        Form.E_Tempo->setValue(Tempo);
        Form.CreateMidiData(Fn);
    }

    std::vector<PtrMidiEvent> All(int Track) const
    {
        std::vector<PtrMidiEvent> R;
        for (PtrMidiEvent E = Song.MidiTrack[Track].TrkFirstEvent; E; E = E->NextEvent)
            R.push_back(E);
        return R;
    }

    static void ExpectMeta(PtrMidiEvent E, int Position, int Type, const std::string& Data)
    {
        EXPECT_EQ(E->Command, 0xFF);
        EXPECT_EQ(E->DType, 2);
        EXPECT_EQ(E->MType, Type);
        EXPECT_EQ(E->Position, Position);
        EXPECT_EQ(E->Meta, Data);
        EXPECT_EQ(E->DLength, static_cast<int>(Data.size()));
    }
};

class NewSongCases : public NewSong, public ::testing::WithParamInterface<TNewSongCase>
{
};

TEST_P(NewSongCases, LengthTempoMetreAndClick)
{
    const TNewSongCase& C = GetParam();
    Create(C.Resolution, C.Sign, C.Tempo);

    EXPECT_EQ(Song.NumberOfSourceTracks, 17);
    ASSERT_EQ(Song.MidiTrack.size(), 17u);
    EXPECT_EQ(Song.MidiFileFormat, 1);
    EXPECT_EQ(Song.MidiFileOrgFormat, 1);
    EXPECT_EQ(Song.SourceTimeBase, C.TimeBase);
    EXPECT_EQ(Song.CopyQuantWindow, C.CopyQuantWindow);
    EXPECT_EQ(Song.MaxSongPosition, C.MaxSongPosition);
    EXPECT_EQ(Song.MaxSongPosition, 999 * C.Measure - 1);

    const std::vector<PtrMidiEvent> Head = All(0);
    ASSERT_EQ(Head.size(), 4u);
    EXPECT_EQ(Song.MidiTrack[0].TrkEventCounter, 4);
    ExpectMeta(Head[0], 0, 0x21, std::string(1, '\0'));
    ExpectMeta(Head[1], 0, 0x51, C.TempoData);
    ExpectMeta(Head[2], 0, 0x58, C.SignData);
    ExpectMeta(Head[3], C.MaxSongPosition, 0x2F, "");

    ASSERT_EQ(Song.SourceTempoElements, 2);
    ASSERT_EQ(Song.TimeSignElements, 2);
    for (int I = 0; I < 2; ++I) {
        const int Position = I == 0 ? 0 : C.MaxSongPosition + 100000;
        const TTempo& T = Song.SourceTempo[I];
        EXPECT_EQ(T.SongPosition, Position);
        EXPECT_EQ(T.TempoLongInt, C.Micros);
        EXPECT_EQ(T.OriginalTempoLongint, C.Micros);
        EXPECT_EQ(T.OldTempoLongInt, C.Micros);
        EXPECT_EQ(T.Tempo, C.Bpm);
        const TTimeSign& S = Song.TimeSignature[I];
        EXPECT_EQ(S.SongPosition, Position);
        EXPECT_EQ(S.Numerator, C.SignData[0]);
        EXPECT_EQ(S.Denominator, 1 << C.SignData[1]);
        EXPECT_EQ(S.TicksInMClick, 24);
        EXPECT_EQ(S._32NotesInQNote, 8);
    }

    // Every beat from the first click bar to bar 999: note-on, then its note-off 10 ticks later.
    std::vector<std::pair<int, int>> Expected;   // tick, velocity
    for (int Bar = C.FirstClick; Bar <= 998 * C.Measure; Bar += C.Measure)
        for (int B = 0; B < C.Beats; ++B)
            Expected.emplace_back(Bar + B * C.BeatLength, B == 0 ? 110 : 80);
    std::vector<std::pair<int, int>> Clicks;
    const std::vector<PtrMidiEvent> Drums = Inner(10);
    for (std::size_t I = 0; I < Drums.size(); ++I) {
        const PtrMidiEvent E = Drums[I];
        if (E->Command != 0x99)
            continue;
        EXPECT_EQ(E->Value[1], 42);
        ASSERT_LT(I + 1, Drums.size());
        const PtrMidiEvent Off = Drums[I + 1];
        EXPECT_EQ(Off->Command, 0x89);
        EXPECT_EQ(Off->Value, (TDataBytes{42, 64}));
        EXPECT_EQ(Off->Position, E->Position + 10);
        Clicks.emplace_back(E->Position, E->Value[2]);
    }
    EXPECT_EQ(Clicks, Expected);
    EXPECT_EQ(static_cast<int>(Clicks.size()) * 2, C.ClickEvents);
    EXPECT_EQ(Expected.back().first, 998 * C.Measure + (C.Beats - 1) * C.BeatLength);
    EXPECT_EQ(Song.MidiTrack[10].TrkEventCounter, 18 + C.ClickEvents);
    EXPECT_EQ(Song.TickPositionOfFirstNote, C.FirstClick);
    EXPECT_EQ(Song.TickOrgPosOfFirstNote, C.FirstClick);

    for (int T = 1; T <= 16; ++T)
        if (T != 10) {
            EXPECT_EQ(Song.MidiTrack[T].TrkEventCounter, 18) << "track " << T;
        }
    for (int T = 0; T < 17; ++T)
        ExpectListIntact(T);
}

INSTANTIATE_TEST_SUITE_P(Choices, NewSongCases, ::testing::ValuesIn(Cases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(NewSong, EachChannelGetsItsSetUpBlockAndItsFirstValues)
{
    Song.MidiRouting[0].Delay = 25;
    // Left-overs of an earlier song that the new one must not keep.
    Fn.DrumsSecForceToChannel10 = Fn.DrumsThirdForceToChannel10 = true;
    Song.CountInArray[3].CountInClicks = 5;
    Song.CountInArray[3].FirstNoteTrack = 2;
    Song.XF_Format = true;
    Song.XF_Track = 4;
    Song.SysexTrack = 3;
    Song.WordBoxFormat = true;
    Song.HyphenArrayElements = 3;
    Song.XGSystemOnPresentOnLoad = true;
    Create();

    EXPECT_FALSE(Fn.DrumsSecForceToChannel10);
    EXPECT_FALSE(Fn.DrumsThirdForceToChannel10);
    EXPECT_FALSE(Song.XF_Format);
    EXPECT_EQ(Song.XF_Track, -1);
    EXPECT_EQ(Song.SysexTrack, -1);
    EXPECT_FALSE(Song.WordBoxFormat);
    EXPECT_EQ(Song.HyphenArrayElements, 0);
    EXPECT_FALSE(Song.XGSystemOnPresentOnLoad);
    for (const TCountInRec& R : Song.CountInArray) {
        EXPECT_EQ(R.CountInClicks, 0);
        EXPECT_EQ(R.NoteCount, 0);
        EXPECT_EQ(R.FirstNotePos, Song.MaxSongPosition);
        EXPECT_EQ(R.FirstNoteTime, -1);
        EXPECT_EQ(R.ClickPos1, Song.MaxSongPosition);
        EXPECT_EQ(R.ClickPos2, Song.MaxSongPosition);
        EXPECT_EQ(R.FirstNoteTrack, -1);
    }
    EXPECT_EQ(Song.MidiTrack[0].TrkMidiIndex, -1);

    struct TSetUp
    {
        int Kind;
        int Data1;
        int Data2;
    };
    const TSetUp Timed[] = {{0xB0, 7, 100}, {0xB0, 10, 64}, {0xB0, 11, 127}, {0xB0, 91, 40},
                            {0xB0, 93, 0},  {0xB0, 94, 0},  {0xB0, 1, 0},    {0xE0, 0, 64},
                            {0xB0, 71, 64}, {0xB0, 72, 64}, {0xB0, 73, 64},  {0xB0, 74, 64}};
    for (int Ch = 0; Ch < 16; ++Ch) {
        SCOPED_TRACE("channel " + std::to_string(Ch + 1));
        const TMyTrack& Track = Song.MidiTrack[Ch + 1];
        EXPECT_EQ(Track.TrkMidiIndex, Ch);
        EXPECT_EQ(Track.TrkDelay, 25);
        EXPECT_EQ(Track.TrkPatchNumber, -1);
        EXPECT_TRUE(Track.TrkName.isEmpty());
        EXPECT_EQ(Track.TrkPlayEvent, Track.TrkFirstEvent);
        const std::vector<PtrMidiEvent> E = Inner(Ch + 1);
        ASSERT_GE(E.size(), 16u);
        const auto Expect = [&](PtrMidiEvent Ev, int Position, int Command, int D1, int D2) {
            EXPECT_EQ(Ev->Position, Position);
            EXPECT_EQ(Ev->Command, Command);
            EXPECT_EQ(Ev->DType, 1);
            EXPECT_EQ(Ev->Value[1], D1);
            EXPECT_EQ(Ev->Value[2], D2);
            EXPECT_EQ(Ev->ValueOrg, Ev->Value);
            if ((Command & 0xF0) == 0xB0) {
                EXPECT_EQ(Song.FirstControllers[Ch][D1], Ev);
                EXPECT_EQ(Song.MidiData[Ch].CtrlArray[D1].Event, Ev);
                EXPECT_EQ(Song.MidiData[Ch].CtrlArray[D1].Value, D2);
            }
        };
        Expect(E[0], 252 + 2 * Ch, 0xB0 + Ch, 121, 0);
        Expect(E[1], 280 + 6 * Ch, 0xB0 + Ch, 0, 0);
        Expect(E[2], 282 + 6 * Ch, 0xB0 + Ch, 32, 0);
        Expect(E[3], 284 + 6 * Ch, 0xC0 + Ch, 0, 0);
        EXPECT_EQ(E[3]->DLength, 2);
        EXPECT_EQ(Song.FirstPatches[Ch], E[3]);
        EXPECT_EQ(Song.MidiData[Ch].PatchEvent, E[3]);
        EXPECT_EQ(Song.MidiData[Ch].Patch, 0);
        for (int I = 0; I < 12; ++I)
            Expect(E[4 + I], 384 + 52 * Ch + 4 * (I + 1), Timed[I].Kind + Ch, Timed[I].Data1, Timed[I].Data2);
    }
    EXPECT_EQ(Inner(16)[15]->Position, 1212);
}

TEST_F(NewSong, BankSelectFollowsTheModelOnPortZero)
{
    struct TRow
    {
        int InstrumValue;
        int Others;
        int Drums;
    };
    for (const TRow R : {TRow{0, 0, 0}, TRow{5, 0, 127}, TRow{87, 0, 127}, TRow{80, 0, 127}, TRow{14, 121, 120},
                         TRow{16, 121, 120}, TRow{91, 121, 120}, TRow{97, 0, 0}, TRow{106, 0, 0}}) {
        SCOPED_TRACE("instrument value " + std::to_string(R.InstrumValue));
        Song.ClearMidiMemory();
        Song.MidiRouting[0].InstrumValue = static_cast<std::uint8_t>(R.InstrumValue);
        Create();
        for (int Ch = 0; Ch < 16; ++Ch)
            EXPECT_EQ(Song.FirstControllers[Ch][0]->Value[2], Ch == 9 ? R.Drums : R.Others) << "channel " << Ch + 1;
    }
}

TEST_F(NewSong, TheTempoMapTimesTheWholeSong)
{
    Create();
    Fn.SetTimeZonesAndPositions();
    EXPECT_EQ(Inner(10)[16]->TimePosition, 2000);   // first click: one 4/4 bar at 120
    EXPECT_EQ(Song.TimePositionOfFirstNote, 2000);
    EXPECT_NEAR(MidiPlayer->SongLength, 1998000, 2);   // 999 bars of two seconds
}

class NewSongFile : public WriterFixture
{
protected:
    TNewMidiDataForm Form;
};

TEST_F(NewSongFile, SavesAsFormat1WithAllItsTracks)
{
    Form.CreateMidiData(*Functions);
    const TParsedFile File = ParseSmf(Save1("new.mid"));
    EXPECT_TRUE(Dialogs->Shown.empty());
    EXPECT_EQ(File.Format, 1);
    EXPECT_EQ(File.TrackCount, 17);
    EXPECT_EQ(File.Division, 384);
    EXPECT_EQ(File.Find({0xFF, 0x51, 0x07, 0xA1, 0x20}).size(), 1u);
    EXPECT_EQ(File.Find({0xFF, 0x58, 4, 2, 24, 8}).size(), 1u);
    const std::vector<TFileEvent> Clicks = File.Find({0x99, 42});
    ASSERT_EQ(Clicks.size(), 3992u);
    EXPECT_EQ(Clicks.front().Tick, 1536);
    EXPECT_EQ(Clicks.back().Tick, 998 * 1536 + 3 * 384);
    for (int Ch = 0; Ch < 16; ++Ch)
        EXPECT_EQ(File.Find({static_cast<std::uint8_t>(0xB0 + Ch), 7, 100}).size(), 1u);
}
}
