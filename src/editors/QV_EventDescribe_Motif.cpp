// Parameter changes of the Motif ES, XF and XS: effect blocks, master EQ, insertion and part settings.
#include "QV_EventDescribe_Chain.h"

#include <algorithm>
#include <array>

namespace {
enum class TMotifBlock { Reverb, Chorus, MasterFx, Insert };

struct TMotifModel
{
    std::uint8_t Id;      // byte 4 of the message
    const char* Name;
    bool Es;              // the ES lays out its addresses differently and has no insertion blocks
};

constexpr std::array<TMotifModel, 3> Models = {{{0x00, "ES", true}, {0x12, "XF", false}, {0x03, "XS", false}}};

// Parameter label of an effect block by address low, or empty.
QString EffectLabel(TMotifBlock Block, int Address, bool Es)
{
    if (Address == 0x00)
        return QStringLiteral("Effect Type");
    // The ES puts parameter n at 2n; the XF and XS have a template at 02 and parameter n at 2n + 1.
    const int First = Es ? 0x02 : 0x03;
    if (Address >= First && Address <= First + 30 && (Address - First) % 2 == 0)
        return QStringLiteral("Parameter %1").arg((Address - First) / 2 + 1);
    if (!Es && Address == 0x02)
        return QStringLiteral("Template");
    if (Block == TMotifBlock::Insert)
        return {};
    const int Last = Es ? 0x22 : 0x23;   // the ES's last labels sit one address lower
    if (Address == Last)
        return Block == TMotifBlock::MasterFx ? QStringLiteral("On/Off") : QStringLiteral("Return");
    if (Address == Last + 1 && Block != TMotifBlock::MasterFx)
        return QStringLiteral("Pan");
    if (Address == Last + 2 && Block == TMotifBlock::Chorus)
        return QStringLiteral("Send Chorus To Reverb");
    return {};
}

QString MasterEqLabel(int Address)
{
    if (Address < 0 || Address > 0x13)
        return {};
    const int Band = Address / 4 + 1;
    switch (Address % 4) {
    // The band 3 gain label ends with a blank; users may match the text as it stands.
    case 0: return Band == 3 ? QStringLiteral("3 Gain ") : QStringLiteral("%1 Gain").arg(Band);
    case 1: return QStringLiteral("%1 Frequency").arg(Band);
    case 2: return QStringLiteral("%1 Q").arg(Band);
    default: return Band == 1 || Band == 5 ? QStringLiteral("%1 Shape").arg(Band) : QString();
    }
}

// Any value the model does not list, a missing data byte included, is the main output.
QString OutputDestination(int Data, bool Es)
{
    if (Es) {
        switch (Data) {
        case 0x08: return QStringLiteral("asn1&2");
        case 0x09: return QStringLiteral("asn3&4");
        case 0x40: return QStringLiteral("asn1");
        case 0x41: return QStringLiteral("asn2");
        case 0x42: return QStringLiteral("asn3");
        case 0x43: return QStringLiteral("asn4");
        default: return QStringLiteral("L&R");
        }
    }
    if (Data == 0x08)
        return QStringLiteral("asnL&R");
    if (Data >= 0x09 && Data <= 0x0F)
        return QStringLiteral("mLAN%1&%2").arg(2 * (Data - 0x09) + 1).arg(2 * (Data - 0x09) + 2);
    if (Data == 0x40)
        return QStringLiteral("asnL");
    if (Data == 0x41)
        return QStringLiteral("asnR");
    if (Data >= 0x42 && Data <= 0x4F)
        return QStringLiteral("mLAN%1").arg(Data - 0x41);
    return QStringLiteral("L&R");
}

QString PartLabel(const TSysexBytes& M, bool Es)
{
    const int Address = M.At(7);
    if (Address == (Es ? 0x1E : 0x1F))
        return QStringLiteral("Output Select to ") + OutputDestination(M.At(8), Es);
    struct TPartAddress
    {
        int Es, XfXs;
        const char* EsName;
        const char* XfXsName;
    };
    static constexpr TPartAddress Addresses[] = {
        {0x2E, 0x31, "EQ Low Frequency", "EQ Bass Frequency"},
        {0x30, 0x33, "EQ Low Gain", "EQ Bass Gain"},
        {0x32, 0x35, "EQ Mid Frequency", "EQ Mid Frequency"},
        {0x34, 0x37, "EQ Mid Gain", "EQ Mid Gain"},
        {0x35, 0x38, "EQ Mid Q", "EQ Mid Q"},
        {0x36, 0x39, "EQ High Frequency", "EQ High Frequency"},
        {0x38, 0x3B, "EQ High Gain", "EQ High Gain"},
    };
    for (const TPartAddress& A : Addresses)
        if (Address == (Es ? A.Es : A.XfXs))
            return QLatin1String(Es ? A.EsName : A.XfXsName);
    return {};
}
}

void DescribeSysexMotifModel(const TSysexBytes& M, int ModelId, QString& Label)
{
    if (!M.Begins({0x43, 0x10, 0x7F}) || M.At(4) != ModelId)
        return;
    const auto Model = std::find_if(Models.begin(), Models.end(), [&](const TMotifModel& E) { return E.Id == ModelId; });
    if (Model == Models.end())
        return;
    const QString Prefix = QStringLiteral("Yamaha Motif %1 - ").arg(QLatin1String(Model->Name));
    const int High = M.At(5), Mid = M.At(6), Low = M.At(7);
    // Block name and parameter label; an address the tables do not list leaves the cell as it was.
    const auto Block = [&](const QString& Name, const QString& Parameter) {
        if (!Parameter.isEmpty())
            Label = Prefix + Name + QLatin1Char(' ') + Parameter;
    };
    if (High == 0x36 && Mid == 0x00 && Low == (Model->Es ? 0x60 : 0x4D))
        Label = Prefix + QStringLiteral("Insertion Part SW");
    else if (High == 0x36 && Mid == 0x01)
        Block(QStringLiteral("Reverb"), EffectLabel(TMotifBlock::Reverb, Low, Model->Es));
    else if (High == 0x36 && Mid == 0x02)
        Block(QStringLiteral("Chorus"), EffectLabel(TMotifBlock::Chorus, Low, Model->Es));
    else if (High == 0x36 && Mid == 0x10)
        Block(QStringLiteral("Master EQ"), MasterEqLabel(Low));
    else if (High == 0x36 && Mid == 0x11)
        Block(QStringLiteral("Master FX"), EffectLabel(TMotifBlock::MasterFx, Low, Model->Es));
    else if (!Model->Es && High == 0x40 && (Mid == 0x03 || Mid == 0x04))
        Block(Mid == 0x03 ? QStringLiteral("Insert A") : QStringLiteral("Insert B"),
              EffectLabel(TMotifBlock::Insert, Low, false));
    else if (!Model->Es && High == 0x40 && Mid == 0x00 && Low == 0x4E)
        Label = Prefix + QStringLiteral("Insert Connect Type");
    else if (!Model->Es && High == 0x0D && Mid == 0x00 && Low == 0x00)
        Label = Prefix + QStringLiteral("Part Set Control");
    else if (High == 0x37 && M.Has(7)) {
        // A part message that ends after the part byte has no parameter to name.
        const QString Part = PartLabel(M, Model->Es);
        if (!Part.isEmpty())
            Label = Prefix + QStringLiteral("MutiPart%1 - %2").arg(Mid + 1).arg(Part);
    }
}

void DescribeSysexMotif(const TSysexBytes& M, QString& Label)
{
    for (const TMotifModel& Model : Models)
        DescribeSysexMotifModel(M, Model.Id, Label);
}
