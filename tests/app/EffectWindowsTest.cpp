#include "ChannelFixture.h"

#include "effects/QV_EffectRegistry.h"

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <vector>

namespace {
using enum TEffectWindowKind;

// An insertion-block editor that counts what the load calls on it.
class TFakeBlock : public TInsertionBlockForm
{
public:
    using TInsertionBlockForm::TInsertionBlockForm;
    int ThruClicks = 0;
    int PartClicks = 0;
    void PM_ThruClick(QAction* Sender) override
    {
        ++ThruClicks;
        TInsertionBlockForm::PM_ThruClick(Sender);
    }
    void PM_PNCh01Click(QAction* Sender) override
    {
        ++PartClicks;
        TInsertionBlockForm::PM_PNCh01Click(Sender);
    }
};

// Registers stand-in windows for the tests and takes them away again.
class TRegisteredWindows
{
public:
    ~TRegisteredWindows()
    {
        for (const auto& [Value, Kind] : FKeys)
            TEffectWindowRegistry::Global().Unregister(Value, Kind);
    }
    void Add(int Value, TEffectWindowKind Kind, const QString& ClassName)
    {
        FKeys.emplace_back(Value, Kind);
        TEffectWindowRegistry::Global().Register(Value, Kind, ClassName, [this, ClassName](QWidget* Owner) -> TEffectForm* {
            ++Created;
            TEffectForm* W = ClassName.contains("DSPx") ? new TFakeBlock(Owner) : new TEffectForm(Owner);
            W->setObjectName(ClassName);
            if (ClassName.contains("PartEQ"))
                (new QLabel(W))->setObjectName("L_PartEQ");
            return W;
        });
    }
    // Every window of a model, class names as the editors' units will register them.
    void Model(int Value, const QString& Tag, const std::vector<TEffectWindowKind>& Kinds)
    {
        const std::pair<TEffectWindowKind, const char*> Names[] = {
            {Chorus, "Chorus"}, {DSP1, "DSP1"}, {DSPx, "DSPx"}, {MasterEQ, "MasterEQ"}, {MasterFX, "MasterFX"},
            {MultiPart, "MultiPart"}, {Reverb, "Reverb"}, {Variation, "Variation"}, {VocalHarmony, "VocalHarmony"},
            {VocalEffect, "VocalEffect"}};
        for (const TEffectWindowKind K : Kinds)
            for (const auto& [Kind, Name] : Names)
                if (Kind == K)
                    Add(Value, K, "T" + Tag + Name + "Form");
    }
    int Created = 0;

private:
    std::vector<std::pair<int, TEffectWindowKind>> FKeys;
};

class EffectWindows : public TChannelTest
{
protected:
    TRegisteredWindows Windows;

    void SetUp() override
    {
        TChannelTest::SetUp();
        F->AutoSysex = true;
        F->YamahaDSPsEnabled = true;
        Windows.Model(62, "Tyros4", {Chorus, DSP1, DSPx, MasterEQ, MultiPart, Reverb, VocalHarmony, VocalEffect});
    }
    TFakeBlock* Block(std::span<TYamahaDSPSlot> Slots, int K) { return dynamic_cast<TFakeBlock*>(Slots[K].DSPForm); }
};
}

