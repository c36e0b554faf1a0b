// Voice names of program changes: which browser is asked, for what, and the cases no browser answers.
#include "EventListFixture.h"
#include "FakeBrowser.h"
#include "editors/QV_EventListVoices.h"
#include "editors/QV_OrganFlutes.h"

#include <memory>

namespace {
class VoiceNames : public TEventListTest
{
protected:
    void Route(int Value)
    {
        Song.MidiRouting[0].InstrumValue = static_cast<std::uint8_t>(Value);
    }
    QString Name(int Channel, int Msb, int Lsb, int Program, int Position = 0)
    {
        TypMidiEvent E;
        E.Command = static_cast<std::uint8_t>(0xC0 + Channel);
        E.Value[1] = static_cast<std::uint8_t>(Program);
        E.Position = Position;
        return EventPatchName(Song, static_cast<std::int8_t>(Msb), static_cast<std::int8_t>(Lsb), E);
    }
    // Channel's organ-flute message with the settings of preset Preset, found as a load finds it.
    void OrganFlute(int Channel, const QString& Preset)
    {
        MakeTracks(1, 1000);
        std::string Meta("\x43\x73\x01\x06\x0B\x00\x00\x01\x06", 9);
        Meta += static_cast<char>(Channel);
        for (const TOrganFlutePreset& P : OrganFlutePresets())
            if (P.Name == Preset)
                Meta.append(P.Settings.begin(), P.Settings.end());
        Meta += std::string("\x00\xF7", 2);
        InsertEventByPosition(Song.MidiTrack[0], NewSysexEvent(Song.EventPool, 0, Meta));
        Fn.SearchOrganFluteSysex();
    }
};

TEST_F(VoiceNames, DispatchTableLoads)
{
    const auto& Table = VoiceDispatchTable();
    ASSERT_EQ(Table.size(), 109u);
    EXPECT_EQ(Table[0].BrowserClass, "TGMPatches");
    EXPECT_EQ(Table[17].BrowserClass, "DAVO70Zovedod");
    EXPECT_EQ(Table[62].VoiceOperation, "ProgramChangeNames");
    EXPECT_EQ(Table[108].Model, "Yamaha PSR-SX920");
    EXPECT_EQ(Table[71].DrumMsbs, (std::vector<int>{86, 88, 92, 96, 120}));
    EXPECT_TRUE(Table[71].DrumPart);
    EXPECT_EQ(VoiceDispatchOf(200).Value, 0);
}

TEST_F(VoiceNames, DrumKitOrVoiceByModelChannelAndBank)
{
    struct TCase
    {
        const char* Name;
        int Value, Channel, DrumPart, Msb, Lsb;
        bool Drum;
    };
    for (const TCase& C : {TCase{"GmChannel10", 0, 9, 0, -1, -1, true},
                           TCase{"GmIgnoresDrumPart", 0, 2, 1, -1, -1, false},
                           TCase{"Sc88ProDrumPart", 1, 2, 1, 0, 0, true},
                           TCase{"Psr8000DrumPart", 5, 2, 1, 0, 0, false},
                           TCase{"TyrosMsb126", 9, 1, 0, 126, 0, true},
                           TCase{"TyrosMsb121", 9, 1, 0, 121, 0, false},
                           TCase{"MotifXf63With32", 69, 0, 0, 63, 32, true},
                           TCase{"MotifXf63With40", 69, 0, 0, 63, 40, true},
                           TCase{"MotifXf63With33", 69, 0, 0, 63, 33, false},
                           TCase{"MotifXf127", 69, 0, 0, 127, 0, true},
                           TCase{"I30Lsb4AnyMsb", 24, 0, 0, -1, 4, true},
                           TCase{"I30Lsb3", 24, 0, 0, -1, 3, false},
                           TCase{"Integra7DrumPart", 71, 0, 1, 0, 0, true},
                           TCase{"Integra7Msb96", 71, 0, 0, 96, 0, true}}) {
        SCOPED_TRACE(C.Name);
        const TFakeBrowser Browser(C.Value);
        Route(C.Value);
        Song.MidiData[static_cast<std::size_t>(C.Channel)].DrumPart = static_cast<std::uint8_t>(C.DrumPart);
        const QString Expected = QString(C.Drum ? "D %1/%2/7" : "V %1/%2/7").arg(C.Msb).arg(C.Lsb);
        EXPECT_EQ(Name(C.Channel, C.Msb, C.Lsb, 7), Expected);
        Song.MidiData[static_cast<std::size_t>(C.Channel)].DrumPart = 0;
    }
}

TEST_F(VoiceNames, ModelWithoutBrowserGivesNoName)
{
    Route(5);
    EXPECT_EQ(Name(0, 0, 0, 0), "");
    EXPECT_EQ(Name(9, 0, 0, 0), "");
}

TEST_F(VoiceNames, TellvoxRemoteControlAtTheSongStart)
{
    const TFakeBrowser Gm(0);
    EXPECT_EQ(Name(15, 77, 2, 4), "Tellvox remote control for position 205");
    EXPECT_EQ(Name(15, 77, -1, 4), "Tellvox remote control for position 5");
    EXPECT_EQ(Name(15, 77, 2, 4, 10), "V 77/2/4");
    Song.CurrLanguage = "Deutsch";
    EXPECT_EQ(Name(15, 77, 2, 4), QString::fromUtf8("Tellvox Fernbedienung für Position 205"));
}

TEST_F(VoiceNames, OrganFlutesOfTheTyros345)
{
    Song.AutoSysex = true;
    Song.YamahaDSPsEnabled = true;
    struct TCase
    {
        const char* Name;
        int Value;
        const char* Preset;   // nullptr: no organ-flute message
        int Channel;
        const char* Expected;
    };
    for (const TCase& C : {TCase{"Tyros3None", 54, nullptr, 0, "OrganFlutes"},
                           TCase{"Tyros3FullOrgan", 54, "FullOrgan", 0, "FullOrgan"},
                           TCase{"Tyros3ClariBarsIsClassicJazz", 54, "ClariBars", 0, "ClassicJazz"},
                           TCase{"Tyros3EuroPopsNotInItsList", 54, "EuroPops", 0, "OrganFlutes"},
                           TCase{"Tyros4FullOrgan", 62, "FullOrgan", 0, "FullOrgan (OrganFlutes)"},
                           TCase{"Tyros5ClariBars", 74, "ClariBars", 0, "ClariBars (OrganFlutes)"},
                           TCase{"OtherChannelKeepsItsOwn", 62, "FullOrgan", 1, "OrganFlutes"}}) {
        SCOPED_TRACE(C.Name);
        Song.ClearMidiMemory();
        Song.MidiTrack.clear();
        if (C.Preset)
            OrganFlute(0, C.Preset);
        const TFakeBrowser Browser(C.Value);
        Route(C.Value);
        EXPECT_EQ(Name(C.Channel, 0, 126, 16), C.Expected);
    }
    const TFakeBrowser Tyros3(54);
    Route(54);
    Song.AutoSysex = false;
    EXPECT_EQ(Name(0, 0, 126, 16), "V 0/126/16");
}
}
