// SysEx and continuation rows of the event list: the naming chain, message by message.
#include "DescribeSupport.h"
#include "editors/QV_EventDescribe.h"
#include "editors/QV_OrganFlutes.h"
#include "song/QV_Data.h"

#include <gtest/gtest.h>

namespace {
// A stored SysEx event from its bytes as written on the wire ("F0 43 10 ... F7"); F0 is not stored.
TypMidiEvent Sysex(const char* Wire)
{
    std::string Bytes = WireBytes(Wire);
    TypMidiEvent E;
    E.Command = 0xF0;
    E.DType = 2;
    E.MType = -1;
    if (!Bytes.empty() && static_cast<std::uint8_t>(Bytes[0]) == 0xF0)
        Bytes.erase(0, 1);
    else
        E.Command = 0xF7;
    E.Meta = Bytes;
    E.DLength = static_cast<std::int32_t>(Bytes.size());
    return E;
}

QString Label(const char* Wire, int FirstPortModel = 0)
{
    TDescribeSettings S;
    S.FirstPortModel = FirstPortModel;
    return DescribeSysexEvent(Sysex(Wire), S).Explanation;
}

struct TSysexCase
{
    const char* Name;
    const char* Wire;
    const char* Label;
    int FirstPortModel = 0;
};

class SysexLabels : public ::testing::TestWithParam<TSysexCase> {};

TEST_P(SysexLabels, LastMatchingTestNamesTheMessage)
{
    EXPECT_EQ(Label(GetParam().Wire, GetParam().FirstPortModel), QString::fromUtf8(GetParam().Label));
}

std::string CaseName(const ::testing::TestParamInfo<TSysexCase>& Info)
{
    return Info.param.Name;
}

// Universal, maker and reset messages; Ketron, Korg, Limex, GS, BK-9 and Integra-7.
INSTANTIATE_TEST_SUITE_P(Makers, SysexLabels, ::testing::Values(
    TSysexCase{"GmOn", "F0 7E 7F 09 01 F7", "GM System On"},
    TSysexCase{"GmOnOtherDevice", "F0 7E 10 09 01 F7", ""},
    TSysexCase{"GmOff", "F0 7E 7F 09 02 F7", "GM System Off"},
    TSysexCase{"Gm2On", "F0 7E 7F 09 03 F7", "GM2 System On"},
    TSysexCase{"GmOnWithTrailingByte", "F0 7E 7F 09 01 00 F7", ""},
    TSysexCase{"MasterVolume", "F0 7F 7F 04 01 00 64 F7", "Master Volume"},
    TSysexCase{"MasterFineTuning", "F0 7F 7F 04 03 00 40 F7", "Master Fine Tuning"},
    TSysexCase{"MasterCoarseTuning", "F0 7F 7F 04 04 00 40 F7", "Master Coarse Tuning"},
    TSysexCase{"GsReset", "F0 41 10 42 12 40 00 7F 00 41 F7", "Roland GS Reset"},
    TSysexCase{"RolandOnlyMaker", "F0 41 10 42 12 40 00 04 7F 3D F7", "Roland Sysex"},
    TSysexCase{"RolandDisplay", "F0 41 10 45 12 10 00 00 41 42 F7", "Roland Display Sysex"},
    TSysexCase{"XgOn", "F0 43 10 4C 00 00 7E 00 F7", "XG System On"},
    TSysexCase{"XgOnWithExtraByte", "F0 43 10 4C 00 00 7E 00 00 F7", "Yamaha Sysex"},
    TSysexCase{"KetronReset", "F0 26 7B 0E 00 01 F7", "Ketron Global GM Reset"},
    TSysexCase{"KetronRhythmPart", "F0 26 7B 0F 00 00 01 F7", "Ketron Part 1: Rhythm part"},
    TSysexCase{"KetronVoicePart", "F0 26 7B 0F 00 07 00 F7", "Ketron Part 8: Voice part"},
    TSysexCase{"KetronPartTooShort", "F0 26 7B 0F 00 F7", "Ketron Sysex"},
    TSysexCase{"TechnicsNxOn", "F0 50 2C 20 7E 1F 00 00 7F 00 F7", "Technics NX Sound On"},
    TSysexCase{"TechnicsOther", "F0 50 2C 20 01 F7", "Technics Sysex"},
    TSysexCase{"KorgPartEq", "F0 42 7F 60 00 01 00 10 00 03 00 F7", "Korg Pa - Part EQ for Channel 4"},
    TSysexCase{"KorgPartEqTooShort", "F0 42 7F 60 00 01 00 10 00 03", "Korg Sysex"},
    TSysexCase{"RolandPart11DrumMap1", "F0 41 10 42 12 40 1A 15 01 10 F7", "Roland Part 11: Drum MAP1"},
    TSysexCase{"RolandPart10DrumMap2", "F0 41 10 42 12 40 10 15 02 19 F7", "Roland Part 10: Drum MAP2"},
    TSysexCase{"RolandPartVoice", "F0 41 10 42 12 40 11 15 00 1A F7", "Roland Part 1: Voice"},
    TSysexCase{"RolandPartModeCutShort", "F0 41 10 42 12 40 11 15", "Roland Sysex"},
    TSysexCase{"LimexPart9Voice", "F0 41 00 42 12 40 19 15 00 12 F7", "Limex Part 9: Voice"},
    TSysexCase{"LimexOtherMessage", "F0 41 00 42 12 40 00 7F 00 41 F7", ""},
    TSysexCase{"InsertOn", "F0 41 10 42 12 40 42 22 01 5B F7", "Roland Insert EFX - On"},
    TSysexCase{"InsertOff", "F0 41 10 42 12 40 42 22 00 5C F7", "Roland Sysex"},
    TSysexCase{"InsertOverdrive", "F0 41 10 42 12 40 03 00 01 10 2C F7", "Roland Insert EFX - Overdrive"},
    TSysexCase{"InsertRotary", "F0 41 10 42 12 40 03 00 01 22 1A F7", "Roland Insert EFX - Rotary"},
    TSysexCase{"InsertUnnamedType", "F0 41 10 42 12 40 03 00 01 20 1C F7", "Roland Sysex"},
    TSysexCase{"InsertParameter1", "F0 41 10 42 12 40 03 03 40 3A F7", "Roland Insert EFX Parameter 1"},
    TSysexCase{"InsertParameter20", "F0 41 10 42 12 40 03 16 40 27 F7", "Roland Insert EFX Parameter 20"},
    TSysexCase{"InsertSendToDelay", "F0 41 10 42 12 40 03 19 40 24 F7", "Roland Insert EFX - Send Level to Delay"},
    TSysexCase{"InsertSendEqSwitch", "F0 41 10 42 12 40 03 1F 01 5D F7", "Roland Insert EFX - Send EQ Switch"},
    TSysexCase{"InsertAddress1A", "F0 41 10 42 12 40 03 1A 40 23 F7", "Roland Sysex"},
    TSysexCase{"DelayTime", "F0 41 10 42 12 40 01 52 40 2D F7", "Roland Delay-Time Sysex"},
    TSysexCase{"Bk9MidGain", "F0 41 10 00 00 54 12 18 00 22 48 40 00 F7", "Roland BK-9 Part 3 EQ Mid Gain"},
    TSysexCase{"Bk9UnknownParameter", "F0 41 10 00 00 54 12 18 00 22 4C 40 00 F7", ""},
    TSysexCase{"Integra7MonoOutput8", "F0 41 10 00 00 64 12 18 00 2F 29 0B 0E F7",
               "Roland Integra-7 Part 16 to Mono Output 8"},
    TSysexCase{"Integra7StereoOutputA", "F0 41 10 00 00 64 12 18 00 20 29 00 28 F7",
               "Roland Integra-7 Part 1 to Stereo Output A"},
    TSysexCase{"Integra7OutputOutOfRange", "F0 41 10 00 00 64 12 18 00 20 29 0C 1C F7", ""},
    TSysexCase{"Integra7OtherPartParameter", "F0 41 10 00 00 64 12 18 00 20 06 05 3D F7", ""},
    TSysexCase{"Integra7EqHighGain", "F0 41 10 00 00 64 12 18 00 50 07 0F 0A F7", "Roland Integra-7 Part 1 EQ High Gain"},
    TSysexCase{"Integra7ChorusLevel", "F0 41 10 00 00 64 12 18 00 04 01 7F 64 F7", "Roland Integra-7 Common Chorus Level"},
    TSysexCase{"Integra7ReverbLevel", "F0 41 10 00 00 64 12 18 00 06 01 7F 62 F7", "Roland Integra-7 Common Reverb Level"},
    TSysexCase{"Integra7ChorusType", "F0 41 10 00 00 64 12 18 00 04 00 01 63 F7", ""},
    TSysexCase{"ContinuationIsNotNamed", "41 10 42 12 40 00 7F 00 41 F7", ""}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(Motif, SysexLabels, ::testing::Values(
    TSysexCase{"EsChorusType", "F0 43 10 7F 00 36 02 00 00 00 F7", "Yamaha Motif ES - Chorus Effect Type"},
    TSysexCase{"EsChorusParameter1", "F0 43 10 7F 00 36 02 02 00 00 F7", "Yamaha Motif ES - Chorus Parameter 1"},
    TSysexCase{"EsChorusOddAddress", "F0 43 10 7F 00 36 02 03 00 00 F7", ""},
    TSysexCase{"EsReverbParameter16", "F0 43 10 7F 00 36 01 20 00 F7", "Yamaha Motif ES - Reverb Parameter 16"},
    TSysexCase{"EsMasterFxOnOff", "F0 43 10 7F 00 36 11 22 01 F7", "Yamaha Motif ES - Master FX On/Off"},
    TSysexCase{"EsMasterFxNoPan", "F0 43 10 7F 00 36 11 23 01 F7", ""},
    TSysexCase{"EsChorusToReverb", "F0 43 10 7F 00 36 02 24 01 F7", "Yamaha Motif ES - Chorus Send Chorus To Reverb"},
    TSysexCase{"EsInsertionSwitch", "F0 43 10 7F 00 36 00 60 01 F7", "Yamaha Motif ES - Insertion Part SW"},
    TSysexCase{"XfChorusTemplate", "F0 43 10 7F 12 36 02 02 00 F7", "Yamaha Motif XF - Chorus Template"},
    TSysexCase{"XfChorusParameter1", "F0 43 10 7F 12 36 02 03 00 F7", "Yamaha Motif XF - Chorus Parameter 1"},
    TSysexCase{"XfChorusParameter16", "F0 43 10 7F 12 36 02 21 00 F7", "Yamaha Motif XF - Chorus Parameter 16"},
    TSysexCase{"XfChorusToReverb", "F0 43 10 7F 12 36 02 25 00 F7", "Yamaha Motif XF - Chorus Send Chorus To Reverb"},
    TSysexCase{"XfReverbAddress01", "F0 43 10 7F 12 36 01 01 00 F7", ""},
    TSysexCase{"XfInsertBParameter14", "F0 43 10 7F 12 40 04 1D 00 F7", "Yamaha Motif XF - Insert B Parameter 14"},
    TSysexCase{"XfInsertNoReturn", "F0 43 10 7F 12 40 03 23 00 F7", ""},
    TSysexCase{"MotifOtherDevice", "F0 43 11 7F 12 36 02 02 00 F7", ""},
    TSysexCase{"EsHasNoInsertBlocks", "F0 43 10 7F 00 40 03 00 00 F7", ""},
    TSysexCase{"EsSwitchAddressUnderXf", "F0 43 10 7F 12 36 00 60 01 F7", ""},
    TSysexCase{"XfSwitchAddressUnderEs", "F0 43 10 7F 00 36 00 4D 01 F7", ""},
    TSysexCase{"XsEq3GainTrailingBlank", "F0 43 10 7F 03 36 10 08 40 F7", "Yamaha Motif XS - Master EQ 3 Gain "},
    TSysexCase{"XsEq5Shape", "F0 43 10 7F 03 36 10 13 40 F7", "Yamaha Motif XS - Master EQ 5 Shape"},
    TSysexCase{"XsEqAddress07", "F0 43 10 7F 03 36 10 07 40 F7", ""},
    TSysexCase{"EsOutputAsn1", "F0 43 10 7F 00 37 00 1E 40 F7", "Yamaha Motif ES - MutiPart1 - Output Select to asn1"},
    TSysexCase{"EsOutputLR", "F0 43 10 7F 00 37 00 1E 00 F7", "Yamaha Motif ES - MutiPart1 - Output Select to L&R"},
    TSysexCase{"XfOutputWithoutData", "F0 43 10 7F 12 37 0F 1F F7", "Yamaha Motif XF - MutiPart16 - Output Select to L&R"},
    TSysexCase{"XfOutputMlanPair", "F0 43 10 7F 12 37 02 1F 0B F7", "Yamaha Motif XF - MutiPart3 - Output Select to mLAN5&6"},
    TSysexCase{"XsOutputMlan14", "F0 43 10 7F 03 37 02 1F 4F F7", "Yamaha Motif XS - MutiPart3 - Output Select to mLAN14"},
    TSysexCase{"EsPart128", "F0 43 10 7F 00 37 7F 35 00 F7", "Yamaha Motif ES - MutiPart128 - EQ Mid Q"},
    TSysexCase{"XsPart17", "F0 43 10 7F 03 37 10 38 00 F7", "Yamaha Motif XS - MutiPart17 - EQ Mid Q"},
    TSysexCase{"EsLowGainXfBassGain", "F0 43 10 7F 00 37 02 30 40 F7", "Yamaha Motif ES - MutiPart3 - EQ Low Gain"},
    TSysexCase{"XfBassGain", "F0 43 10 7F 12 37 02 33 40 F7", "Yamaha Motif XF - MutiPart3 - EQ Bass Gain"},
    TSysexCase{"PartEndsAfter37", "F0 43 10 7F 00 37 F7", ""},
    TSysexCase{"XsPartSetControl", "F0 43 10 7F 03 0D 00 00 05 06 F7", "Yamaha Motif XS - Part Set Control"},
    TSysexCase{"XfInsertConnect", "F0 43 10 7F 12 40 00 4E 01 F7", "Yamaha Motif XF - Insert Connect Type"}),
    CaseName);

// XG effect blocks; the first port's model names the variation and insertion blocks.
INSTANTIATE_TEST_SUITE_P(YamahaFx, SysexLabels, ::testing::Values(
    TSysexCase{"ReverbType", "F0 43 10 4C 02 01 00 01 00 F7", "Yamaha Reverb - Effect Type"},
    TSysexCase{"ReverbTypeSecondByte", "F0 43 10 4C 02 01 01 00 F7", ""},
    TSysexCase{"ReverbPanorama", "F0 43 10 4C 02 01 0D 40 F7", "Yamaha Reverb - Panorama"},
    TSysexCase{"ReverbParameter16", "F0 43 10 4C 02 01 15 40 F7", "Yamaha Reverb - Parameter 16"},
    TSysexCase{"ChorusPan", "F0 43 10 4C 02 01 2D 40 F7", "Yamaha Chorus - Pan"},
    TSysexCase{"ChorusToReverb", "F0 43 10 4C 02 01 2E 40 F7", "Yamaha Chorus - Send Chorus To Reverb"},
    TSysexCase{"Address0E", "F0 43 10 4C 02 01 0E 40 F7", ""},
    TSysexCase{"Address0F", "F0 43 10 4C 02 01 0F 40 F7", ""},
    TSysexCase{"Address16", "F0 43 10 4C 02 01 16 40 F7", ""},
    TSysexCase{"Address1F", "F0 43 10 4C 02 01 1F 40 F7", ""},
    TSysexCase{"Address21", "F0 43 10 4C 02 01 21 40 F7", ""},
    TSysexCase{"Address2F", "F0 43 10 4C 02 01 2F 40 F7", ""},
    TSysexCase{"Address36", "F0 43 10 4C 02 01 36 40 F7", ""},
    TSysexCase{"Address3F", "F0 43 10 4C 02 01 3F 40 F7", ""},
    TSysexCase{"VariationOnGenos", "F0 43 10 4C 02 01 42 40 F7", "Yamaha Variation - Parameter 1", 87},
    TSysexCase{"VariationOnTyros5", "F0 43 10 4C 02 01 42 40 F7", "Yamaha DSP1 - Parameter 1", 74},
    TSysexCase{"VariationOddGenos", "F0 43 10 4C 02 01 43 40 F7", "", 87},
    TSysexCase{"VariationOddTyros5", "F0 43 10 4C 02 01 43 40 F7", "", 74},
    TSysexCase{"VariationToReverb", "F0 43 10 4C 02 01 58 40 F7", "Yamaha Variation - Send Variation To Reverb", 108},
    TSysexCase{"VariationAc2", "F0 43 10 4C 02 01 60 40 F7", "Yamaha DSP1 - AC2 Variation"},
    TSysexCase{"VariationParameter16", "F0 43 10 4C 02 01 75 40 F7", "Yamaha DSP1 - Parameter 16"},
    TSysexCase{"Dsp20OnGenos", "F0 43 10 4C 03 13 3E 40 F7", "Yamaha DSP20 - Parameter 8", 87},
    TSysexCase{"Dsp20OnTyros5", "F0 43 10 4C 03 13 3E 40 F7", "", 74},
    TSysexCase{"Dsp10OnGenos", "F0 43 10 4C 03 09 00 40 F7", "Yamaha DSP10 - Effect Type", 87},
    TSysexCase{"Block5OnSx900", "F0 43 10 4C 03 05 11 40 F7", "Yamaha DSP6 - AC2 Insertion", 97},
    TSysexCase{"Block5OnGenos2", "F0 43 10 4C 03 05 11 40 F7", "Yamaha DSP6 - AC2 Insertion", 106},
    TSysexCase{"Block5OnSx920", "F0 43 10 4C 03 05 11 40 F7", "Yamaha DSP6 - AC2 Insertion", 108},
    TSysexCase{"Block5OnGenos", "F0 43 10 4C 03 05 11 40 F7", "Yamaha DSP6 - AC2 Insertion", 87},
    TSysexCase{"Block5OnTyros5", "F0 43 10 4C 03 05 11 40 F7", "Yamaha DSP7 - AC2 Insertion", 74},
    TSysexCase{"Block6OnTyros5", "F0 43 10 4C 03 06 00 40 F7", "", 74},
    TSysexCase{"InsertionParameter1", "F0 43 10 4C 03 00 02 40 F7", "Yamaha DSP2 - Parameter 1"},
    TSysexCase{"InsertionParameter1Again", "F0 43 10 4C 03 00 30 40 F7", "Yamaha DSP2 - Parameter 1"},
    TSysexCase{"InsertionOdd31", "F0 43 10 4C 03 00 31 40 F7", ""},
    TSysexCase{"InsertionParameter11", "F0 43 10 4C 03 00 20 40 F7", "Yamaha DSP2 - Parameter 11"},
    TSysexCase{"AmbientDrumsCh16", "F0 43 10 4C 0A 0F 00 40 F7", "Yamaha Ambient Drums Depth - Ch.16", 106},
    TSysexCase{"AmbientDrumsPart17", "F0 43 10 4C 0A 10 00 40 F7", "", 106},
    TSysexCase{"AmbientDrumsNoData", "F0 43 10 4C 0A 0F 00 F7", "", 106},
    TSysexCase{"AmbientDrumsOffsetWins", "F0 43 10 4C 0A 0F 40 40 F7", "Yamaha MultiPart 16 - MW Offset Level Control", 106},
    TSysexCase{"AmbientDrumsOnlyGenos2", "F0 43 10 4C 0A 0F 00 40 F7", "", 87},
    TSysexCase{"EffectOtherDevice", "F0 43 11 4C 02 01 00 01 00 F7", ""}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(YamahaParts, SysexLabels, ::testing::Values(
    TSysexCase{"MasterEqType", "F0 43 10 4C 02 40 00 00 F7", "Yamaha Master EQ Type"},
    TSysexCase{"MasterEq1Shape", "F0 43 10 4C 02 40 04 00 F7", "Yamaha Master EQ 1 - Shape"},
    TSysexCase{"MasterEq5Shape", "F0 43 10 4C 02 40 14 00 F7", "Yamaha Master EQ 5 - Shape"},
    TSysexCase{"MasterEq08", "F0 43 10 4C 02 40 08 00 F7", "Yamaha Master EQ - Not used"},
    TSysexCase{"MasterEq23", "F0 43 10 4C 02 40 23 00 F7", "Yamaha Master EQ - Not used"},
    TSysexCase{"MasterEq6Gain", "F0 43 10 4C 02 40 20 00 F7", "Yamaha Master EQ 6 - Gain"},
    TSysexCase{"MasterEq10Q", "F0 43 10 4C 02 40 32 00 F7", "Yamaha Master EQ 10 - Q"},
    TSysexCase{"MasterEq33", "F0 43 10 4C 02 40 33 00 F7", "Yamaha Master EQ - Not used"},
    TSysexCase{"Volume", "F0 43 10 4C 08 00 0B 64 F7", "Yamaha MultiPart 1 - Volume"},
    TSysexCase{"Part16Program", "F0 43 10 4C 08 0F 03 05 F7", "Yamaha MultiPart 16 - Program Number"},
    TSysexCase{"Part32Program", "F0 43 10 4C 08 1F 03 05 F7", "Yamaha MultiPart 32 - Program Number"},
    TSysexCase{"PartModeNormal", "F0 43 10 4C 08 00 07 00 F7", "Yamaha MultiPart 1 - Part Mode Normal"},
    TSysexCase{"PartModeDrums", "F0 43 10 4C 08 00 07 01 F7", "Yamaha MultiPart 1 - Part Mode DRUMS"},
    TSysexCase{"PartModeDrums1", "F0 43 10 4C 08 00 07 02 F7", "Yamaha MultiPart 1 - Part Mode DRUMS1"},
    TSysexCase{"PartModeDrums2", "F0 43 10 4C 08 00 07 03 F7", "Yamaha MultiPart 1 - Part Mode DRUMS2"},
    TSysexCase{"PartMode04IsNormal", "F0 43 10 4C 08 00 07 04 F7", "Yamaha MultiPart 1 - Part Mode Normal"},
    TSysexCase{"PartModeReadsF7", "F0 43 10 4C 08 03 07 F7", "Yamaha MultiPart 4 - Part Mode Normal"},
    TSysexCase{"PartModeWithoutF7", "F0 43 10 4C 08 03 07", ""},
    TSysexCase{"MultiPartVelocityLimitHigh", "F0 43 10 4C 08 00 6E 7F F7", "Yamaha MultiPart 1 - Velocity Limit High"},
    TSysexCase{"MultiPartNotUsed", "F0 43 10 4C 08 00 29 00 F7", "Yamaha MultiPart 1 - Not Used"},
    TSysexCase{"MultiPartBassGain", "F0 43 10 4C 08 00 72 40 F7", "Yamaha MultiPart 1 - EQ Bass Gain"},
    TSysexCase{"MultiPartTrebleFrequency", "F0 43 10 4C 08 00 77 40 F7", "Yamaha MultiPart 1 - EQ Treble Frequency"},
    TSysexCase{"MultiPart78", "F0 43 10 4C 08 00 78 40 F7", "Yamaha MultiPart 1 - Not Used"},
    TSysexCase{"OffsetAc2", "F0 43 10 4C 0A 02 45 40 F7", "Yamaha MultiPart 3 - AC2 Offset Level Control"},
    TSysexCase{"Offset46", "F0 43 10 4C 0A 02 46 40 F7", ""},
    TSysexCase{"Drum1Level", "F0 43 10 4C 30 24 02 7F F7", "Yamaha Drum1 Note 36 - Level"},
    TSysexCase{"Drum2ChorusSend", "F0 43 10 4C 31 26 06 40 F7", "Yamaha Drum2 Note 38 - Chorus Send"},
    TSysexCase{"Drum2NotUsed", "F0 43 10 4C 31 26 22 40 F7", "Yamaha Drum2 Note 38 - Not Used"},
    TSysexCase{"Drum2TrebleFrequency", "F0 43 10 4C 31 26 25 40 F7", "Yamaha Drum2 Note 38 - EQ Treble Frequency"},
    TSysexCase{"PartOtherDevice", "F0 43 11 4C 08 00 0B 64 F7", ""},
    TSysexCase{"DrumWithoutAddressLow", "F0 43 10 4C 30 24", ""}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(YamahaArranger, SysexLabels, ::testing::Values(
    TSysexCase{"FullOrgan", "F0 43 73 01 06 0B 00 00 01 06 00 08 08 07 07 07 06 08 07 08 00 00 00 00 00 00 01 09 00 00 00 00 00 F7",
               "Yamaha Organ Flute Sx: FullOrgan"},
    TSysexCase{"FullOrganChannel5", "F0 43 73 01 06 0B 00 00 01 06 05 08 08 07 07 07 06 08 07 08 00 00 00 00 00 00 01 09 00 00 00 00 00 F7",
               "Yamaha Organ Flute Sx: FullOrgan"},
    TSysexCase{"OrganCustom", "F0 43 73 01 06 0B 00 00 01 06 00 08 08 07 07 07 06 08 07 08 00 00 00 00 00 00 01 09 00 00 00 01 00 F7",
               "Yamaha Organ Flute Sx: Custom Setting"},
    TSysexCase{"OrganWithoutSettings", "F0 43 73 01 06 0B 00 00 01 06 F7", "Yamaha Organ Flute Sx: Custom Setting"},
    TSysexCase{"GuideControl", "F0 43 73 01 1F F7", "_Yamaha Guide Control"},
    TSysexCase{"ScoreControl", "F0 43 73 01 50 00 F7", "_Yamaha Score Control"},
    TSysexCase{"StyleControl", "F0 43 73 01 51 00 01 F7", "_Yamaha Style Control"},
    TSysexCase{"HarmonyOn", "F0 43 10 4C 04 00 0C 40 F7", "Yamaha Vocal Harmony - Switched On"},
    TSysexCase{"HarmonyOff7F", "F0 43 10 4C 04 00 0C 7F F7", "Yamaha Vocal Harmony - Switched Off"},
    TSysexCase{"HarmonyOff00", "F0 43 10 4C 04 00 0C 00 F7", "Yamaha Vocal Harmony - Switched Off"},
    TSysexCase{"HarmonySwitchWithoutData", "F0 43 10 4C 04 00 0C", ""},
    TSysexCase{"EffectOff", "F0 43 10 4C 04 00 76 00 F7", "Yamaha Vocal Effect - Switched Off"},
    TSysexCase{"EffectOn01", "F0 43 10 4C 04 00 76 01 F7", "Yamaha Vocal Effect - Switched On"},
    TSysexCase{"EffectOn40", "F0 43 10 4C 04 00 76 40 F7", "Yamaha Vocal Effect - Switched On"},
    TSysexCase{"HarmonyParameter10", "F0 43 10 4C 04 00 0B 00 F7", "Yamaha Vocal Harmony - Parameter 10"},
    TSysexCase{"HarmonyParameter11", "F0 43 10 4C 04 00 20 00 F7", "Yamaha Vocal Harmony - Parameter 11"},
    TSysexCase{"HarmonyParameter48", "F0 43 10 4C 04 00 45 00 F7", "Yamaha Vocal Harmony - Parameter 48"},
    TSysexCase{"HarmonySendLevel", "F0 43 10 4C 04 00 1B 00 F7", "Yamaha Vocal Harmony - Harmony Vocal Effect Send Level"},
    TSysexCase{"HarmonyAddress01", "F0 43 10 4C 04 00 01 00 F7", ""},
    TSysexCase{"HarmonyAddress12", "F0 43 10 4C 04 00 12 00 F7", ""},
    TSysexCase{"EffectParameter1", "F0 43 10 4C 04 00 62 00 F7", "Yamaha Vocal Effect - Parameter 1"},
    TSysexCase{"EffectParameter10", "F0 43 10 4C 04 00 74 00 F7", "Yamaha Vocal Effect - Parameter 10"},
    TSysexCase{"EffectOdd63", "F0 43 10 4C 04 00 63 00 F7", ""},
    TSysexCase{"EffectParameter11", "F0 43 10 4C 04 00 7A 00 F7", "Yamaha Vocal Effect - Parameter 11"},
    TSysexCase{"EffectParameter16", "F0 43 10 4C 04 00 7F 00 F7", "Yamaha Vocal Effect - Parameter 16"},
    TSysexCase{"EffectAddress78", "F0 43 10 4C 04 00 78 00 F7", ""},
    TSysexCase{"VocoderLower", "F0 43 73 01 11 00 50 10 02 F7", "Yamaha Vocal Harmony - Vocoder Part Lower"},
    TSysexCase{"VocoderOff", "F0 43 73 01 11 00 50 10 00 F7", "Yamaha Vocal Harmony - Vocoder Part Off"},
    TSysexCase{"Vocoder03", "F0 43 73 01 11 00 50 10 03 F7", ""},
    TSysexCase{"HarmonyReverb", "F0 43 10 4C 10 00 13 28 F7", "Yamaha Vocal Harmony - Reverb"},
    TSysexCase{"HarmonyChorus", "F0 43 10 4C 10 00 12 28 F7", "Yamaha Vocal Harmony - Chorus"},
    TSysexCase{"HarmonySendOtherAddress", "F0 43 10 4C 10 01 13 28 F7", ""},
    TSysexCase{"VocalOtherDevice", "F0 43 11 4C 04 00 00 01 F7", ""}),
    CaseName);

TEST(SysexRows, ColumnsOfSysexAndContinuationRows)
{
    const TEventTexts Sx = DescribeSysexEvent(Sysex("F0 7E 7F 09 01 F7"), {});
    EXPECT_EQ(Sx.Value1, "F0");
    EXPECT_EQ(Sx.Explanation, "GM System On");
    EXPECT_EQ(Sx.Value2, "7E 7F 09 01 F7");
    const TEventTexts Packet = DescribeSysexEvent(Sysex("7E 7F 09 01 F7"), {});
    EXPECT_EQ(Packet.Value1, "F7");
    EXPECT_EQ(Packet.Explanation, "");
    EXPECT_EQ(Packet.Value2, "7E 7F 09 01 F7");
}

TEST(SysexRows, EmptyAndOneByteMessagesAreReadSafely)
{
    // Every prefix of a long message: no test may read past the end of what is stored.
    const std::string Long = Sysex("F0 41 10 00 00 64 12 18 00 2F 29 0B 0E F7").Meta;
    const std::string Motif = Sysex("F0 43 10 7F 12 37 02 1F 0B F7").Meta;
    for (const std::string& Whole : {Long, Motif, std::string("\x43\x10\x4C\x0A\x0F\x00\x40\xF7", 8)})
        for (std::size_t N = 0; N <= Whole.size(); ++N) {
            TypMidiEvent E = Sysex("F0");
            E.Meta = Whole.substr(0, N);
            const TEventTexts T = DescribeSysexEvent(E, {.German = false, .GermanChords = false, .FirstPortModel = 106});
            EXPECT_EQ(T.Value2.size(), N == 0 ? 0 : static_cast<qsizetype>(N * 3 - 1));
        }
}

TEST(SysexRows, OrganFlutePresetsAreBuiltIn)
{
    const std::vector<TOrganFlutePreset>& P = OrganFlutePresets();
    ASSERT_EQ(P.size(), 30u);
    EXPECT_EQ(P.front().Name, "BalladEuro");
    EXPECT_EQ(P[12].Name, "FullOrgan");
    EXPECT_EQ(P.back().Name, "WarmTheatre");
    EXPECT_EQ(P.back().Settings, std::string("\x00\x00\x00\x05\x00\x06\x00\x00\x08\x00\x00\x00\x00\x00\x01\x01\x09\x00\x00\x00\x00", 21));
}
}
