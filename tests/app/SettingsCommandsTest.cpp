#include "app/QV_Main.h"
#include "platform/Registry.h"
#include "platform/ScriptedDialogs.h"
#include "support/TempRegistry.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
const QString Base = QStringLiteral("SOFTWARE\\Valdrenk\\Tessarine 13");

struct TTestMainForm : TMainForm
{
    int Restarts = 0;
    void RestartProgram() override { ++Restarts; }
};

class SettingsCommandsTest : public ::testing::Test
{
protected:
    TTempRegistry Temp;
    TScriptedDialogsGuard Shown;
    QTemporaryDir Dir;

    void SetUp() override { SetApplicationTitle(" Tessarine 13 x64"); }
    void TearDown() override { SetApplicationTitle(ProgramTitle); }
    TRegistryStore& Store() { return TRegistryStore::Instance(); }
    QString ExportFile()
    {
        QFile F(Dir.path() + "/in.reg");
        EXPECT_TRUE(F.open(QIODevice::WriteOnly));
        F.write("Windows Registry Editor Version 5.00\r\n\r\n"
                "[HKEY_CURRENT_USER\\SOFTWARE\\Valdrenk\\Tessarine 13]\r\n\"SkinIndex\"=dword:00000005\r\n");
        return F.fileName();
    }
};
}

TEST_F(SettingsCommandsTest, ExportAsksForAFileAndAddsTheExtension)
{
    ASSERT_TRUE(Store().Write(Base, "SkinIndex", TRegValue::FromInteger(3)));
    TTestMainForm Form;
    Shown->FileNames.push_back(Dir.path() + "/Mine");
    Form.PMS_ExportSettingsClick();
    ASSERT_EQ(Shown->Shown.size(), 1u);
    EXPECT_EQ(Shown->Shown[0].Kind, TShownDialog::SaveFile);
    EXPECT_EQ(Shown->Shown[0].Caption, "Save settings");
    EXPECT_EQ(Shown->Shown[0].Text, "Registrierungs-Dateien (*.reg)");
    QFile F(Dir.path() + "/Mine.reg");
    ASSERT_TRUE(F.open(QIODevice::ReadOnly));
    EXPECT_TRUE(F.readAll().contains("\"SkinIndex\"=dword:00000003\r\n"));
}

TEST_F(SettingsCommandsTest, ExportThatCannotWriteSaysSo)
{
    TTestMainForm Form;
    Form.CurrLanguage = "Deutsch";
    Shown->FileNames.push_back(Dir.path() + "/missing/folder/x.reg");
    Form.PMS_ExportSettingsClick();
    ASSERT_EQ(Shown->Shown.size(), 2u);
    EXPECT_EQ(Shown->Shown[0].Caption, " Einstellungen exportieren ...");
    EXPECT_EQ(Shown->Shown[1].Text,
              "Die Einstellungen konnten nicht in die Datei \"x.reg\" geschrieben werden.");
}

TEST_F(SettingsCommandsTest, ImportAsksImportsTellsAndRestarts)
{
    TTestMainForm Form;
    Shown->FileNames.push_back(ExportFile());
    Form.PMS_ImportSettingsClick();
    EXPECT_EQ(Shown->Shown[0].Kind, TShownDialog::OpenFile);
    EXPECT_EQ(Shown->Shown[0].Caption, "Import settings");
    EXPECT_EQ(Shown->MessageTexts(),
              (QStringList{"Load the settings from the file \"in.reg\"?",
                           "The Tessarine 13 x64 will be restarted now, in order to load the new settings."}));
    EXPECT_EQ(Shown->Shown[1].Caption, " Tessarine 13 x64");
    EXPECT_EQ(Shown->Shown[1].Buttons, TMsgButtons::YesNo);
    EXPECT_EQ(Form.ReadIntFromUserRegistry("SkinIndex", 0), 5);
    EXPECT_EQ(Form.Restarts, 1);
}

TEST_F(SettingsCommandsTest, ImportInGermanUsesTheGermanTexts)
{
    TTestMainForm Form;
    Form.CurrLanguage = "Deutsch";
    Shown->FileNames.push_back(ExportFile());
    Form.PMS_ImportSettingsClick();
    EXPECT_EQ(Shown->Shown[0].Caption, "Einstellungen importieren ...");
    EXPECT_EQ(Shown->MessageTexts(),
              (QStringList{"Sollen die Einstellungen aus der Datei \"in.reg\" geladen werden?",
                           "Der Tessarine 13 x64 wird jetzt neu gestartet, damit die neuen Einstellungen geladen "
                           "werden."}));
}

TEST_F(SettingsCommandsTest, ImportStopsOnCancelOrNo)
{
    TTestMainForm Form;
    Form.PMS_ImportSettingsClick();   // the open dialog is cancelled
    Shown->FileNames.push_back(ExportFile());
    Shown->Answers.push_back(TModalResult::No);
    Form.PMS_ImportSettingsClick();
    EXPECT_EQ(Shown->MessageTexts().size(), 1);
    EXPECT_FALSE(Form.KeyInUserRegistry("SkinIndex"));
    EXPECT_EQ(Form.Restarts, 0);
}

TEST_F(SettingsCommandsTest, MainWindowStartsWithTheStoredSettingsAndTheModelTable)
{
    ASSERT_TRUE(Store().Write(Base, "SkinIndex", TRegValue::FromInteger(4)));
    TTestMainForm Form;
    EXPECT_EQ(Form.SkinIndex, 4);
    EXPECT_EQ(Form.InstrumentArray[108].Name, "Yamaha XG Soundset");
    EXPECT_EQ(Form.MidiRouteLoad[0].Instrument, "GM Soundset");
}
