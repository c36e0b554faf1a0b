#include "app/QV_RegExport.h"
#include "app/QV_Settings.h"
#include "platform/CodePage.h"
#include "platform/Registry.h"
#include "platform/ScriptedDialogs.h"
#include "support/TempRegistry.h"
#include "BlockedStore.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
const QString Base = QStringLiteral("SOFTWARE\\Valdrenk\\Tessarine 13");

class RegFileTest : public ::testing::Test
{
protected:
    TTempRegistry Temp;
    TScriptedDialogsGuard Shown;
    QTemporaryDir Dir;
    TSettingsFields S;

    TRegistryStore& Store() { return TRegistryStore::Instance(); }
    QString FilePath(const char* Name) const { return Dir.path() + "/" + Name; }
    QByteArray ReadAll(const QString& Path)
    {
        QFile F(Path);
        EXPECT_TRUE(F.open(QIODevice::ReadOnly));
        return F.readAll();
    }
    QString WriteFile(const char* Name, const QByteArray& Bytes)
    {
        QFile F(FilePath(Name));
        EXPECT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(Bytes);
        return F.fileName();
    }
    // The file as the export writes it: Windows-1252 with CR LF line ends.
    QString WriteLines(const char* Name, const QStringList& Lines)
    {
        const std::string Bytes = EncodeCp1252(Lines.join("\r\n") + "\r\n");
        return WriteFile(Name, QByteArray::fromStdString(Bytes));
    }

    // Every value below Path, as "key\name=kind:data" lines, in the store's order.
    QStringList Dump(const QString& Path)
    {
        QStringList Lines;
        for (const QString& Name : Store().ValueNames(Path)) {
            const TRegValue V = *Store().Read(Path, Name);
            const QString Data = V.Type == TRegValue::Integer ? "int:" + QString::number(V.Int)
                               : V.Type == TRegValue::String  ? "str:" + V.Str
                                                              : "bin:" + QString::fromLatin1(V.Bin.toHex());
            Lines << Path + "|" + Name + "=" + Data;
        }
        for (const QString& Sub : Store().KeyNames(Path))
            Lines << Dump(Path + "\\" + Sub);
        return Lines;
    }
};
}

TEST_F(RegFileTest, ExportWritesTheRegistryEditorFormat)
{
    ASSERT_TRUE(Store().Write(Base, "DestPath", TRegValue::FromString("C:\\Songs\\\\x \"q\"")));
    ASSERT_TRUE(Store().Write(Base, "MainFormLeft", TRegValue::FromInteger(-9999)));
    ASSERT_TRUE(Store().Write(Base, "", TRegValue::FromString("default")));
    ASSERT_TRUE(Store().Write(Base, "A\\B", TRegValue::FromInteger(26)));
    QByteArray Bin;
    for (int I = 0; I < 27; ++I)
        Bin.append(static_cast<char>(I == 26 ? 0xAB : I));
    ASSERT_TRUE(Store().Write(Base + "\\Yamaha Genos", "Blob", TRegValue::FromBinary(Bin)));
    ASSERT_TRUE(Store().Write(Base + "\\Yamaha Genos\\Deep", "X", TRegValue::FromInteger(1)));
    ASSERT_TRUE(Store().Write(Base + "\\Yamaha Tyros4", "Y", TRegValue::FromString("Größe")));
    ASSERT_TRUE(Store().Write("SOFTWARE\\Other", "Z", TRegValue::FromInteger(1)));

    ASSERT_TRUE(ExportRegistryToFile(Base + "\\", FilePath("out.reg")));
    const QByteArray Expected =
        "Windows Registry Editor Version 5.00\r\n"
        "\r\n"
        "[HKEY_CURRENT_USER\\SOFTWARE\\Valdrenk\\Tessarine 13]\r\n"
        "@=\"default\"\r\n"
        "\"A\\\\B\"=dword:0000001A\r\n"
        "\"DestPath\"=\"C:\\\\Songs\\\\\\\\x \"q\"\"\r\n"
        "\"MainFormLeft\"=dword:FFFFD8F1\r\n"
        "\r\n"
        "[HKEY_CURRENT_USER\\SOFTWARE\\Valdrenk\\Tessarine 13\\Yamaha Genos]\r\n"
        "\"Blob\"=hex:00,01,02,03,04,05,06,07,08,09,0A,0B,0C,0D,0E,0F,10,11,12,13,14,15,16,17,18,19,\\\r\n"
        "AB\r\n"
        "\r\n"
        "[HKEY_CURRENT_USER\\SOFTWARE\\Valdrenk\\Tessarine 13\\Yamaha Genos\\Deep]\r\n"
        "\"X\"=dword:00000001\r\n"
        "\r\n"
        "[HKEY_CURRENT_USER\\SOFTWARE\\Valdrenk\\Tessarine 13\\Yamaha Tyros4]\r\n"
        "\"Y\"=\"Gr\xF6\xDF" "e\"\r\n";
    EXPECT_EQ(ReadAll(FilePath("out.reg")), Expected);
}

