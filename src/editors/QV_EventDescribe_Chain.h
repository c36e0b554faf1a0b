#pragma once
// The links of the SysEx naming chain, for the describer's own units. Each link tests the message
// and, where it recognises it, replaces Label; the last link that recognises a message names it.
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <string_view>

struct TDescribeSettings;

// A stored SysEx message (without F0, with its closing F7) read by 1-based positions, as the
// makers' documents count the bytes after F0. Reads past the end give -1, so no test needs a
// length check of its own to stay inside the message.
class TSysexBytes
{
public:
    explicit TSysexBytes(std::string_view Meta) : FMeta(Meta) {}
    int Size() const { return static_cast<int>(FMeta.size()); }
    int At(int Pos) const
    {
        return Pos >= 1 && Pos <= Size() ? static_cast<std::uint8_t>(FMeta[static_cast<std::size_t>(Pos - 1)]) : -1;
    }
    bool Has(int Pos) const { return Pos >= 1 && Pos <= Size(); }
    // The message begins with Pattern.
    bool Begins(std::initializer_list<std::uint8_t> Pattern) const;
    // The message is Pattern, byte for byte, closing F7 included.
    bool Is(std::initializer_list<std::uint8_t> Pattern) const;
    std::string_view View() const { return FMeta; }

private:
    std::string_view FMeta;
};

// Universal, Ketron, Korg, Technics, GS, Limex, BK-9 and Integra-7 messages: the chain's first links.
void DescribeSysexMakers(const TSysexBytes& M, QString& Label);
// Motif ES, XF and XS parameter changes.
void DescribeSysexMotif(const TSysexBytes& M, QString& Label);
// XG effect blocks, named after the first port's model.
void DescribeSysexYamahaFx(const TSysexBytes& M, const TDescribeSettings& Settings, QString& Label);
// XG master EQ, multi part, offsets and drum set-ups; organ flutes, control and vocal messages.
void DescribeSysexYamaha(const TSysexBytes& M, QString& Label);
