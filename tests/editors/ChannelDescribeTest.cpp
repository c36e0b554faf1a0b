// Columns 5-7 of channel-message rows.
#include "EventListFixture.h"
#include "FakeBrowser.h"
#include "editors/QV_EventListChannel.h"

namespace {
class ChannelDescribe : public TEventListTest
{
protected:
    TChannelDescribeContext Context;
    void SetUp() override
    {
        TEventListTest::SetUp();
        Context.Song = &Song;
        Song.MidiData[9].DrumArray[36].Name = "Kick";
        Song.MidiData[4].DrumArray[38].Name = "Snare";
        Song.MidiRouting[0].Instrument = "GM Soundset";
        Song.MidiRouting[1].Instrument = "Yamaha XG Soundset";
        Song.MidiRouting[1].InstrumValue = 19;
    }
    TEventTexts Describe(std::uint8_t Status, std::uint8_t D1, std::uint8_t D2, int Length = -1,
                         std::int8_t Msb = -1, std::int8_t Lsb = -1)
    {
        TypMidiEvent E;
        E.Command = Status;
        E.Value[1] = D1;
        E.Value[2] = D2;
        return DescribeChannelEvent(E, Length, Msb, Lsb, Context);
    }
};

void ExpectTexts(const TEventTexts& T, const char* V1, const char* Expl, const char* V2)
{
    EXPECT_EQ(T.Value1, V1);
    EXPECT_EQ(T.Explanation, Expl);
    EXPECT_EQ(T.Value2, V2);
}

TEST_F(ChannelDescribe, NoteNamesInBothSpellings)
{
    struct TCase
    {
        int Key;
        const char* English;
        const char* German;
    };
    for (const TCase& C : {TCase{0, "C-2", "C-2"}, TCase{60, "C3", "C3"}, TCase{70, "A#3", "B3"},
                           TCase{71, "B3", "H3"}, TCase{127, "G8", "G8"}}) {
        SCOPED_TRACE(C.Key);
        Context.GermanChords = false;
        ExpectTexts(Describe(0x90, static_cast<std::uint8_t>(C.Key), 100), C.English, "", "100");
        Context.GermanChords = true;
        ExpectTexts(Describe(0xA0, static_cast<std::uint8_t>(C.Key), 7), C.German, "", "7");
    }
}

TEST_F(ChannelDescribe, DrumWindowChannelsNameNotesByTheirKit)
{
    Context.DrumChannels = {9, 4, 16};
    ExpectTexts(Describe(0x99, 36, 90, 120), "36 Kick", "120", "90");
    ExpectTexts(Describe(0x99, 37, 90), "37 ", "", "90");          // the kit has no name for it
    ExpectTexts(Describe(0x94, 38, 80), "38 Snare", "", "80");    // second window's channel
    ExpectTexts(Describe(0xA9, 36, 5), "C1", "", "5");            // key pressure keeps the pitch name
    ExpectTexts(Describe(0x90, 36, 5), "C1", "", "5");            // no drum window on channel 1
}

TEST_F(ChannelDescribe, ControllersPressureAndPitchBend)
{
    ExpectTexts(Describe(0xB0, 7, 100), "7", "Volume", "100");
    ExpectTexts(Describe(0xB0, 3, 5), "3", "", "5");
    ExpectTexts(Describe(0xB0, 99, 1), "99", "NRPN MSB", "1");
    ExpectTexts(Describe(0xB0, 127, 0), "127", "Poly Mode On", "0");
    ExpectTexts(Describe(0xD3, 45, 0), "", "45", "");
    ExpectTexts(Describe(0xE0, 0x00, 0x40), "", "0", "");
    ExpectTexts(Describe(0xE0, 0x7F, 0x7F), "", "8191", "");
    ExpectTexts(Describe(0xE0, 0x00, 0x00), "", "-8192", "");
}

TEST_F(ChannelDescribe, FiftyOneControllersHaveNames)
{
    int Named = 0;
    for (int C = 0; C < 128; ++C)
        Named += ControllerName(C).isEmpty() ? 0 : 1;
    EXPECT_EQ(Named, 51);
    EXPECT_EQ(ControllerName(91), "Hall Depth");
    EXPECT_EQ(ControllerName(9), "");
}

TEST_F(ChannelDescribe, ProgramChangeShowsRoutedModelAndVoice)
{
    // No browser of the model yet: no voice name.
    ExpectTexts(Describe(0xC0, 0, 0), "1", "(GM Soundset)", "");
    const TFakeBrowser Xg(19);
    Player->Realtime[3].Port = 1;
    ExpectTexts(Describe(0xC3, 127, 0, -1, 8, 0), "128", "(Yamaha XG Soundset)", "V 8/0/127");
}
}
