#include "QV_EventDescribe.h"

#include "QV_EventDescribe_Chain.h"
#include "song/QV_Data.h"

#include <algorithm>

bool TSysexBytes::Begins(std::initializer_list<std::uint8_t> Pattern) const
{
    return FMeta.size() >= Pattern.size() &&
           std::equal(Pattern.begin(), Pattern.end(), FMeta.begin(),
                      [](std::uint8_t P, char B) { return P == static_cast<std::uint8_t>(B); });
}

bool TSysexBytes::Is(std::initializer_list<std::uint8_t> Pattern) const
{
    return FMeta.size() == Pattern.size() && Begins(Pattern);
}

QString SysexBytesToHex(std::span<const std::uint8_t> Bytes)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    QString Text;
    Text.reserve(static_cast<qsizetype>(Bytes.size()) * 3);
    for (const std::uint8_t Byte : Bytes) {
        if (!Text.isEmpty())
            Text += ' ';
        Text += QLatin1Char(Digits[Byte >> 4]);
        Text += QLatin1Char(Digits[Byte & 0x0F]);
    }
    return Text;
}

TEventTexts DescribeSysexEvent(const TypMidiEvent& Event, const TDescribeSettings& Settings)
{
    const QString Hex =
        SysexBytesToHex({reinterpret_cast<const std::uint8_t*>(Event.Meta.data()), Event.Meta.size()});
    if (Event.Command != 0xF0)
        return {QStringLiteral("F7"), QString(), Hex};
    // Every link sees every message; general labels come first and the specific ones replace them.
    const TSysexBytes M(Event.Meta);
    QString Label;
    DescribeSysexMakers(M, Label);
    DescribeSysexMotif(M, Label);
    DescribeSysexYamahaFx(M, Settings, Label);
    DescribeSysexYamaha(M, Label);
    return {QStringLiteral("F0"), Label, Hex};
}
