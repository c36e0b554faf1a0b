#include "app/QV_Main.h"
#include "editors/QV_TransposeRange.h"
#include "platform/Registry.h"
#include "platform/ScriptedDialogs.h"
#include "song/QV_MidiFunctions.h"
#include "support/TempRegistry.h"
#include "vst/QV_VSTInstruments.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Saves a picture of the window when TESSARINE_SCREENSHOTS names a folder, for a look by eye.
void Screenshot(QWidget& W, const QString& Name)
{
    const QString Dir = qEnvironmentVariable("TESSARINE_SCREENSHOTS");
    if (!Dir.isEmpty())
        W.grab().save(Dir + "/" + Name + ".png");
}
}

TEST(MainWindow, OpensWithTheProgramTitleAndTheFormsControls)
{
    TTempRegistry Registry;
    TMainForm Form;
    Form.show();
    EXPECT_EQ(Form.windowTitle(), "Tessarine 13");
    EXPECT_TRUE(Form.isVisible());
    EXPECT_FALSE(Form.MidiFileLoaded);
    EXPECT_FALSE(Form.Terminating);
    for (const char* Name : {"Btn_File", "Btn_Edit", "Btn_Options", "Btn_Help", "Btn_Solo00", "Btn_Mute15",
                             "TB_Volume07", "Vol1Gauge15", "L_MChannel09", "Panel_Logo", "Img_Exit"})
        EXPECT_NE(Form.findChild<QWidget*>(Name), nullptr) << Name;
    EXPECT_NE(Form.findChild<QAction*>("PMF_MidifileOpen"), nullptr);
    Screenshot(Form, Form.IsGerman() ? "main-german" : "main-english");
}

TEST(MainWindow, HandedOverFileBecomesTheAutoloadFile)
{
    TTempRegistry Registry;
    TMainForm Form;
    Form.JvAppInstances1CmdLineReceived({"/tmp/Song.Mid"});
    EXPECT_EQ(Form.AutoloadFileName, "/tmp/Song.Mid");
    Form.JvAppInstances1CmdLineReceived({"/tmp/readme.txt"});
    EXPECT_EQ(Form.AutoloadFileName, "/tmp/Song.Mid");
}

TEST(MainWindow, CommandLineNamesTheFileToLoadBySubstring)
{
    const struct { const char* Arg; const char* Autoload; } Cases[] = {
        {"/Songs/Ballad.MID", "/Songs/Ballad.MID"},
        {"/Songs/take.midi", "/Songs/take.midi"},
        {"/x/Genos.instr", "/x/Genos.instr"},
        {"/x/a.mid.bak", "/x/a.mid.bak"},
        {"/x/readme.txt", ""},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Arg);
        TTempRegistry Registry;
        TMainForm Form({C.Arg, "/ignored/second.mid"});
        EXPECT_EQ(Form.AutoloadFileName, C.Autoload);
    }
}

TEST(MainWindow, ResetRegistryAsksAndDeletesOnlyOnYes)
{
    TTempRegistry Registry;
    const QString Key = "SOFTWARE\\Valdrenk\\Tessarine 13";
    for (const TModalResult Answer : {TModalResult::No, TModalResult::Yes}) {
        ASSERT_TRUE(TRegistryStore::Instance().Write(Key + "\\Yamaha Genos", "X", TRegValue::FromInteger(1)));
        TScriptedDialogsGuard Script;
        Script->Answers = {Answer};
        TMainForm Form({"reset_registry"});
        ASSERT_EQ(Script->Shown.size(), 1u);
        EXPECT_EQ(Script->Shown[0].Buttons, TMsgButtons::YesNo);
        EXPECT_EQ(TRegistryStore::Instance().KeyExists(Key), Answer == TModalResult::No);
    }
}

