#include "CommandsFixture.h"

#include <QApplication>
#include <QPushButton>
#include <span>

class EffectButtons : public TCommandsFixture
{
protected:
    void SetUp() override
    {
        TCommandsFixture::SetUp();
        Form->MidiFileLoaded = true;
        Form->AutoSysex = true;
        Form->UseYamahaMasterEQ = true;
        Form->UseYamahaVocalHarmony = true;
    }

    void Route(int Value) { Form->MidiRouting[0].InstrumValue = static_cast<std::uint8_t>(Value); }

    // Every effect window a model may have, created as the load would.
    std::vector<TEffectForm*> MakeAll()
    {
        std::vector<TEffectForm*> All;
        for (TEffectForm** G : AllGlobals())
            All.push_back(MakeFx(*G));
        using S = std::span<TYamahaDSPSlot>;
        TMainForm& F = *Form;
        for (S Slots : {S(F.DSPArray("Tyros1")), S(F.DSPArray("Tyros2")), S(F.DSPArray("Tyros3")), S(F.DSPArray("Tyros4")),
                        S(F.DSPArray("Tyros5")), S(F.DSPArray("PSRS900")), S(F.DSPArray("PSRS910")), S(F.DSPArray("PSRS950")),
                        S(F.DSPArray("PSRS970")), S(F.DSPArray("PSRSX900")), S(F.DSPArray("Genos")), S(F.DSPArray("Genos2")),
                        S(F.DSPArray("PSRSX920"))})
            for (TYamahaDSPSlot& Slot : Slots)
                All.push_back(MakeSlot(Slot));
        return All;
    }

    static std::vector<TEffectForm**> AllGlobals()
    {
        return {&EffectForm("Tyros1ChorusForm"), &EffectForm("Tyros1ReverbForm"), &EffectForm("Tyros1MultiPartForm"), &EffectForm("Tyros1DSP1Form"),
                &EffectForm("Tyros2ChorusForm"), &EffectForm("Tyros2ReverbForm"), &EffectForm("Tyros2MultiPartForm"), &EffectForm("Tyros2DSP1Form"),
                &EffectForm("Tyros3ChorusForm"), &EffectForm("Tyros3ReverbForm"), &EffectForm("Tyros3DSP1Form"), &EffectForm("Tyros3MasterEQForm"),
                &EffectForm("Tyros4ChorusForm"), &EffectForm("Tyros4ReverbForm"), &EffectForm("Tyros4DSP1Form"), &EffectForm("Tyros4MasterEQForm"),
                &EffectForm("Tyros4VocalHarmonyForm"), &EffectForm("Tyros4VocalEffectForm"), &EffectForm("Tyros5VocalHarmonyForm"),
                &EffectForm("PSRS900ChorusForm"), &EffectForm("PSRS900ReverbForm"), &EffectForm("PSRS900DSP1Form"), &EffectForm("PSRS970MasterEQForm"),
                &EffectForm("PSRS970VocalHarmonyForm"), &EffectForm("PSRS970VocalEffectForm"),
                &EffectForm("MotifXSChorusForm"), &EffectForm("MotifXSReverbForm"), &EffectForm("MotifXSMasterEQForm"), &EffectForm("MotifXSMasterFXForm"),
                &EffectForm("GenosChorusForm"), &EffectForm("GenosReverbForm"), &EffectForm("GenosMasterEQForm"), &EffectForm("GenosVariationForm"),
                &EffectForm("GenosVocalHarmonyForm"), &EffectForm("GenosVocalEffectForm"), &EffectForm("Genos2VariationForm"),
                &EffectForm("PSRSX900ChorusForm"), &EffectForm("PSRSX920VocalEffectForm")};
    }

    static std::vector<TEffectForm*> Shown(const std::vector<TEffectForm*>& All)
    {
        std::vector<TEffectForm*> V;
        for (TEffectForm* W : All)
            if (W->isVisible())
                V.push_back(W);
        return V;
    }
};

