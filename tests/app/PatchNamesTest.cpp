// The voice name of a channel slot in the controller window, the patch overview, the strips and
// the Yamaha part windows.
#include "ChannelFixture.h"
#include "effects/QV_EffectWindows.h"
#include "patches/QV_Patches.h"
#include "patches/QV_VoiceBrowsers.h"
#include "platform/Checked.h"
#include "playback/QV_Controllers.h"

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QSlider>

namespace {
std::string S(const QString& Text) { return Text.toStdString(); }

// Channel 1 with bank selects 0/112 and program 19, channel 2 with a program alone, drums on 10
// with kit 25, each with a note.
TBytes FixtureSong()
{
    return TSmfBuilder(480)
        .Track(TTrackBytes().End(0))
        .Track(TTrackBytes().Ev(0, {0xB0, 0, 0}).Ev(0, {0xB0, 32, 112}).Ev(0, {0xC0, 19}).Ev(10, {0x90, 60, 90}).Ev(480, {0x80, 60, 0}).End(0))
        .Track(TTrackBytes().Ev(0, {0xC1, 33}).Ev(10, {0x91, 40, 90}).Ev(480, {0x81, 40, 0}).End(0))
        .Track(TTrackBytes().Ev(0, {0xC9, 25}).Ev(10, {0x99, 36, 90}).Ev(480, {0x89, 36, 0}).End(0))
        .Bytes();
}

const QString CR(QChar(13));

// An effect window with the part label, the channel label and the 16 part-popup items, registered
// under its name while it lives.
class TPartWindow
{
public:
    TPartWindow(const QString& Name, int MidiIndex) : FName(Name)
    {
        Form = std::make_unique<TEffectForm>();
        Form->MidiIndex = MidiIndex;
        PartNumber = new QLabel("Off", Form.get());
        PartNumber->setObjectName("L_PartNumber");
        MidiChannel = new QLabel("Ch 1", Form.get());
        MidiChannel->setObjectName("L_MidiChannel");
        for (int I = 1; I <= 16; ++I) {
            auto* A = new QAction("Ch " + QString::number(I), Form.get());
            A->setObjectName(QString("PM_PNCh%1").arg(I, 2, 10, QChar('0')));
        }
        if (!Name.isEmpty())
            EffectForm(Name) = Form.get();
    }
    ~TPartWindow()
    {
        if (!FName.isEmpty())
            EffectForm(FName) = nullptr;
    }
    QString Item(int Number) const
    {
        return Form->findChild<QAction*>(QString("PM_PNCh%1").arg(Number, 2, 10, QChar('0')))->text();
    }
    std::unique_ptr<TEffectForm> Form;
    QLabel* PartNumber = nullptr;
    QLabel* MidiChannel = nullptr;

private:
    QString FName;
};
}

class PatchNames : public TChannelTest
{
protected:
    void LoadFixture()
    {
        F->MidiRouting[0].InstrumValue = 0;
        F->AutoProgChange = false;   // the GM browser's repair would switch the bank selects off
        Load(FixtureSong());
    }
};

TEST_F(PatchNames, LoadedSongShowsNamesAndBanksInEveryWindow)
{
    LoadFixture();
    struct TCase
    {
        int Slot;
        QString Controller, Name, BankTip;
    };
    const TCase Cases[] = {
        {0, "01 Church Org", "Church Org", "Controller   0: 0" + CR + "Controller 32: 112"},
        {1, "02 Fingered Bs", "Fingered Bs", "Controller   0: -" + CR + "Controller 32: -"},
        {9, "10 TR-808", "TR-808", "Controller   0: -" + CR + "Controller 32: -"},
        // Nothing on the slot: no voice, only the number.
        {5, "06 ", "", ""},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Slot);
        EXPECT_EQ(S(ControllerForm->L_MidiIndex[C.Slot]->text()), S(C.Controller));
        EXPECT_EQ(S(PatchesForm->L_Patch[C.Slot]->text()), S(C.Name));
        EXPECT_EQ(S(PatchesForm->L_Patch[C.Slot]->toolTip()), S(C.BankTip));
        EXPECT_EQ(S(F->TB_Volume[C.Slot]->toolTip()), S(C.Name));
        EXPECT_EQ(S(F->Vol1Gauge[C.Slot]->toolTip()), S(C.Name));
    }
}

