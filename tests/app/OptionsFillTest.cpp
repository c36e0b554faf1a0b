#include "app/QV_Main.h"
#include "app/QV_Start.h"
#include "playback/QV_MidiPlayer.h"
#include "playback/QV_Options.h"
#include "support/TempRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <initializer_list>

namespace {
bool TabVisible(TOptionsForm* F, QWidget* Tab)
{
    return F->PageControl->isTabVisible(F->PageControl->indexOf(Tab));
}
}

TEST(OptionsFill, OpensWithTheSettingsAndClosesOnTheSecondCall)
{
    TTempRegistry Registry;
    TApplicationObjects Objects;
    Objects.CreateAll();
    MainForm->CurrLanguage = "Englisch";
    MainForm->MidiRouting[0].Instrument = "Roland SC-88";
    MainForm->MidiRouting[0].InstrumValue = 15;
    MainForm->RolandDefaultMap = 7;
    MainForm->RemoveCountIn = false;
    MainForm->AutoSysex = true;
    MainForm->YamahaDSPsFromPosition = 100;
    MainForm->PMS_ShowSettingsClick();
    TOptionsForm* F = OptionsForm;
    EXPECT_TRUE(F->isVisible());
    EXPECT_TRUE(F->CB_SwitchToEnglish->isChecked());
    EXPECT_EQ(F->CB_MidiOutput->currentText(), "no MIDI output");
    EXPECT_FALSE(F->CB_MidiOutput->isEnabled());
    EXPECT_EQ(F->ASG_MidiOutputs->rowCount(), 0);
    EXPECT_EQ(F->CB_MidiInput->currentText(), "no MIDI input");
    EXPECT_EQ(F->CB_DefaultMap->currentText(), "SC-88");   // map 7 forced to the last of two
    EXPECT_EQ(F->MidiDefaultMap, 2);
    EXPECT_FALSE(F->CB_RemoveCountInRadical->isEnabled());
    EXPECT_EQ(F->CB_Instrument->count(), 109);
    EXPECT_FALSE(TabVisible(F, F->TS_YamahaDSPs));
    EXPECT_EQ(F->E_DSPsFromPositionTicks->text(), "100");
    EXPECT_EQ(F->E_XGSystemOnPositionTicks->text(), "020");
    EXPECT_EQ(F->E_XGSystemOnPositionMeasure->text(), "001");
    EXPECT_EQ(F->PageControl->currentWidget(), F->TS_Options);
    const QString Dir = qEnvironmentVariable("TESSARINE_SCREENSHOTS");
    if (!Dir.isEmpty())
        F->grab().save(Dir + "/options.png");

    MainForm->PMS_ShowSettingsClick();
    EXPECT_FALSE(F->isVisible());
}

TEST(OptionsFill, DevicesRoutingAndVocalHarmonyNames)
{
    TTempRegistry Registry;
    TApplicationObjects Objects;
    Objects.CreateAll();
    MainForm->CurrLanguage = "Englisch";
    MidiPlayer->MidiDeviceList = {{0, "Port A"}, {1, "Port B"}};
    MidiPlayer->MidiOutputDevNum = 2;
    MainForm->MidiRouting[0] = {};
    MainForm->MidiRouting[0].OutputName = "Port B";
    MainForm->MidiRouting[0].Instrument = "Yamaha Genos";
    MainForm->MidiRouting[0].InstrumValue = 87;
    MainForm->AutoSysex = true;
    MainForm->YamahaVocalHarmony = true;
    MainForm->YamahaAutoVocalHarmonyIdx = 5;
    MainForm->WriteStrToUserRegistrySubdir("Yamaha Genos", "VocalHarmonyUserData05", "My Choir:VH=12345");
    MainForm->PMS_ShowSettingsClick();
    TOptionsForm* F = OptionsForm;
    ASSERT_EQ(F->ASG_MidiOutputs->rowCount(), 2);
    EXPECT_EQ(F->ASG_MidiOutputs->item(1, 3)->text(), "Yamaha Genos");
    EXPECT_EQ(F->ASG_MidiOutputs->item(1, 1)->checkState(), Qt::Checked);
    EXPECT_EQ(F->ASG_MidiOutputs->item(0, 3)->text(), "-");
    EXPECT_EQ(F->CB_MidiOutput->currentText(), "Port B");
    EXPECT_TRUE(F->CB_MultiMidi->isEnabled());
    EXPECT_TRUE(TabVisible(F, F->TS_YamahaDSPs));
    ASSERT_EQ(F->YamahaGenosAutoVocalHarmony.size(), 33);
    EXPECT_EQ(F->YamahaGenosAutoVocalHarmony[4], "5 My Choir");
    EXPECT_EQ(F->YamahaGenosAutoVocalHarmony[0], "1 VocalHarm.User 1");
    EXPECT_TRUE(F->YamahaGenos2AutoVocalHarmony.isEmpty());
    EXPECT_EQ(F->CB_YamahaAutoVocalHarmonyIdx->currentText(), "5 My Choir");
}

