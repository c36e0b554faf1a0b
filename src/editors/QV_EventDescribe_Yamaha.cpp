// The chain's last links: XG master EQ, multi part, offsets and drum set-ups; the arrangers'
// organ flutes, guide/score/style control, vocal harmony, vocal effect and vocoder messages.
#include "QV_EventDescribe_Chain.h"
#include "QV_OrganFlutes.h"

#include <algorithm>

namespace {
const char* const MasterEqTexts[0x33] = {"Yamaha Master EQ Type", "Yamaha Master EQ 1 - Gain", "Yamaha Master EQ 1 - Frequency", "Yamaha Master EQ 1 - Q", "Yamaha Master EQ 1 - Shape", "Yamaha Master EQ 2 - Gain", "Yamaha Master EQ 2 - Frequency", "Yamaha Master EQ 2 - Q", nullptr, "Yamaha Master EQ 3 - Gain", "Yamaha Master EQ 3 - Frequency", "Yamaha Master EQ 3 - Q", nullptr, "Yamaha Master EQ 4 - Gain", "Yamaha Master EQ 4 - Frequency", "Yamaha Master EQ 4 - Q", nullptr, "Yamaha Master EQ 5 - Gain", "Yamaha Master EQ 5 - Frequency", "Yamaha Master EQ 5 - Q", "Yamaha Master EQ 5 - Shape", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "Yamaha Master EQ 6 - Gain", "Yamaha Master EQ 6 - Frequency", "Yamaha Master EQ 6 - Q", nullptr, "Yamaha Master EQ 7 - Gain", "Yamaha Master EQ 7 - Frequency", "Yamaha Master EQ 7 - Q", nullptr, "Yamaha Master EQ 8 - Gain", "Yamaha Master EQ 8 - Frequency", "Yamaha Master EQ 8 - Q", nullptr, "Yamaha Master EQ 9 - Gain", "Yamaha Master EQ 9 - Frequency", "Yamaha Master EQ 9 - Q", nullptr, "Yamaha Master EQ 10 - Gain", "Yamaha Master EQ 10 - Frequency", "Yamaha Master EQ 10 - Q"};
const char* const MultiPartNames[0x78] = {"Element Reserve", "Bank Select MSB", "Bank Select LSB", "Program Number", "Rcv Channel", "Mono/Poly Mode", "Same Note...", nullptr, "Note Shift", "Detune 1st", "Detune 2nd", "Volume", "Velocity Sense Depth", "Velocity Sense Offset", "Pan", "Note Limit Low", "Note Limit High", "Dry Level", "Chorus Level", "Reverb Send", "Variation Send", "Vibrato Rate", "Vibrato Depth", "Vibrato Delay", "Filter Cutoff Freq", "Filter Resonance", "EG Attack Time", "EG Decay Time", "EG Release Time", "MW Pitch Control", "MW Low Pass Filter Control", "MW Amplitude Control", "MW LFO PMOD Depth", "MW LFO FMOD Depth", "MW LFO AMOD Depth", "Bend Pitch Control", "Bend Low Pass Filter Control", "Bend Amplitude Control", "Bend LFO PMOD Depth", "Bend LFO FMOD Depth", "Bend LFO AMOD Depth", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "Rcv Pitch Bend", "Rcv Ch After Touch", "Rcv Program Change", "Rcv Control Change", "Rcv Poly After Touch", "Rcv Note Message", "Rcv RPN", "Rcv NRPN", "Rcv Modulation", "Rcv Volume", "Rcv Pan", "Rcv Expression", "Rcv Hold1", "Rcv Portamento", "Rcv Sostenuto", "Rcv Soft Pedal", "Rcv Bank Select", "Scale Tuning C", "Scale Tuning C#", "Scale Tuning D", "Scale Tuning D#", "Scale Tuning E", "Scale Tuning F", "Scale Tuning F#", "Scale Tuning G", "Scale Tuning G#", "Scale Tuning A", "Scale Tuning A#", "Scale Tuning B", "CAT Pitch Control", "CAT Low Pass Filter Control", "CAT Amplitude Control", "CAT LFO PMOD Depth", "CAT LFO FMOD Depth", "CAT LFO AMOD Depth", "PAT Pitch Control", "PAT Low Pass Filter Control", "PAT Amplitude Control", "PAT LFO PMOD Depth", "PAT LFO FMOD Depth", "PAT LFO AMOD Depth", "AC1 Controller Number", "AC1 Pitch Control", "AC1 Low Pass Filter Control", "AC1 Amplitude Control", "AC1 LFO PMOD Depth", "AC1 LFO FMOD Depth", "AC1 LFO AMOD Depth", "AC2 Controller Number", "AC2 Pitch Control", "AC2 Low Pass Filter Control", "AC2 Amplitude Control", "AC2 LFO PMOD Depth", "AC2 LFO FMOD Depth", "AC2 LFO AMOD Depth", "Portamento Switch", "Portamento Time", "Pitch EG Initial Level", "Pitch EG Attack Time", "Pitch EG Release Level", "Pitch EG Release Time", "Velocity Limit Low", "Velocity Limit High", nullptr, nullptr, nullptr, "EQ Bass Gain", "EQ Treble Gain", nullptr, nullptr, "EQ Bass Frequency", "EQ Treble Frequency"};
const char* const PartModeNames[4] = {"Part Mode Normal", "Part Mode DRUMS", "Part Mode DRUMS1", "Part Mode DRUMS2"};
const char* const OffsetNames[6] = {"MW Offset Level Control", "Bend Offset Level Control", "CAT Offset Level Control", "PAT Offset Level Control", "AC1 Offset Level Control", "AC2 Offset Level Control"};
const char* const DrumNames[0x26] = {"Pitch Coarse", "Pitch Fine", "Level", "Alternate Group", "Pan", "Reverb Send", "Chorus Send", "Variation Send", "Key Assign", "Rcv Note Off", "Rcv Note On", "Low Pass Filter Cutoff Freq", "Low Pass Filter Resonance", "EG Attack Rate", "EG Decay1 Rate", "EG Decay2 Rate", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "EQ Bass Gain", "EQ Treble Gain", nullptr, nullptr, "EQ Bass Frequency", "EQ Treble Frequency"};

template <std::size_t N>
const char* NameAt(const char* const (&Names)[N], int Al)
{
    return Al >= 0 && Al < static_cast<int>(N) ? Names[Al] : nullptr;
}

template <std::size_t N>
QString NameOr(const char* const (&Names)[N], int Al, const char* Otherwise)
{
    const char* Name = NameAt(Names, Al);
    return QLatin1String(Name ? Name : Otherwise);
}
}

