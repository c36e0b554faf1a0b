// The lyrics in the main window's display and in the lyrics window, as a loaded song shows them
// and as they follow the transposition buttons.
#include "ChannelFixture.h"
#include "LyricsSongs.h"
#include "app/QV_Tag.h"
#include "editors/QV_Lyrics.h"
#include "song/QV_EventList.h"
#include "song/QV_SongNotifier.h"

#include <QPlainTextEdit>

namespace {
class LyricsWindow : public TChannelTest
{
protected:
    QStringList MainLines() const { return F->MyMemo->toPlainText().split(u'\n'); }
    QStringList WindowLines() const { return LyricsForm->MyMemo->toPlainText().split(u'\n'); }
};
}

TEST_F(LyricsWindow, ASongShowsItsLyricsWithChordsInBothDisplays)
{
    Load(LyricsSong(SongLyrics, SongChords));
    ASSERT_NE(LyricsForm, nullptr);
    EXPECT_EQ(MainLines().mid(0, 4), (QStringList{"C     G7   ", "Hello world", "Am     F/A ", "sing a song"}));
    EXPECT_EQ(WindowLines(), MainLines());
    EXPECT_EQ(F->LyricsLineLength.size(), static_cast<std::size_t>(MainLines().size() + 1));
    EXPECT_EQ(F->LyricsLineLength[1], 13);
    EXPECT_EQ(F->CurrentHyphen, -1);
    // The window shows the stored lyrics font, bold.
    EXPECT_EQ(LyricsForm->MyMemo->font().family(), F->LyricsFontName);
    EXPECT_EQ(LyricsForm->MyMemo->font().pointSize(), F->LyricsFontSize);
    EXPECT_TRUE(LyricsForm->MyMemo->font().bold());

    // The lyrics button shows them instead of saying there are none.
    F->LyricsExtraWindow = true;
    F->Menu_LyricsClick();
    EXPECT_TRUE(Script->MessageTexts().isEmpty()) << Script->MessageTexts().join("|").toStdString();
    EXPECT_TRUE(LyricsForm->isVisible());
    F->TrackBar->setValue(1500);   // the sung part of the first line is selected in both
    EXPECT_EQ(LyricsForm->MyMemo->textCursor().selectedText().toStdString(), "Hello world");
    EXPECT_EQ(F->MyMemo->textCursor().selectedText().toStdString(), "Hello world");
    LyricsForm->hide();
}

// A lyric changed elsewhere (the event list) tells the song's notifier; both displays read it again.
TEST_F(LyricsWindow, ChangedLyricsAreReadAgain)
{
    Load(LyricsSong(SongLyrics, SongChords));
    ASSERT_EQ(MainLines().value(1), "Hello world");
    int Changed = 0;
    for (const TMyTrack& T : F->MidiTrack)
        for (PtrMidiEvent E = T.TrkFirstEvent; E; E = E->NextEvent)
            if (E->Command == 0xFF && E->MType == 5 && E->Meta == "Hel") {
                E->Meta = "Jel";
                ++Changed;
            }
    ASSERT_EQ(Changed, 1);
    emit F->Notifier().LyricsChanged();
    EXPECT_EQ(MainLines().value(1), "Jello world");
    EXPECT_EQ(WindowLines(), MainLines());
}

// The load reads the lyrics only in the tracks its reader found texts in; a later reading, after
// lyrics were added to another track, looks at every track again.
TEST_F(LyricsWindow, TheTrackWithTheMostLyricsIsFoundAtLoadAndAfterEdits)
{
    const std::uint32_t End = 4 * 1920;
    TSmfBuilder B(480);
    B.Track(TTrackBytes().Meta(0, 0x51, std::string("\x07\xA1\x20", 3)).End(End));
    B.Track(TTrackBytes().Ev(0, {0x90, 60, 100}).Ev(End, {0x80, 60, 0}).End(0));
    B.Track(MetaTrack(1, {{0, "text "}, {480, "one "}, {960, "two "}, {1440, "three "}, {1920, "four "}, {2400, "five"}}, End));
    B.Track(MetaTrack(5, {{0, "la "}, {480, "li "}, {960, "lo\r"}, {1920, "lu "}, {2400, "le"}}, End));
    Load(B.Bytes());
    EXPECT_EQ(MainLines(), (QStringList{"la li lo", "lu le"}));
    EXPECT_TRUE(F->TracksWithTexts.empty());

    // Six syllables in the note track, which had none at the load, now outnumber the others.
    TMyTrack& Notes = F->MidiTrack[1];
    int Tick = 0;
    for (const char* Syllable : {"Do ", "re ", "mi\r", "fa ", "so ", "la"})
        InsertEventByPosition(Notes, NewMetaEvent(F->EventPool, Tick += 240, 5, Syllable));
    emit F->Notifier().LyricsChanged();
    EXPECT_EQ(MainLines(), (QStringList{"Do re mi", "fa so la"}));
    EXPECT_EQ(WindowLines(), MainLines());
}