TEST_F(RegFileTest, MissingKeyExportsItsKeyLineAlone)
{
    ASSERT_TRUE(ExportRegistryToFile(Base, FilePath("empty.reg")));
    EXPECT_EQ(ReadAll(FilePath("empty.reg")),
              "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\SOFTWARE\\Valdrenk\\Tessarine 13]\r\n");
}

TEST_F(RegFileTest, UnwritableFileIsReportedAndNotCreated)
{
    EXPECT_FALSE(ExportRegistryToFile(Base, FilePath("no/such/folder/out.reg")));
    EXPECT_FALSE(QFile::exists(FilePath("no/such/folder/out.reg")));
}

TEST_F(RegFileTest, ExportThenImportReproducesTheStoreExactly)
{
    S.WriteStrToUserRegistry("LastMidifilesList", "C:\\Songs\\a.mid\tD:\\\\server\\b.mid");
    S.WriteStrToUserRegistry("Quote", "say \"hi\" = now");
    S.WriteStrToUserRegistry("Empty", "");
    S.WriteStrToUserRegistry("Trailing\\Slash\\", "ends in \\");
    S.WriteStrToUserRegistry("Polish", QString::fromUtf8("Łódź € ß"));
    S.WriteIntToUserRegistry("MainFormLeft", -9999);
    S.WriteIntToUserRegistry("Big", 2147483647);
    S.WriteIntToUserRegistry("Small", -2147483647 - 1);
    S.WriteBoolToUserRegistry("AutoSysex", true);
    S.WriteIntToUserRegistrySubdir("Yamaha Genos", "ChorusFormLeft", 77);
    S.WriteStrToUserRegistrySubdir("Yamaha Tyros4\\Custom Voices", "Voice 1", "Strings");
    S.WriteIntToUserRegistrySubdir("Yamaha Motif-Rack XF", "InsertB15FormTop", 5);
    const QStringList Before = Dump(Base);

    ASSERT_TRUE(ExportRegistryToFile(Base, FilePath("all.reg")));
    ASSERT_TRUE(Store().DeleteKey(Base));
    ASSERT_TRUE(Dump(Base).isEmpty());
    S.ImportRegistryFile(FilePath("all.reg"));
    EXPECT_EQ(Dump(Base), Before);
    EXPECT_TRUE(Shown->Shown.empty());

    // And once more: a second export of the imported tree is the same file.
    ASSERT_TRUE(ExportRegistryToFile(Base, FilePath("again.reg")));
    EXPECT_EQ(ReadAll(FilePath("again.reg")), ReadAll(FilePath("all.reg")));
}

TEST_F(RegFileTest, ImportOverwritesButDeletesNothing)
{
    S.WriteIntToUserRegistry("SkinIndex", 1);
    S.WriteIntToUserRegistry("Kept", 9);
    S.ImportRegistryFile(WriteLines("one.reg", {"Windows Registry Editor Version 5.00", "",
                                                "[HKEY_CURRENT_USER\\SOFTWARE\\Valdrenk\\Tessarine 13]",
                                                "\"SkinIndex\"=dword:00000004"}));
    EXPECT_EQ(S.ReadIntFromUserRegistry("SkinIndex", 0), 4);
    EXPECT_EQ(S.ReadIntFromUserRegistry("Kept", 0), 9);
}

TEST_F(RegFileTest, PreviousVersionLandsInTheCurrentKey)
{
    S.ImportRegistryFile(WriteLines("v12.reg", {
        "Windows Registry Editor Version 5.00", "",
        "[HKEY_CURRENT_USER\\SOFTWARE\\Valdrenk\\Tessarine 12]",
        "\"SkinIndex\"=dword:00000003", "",
        "[HKEY_CURRENT_USER\\SOFTWARE\\Valdrenk\\Tessarine 12\\Yamaha Genos]",
        "\"ChorusFormLeft\"=dword:FFFFD8F1", "",
        "[HKEY_CURRENT_USER\\SOFTWARE\\Valdrenk\\Tessarine 13]",
        "\"NotOurs\"=\"x\""}));
    EXPECT_EQ(S.ReadIntFromUserRegistry("SkinIndex", 0), 3);
    EXPECT_EQ(S.ReadIntFromUserRegistrySubdir("Yamaha Genos", "ChorusFormLeft", 0), -9999);
    EXPECT_FALSE(S.KeyInUserRegistry("NotOurs"));
    EXPECT_FALSE(Store().KeyExists("SOFTWARE\\Valdrenk\\Tessarine 12"));
}