TEST_F(PatchNames, BankSelectSwitchedOffShowsADash)
{
    LoadFixture();
    TMidiChannelData& D = F->MidiData[0];
    D.CtrlArray[0].Event->DLength = 0;
    F->DisplayPatchName(0);
    EXPECT_EQ(S(PatchesForm->L_Patch[0]->toolTip()), S("Controller   0: -" + CR + "Controller 32: 112"));
    D.CtrlArray[32].Value = 255;   // no value
    D.CtrlArray[0].Event->DLength = 3;
    F->DisplayPatchName(0);
    EXPECT_EQ(S(PatchesForm->L_Patch[0]->toolTip()), S("Controller   0: 0" + CR + "Controller 32: -"));
}

// The texts follow the slot's output channel; the controls stay the slot's own.
TEST_F(PatchNames, OutputChannelNamesTheTexts)
{
    LoadFixture();
    F->MidiRouting[0].InstrumValue = 87;   // the Genos names parts; the slot plays GM on port 1
    F->MidiRouting[1].InstrumValue = 0;
    MidiPlayer->Realtime[0].Port = 1;
    F->AutoSysex = true;
    F->YamahaDSPsEnabled = true;
    TPartWindow Variation("GenosVariationForm", 0);
    struct TCase
    {
        int OutChannel;
        const char* Number;
        const char* Channel;
    };
    const TCase Cases[] = {{4, "05 ", "Ch 5"}, {8, "09 ", "Ch 9"}, {9, "10 ", "Ch 10"}, {11, "12 ", "Ch 12"}};
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.OutChannel);
        MidiPlayer->Realtime[0].OutChannel = static_cast<std::uint8_t>(C.OutChannel);
        F->DisplayPatchName(0);
        EXPECT_EQ(S(ControllerForm->L_MidiIndex[0]->text()), S(QString(C.Number) + "Church Org"));
        EXPECT_EQ(S(Variation.Item(1)), S(QString(C.Channel) + " - Church Org"));
        EXPECT_EQ(S(Variation.PartNumber->text()), S(QString(C.Channel) + " - Church Org"));
    }
    EXPECT_EQ(S(Variation.Item(5)), S("Ch 5"));   // the item of slot 4 is untouched
}

// With a Genos as main instrument the variation and insertion windows name the part, whatever
// port the slot plays on; the voice comes from that port's browser.
TEST_F(PatchNames, MainInstrumentsEffectWindowsNameThePart)
{
    F->MidiRouting[0].InstrumValue = 87;
    F->MidiRouting[1].InstrumValue = 0;
    F->MidiRouteElements = 2;
    F->AutoSysex = true;
    F->YamahaDSPsEnabled = true;
    Load(FixtureSong());
    MidiPlayer->Realtime[0].Port = 1;
    F->Browsers().Create(0);
    TPartWindow Variation("GenosVariationForm", 3);
    TPartWindow Own("", 0), Other("", 7);
    auto Blocks = F->DSPArray("Genos");
    ASSERT_GE(Blocks.size(), 2u);
    Blocks[0].DSPForm = Own.Form.get();
    Blocks[1].DSPForm = Other.Form.get();

    F->DisplayPatchName(0);
    EXPECT_EQ(S(Variation.Item(1)), S("Ch 1 - Church Org"));
    EXPECT_EQ(S(Variation.PartNumber->text()), S("Off"));   // assigned to slot 3
    EXPECT_EQ(S(Own.Item(1)), S("Ch 1 - Church Org"));
    EXPECT_EQ(S(Own.PartNumber->text()), S("Ch 1 - Church Org"));
    EXPECT_EQ(S(Other.Item(1)), S("Ch 1 - Church Org"));
    EXPECT_EQ(S(Other.PartNumber->text()), S("Off"));

    // Either setting off: the effect windows stay as they are.
    F->YamahaDSPsEnabled = false;
    MidiPlayer->Realtime[0].OutChannel = 2;
    F->DisplayPatchName(0);
    EXPECT_EQ(S(Own.PartNumber->text()), S("Ch 1 - Church Org"));
    Blocks[0].DSPForm = nullptr;
    Blocks[1].DSPForm = nullptr;
}

