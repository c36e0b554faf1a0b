#include "QV_ByteReader.h"

#include <algorithm>

std::optional<std::uint16_t> TByteReader::ReadUInt16BE()
{
    const auto Bytes = ReadBytes(2);
    if (!Bytes)
        return std::nullopt;
    return static_cast<std::uint16_t>(((*Bytes)[0] << 8) | (*Bytes)[1]);
}

std::optional<std::uint32_t> TByteReader::ReadUInt32BE()
{
    const auto Bytes = ReadBytes(4);
    if (!Bytes)
        return std::nullopt;
    std::uint32_t Value = 0;
    for (const std::uint8_t B : *Bytes)
        Value = (Value << 8) | B;
    return Value;
}

std::optional<TByteReader> TByteReader::Take(std::size_t Count)
{
    const auto Bytes = ReadBytes(Count);
    if (!Bytes)
        return std::nullopt;
    return TByteReader(*Bytes);
}

bool TByteReader::Matches(std::size_t Pos, std::span<const std::uint8_t> Expected) const
{
    if (Pos > FData.size() || Expected.size() > FData.size() - Pos)
        return false;
    return std::equal(Expected.begin(), Expected.end(), FData.begin() + static_cast<std::ptrdiff_t>(Pos));
}
