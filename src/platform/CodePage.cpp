#include "CodePage.h"

#include <QString>
#include <array>

namespace {
// 0x80..0x9F; the rest of the range is Latin-1.
constexpr std::array<char16_t, 32> High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
}

QString DecodeCp1252(std::string_view Bytes)
{
    // Written in place: lyrics and texts come by the thousand, a character at a time.
    QString Result(static_cast<qsizetype>(Bytes.size()), Qt::Uninitialized);
    QChar* Out = Result.data();
    for (const char C : Bytes) {
        const auto B = static_cast<unsigned char>(C);
        *Out++ = QChar(B >= 0x80 && B <= 0x9F ? High[B - 0x80] : char16_t(B));
    }
    return Result;
}

std::string EncodeCp1252(const QString& Text)
{
    std::string Result;
    Result.reserve(static_cast<std::size_t>(Text.size()));
    for (const QChar Ch : Text) {
        const char16_t U = Ch.unicode();
        if (U < 0x80 || (U >= 0xA0 && U <= 0xFF)) {
            Result.push_back(static_cast<char>(U));
            continue;
        }
        char Out = '?';
        for (std::size_t I = 0; I < High.size(); ++I) {
            if (High[I] == U) {
                Out = static_cast<char>(0x80 + I);
                break;
            }
        }
        Result.push_back(Out);
    }
    return Result;
}
