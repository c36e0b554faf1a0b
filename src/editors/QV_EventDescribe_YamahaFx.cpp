// XG effect blocks: reverb, chorus, variation and insertion blocks, and the Genos2's ambient drums.
#include "QV_EventDescribe.h"
#include "QV_EventDescribe_Chain.h"

namespace {
// Parameters 1-10 at Count addresses Step apart from First: the number, or 0 off the grid.
int ParameterAt(int Address, int First, int Step)
{
    if (Address < First || (Address - First) % Step != 0)
        return 0;
    const int N = (Address - First) / Step + 1;
    return N <= 10 ? N : 0;
}

// Parameters 11-16 at six consecutive addresses from First.
int UpperParameterAt(int Address, int First)
{
    return Address >= First && Address < First + 6 ? Address - First + 11 : 0;
}

QString ParameterName(int N)
{
    return QStringLiteral("Parameter %1").arg(N);
}

}

QString XgReverbName(int Al)
{
    if (Al == 0x00)
        return QStringLiteral("Effect Type");
    if (Al == 0x0C)
        return QStringLiteral("Return");
    if (Al == 0x0D)
        return QStringLiteral("Panorama");
    if (const int N = ParameterAt(Al, 0x02, 1))
        return ParameterName(N);
    if (const int N = UpperParameterAt(Al, 0x10))
        return ParameterName(N);
    return {};
}

QString XgChorusName(int Al)
{
    switch (Al) {
    case 0x20: return QStringLiteral("Effect Type");
    case 0x2C: return QStringLiteral("Return");
    case 0x2D: return QStringLiteral("Pan");
    case 0x2E: return QStringLiteral("Send Chorus To Reverb");
    default: break;
    }
    if (const int N = ParameterAt(Al, 0x22, 1))
        return ParameterName(N);
    if (const int N = UpperParameterAt(Al, 0x30))
        return ParameterName(N);
    return {};
}

QString XgVariationName(int Al, bool CapitalCat)
{
    static constexpr const char* Names[] = {"Variation Return", "Variation Pan",  "Send Variation To Reverb",
                                            "Send Variation To Chorus", "Variation Connection", "Part Number",
                                            "MW Variation", "Bend Variation", "Cat Variation",
                                            "AC1 Variation", "AC2 Variation"};
    if (Al == 0x40)
        return QStringLiteral("Effect Type");
    if (CapitalCat && Al == 0x5E)
        return QStringLiteral("CAT Variation");
    if (Al >= 0x56 && Al <= 0x60)
        return QLatin1String(Names[Al - 0x56]);
    if (const int N = ParameterAt(Al, 0x42, 2))
        return ParameterName(N);
    if (const int N = UpperParameterAt(Al, 0x70))
        return ParameterName(N);
    return {};
}

QString XgInsertionName(int Al, bool CapitalCat)
{
    static constexpr const char* Names[] = {"Part Number",    "MW Insertion",  "Bend Insertion",
                                            "Cat Insertion",  "AC1 Insertion", "AC2 Insertion"};
    if (Al == 0x00)
        return QStringLiteral("Effect Type");
    if (CapitalCat && Al == 0x0F)
        return QStringLiteral("CAT Insertion");
    if (Al >= 0x0C && Al <= 0x11)
        return QLatin1String(Names[Al - 0x0C]);
    // Parameters 1-10 have two addresses each: 02-0B and the even ones from 30.
    if (const int N = ParameterAt(Al, 0x02, 1))
        return ParameterName(N);
    if (const int N = ParameterAt(Al, 0x30, 2))
        return ParameterName(N);
    if (const int N = UpperParameterAt(Al, 0x20))
        return ParameterName(N);
    return {};
}

// The arrangers from the Genos on call the variation block Variation and have 20 insertion blocks.
bool IsGenosFamily(int Model)
{
    return Model == 87 || Model == 97 || Model == 106 || Model == 108;
}

void DescribeAmbientDrums(const TSysexBytes& M, int Model, QString& Label)
{
    if (Model == 106 && M.Begins({0x43, 0x10, 0x4C, 0x0A}) && M.Size() >= 8 && M.At(5) <= 0x0F)
        Label = QStringLiteral("Yamaha Ambient Drums Depth - Ch.%1").arg(M.At(5) + 1);
}

namespace {
void Name(const QString& Block, const QString& Parameter, QString& Label)
{
    if (!Parameter.isEmpty())
        Label = Block + QStringLiteral(" - ") + Parameter;
}
}

void DescribeSysexYamahaFx(const TSysexBytes& M, const TDescribeSettings& Settings, QString& Label)
{
    if (!M.Begins({0x43, 0x10, 0x4C}))
        return;
    const int Al = M.At(6);
    if (M.Begins({0x43, 0x10, 0x4C, 0x02, 0x01})) {
        if (Al >= 0x00 && Al <= 0x15)
            Name(QStringLiteral("Yamaha Reverb"), XgReverbName(Al), Label);
        else if (Al >= 0x20 && Al <= 0x35)
            Name(QStringLiteral("Yamaha Chorus"), XgChorusName(Al), Label);
        else if (Al >= 0x40 && Al <= 0x75)
            Name(IsGenosFamily(Settings.FirstPortModel) ? QStringLiteral("Yamaha Variation") : QStringLiteral("Yamaha DSP1"),
                 XgVariationName(Al, false), Label);
    }
    DescribeAmbientDrums(M, Settings.FirstPortModel, Label);
    if (M.At(4) == 0x03 && M.Has(6)) {
        const int Block = M.At(5);
        const bool Twenty = IsGenosFamily(Settings.FirstPortModel);
        if (Block <= (Twenty ? 0x13 : 0x05))
            Name(QStringLiteral("Yamaha DSP%1").arg(Block + (Twenty ? 1 : 2)), XgInsertionName(Al, false), Label);
    }
}
