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
    F->Tyros4Dsp2FormLeft = 100;
    F->Tyros4Dsp2FormTop = 50;
    F->Tyros4Dsp3FormLeft = -9999;   // one coordinate never stored: centred
    F->Tyros4Dsp3FormTop = 40;
    F->Tyros4Dsp4FormLeft = -9998;   // a real coordinate
    F->Tyros4Dsp4FormTop = 10;
    F->PrepareEffectWindows();

    EXPECT_EQ(Windows.Created, 1 + 1 + 6 + 1 + 1);   // no master EQ, no vocal windows: settings off
    EXPECT_NE(Tyros4ChorusForm, nullptr);
    EXPECT_EQ(Tyros4MasterEQForm, nullptr);
    EXPECT_EQ(Tyros4VocalHarmonyForm, nullptr);
    EXPECT_FALSE(F->UseYamahaMasterEQ);
    EXPECT_TRUE(F->L_TrackEqualizer->isVisibleTo(F));
    auto Slots = std::span<TYamahaDSPSlot>(F->Tyros4DSPArray);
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
    EXPECT_EQ(Slots[6].DSPForm, nullptr);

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
    auto Genos = std::span<TYamahaDSPSlot>(F->GenosDSPArray);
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
    auto Tyros5 = std::span<TYamahaDSPSlot>(F->Tyros5DSPArray);
    EXPECT_EQ(Block(Tyros5, 0)->PartClicks, 1);
    EXPECT_EQ(Block(Tyros5, 0)->FxIndex, 318);
    EXPECT_EQ(Block(Tyros5, 0)->L_PartNumber->text(), "Off");
    EXPECT_FALSE(F->ProgressBar->isVisibleTo(F));

    // On the first Tyros the microphone block serves only the microphone.
    F->MidiRouting[0].InstrumValue = 9;
    F->PrepareEffectWindows();
    auto Tyros1 = std::span<TYamahaDSPSlot>(F->Tyros1DSPArray);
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
    EXPECT_NE(MotifXSMasterFXForm, nullptr);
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
    ASSERT_NE(KorgPaXXXPartEQForm, nullptr);
    QLabel* Korg = KorgPaXXXPartEQForm->findChild<QLabel*>("L_PartEQ");
    EXPECT_EQ(Korg->text(), "Korg Pa900 (Musikant) - Part EQ");
    F->MidiRouting[0].InstrumValue = 42;
    F->PrepareEffectWindows();
    EXPECT_EQ(Korg->text(), "Korg Pa900 (Musikant) - Part EQ");   // the caption of its creation stays
    EXPECT_EQ(Windows.Created, 1);

    F->YamahaDSPsEnabled = F->MotifDSPsEnabled = F->KorgDSPsEnabled = false;
    F->MidiRouting[0].InstrumValue = 71;
    F->RolandIntegra7OutputAssign = true;
    F->PrepareEffectWindows();
    ASSERT_NE(RolandIntegra7PartEQRouteForm, nullptr);
    EXPECT_EQ(RolandIntegra7PartEQForm, nullptr);
    EXPECT_EQ(RolandIntegra7PartEQRouteForm->findChild<QLabel*>("L_PartEQ")->text(),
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
    EXPECT_EQ(F->Genos2DSPArray[0].DSPForm, nullptr);
    EXPECT_TRUE(F->L_TrackEqualizer->isVisibleTo(F));
    EXPECT_FALSE(F->L_BusyLoading->isVisibleTo(F));
}