const char* XgMultiPartName(int Al)
{
    return NameAt(MultiPartNames, Al);
}

const char* XgOffsetName(int Al)
{
    return Al >= 0x40 ? NameAt(OffsetNames, Al - 0x40) : nullptr;
}

const char* XgDrumName(int Al)
{
    return NameAt(DrumNames, Al);
}

namespace {
void DescribeXgParts(const TSysexBytes& M, QString& Label)
{
    if (!M.Begins({0x43, 0x10, 0x4C}) || !M.Has(6))
        return;
    const int High = M.At(4), Mid = M.At(5), Al = M.At(6);
    if (High == 0x02 && Mid == 0x40)
        Label = NameOr(MasterEqTexts, Al, "Yamaha Master EQ - Not used");
    else if (High == 0x08) {
        if (Al != 0x07)
            Label = QStringLiteral("Yamaha MultiPart %1 - %2").arg(Mid + 1).arg(NameOr(MultiPartNames, Al, "Not Used"));
        else if (M.Has(7))
            Label = QStringLiteral("Yamaha MultiPart %1 - %2").arg(Mid + 1).arg(NameOr(PartModeNames, M.At(7), "Part Mode Normal"));
    } else if (High == 0x0A && XgOffsetName(Al))
        Label = QStringLiteral("Yamaha MultiPart %1 - %2").arg(Mid + 1).arg(QLatin1String(XgOffsetName(Al)));
    else if (High == 0x30 || High == 0x31)
        // The note number, never a note name.
        Label = QStringLiteral("Yamaha Drum%1 Note %2 - %3").arg(High - 0x2F).arg(Mid).arg(NameOr(DrumNames, Al, "Not Used"));
}

void DescribeOrganFlutes(const TSysexBytes& M, QString& Label)
{
    if (!M.Begins({0x43, 0x73, 0x01, 0x06, 0x0B, 0x00, 0x00, 0x01, 0x06}))
        return;
    // Byte 10 is the channel; the settings follow. Too short a message is a custom setting.
    Label = QStringLiteral("Yamaha Organ Flute Sx: Custom Setting");
    const std::string_view Settings = M.View().substr(std::min<std::size_t>(10, M.View().size()), 21);
    for (const TOrganFlutePreset& Preset : OrganFlutePresets())
        if (Settings == Preset.Settings)
            Label = QStringLiteral("Yamaha Organ Flute Sx: ") + Preset.Name;
}

QString VocalHarmonyName(int Al, int Data)
{
    static constexpr const char* Names[] = {
        "MW Insertion", "Bend Insertion", "Cat Insertion", "AC1 Insertion", "AC2 Insertion", nullptr, nullptr,
        "Harmony Channel", "Melody Channel", "Lead Output Level", "Harmony Output Level",
        "Lead Vocal Effect Dry Level", "Harmony Vocal Effect Dry Level", "Lead Vocal Effect Send Level",
        "Harmony Vocal Effect Send Level"};
    if (Al == 0x00)
        return QStringLiteral("Effect Type");
    if (Al >= 0x02 && Al <= 0x0B)
        return QStringLiteral("Parameter %1").arg(Al - 0x01);
    if (Al == 0x0C)
        return Data < 0 ? QString() : Data == 0x40 ? QStringLiteral("Switched On") : QStringLiteral("Switched Off");
    if (Al >= 0x0D && Al <= 0x1B && Names[Al - 0x0D])
        return QLatin1String(Names[Al - 0x0D]);
    if (Al >= 0x20 && Al <= 0x45)
        return QStringLiteral("Parameter %1").arg(Al - 0x15);
    return {};
}

QString VocalEffectName(int Al, int Data)
{
    if (Al == 0x60)
        return QStringLiteral("Effect Type");
    if (Al >= 0x62 && Al <= 0x74 && Al % 2 == 0)
        return QStringLiteral("Parameter %1").arg((Al - 0x60) / 2);
    if (Al == 0x76)
        return Data < 0 ? QString() : Data == 0x00 ? QStringLiteral("Switched Off") : QStringLiteral("Switched On");
    if (Al == 0x77)
        return QStringLiteral("Output Level");
    if (Al >= 0x7A && Al <= 0x7F)
        return QStringLiteral("Parameter %1").arg(Al - 0x6F);
    return {};
}

}