TEST_F(EffectWindows, FirstLoadCreatesTheModelsWindowsAndPlacesTheBlocks)
{
    F->MidiRouting[0].InstrumValue = 62;
    F->EffectWindowPlaces["Yamaha Tyros4\\Dsp2Form"].Left = 100;
    F->EffectWindowPlaces["Yamaha Tyros4\\Dsp2Form"].Top = 50;
    F->EffectWindowPlaces["Yamaha Tyros4\\Dsp3Form"].Left = -9999;   // one coordinate never stored: centred
    F->EffectWindowPlaces["Yamaha Tyros4\\Dsp3Form"].Top = 40;
    F->EffectWindowPlaces["Yamaha Tyros4\\Dsp4Form"].Left = -9998;   // a real coordinate
    F->EffectWindowPlaces["Yamaha Tyros4\\Dsp4Form"].Top = 10;
    F->PrepareEffectWindows();

    EXPECT_EQ(Windows.Created, 1 + 1 + 6 + 1 + 1);   // no master EQ, no vocal windows: settings off
    EXPECT_NE(EffectForm("Tyros4ChorusForm"), nullptr);
    EXPECT_EQ(EffectForm("Tyros4MasterEQForm"), nullptr);
    EXPECT_EQ(EffectForm("Tyros4VocalHarmonyForm"), nullptr);
    EXPECT_FALSE(F->UseYamahaMasterEQ);
    EXPECT_TRUE(F->L_TrackEqualizer->isVisibleTo(F));
    auto Slots = std::span<TYamahaDSPSlot>(F->DSPArray("Tyros4"));
    TFakeBlock* First = Block(Slots, 0);
    ASSERT_NE(First, nullptr);
    EXPECT_EQ(First->DSPIndex, 2);
    EXPECT_EQ(First->L_FormCaption->text(), "Tyros4 - DSP2");
    EXPECT_EQ(First->Img_Exit->toolTip(), "close Tyros4 DSP2");
    EXPECT_FALSE(First->isVisible());
    EXPECT_EQ(First->pos(), QPoint(100, 50));
    EXPECT_EQ(Block(Slots, 1)->property("Position").toString(), "poMainFormCenter");
    EXPECT_EQ(Block(Slots, 2)->pos(), QPoint(-9998, 10));
    EXPECT_EQ(Block(Slots, 5)->L_FormCaption->text(), "Tyros4 - DSP7");
    EXPECT_TRUE(Block(Slots, 5)->PM_PNMic->isVisible());       // the microphone block
    EXPECT_TRUE(Block(Slots, 5)->PM_PNCh[0]->isVisible());     // also for parts on Tyros 4
    EXPECT_FALSE(Block(Slots, 4)->PM_PNMic->isVisible());
    EXPECT_EQ(Slots.size(), 6u);   // blocks 2 to 7, nothing past them

    // A later load creates only what is new, resets every block and keeps the places.
    First->move(300, 200);
    First->FxIndex = 12;
    First->MidiIndex = 3;
    F->YamahaMasterEQ = true;
    F->CurrLanguage = "Deutsch";
    F->PrepareEffectWindows();
    EXPECT_EQ(Windows.Created, 11);
    EXPECT_TRUE(F->UseYamahaMasterEQ);
    EXPECT_EQ(Block(Slots, 0), First);
    EXPECT_EQ(First->FxIndex, 285);
    EXPECT_EQ(First->MidiIndex, 127);
    EXPECT_EQ(First->ThruClicks, 1);
    EXPECT_EQ(First->PartClicks, 0);   // only the newer models switch the part off
    EXPECT_EQ(First->L_DSPName->text(), "Through");
    EXPECT_EQ(First->pos(), QPoint(300, 200));
    EXPECT_EQ(First->Img_Exit->toolTip(), "close Tyros4 DSP2");
}

TEST_F(EffectWindows, GatesAndTheFirstPortDecide)
{
    struct TCase
    {
        const char* Name;
        int Port0;
        bool AutoSysex;
        bool Yamaha;
        bool Motif;
    };
    for (const TCase& C : {TCase{"AutoSysexOff", 62, false, true, true}, TCase{"YamahaGateOff", 62, true, false, true},
                           TCase{"TyrosOnlyOnPort1", 0, true, true, true}}) {
        SCOPED_TRACE(C.Name);
        F->MidiRouting[0].InstrumValue = static_cast<std::uint8_t>(C.Port0);
        F->MidiRouting[1].InstrumValue = 62;
        F->AutoSysex = C.AutoSysex;
        F->YamahaDSPsEnabled = C.Yamaha;
        F->MotifDSPsEnabled = C.Motif;
        F->YamahaMasterEQ = true;
        F->PrepareEffectWindows();
        EXPECT_EQ(Windows.Created, 0);
        EXPECT_FALSE(F->UseYamahaMasterEQ);
        EXPECT_FALSE(F->L_TrackEqualizer->isVisibleTo(F));
    }
}

