#include "Checked.h"

#include <cfenv>

namespace {
// 2^63 as a double: the first value that no longer fits into int64.
constexpr double Int64Limit = 9223372036854775808.0;

void CheckFits(double Value)
{
    if (std::isnan(Value) || Value >= Int64Limit || Value < -Int64Limit)
        throw ERangeError("Invalid floating point operation");
}
}

std::int64_t Round(double Value)
{
    // nearbyint honours the current rounding mode; the default is to nearest, ties to even.
    const double R = std::nearbyint(Value);
    CheckFits(R);
    return static_cast<std::int64_t>(R);
}

std::int64_t Trunc(double Value)
{
    const double R = std::trunc(Value);
    CheckFits(R);
    return static_cast<std::int64_t>(R);
}
