// The names the event list gives a SysEx message the user has just typed: the chain's order, the
// last match winning, the labels as the list editor writes them, and messages cut short.
#include "DescribeSupport.h"
#include "editors/QV_SysexEditLabels.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {
// What the row showed before the edit; a message no test recognises keeps it.
constexpr const char* Before = "(label before the edit)";

struct TEditLabelCase
{
    const char* Name;
    const char* Stored;   // the stored message: no F0, closing F7 where the case has one
    const char* Label;    // nullptr: the label from before the edit stays
    int MainInstrument = 0;
};

class SysexEditLabels : public ::testing::TestWithParam<TEditLabelCase> {};

TEST_P(SysexEditLabels, LastMatchingTestNamesTheMessage)
{
    const TEditLabelCase& C = GetParam();
    const QString Expected = C.Label ? QString::fromUtf8(C.Label) : QString::fromUtf8(Before);
    EXPECT_EQ(SysexEditLabel(WireBytes(C.Stored), C.MainInstrument, QString::fromUtf8(Before)), Expected);
}

std::string CaseName(const ::testing::TestParamInfo<TEditLabelCase>& Info)
{
    return Info.param.Name;
}

// Whole messages, makers and the chain's order: a general name first, a later exact match over it.
INSTANTIATE_TEST_SUITE_P(General, SysexEditLabels, ::testing::Values(
    TEditLabelCase{"GmOn", "7E 7F 09 01 F7", "GM System On"},
    TEditLabelCase{"GmOnOtherDeviceKeepsOldLabel", "7E 10 09 01 F7", nullptr},
    TEditLabelCase{"LoneF7KeepsOldLabel", "F7", nullptr},
    TEditLabelCase{"EmptyKeepsOldLabel", "", nullptr},
    TEditLabelCase{"KetronMakerAlone", "26 F7", "Ketron Sysex"},
    TEditLabelCase{"XgSystemOnOverwritesYamahaSysex", "43 10 4C 00 00 7E 00 F7", "XG System On"},
    TEditLabelCase{"GsResetOverwritesRolandSysex", "41 10 42 12 40 00 7F 00 41 F7", "Roland GS Reset"},
    TEditLabelCase{"RolandSysexAlone", "41 10 42 12 40 00 7F 00 42 F7", "Roland Sysex"},
    TEditLabelCase{"KetronGlobalReset", "26 7B 0E 00 01 F7", "Ketron Global GM Reset"},
    TEditLabelCase{"TechnicsNxSoundOn", "50 2C 20 7E 1F 00 00 7F 00 F7", "Technics NX Sound On"},
    TEditLabelCase{"KetronSoundPart", "26 7B 0F 00 02 00 F7", "Ketron Part 3: Sound part"},
    TEditLabelCase{"KetronRhythmPart", "26 7B 0F 00 02 01 F7", "Ketron Part 3: Rhythm part"},
    TEditLabelCase{"KetronPartTooShort", "26 7B 0F 00 F7", "Ketron Sysex"},
    TEditLabelCase{"KorgPaNineBytes", "42 7F 60 00 01 00 10 00 F7", "Korg Sysex"},
    TEditLabelCase{"KorgPaPartEq", "42 7F 60 00 01 00 10 00 05 F7", "Korg Pa - Part EQ for Channel 6"},
    TEditLabelCase{"MotifXfKeepsOldLabel", "43 10 7F 12 36 01 00 05 F7", nullptr}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(Roland, SysexEditLabels, ::testing::Values(
    TEditLabelCase{"GsDrumPart", "41 10 42 12 40 10 15 01 00 F7", "Roland Part 10: Drum MAP1"},
    TEditLabelCase{"GsPart11Voice", "41 10 42 12 40 1A 15 00 00 F7", "Roland Part 11: Voice"},
    TEditLabelCase{"LimexPart", "41 00 42 12 40 13 15 02 00 F7", "Limex Part 3: Drum MAP2"},
    TEditLabelCase{"InsertSwitchAnyPartBlock", "41 10 42 12 40 43 22 01 F7", "Roland Insert EFX - On"},
    TEditLabelCase{"InsertParameter", "41 10 42 12 40 03 05 40 38 F7", "Roland Insert EFX Parameter 3"},
    TEditLabelCase{"InsertType", "41 10 42 12 40 03 00 01 10 F7", "Roland Insert EFX - Overdrive"},
    // The edit names a part output whatever the parameter byte; the list view wants 29 there.
    TEditLabelCase{"Integra7Output", "41 10 00 00 64 12 18 00 23 00 05 00 F7", "Roland Integra-7 Part 4 to Mono Output 2"},
    TEditLabelCase{"Integra7NoOutputByte", "41 10 00 00 64 12 18 00 23 F7", nullptr},
    TEditLabelCase{"Integra7ChorusLevel", "41 10 00 00 64 12 18 00 04 05 40 F7", "Roland Integra-7 Common Chorus Level"},
    TEditLabelCase{"Integra7PartEq", "41 10 00 00 64 12 18 00 52 07 40 F7", "Roland Integra-7 Part 3 EQ High Gain"}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(MotifAndXgEffects, SysexEditLabels, ::testing::Values(
    TEditLabelCase{"MotifEsChorusParameter", "43 10 7F 00 36 02 1E 40 F7", "Yamaha Motif ES - Chorus Parameter 15"},
    TEditLabelCase{"MotifEsBelowEightBytes", "43 10 7F 00 36 02 F7", nullptr},
    TEditLabelCase{"MotifEsPartEq", "43 10 7F 00 37 03 38 40 F7", "Yamaha Motif ES - MutiPart4 - EQ High Gain"},
    TEditLabelCase{"MotifXsOutput", "43 10 7F 03 37 00 1F 0A 00 F7", "Yamaha Motif XS - MutiPart1 - Output Select to mLAN3&4"},
    TEditLabelCase{"XgReverbType", "43 10 4C 02 01 00 40 F7", "Yamaha Reverb - Effect Type"},
    TEditLabelCase{"XgReverbTwoValueBytes", "43 10 4C 02 01 00 01 00 F7", nullptr},
    TEditLabelCase{"XgChorusType", "43 10 4C 02 01 20 40 F7", "Yamaha Chorus - Effect Type"},
    TEditLabelCase{"XgVariationOnGenos", "43 10 4C 02 01 5B 05 F7", "Yamaha Variation - Part Number", 106},
    TEditLabelCase{"XgVariationBecomesDsp1", "43 10 4C 02 01 5B 05 F7", "Yamaha DSP1 - Part Number"},
    TEditLabelCase{"AmbientDrumsOnGenos2", "43 10 4C 0A 05 00 40 F7", "Yamaha Ambient Drums Depth - Ch.6", 106},
    TEditLabelCase{"AmbientDrumsElsewhere", "43 10 4C 0A 05 00 40 F7", nullptr, 87}),
    CaseName);

// Insertion blocks by main instrument: twenty Genos blocks, or the variation block and six others.
INSTANTIATE_TEST_SUITE_P(DspBlocks, SysexEditLabels, ::testing::Values(
    TEditLabelCase{"GenosBlock1", "43 10 4C 03 00 00 00 F7", "Yamaha Genos DSP1 - Effect Type", 106},
    TEditLabelCase{"GenosBlock20SecondAddress", "43 10 4C 03 13 42 40 F7", "Yamaha Genos DSP20 - Parameter 10", 87},
    TEditLabelCase{"GenosBlock20FirstAddress", "43 10 4C 03 13 0B 40 F7", "Yamaha Genos DSP20 - Parameter 10", 87},
    TEditLabelCase{"GenosCatInCapitals", "43 10 4C 03 04 0F 00 F7", "Yamaha Genos DSP5 - CAT Insertion", 97},
    TEditLabelCase{"GenosParameter16", "43 10 4C 03 09 25 7F F7", "Yamaha Genos DSP10 - Parameter 16", 108},
    TEditLabelCase{"GenosUnlabelledAddress", "43 10 4C 03 00 31 00 F7", nullptr, 87},
    TEditLabelCase{"GenosNoBlock21", "43 10 4C 03 14 00 00 F7", nullptr, 87},
    TEditLabelCase{"GenosNoValueByte", "43 10 4C 03 00 0C F7", nullptr, 87},
    TEditLabelCase{"GenosOtherDevice", "43 11 4C 03 00 00 00 F7", nullptr, 87},
    TEditLabelCase{"GenosKeepsVariation", "43 10 4C 02 01 40 00 F7", "Yamaha Variation - Effect Type", 87},
    TEditLabelCase{"Dsp1CatVariation", "43 10 4C 02 01 5E 40 F7", "Yamaha DSP1 - CAT Variation", 74},
    TEditLabelCase{"Dsp1Pan", "43 10 4C 02 01 57 40 F7", "Yamaha DSP1 - Variation Pan"},
    TEditLabelCase{"Dsp1OddAddress", "43 10 4C 02 01 41 40 F7", nullptr, 74},
    TEditLabelCase{"Dsp2EffectType", "43 10 4C 03 00 00 00 F7", "Yamaha DSP2 - Effect Type"},
    TEditLabelCase{"Dsp2PartNumber", "43 10 4C 03 00 0C 01 F7", "Yamaha DSP2 - Part Number", 74},
    TEditLabelCase{"Dsp4PartNumber", "43 10 4C 03 02 0C 05 F7", "Yamaha DSP4 - Part Number"},
    TEditLabelCase{"Dsp4OnGenos", "43 10 4C 03 02 0C 05 F7", "Yamaha Genos DSP3 - Part Number", 87},
    TEditLabelCase{"Dsp7Ac2", "43 10 4C 03 05 11 00 F7", "Yamaha DSP7 - AC2 Insertion"},
    TEditLabelCase{"NoDsp8", "43 10 4C 03 06 00 00 F7", nullptr},
    TEditLabelCase{"Dsp3OddAddress", "43 10 4C 03 01 31 00 F7", nullptr},
    TEditLabelCase{"TwoValueBytes", "43 10 4C 03 02 30 01 02 F7", "Yamaha Genos DSP3 - Parameter 1", 106}),
    CaseName);

// Multi part, offsets, drum setups, control, vocal and the closing Motif switches.
INSTANTIATE_TEST_SUITE_P(YamahaParts, SysexEditLabels, ::testing::Values(
    TEditLabelCase{"MultiPartVolume", "43 10 4C 08 00 0B 64 F7", "Yamaha MultiPart 1 - Volume"},
    TEditLabelCase{"PartModeDrum", "43 10 4C 08 0F 07 02 F7", "Yamaha MultiPart 16 - Part Mode DRUM"},
    TEditLabelCase{"PartModeDrums1", "43 10 4C 08 0F 07 01 F7", "Yamaha MultiPart 16 - Part Mode DRUMS1"},
    TEditLabelCase{"PartModeDrums2", "43 10 4C 08 0F 07 03 F7", "Yamaha MultiPart 16 - Part Mode DRUMS2"},
    TEditLabelCase{"PartModeNormal", "43 10 4C 08 0F 07 04 F7", "Yamaha MultiPart 16 - Part Mode Normal"},
    TEditLabelCase{"MultiPartNoValueByte", "43 10 4C 08 00 0B F7", nullptr},
    TEditLabelCase{"MultiPartChorusLevel", "43 10 4C 08 00 12 40 F7", "Yamaha MultiPart 1 - Chorus Level"},
    TEditLabelCase{"MultiPart256", "43 10 4C 08 FF 77 00 F7", "Yamaha MultiPart 256 - EQ Treble Frequency"},
    TEditLabelCase{"MultiPartUnlisted", "43 10 4C 08 00 29 00 F7", nullptr},
    TEditLabelCase{"MultiPartOtherDevice", "43 11 4C 08 00 0B 64 F7", nullptr},
    TEditLabelCase{"OffsetAc1", "43 10 4C 0A 02 44 00 F7", "Yamaha MultiPart 3 - AC1 Offset Level Control"},
    TEditLabelCase{"OffsetOverAmbientDrums", "43 10 4C 0A 02 44 00 F7", "Yamaha MultiPart 3 - AC1 Offset Level Control", 106},
    TEditLabelCase{"AmbientDrumsStays", "43 10 4C 0A 02 20 00 F7", "Yamaha Ambient Drums Depth - Ch.3", 106},
    TEditLabelCase{"Drum1PitchCoarse", "43 10 4C 30 24 00 40 F7", "Yamaha Drum1 Note 36 - Pitch Coarse"},
    TEditLabelCase{"Drum2NotUsed", "43 10 4C 31 24 10 00 F7", "Yamaha Drum2 Note 36 - Not Used"},
    TEditLabelCase{"Drum1EqTreble", "43 10 4C 30 0D 25 40 F7", "Yamaha Drum1 Note 13 - EQ Treble Frequency"},
    TEditLabelCase{"GuideControlNoF7", "43 73 01 1F", "_Yamaha Guide Control"},
    TEditLabelCase{"HarmonyOn", "43 10 4C 04 00 0C 40 F7", "Yamaha Vocal Harmony - Switched On"},
    TEditLabelCase{"HarmonyOff7F", "43 10 4C 04 00 0C 7F F7", "Yamaha Vocal Harmony - Switched Off"},
    TEditLabelCase{"HarmonyOff00", "43 10 4C 04 00 0C 00 F7", "Yamaha Vocal Harmony - Switched Off"},
    TEditLabelCase{"VocalEffectOff", "43 10 4C 04 00 76 00 F7", "Yamaha Vocal Effect - Switched Off"},
    TEditLabelCase{"VocalEffectOn01", "43 10 4C 04 00 76 01 F7", "Yamaha Vocal Effect - Switched On"},
    TEditLabelCase{"VocalEffectOn40", "43 10 4C 04 00 76 40 F7", "Yamaha Vocal Effect - Switched On"},
    TEditLabelCase{"HarmonyParameter48", "43 10 4C 04 00 45 00 F7", "Yamaha Vocal Harmony - Parameter 48"},
    TEditLabelCase{"VocalEffectParameter10", "43 10 4C 04 00 74 00 F7", "Yamaha Vocal Effect - Parameter 10"},
    TEditLabelCase{"VocalOddAddress", "43 10 4C 04 00 63 00 F7", nullptr},
    TEditLabelCase{"HarmonySwitchNoValueByte", "43 10 4C 04 00 0C F7", nullptr},
    TEditLabelCase{"VocoderLower", "43 73 01 11 00 50 10 02 00 F7", "Yamaha Vocal Harmony - Vocoder Part Lower"},
    TEditLabelCase{"VocoderNineBytes", "43 73 01 11 00 50 10 01 F7", "Yamaha Vocal Harmony - Vocoder Part Upper"},
    TEditLabelCase{"VocoderUnknownPart", "43 73 01 11 00 50 10 03 00 F7", nullptr},
    TEditLabelCase{"HarmonyChorusSixBytes", "43 10 4C 10 00 12", "Yamaha Vocal Harmony - Chorus"},
    TEditLabelCase{"MotifEsSwitchPatternOnly", "43 10 7F 00 36 00 60", "Yamaha Motif ES Insertion Part SW"},
    TEditLabelCase{"MotifXsSwitch", "43 10 7F 03 36 00 4D 01 F7", "Yamaha Motif XS Insertion Part SW"}),
    CaseName);

// Messages cut before the last byte a test needs: no test reads past the end (the sanitizer build
// reports it, as each cut message sits in a buffer of its own size) and none takes the whole
// message's label. Each message ends with that byte and F7.
TEST(SysexEditLabelsCut, ShortMessagesNeverReadPastTheEnd)
{
    const std::pair<const char*, int> Messages[] = {
        {"41 10 00 00 64 12 18 00 23 00 05 F7", 0}, {"41 10 00 00 54 12 18 00 23 46 F7", 0},
        {"41 10 42 12 40 03 00 01 10 F7", 0},       {"41 00 42 12 40 13 15 02 F7", 0},
        {"42 7F 60 00 01 00 10 00 05 F7", 0},       {"26 7B 0F 00 02 01 F7", 0},
        {"43 10 7F 00 36 02 1E 40 F7", 0},          {"43 10 7F 03 37 00 1F 0A F7", 0},
        {"43 10 4C 03 13 42 40 F7", 87},            {"43 10 4C 03 05 11 00 F7", 0},
        {"43 10 4C 02 01 5E 40 F7", 0},             {"43 10 4C 0A 05 00 40 F7", 106},
        {"43 10 4C 08 0F 07 02 F7", 0},             {"43 10 4C 30 24 00 40 F7", 0},
        {"43 10 4C 04 00 76 00 F7", 0},             {"43 73 01 11 00 50 10 02 F7", 0},
    };
    for (const auto& [Message, Instrument] : Messages) {
        const std::string Full = WireBytes(Message);
        const QString Whole = SysexEditLabel(Full, Instrument, QString());
        EXPECT_FALSE(Whole.isEmpty()) << Message;
        for (std::size_t Size = 0; Size + 1 < Full.size(); ++Size) {
            SCOPED_TRACE(std::string(Message) + " cut to " + std::to_string(Size));
            const std::vector<char> Cut(Full.begin(), Full.begin() + static_cast<std::ptrdiff_t>(Size));
            EXPECT_NE(SysexEditLabel(std::string_view(Cut.data(), Cut.size()), Instrument, QString()), Whole);
        }
    }
}

TEST(SysexLabelPatterns, TableHoldsTheStoredPatterns)
{
    EXPECT_EQ(SysexLabelPattern(0), WireBytes("43 10 4C 03 00"));
    EXPECT_EQ(SysexLabelPattern(25), WireBytes("41 10 42 12 40 00 7F 00 41 F7"));
    EXPECT_EQ(SysexLabelPattern(35), "***_NL_***");
    EXPECT_EQ(SysexLabelPattern(36), "***_NP_***");
    EXPECT_EQ(SysexLabelPattern(77), WireBytes("43 10 7F 03 36 00 4D"));
    for (const int Index : {20, 50, 53, 64, 69})
        EXPECT_EQ(SysexLabelPattern(Index), WireBytes("43 10 4C 02 01")) << Index;
    for (int Index = 0; Index < 78; ++Index)
        EXPECT_FALSE(SysexLabelPattern(Index).empty()) << Index;
    EXPECT_TRUE(SysexLabelPattern(-1).empty());
    EXPECT_TRUE(SysexLabelPattern(78).empty());
}
}
