#include "PlayerFixture.h"

#include "playback/QV_LiveTranspose.h"
#include "song/QV_Data.h"
#include "song/QV_SongFields.h"

TEST(LiveTranspose, NotesByVoiceClass)
{
    struct TCase
    {
        const char* Name;
        TVoiceClass Class;
        int Note;
        TNoteShift Shift;
        std::optional<int> Expected;
    };
    const TCase Cases[] = {
        {"BassFoldsUpBelowE1", TVoiceClass::Bass, 30, {.Amount = -5, .Intelligent = true}, 37},
        {"BassTwoOctavesUpWhenFarBelow", TVoiceClass::Bass, 10, {.Amount = -5, .Intelligent = true}, 29},
        {"BassWithoutIntelligenceGoesDown", TVoiceClass::Bass, 30, {.Amount = -5}, 25},
        {"BassBelowZeroFoldsByOctaves", TVoiceClass::Bass, 2, {.Amount = -9, .Octave = -1}, 5},
        {"BassFarAboveFoldsBackInRange", TVoiceClass::Bass, 127, {.Amount = 9, .Octave = 1}, 124},
        {"MegaEffectsAbove95Stay", TVoiceClass::Normal, 100, {.Amount = 3, .Mega = true}, std::nullopt},
        {"MegaNotesBelowMove", TVoiceClass::Normal, 60, {.Amount = 3, .Mega = true}, 63},
        {"FixedWindowStaysInItsWindow", TVoiceClass::FixedWindow, 20, {.Amount = 9}, 17},
        {"FixedWindowHighNoteFoldsIntoRange", TVoiceClass::FixedWindow, 124, {.Amount = 7}, 119},
        {"FixedOctaveStaysInItsOctave", TVoiceClass::FixedOctave, 71, {.Amount = 2}, 61},
        {"FixedOctaveAbove95Stays", TVoiceClass::FixedOctave, 96, {.Amount = 2}, std::nullopt},
        {"IntelligentLimit4GoesDown", TVoiceClass::Normal, 60, {.Amount = 5, .Intelligent = true, .Mode = 1, .Slot = 3}, 53},
        {"IntelligentLimit6GoesUp", TVoiceClass::Normal, 60, {.Amount = 5, .Intelligent = true, .Mode = 1, .Slot = 0}, 65},
        {"UnknownModeCountsAsMode1", TVoiceClass::Normal, 60, {.Amount = 5, .Intelligent = true, .Mode = 9, .Slot = 3}, 53},
        {"OctaveShiftAndFoldAtTheTop", TVoiceClass::Normal, 120, {.Amount = 9, .Octave = 1}, 117},
        {"FoldAtTheBottom", TVoiceClass::Normal, 3, {.Amount = -9, .Octave = -1}, 6},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(TransposedNote(Case.Class, Case.Note, Case.Shift), Case.Expected);
    }
}

TEST(LiveTranspose, DrumKitsAndVoiceClassesByModel)
{
    struct TCase
    {
        const char* Name;
        int Model, Msb, Lsb, Patch;
        bool Drums;
        TVoiceClass Class;
    };
    const TCase Cases[] = {
        {"Tyros4DrumBank", 62, 126, 0, 0, true, TVoiceClass::Normal},
        {"Tyros4PianoBank", 62, 0, 0, 0, false, TVoiceClass::Normal},
        {"NoBankEventIsNoKit", 62, -1, -1, 0, false, TVoiceClass::Normal},
        {"KorgI30ByLsb", 24, 0, 4, 0, true, TVoiceClass::Normal},
        {"Pa4XMsb99OnlyWithProgram126", 82, 99, 0, 126, true, TVoiceClass::Normal},
        {"Pa4XMsb99OtherProgram", 82, 99, 0, 5, false, TVoiceClass::Normal},
        {"GmBassProgram", 0, 0, 0, 32, false, TVoiceClass::Bass},
        {"Tyros5WindowVoice", 74, 63, 0, 35, false, TVoiceClass::FixedWindow},
        {"Tyros3WindowVoiceIsNoBass", 54, 63, 0, 32, false, TVoiceClass::FixedWindow},
        {"Tyros4OctaveVoice", 62, 8, 0, 7, false, TVoiceClass::FixedOctave},
        {"GenosBassList", 87, 8, 37, 17, false, TVoiceClass::Bass},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(IsDrumKitVoice(Case.Model, Case.Msb, Case.Lsb, Case.Patch), Case.Drums);
        bool Mega = false;
        EXPECT_EQ(VoiceClassOf(Case.Model, Case.Msb, Case.Lsb, Case.Patch, false, Mega), Case.Class);
    }
    bool Mega = false;
    VoiceClassOf(62, 8, 1, 64, true, Mega);
    EXPECT_FALSE(Mega) << "a Tyros 4 voice named Mega that is not one";
    VoiceClassOf(62, 8, 0, 1, true, Mega);
    EXPECT_TRUE(Mega);
    VoiceClassOf(0, 8, 0, 1, true, Mega);
    EXPECT_FALSE(Mega) << "a model without Mega Voices";
}

