#pragma once
// Reads binary input that comes from outside (MIDI files, project data, stored blobs) and never
// past its end: every read says whether it got its bytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

class TByteReader
{
public:
    explicit TByteReader(std::span<const std::uint8_t> Data) : FData(Data) {}

    std::size_t Size() const { return FData.size(); }
    std::size_t Pos() const { return FPos; }
    // 0 when the position stands at or past the end.
    std::size_t Remaining() const { return FPos < FData.size() ? FData.size() - FPos : 0; }
    // Any position is allowed, also past the end; reads from there fail.
    void Seek(std::size_t Pos) { FPos = Pos; }
    std::span<const std::uint8_t> Data() const { return FData; }

    // The per-byte reads are defined here: a file is read a byte at a time, and a call that cannot
    // be inlined costs more than the read.
    [[nodiscard]] std::optional<std::uint8_t> ReadByte()
    {
        if (FPos >= FData.size())
            return std::nullopt;
        return FData[FPos++];
    }
    [[nodiscard]] std::optional<std::uint16_t> ReadUInt16BE();
    [[nodiscard]] std::optional<std::uint32_t> ReadUInt32BE();

    // Variable-length number as MIDI files write it: seven bits per byte, most significant group
    // first, bit 7 set on every byte but the last. MIDI files allow four bytes, but files written
    // with leading zero groups exist, so any number of bytes is read and only the low 32 bits are
    // kept. Nothing when the data ends before the last byte.
    [[nodiscard]] std::optional<std::uint32_t> ReadVarLen()
    {
        std::uint32_t Value = 0;
        while (FPos < FData.size()) {
            const std::uint8_t B = FData[FPos++];
            Value = (Value << 7) | (B & 0x7Fu);   // unsigned: bits above 32 fall off
            if ((B & 0x80u) == 0)
                return Value;
        }
        return std::nullopt;
    }

    // The next Count bytes, or nothing (and the position unchanged) when fewer are left.
    [[nodiscard]] std::optional<std::span<const std::uint8_t>> ReadBytes(std::size_t Count)
    {
        if (Count > Remaining())
            return std::nullopt;
        const auto Bytes = FData.subspan(FPos, Count);
        FPos += Count;
        return Bytes;
    }
    [[nodiscard]] bool Skip(std::size_t Count) { return ReadBytes(Count).has_value(); }
    // A reader over the next Count bytes, the position moved past them; nothing when short.
    [[nodiscard]] std::optional<TByteReader> Take(std::size_t Count);

    // True when the bytes at Pos equal Expected; nothing is moved (false when the data is short).
    [[nodiscard]] bool Matches(std::size_t Pos, std::span<const std::uint8_t> Expected) const;

private:
    std::span<const std::uint8_t> FData;
    std::size_t FPos = 0;
};
