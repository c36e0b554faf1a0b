#include "platform/Checked.h"

#include <gtest/gtest.h>
#include <limits>

TEST(Round, HalvesGoToTheEvenNeighbour)
{
    const struct { double In; std::int64_t Out; } Cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
        {2.4999, 2}, {2.5001, 3}, {-2.6, -3}, {499999.5, 500000}, {0.0, 0}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.In);
        EXPECT_EQ(Round(C.In), C.Out);
    }
}

TEST(Trunc, CutsTowardZero)
{
    EXPECT_EQ(Trunc(2.9), 2);
    EXPECT_EQ(Trunc(-2.9), -2);
    EXPECT_EQ(Trunc(0.99999), 0);
}

TEST(Round, RejectsValuesOutsideTheIntegerRange)
{
    EXPECT_THROW(Round(1e19), ERangeError);
    EXPECT_THROW(Round(std::numeric_limits<double>::quiet_NaN()), ERangeError);
    EXPECT_THROW(Trunc(-1e19), ERangeError);
    EXPECT_THROW(RoundTo<std::uint16_t>(65535.5), ERangeError);   // rounds to 65536
    EXPECT_EQ(RoundTo<std::uint16_t>(65534.5), 65534);
}

TEST(Checked, OverflowAndNarrowingRaise)
{
    constexpr auto Max = std::numeric_limits<std::int32_t>::max();
    constexpr auto Min = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(CheckedAdd<std::int32_t>(Max - 1, 1), Max);
    EXPECT_THROW(CheckedAdd<std::int32_t>(Max, 1), ERangeError);
    EXPECT_THROW(CheckedSub<std::int32_t>(Min, 1), ERangeError);
    EXPECT_THROW(CheckedMul<std::int32_t>(65536, 32768), ERangeError);
    EXPECT_THROW(CheckedDiv<std::int32_t>(Min, -1), ERangeError);
    EXPECT_THROW(CheckedDiv<std::int32_t>(1, 0), EDivByZero);
    EXPECT_THROW(CheckedMod<std::int32_t>(1, 0), EDivByZero);
    EXPECT_EQ(CheckedDiv<std::int32_t>(-7, 2), -3);
    EXPECT_EQ(CheckedCast<std::uint8_t>(255), 255);
    EXPECT_THROW(CheckedCast<std::uint8_t>(256), ERangeError);
    EXPECT_THROW(CheckedCast<std::uint8_t>(-1), ERangeError);
    EXPECT_THROW(CheckedCast<std::int8_t>(128), ERangeError);
}
