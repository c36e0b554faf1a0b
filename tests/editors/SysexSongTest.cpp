// A song full of SysEx, loaded by the program's own load chain: every message gets its name.
#include "DescribeSupport.h"
#include "editors/QV_EventDescribe.h"
#include "platform/ScriptedDialogs.h"
#include "song/SongFixture.h"
#include "support/SmfBuilder.h"

#include <map>

namespace {
struct TNamedMessage
{
    const char* Wire;
    const char* Label;
};

// One or more messages of every kind the chain names, as a song carries them.
const TNamedMessage SongMessages[] = {
    {"F0 7E 7F 09 01 F7", "GM System On"},
    {"F0 41 10 42 12 40 00 7F 00 41 F7", "Roland GS Reset"},
    {"F0 43 10 4C 00 00 7E 00 F7", "XG System On"},
    {"F0 7F 7F 04 01 00 64 F7", "Master Volume"},
    {"F0 26 7B 0E 00 01 F7", "Ketron Global GM Reset"},
    {"F0 26 7B 0F 00 09 01 F7", "Ketron Part 10: Rhythm part"},
    {"F0 42 7F 60 00 01 00 10 00 03 00 F7", "Korg Pa - Part EQ for Channel 4"},
    {"F0 50 2C 20 7E 1F 00 00 7F 00 F7", "Technics NX Sound On"},
    {"F0 41 00 42 12 40 10 15 01 1A F7", "Limex Part 10: Drum MAP1"},
    {"F0 41 10 42 12 40 1A 15 02 0F F7", "Roland Part 11: Drum MAP2"},
    {"F0 41 10 42 12 40 01 52 40 2D F7", "Roland Delay-Time Sysex"},
    {"F0 41 10 42 12 40 43 22 01 5A F7", "Roland Insert EFX - On"},
    {"F0 41 10 42 12 40 03 00 01 21 1B F7", "Roland Insert EFX - Auto Wah"},
    {"F0 41 10 42 12 40 03 17 28 4E F7", "Roland Insert EFX - Send Level to Reverb"},
    {"F0 41 10 00 00 54 12 18 00 21 44 01 2A F7", "Roland BK-9 Part 2 EQ Switch"},
    {"F0 41 10 00 00 64 12 18 00 24 29 04 27 F7", "Roland Integra-7 Part 5 to Mono Output 1"},
    {"F0 41 10 00 00 64 12 18 00 5F 02 0F 08 F7", "Roland Integra-7 Part 16 EQ Low Gain"},
    {"F0 43 10 7F 00 36 11 00 00 01 F7", "Yamaha Motif ES - Master FX Effect Type"},
    {"F0 43 10 7F 12 36 01 24 40 F7", "Yamaha Motif XF - Reverb Pan"},
    {"F0 43 10 7F 03 40 03 05 40 F7", "Yamaha Motif XS - Insert A Parameter 2"},
    {"F0 43 10 7F 12 37 05 3B 40 F7", "Yamaha Motif XF - MutiPart6 - EQ High Gain"},
    {"F0 43 10 4C 02 01 00 01 10 F7", "Yamaha Reverb - Effect Type"},
    {"F0 43 10 4C 02 01 20 41 02 F7", "Yamaha Chorus - Effect Type"},
    {"F0 43 10 4C 02 01 40 05 00 F7", "Yamaha DSP1 - Effect Type"},
    {"F0 43 10 4C 03 01 00 09 00 F7", "Yamaha DSP3 - Effect Type"},
    {"F0 43 10 4C 02 40 01 40 F7", "Yamaha Master EQ 1 - Gain"},
    {"F0 43 10 4C 08 09 07 02 F7", "Yamaha MultiPart 10 - Part Mode DRUMS1"},
    {"F0 43 10 4C 08 00 0B 64 F7", "Yamaha MultiPart 1 - Volume"},
    {"F0 43 10 4C 0A 00 44 40 F7", "Yamaha MultiPart 1 - AC1 Offset Level Control"},
    {"F0 43 10 4C 30 24 0B 40 F7", "Yamaha Drum1 Note 36 - Low Pass Filter Cutoff Freq"},
    {"F0 43 73 01 06 0B 00 00 01 06 02 08 08 08 08 00 00 00 00 08 00 00 00 00 00 01 01 09 00 00 00 00 00 F7",
     "Yamaha Organ Flute Sx: JazzSquabble"},
    {"F0 43 73 01 50 10 F7", "_Yamaha Score Control"},
    {"F0 43 10 4C 04 00 16 40 F7", "Yamaha Vocal Harmony - Lead Output Level"},
    {"F0 43 10 4C 04 00 77 40 F7", "Yamaha Vocal Effect - Output Level"},
    {"F0 43 73 01 11 00 50 10 01 F7", "Yamaha Vocal Harmony - Vocoder Part Upper"},
    {"F0 43 10 4C 10 00 12 40 F7", "Yamaha Vocal Harmony - Chorus"},
};

class SysexSong : public TSongTest
{
protected:
    TScriptedDialogsGuard Dialogs;
};
}

TEST_F(SysexSong, EveryMessageGetsItsName)
{
    TTrackBytes Setup;
    std::map<std::string, QString> Expected;
    for (const TNamedMessage& M : SongMessages) {
        const std::string Bytes = WireBytes(M.Wire);
        Setup.Sysex(10, TBytes(Bytes.begin() + 1, Bytes.end()));
        Expected[Bytes.substr(1)] = QString::fromUtf8(M.Label);
    }
    Setup.Ev(0, {0x90, 60, 100}).Ev(480, {0x80, 60, 0}).End(0);
    const TBytes File = TSmfBuilder(480).Track(TTrackBytes().Meta(0, 0x51, "\x07\xA1\x20").End(0)).Track(Setup).Bytes();
    ASSERT_TRUE(Fn.LoadMidiFileData(AByte(File.begin(), File.end())));

    TDescribeSettings Settings;
    Settings.FirstPortModel = Song.MidiRouting[0].InstrumValue;
    std::size_t Named = 0;
    for (const TMyTrack& Track : Song.MidiTrack)
        for (PtrMidiEvent E = Track.TrkFirstEvent; E; E = E->NextEvent) {
            if (E->Command != 0xF0)
                continue;
            const auto It = Expected.find(E->Meta);
            ASSERT_NE(It, Expected.end()) << "a message the song did not hold";
            const TEventTexts T = DescribeSysexEvent(*E, Settings);
            EXPECT_EQ(T.Explanation, It->second);
            EXPECT_EQ(T.Value1, "F0");
            ++Named;
        }
    EXPECT_EQ(Named, std::size(SongMessages));
}
