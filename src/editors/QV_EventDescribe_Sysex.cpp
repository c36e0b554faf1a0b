// The chain's first links: universal messages, the makers, the resets and the Ketron, Korg Pa,
// Limex, Roland GS, BK-9 and Integra-7 messages.
#include "QV_EventDescribe_Chain.h"
#include "QV_SysexEditLabels.h"

#include <array>

namespace {
// GS part block 40 1n: n = 0 is the drum part 10, 1-9 parts 1-9, A-F parts 11-16.
int GsPart(int AddressMid)
{
    const int N = AddressMid & 0x0F;
    return N == 0 ? 10 : N <= 9 ? N : N + 1;
}
}

// Nothing when the data byte is missing.
void DescribeGsPartMode(const TSysexBytes& M, const char* Maker, QString& Label)
{
    if (M.At(7) != 0x15 || !M.Has(8))
        return;
    const int Mode = M.At(8);
    const char* Suffix = Mode == 1 ? ": Drum MAP1" : Mode == 2 ? ": Drum MAP2" : ": Voice";
    Label = QStringLiteral("%1 Part %2%3").arg(QLatin1String(Maker)).arg(GsPart(M.At(6))).arg(QLatin1String(Suffix));
}

void DescribeRolandInsertion(const TSysexBytes& M, QString& Label)
{
    if (!M.Begins({0x41, 0x10, 0x42, 0x12, 0x40}))
        return;
    // Switched on for a part, whichever part block 40-4F the message addresses.
    if ((M.At(6) & 0xF0) == 0x40 && M.At(7) == 0x22 && M.At(8) == 0x01)
        Label = QStringLiteral("Roland Insert EFX - On");
    if (M.Begins({0x41, 0x10, 0x42, 0x12, 0x40, 0x03, 0x00}) && M.At(8) == 0x01) {
        switch (M.At(9)) {
        case 0x10: Label = QStringLiteral("Roland Insert EFX - Overdrive"); break;
        case 0x11: Label = QStringLiteral("Roland Insert EFX - Distorsion"); break;
        case 0x21: Label = QStringLiteral("Roland Insert EFX - Auto Wah"); break;
        case 0x22: Label = QStringLiteral("Roland Insert EFX - Rotary"); break;
        default: break;
        }
    }
    if (M.At(6) != 0x03)
        return;
    const int Address = M.At(7);
    if (Address >= 0x03 && Address <= 0x16) {
        Label = QStringLiteral("Roland Insert EFX Parameter %1").arg(Address - 2);
        return;
    }
    static constexpr std::array<const char*, 9> Names = {
        "Roland Insert EFX - Send Level to Reverb", "Roland Insert EFX - Send Level to Chorus",
        "Roland Insert EFX - Send Level to Delay",  nullptr,
        "Roland Insert EFX - Control Source 1",     "Roland Insert EFX - Control Depth 1",
        "Roland Insert EFX - Control Source 2",     "Roland Insert EFX - Control Depth 2",
        "Roland Insert EFX - Send EQ Switch"};
    if (Address >= 0x17 && Address <= 0x1F && Names[static_cast<std::size_t>(Address - 0x17)])
        Label = QLatin1String(Names[static_cast<std::size_t>(Address - 0x17)]);
}

namespace {
constexpr std::array<const char*, 8> PartEqNames = {" EQ Switch",   " EQ Low Freq",  " EQ Low Gain",
                                                    " EQ Mid Freq", " EQ Mid Gain",  " EQ Mid Q",
                                                    " EQ High Freq", " EQ High Gain"};
}

void DescribeRolandPartEq(const char* Model, int Part, int Index, QString& Label)
{
    if (Index >= 0 && Index < static_cast<int>(PartEqNames.size()))
        Label = QStringLiteral("Roland %1 Part %2%3")
                    .arg(QLatin1String(Model))
                    .arg(Part)
                    .arg(QLatin1String(PartEqNames[static_cast<std::size_t>(Index)]));
}

void DescribeRolandBk9(const TSysexBytes& M, QString& Label)
{
    if (!M.Begins({0x41, 0x10, 0x00, 0x00, 0x54, 0x12, 0x18, 0x00}))
        return;
    const int Block = M.At(9);
    if (Block >= 0x20 && Block <= 0x2F && M.Has(10))
        DescribeRolandPartEq("BK-9", Block - 0x1F, M.At(10) - 0x44, Label);
}