TEST(LiveTranspose, KeySignaturesAndChordRoots)
{
    struct TKeyCase { int Sf, Amount, Expected; };
    const TKeyCase Keys[] = {
        {2, 2, 4},       // D major to E major
        {2, -3, 5},      // to B major
        {2, 6, 252},     // B minor up a tritone: four flats
        {249, 1, 0},     // seven flats up one: C
        {7, 1, 2},       // C# major as Db, then D
        {250, 0, 250},   // no amount: as written
        {8, 1, 8},       // not a key signature
    };
    for (const TKeyCase& K : Keys)
        EXPECT_EQ(TransposeKey(K.Sf, K.Amount), K.Expected) << K.Sf << " by " << K.Amount;

    struct TChordCase { std::uint8_t Root; int Amount; std::optional<std::uint8_t> Expected; };
    const TChordCase Chords[] = {
        {0x27, 3, 0x22},           // Bb to Db
        {0x44, -1, 0x34},          // F# to F
        {0x33, 2, 0x25},           // E to Gb
        {0x41, 1, 0x32},           // C# to D
        {0x21, 1, std::nullopt},   // Cb: no name to move it by
        {0x7F, 1, std::nullopt},   // no note
        {0x38, 1, std::nullopt},   // no letter 8
    };
    for (const TChordCase& C : Chords)
        EXPECT_EQ(TransposeXFNote(C.Root, C.Amount), C.Expected) << int(C.Root) << " by " << C.Amount;
}

class TransposeSongTest : public PlayerTest {};