TEST_F(EffectWindows, NewerModelsSwitchThePartOffAndShowTheirProgress)
{
    Windows.Model(74, "Tyros5", {Chorus, DSP1, DSPx, MultiPart, Reverb, MasterEQ, VocalHarmony, VocalEffect});
    Windows.Model(87, "Genos", {Chorus, DSPx, MasterEQ, MultiPart, Reverb, Variation, VocalHarmony, VocalEffect});
    Windows.Model(9, "Tyros1", {Chorus, DSP1, DSPx, MultiPart, Reverb});

    F->MidiRouting[0].InstrumValue = 87;
    F->PrepareEffectWindows();
    auto Genos = std::span<TYamahaDSPSlot>(F->DSPArray("Genos"));
    EXPECT_EQ(Block(Genos, 15)->L_FormCaption->text(), "Genos - DSP16");
    EXPECT_FALSE(F->L_BusyLoading->isVisibleTo(F));
    EXPECT_FALSE(F->ProgressBar->isVisibleTo(F));
    EXPECT_EQ(F->ProgressBar->maximum(), 20);

    // Switching the first port to Tyros 5 leaves the Genos windows alone.
    Block(Genos, 0)->FxIndex = 7;
    F->MidiRouting[0].InstrumValue = 74;
    F->PrepareEffectWindows();
    F->PrepareEffectWindows();
    EXPECT_EQ(Block(Genos, 0)->FxIndex, 7);
    auto Tyros5 = std::span<TYamahaDSPSlot>(F->DSPArray("Tyros5"));
    EXPECT_EQ(Block(Tyros5, 0)->PartClicks, 1);
    EXPECT_EQ(Block(Tyros5, 0)->FxIndex, 318);
    EXPECT_EQ(Block(Tyros5, 0)->L_PartNumber->text(), "Off");
    EXPECT_FALSE(F->ProgressBar->isVisibleTo(F));

    // On the first Tyros the microphone block serves only the microphone.
    F->MidiRouting[0].InstrumValue = 9;
    F->PrepareEffectWindows();
    auto Tyros1 = std::span<TYamahaDSPSlot>(F->DSPArray("Tyros1"));
    EXPECT_TRUE(Block(Tyros1, 4)->PM_PNMic->isVisible());
    EXPECT_FALSE(Block(Tyros1, 4)->PM_PNCh[15]->isVisible());
    EXPECT_FALSE(Block(Tyros1, 4)->PM_PNSep->isVisible());
    EXPECT_TRUE(Block(Tyros1, 3)->PM_PNCh[15]->isVisible());
}

TEST_F(EffectWindows, MotifInsertsPerPartAndInsert)
{
    Windows.Model(51, "MotifXS", {Chorus, DSPx, MasterEQ, MasterFX, MultiPart, Reverb});
    F->MotifDSPsEnabled = true;
    F->MidiRouting[0].InstrumValue = 51;
    F->MotifXSDSPArray[31].FormLeft = 20;
    F->MotifXSDSPArray[31].FormTop = 30;
    F->PrepareEffectWindows();
    EXPECT_EQ(Windows.Created, 1 + 32 + 4);
    auto* B = dynamic_cast<TFakeBlock*>(F->MotifXSDSPArray[31].DSPForm);
    EXPECT_NE(EffectForm("MotifXSMasterFXForm"), nullptr);
    ASSERT_NE(B, nullptr);
    EXPECT_EQ(B->L_FormCaption->text(), "Motif-Rack XS Insert B");
    EXPECT_EQ(B->L_PartNumber->text(), "Ch. 16");
    EXPECT_EQ(B->PartIndex, 15);
    EXPECT_EQ(B->InsABIndex, 1);
    EXPECT_EQ(B->pos(), QPoint(20, 30));
    B->FxIndex = 2;
    F->PrepareEffectWindows();
    EXPECT_EQ(B->FxIndex, 53);
    EXPECT_EQ(B->ThruClicks, 1);
    EXPECT_FALSE(F->ProgressBar->isVisibleTo(F));
}