TEST_F(LyricsWindow, ChordLinesFollowTheTranspositionInEnglishAndGerman)
{
    const struct
    {
        bool German;
        int Steps;   // presses of plus (positive) or minus
        QStringList Lines;
    } Cases[] = {
        {false, 0, {"C     G7   ", "Am     F/A ", "Bb                  "}},
        // A longer name overwrites a blank behind it; a longer bass makes room for itself.
        {false, 2, {"D     A7      ", "Bm     G/B    ", "C                      "}},
        {false, -1, {"B     Gb7     ", "Abm    E/Ab    ", "A                      "}},
        {true, 0, {"C     G7   ", "Am     F/A ", "B                   "}},
        {true, 2, {"D     A7      ", "Hm     G/H    ", "C                      "}},
        {true, -1, {"H     Gb7     ", "Abm    E/Ab    ", "A                      "}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(QString("%1 by %2").arg(C.German ? "German" : "English").arg(C.Steps).toStdString());
        F->UseGermanChords = C.German;
        Load(LyricsSong(SongLyrics, SongChords));
        for (int I = 0; I < std::abs(C.Steps); ++I)
            C.Steps > 0 ? F->Transpose_PlusClick() : F->Transpose_MinusClick();
        EXPECT_EQ(GetTag(F->Transpose_Null), C.Steps);
        // The chord lines over "Hello world", "sing a song" and the third measure of the pause.
        const QStringList Lines = MainLines();
        const QStringList Chords{Lines.value(0), Lines.value(2), Lines.value(8)};
        EXPECT_EQ(Chords, C.Lines) << Chords.join("|").toStdString();
        EXPECT_EQ(WindowLines(), Lines);
        F->Transpose_NullClick();
    }
}

TEST_F(LyricsWindow, NoLyricsSwitchedOffAndErrors)
{
    Load(LyricsSong({{0, "only"}, {480, "four"}, {960, "lyric"}, {1440, "events"}}, {}));
    EXPECT_EQ(F->MyMemo->toPlainText(), "No lyrics found ...");
    EXPECT_EQ(LyricsForm->MyMemo->toPlainText(), "No lyrics found ...");
    EXPECT_EQ(F->LyricsLineLength, std::vector<int>{0});
    F->Menu_LyricsClick();
    EXPECT_EQ(Script->MessageTexts().value(0), "No lyrics found.");
    F->CurrLanguage = "Deutsch";
    F->ReadAndShowLyrics();
    EXPECT_EQ(F->MyMemo->toPlainText(), "Keine Lyrics gefunden ...");
    F->CurrLanguage = "Englisch";

    // Switched off: everything hidden, the texts stay.
    Load(LyricsSong(SongLyrics, SongChords));
    const QString Shown = F->MyMemo->toPlainText();
    F->ShowLyrics = false;
    F->ReadAndShowLyrics();
    EXPECT_EQ(F->HyphenArrayElements, 0);
    EXPECT_FALSE(F->MyMemo->isVisibleTo(F));
    EXPECT_FALSE(F->DisplayPanel->isVisibleTo(F));
    EXPECT_EQ(F->MyMemo->toPlainText(), Shown);

    // A tempo map that cannot place the chords: the error text, and nothing to follow.
    F->ShowLyrics = true;
    F->TimeZoneElements = 0;
    F->ReadAndShowLyrics();
    EXPECT_EQ(F->MyMemo->toPlainText(), "Error importing lyrics ...");
    EXPECT_EQ(LyricsForm->MyMemo->toPlainText(), "Error importing lyrics ...");
    EXPECT_EQ(F->HyphenArrayElements, 0);
}