TEST(Language, StoredValueOrSystemName)
{
    const QString De = "de", En = "en", Empty, Caps = "DE", Deutsch = "Deutsch";
    const struct { const QString* Stored; const char* OS; const char* Expected; } Cases[] = {
        {&En, "Deutsch", "Englisch"},
        {nullptr, "Deutsch (Deutschland)", "Deutsch"},
        {nullptr, "English", "Englisch"},
        {&De, "English", "Deutsch"},
        {&Empty, "Deutsch", "Englisch"},
        {&Caps, "Deutsch", "Englisch"},
        {&Deutsch, "English", "Deutsch"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.OS);
        EXPECT_EQ(ChooseLanguage(C.Stored, C.OS), C.Expected);
    }
}

TEST(Screen, TooSmallOrTooFewColoursIsRefused)
{
    EXPECT_FALSE(CheckScreen({1024, 720}, 16, false));
    EXPECT_FALSE(CheckScreen({1920, 1080}, 32, true));
    const auto Small = CheckScreen({1280, 600}, 32, false);
    ASSERT_TRUE(Small);
    EXPECT_EQ(Small->Text, "Screen resolution must be at least 1024x720!\rProgram will terminate.");
    EXPECT_EQ(Small->Caption, "Error");
    const auto Narrow = CheckScreen({800, 768}, 32, true);
    ASSERT_TRUE(Narrow);
    EXPECT_EQ(Narrow->Text, QString::fromUtf8("Die Bildschirmauflösung muß midestens 1024x720 sein!\rist aber "
                                              "800x768 ...\r\rProgramm wird beendet."));
    EXPECT_EQ(Narrow->Caption, "Fehler!");
    const auto Colours = CheckScreen({1024, 768}, 8, false);
    ASSERT_TRUE(Colours);
    EXPECT_EQ(Colours->Text, "The colours must be at least 16 bit (65536)!\rProgram will terminate.");
    EXPECT_EQ(Colours->Caption, "Error!");
}

TEST(Placement, SavedRectanglesAreKeptOnTheArea)
{
    struct TCase { const char* Name; QRect Area; int H, L, T, W; int EH, EL, ET, EW; };
    const TCase Cases[] = {
        {"FarOff", {0, 0, 1920, 1080}, 1500, 3000, 2000, 2000, 1080, 1870, 1030, 1920},
        {"AboveTheTop", {0, 0, 1920, 1080}, 100, 10, -20, 100, 100, 10, 0, 100},
        {"TaskBarOnTop", {0, 40, 1920, 1040}, 100, 10, 30, 100, 100, 10, 0, 100},
        {"NeverPlaced", {0, 0, 1920, 1080}, 100, -9999, 5000, 100, 100, -9999, 5000, 100},
        {"LeftOfArea", {100, 0, 1820, 1080}, 100, 20, 50, 100, 100, 100, 50, 100},
        {"Fits", {0, 0, 1920, 1080}, 300, 200, 100, 400, 300, 200, 100, 400},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        int H = C.H, L = C.L, T = C.T, W = C.W;
        ClampFormLayout(H, L, T, W, C.Area);
        EXPECT_EQ(H, C.EH);
        EXPECT_EQ(L, C.EL);
        EXPECT_EQ(T, C.ET);
        EXPECT_EQ(W, C.EW);
    }
    int L = 5000, T = -9999;
    ClampFormPosition(L, T, {0, 0, 1920, 1080});
    EXPECT_EQ(L, 5000);
}

TEST(Placement, MulDivRoundsHalfAwayFromZero)
{
    EXPECT_EQ(MulDiv(60, 96, 96), 60);
    EXPECT_EQ(MulDiv(60, 144, 96), 90);
    EXPECT_EQ(MulDiv(1, 3, 2), 2);
    EXPECT_EQ(MulDiv(-1, 3, 2), -2);
    EXPECT_EQ(MulDiv(5, 1, 0), -1);
    TTempRegistry Registry;
    TMainForm Form;
    EXPECT_EQ(Form.DPICalc(60), 60);   // the test screen has 96 dots per inch
}