const char* Integra7OutputSuffix(int Output)
{
    static constexpr std::array<const char*, 12> Outputs = {
        " to Stereo Output A", " to Stereo Output B", " to Stereo Output C", " to Stereo Output D",
        " to Mono Output 1",   " to Mono Output 2",   " to Mono Output 3",   " to Mono Output 4",
        " to Mono Output 5",   " to Mono Output 6",   " to Mono Output 7",   " to Mono Output 8"};
    return Output >= 0 && Output < static_cast<int>(Outputs.size()) ? Outputs[static_cast<std::size_t>(Output)] : nullptr;
}

namespace {
// The parameter byte (10) is required too: the chorus and reverb blocks and the part block hold
// other parameters, which must not be named as the levels or the output.
void RolandIntegra7(const TSysexBytes& M, QString& Label)
{
    if (!M.Begins({0x41, 0x10, 0x00, 0x00, 0x64, 0x12, 0x18, 0x00}))
        return;
    const int Block = M.At(9);
    const int Parameter = M.At(10);
    if (Block == 0x04 && Parameter == 0x01)
        Label = QStringLiteral("Roland Integra-7 Common Chorus Level");
    else if (Block == 0x06 && Parameter == 0x01)
        Label = QStringLiteral("Roland Integra-7 Common Reverb Level");
    else if (Block >= 0x20 && Block <= 0x2F && Parameter == 0x29) {
        if (const char* Output = Integra7OutputSuffix(M.At(11)))
            Label = QStringLiteral("Roland Integra-7 Part %1%2").arg(Block - 0x1F).arg(QLatin1String(Output));
    } else if (Block >= 0x50 && Block <= 0x5F && M.Has(10))
        DescribeRolandPartEq("Integra-7", Block - 0x4F, Parameter, Label);
}
}

void DescribeSysexGeneral(const TSysexBytes& M, QString& Label)
{
    struct TPattern
    {
        int Index;   // into the list editor's recognition patterns
        const char* Label;
    };
    static constexpr TPattern Makers[] = {
        {28, "Ketron Sysex"},       {30, "Korg Sysex"},           {32, "Master Coarse Tuning"},
        {33, "Master Fine Tuning"}, {34, "Master Volume"},        {45, "Roland Sysex"},
        {38, "Roland Display Sysex"}, {47, "Technics Sysex"},     {49, "Yamaha Sysex"},
    };
    for (const TPattern& P : Makers)
        if (M.Begins(SysexLabelPattern(P.Index)))
            Label = QLatin1String(P.Label);

    static constexpr TPattern Whole[] = {
        {22, "GM System On"},    {23, "GM System Off"},          {24, "GM2 System On"},
        {25, "Roland GS Reset"}, {27, "Ketron Global GM Reset"}, {46, "Technics NX Sound On"},
        {48, "XG System On"},
    };
    for (const TPattern& P : Whole)
        if (M.Is(SysexLabelPattern(P.Index)))
            Label = QLatin1String(P.Label);
}

void DescribeKorgPaPartEq(const TSysexBytes& M, QString& Label)
{
    if (M.Begins({0x42, 0x7F, 0x60, 0x00, 0x01, 0x00, 0x10, 0x00}) && M.Size() >= 10)
        Label = QStringLiteral("Korg Pa - Part EQ for Channel %1").arg(M.At(9) + 1);
}

void DescribeSysexMakers(const TSysexBytes& M, QString& Label)
{
    DescribeSysexGeneral(M, Label);
    if (M.Begins({0x26, 0x7B, 0x0F, 0x00}) && M.Size() >= 6)
        Label = QStringLiteral("Ketron Part %1: %2")
                    .arg(M.At(5) + 1)
                    .arg(M.At(6) != 0 ? QStringLiteral("Rhythm part") : QStringLiteral("Voice part"));
    DescribeKorgPaPartEq(M, Label);
    if (M.Begins({0x41, 0x00, 0x42, 0x12, 0x40}))
        DescribeGsPartMode(M, "Limex", Label);
    if (M.Begins({0x41, 0x10, 0x42, 0x12, 0x40, 0x01, 0x52}))
        Label = QStringLiteral("Roland Delay-Time Sysex");
    if (M.Begins({0x41, 0x10, 0x42, 0x12, 0x40}))
        DescribeGsPartMode(M, "Roland", Label);
    DescribeRolandInsertion(M, Label);
    DescribeRolandBk9(M, Label);
    RolandIntegra7(M, Label);
}
