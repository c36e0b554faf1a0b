#include "song/QV_ByteReader.h"

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {
struct TVarLenCase
{
    const char* Name;
    std::vector<std::uint8_t> Bytes;
    std::optional<std::uint32_t> Expected;
    std::size_t PosAfter;
};

// Test names in listings show the case, not its bytes.
void PrintTo(const TVarLenCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class VarLenTest : public ::testing::TestWithParam<TVarLenCase>
{
};

TEST_P(VarLenTest, ReadsOrRejects)
{
    TByteReader R(GetParam().Bytes);
    EXPECT_EQ(R.ReadVarLen(), GetParam().Expected);
    EXPECT_EQ(R.Pos(), GetParam().PosAfter);
}

INSTANTIATE_TEST_SUITE_P(
    ByteReader, VarLenTest,
    ::testing::Values(TVarLenCase{"Zero", {0x00}, 0u, 1}, TVarLenCase{"TwoBytes", {0x81, 0x00, 0x55}, 128u, 2},
                      TVarLenCase{"LargestOfFour", {0xFF, 0xFF, 0xFF, 0x7F}, 0x0FFFFFFFu, 4},
                      // Five bytes: the top group falls off the 32-bit value.
                      TVarLenCase{"FiveBytesKeepLow32Bits", {0x90, 0x80, 0x80, 0x80, 0x01}, 1u, 5},
                      TVarLenCase{"LeadingZeroGroups", {0x80, 0x80, 0x80, 0x80, 0x80, 0x03}, 3u, 6},
                      TVarLenCase{"Truncated", {0x81}, std::nullopt, 1}, TVarLenCase{"Empty", {}, std::nullopt, 0}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(ByteReader, ShortReadsFailWithoutMovingAndNeverPassTheEnd)
{
    const std::vector<std::uint8_t> Data = {1, 2, 3, 4, 5};
    TByteReader R(Data);
    EXPECT_EQ(R.ReadUInt16BE(), 0x0102);
    EXPECT_FALSE(R.ReadBytes(4).has_value());
    EXPECT_EQ(R.Pos(), 2u);
    EXPECT_FALSE(R.ReadUInt32BE().has_value());
    EXPECT_EQ(R.Pos(), 2u);
    auto Sub = R.Take(2);
    ASSERT_TRUE(Sub.has_value());
    EXPECT_EQ(Sub->Size(), 2u);
    EXPECT_EQ(Sub->ReadByte(), 3);
    EXPECT_EQ(R.Remaining(), 1u);
    R.Seek(100);   // past the end: reads fail, nothing is counted as left
    EXPECT_EQ(R.Remaining(), 0u);
    EXPECT_FALSE(R.ReadByte().has_value());
    EXPECT_FALSE(R.Skip(1));
    EXPECT_TRUE(R.Skip(0));
}

TEST(ByteReader, MatchesComparesInPlace)
{
    const std::vector<std::uint8_t> Data = {'R', 'I', 'F', 'F'};
    const std::vector<std::uint8_t> Riff = {'R', 'I', 'F', 'F'};
    const std::vector<std::uint8_t> If = {'I', 'F'};
    TByteReader R(Data);
    EXPECT_TRUE(R.Matches(0, Riff));
    EXPECT_TRUE(R.Matches(1, If));
    EXPECT_FALSE(R.Matches(3, If));
    EXPECT_FALSE(R.Matches(8, If));
    EXPECT_EQ(R.Pos(), 0u);
}
}
