#include "CommandsFixture.h"

#include "app/QV_Tag.h"
#include "drums/QV_DrumMerger.h"
#include "drums/QV_DrumSplitter.h"
#include "drums/QV_DrumsMain.h"
#include "drums/QV_DrumsSec.h"
#include "drums/QV_DrumsThird.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

namespace {
const QColor Silver(192, 192, 192);
const QColor Yellow(255, 255, 0);

QStringList Items(const QListWidget* List)
{
    QStringList L;
    for (int I = 0; I < List->count(); ++I)
        L << List->item(I)->text();
    return L;
}

QStringList Items(const QComboBox* Box)
{
    QStringList L;
    for (int I = 0; I < Box->count(); ++I)
        L << Box->itemText(I);
    return L;
}
}

class DrumCommands : public TCommandsFixture
{
protected:
    void SetUp() override
    {
        TCommandsFixture::SetUp();
        Form->MidiRouting[0].Instrument = "Yamaha Genos";
        Form->MidiRouting[0].InstrumValue = 87;
    }

    // A channel playing the given drum notes, named by the kit.
    void Drums(int Channel, std::initializer_list<std::pair<int, const char*>> Notes)
    {
        TMidiChannelData& D = Form->MidiData[Channel];
        D.Active = true;
        for (const auto& [Note, Name] : Notes) {
            D.DrumArray[Note].Active = true;
            D.DrumArray[Note].Name = Name;
            ++D.ActiveNotes;
        }
    }
};

TEST_F(DrumCommands, NothingBeforeASongIsLoaded)
{
    for (const Qt::MouseButton B : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        Form->Btn_DrumsMouseDown(B);
        Form->Btn_DrumsMouseUp();
    }
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_NE(Form->Btn_Drums->FaceIndex(), 11);
    EXPECT_FALSE(DrumsMainForm->isVisible());
    EXPECT_FALSE(Form->PM_Drums->isVisible());
}

TEST_F(DrumCommands, LeftButtonOpensAndClosesTheMainDrumWindow)
{
    Form->MidiFileLoaded = true;
    Form->Btn_DrumsMouseDown(Qt::LeftButton);   // no notes on channel 10 yet
    EXPECT_EQ(Messages(), QStringList{"No drums found on channel 10."});
    EXPECT_EQ(Form->Btn_Drums->FaceIndex(), 11);
    EXPECT_EQ(FontColor(Form->Btn_Drums1), QColor(225, 101, 18));
    Form->Btn_DrumsMouseUp();
    EXPECT_EQ(Form->Btn_Drums->FaceIndex(), 10);
    EXPECT_EQ(FontColor(Form->Btn_Drums1), Silver);

    Drums(9, {{36, "Kick"}});
    Form->MidiData[9].Solo = true;
    Form->Btn_DrumsMouseDown(Qt::LeftButton);
    Form->Btn_DrumsMouseUp();
    EXPECT_TRUE(DrumsMainForm->isVisible());
    EXPECT_EQ(GetTag(Form->Btn_Drums), 1);
    EXPECT_EQ(Form->Btn_Drums->FaceIndex(), 11);   // stays lit while the window is open
    EXPECT_EQ(BackColor(DrumsMainForm->L_Solo), Yellow);

    Form->Btn_DrumsMouseDown(Qt::LeftButton);
    Form->Btn_DrumsMouseUp();
    EXPECT_FALSE(DrumsMainForm->isVisible());
    EXPECT_EQ(GetTag(Form->Btn_Drums), 0);
    EXPECT_EQ(Form->Btn_Drums->FaceIndex(), 10);
    EXPECT_EQ(Messages().size(), 1);
}

TEST_F(DrumCommands, RightButtonOpensTheDrumMenuBelowTheButton)
{
    Form->show();
    Form->MidiFileLoaded = true;
    Form->Btn_DrumsMouseDown(Qt::RightButton);
    ASSERT_TRUE(Form->PM_Drums->isVisible());
    EXPECT_EQ(Form->PM_Drums->pos(), Form->Btn_Drums->mapToGlobal(QPoint(0, Form->Btn_Drums->height() + 2)));
    Form->PM_Drums->close();
    Form->SmallerMainFormHeight = true;
    Form->Btn_DrumsMouseDown(Qt::RightButton);
    EXPECT_EQ(Form->PM_Drums->pos(), Form->Btn_Drums1->mapToGlobal(QPoint(0, Form->Btn_Drums1->height() + 2)));
    Form->PM_Drums->close();
}

