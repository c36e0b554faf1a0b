// The lyrics text: syllables read from the song, XF chords set over them, the beat sheet, and
// chord lines following the transposition.
#include "app/QV_LyricsSheet.h"
#include "app/QV_Settings.h"
#include "editors/QV_Lyrics.h"
#include "platform/ScriptedDialogs.h"
#include "playback/QV_MidiPlayer.h"
#include "song/QV_MidiFunctions.h"
#include "support/SmfBuilder.h"
#include "support/TempRegistry.h"

#include <gtest/gtest.h>
#include <memory>

namespace {
// XF chord meta data: 43 7B 01, root, type, bass, bass type (7F no bass).
std::string XFChord(std::uint8_t Root, std::uint8_t Type, std::uint8_t Bass = 0x7F, std::uint8_t BassType = 0x7F)
{
    return std::string("\x43\x7B\x01", 3) + std::string{char(Root), char(Type), char(Bass), char(BassType)};
}

struct TTimed
{
    std::uint32_t Tick;
    std::string Data;
};

// Events at absolute ticks, as delta times.
TTrackBytes MetaTrack(std::uint8_t Type, const std::vector<TTimed>& Events, std::uint32_t EndTick)
{
    TTrackBytes T;
    std::uint32_t Now = 0;
    for (const TTimed& E : Events) {
        T.Meta(E.Tick - Now, Type, E.Data);
        Now = E.Tick;
    }
    T.End(EndTick - Now);
    return T;
}

// 4/4 at 120 bpm, 480 ticks a quarter: 1 s a measure. A note track makes the song 12 measures long.
TBytes Song(const std::vector<TTimed>& Lyrics, const std::vector<TTimed>& Chords, std::uint8_t LyricType = 5)
{
    const std::uint32_t End = 12 * 1920;
    TSmfBuilder B(480);
    B.Track(TTrackBytes()
                .Meta(0, 0x58, std::string("\x04\x02\x18\x08", 4))
                .Meta(0, 0x51, std::string("\x07\xA1\x20", 3))
                .End(0));
    B.Track(MetaTrack(0x7F, Chords, End));
    B.Track(MetaTrack(LyricType, Lyrics, End));
    B.Track(TTrackBytes().Ev(0, {0x90, 60, 100}).Ev(End, {0x80, 60, 0}).End(0));
    return B.Bytes();
}

const std::vector<TTimed> SongLyrics = {
    {0, "Hel"},       {480, "lo "},   {960, "world\r"},                    // measure 1
    {1920, "sing "},  {2400, "a "},   {2880, "song\r"},                    // measure 2
    {9600, "End "},   {10080, "now\r"},                                    // measure 6, after a long pause
    {11520, "bye "},  {12000, "bye"},
};
const std::vector<TTimed> SongChords = {
    {0, XFChord(0x31, 0)},          // C
    {960, XFChord(0x35, 19)},       // G7
    {1920, XFChord(0x36, 8)},       // Am
    {2880, XFChord(0x34, 0, 0x36, 0)},   // F/A
    {3840, XFChord(0x34, 0)},       // F   (the pause)
    {5760, XFChord(0x35, 0)},       // G
    {7680, XFChord(0x27, 0)},       // Bb
    {9600, XFChord(0x31, 0)},       // C
};

class LyricsSheet : public ::testing::Test
{
protected:
    TTempRegistry Registry;
    TScriptedDialogsGuard Dialogs;
    std::unique_ptr<TSettingsFields> SongPtr = std::make_unique<TSettingsFields>();
    TSettingsFields& S = *SongPtr;
    TMidiFunctions Fn{S};
    std::unique_ptr<TMidiPlayer> Player = std::make_unique<TMidiPlayer>();

    void SetUp() override
    {
        MidiPlayer = Player.get();
        S.CurrLanguage = "Englisch";
        S.ChordTextArray = {"*", "Instrumental:", "Intro:", "Refrain:", "Solo:"};
        S.ShowLyrics = S.ShowXFChords = true;
    }
    void TearDown() override { MidiPlayer = nullptr; }

    void Load(const TBytes& Bytes) { ASSERT_TRUE(Fn.LoadMidiFileData(AByte(Bytes.begin(), Bytes.end()))); }
    QStringList Text()
    {
        TLyricsForm::ReadXFChords(S);
        return LyricsText(S, Player->SongLength);
    }
};
}

