// The lyrics window's readers: syllables from lyric or text events, names of XF chords.
#include "app/LyricsSongs.h"
#include "editors/QV_Lyrics.h"

TEST(LyricsRead, XFChordNames)
{
    const struct
    {
        std::uint8_t Root, Type, Bass, BassType;
        bool German;
        const char* Name;
    } Cases[] = {
        {0x31, 19, 0x7F, 0x7F, false, "C7"},   {0x46, 0, 0x7F, 0x7F, false, "A#"},
        {0x46, 0, 0x7F, 0x7F, true, "B"},      {0x27, 0, 0x7F, 0x7F, true, "B"},
        {0x37, 0, 0x7F, 0x7F, true, "H"},      {0x17, 0, 0x7F, 0x7F, true, "Bbb"},
        {0x17, 0, 0x7F, 0x7F, false, "Bbb"},   {0x33, 34, 0x35, 0, false, "cc"},
        {0x31, 127, 0x33, 0, false, "/E"},     {0x31, 8, 0x31, 8, false, "Cm"},
        {0x31, 0, 0x33, 99, false, "C/???"},   {0x31, 99, 0x7F, 0x7F, false, "C???"},
        {0x7F, 0, 0x33, 0, false, ""},         {0x34, 0, 0x36, 0, false, "F/A"},
        {0x31, 0, 0x35, 34, false, "C/cc"},    {0x31, 0, 0x35, 8, false, "C/Gm"},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(XFChordDisplayName(C.Root, C.Type, C.Bass, C.BassType, C.German), QString::fromUtf8(C.Name))
            << C.Name;
}

namespace {
class LyricsReadSong : public TLyricsSongTest
{
protected:
    // One track of meta events of Type, Delta ticks apart (0: all at once), at 120 bpm.
    QStringList Read(std::uint8_t Type, const std::vector<std::string>& Texts, std::uint32_t Delta = 240)
    {
        TTrackBytes T;
        for (const std::string& Text : Texts)
            T.Meta(Delta, Type, Text);
        T.End(1920);
        const TBytes B = TSmfBuilder(480).Track(TTrackBytes().End(0)).Track(T).Bytes();
        Load(B);
        TLyricsForm::ReadHyphens(S, Player->SongLength);
        QStringList Entries;
        for (int I = 0; I < S.HyphenArrayElements; ++I)
            Entries << S.HyphenArray[I].Text;
        return Entries;
    }
};
}

TEST_F(LyricsReadSong, SyllablesAndLineBreaks)
{
    // No carriage return anywhere: the slash separates the lines.
    EXPECT_EQ(Read(5, {"Hel", "lo/", "world", "a/b", "c"}), (QStringList{"Hel", "lo", "\r", "world", "a", "\r", "b", "c"}));
    EXPECT_EQ(S.LyricsMetaType, 5);
    // A line's last syllable loses its trailing blank; empty and blank events are passed over.
    EXPECT_EQ(Read(5, {"one ", "two \r", "", "  ", "three", "four"}), (QStringList{"one ", "two", "\r", "three", "four"}));
    // Four lyric events are too few: the text events are read instead.
    EXPECT_EQ(Read(1, {"a", "b", "c", "d", "e"}), (QStringList{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(S.LyricsMetaType, 1);
    EXPECT_TRUE(Read(5, {"a", "b", "c", "d"}).isEmpty());
    EXPECT_EQ(S.HyphenArrayElements, 0);
}

TEST_F(LyricsReadSong, TimesAndEndMark)
{
    Read(5, {"a", "b", "c", "d", "e"}, 0);
    ASSERT_EQ(S.HyphenArrayElements, 5);
    // Syllables at one time come 4 ms apart, so the display steps through them one by one.
    for (int I = 1; I < 5; ++I)
        EXPECT_EQ(S.HyphenArray[I].TimePosition, S.HyphenArray[I - 1].TimePosition + 4);
    EXPECT_EQ(S.HyphenArray[5].Text, "\r");
    EXPECT_EQ(S.HyphenArray[5].TickPosition, S.MaxSongPosition + 50000);
    EXPECT_EQ(S.HyphenArray[5].TimePosition, Player->SongLength + 50000);
    ASSERT_EQ(S.BackupHyphenArray.size(), 6u);
    EXPECT_EQ(S.BackupHyphenArray[2].Text, "c");
}
