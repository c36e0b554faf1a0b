// Instrument-name tags: a saved song's routing, drum parts and drum-editor bindings come back.
#include "ReaderSupport.h"

#include "playback/QV_MidiPlayer.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {
constexpr std::uint8_t Untouched = 99;
constexpr int DefaultDelay = 5;

// A routing table with models, outputs and VST instruments, and a player whose ports are marked.
struct TTagRig : TReaderRig
{
    TMidiPlayer Player;
    TMidiPlayer* Previous = MidiPlayer;

    TTagRig()
    {
        MidiPlayer = &Player;
        for (auto& R : Player.Realtime)
            R.Port = Untouched;
        const auto Route = [this](int I, const char* Model, const char* Output, int Delay) {
            TMidiRouting& R = Song.MidiRouting[static_cast<std::size_t>(I)];
            R.Instrument = Model;
            R.OutputName = Output;
            R.Delay = Delay;
        };
        const auto Vsti = [&](int I, std::uint32_t Id, const char* Output, int Delay) {
            Route(I, "VSTi", Output, Delay);
            Song.MidiRouting[static_cast<std::size_t>(I)].VSTi = true;
            Song.MidiRouting[static_cast<std::size_t>(I)].VSTiUniqueID = Id;
        };
        Route(0, "GM", "Out A", DefaultDelay);
        Route(1, "Yamaha Genos", "Port 1", 10);
        Route(2, "Ketron SD2/SD4", "Port K", 20);
        Route(3, "Yamaha Genos", "Port 2", 40);
        Route(4, "Limex Tradition Exclusiv 200v3", "Port L", 45);
        Vsti(5, 77, "Synth B", 50);
        Vsti(6, 3000000000u, "Big", 60);
        Vsti(7, 77, "Synth A", 70);
        Vsti(8, 5, "-5", 80);
        Song.MidiRouteElements = 9;
    }
    ~TTagRig() { MidiPlayer = Previous; }

    // The tag as the instrument name of track 2 of a format 1 song, or of a format 0 song.
    PtrMidiEvent LoadTag(const std::string& Tag, bool FormatZero)
    {
        const TTrackBytes Named = TTrackBytes().Meta(0, 0x04, Tag).Ev(0, {0x99, 36, 100}).End();
        if (FormatZero)
            Load(TSmfBuilder(480, 0).Track(Named).Bytes());
        else
            Load(TSmfBuilder(480).Track(TTrackBytes().End()).Track(TTrackBytes().End()).Track(Named).Bytes());
        const TMyTrack& Carrier = Track(!FormatZero ? 2 : Functions.UnmixFormat0 ? 1 : 0);
        return Carrier.TrkFirstEvent->NextEvent;
    }
};

struct TTagCase
{
    const char* Name;
    std::string Tag;
    bool FormatZero;
    int Channel;          // 1-16: the channel whose port and drum flag are checked
    std::uint8_t Port;    // Untouched: no match
    int DelayTrack;       // the track whose delay changes, -1 none
    int Delay;
    bool Drums;
    bool Hidden;          // DLength 0
};

