#include "platform/Registry.h"
#include "support/TempRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

namespace {
QByteArray ReadAll(const QString& FileName)
{
    QFile F(FileName);
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

void WriteAll(const QString& FileName, const QByteArray& Bytes)
{
    QFile F(FileName);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(Bytes);
}

// A user's settings: 60 values below the program key, as a healthy file holds them.
QByteArray HealthyFile(const QString& FileName)
{
    {
        TRegistryStore Store(FileName);
        Store.BeginUpdate();
        for (int I = 0; I < 60; ++I)
            EXPECT_TRUE(Store.Write("SOFTWARE\\Valdrenk\\Tessarine 13", "Value" + QString::number(I),
                                    TRegValue::FromInteger(I * 7)));
        EXPECT_TRUE(Store.EndUpdate());
    }
    return ReadAll(FileName);
}

struct TDamageCase
{
    const char* Name;
    QByteArray (*Damage)(const QByteArray& Healthy);
};

class RegistryDamage : public ::testing::TestWithParam<TDamageCase> {};
}

TEST_P(RegistryDamage, DamagedFileIsKeptAsideWholeAndTheStoreStartsEmpty)
{
    TTempRegistry Temp;
    const QByteArray Damaged = GetParam().Damage(HealthyFile(Temp.FileName()));
    WriteAll(Temp.FileName(), Damaged);

    TRegistryStore Store(Temp.FileName());
    EXPECT_FALSE(Store.KeyExists("SOFTWARE"));
    EXPECT_FALSE(Store.Refused());
    const QString Problem = Store.TakeLoadProblem();
    EXPECT_TRUE(Problem.contains(Temp.FileName())) << Problem.toStdString();
    EXPECT_TRUE(Store.TakeLoadProblem().isEmpty());   // told once

    const QStringList Copies = QFileInfo(Temp.FileName()).dir().entryList({"registry.json.damaged-*"});
    ASSERT_EQ(Copies.size(), 1);
    const QString Copy = QFileInfo(Temp.FileName()).dir().filePath(Copies[0]);
    EXPECT_TRUE(Problem.contains(Copy)) << Problem.toStdString();

    // Writing the defaults afterwards leaves the copy as the user had it.
    ASSERT_TRUE(Store.Write("SOFTWARE\\Valdrenk\\Tessarine 13", "Lang", TRegValue::FromString("en")));
    EXPECT_EQ(ReadAll(Copy), Damaged);
}

INSTANTIATE_TEST_SUITE_P(Registry, RegistryDamage, ::testing::Values(
    TDamageCase{"TrailingComma", [](const QByteArray& H) {
        QByteArray B = H.trimmed();
        return B.insert(B.lastIndexOf(']'), ",");
    }},
    TDamageCase{"CutInHalf", [](const QByteArray& H) { return H.left(H.size() / 2); }},
    TDamageCase{"Empty", [](const QByteArray&) { return QByteArray(); }},
    TDamageCase{"Array", [](const QByteArray&) { return QByteArray("[1, 2]"); }},
    TDamageCase{"ObjectOfAnotherShape", [](const QByteArray&) { return QByteArray(R"({"keys": 5})"); }},
    TDamageCase{"ValueWithoutType", [](const QByteArray&) {
        return QByteArray(R"({"name":"","keys":[],"values":[{"name":"A","data":1}]})");
    }}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(Registry, TrailingCommaCopyStillHoldsEveryValue)
{
    TTempRegistry Temp;
    QByteArray Damaged = HealthyFile(Temp.FileName()).trimmed();
    Damaged.insert(Damaged.lastIndexOf(']'), ",");
    WriteAll(Temp.FileName(), Damaged);
    { TRegistryStore Store(Temp.FileName()); }
    const QDir Dir = QFileInfo(Temp.FileName()).dir();
    const QStringList Copies = Dir.entryList({"registry.json.damaged-*"});
    ASSERT_EQ(Copies.size(), 1);
    // Mended by hand, the copy gives back all 60 values.
    QByteArray Mended = ReadAll(Dir.filePath(Copies[0]));
    Mended.remove(Mended.lastIndexOf(','), 1);
    WriteAll(Temp.FileName(), Mended);
    TRegistryStore Again(Temp.FileName());
    EXPECT_EQ(Again.ValueNames("SOFTWARE\\Valdrenk\\Tessarine 13").size(), 60);
    EXPECT_EQ(Again.Read("SOFTWARE\\Valdrenk\\Tessarine 13", "Value59")->Int, 59 * 7);
}

TEST(Registry, UnreadableFileIsNeverOverwritten)
{
    TTempRegistry Temp;
    ASSERT_TRUE(QDir().mkpath(Temp.FileName()));   // a folder where the file belongs: it cannot be read
    TRegistryStore Store(Temp.FileName());
    EXPECT_TRUE(Store.Refused());
    const QString Problem = Store.TakeLoadProblem();
    EXPECT_TRUE(Problem.contains(Temp.FileName())) << Problem.toStdString();
    EXPECT_TRUE(Problem.contains("cannot be read")) << Problem.toStdString();
    EXPECT_FALSE(Store.Write("K", "A", TRegValue::FromInteger(1)));
    EXPECT_TRUE(QFileInfo(Temp.FileName()).isDir());
    EXPECT_TRUE(QFileInfo(Temp.FileName()).dir().entryList({"registry.json.damaged-*"}).isEmpty());
}
