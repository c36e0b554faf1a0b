#include "app/MyRegistry.h"
#include "platform/Registry.h"
#include "platform/ScriptedDialogs.h"
#include "support/TempRegistry.h"
#include "BlockedStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
const QString Base = QStringLiteral("SOFTWARE\\Valdrenk\\Tessarine 13");

class MyRegistryTest : public ::testing::Test
{
protected:
    TTempRegistry Temp;
    TScriptedDialogsGuard Shown;
    TMyRegistry Reg;
    TRegistryStore& Store() { return TRegistryStore::Instance(); }

    void OpenAt(const QString& Path, bool CanCreate)
    {
        Reg.RootKey = kHKEY_CURRENT_USER;
        Reg.RegPath = Path;
        Reg.CanCreate = CanCreate;
        Reg.SaveNewKey = false;
        Reg.Open();
    }
};
}

TEST_F(MyRegistryTest, NewComponentHasThePublishedDefaults)
{
    EXPECT_EQ(Reg.RootKey, kHKEY_LOCAL_MACHINE);
    EXPECT_TRUE(Reg.SaveNewKey);
    EXPECT_FALSE(Reg.CanCreate);
    EXPECT_FALSE(Reg.IsOpen());
}

TEST_F(MyRegistryTest, BlankPathIsRefusedWithAWarningOrThroughTheHook)
{
    Reg.RegPath = "   ";
    Reg.Open();
    EXPECT_FALSE(Reg.IsOpen());
    ASSERT_EQ(Shown->Shown.size(), 1u);
    EXPECT_EQ(Shown->Shown[0].Text, "You must insert a registry string !!");
    EXPECT_EQ(Shown->Shown[0].Caption, "Error");
    EXPECT_EQ(Shown->Shown[0].Icon, TMsgIcon::Warning);

    QStringList Hooked;
    Reg.OnError = [&](QObject* Sender, bool IsBox, const QString& Message) {
        EXPECT_EQ(Sender, &Reg);
        EXPECT_TRUE(IsBox);
        Hooked << Message;
    };
    Reg.Open();
    EXPECT_EQ(Hooked, QStringList{"You must insert a registry string !!"});
    EXPECT_EQ(Shown->Shown.size(), 1u);
}

TEST_F(MyRegistryTest, OpenAppendsTheSeparatorAndALeadingOneMakesNoDifference)
{
    ASSERT_TRUE(Store().Write(Base, "X", TRegValue::FromInteger(7)));
    OpenAt("\\" + Base, false);
    EXPECT_EQ(Reg.RegPath, "\\" + Base + "\\");
    EXPECT_EQ(Reg.ReadInteger({}, "X", 0), 7);
    Reg.Close();
    OpenAt(Base, false);
    EXPECT_EQ(Reg.ReadInteger({}, "x", 0), 7);
}

TEST_F(MyRegistryTest, ReadsFollowTheValueKinds)
{
    ASSERT_TRUE(Store().Write(Base, "Str", TRegValue::FromString("text")));
    ASSERT_TRUE(Store().Write(Base, "Empty", TRegValue::FromString("")));
    ASSERT_TRUE(Store().Write(Base, "Five", TRegValue::FromInteger(5)));
    ASSERT_TRUE(Store().Write(Base, "Zero", TRegValue::FromInteger(0)));
    OpenAt(Base, false);
    EXPECT_EQ(Reg.ReadString({}, "Str", "def"), "text");
    EXPECT_EQ(Reg.ReadString({}, "Empty", "def"), "");
    EXPECT_EQ(Reg.ReadString({}, "Missing", "def"), "");   // the platform answers empty text
    EXPECT_EQ(Reg.ReadString({}, "Five", "def"), "def");
    EXPECT_EQ(Reg.ReadInteger({}, "Five", -1), 5);
    EXPECT_EQ(Reg.ReadInteger({}, "Str", -1), -1);
    EXPECT_EQ(Reg.ReadInteger({}, "Missing", -1), -1);
    EXPECT_TRUE(Reg.ReadBool({}, "Five", false));
    EXPECT_FALSE(Reg.ReadBool({}, "Zero", true));
    EXPECT_TRUE(Reg.ReadBool({}, "Str", true));
    EXPECT_TRUE(Shown->Shown.empty());   // read errors never show a box
}

TEST_F(MyRegistryTest, ReadErrorsReachTheHookWithoutBox)
{
    ASSERT_TRUE(Store().Write(Base, "Str", TRegValue::FromString("text")));
    std::vector<bool> Boxes;
    Reg.OnError = [&](QObject*, bool IsBox, const QString&) { Boxes.push_back(IsBox); };
    OpenAt(Base, false);
    EXPECT_EQ(Reg.ReadInteger({}, "Str", 3), 3);
    EXPECT_EQ(Boxes, std::vector<bool>{false});
}