TEST_F(DrumCommands, ShowCommandsOpenOrBringToFront)
{
    Drums(9, {{38, "Snare"}});
    Form->PMED_ShowMainDrumEditor->trigger();
    EXPECT_TRUE(DrumsMainForm->isVisible());
    EXPECT_EQ(GetTag(Form->Btn_Drums), 1);
    EXPECT_EQ(BackColor(DrumsMainForm->L_Solo), Silver);
    Form->PMD_ShowMainDrumEditor->trigger();   // already visible: only to the front
    EXPECT_TRUE(DrumsMainForm->isVisible());

    DrumsSecForm->DrumMidiChannel = 3;
    Form->PMD_ShowSecDrumEditor->trigger();
    EXPECT_EQ(Messages(), QStringList{"No drums found on channel 4."});
    Drums(3, {{42, "HiHat"}});
    Form->PMED_ShowSecDrumEditor->trigger();
    EXPECT_TRUE(DrumsSecForm->isVisible());

    SetTag(Form->Btn_Drums, 0);
    Form->PMD_ShowThirdDrumEditor->trigger();   // no channel: nothing
    EXPECT_FALSE(DrumsThirdForm->isVisible());
    DrumsThirdForm->DrumMidiChannel = 5;
    Drums(5, {{49, "Crash"}});
    Form->PMD_ShowThirdDrumEditorClick();
    EXPECT_TRUE(DrumsThirdForm->isVisible());
    EXPECT_EQ(GetTag(Form->Btn_Drums), 0);   // only the main window's command sets the button
    EXPECT_EQ(Messages().size(), 1);

    Form->CurrLanguage = "Deutsch";
    DrumsSecForm->DrumMidiChannel = 11;
    Form->PMD_ShowSecDrumEditorClick();
    EXPECT_EQ(Messages().last(), "Es wurden keine Noten auf Midikanal 12 gefunden.");
}

TEST_F(DrumCommands, SplitterRefusals)
{
    const struct {
        const char* Name;
        int Sec, Third, Main, Value;
        const char* Model;
        bool AllChannelsUsed;
        QString Message;
    } Cases[] = {
        {"ThreeInUse", 2, 3, 9, 10, "Ketron SD1", false, "All three drum editors are already in use."},
        {"Ketron", 16, 16, 9, 92, "Ketron SD9", false, "The Drum Splitter does not (yet) support Ketron gear."},
        {"KetronLoungeIsNotRefusedAsKetron", 16, 16, 9, 101, "Ketron Lounge", false, ""},
        {"GM", 16, 16, 9, 0, "GM Soundset", false, "The Drum Splitter does not support GM Soundset"},
        {"Integra", 3, 16, 9, 71, "Roland Integra-7", false, "The Drum Splitter does not support Roland Integra-7"},
        {"NoFreeChannel", 16, 16, 9, 87, "Yamaha Genos", true, "No free midi channels found."},
        {"NoDrumKit", 16, 16, 16, 87, "Yamaha Genos", false, "No drum kit available."},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        Script->Shown.clear();
        DrumSplitterForm->hide();
        DrumsSecForm->DrumMidiChannel = C.Sec;
        DrumsThirdForm->DrumMidiChannel = C.Third;
        DrumsMainForm->DrumMidiChannel = C.Main;
        Form->MidiRouting[0].InstrumValue = static_cast<std::uint8_t>(C.Value);
        Form->MidiRouting[0].Instrument = C.Model;
        for (int Ch = 0; Ch < 16; ++Ch)
            Form->MidiData[Ch].Active = C.AllChannelsUsed;
        Form->PMED_DrumSplitter->trigger();
        EXPECT_EQ(Messages(), C.Message.isEmpty() ? QStringList() : QStringList{C.Message});
        EXPECT_EQ(DrumSplitterForm->isVisible(), C.Message.isEmpty());
    }

    Form->CurrLanguage = "Deutsch";
    Script->Shown.clear();
    Form->MidiRouting[0].InstrumValue = 0;
    Form->MidiRouting[0].Instrument = "GM Soundset";
    Form->PMED_DrumSplitterClick();
    EXPECT_EQ(Messages(), QStringList{"Der Drum Splitter kann beim \"GM Soundset\" leider nicht verwendet werden."});
}