TEST(Skin, MissingFileKeepsTheLookAndAValidFileReplacesIt)
{
    TTempRegistry Registry;
    QTemporaryDir Dir;
    TMainForm Form;
    Form.ProgramDir = Dir.path() + "/";
    const QPixmap Before = Form.GUIBitmapList.Bitmap(10);
    Form.SkinIndex = 2;
    Form.UpdateSkinGUI(false);
    EXPECT_EQ(Form.GUIBitmapList.Bitmap(10).toImage(), Before.toImage());

    TBitmapList Marine;
    for (int I = 0; I < 27; ++I) {
        QPixmap P(8, 8);
        P.fill(QColor(I, 100, 200));
        Marine.Add(P);
    }
    ASSERT_TRUE(Marine.SaveToFile(Dir.filePath("_T13-MarineSliders.bml")));
    Form.SkinIndex = 3;
    Form.UpdateSkinGUI(false);   // the tested "GUI" file is missing: nothing loads
    EXPECT_EQ(Form.GUIBitmapList.Bitmap(10).toImage(), Before.toImage());
    ASSERT_TRUE(Marine.SaveToFile(Dir.filePath("_T13-MarineGUI.bml")));
    Form.UpdateSkinGUI(false);
    EXPECT_EQ(Form.GUIBitmapList.Count(), 27);
    EXPECT_EQ(Form.GUIBitmapList.Bitmap(10).toImage().pixelColor(0, 0), QColor(10, 100, 200));

    QFile Bad(Dir.filePath("broken.bml"));
    ASSERT_TRUE(Bad.open(QIODevice::WriteOnly));
    Bad.write("not a list");
    Bad.close();
    TBitmapList List;
    EXPECT_FALSE(List.LoadFromFile(Dir.filePath("broken.bml")));
    EXPECT_FALSE(List.LoadFromFile(Dir.filePath("missing.bml")));
}

TEST(MainWindow, StoredLanguageAndRecentFilesAreApplied)
{
    TTempRegistry Registry;
    QTemporaryDir Dir;
    QStringList Files;
    for (int I = 1; I <= 9; ++I) {
        Files << Dir.filePath(QString("song%1.mid").arg(I));
        if (I != 3) {
            QFile F(Files.last());
            ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        }
    }
    {
        TSettingsFields Settings;
        Settings.WriteStrToUserRegistry("Lang", "de");
        Settings.WriteStrToUserRegistry("LastMidifilesList", Files.join("\r\n"));
    }
    TMainForm Form;
    EXPECT_EQ(Form.CurrLanguage, "Deutsch");
    EXPECT_EQ(Form.Btn_File->text(), "Datei");
    ASSERT_EQ(Form.LastMidifilesList.size(), 8);
    {
        EXPECT_FALSE(Form.LastMidifilesList.contains(Files[2]));
        EXPECT_TRUE(Form.PMF_Midifile[7]->isVisible());
        EXPECT_FALSE(Form.PMF_Midifile[8]->isVisible());
        EXPECT_EQ(Form.PMF_Midifile[2]->text(), Files[3]);
    }
}

TEST(MainWindow, HearsItsSongFromWindowsMadeLater)
{
    TTempRegistry Registry;
    TScriptedDialogsGuard Dialogs;
    auto Form = std::make_unique<TMainForm>();
    ASSERT_FALSE(Form->AllFormsCreated);
    ASSERT_FALSE(Form->MidiDriverReady);
    // The start-up flags come from the last windows made, through the song.
    TTransposeRangeForm Transpose(Form.get());
    TVSTiForm Host(Form.get());
    EXPECT_TRUE(Form->AllFormsCreated);
    EXPECT_TRUE(Form->MidiDriverReady);
    // A drum window edits the song and marks it changed for the backup.
    Form->AutoBackupChanged = false;
    Form->MarkChanged();
    EXPECT_TRUE(Form->AutoBackupChanged);
    // Windows made without the song tell nobody.
    Form->AllFormsCreated = false;
    TTransposeRangeForm Unbound;
    EXPECT_FALSE(Form->AllFormsCreated);
    // The tracks editor's populated mark goes when the song is freed.
    Form->PME_TracksEditor->setData(1);
    Form->ClearMidiMemory();
    EXPECT_EQ(Form->PME_TracksEditor->data().toInt(), 0);
}
