// The lyrics text: syllables read from the song, XF chords set over them, the beat sheet, and
// chord lines following the transposition.
#include "app/QV_LyricsSheet.h"
#include "app/QV_Settings.h"
#include "editors/QV_Lyrics.h"
#include "platform/ScriptedDialogs.h"
#include "playback/QV_MidiPlayer.h"
#include "song/QV_MidiFunctions.h"
#include "LyricsSongs.h"
#include "support/TempRegistry.h"

#include <gtest/gtest.h>
#include <memory>

inline void PrintTo(const QString& Text, std::ostream* Os)
{
    *Os << '"' << Text.toStdString() << '"';
}

inline void PrintTo(const QStringList& Lines, std::ostream* Os)
{
    *Os << '"' << Lines.join("|").toStdString() << '"';
}

namespace {
class LyricsSheet : public TLyricsSongTest
{
protected:
    QStringList Text()
    {
        TLyricsForm::ReadXFChords(S);
        return LyricsText(S, Player->SongLength);
    }
};
}

TEST_F(LyricsSheet, ChordLinesStandOverTheSyllablesAndFillTheLongPause)
{
    Load(LyricsSong(SongLyrics, SongChords));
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
        {"a chord alone in a long pause after a line break ends the line before; the pause still gets its beats",
         {{0, "a "}, {240, "b "}, {480, "c\r"}, {7680, "d "}, {7920, "e "}, {8160, "f\r"}, {9600, "g "}, {9840, "h"}},
         {{0, C}, {3840, XFChord(0x35, 23)}},
         // The placeholder is as long as the symbol over it.
         {"C     G7(#11) ", "a b c ******* ", "                    ", "**** **** **** **** ", "     ", "d e f", "",
          "g h"}},
        {"one chord in a long pause after the sixth entry: beats, the chord over the first",
         {{0, "a "}, {240, "b "}, {480, "c "}, {720, "d "}, {960, "e "}, {1200, "f "}, {7680, "g "}, {7920, "h"}},
         {{0, C}, {3840, G}},
         {"C           ", "a b c d e f ", "G                   ", "**** **** **** **** ", "                    ",
          "**** **** **** **** ", "", "g h"}},
        {"one chord in a long pause after the second entry: no beats, a placeholder of its own",
         {{0, "a "}, {240, "b "}, {7680, "g "}, {7920, "h "}, {8160, "i"}},
         {{0, C}, {3840, G}},
         {"C   G         ", "a b **** g h i"}},
        {"two chords over one syllable, a symbol longer than its syllable",
         {{0, "la "}, {480, "la "}, {960, "la\r"}, {1920, "li "}, {2400, "li "}, {2880, "li"}},
         {{0, C}, {10, G}, {480, G7}, {1920, F}},
         {"C G G7   ", "la  la la", "F       ", "li li li"}},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Load(LyricsSong(Case.Lyrics, Case.Chords));
        const QStringList Lines = Text();
        EXPECT_EQ(Lines, Case.Lines) << Lines.join("|").toStdString();
    }
}

TEST_F(LyricsSheet, ChordsOverWhichLyrics)
{
    const std::string C = XFChord(0x31, 0), G = XFChord(0x35, 0);
    const std::vector<TTimed> Syllables = {{0, "a "}, {480, "b "}, {960, "c\r"}, {1920, "d "}, {2400, "e"}};
    const std::vector<TTimed> WholeLines = {{0, "first line\r"}, {1920, "second line\r"}, {3840, "third line\r"},
                                            {5760, "fourth line\r"}, {7680, "fifth line\r"}};
    const struct
    {
        const char* Name;
        std::vector<TTimed> Lyrics;
        std::vector<TTimed> Chords;
        bool ShowXFChords;
        QStringList Lines;
        int Chords_;
    } Cases[] = {
        // One chord is shown like many.
        {"exactly one XF chord", Syllables, {{480, G}}, true, {"  G  ", "a b c", "", "d e"}, 1},
        {"XF chords switched off", Syllables, {{0, C}, {480, G}}, false, {"a b c", "d e"}, 0},
        {"one whole line per lyric event: no chords over them", WholeLines, {{0, C}, {1920, G}}, true,
         {"first line", "second line", "third line", "fourth line", "fifth line"}, 0},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        S.ShowXFChords = Case.ShowXFChords;
        Load(LyricsSong(Case.Lyrics, Case.Chords));
        const QStringList Lines = Text();
        EXPECT_EQ(Lines, Case.Lines) << Lines.join("|").toStdString();
        EXPECT_EQ(S.ChordsArrayElements, Case.Chords_);
    }
}