TEST_F(EffectButtons, EachButtonTogglesTheWindowOfPort0sModel)
{
    const std::vector<TEffectForm*> All = MakeAll();
    auto& F = *Form;
    struct TCase
    {
        const char* Name;
        int Value;
        QPushButton* Button;
        TEffectForm* Expected;   // nullptr: the click does nothing
        bool SetsActiveParameter = true;
    };
    const TCase Cases[] = {
        {"TyrosReverb", 9, F.Btn_YamahaReverb, EffectForm("Tyros1ReverbForm")},
        {"TyrosChorus", 9, F.Btn_YamahaChorus, EffectForm("Tyros1ChorusForm")},
        {"TyrosDSP1", 9, F.Btn_YamahaDSP[0], EffectForm("Tyros1DSP1Form")},
        {"TyrosBlock2", 9, F.Btn_YamahaDSP[1], F.DSPArray("Tyros1")[0].DSPForm},
        {"TyrosBlock6", 9, F.Btn_YamahaDSP[5], F.DSPArray("Tyros1")[4].DSPForm},
        {"TyrosBlock7", 9, F.Btn_YamahaDSP[6], nullptr},
        {"TyrosEQ", 9, F.Btn_YamahaMasterEQ, nullptr},
        {"Tyros2Block3Twin", 31, F.Btn_YamahaMinDSP[2], F.DSPArray("Tyros2")[1].DSPForm},
        {"PSRS900Block4", 41, F.Btn_YamahaDSP[3], F.DSPArray("PSRS900")[2].DSPForm},
        {"PSRS900Block5", 41, F.Btn_YamahaDSP[4], nullptr},
        {"PSRS900EQ", 41, F.Btn_YamahaMasterEQ, nullptr},
        {"Tyros3Block7", 54, F.Btn_YamahaDSP[6], F.DSPArray("Tyros3")[5].DSPForm},
        {"Tyros3EQ", 54, F.Btn_YamahaMasterEQ, EffectForm("Tyros3MasterEQForm")},
        {"Tyros4EQTwin", 62, F.Btn_YamahaMinMasterEQ, EffectForm("Tyros4MasterEQForm")},
        {"PSRS970EQ", 80, F.Btn_YamahaMasterEQ, EffectForm("PSRS970MasterEQForm")},
        {"PSRS970Block5", 80, F.Btn_YamahaDSP[4], nullptr},
        {"PSRS970VocalHarmony", 80, F.Btn_YamahaVocalHarmony, EffectForm("PSRS970VocalHarmonyForm")},
        {"Tyros4VocalEffect", 62, F.Btn_YamahaMinVocalEffect, EffectForm("Tyros4VocalEffectForm")},
        {"TyrosVocalHarmony", 9, F.Btn_YamahaVocalHarmony, nullptr},
        {"MotifReverb", 51, F.Btn_YamahaReverb, EffectForm("MotifXSReverbForm")},
        {"MotifChorusOnButton1", 51, F.Btn_YamahaDSP[0], EffectForm("MotifXSChorusForm")},
        {"MotifChorusButton", 51, F.Btn_YamahaChorus, nullptr},
        {"MotifMasterEQ", 51, F.Btn_YamahaDSP[2], EffectForm("MotifXSMasterEQForm"), false},
        {"MotifMasterFX", 51, F.Btn_YamahaDSP[4], EffectForm("MotifXSMasterFXForm"), false},
        {"MotifButton2", 51, F.Btn_YamahaDSP[1], nullptr},
        {"GenosOnYamahaPanel", 87, F.Btn_YamahaReverb, nullptr},
        {"GenosBlock1", 87, F.Btn_GenosDSP[0], F.DSPArray("Genos")[0].DSPForm},
        {"GenosBlock16", 87, F.Btn_GenosDSP[15], F.DSPArray("Genos")[15].DSPForm},
        {"GenosVariation", 87, F.Btn_GenosVariation, EffectForm("GenosVariationForm")},
        {"GenosReverb", 87, F.Btn_GenosReverb, EffectForm("GenosReverbForm")},
        {"GenosChorus", 87, F.Btn_GenosChorus, EffectForm("GenosChorusForm")},
        {"GenosMasterEQ", 87, F.Btn_GenosMasterEQ, EffectForm("GenosMasterEQForm")},
        {"GenosVocalHarmony", 87, F.Btn_GenosVocalHarmony, EffectForm("GenosVocalHarmonyForm")},
        {"GenosVocalEffect", 87, F.Btn_GenosVocalEffect, EffectForm("GenosVocalEffectForm")},
        {"Genos2Variation", 106, F.Btn_GenosVariation, EffectForm("Genos2VariationForm")},
        {"SX900Chorus", 97, F.Btn_GenosChorus, EffectForm("PSRSX900ChorusForm")},
        {"SX900Block6", 97, F.Btn_GenosDSP[5], F.DSPArray("PSRSX900")[5].DSPForm},
        {"SX900Block7", 97, F.Btn_GenosDSP[6], nullptr},
        {"SX920Block9", 108, F.Btn_GenosDSP[8], F.DSPArray("PSRSX920")[8].DSPForm},
        {"SX920VocalEffect", 108, F.Btn_GenosVocalEffect, EffectForm("PSRSX920VocalEffectForm")},
        {"TyrosOnGenosPanel", 9, F.Btn_GenosChorus, nullptr},
        {"GM", 0, F.Btn_YamahaDSP[0], nullptr},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        Route(C.Value);
        for (TEffectForm* W : All)
            W->ActiveParameter = 0;
        C.Button->click();
        EXPECT_EQ(Shown(All), C.Expected ? std::vector<TEffectForm*>{C.Expected} : std::vector<TEffectForm*>{});
        if (C.Expected) {
            EXPECT_EQ(C.Expected->ActiveParameter, C.SetsActiveParameter ? 1 : 0);
        }
        C.Button->click();   // the second click hides it again
        EXPECT_TRUE(Shown(All).empty());
    }
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(EffectButtons, ButtonsNeedASongAndCreateNothing)
{
    Form->MidiFileLoaded = false;
    Route(62);
    for (const bool AutoSysex : {true, false}) {
        Form->AutoSysex = AutoSysex;
        for (QPushButton* B : Form->findChildren<QPushButton*>()) {
            if (B->objectName().startsWith("Btn_Yamaha") || B->objectName().startsWith("Btn_Genos"))
                B->click();
        }
    }
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(EffectForm("Tyros4ChorusForm"), nullptr);   // a button never creates its window
}

TEST_F(EffectButtons, RefusalsSayWhatToSwitchOn)
{
    const QString AutoSysexDSPs = "Please enabled \"Automatic sysex insert\", to gain access to the DSPs.";
    const struct {
        const char* Name;
        int Value;
        bool AutoSysex, MasterEQ, VocalHarmony, MotifEQFX;
        std::function<void(TMainForm&)> Click;
        QString Message;
    } Cases[] = {
        {"AutoSysexOff", 9, false, true, true, true, [](TMainForm& F) { F.Btn_YamahaDSP[1]->click(); }, AutoSysexDSPs},
        {"AutoSysexOffVH", 62, false, true, true, true, [](TMainForm& F) { F.Btn_YamahaVocalHarmony->click(); },
         "Please enabled \"Automatic sysex insert\", to gain access to the Vocal Harmony."},
        {"AutoSysexOffVE", 62, false, true, true, true, [](TMainForm& F) { F.Btn_YamahaVocalEffect->click(); },
         "Please enabled \"Automatic sysex insert\", to gain access to the Vocal Effect."},
        {"AutoSysexOffGenosSilent", 87, false, true, true, true, [](TMainForm& F) { F.Btn_GenosVocalHarmony->click(); },
         ""},
        {"MasterEQOff", 62, true, false, true, true, [](TMainForm& F) { F.Btn_YamahaMasterEQ->click(); },
         "Please enabled \"Master Equalizer\", to gain access to the Master EQ."},
        {"MasterEQOffGenosSilent", 87, true, false, true, true, [](TMainForm& F) { F.Btn_GenosMasterEQ->click(); }, ""},
        {"VocalHarmonyOff", 74, true, true, false, true, [](TMainForm& F) { F.Btn_YamahaVocalHarmony->click(); },
         "Please enabled \"Vocal Harmony\", to gain access to the Vocal Harmony."},
        {"VocalHarmonyOffGenosVE", 106, true, true, false, true, [](TMainForm& F) { F.Btn_GenosVocalEffect->click(); },
         "Please enabled \"Vocal Harmony\", to gain access to the Vocal Effect."},
        {"MotifMasterEQ", 51, true, true, true, false, [](TMainForm& F) { F.Btn_YamahaDSP[2]->click(); },
         "Please activate \"Use Master EQ/FX\"."},
        {"MotifMasterFX", 69, true, true, true, false, [](TMainForm& F) { F.Btn_YamahaMinDSP[4]->click(); },
         "Please activate \"Use Master EQ/FX\"."},
    };
    TEffectForm* TyrosEQ = MakeFx(EffectForm("Tyros4MasterEQForm"));
    TEffectForm* MotifEQ = MakeFx(EffectForm("MotifXSMasterEQForm"));
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        Script->Shown.clear();
        Route(C.Value);
        Form->AutoSysex = C.AutoSysex;
        Form->UseYamahaMasterEQ = C.MasterEQ;
        Form->UseYamahaVocalHarmony = C.VocalHarmony;
        Form->MotifMasterEQFX = C.MotifEQFX;
        C.Click(*Form);
        EXPECT_EQ(Messages(), C.Message.isEmpty() ? QStringList() : QStringList{C.Message});
        if (!C.Message.isEmpty()) {
            EXPECT_EQ(Script->Shown[0].Caption, ApplicationTitle());
        }
    }
    EXPECT_FALSE(TyrosEQ->isVisible());
    EXPECT_FALSE(MotifEQ->isVisible());
}