TEST_F(EffectWindows, PartEQWindowsOfKorgAndIntegra)
{
    for (const int V : {75, 42})
        Windows.Add(V, PartEQ, "TKorgPaXXXPartEQForm");
    Windows.Add(71, PartEQ, "TRolandIntegra7PartEQForm");
    Windows.Add(71, PartEQRoute, "TRolandIntegra7PartEQRouteForm");
    F->KorgDSPsEnabled = true;
    F->MidiRouting[0].InstrumValue = 75;
    F->PrepareEffectWindows();
    ASSERT_NE(EffectForm("KorgPaXXXPartEQForm"), nullptr);
    QLabel* Korg = EffectForm("KorgPaXXXPartEQForm")->findChild<QLabel*>("L_PartEQ");
    EXPECT_EQ(Korg->text(), "Korg Pa900 (Musikant) - Part EQ");
    F->MidiRouting[0].InstrumValue = 42;
    F->PrepareEffectWindows();
    EXPECT_EQ(Korg->text(), "Korg Pa900 (Musikant) - Part EQ");   // the caption of its creation stays
    EXPECT_EQ(Windows.Created, 1);

    F->YamahaDSPsEnabled = F->MotifDSPsEnabled = F->KorgDSPsEnabled = false;
    F->MidiRouting[0].InstrumValue = 71;
    F->RolandIntegra7OutputAssign = true;
    F->PrepareEffectWindows();
    ASSERT_NE(EffectForm("RolandIntegra7PartEQRouteForm"), nullptr);
    EXPECT_EQ(EffectForm("RolandIntegra7PartEQForm"), nullptr);
    EXPECT_EQ(EffectForm("RolandIntegra7PartEQRouteForm")->findChild<QLabel*>("L_PartEQ")->text(),
              "Roland Integra-7 - Part EQ");
    EXPECT_TRUE(F->L_TrackEqualizer->isVisibleTo(F));
}

TEST_F(EffectWindows, WithoutRegisteredEditorsALoadGoesOn)
{
    F->MidiRouting[0].InstrumValue = 106;   // Genos2: no editor registered
    F->YamahaMasterEQ = true;
    F->DoOpenMidifile(WriteFile("s.mid", TSmfBuilder(480).Track(TTrackBytes().Ev(0, {0x90, 60, 100}).Ev(10, {0x80, 60, 0}).End(0)).Bytes()));
    EXPECT_TRUE(F->MidiFileLoaded);
    EXPECT_EQ(Windows.Created, 0);
    EXPECT_TRUE(F->UseYamahaMasterEQ);
    EXPECT_EQ(F->DSPArray("Genos2")[0].DSPForm, nullptr);
    EXPECT_TRUE(F->L_TrackEqualizer->isVisibleTo(F));
    EXPECT_FALSE(F->L_BusyLoading->isVisibleTo(F));
}

namespace {
// Puts a table in the program's place for one test and brings the old one back.
class TEffectModelsGuard
{
public:
    explicit TEffectModelsGuard(TEffectModelTable Table) : FSaved(EffectModels()) { SetEffectModels(std::move(Table)); }
    ~TEffectModelsGuard() { SetEffectModels(std::move(FSaved)); }

private:
    TEffectModelTable FSaved;
};
}

