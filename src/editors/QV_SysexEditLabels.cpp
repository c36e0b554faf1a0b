#include "editors/QV_SysexEditLabels.h"

#include "editors/QV_EventDescribe_Chain.h"
#include "song/QV_SaveSupport.h"

#include <array>
#include <string>

// The chain shares the describer's links and name tables where both name a message alike; it differs
// where the list editor has always named it otherwise (the Ketron sound part, the multi-part mode,
// "CAT" in capitals, the variation block), and every test that reads a byte past its pattern first
// makes sure the byte is there.

namespace {
constexpr int PatternCount = 78;

const std::array<std::string, PatternCount>& Patterns()
{
    static const std::array<std::string, PatternCount> Table = [] {
        std::array<std::string, PatternCount> T;
        for (const QList<QByteArray>& Cells : ReadDataRows(QStringLiteral(":/editors/data/SysexLabelPatterns.txt"), 2)) {
            bool Ok = false;
            const int Index = Cells[0].toInt(&Ok);
            if (Ok && Index >= 0 && Index < PatternCount)
                T[static_cast<std::size_t>(Index)] = QByteArray::fromHex(Cells[1]).toStdString();
        }
        return T;
    }();
    return Table;
}

// data[K] counted from the maker ID at 0, as the list editor counts; -1 past the end.
int Data(const TSysexBytes& M, int K)
{
    return M.At(K + 1);
}

bool Begins(const TSysexBytes& M, int Pattern)
{
    return M.Begins(SysexLabelPattern(Pattern));
}

// Makers, resets, Ketron, Korg Pa, Limex, Roland GS, BK-9 and Integra-7, Motif ES and XS.
void NameMakersAndMotif(const TSysexBytes& M, QString& Label)
{
    DescribeSysexGeneral(M, Label);
    if (Begins(M, 26) && M.Size() >= 6)
        Label = QStringLiteral("Ketron Part %1: %2")
                    .arg(Data(M, 4) + 1)
                    .arg(Data(M, 5) == 0 ? QStringLiteral("Sound part") : QStringLiteral("Rhythm part"));
    DescribeKorgPaPartEq(M, Label);
    if (Begins(M, 31))
        DescribeGsPartMode(M, "Limex", Label);
    if (Begins(M, 37))
        Label = QStringLiteral("Roland Delay-Time Sysex");
    if (Begins(M, 39))
        DescribeGsPartMode(M, "Roland", Label);
    DescribeRolandInsertion(M, Label);
    DescribeRolandBk9(M, Label);
    // Unlike the list view, the Integra-7 tests look at the block byte alone (the output at byte 10).
    if (Begins(M, 44) && M.Size() > 8) {
        const int Block = Data(M, 8);
        if (Block == 0x04)
            Label = QStringLiteral("Roland Integra-7 Common Chorus Level");
        if (Block == 0x06)
            Label = QStringLiteral("Roland Integra-7 Common Reverb Level");
        if (Block >= 0x20 && Block <= 0x2F)
            if (const char* Output = Integra7OutputSuffix(Data(M, 10)))
                Label = QStringLiteral("Roland Integra-7 Part %1%2").arg(Block - 0x1F).arg(QLatin1String(Output));
        if (Block >= 0x50 && Block <= 0x5F && M.Size() > 9)
            DescribeRolandPartEq("Integra-7", Block - 0x4F, Data(M, 9), Label);
    }
    // Motif ES and XS parameter changes carry at least one value byte; the XF is not named here.
    if (M.Size() >= 8) {
        DescribeSysexMotifModel(M, 0x00, Label);
        DescribeSysexMotifModel(M, 0x03, Label);
    }
}

void Name(const QString& Block, const QString& Parameter, QString& Label)
{
    if (!Parameter.isEmpty())
        Label = Block + QStringLiteral(" - ") + Parameter;
}

// XG reverb, chorus and variation (block 02 01), the Genos2's ambient drums.
void NameXgEffects(const TSysexBytes& M, int MainInstrument, QString& Label)
{
    const int Al = Data(M, 5);
    // Reverb and chorus only with a single value byte.
    if (Begins(M, 64) && M.Size() == 8)
        Name(QStringLiteral("Yamaha Reverb"), XgReverbName(Al), Label);
    if (Begins(M, 50) && M.Size() == 8)
        Name(QStringLiteral("Yamaha Chorus"), XgChorusName(Al), Label);
    if (Begins(M, 69) && M.Size() >= 8) {
        static constexpr const char* Fixed[] = {"Return",          "Pan",           "Send To Reverb",   "Send To Chorus",
                                                "Connection",      "Part Number",   "MW ControlDepth",  "Bend ControlDepth",
                                                "CAT ControlDepth", "AC1 ControlDepth", "AC2 ControlDepth"};
        Name(QStringLiteral("Yamaha Variation"),
             Al >= 0x56 && Al <= 0x60 ? QLatin1String(Fixed[Al - 0x56]) : XgVariationName(Al, true), Label);
    }
    DescribeAmbientDrums(M, MainInstrument, Label);
}

// Insertion blocks: twenty named "Genos DSP" on the Genos family; elsewhere the variation block is
// DSP1 and the first six insertion blocks DSP2-DSP7.
void NameDspBlocks(const TSysexBytes& M, int MainInstrument, QString& Label)
{
    if (M.Size() < 8)
        return;
    const int Al = Data(M, 5);
    if (IsGenosFamily(MainInstrument)) {
        for (int N = 1; N <= 20; ++N)
            if (Begins(M, N - 1))
                Name(QStringLiteral("Yamaha Genos DSP%1").arg(N), XgInsertionName(Al, true), Label);
        return;
    }
    if (Begins(M, 53))
        Name(QStringLiteral("Yamaha DSP1"), XgVariationName(Al, true), Label);
    for (int N = 2; N <= 7; ++N)
        if (Begins(M, 54 + N - 2))
            Name(QStringLiteral("Yamaha DSP%1").arg(N), XgInsertionName(Al, true), Label);
}

// XG multi part, offsets and drum setups; control, vocal harmony and vocoder messages; the Motif
// insertion part switches once more at any length.
void NameYamahaParts(const TSysexBytes& M, QString& Label)
{
    const int Mid = Data(M, 4), Al = Data(M, 5);
    if (Begins(M, 61) && M.Size() >= 8) {
        const QString Part = QStringLiteral("Yamaha MultiPart %1 - ").arg(Mid + 1);
        if (Al == 0x07) {
            // The list editor's order: 01 is DRUMS1 and 02 DRUM.
            const int Mode = Data(M, 6);
            Label = Part + (Mode == 0x01   ? QStringLiteral("Part Mode DRUMS1")
                            : Mode == 0x02 ? QStringLiteral("Part Mode DRUM")
                            : Mode == 0x03 ? QStringLiteral("Part Mode DRUMS2")
                                           : QStringLiteral("Part Mode Normal"));
        } else if (const char* Suffix = XgMultiPartName(Al))
            Label = Part + QLatin1String(Suffix);
    }
    if (Begins(M, 62) && M.Size() >= 8)
        if (const char* Suffix = XgOffsetName(Al))
            Label = QStringLiteral("Yamaha MultiPart %1 - %2").arg(Mid + 1).arg(QLatin1String(Suffix));
    for (const int Drum : {1, 2})
        if (Begins(M, Drum == 1 ? 51 : 52) && M.Size() >= 8) {
            const char* Suffix = XgDrumName(Al);
            Label = QStringLiteral("Yamaha Drum%1 Note %2 - %3")
                        .arg(Drum)
                        .arg(Mid)
                        .arg(QLatin1String(Suffix ? Suffix : "Not Used"));
        }
    DescribeYamahaControl(M, Label);
    if (Begins(M, 73) && M.Size() >= 8) {
        const QString Vocal = XgVocalBlockLabel(Al, Data(M, 6));
        if (!Vocal.isEmpty())
            Label = Vocal;
    }
    DescribeVocalMessages(M, Label);
    if (Begins(M, 75))
        Label = QStringLiteral("Yamaha Motif ES Insertion Part SW");
    if (Begins(M, 77))
        Label = QStringLiteral("Yamaha Motif XS Insertion Part SW");
}
}

QString SysexEditLabel(std::string_view Meta, int MainInstrument, const QString& Label)
{
    // Every test sees the message; a later one that recognises it replaces the label.
    const TSysexBytes M(Meta);
    QString Result = Label;
    NameMakersAndMotif(M, Result);
    NameXgEffects(M, MainInstrument, Result);
    NameDspBlocks(M, MainInstrument, Result);
    NameYamahaParts(M, Result);
    return Result;
}

std::string_view SysexLabelPattern(int Index)
{
    return Index >= 0 && Index < PatternCount ? std::string_view(Patterns()[static_cast<std::size_t>(Index)])
                                              : std::string_view();
}