TEST_F(EffectButtons, GermanRefusals)
{
    Form->CurrLanguage = "Deutsch";
    Route(62);
    Form->UseYamahaMasterEQ = false;
    Form->Btn_YamahaMasterEQ->click();
    Form->UseYamahaVocalHarmony = false;
    Form->Btn_YamahaVocalEffect->click();
    Route(26);
    Form->MotifMasterEQFX = false;
    Form->Btn_YamahaDSP[2]->click();
    Form->AutoSysex = false;
    Form->Btn_YamahaVocalHarmony->click();
    Form->Btn_YamahaReverb->click();
    EXPECT_EQ(Messages(),
              (QStringList{"Bitte aktivieren Sie \"Master Equalizer\" um Zugang zu den Master EQ zu bekommen.",
                           "Bitte aktivieren Sie \"Vocal Harmony\" um Zugang zum Vocal Effect zu bekommen.",
                           "Bitte den Schalter \"Master EQ/FX benutzen\" in den Einstellungen aktivieren.",
                           "Bitte aktivieren Sie \"Sysex automatisch anpassen\" um Zugang zum Vocal Harmony zu "
                           "bekommen.",
                           "Bitte aktivieren Sie \"Sysex automatisch anpassen\" um Zugang zu den DSPs zu bekommen."}));
}

TEST_F(EffectButtons, WindowClosedByItselfIsShownByTheNextClick)
{
    TEffectForm* Reverb = MakeFx(EffectForm("GenosReverbForm"));
    Route(87);
    Form->Btn_GenosReverb->click();
    ASSERT_TRUE(Reverb->isVisible());
    Reverb->hide();   // its own exit image
    Form->Btn_GenosReverb->click();
    EXPECT_TRUE(Reverb->isVisible());
}
