// The chain's first links: universal messages, the makers, the resets and the Ketron, Korg Pa,
// Limex, Roland GS, BK-9 and Integra-7 messages.
#include "QV_EventDescribe_Chain.h"

#include <array>

namespace {
// GS part block 40 1n: n = 0 is the drum part 10, 1-9 parts 1-9, A-F parts 11-16.
int GsPart(int AddressMid)
{
    const int N = AddressMid & 0x0F;
    return N == 0 ? 10 : N <= 9 ? N : N + 1;
}

// Rhythm mode of a GS part (address 40 1n 15); nothing when the data byte is missing.
void PartMode(const TSysexBytes& M, const char* Maker, QString& Label)
{
    if (M.At(7) != 0x15 || !M.Has(8))
        return;
    const int Mode = M.At(8);
    const char* Suffix = Mode == 1 ? ": Drum MAP1" : Mode == 2 ? ": Drum MAP2" : ": Voice";
    Label = QStringLiteral("%1 Part %2%3").arg(QLatin1String(Maker)).arg(GsPart(M.At(6))).arg(QLatin1String(Suffix));
}

void RolandInsertion(const TSysexBytes& M, QString& Label)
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

constexpr std::array<const char*, 8> PartEqNames = {" EQ Switch",   " EQ Low Freq",  " EQ Low Gain",
                                                    " EQ Mid Freq", " EQ Mid Gain",  " EQ Mid Q",
                                                    " EQ High Freq", " EQ High Gain"};

// Part EQ parameter Index (0-7) of Part, or nothing.
void PartEq(const char* Model, int Part, int Index, QString& Label)
{
    if (Index >= 0 && Index < static_cast<int>(PartEqNames.size()))
        Label = QStringLiteral("Roland %1 Part %2%3")
                    .arg(QLatin1String(Model))
                    .arg(Part)
                    .arg(QLatin1String(PartEqNames[static_cast<std::size_t>(Index)]));
}

void RolandBk9(const TSysexBytes& M, QString& Label)
{
    if (!M.Begins({0x41, 0x10, 0x00, 0x00, 0x54, 0x12, 0x18, 0x00}))
        return;
    const int Block = M.At(9);
    if (Block >= 0x20 && Block <= 0x2F && M.Has(10))
        PartEq("BK-9", Block - 0x1F, M.At(10) - 0x44, Label);
}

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
        static constexpr std::array<const char*, 12> Outputs = {
            " to Stereo Output A", " to Stereo Output B", " to Stereo Output C", " to Stereo Output D",
            " to Mono Output 1",   " to Mono Output 2",   " to Mono Output 3",   " to Mono Output 4",
            " to Mono Output 5",   " to Mono Output 6",   " to Mono Output 7",   " to Mono Output 8"};
        const int Output = M.At(11);
        if (Output >= 0 && Output < static_cast<int>(Outputs.size()))
            Label = QStringLiteral("Roland Integra-7 Part %1%2")
                        .arg(Block - 0x1F)
                        .arg(QLatin1String(Outputs[static_cast<std::size_t>(Output)]));
    } else if (Block >= 0x50 && Block <= 0x5F && M.Has(10))
        PartEq("Integra-7", Block - 0x4F, Parameter, Label);
}
}

void DescribeSysexMakers(const TSysexBytes& M, QString& Label)
{
    struct TPrefix
    {
        std::initializer_list<std::uint8_t> Bytes;
        const char* Label;
    };
    static const TPrefix Makers[] = {
        {{0x26}, "Ketron Sysex"},
        {{0x42, 0x7F, 0x60, 0x00}, "Korg Sysex"},
        {{0x7F, 0x7F, 0x04, 0x04}, "Master Coarse Tuning"},
        {{0x7F, 0x7F, 0x04, 0x03}, "Master Fine Tuning"},
        {{0x7F, 0x7F, 0x04, 0x01}, "Master Volume"},
        {{0x41, 0x10, 0x42, 0x12}, "Roland Sysex"},
        {{0x41, 0x10, 0x45, 0x12}, "Roland Display Sysex"},
        {{0x50, 0x2C, 0x20}, "Technics Sysex"},
        {{0x43, 0x10, 0x4C, 0x00}, "Yamaha Sysex"},
    };
    for (const TPrefix& P : Makers)
        if (M.Begins(P.Bytes))
            Label = QLatin1String(P.Label);

    static const TPrefix Whole[] = {
        {{0x7E, 0x7F, 0x09, 0x01, 0xF7}, "GM System On"},
        {{0x7E, 0x7F, 0x09, 0x02, 0xF7}, "GM System Off"},
        {{0x7E, 0x7F, 0x09, 0x03, 0xF7}, "GM2 System On"},
        {{0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7}, "Roland GS Reset"},
        {{0x26, 0x7B, 0x0E, 0x00, 0x01, 0xF7}, "Ketron Global GM Reset"},
        {{0x50, 0x2C, 0x20, 0x7E, 0x1F, 0x00, 0x00, 0x7F, 0x00, 0xF7}, "Technics NX Sound On"},
        {{0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7}, "XG System On"},
    };
    for (const TPrefix& P : Whole)
        if (M.Is(P.Bytes))
            Label = QLatin1String(P.Label);

    if (M.Begins({0x26, 0x7B, 0x0F, 0x00}) && M.Size() >= 6)
        Label = QStringLiteral("Ketron Part %1: %2")
                    .arg(M.At(5) + 1)
                    .arg(M.At(6) != 0 ? QStringLiteral("Rhythm part") : QStringLiteral("Voice part"));
    if (M.Begins({0x42, 0x7F, 0x60, 0x00, 0x01, 0x00, 0x10, 0x00}) && M.Size() >= 10)
        Label = QStringLiteral("Korg Pa - Part EQ for Channel %1").arg(M.At(9) + 1);
    if (M.Begins({0x41, 0x00, 0x42, 0x12, 0x40}))
        PartMode(M, "Limex", Label);
    if (M.Begins({0x41, 0x10, 0x42, 0x12, 0x40, 0x01, 0x52}))
        Label = QStringLiteral("Roland Delay-Time Sysex");
    if (M.Begins({0x41, 0x10, 0x42, 0x12, 0x40}))
        PartMode(M, "Roland", Label);
    RolandInsertion(M, Label);
    RolandBk9(M, Label);
    RolandIntegra7(M, Label);
}