// Test names in listings show the case, not its bytes.
void PrintTo(const TTagCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class ReaderTagsTest : public ::testing::TestWithParam<TTagCase>
{
};

TEST_P(ReaderTagsTest, RestoresRoutingOfTheTaggedChannel)
{
    const TTagCase& Case = GetParam();
    TTagRig Rig;
    const PtrMidiEvent Tag = Rig.LoadTag(Case.Tag, Case.FormatZero);
    ASSERT_EQ(Tag->MType, 4);
    EXPECT_EQ(Tag->DLength, Case.Hidden ? 0 : static_cast<int>(Case.Tag.size()));
    EXPECT_EQ(Tag->Meta, Case.Tag);
    for (int Ch = 1; Ch <= 16; ++Ch) {
        const std::uint8_t Port = Ch == Case.Channel ? Case.Port : Untouched;
        EXPECT_EQ(Rig.Player.Realtime[static_cast<std::size_t>(Ch - 1)].Port, Port) << "channel " << Ch;
        EXPECT_EQ(Rig.Song.MidiData[static_cast<std::size_t>(Ch - 1)].DrumPart, Ch == Case.Channel && Case.Drums ? 1 : 0)
            << "channel " << Ch;
    }
    for (std::size_t T = 0; T < Rig.Song.MidiTrack.size(); ++T)
        EXPECT_EQ(Rig.Song.MidiTrack[T].TrkDelay, static_cast<int>(T) == Case.DelayTrack ? Case.Delay : DefaultDelay)
            << "track " << T;
    EXPECT_FALSE(Rig.Functions.DrumsSecForceToChannel10);
    EXPECT_FALSE(Rig.Functions.DrumsThirdForceToChannel10);
}

INSTANTIATE_TEST_SUITE_P(
    Reader, ReaderTagsTest,
    ::testing::Values(
        TTagCase{"ModelOutputAndDrums", "QV13_ch.10 Yamaha Genos///Port 2_Drums", false, 10, 3, 2, 40, true, true},
        TTagCase{"SplitSongDelaysTheChannelsTrack", "QV13_ch.10 Yamaha Genos///Port 2_Drums", true, 10, 3, 10, 40, true,
                 true},
        TTagCase{"UnknownOutputFallsBackToTheModel", "QV13_ch.10 Yamaha Genos///Port 9", false, 10, 1, 2, 10, false, true},
        TTagCase{"VstByIdAndOutput", "QV13vsti_ch.2 77///Synth A", false, 2, 7, 2, 70, false, true},
        TTagCase{"VstUnknownOutputFallsBackToTheId", "QV13vsti_ch.2 77///Nowhere", false, 2, 5, 2, 50, false, true},
        TTagCase{"VstByIdOnly", "QV13vsti_ch.2 77", false, 2, 5, 2, 50, false, true},
        TTagCase{"VstByOutputOnly", "QV13vsti_ch.2 Synth B", false, 2, 5, 2, 50, false, true},
        TTagCase{"VstNegativeIdIsAnOutputName", "QV13vsti_ch.2 -5", false, 2, 8, 2, 80, false, true},
        TTagCase{"VstIdAboveSignedRange", "QV13vsti_ch.2 3000000000///Big", false, 2, 6, 2, 60, false, true},
        TTagCase{"VstNotAmongModels", "QV13vsti_ch.2 Port 1", false, 2, Untouched, -1, 0, false, true},
        TTagCase{"OldModelRenamed", "QV6P_ch.3 Ketron SD2", false, 3, 2, -1, 0, false, true},
        TTagCase{"OldModelRenamedLimex", "QV4P_ch.3 Limex Tradition Exclusiv 200", false, 3, 4, -1, 0, false, true},
        TTagCase{"ModelWithDrums", "QV8_ch.5 Yamaha Genos_Drums", false, 5, 1, 2, 10, true, true},
        TTagCase{"ModelFamilyHasNoOutputName", "QV8_ch.5 Yamaha Genos///Port 2", false, 5, Untouched, -1, 0, false, true},
        TTagCase{"FamilyCWithOutput", "QVX_ch.6 Yamaha Genos///Port 2", false, 6, 3, 2, 40, false, true},
        TTagCase{"FamilyDWithOutput", "QVXI_ch.6 Yamaha Genos///Port 2", false, 6, 3, 2, 40, false, true},
        TTagCase{"UnknownModelKeepsOnlyTheDrumFlag", "QV13_ch.9 Unknown_Drums", false, 9, Untouched, -1, 0, true, true},
        TTagCase{"ChannelAbove16", "QV13_ch.17 Yamaha Genos", false, 0, Untouched, -1, 0, false, true},
        TTagCase{"ChannelNotANumber", "QV13_ch.x Yamaha Genos", false, 0, Untouched, -1, 0, false, true},
        TTagCase{"NoSpace", "QV13_ch.5", false, 0, Untouched, -1, 0, false, true},
        TTagCase{"SmallLettersAreNoTag", "qv13_ch.5 Yamaha Genos", false, 0, Untouched, -1, 0, false, false},
        TTagCase{"PlainInstrumentName", "Grand Piano", false, 0, Untouched, -1, 0, false, false},
        // Tags the format 0 writer puts into its files.
        TTagCase{"FormatZeroWriterModelTag", "QVXII_ch.7 Yamaha Genos///Port 2_Drums", true, 7, 3, 7, 40, true, true},
        TTagCase{"FormatZeroWriterVstTag", "QVXIIvsti_ch.8 77///Synth A", true, 8, 7, 8, 70, false, true}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(ReaderTags, DrumEditorTagsBindTheEditorsToChannelTen)
{
    struct TCase
    {
        const char* Tag;
        bool Sec;
        bool Third;
    };
    const std::vector<TCase> Cases = {
        {"QV13_dr.2 10", true, false}, {"QV13_dr.3 10", false, true}, {"QV7_dr.3 10", false, true},
        {"QVXI_dr.2 10", true, false}, {"QVXII_dr.2 10", true, false}, {"QVXII_dr.3 10", false, true},
        {"QV13_dr.2 9", false, false}, {"QV13_dr.4 10", false, false}, {"QV13_dr.1 10", false, false},
        {"QV13_dr.2", false, false},   {"QV13_dr.2 10 ", false, false},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Tag);
        TTagRig Rig;
        Rig.Functions.DrumsSecForceToChannel10 = true;   // the reader starts every load unbound
        Rig.Functions.DrumsThirdForceToChannel10 = true;
        const PtrMidiEvent Tag = Rig.LoadTag(Case.Tag, false);
        EXPECT_EQ(Tag->DLength, 0);
        EXPECT_EQ(Rig.Functions.DrumsSecForceToChannel10, Case.Sec);
        EXPECT_EQ(Rig.Functions.DrumsThirdForceToChannel10, Case.Third);
    }
}

TEST(ReaderTags, IgnoreMarkerExcludesATrackOfAMultiTrackSongOnly)
{
    TTagRig Rig;
    const PtrMidiEvent Marker = Rig.LoadTag("QVX_IGNORE click track", false);
    EXPECT_TRUE(Rig.Track(2).TrkIgnore);
    EXPECT_FALSE(Rig.Track(1).TrkIgnore);
    EXPECT_EQ(Marker->DLength, static_cast<int>(Marker->Meta.size()));   // written again on save

    Rig.LoadTag("qvx_ignore", true);
    for (const TMyTrack& T : Rig.Song.MidiTrack)
        EXPECT_FALSE(T.TrkIgnore);
    Rig.Functions.UnmixFormat0 = false;
    Rig.LoadTag("qvx_ignore", true);
    EXPECT_FALSE(Rig.Track(0).TrkIgnore);
}
}
