#include "platform/CodePage.h"

#include <QString>
#include <gtest/gtest.h>

TEST(CodePage, EveryByteSurvivesARoundTrip)
{
    std::string All;
    for (int B = 0; B < 256; ++B)
        All.push_back(static_cast<char>(B));
    const QString Text = DecodeCp1252(All);
    ASSERT_EQ(Text.size(), 256);
    EXPECT_EQ(EncodeCp1252(Text), All);
}

TEST(CodePage, MapsTheWindowsRangeAndLatin1)
{
    EXPECT_EQ(DecodeCp1252("\x80"), QString(QChar(0x20AC)));        // euro sign
    EXPECT_EQ(DecodeCp1252("\x93Hi\x94"), QString::fromUtf8("\u201CHi\u201D"));
    EXPECT_EQ(DecodeCp1252("F\xFC\xDF"), QString::fromUtf8("Füß"));
    EXPECT_EQ(EncodeCp1252(QString::fromUtf8("Öffnen €")), std::string("\xD6" "ffnen \x80"));
}

TEST(CodePage, UnmappableCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(EncodeCp1252(QString::fromUtf8("a\u4E2Db")), "a?b");
}