QString XgVocalBlockLabel(int Al, int Data)
{
    const QString Harmony = VocalHarmonyName(Al, Data);
    if (!Harmony.isEmpty())
        return QStringLiteral("Yamaha Vocal Harmony - ") + Harmony;
    const QString Effect = VocalEffectName(Al, Data);
    return Effect.isEmpty() ? QString() : QStringLiteral("Yamaha Vocal Effect - ") + Effect;
}

void DescribeVocalMessages(const TSysexBytes& M, QString& Label)
{
    if (M.Begins({0x43, 0x73, 0x01, 0x11, 0x00, 0x50, 0x10})) {
        static constexpr const char* Parts[] = {"Off", "Upper", "Lower"};
        const int Data = M.At(8);
        if (Data >= 0 && Data <= 2)
            Label = QStringLiteral("Yamaha Vocal Harmony - Vocoder Part ") + QLatin1String(Parts[Data]);
    }
    if (M.Begins({0x43, 0x10, 0x4C, 0x10, 0x00, 0x12}))
        Label = QStringLiteral("Yamaha Vocal Harmony - Chorus");
    if (M.Begins({0x43, 0x10, 0x4C, 0x10, 0x00, 0x13}))
        Label = QStringLiteral("Yamaha Vocal Harmony - Reverb");
}

void DescribeYamahaControl(const TSysexBytes& M, QString& Label)
{
    if (M.Begins({0x43, 0x73, 0x01, 0x1F}))
        Label = QStringLiteral("_Yamaha Guide Control");
    if (M.Begins({0x43, 0x73, 0x01, 0x50}))
        Label = QStringLiteral("_Yamaha Score Control");
    if (M.Begins({0x43, 0x73, 0x01, 0x51}))
        Label = QStringLiteral("_Yamaha Style Control");
}

void DescribeSysexYamaha(const TSysexBytes& M, QString& Label)
{
    DescribeXgParts(M, Label);
    DescribeOrganFlutes(M, Label);
    DescribeYamahaControl(M, Label);
    if (M.Begins({0x43, 0x10, 0x4C, 0x04, 0x00}) && M.Has(6)) {
        const QString Vocal = XgVocalBlockLabel(M.At(6), M.At(7));
        if (!Vocal.isEmpty())
            Label = Vocal;
    }
    DescribeVocalMessages(M, Label);
}