TEST(OptionsFill, SwitchesCopyThemselvesAndTheirDependentsFollow)
{
    TTempRegistry Registry;
    TApplicationObjects Objects;
    Objects.CreateAll();
    MainForm->CurrLanguage = "Englisch";
    MainForm->AutoSysex = false;
    MainForm->SysexsOnExtraTrack = true;   // kept while automatic SysEx is off, only greyed
    MainForm->RemoveCountIn = true;
    MainForm->RemoveCountInRadical = true;
    MainForm->ShowLyrics = true;
    MainForm->PMS_ShowSettingsClick();
    TOptionsForm* F = OptionsForm;
    EXPECT_TRUE(F->CB_SysexsOnExtraTrack->isChecked());
    EXPECT_FALSE(F->CB_SysexsOnExtraTrack->isEnabled());
    EXPECT_TRUE(F->CB_RemoveCountInRadical->isEnabled());
    EXPECT_TRUE(F->Btn_LyricsFont->isEnabled());

    F->CB_RemoveCountIn->click();
    EXPECT_FALSE(F->RemoveCountIn);
    EXPECT_FALSE(F->CB_RemoveCountInRadical->isChecked());
    EXPECT_FALSE(F->RemoveCountInRadical);
    EXPECT_FALSE(F->CB_RemoveCountInRadical->isEnabled());

    F->CB_ShowLyrics->click();
    EXPECT_FALSE(F->ShowLyrics);
    for (QWidget* W : std::initializer_list<QWidget*>{F->CB_ShowXFChords, F->Btn_LyricsFont, F->CB_LyricsExtraWindow,
                                                      F->E_VirtualSynthDelay, F->L_VirtualSynthDelay,
                                                      F->CB_UseGermanChords}) {
        SCOPED_TRACE(W->objectName().toStdString());
        EXPECT_FALSE(W->isEnabled());
    }

    F->CB_AutoSysex->click();
    EXPECT_TRUE(F->AutoSysex);
    EXPECT_TRUE(F->CB_SysexsOnExtraTrack->isEnabled());
    EXPECT_TRUE(F->CB_SysexsOnExtraTrack->isChecked());
    F->CB_AutoSysex->click();   // going off clears it
    EXPECT_FALSE(F->CB_SysexsOnExtraTrack->isChecked());
    EXPECT_FALSE(F->SysexsOnExtraTrack);

    const bool Clips = F->TracksEditor_AutoClips;
    F->CB_TE_AutoClips->click();
    EXPECT_EQ(F->TracksEditor_AutoClips, !Clips);

    // Opening again fills from the settings, not from what was clicked.
    MainForm->PMS_ShowSettingsClick();
    MainForm->PMS_ShowSettingsClick();
    EXPECT_TRUE(F->CB_RemoveCountInRadical->isChecked());
    EXPECT_TRUE(F->RemoveCountInRadical);
    EXPECT_TRUE(F->CB_RemoveCountInRadical->isEnabled());
    EXPECT_TRUE(F->Btn_LyricsFont->isEnabled());
    EXPECT_TRUE(F->CB_SysexsOnExtraTrack->isChecked());
    EXPECT_EQ(F->PageControl->currentWidget(), F->TS_Options);
}
