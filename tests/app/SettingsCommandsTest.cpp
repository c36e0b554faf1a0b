#include "app/QV_Main.h"
#include "platform/Registry.h"
#include "platform/ScriptedDialogs.h"
#include "support/TempRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

TEST_F(SettingsCommandsTest, ImportOfAFileThatIsNotSettingsSaysSoAndDoesNotRestart)
{
    const std::pair<const char*, QByteArray> Cases[] = {
        {"foreign.reg", "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Other]\r\n\"A\"=\"b\"\r\n"},
        {"song.reg", QByteArray("MThd\0\0\0\6\0\0\0\1\1\xE0", 14)},
        {"empty.reg", QByteArray()},
    };
    for (const auto& [Name, Bytes] : Cases) {
        SCOPED_TRACE(Name);
        QFile F(Dir.path() + "/" + Name);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(Bytes);
        F.close();
        TTestMainForm Form;
        Shown->Shown.clear();
        Shown->FileNames.push_back(F.fileName());
        Form.PMS_ImportSettingsClick();
        EXPECT_EQ(Shown->MessageTexts().last(),
                  "The file \"" + QString(Name) + "\" is not a settings file of the Tessarine 13 x64; nothing was imported.");
        EXPECT_EQ(Form.Restarts, 0);
    }
}

TEST_F(SettingsCommandsTest, DamagedSettingsFileIsReportedOnceAtStart)
{
    {
        QFile F(Temp.FileName());
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(R"({"name":"","values":[],"keys":[{"name":"SOFTWARE","values":[],"keys":[]},]})");
    }
    TTestMainForm Form;
    Form.WriteIntToUserRegistry("SkinIndex", 2);
    const QStringList Texts = Shown->MessageTexts();
    ASSERT_EQ(Texts.size(), 1) << Texts.join('|').toStdString();
    EXPECT_TRUE(Texts[0].contains(Temp.FileName() + "\" is damaged")) << Texts[0].toStdString();
    EXPECT_TRUE(Texts[0].contains(Temp.FileName() + ".damaged-")) << Texts[0].toStdString();
    EXPECT_EQ(Form.ReadIntFromUserRegistry("SkinIndex", 0), 2);   // the program goes on with a fresh file
}

TEST_F(SettingsCommandsTest, UnreadableSettingsFileIsReportedOnceAndNotReplaced)
{
    ASSERT_TRUE(QDir().mkpath(Temp.FileName()));
    TTestMainForm Form;
    Form.WriteIntToUserRegistry("SkinIndex", 2);
    Form.WriteStrToUserRegistry("SourcePath", "/tmp/");
    const QStringList Texts = Shown->MessageTexts();
    ASSERT_EQ(Texts.size(), 1) << Texts.join('|').toStdString();
    EXPECT_TRUE(Texts[0].contains(Temp.FileName() + "\" cannot be read")) << Texts[0].toStdString();
    EXPECT_TRUE(QFileInfo(Temp.FileName()).isDir());
}
