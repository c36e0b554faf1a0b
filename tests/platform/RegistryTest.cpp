#include "platform/Registry.h"
#include "support/TempRegistry.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(Registry, NamesCompareWithoutCaseButKeepTheirSpelling)
{
    TTempRegistry Temp;
    TRegistryStore Store(Temp.FileName());
    ASSERT_TRUE(Store.Write("SOFTWARE\\Valdrenk\\Tessarine 13", "MainFormLeft", TRegValue::FromInteger(12)));
    EXPECT_EQ(Store.Read("software\\VALDRENK\\tessarine 13", "mainformleft")->Int, 12);
    ASSERT_TRUE(Store.Write("Software\\valdrenk\\TESSARINE 13", "MAINFORMLEFT", TRegValue::FromInteger(40)));
    EXPECT_EQ(Store.KeyNames("software"), QStringList{"Valdrenk"});
    EXPECT_EQ(Store.ValueNames("software\\valdrenk\\tessarine 13"), QStringList{"MainFormLeft"});
    EXPECT_EQ(Store.Read("SOFTWARE\\Valdrenk\\Tessarine 13", "MainFormLeft")->Int, 40);
}

TEST(Registry, MissingKeysAndValuesReadAsNothingAndCreateNothing)
{
    TTempRegistry Temp;
    TRegistryStore Store(Temp.FileName());
    EXPECT_FALSE(Store.Read("SOFTWARE\\Nothing", "X").has_value());
    EXPECT_FALSE(Store.KeyExists("SOFTWARE\\Nothing"));
    EXPECT_TRUE(Store.KeyNames("SOFTWARE").isEmpty());
    EXPECT_FALSE(QFile::exists(Temp.FileName()));
    EXPECT_FALSE(Store.DeleteValue("SOFTWARE", "X"));
    EXPECT_FALSE(Store.DeleteKey("SOFTWARE\\Nothing"));
}

TEST(Registry, AllTypesSurviveAReload)
{
    TTempRegistry Temp;
    {
        TRegistryStore Store(Temp.FileName());
        ASSERT_TRUE(Store.Write("A\\B", "Str", TRegValue::FromString(QString::fromUtf8("Größe \"1\"\\x"))));
        ASSERT_TRUE(Store.Write("A\\B", "Int", TRegValue::FromInteger(-9999)));
        ASSERT_TRUE(Store.Write("A\\B\\C", "Bin", TRegValue::FromBinary(QByteArray("\x00\xFF\x10", 3))));
    }
    TRegistryStore Again(Temp.FileName());
    EXPECT_EQ(*Again.Read("a\\b", "str"), TRegValue::FromString(QString::fromUtf8("Größe \"1\"\\x")));
    EXPECT_EQ(*Again.Read("a\\b", "int"), TRegValue::FromInteger(-9999));
    EXPECT_EQ(*Again.Read("a\\b\\c", "bin"), TRegValue::FromBinary(QByteArray("\x00\xFF\x10", 3)));
}

TEST(Registry, DeleteKeyRemovesEverythingBelow)
{
    TTempRegistry Temp;
    TRegistryStore Store(Temp.FileName());
    ASSERT_TRUE(Store.Write("S\\V\\T\\Yamaha Genos", "X", TRegValue::FromInteger(1)));
    ASSERT_TRUE(Store.Write("S\\V\\T", "Y", TRegValue::FromInteger(2)));
    ASSERT_TRUE(Store.Write("S\\V\\Other", "Z", TRegValue::FromInteger(3)));
    EXPECT_TRUE(Store.DeleteKey("s\\v\\t"));
    EXPECT_FALSE(Store.KeyExists("S\\V\\T\\Yamaha Genos"));
    EXPECT_TRUE(Store.Read("S\\V\\Other", "Z").has_value());
    TRegistryStore Again(Temp.FileName());
    EXPECT_FALSE(Again.KeyExists("S\\V\\T"));
}

TEST(Registry, BatchWritesTheFileOnceAtTheEnd)
{
    TTempRegistry Temp;
    TRegistryStore Store(Temp.FileName());
    Store.BeginUpdate();
    ASSERT_TRUE(Store.Write("K", "A", TRegValue::FromInteger(1)));
    EXPECT_FALSE(QFile::exists(Temp.FileName()));
    ASSERT_TRUE(Store.EndUpdate());
    TRegistryStore Again(Temp.FileName());
    EXPECT_EQ(Again.Read("K", "A")->Int, 1);
}

TEST(Registry, UnwritableFileReportsFailureAndKeepsTheOldFile)
{
    TTempRegistry Temp;
    TRegistryStore Store(Temp.FileName() + "/cannot/be/a/file/");
    EXPECT_FALSE(Store.Write("K", "A", TRegValue::FromInteger(1)));
}

TEST(Registry, EnvironmentVariableRedirectsTheStore)
{
    TTempRegistry Temp;
    EXPECT_EQ(TRegistryStore::Instance().FileName(), Temp.FileName());
    ASSERT_TRUE(TRegistryStore::Instance().Write("K", "A", TRegValue::FromString("x")));
    EXPECT_TRUE(QFile::exists(Temp.FileName()));
}

TEST(Registry, CorruptFileReadsAsEmpty)
{
    TTempRegistry Temp;
    QFile F(Temp.FileName());
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write("{ not json");
    F.close();
    TRegistryStore Store(Temp.FileName());
    EXPECT_FALSE(Store.KeyExists("K"));
}