TEST_F(RegFileTest, ImportKeepsToTheProgramsTreeAndSkipsBadLines)
{
    S.ImportRegistryFile(WriteLines("mixed.reg", {
        "Windows Registry Editor Version 5.00", "",
        "[HKEY_CURRENT_USER\\Software\\Other]",
        "\"Foreign\"=\"x\"", "",
        "[HKEY_CURRENT_USER\\SOFTWARE\\Valdrenk\\Tessarine 130]",
        "\"Neighbour\"=\"x\"", "",
        "[HKEY_CURRENT_USER\\SOFTWARE\\Valdrenk\\Tessarine 13]",
        "@=\"unnamed\"",
        "\"Bad\"=dword:12G4",
        "\"TooLong\"=dword:123456789",
        "\"Good\"=dword:80000000",
        "=\"no name\"",
        "\"\"=\"empty name\"",
        "\"Path\"=\"C:\\\\a\\\\\\\\b\"",
        "\"Blob\"=hex:01,02,\\",
        "  03,04",
        "\"Bare\"=text without quotes",
        "no equals sign here"}));
    EXPECT_FALSE(Store().KeyExists("SOFTWARE\\Other"));
    EXPECT_FALSE(Store().KeyExists("SOFTWARE\\Valdrenk\\Tessarine 130"));
    EXPECT_EQ(S.ReadStrFromUserRegistry("@", ""), "unnamed");
    EXPECT_FALSE(S.KeyInUserRegistry("Bad"));
    EXPECT_FALSE(S.KeyInUserRegistry("TooLong"));
    EXPECT_EQ(S.ReadIntFromUserRegistry("Good", 0), -2147483647 - 1);
    EXPECT_EQ(S.ReadStrFromUserRegistry("Path", ""), "C:\\a\\\\b");
    EXPECT_EQ(S.ReadStrFromUserRegistry("Blob", ""), "hex:01,02,\\");
    EXPECT_EQ(S.ReadStrFromUserRegistry("Bare", ""), "text without quotes");
    EXPECT_EQ(Store().ValueNames(Base), (QStringList{"@", "Bare", "Blob", "Good", "Path"}));
}

TEST_F(RegFileTest, EscapedNamesComeBackAsTheyWere)
{
    S.ImportRegistryFile(WriteLines("names.reg", {
        "[HKEY_CURRENT_USER\\SOFTWARE\\Valdrenk\\Tessarine 13\\Yamaha Tyros4]",
        "\"Custom\\\\Voice\"=\"a\"",
        "\"x=y\"=dword:00000002"}));
    EXPECT_EQ(Store().ValueNames(Base + "\\Yamaha Tyros4"), (QStringList{"Custom\\Voice", "x=y"}));
}

TEST_F(RegFileTest, ByteOrderMarksSelectTheEncoding)
{
    const QString Text = QString::fromUtf8("[HKEY_CURRENT_USER\\SOFTWARE\\Valdrenk\\Tessarine 13]\n\"Name\"=\"Łódź\"\r");
    QStringEncoder Utf16(QStringConverter::Utf16LE);
    S.ImportRegistryFile(WriteFile("utf16.reg", QByteArray("\xFF\xFE") + QByteArray(Utf16(Text))));
    EXPECT_EQ(S.ReadStrFromUserRegistry("Name", ""), QString::fromUtf8("Łódź"));
    S.ImportRegistryFile(WriteFile("utf8.reg", "\xEF\xBB\xBF" + Text.toUtf8().replace("\xC5\x81", "\xC3\x84")));
    EXPECT_EQ(S.ReadStrFromUserRegistry("Name", ""), QString::fromUtf8("Äódź"));
}

TEST_F(RegFileTest, MissingFileOrForeignFileStoresNothing)
{
    S.ImportRegistryFile(FilePath("missing.reg"));
    S.ImportRegistryFile(WriteLines("foreign.reg", {"[HKEY_CURRENT_USER\\Software\\Other]", "\"A\"=\"b\""}));
    EXPECT_FALSE(Store().KeyExists("SOFTWARE"));
    EXPECT_FALSE(QFile::exists(Temp.FileName()));
}

TEST_F(RegFileTest, RefusedStoreWarnsOnceAndKeepsNothing)
{
    const QString File = WriteLines("one.reg", {"[HKEY_CURRENT_USER\\SOFTWARE\\Valdrenk\\Tessarine 13]",
                                               "\"A\"=dword:00000001", "\"B\"=\"x\""});
    BlockSettingsStore(Dir.path());
    EXPECT_NO_THROW(S.ImportRegistryFile(File));
    ASSERT_EQ(Shown->Shown.size(), 1u);
    EXPECT_EQ(Shown->Shown[0].Caption, "Error");
    EXPECT_FALSE(S.KeyInUserRegistry("A"));
}
