// Writes the first inputs of fuzz_lyrics into the folder given: small songs with lyrics (line marks
// CR, LF, "/" and "\"), chord lines, XF chords, meter and tempo changes, and divisions from 1 to
// 32767.
#include "support/SmfBuilder.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {
std::string XFChord(std::uint8_t Root, std::uint8_t Type, std::uint8_t Bass = 0x7F)
{
    return std::string("\x43\x7B\x01", 3) + std::string{char(Root), char(Type), char(Bass), char(0x7F)};
}

// Lyrics (meta Type) Step ticks apart, a chord every other syllable, a meter and a tempo change
// half way.
TBytes Song(std::uint16_t Division, std::uint8_t Type, const std::vector<std::string>& Lyrics, std::uint32_t Step)
{
    TTrackBytes Meter;
    Meter.Meta(0, 0x58, std::string("\x04\x02\x18\x08", 4)).Meta(0, 0x51, std::string("\x07\xA1\x20", 3));
    Meter.Meta(Step * 4, 0x58, std::string("\x03\x02\x18\x08", 4)).Meta(0, 0x51, std::string("\x03\x0D\x40", 3));
    Meter.End(0);
    TTrackBytes Chords, Words;
    const std::uint8_t Roots[] = {0x31, 0x35, 0x36, 0x34, 0x27, 0x43};
    for (std::size_t K = 0; K < Lyrics.size(); ++K) {
        Words.Meta(K == 0 ? 0 : Step, Type, Lyrics[K]);
        Chords.Meta(K == 0 ? 0 : Step, 0x7F, K % 2 ? XFChord(Roots[K % 6], std::uint8_t(K % 20)) : XFChord(Roots[K % 6], 0, 0x36));
    }
    Words.End(Step * 8);
    Chords.End(Step * 8);
    TSmfBuilder B(Division);
    B.Track(Meter).Track(Chords).Track(Words);
    B.Track(TTrackBytes().Ev(0, {0x90, 60, 100}).Ev(Step * std::uint32_t(Lyrics.size() + 8), {0x80, 60, 0}).End(0));
    return B.Bytes();
}
}

int main(int Argc, char** Argv)
{
    if (Argc != 2) {
        std::fprintf(stderr, "usage: fuzz_lyrics_seeds FOLDER\n");
        return 2;
    }
    const std::vector<std::string> Syllables = {"Hel", "lo ", "world\r", "sing ", "a ", "song\n", "on ", "and ", "on/",
                                                "la ", "la\\", "end"};
    const std::vector<std::string> ChordLines = {"Intro: C G Am\r", "Hel", "lo\r", "C   G/B   Am7\r", "sing ", "on\r",
                                                 "Eb/B  H\r", "F#m7b5 * Bb\r", "la ", "la"};
    const std::vector<std::pair<std::string, TBytes>> Seeds = {
        {"syllables", Song(480, 5, Syllables, 240)},
        {"chord-lines", Song(96, 5, ChordLines, 96)},
        {"text-events", Song(480, 1, Syllables, 480)},
        {"division-1", Song(1, 5, Syllables, 1)},
        {"division-32767", Song(32767, 5, ChordLines, 40000)},
        {"chords-only", Song(480, 6, Syllables, 480)},   // markers, not lyrics: a beat sheet
    };
    for (const auto& [Name, Bytes] : Seeds) {
        std::ofstream Out(std::string(Argv[1]) + "/" + Name + ".mid", std::ios::binary);
        Out.write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
    }
    return 0;
}