TEST_F(PatchNames, MotifInsertsNameTheirSlotWhateverTheSettings)
{
    F->MidiRouting[0].InstrumValue = 51;
    Load(FixtureSong());
    F->AutoSysex = false;
    TPartWindow A("", -1), B("", -1), Elsewhere("", -1);
    F->MotifXSDSPArray[2].DSPForm = A.Form.get();   // slot 1, insert A
    F->MotifXSDSPArray[3].DSPForm = B.Form.get();   // slot 1, insert B
    F->MotifXSDSPArray[0].DSPForm = Elsewhere.Form.get();
    F->DisplayPatchName(1);
    // No Motif browser yet: its "???" is shown like any name.
    EXPECT_EQ(S(A.PartNumber->text()), S("Ch 2 - ???"));
    EXPECT_EQ(S(B.PartNumber->text()), S("Ch 2 - ???"));
    EXPECT_EQ(S(Elsewhere.PartNumber->text()), S("Off"));
    F->DisplayPatchName(5);   // no voice: the channel text
    F->MotifXSDSPArray[10].DSPForm = A.Form.get();
    F->DisplayPatchName(5);
    EXPECT_EQ(S(A.PartNumber->text()), S("Ch 6"));
    for (auto& Block : F->MotifXSDSPArray)
        Block.DSPForm = nullptr;
}

// Only the active slot reaches the visible part-EQ windows, and each only in its cases.
TEST_F(PatchNames, PartEQWindowsOfTheActiveSlot)
{
    LoadFixture();
    TPartWindow Genos("GenosMultiPartForm", -1), SX900("PSRSX900MultiPartForm", -1), Hidden("Tyros1MultiPartForm", -1);
    Genos.Form->show();
    SX900.Form->show();
    F->ActiveMidiIndex = 0;
    F->DisplayPatchName(1);   // not the active slot
    EXPECT_EQ(S(Genos.MidiChannel->text()), S("Ch 1"));
    F->DisplayPatchName(0);
    EXPECT_EQ(S(Genos.MidiChannel->text()), S("Ch 1 - Church Org"));
    EXPECT_EQ(S(SX900.MidiChannel->text()), S("Ch 1"));
    EXPECT_EQ(S(Hidden.MidiChannel->text()), S("Ch 1"));   // hidden: skipped

    F->ActiveMidiIndex = 5;   // no voice on slot 5
    F->DisplayPatchName(5);
    EXPECT_EQ(S(Genos.MidiChannel->text()), S("Ch 1 - Church Org"));
    EXPECT_EQ(S(SX900.MidiChannel->text()), S("Ch 6"));
}

TEST_F(PatchNames, SlotOutOfRangeIsAnErrorBeforeAnythingIsWritten)
{
    LoadFixture();
    EXPECT_THROW(F->DisplayPatchName(16), ERangeError);
}

// The stop while stopped rewinds: the program playback set gives way to the song's first one, and
// the names show it.
TEST_F(PatchNames, SecondStopRestoresTheFirstProgram)
{
    LoadFixture();
    F->MidiData[0].Patch = 16;   // as a program change met in playback leaves it
    F->MidiData[0].CtrlArray[7] = {};
    F->DisplayPatchName(0);
    ASSERT_EQ(S(PatchesForm->L_Patch[0]->text()), "Organ 1");
    MidiPlayer->Stop(true);
    EXPECT_EQ(F->MidiData[0].Patch, 19);
    EXPECT_EQ(F->MidiData[0].PatchEvent, F->FirstPatches[0]);
    EXPECT_EQ(S(F->PatchName(0)), "Church Org");
    EXPECT_EQ(S(PatchesForm->L_Patch[0]->text()), "Church Org");
    EXPECT_EQ(S(ControllerForm->L_MidiIndex[0]->text()), "01 Church Org");
}

// A Ketron routed to port 0 answers through its own browser, made by the load.
TEST_F(PatchNames, KetronBrowserNamesItsSlots)
{
    F->MidiRouting[0].InstrumValue = 92;   // Ketron SD9
    F->AutoProgChange = false;
    Load(FixtureSong());
    ASSERT_TRUE(VoiceBrowserInstance(92));
    const QString Name = F->PatchName(1);
    EXPECT_NE(S(Name), "???");
    EXPECT_EQ(S(PatchesForm->L_Patch[1]->text()), S(Name));
    EXPECT_EQ(S(F->TB_Volume[1]->toolTip()), S(Name));
}