TEST_F(LyricsSheet, ChordLinesStandOverTheSyllablesAndFillTheLongPause)
{
    Load(Song(SongLyrics, SongChords));
    const QStringList Lines = Text();
    ASSERT_EQ(S.XF_ChordsArray.size(), 8u);
    EXPECT_EQ(S.XF_ChordsArray[3].ChordName, "F/A");
    EXPECT_EQ(Lines, (QStringList{
                         "C     G7   ",
                         "Hello world",
                         "Am     F/A ",
                         "sing a song",
                         "F                   ",
                         "**** **** **** **** ",
                         "G                   ",
                         "**** **** **** **** ",
                         "Bb                  ",
                         "**** **** **** **** ",
                         "C      ",
                         "End now",
                         "",   // a line without chords keeps an empty chord line
                         "bye bye",
                     }))
        << Lines.join("|").toStdString();
    // The copy and the times follow the new list; the end mark lies past the song.
    ASSERT_EQ(S.BackupHyphenArray.size(), S.HyphenArray.size());
    EXPECT_EQ(S.HyphenArray.back().TickPosition, S.MaxSongPosition + 100000);
    for (int I = 1; I < S.HyphenArrayElements; ++I)
        EXPECT_GE(S.HyphenArray[I].TimePosition, S.HyphenArray[I - 1].TimePosition) << I;
    EXPECT_EQ(LyricsLineOffsets(Lines).front(), 0);
}

// Each case: lyric events and XF chords (ticks; 1920 a measure), and the display lines.
TEST_F(LyricsSheet, ChordPlacementCases)
{
    const std::string C = XFChord(0x31, 0), F = XFChord(0x34, 0), G = XFChord(0x35, 0), G7 = XFChord(0x35, 19);
    const struct
    {
        const char* Name;
        std::vector<TTimed> Lyrics;
        std::vector<TTimed> Chords;
        QStringList Lines;
    } Cases[] = {
        {"a long pause after a syllable: a line break, then one placeholder a beat from measure 3",
         {{0, "one "}, {480, "two "}, {960, "three"}, {7680, "four "}, {8160, "five\r"}, {9600, "six "}, {10080, "more"}},
         {{0, C}, {3840, F}, {5760, G}, {7680, C}},
         {"C            ", "one two three", "F                   ", "**** **** **** **** ", "G                   ",
          "**** **** **** **** ", "C        ", "four five", "", "six more"}},
        {"one lone chord on a line break: fewer than 3 fill entries, no placeholder",
         {{0, "a "}, {240, "b "}, {480, "c\r"}, {1920, "d "}, {2160, "e "}, {2400, "f\r"}, {3840, "g "}, {4080, "h"}},
         {{0, C}, {1200, G}},
         // The chord goes to the nearer syllable before; from the fourth entry on a blank chord
         // line is written out.
         {"C   G", "a b c", "     ", "d e f", "", "g h"}},
        {"three lone chords on line breaks: each gets its placeholder",
         {{0, "a "}, {240, "b "}, {480, "c\r"}, {1920, "d "}, {2160, "e "}, {2400, "f\r"}, {3840, "g "},
          {4080, "h\r"}, {5760, "i "}, {6000, "j"}},
         {{1200, G}, {3120, F}, {5040, C}},
         {"", "a b c", "G         ", "**** d e f", "F       ", "**** g h", "C       ", "**** i j"}},
        {"a chord alone in a long pause after a line break ends the line before",
         {{0, "a "}, {240, "b "}, {480, "c\r"}, {7680, "d "}, {7920, "e "}, {8160, "f\r"}, {9600, "g "}, {9840, "h"}},
         {{0, C}, {3840, G}},
         {"C     G    ", "a b c **** ", "     ", "d e f", "", "g h"}},
        {"two chords over one syllable, a symbol longer than its syllable",
         {{0, "la "}, {480, "la "}, {960, "la\r"}, {1920, "li "}, {2400, "li "}, {2880, "li"}},
         {{0, C}, {10, G}, {480, G7}, {1920, F}},
         {"C G G7   ", "la  la la", "F       ", "li li li"}},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Load(Song(Case.Lyrics, Case.Chords));
        const QStringList Lines = Text();
        EXPECT_EQ(Lines, Case.Lines) << Lines.join("|").toStdString();
    }
}
