#include "app/QV_Settings.h"
#include "platform/Registry.h"
#include "platform/ScriptedDialogs.h"
#include "support/TempRegistry.h"
#include "BlockedStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
const QString Base = QStringLiteral("SOFTWARE\\Valdrenk\\Tessarine 13");

class SettingsRoutinesTest : public ::testing::Test
{
protected:
    TTempRegistry Temp;
    TScriptedDialogsGuard Shown;
    TSettingsFields S;
    TRegistryStore& Store() { return TRegistryStore::Instance(); }
};
}

TEST_F(SettingsRoutinesTest, WrittenValuesReadBackThroughEveryRoutine)
{
    S.WriteStrToUserRegistry("DestPath", "C:\\Songs\\");
    S.WriteIntToUserRegistry("SkinIndex", -9999);
    S.WriteBoolToUserRegistry("AutoSysex", false);
    S.WriteStrToUserRegistrySubdir("Yamaha Tyros4\\Custom Voices", "Voice01", "Strings");
    S.WriteIntToUserRegistrySubdir("Yamaha Genos", "DSP1FormLeft", 321);
    S.WriteBoolToUserRegistrySubdir("Yamaha Genos", "ChorusFormVis", true);

    EXPECT_EQ(S.ReadStrFromUserRegistry("DestPath", "x"), "C:\\Songs\\");
    EXPECT_EQ(S.ReadIntFromUserRegistry("SkinIndex", 2), -9999);
    EXPECT_FALSE(S.ReadBoolFromUserRegistry("AutoSysex", true));
    EXPECT_EQ(S.ReadStrFromUserRegistrySubdir("Yamaha Tyros4\\Custom Voices", "Voice01", ""), "Strings");
    EXPECT_EQ(S.ReadIntFromUserRegistrySubdir("Yamaha Genos", "Dsp1FormLeft", -9999), 321);
    EXPECT_TRUE(S.ReadBoolFromUserRegistrySubdir("yamaha genos", "ChorusFormVis", false));
    EXPECT_TRUE(S.KeyInUserRegistry("destpath"));
    EXPECT_TRUE(S.KeyInUserRegistrySubdir("Yamaha Genos", "dsp1formleft"));
    EXPECT_FALSE(S.KeyInUserRegistrySubdir("Yamaha Genos2", "Dsp1FormLeft"));

    // Where they went in the store: the program key and its model subkeys.
    EXPECT_EQ(Store().Read(Base, "DestPath"), TRegValue::FromString("C:\\Songs\\"));
    EXPECT_EQ(Store().Read(Base, "AutoSysex"), TRegValue::FromInteger(0));
    EXPECT_EQ(Store().Read(Base + "\\Yamaha Tyros4\\Custom Voices", "Voice01"), TRegValue::FromString("Strings"));
    EXPECT_TRUE(Shown->Shown.empty());
}

TEST_F(SettingsRoutinesTest, ValuesOfAnotherKindOrMissingGiveTheDefaultSilently)
{
    ASSERT_TRUE(Store().Write(Base, "SkinIndex", TRegValue::FromString("3")));
    ASSERT_TRUE(Store().Write(Base, "DestPath", TRegValue::FromString("")));
    ASSERT_TRUE(Store().Write(Base, "AutoSysex", TRegValue::FromInteger(5)));
    ASSERT_TRUE(Store().Write(Base, "SourcePath", TRegValue::FromInteger(5)));
    ASSERT_TRUE(Store().Write(Base, "Blob", TRegValue::FromBinary("\x01\x02")));
    EXPECT_EQ(S.ReadIntFromUserRegistry("SkinIndex", 2), 2);
    EXPECT_EQ(S.ReadStrFromUserRegistry("DestPath", "def"), "");
    EXPECT_EQ(S.ReadStrFromUserRegistry("SourcePath", "def"), "def");
    EXPECT_TRUE(S.ReadBoolFromUserRegistry("AutoSysex", false));
    EXPECT_EQ(S.ReadIntFromUserRegistry("Blob", 4), 4);
    EXPECT_EQ(S.ReadStrFromUserRegistry("Missing", "def"), "def");
    EXPECT_TRUE(Shown->Shown.empty());
}

