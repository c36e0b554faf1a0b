#pragma once
// Songs with lyric events and XF chords for the lyrics tests: 4/4 at 120 bpm, 480 ticks a quarter,
// so a measure is 1920 ticks and one second; a note track makes them 12 measures long.
#include "app/QV_Settings.h"
#include "platform/ScriptedDialogs.h"
#include "playback/QV_MidiPlayer.h"
#include "song/QV_MidiFunctions.h"
#include "support/SmfBuilder.h"
#include "support/TempRegistry.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// A song of its own with the default chord-line markers, loaded through the load chain, without
// any window.
class TLyricsSongTest : public ::testing::Test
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
};

// XF chord meta data: 43 7B 01, root, type, bass, bass type (7F no bass).
inline std::string XFChord(std::uint8_t Root, std::uint8_t Type, std::uint8_t Bass = 0x7F, std::uint8_t BassType = 0x7F)
{
    return std::string("\x43\x7B\x01", 3) + std::string{char(Root), char(Type), char(Bass), char(BassType)};
}

struct TTimed
{
    std::uint32_t Tick;
    std::string Data;
};

// Events at absolute ticks, as delta times.
inline TTrackBytes MetaTrack(std::uint8_t Type, const std::vector<TTimed>& Events, std::uint32_t EndTick)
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

inline TBytes LyricsSong(const std::vector<TTimed>& Lyrics, const std::vector<TTimed>& Chords, std::uint8_t LyricType = 5)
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

inline const std::vector<TTimed> SongLyrics = {
    {0, "Hel"},       {480, "lo "},   {960, "world\r"},                    // measure 1
    {1920, "sing "},  {2400, "a "},   {2880, "song\r"},                    // measure 2
    {9600, "End "},   {10080, "now\r"},                                    // measure 6, after a long pause
    {11520, "bye "},  {12000, "bye"},
};
inline const std::vector<TTimed> SongChords = {
    {0, XFChord(0x31, 0)},          // C
    {960, XFChord(0x35, 19)},       // G7
    {1920, XFChord(0x36, 8)},       // Am
    {2880, XFChord(0x34, 0, 0x36, 0)},   // F/A
    {3840, XFChord(0x34, 0)},       // F   (the pause)
    {5760, XFChord(0x35, 0)},       // G
    {7680, XFChord(0x27, 0)},       // Bb
    {9600, XFChord(0x31, 0)},       // C
};