TEST_F(DrumCommands, SplitterIsFilledForTheSong)
{
    Drums(9, {{36, "Kick"}, {38, "Snare"}, {40, ""}});   // a note without a name is not listed
    DrumsMainForm->DrumSetName = "Power Kit";
    DrumsSecForm->DrumMidiChannel = 4;
    for (const int Used : {0, 1, 2, 4, 15})
        Form->MidiData[Used].Active = true;
    DrumSplitterForm->MoveInstruments[7] = true;
    DrumSplitterForm->LB_DestDrumInstruments->addItem("old");
    Form->PMED_DrumSplitterClick();
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(Items(DrumSplitterForm->CB_DestMidiIndex),
              (QStringList{"4", "6", "7", "8", "9", "11", "12", "13", "14", "15"}));
    EXPECT_EQ(DrumSplitterForm->CB_DestMidiIndex->currentIndex(), 0);
    EXPECT_EQ(DrumSplitterForm->L_SourceDrumKit->text(), "\"Power Kit\" on midi channel 10");
    EXPECT_EQ(Items(DrumSplitterForm->LB_SourceDrumInstruments), (QStringList{"36 Kick", "38 Snare"}));
    EXPECT_EQ(DrumSplitterForm->LB_DestDrumInstruments->count(), 0);
    EXPECT_FALSE(DrumSplitterForm->Btn_MoveInstrument->isEnabled());
    EXPECT_FALSE(DrumSplitterForm->Btn_RemoveInstrument->isEnabled());
    EXPECT_FALSE(DrumSplitterForm->MoveInstruments[7]);
    EXPECT_TRUE(DrumSplitterForm->isVisible());

    Form->CurrLanguage = "Deutsch";
    Form->PMED_DrumSplitterClick();
    EXPECT_EQ(DrumSplitterForm->L_SourceDrumKit->text(), "\"Power Kit\" auf Midikanal 10");
}

TEST_F(DrumCommands, MergerRefusals)
{
    DrumsMainForm->DrumMidiChannel = 16;
    Form->PMED_DrumMerger->trigger();
    DrumsMainForm->DrumMidiChannel = 9;
    Form->PMED_DrumMergerClick();
    Form->CurrLanguage = "Deutsch";
    Form->PMED_DrumMergerClick();
    EXPECT_EQ(Messages(), (QStringList{"No drum kit available.", "Only one drum track is in use.",
                                       "Es gibt nur eine belegten Drum-Spur."}));
    EXPECT_FALSE(DrumMergerForm->isVisible());
}

TEST_F(DrumCommands, MergerListsTheOtherKits)
{
    Drums(9, {{36, "Kick"}});
    Drums(5, {{42, "HiHat"}, {46, "Open HiHat"}});
    Drums(6, {{49, "Crash"}});
    DrumsMainForm->DrumSetName = "Standard";
    DrumsSecForm->DrumSetName = "Jazz";
    DrumsThirdForm->DrumSetName = "Brush";

    DrumsThirdForm->DrumMidiChannel = 6;   // only the third window in use
    Form->PMED_DrumMergerClick();
    EXPECT_EQ(DrumMergerForm->L_MainDrumKit->text(), "Ch.10 - Standard");
    EXPECT_EQ(Items(DrumMergerForm->LB_MainDrumKitInstruments), QStringList{"36 Kick"});
    EXPECT_EQ(DrumMergerForm->MainDrumMidiChannel, 9);
    EXPECT_EQ(Items(DrumMergerForm->CB_OtherDrumKitMidiChannel), QStringList{"Ch.7 - Brush"});
    EXPECT_EQ(Items(DrumMergerForm->LB_OtherDrumKitInstruments), QStringList{"49 Crash"});
    EXPECT_EQ(DrumMergerForm->OtherDrumMidiChannel, 6);
    EXPECT_TRUE(DrumMergerForm->isVisible());

    DrumsSecForm->DrumMidiChannel = 5;   // both: the second window's kit comes first
    DrumMergerForm->OtherDrumMoveInstruments[42] = true;
    Form->PMED_DrumMergerClick();
    EXPECT_EQ(Items(DrumMergerForm->CB_OtherDrumKitMidiChannel), (QStringList{"Ch.6 - Jazz", "Ch.7 - Brush"}));
    EXPECT_EQ(DrumMergerForm->CB_OtherDrumKitMidiChannel->currentIndex(), 0);
    EXPECT_EQ(Items(DrumMergerForm->LB_OtherDrumKitInstruments), (QStringList{"42 HiHat", "46 Open HiHat"}));
    EXPECT_EQ(DrumMergerForm->OtherDrumMidiChannel, 5);
    EXPECT_FALSE(DrumMergerForm->OtherDrumMoveInstruments[42]);
    EXPECT_FALSE(DrumMergerForm->Btn_MoveToOtherInstrument->isEnabled());
    EXPECT_TRUE(Messages().isEmpty());
}