TEST_F(TransposeSongTest, MovesMelodicNotesKeysAndChordsAndRestoresTheFile)
{
    Load(TSmfBuilder(480)
             .Track(TTrackBytes()
                        .Meta(0, 0x51, std::string("\x07\xA1\x20", 3))
                        .Meta(0, 0x59, std::string("\x02\x01", 2))
                        .Meta(0, 0x7F, std::string("\x43\x7B\x01\x33\x00\x27\x00", 7))
                        .End(0))
             .Track(TTrackBytes().Ev(0, {0x90, 60, 100}).Ev(480, {0x80, 60, 0}).End(0))
             .Track(TTrackBytes().Ev(0, {0x99, 36, 100}).Ev(480, {0x89, 36, 0}).End(0))
             .Track(TTrackBytes().Ev(0, {0xB2, 0, 126}).Ev(0, {0xC2, 0}).Ev(0, {0x92, 40, 90}).Ev(10, {0x82, 40, 0}).End(0))
             .Bytes());
    Song.MidiRouting[0].InstrumValue = 62;   // Tyros 4: bank 126 on channel 3 is a drum kit
    Song.IntelligentTranspose = false;
    // What the main window's load step finds: the channels in use and channel 3's bank.
    for (const int Ch : {0, 2, 9})
        Song.MidiData[static_cast<std::size_t>(Ch)].Active = true;
    const PtrMidiEvent Bank = Song.MidiTrack[3].TrkFirstEvent->NextEvent;
    ASSERT_EQ(Bank->Command, 0xB2);
    Song.MidiData[2].CtrlArray[0] = {Bank, 126};
    ASSERT_TRUE(Song.XF_Format);
    ASSERT_EQ(Song.XF_ChordsArrayElements, 1);
    // The lyrics window reads the chords as written.
    Song.XF_ChordsArray.assign(1, TXF_Chords{});
    Song.XF_ChordsArray[0].ChordOrgValue = 0x33;
    Song.XF_ChordsArray[0].BassOrgValue = 0x27;

    const auto Notes = [&](int Track) {
        std::vector<int> Out;
        for (PtrMidiEvent E = Song.MidiTrack[static_cast<std::size_t>(Track)].TrkFirstEvent; E; E = E->NextEvent)
            if (E->IsNoteOn() || E->IsNoteOff())
                Out.push_back(E->Value[1]);
        return Out;
    };
    const auto Meta = [&](int MType) {
        for (PtrMidiEvent E = Song.MidiTrack[0].TrkFirstEvent; E; E = E->NextEvent)
            if (E->Command == 0xFF && E->MType == MType)
                return E->Meta;
        return std::string();
    };

    Player->TransposeNew = 2;
    Song.ManualTransposeArray[0] = 1;
    Player->Transpose();
    EXPECT_EQ(Notes(1), (std::vector<int>{74, 74})) << "note-off follows its note-on";
    EXPECT_EQ(Song.MidiTrack[1].TrkFirstEvent->NextEvent->Value[2], 100) << "velocities are left alone";
    EXPECT_EQ(Notes(2), (std::vector<int>{36, 36})) << "channel 10 keeps its notes";
    EXPECT_EQ(Notes(3), (std::vector<int>{40, 40})) << "a drum kit keeps its notes";
    EXPECT_EQ(Meta(0x59), std::string("\x04\x01", 2)) << "B minor to C# minor, the minor flag kept";
    EXPECT_EQ(Meta(0x7F), std::string("\x43\x7B\x01\x25\x00\x31\x00", 7)) << "E/Bb to Gb/C";

    Player->TransposeNew = 0;
    Song.ManualTransposeArray[0] = 0;
    Player->Transpose();
    EXPECT_EQ(Notes(1), (std::vector<int>{60, 60}));
    EXPECT_EQ(Meta(0x59), std::string("\x02\x01", 2));
    EXPECT_EQ(Meta(0x7F), std::string("\x43\x7B\x01\x33\x00\x27\x00", 7));
}

// A chord event longer than its seven bytes still counts as the reader counted it: the chords
// behind it take their own written roots, not their neighbour's.
TEST_F(TransposeSongTest, ChordsBehindALongChordEventKeepTheirOwnRoots)
{
    Load(TSmfBuilder(480)
             .Track(TTrackBytes()
                        .Meta(0, 0x51, std::string("\x07\xA1\x20", 3))
                        .Meta(0, 0x7F, std::string("\x43\x7B\x01\x31\x00\x7F\x7F\x00", 8))
                        .Meta(480, 0x7F, std::string("\x43\x7B\x01\x35\x00\x7F\x7F", 7))
                        .End(0))
             .Track(TTrackBytes().Ev(0, {0x90, 60, 100}).Ev(960, {0x80, 60, 0}).End(0))
             .Bytes());
    Song.IntelligentTranspose = false;
    Song.MidiData[0].Active = true;
    ASSERT_EQ(Song.XF_ChordsArrayElements, 2);
    Song.XF_ChordsArray.assign(2, TXF_Chords{});
    Song.XF_ChordsArray[0].ChordOrgValue = 0x31;   // C
    Song.XF_ChordsArray[1].ChordOrgValue = 0x35;   // G
    Player->TransposeNew = 2;
    Player->Transpose();
    std::vector<int> Roots;
    for (PtrMidiEvent E = Song.MidiTrack[0].TrkFirstEvent; E; E = E->NextEvent)
        if (E->Command == 0xFF && E->MType == 0x7F)
            Roots.push_back(static_cast<std::uint8_t>(E->Meta[3]));
    EXPECT_EQ(Roots, (std::vector<int>{0x32, 0x36}));   // D and A
}
