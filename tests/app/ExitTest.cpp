#include "app/QV_Main.h"
#include "app/QV_Start.h"
#include "drums/QV_DrumsMain.h"
#include "effects/QV_EffectWindows.h"
#include "platform/Registry.h"
#include "platform/ScriptedDialogs.h"
#include "playback/QV_Controllers.h"
#include "support/TempRegistry.h"

#include <gtest/gtest.h>

namespace {
const QString Key = "SOFTWARE\\Valdrenk\\Tessarine 13";

std::optional<TRegValue> Stored(const QString& Name)
{
    return TRegistryStore::Instance().Read(Key, Name);
}
}

TEST(Exit, NoAnswerKeepsTheSongAndWritesNothing)
{
    TTempRegistry Registry;
    TApplicationObjects Objects;
    Objects.CreateAll();
    MainForm->CurrLanguage = "Englisch";
    MainForm->MidiFileLoaded = true;
    TScriptedDialogsGuard Script;
    Script->Answers = {TModalResult::No};
    MainForm->PMF_ExitClick();
    ASSERT_EQ(Script->Shown.size(), 1u);
    EXPECT_EQ(Script->Shown[0].Text, "Terminate Tessarine 13 x64?");
    EXPECT_TRUE(MainForm->MidiFileLoaded);
    EXPECT_FALSE(MainForm->Terminating);
    EXPECT_FALSE(Stored("MainFormLeft").has_value());
}

TEST(Exit, WritesEveryWindowsPlaceAndEnds)
{
    TTempRegistry Registry;
    TApplicationObjects Objects;
    Objects.CreateAll();
    MainForm->CurrLanguage = "Deutsch";
    MainForm->MidiFileLoaded = false;   // nothing loaded: no question
    ControllerForm->move(123, 45);
    ControllerForm->show();
    ControllerForm->hide();
    TScriptedDialogsGuard Script;
    MainForm->PMF_ExitClick();
    EXPECT_TRUE(Script->Shown.empty());
    EXPECT_TRUE(MainForm->Terminating);
    EXPECT_EQ(Stored("ControllerFormLeft")->Int, 123);
    EXPECT_EQ(Stored("ControllerFormTop")->Int, 45);
    EXPECT_EQ(Stored("ControllerFormVis")->Int, 0);       // hidden windows still get their place
    EXPECT_EQ(Stored("DrumsMainFormLeft")->Int, -9999);   // never shown: stays "centre it"
    for (const char* Name : {"EventListFormWidth", "LyricsFormVis", "KeyEditor_QNWidth", "PatchFormVis",
                             "RevoicerFormTop", "TransposeFormLeft", "VirtualKeysFormTop",
                             "TracksEditor_VertZoomIndex", "x64_VSTiFormLeft"})
        EXPECT_TRUE(Stored(Name).has_value()) << Name;
    EXPECT_FALSE(TRegistryStore::Instance().KeyExists(Key + "\\Yamaha Genos"));
}

TEST(Exit, GermanQuestionWhenASongIsLoaded)
{
    TTempRegistry Registry;
    TMainForm Form;
    Form.CurrLanguage = "Deutsch";
    Form.MidiFileLoaded = true;
    TScriptedDialogsGuard Script;
    Script->Answers = {TModalResult::Yes};
    Form.PMF_ExitClick();
    ASSERT_EQ(Script->Shown.size(), 1u);
    EXPECT_EQ(Script->Shown[0].Text, " Tessarine 13 x64 beenden?");
    EXPECT_FALSE(Form.MidiFileLoaded);
}

TEST(Exit, EffectWindowsThatExistAreWrittenBelowTheirModel)
{
    TTempRegistry Registry;
    TApplicationObjects Objects;
    Objects.CreateAll();
    MainForm->MidiFileLoaded = false;
    TEffectForm Chorus, Block3, Insert;
    EffectForm("GenosChorusForm") = &Chorus;
    MainForm->DSPArray("Genos")[2].DSPForm = &Block3;
    MainForm->MotifXFDSPArray[2 * 3 + 1].DSPForm = &Insert;
    Chorus.move(11, 22);
    Block3.move(33, 44);
    Block3.show();
    Insert.move(55, 66);
    MainForm->PMF_ExitClick();
    EffectForm("GenosChorusForm") = nullptr;
    const auto Read = [](const QString& Model, const QString& Name) {
        return TRegistryStore::Instance().Read(Key + "\\" + Model, Name);
    };
    EXPECT_EQ(Read("Yamaha Genos", "ChorusFormLeft")->Int, 11);
    EXPECT_EQ(Read("Yamaha Genos", "ChorusFormVis")->Int, 0);
    EXPECT_EQ(Read("Yamaha Genos", "DSP3FormTop")->Int, 44);
    EXPECT_EQ(Read("Yamaha Genos", "DSP3FormVis")->Int, 1);
    EXPECT_FALSE(Read("Yamaha Genos", "DSP1FormLeft").has_value());
    EXPECT_EQ(Read("Yamaha Motif-Rack XF", "InsertB03FormTop")->Int, 66);
    EXPECT_FALSE(TRegistryStore::Instance().KeyExists(Key + "\\Yamaha Tyros"));
}