TEST_F(SettingsRoutinesTest, ReadsAndTestsCreateNothing)
{
    EXPECT_EQ(S.ReadIntFromUserRegistrySubdir("Yamaha Genos", "ChorusFormLeft", -9999), -9999);
    EXPECT_FALSE(S.ReadBoolFromUserRegistry("AutoSysex", false));
    EXPECT_EQ(S.ReadStrFromUserRegistry("DestPath", "d"), "d");
    EXPECT_FALSE(S.KeyInUserRegistrySubdir("Yamaha Genos", "ChorusFormLeft"));
    EXPECT_FALSE(Store().KeyExists("SOFTWARE"));
    EXPECT_FALSE(QFile::exists(Temp.FileName()));

    ASSERT_TRUE(Store().Write(Base, "X", TRegValue::FromInteger(1)));
    EXPECT_EQ(S.ReadIntFromUserRegistrySubdir("Yamaha PSR-S970", "ChorusFormLeft", -9999), -9999);
    EXPECT_FALSE(Store().KeyExists(Base + "\\Yamaha PSR-S970"));
}

TEST_F(SettingsRoutinesTest, ValueTestIgnoresSubkeysOfTheSameName)
{
    ASSERT_TRUE(Store().Write(Base + "\\Yamaha Genos", "X", TRegValue::FromInteger(1)));
    EXPECT_FALSE(S.KeyInUserRegistry("Yamaha Genos"));
}

TEST_F(SettingsRoutinesTest, DeleteFromRegistryRemovesOneValueAndIsSilentWhenItIsMissing)
{
    S.WriteIntToUserRegistry("A", 1);
    S.WriteIntToUserRegistry("B", 2);
    S.DeleteFromRegistry("a");
    S.DeleteFromRegistry("Nothing");
    EXPECT_FALSE(S.KeyInUserRegistry("A"));
    EXPECT_TRUE(S.KeyInUserRegistry("B"));
    EXPECT_TRUE(Shown->Shown.empty());
    EXPECT_FALSE(S.MyRegistry.CanCreate);
}

TEST_F(SettingsRoutinesTest, RoutinesSetEverySwitchThemselves)
{
    S.MyRegistry.RootKey = kHKEY_USERS;
    S.MyRegistry.SaveNewKey = true;
    S.MyRegistry.CanCreate = true;
    S.MyRegistry.RegPath = "Elsewhere";
    EXPECT_EQ(S.ReadIntFromUserRegistry("SkinIndex", 2), 2);
    EXPECT_FALSE(Store().KeyExists("SOFTWARE"));   // neither written back nor created
    S.WriteIntToUserRegistry("SkinIndex", 4);
    EXPECT_EQ(Store().Read(Base, "SkinIndex"), TRegValue::FromInteger(4));
    EXPECT_FALSE(S.MyRegistry.CanCreate);
}

TEST_F(SettingsRoutinesTest, RefusedWriteWarnsOnceAndTheCallerGoesOn)
{
    QTemporaryDir Dir;
    BlockSettingsStore(Dir.path());

    EXPECT_NO_THROW(S.WriteIntToUserRegistrySubdir("Yamaha Genos", "ChorusFormLeft", 5));
    ASSERT_EQ(Shown->Shown.size(), 1u);
    EXPECT_EQ(Shown->Shown[0].Caption, "Error");
    EXPECT_EQ(Shown->Shown[0].Icon, TMsgIcon::Warning);
    EXPECT_FALSE(Shown->Shown[0].Text.isEmpty());
    EXPECT_EQ(S.ReadIntFromUserRegistrySubdir("Yamaha Genos", "ChorusFormLeft", -9999), -9999);
    EXPECT_EQ(Shown->Shown.size(), 1u);
}