TEST_F(MyRegistryTest, SaveNewKeyWritesTheDefaultBackOnlyWhereTheKeyMayBeOpened)
{
    ASSERT_TRUE(Store().CreateKey(Base));
    OpenAt(Base, false);
    Reg.SaveNewKey = true;
    EXPECT_EQ(Reg.ReadInteger({}, "Counter", 12), 12);
    EXPECT_EQ(Store().Read(Base, "Counter"), TRegValue::FromInteger(12));
    EXPECT_EQ(Reg.ReadString("Missing Sub", "Name", "x"), "");
    EXPECT_FALSE(Store().KeyExists(Base + "\\Missing Sub"));
    Reg.CanCreate = true;
    EXPECT_TRUE(Reg.ReadBool("New Sub", "Flag", true));
    EXPECT_EQ(Store().Read(Base + "\\New Sub", "Flag"), TRegValue::FromInteger(1));
    EXPECT_TRUE(Shown->Shown.empty());
}

TEST_F(MyRegistryTest, WritesCreateKeysOnlyWhenAllowed)
{
    OpenAt(Base, false);
    Reg.WriteInteger("Yamaha Genos", "ChorusFormLeft", 10);
    EXPECT_FALSE(Store().KeyExists(Base));
    ASSERT_EQ(Shown->Shown.size(), 1u);
    EXPECT_EQ(Shown->Shown[0].Caption, "Error");
    Reg.CanCreate = true;
    Reg.WriteInteger("Yamaha Genos", "ChorusFormLeft", 10);
    Reg.WriteBool("Yamaha Genos", "ChorusFormVis", true);
    Reg.WriteString({}, "DestPath", "C:\\Songs");
    EXPECT_EQ(Store().Read(Base + "\\yamaha genos", "CHORUSFORMLEFT"), TRegValue::FromInteger(10));
    EXPECT_EQ(Store().Read(Base + "\\Yamaha Genos", "ChorusFormVis"), TRegValue::FromInteger(1));
    EXPECT_EQ(Store().Read(Base, "DestPath"), TRegValue::FromString("C:\\Songs"));
    EXPECT_EQ(Shown->Shown.size(), 1u);
}

TEST_F(MyRegistryTest, ExistenceTestsTellValuesFromKeys)
{
    ASSERT_TRUE(Store().Write(Base + "\\Yamaha Genos", "X", TRegValue::FromInteger(1)));
    OpenAt(Base, false);
    EXPECT_TRUE(Reg.KeyExists({}, "yamaha genos"));
    EXPECT_FALSE(Reg.ValueExists({}, "Yamaha Genos"));
    EXPECT_TRUE(Reg.ValueExists("Yamaha Genos", "x"));
    EXPECT_FALSE(Reg.KeyExists("Nowhere", "Deeper"));
    EXPECT_FALSE(Store().KeyExists(Base + "\\Nowhere"));
}

TEST_F(MyRegistryTest, DeletionsRemoveWhatExistsAndOnlyTellTheHookOtherwise)
{
    ASSERT_TRUE(Store().Write(Base + "\\Yamaha Genos\\Deep", "X", TRegValue::FromInteger(1)));
    ASSERT_TRUE(Store().Write(Base, "Y", TRegValue::FromInteger(2)));
    OpenAt("SOFTWARE\\Valdrenk", false);
    Reg.DeleteKey({}, "Tessarine 13");
    EXPECT_FALSE(Store().KeyExists(Base));
    EXPECT_FALSE(Store().KeyExists(Base + "\\Yamaha Genos\\Deep"));

    QStringList Hooked;
    Reg.OnError = [&](QObject*, bool IsBox, const QString& Message) {
        EXPECT_FALSE(IsBox);
        Hooked << Message;
    };
    Reg.DeleteKey({}, "Tessarine 13");
    Reg.DeleteValue({}, "Nothing");
    EXPECT_EQ(Hooked, (QStringList{"The key Tessarine 13 was not deleted!", "The Value Nothing was not deleted!"}));
    EXPECT_TRUE(Shown->Shown.empty());
}

TEST_F(MyRegistryTest, OtherRootsDoNotReachTheUsersSettings)
{
    Reg.RootKey = kHKEY_LOCAL_MACHINE;
    Reg.RegPath = Base;
    Reg.CanCreate = true;
    Reg.SaveNewKey = false;
    Reg.Open();
    Reg.WriteInteger({}, "Machine", 1);
    EXPECT_EQ(Reg.ReadInteger({}, "Machine", 0), 1);
    EXPECT_FALSE(Store().Read(Base, "Machine").has_value());
}

TEST_F(MyRegistryTest, RefusedWriteWarnsAndLeavesNothingStored)
{
    QTemporaryDir Dir;
    BlockSettingsStore(Dir.path());
    OpenAt(Base, true);
    Reg.WriteString({}, "DestPath", "x");
    ASSERT_EQ(Shown->Shown.size(), 1u);
    EXPECT_EQ(Shown->Shown[0].Caption, "Error");
    EXPECT_EQ(Shown->Shown[0].Icon, TMsgIcon::Warning);
    EXPECT_FALSE(Reg.ValueExists({}, "DestPath"));
}
