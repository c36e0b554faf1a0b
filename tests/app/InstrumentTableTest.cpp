#include "app/QV_Settings.h"

#include <gtest/gtest.h>
#include <set>

TEST(InstrumentTable, HoldsEveryInstrumentValueOnce)
{
    TSettingsFields S;
    S.FillInstrumentArray();
    std::set<int> Values;
    std::set<QString> Names;
    for (const TInstrument& Model : S.InstrumentArray) {
        EXPECT_FALSE(Model.Name.isEmpty());
        Values.insert(Model.Value);
        Names.insert(Model.Name);
    }
    EXPECT_EQ(Values.size(), 109u);
    EXPECT_EQ(*Values.begin(), 0);
    EXPECT_EQ(*Values.rbegin(), 108);
    EXPECT_EQ(Names.size(), 109u);
}

TEST(InstrumentTable, RowsKeepTheirDisplayOrderAndSpelling)
{
    TSettingsFields S;
    S.FillInstrumentArray();
    struct TRow { int Index; const char* Name; int Value; };
    for (const TRow& Row : {TRow{0, "Deebach MAX II", 102}, TRow{1, "GM Soundset", 0},
                            TRow{7, "Ketron Audya, Audya 4, Audya 5", 55}, TRow{53, "MB Music PRO.DX/XS/MAX", 100},
                            TRow{61, "Roland fantom XR", 25}, TRow{100, "Yamaha 9000Pro", 7},
                            TRow{103, "Yamaha Tyros", 9}, TRow{104, "Yamaha Tyros 2", 31},
                            TRow{108, "Yamaha XG Soundset", 19}}) {
        SCOPED_TRACE(Row.Index);
        EXPECT_EQ(S.InstrumentArray[static_cast<std::size_t>(Row.Index)].Name, QString::fromUtf8(Row.Name));
        EXPECT_EQ(S.InstrumentArray[static_cast<std::size_t>(Row.Index)].Value, Row.Value);
    }
}

TEST(InstrumentTable, NamesMatchOnlyExactly)
{
    TSettingsFields S;
    EXPECT_FALSE(S.InstrumentValueOfName("GM Soundset").has_value());   // not filled yet
    S.FillInstrumentArray();
    EXPECT_EQ(S.InstrumentValueOfName("Yamaha Tyros 2"), 31);
    EXPECT_EQ(S.InstrumentValueOfName("Roland fantom XR"), 25);
    EXPECT_FALSE(S.InstrumentValueOfName("Roland Fantom XR").has_value());
    EXPECT_FALSE(S.InstrumentValueOfName("Yamaha Tyros2").has_value());
    EXPECT_FALSE(S.InstrumentValueOfName("MB Music PRO.MAX/SX").has_value());
    EXPECT_FALSE(S.InstrumentValueOfName("").has_value());
}
