#include "QV_EventDescribe.h"

#include "song/QV_Data.h"

namespace {
std::span<const std::uint8_t> MetaBytes(const TypMidiEvent& Event)
{
    return {reinterpret_cast<const std::uint8_t*>(Event.Meta.data()), Event.Meta.size()};
}
}

QString SysexBytesToHex(std::span<const std::uint8_t> Bytes)
{
    QString Text;
    Text.reserve(static_cast<qsizetype>(Bytes.size()) * 3);
    for (const std::uint8_t Byte : Bytes) {
        if (!Text.isEmpty())
            Text += ' ';
        Text += QString::asprintf("%02X", Byte);
    }
    return Text;
}

// Until the named describers come: the type number and the bytes.
QString XFChordName(std::span<const std::uint8_t> Meta, const TDescribeSettings&)
{
    return SysexBytesToHex(Meta);
}

TEventTexts DescribeMetaEvent(const TypMidiEvent& Event, const TDescribeSettings&)
{
    return {QString::number(Event.MType), QString(), SysexBytesToHex(MetaBytes(Event))};
}

TEventTexts DescribeSysexEvent(const TypMidiEvent& Event, const TDescribeSettings&)
{
    return {QString(), QString(), SysexBytesToHex(MetaBytes(Event))};
}