TEST_F(LyricsSheet, BeatSheetForChordsWithoutLyrics)
{
    S.MidiFileName = "/songs/My Song.mid";
    Load(LyricsSong({}, {{3840, XFChord(0x31, 0)}, {5760, XFChord(0x35, 19)}, {6720, XFChord(0x36, 8)}}));
    const QStringList Lines = Text();
    ASSERT_GE(Lines.size(), 5);
    // The title line's chord line stays empty; an empty line; then a line of beats per measure.
    EXPECT_EQ(Lines.mid(0, 7), (QStringList{"", "My Song", "", "C                   ", "**** **** **** **** ",
                                            "G7        Am        ", "**** **** **** **** "}));
    // Measures 3 to 12 and the beats the count runs past the song end.
    EXPECT_EQ(Lines.filter("****").size(), 11);
    EXPECT_EQ(S.BackupHyphenArray.size(), S.HyphenArray.size());

    // Measure 3 at the song end: no sheet.
    TSmfBuilder Short(480);
    Short.Track(TTrackBytes().Meta(0, 0x58, std::string("\x04\x02\x18\x08", 4)).End(0));
    Short.Track(MetaTrack(0x7F, {{0, XFChord(0x31, 0)}}, 3840));
    Load(Short.Bytes());
    EXPECT_TRUE(Text().isEmpty());
    EXPECT_EQ(S.HyphenArrayElements, 0);
}

TEST_F(LyricsSheet, LineOffsetsAndSyllableCount)
{
    EXPECT_EQ(LyricsLineOffsets({"ab", "", "cde"}), (std::vector<int>{0, 4, 6, 0}));
    EXPECT_EQ(LyricsLineOffsets({}), (std::vector<int>{0}));
    const auto Count = [this](std::vector<const char*> Texts) {
        S.HyphenArray.clear();
        for (const char* T : Texts) {
            THyphens H;
            H.Text = T;
            S.HyphenArray.push_back(H);
        }
        S.HyphenArrayElements = static_cast<int>(Texts.size());
        S.HyphenArray.push_back(THyphens{});
        return LyricsSyllableCount(S);
    };
    EXPECT_EQ(Count({"a", "b", "c", "\r", "d", "e", "f", "\r", "g"}), 4);
    // Short lines count as one syllable each, lines of six characters and more not at all.
    EXPECT_EQ(Count({"ab", "\r", "cd", "\r", "ef", "\r", "gh"}), 2);
    EXPECT_EQ(Count({"long line", "\r", "other line", "\r", "third line", "\r", "x"}), 0);
    EXPECT_EQ(Count({"a", "b", "c"}), 0);
}

TEST_F(LyricsSheet, ChordLinesOfTheLyricsFollowTheTransposition)
{
    Load(LyricsSong({{0, "Chorus C G Am\r"}, {480, "Hel"}, {600, "lo\r"}, {960, "C   G/B   Am7\r"}, {1440, "sing "},
               {1500, "on\r"}, {1920, "Eb/B  H"}},
              {{0, XFChord(0x31, 0)}}));
    S.UseGermanChords = true;
    Text();
    ASSERT_TRUE(S.ChordsFoundInLyrics);
    EXPECT_EQ(S.ChordsArrayElements, 0);
    const auto Shown = [this] { return LyricsLines(S); };

    EXPECT_TRUE(TransposeLyricsChordLines(S, 2));
    // The last element is never transposed, chord line or not.
    // German names: "G/B" is G over B flat. Every change starts from the untransposed text.
    EXPECT_EQ(Shown(), (QStringList{"Chorus D A Hm   ", "Hello", "D   A/C   Hm7   ", "sing on", "Eb/B  H"}));
    EXPECT_TRUE(TransposeLyricsChordLines(S, -1));
    EXPECT_EQ(Shown(), (QStringList{"Chorus H GbAbm  ", "Hello", "H   Gb/A  Abm7  ", "sing on", "Eb/B  H"}));
    S.UseGermanChords = false;
    EXPECT_TRUE(TransposeLyricsChordLines(S, -1));
    EXPECT_EQ(Shown(), (QStringList{"Chorus B GbAbm  ", "Hello", "B   Gb/Bb  Abm7  ", "sing on", "Eb/B  H"}));
    EXPECT_TRUE(TransposeLyricsChordLines(S, 2));
    EXPECT_EQ(Shown(), (QStringList{"Chorus D A Bm   ", "Hello", "D   A/Db   Bm7   ", "sing on", "Eb/B  H"}));

    // Lyrics without chord lines: nothing changes.
    Load(LyricsSong({{0, "a "}, {480, "b\r"}, {960, "c "}, {1440, "d\r"}, {1920, "e"}}, {}));
    Text();
    EXPECT_FALSE(TransposeLyricsChordLines(S, 2));
}