TEST_F(EffectWindows, AMadeUpModelNeedsOnlyItsRow)
{
    QStringList Warnings;
    TEffectModelTable Table = TEffectModelTable::BuiltIn();
    const TEffectModelTable Row = TEffectModelTable::Read(
        "Tag=Orbis | Key=Yamaha Orbis | Values=5 | Gate=Yamaha | Panel=Yamaha"
        " | Windows=Chorus DSP1 DSPx MultiPart Reverb | Blocks=2 | FirstBlock=2 | Caption=Orbis | Through=7"
        " | MicBlock=3 | MicOnly=1 | SwitchHides=Chorus DSPx",
        &Warnings);
    ASSERT_TRUE(Warnings.isEmpty()) << Warnings.join('\n').toStdString();
    ASSERT_EQ(Row.Models().size(), 1u);
    Table.Add(Row.Models().front());
    const TEffectModelsGuard Guard(std::move(Table));
    Windows.Model(5, "Orbis", {Chorus, DSP1, DSPx, MultiPart});   // no reverb editor yet

    // Settings: the places below the model's own key.
    F->WriteIntToUserRegistrySubdir("Yamaha Orbis", "Dsp3FormLeft", 70);
    F->WriteIntToUserRegistrySubdir("Yamaha Orbis", "Dsp3FormTop", 80);
    F->ReadStartupSettings();
    EXPECT_EQ(F->EffectWindowPlace("Yamaha Orbis", "Dsp3Form").Left, 70);

    // Load: its windows, blocks numbered from 2, the second one only for the microphone.
    F->AutoSysex = true;
    F->YamahaDSPsEnabled = true;
    F->MidiFileLoaded = true;
    F->MidiRouting[0].InstrumValue = 5;
    F->PrepareEffectWindows();
    EXPECT_EQ(Windows.Created, 1 + 1 + 2 + 1);
    const std::span<TYamahaDSPSlot> Slots = F->DSPArray("Orbis");
    ASSERT_EQ(Slots.size(), 2u);
    TFakeBlock* Mic = Block(Slots, 1);
    ASSERT_NE(Mic, nullptr);
    EXPECT_EQ(Mic->L_FormCaption->text(), "Orbis - DSP3");
    EXPECT_EQ(Mic->pos(), QPoint(70, 80));
    EXPECT_TRUE(Mic->PM_PNMic->isVisible());
    EXPECT_FALSE(Mic->PM_PNCh[0]->isVisible());
    EXPECT_EQ(Mic->PM_Thru->property("Tag").toInt(), 7);

    // Buttons: the Yamaha panel shows for it, without a master EQ button, and reaches its windows.
    F->LayoutEffectPanels(5);
    EXPECT_TRUE(F->Panel_YamahaDSPs->isVisibleTo(F));
    EXPECT_FALSE(F->Btn_YamahaMasterEQ->isVisibleTo(F));
    F->Btn_YamahaDSP[2]->click();
    EXPECT_TRUE(Mic->isVisible());
    if (const QString Dir = qEnvironmentVariable("TESSARINE_SCREENSHOTS"); !Dir.isEmpty()) {
        F->grab().save(Dir + "/madeup-panel.png");
        Mic->grab().save(Dir + "/madeup-block.png");
    }
    F->L_TrackEqualizerClick();
    EXPECT_TRUE(EffectForm("OrbisMultiPartForm")->isVisible());

    // Exit: the windows that exist go below the model's key.
    Mic->move(90, 100);
    F->WriteEffectWindowPlaces();
    EXPECT_EQ(F->ReadIntFromUserRegistrySubdir("Yamaha Orbis", "DSP3FormLeft", -1), 90);
    EXPECT_TRUE(F->ReadBoolFromUserRegistrySubdir("Yamaha Orbis", "DSP3FormVis", false));
    EXPECT_TRUE(F->ReadBoolFromUserRegistrySubdir("Yamaha Orbis", "MultiPartFormVis", false));
    EXPECT_FALSE(F->KeyInUserRegistrySubdir("Yamaha Orbis", "ReverbFormLeft"));   // never made

    // A switch to another model hides what its row names.
    F->HideEffectWindowsOnSwitch(62);
    EXPECT_FALSE(Mic->isVisible());
    EXPECT_TRUE(EffectForm("OrbisMultiPartForm")->isVisible());
}
