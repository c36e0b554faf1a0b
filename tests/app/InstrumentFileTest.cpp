#include "CommandsFixture.h"

#include "app/QV_Tag.h"
#include "playback/QV_MidiPlayer.h"
#include "revoicer/QV_Revoicer.h"

#include <QFile>
#include <QLabel>
#include <QSlider>
#include <QTemporaryDir>

class InstrumentFile : public TCommandsFixture
{
protected:
    QTemporaryDir Dir;

    void SetUp() override
    {
        TCommandsFixture::SetUp();
        // A few rows of the model table, as the start fills it.
        const std::pair<const char*, int> Models[] = {
            {"GM Soundset", 0},        {"Yamaha Genos", 87},    {"Yamaha Tyros 4", 62}, {"Yamaha PSR-S970", 80},
            {"Yamaha Tyros", 9},       {"Yamaha PSR-S900", 41}, {"Yamaha Tyros 3", 54}, {"Yamaha Motif XF", 69},
            {"Yamaha PSR-SX900", 97}, {"Roland Integra-7", 71}, {"Korg Pa700", 90},    {"Yamaha Tyros 5", 74}};
        int Index = 0;
        for (const auto& [Name, Value] : Models)
            Form->InstrumentArray[Index++] = {Name, static_cast<std::uint8_t>(Value)};
        Form->MidiRouting[0].Instrument = "GM Soundset";
        Form->MidiRouting[0].InstrumValue = 0;
        Form->AutoSysex = true;
        Form->YamahaDSPsEnabled = true;
        Form->MotifDSPsEnabled = true;
    }

    QString File(const QByteArray& Bytes)
    {
        const QString Name = Dir.path() + "/Test.instr";
        QFile F(Name);
        EXPECT_TRUE(F.open(QIODevice::WriteOnly | QIODevice::Truncate));
        F.write(Bytes);
        return Name;
    }

    void Load(const QByteArray& Bytes) { Form->LoadInstrumentFile(File(Bytes)); }
};

TEST_F(InstrumentFile, FirstLineDecidesOrIsRefused)
{
    const QString Bad = "Fehlerhafte Instrumenten-Datei!";
    const QString Unsupported = QString::fromUtf8("Nicht unterstützter Instrumenten-Index!");
    const struct { const char* Name; QByteArray Bytes; QString Message; int Value; } Cases[] = {
        {"Genos", "Instrument=87", "", 87},
        {"LaterLinesIgnored", "Instrument=87\r\nwhatever=1\nmore", "", 87},
        {"LowerCaseKey", "instrument=87", Bad, 0},
        {"BlankBefore", " Instrument=87", Bad, 0},
        {"NotANumber", "Instrument=Genos", Bad, 0},
        {"EmptyValue", "Instrument=", Bad, 0},
        {"MinusOneMarksMalformed", "Instrument=-1", Bad, 0},
        {"Above108", "Instrument=109", Unsupported, 0},
        {"Negative", "Instrument=-5", Unsupported, 0},
        {"Utf8Bom", "\xEF\xBB\xBFInstrument=62\r\n", "", 62},
        {"Utf16Bom", QByteArray("\xFF\xFEI\0n\0s\0t\0r\0u\0m\0e\0n\0t\0=\0" "8\0" "0\0", 28), "", 80},
        {"EmptyFile", "", "", 0},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        Script->Shown.clear();
        Form->MidiRouting[0].Instrument = "GM Soundset";
        Form->MidiRouting[0].InstrumValue = 0;
        Script->Answers = {TModalResult::Yes};
        Load(C.Bytes);
        const QStringList Shown = Messages();
        if (!C.Message.isEmpty()) {
            EXPECT_EQ(Shown, QStringList{C.Message});
        } else if (C.Value != 0) {
            ASSERT_EQ(Shown.size(), 1);   // the question only
            EXPECT_TRUE(Shown[0].startsWith("Soll das Instrument zu "));
        } else {
            EXPECT_TRUE(Shown.isEmpty());
        }
        EXPECT_EQ(Form->MidiRouting[0].InstrumValue, C.Value);
    }
}

TEST_F(InstrumentFile, MissingFileIsIgnoredSilently)
{
    Form->LoadInstrumentFile(Dir.path() + "/none.instr");
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(InstrumentFile, SwitchSetsPort0AndStoresTheModel)
{
    Load("Instrument=87");
    ASSERT_EQ(Script->Shown.size(), 1u);
    EXPECT_EQ(Script->Shown[0].Text, "Soll das Instrument zu Yamaha Genos gewechselt werden?");
    EXPECT_EQ(Script->Shown[0].Buttons, TMsgButtons::YesNo);
    EXPECT_EQ(Form->MidiRouting[0].Instrument, "Yamaha Genos");
    EXPECT_EQ(Form->MidiRouting[0].InstrumValue, 87);
    EXPECT_EQ(Setting("MidiInstrument00"), TRegValue::FromString("Yamaha Genos"));
    EXPECT_EQ(Form->L3_ActiveInstrument->text(), "Yamaha Genos");
    EXPECT_EQ(Form->L_MidiRouting->text(), "Yamaha Genos");
    EXPECT_TRUE(Form->InstrumentChanged);
    EXPECT_FALSE(Form->MidiFileLoaded);

    Script->Shown.clear();
    Load("Instrument=87");
    EXPECT_EQ(Messages(), QStringList{"Das Instrument ist bereits auf Yamaha Genos eingestellt!"});
}

TEST_F(InstrumentFile, NoChangesOnNo)
{
    Script->Answers = {TModalResult::No};
    Load("Instrument=87");
    EXPECT_EQ(Form->MidiRouting[0].InstrumValue, 0);
    EXPECT_FALSE(Setting("MidiInstrument00"));
    EXPECT_FALSE(Form->InstrumentChanged);
}

TEST_F(InstrumentFile, LoadedSongIsDiscarded)
{
    Form->MidiFileLoaded = true;
    MidiPlayer->State = stPlaying;
    SetTag(Form->Btn_Loop, 1);
    Form->BaseTempo->setText("96");
    Form->TB_Volume[3]->setValue(40);
    Form->TB_Volume[3]->setEnabled(false);
    Load("Instrument=62");
    ASSERT_EQ(Script->Shown.size(), 1u);
    EXPECT_EQ(Script->Shown[0].Text, QString::fromUtf8("Soll das Instrument zu Yamaha Tyros 4 gewechselt werden?\r\r"
                                                       "Die Änderungen am geöffneten Midifile gehen dabei verloren ..."));
    EXPECT_EQ(MidiPlayer->State.load(), stStopped);   // the loop panel closes itself
    EXPECT_EQ(GetTag(Form->Btn_Loop), 0);
    EXPECT_EQ(Form->BaseTempo->text(), "120");
    EXPECT_EQ(Form->L_Transpose->text(), "0");
    EXPECT_EQ(Form->L_FileName->text(), "... Midifile discarded ...");
    EXPECT_EQ(Form->TB_Volume[3]->value(), 100);
    EXPECT_TRUE(Form->TB_Volume[3]->isEnabled());
    EXPECT_EQ(Form->FL_Volume[3]->text(), "100");
    EXPECT_FALSE(Form->MidiFileLoaded);
}

TEST_F(InstrumentFile, WithoutASongTheDisplayStays)
{
    Form->TB_Volume[3]->setValue(40);
    const QString FileName = Form->L_FileName->text();
    Form->Flag_Tamsen = true;   // answers yes without asking
    Load("Instrument=62");
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(Form->MidiRouting[0].InstrumValue, 62);
    EXPECT_EQ(Form->TB_Volume[3]->value(), 40);
    EXPECT_EQ(Form->L_FileName->text(), FileName);
    EXPECT_TRUE(WaitingCalls().isEmpty());
}

TEST_F(InstrumentFile, VisibleRevoicerLoadsTheNewModelsTables)
{
    Load("Instrument=62");
    EXPECT_EQ(RevoicerForm->LoadedInstrumentIndex, -1);
    RevoicerForm->show();
    Load("Instrument=87");
    EXPECT_EQ(RevoicerForm->LoadedInstrumentIndex, 87);
}

TEST_F(InstrumentFile, EffectPanelFollowsTheModel)
{
    const struct {
        const char* Name;
        int Value;
        bool Yamaha, Genos;
        int Width, Left, MasterEQLeft;
        bool DSP5, MasterEQ, Vocal;
    } Cases[] = {
        {"PSR-S970", 80, true, false, 197, 758, 128, false, true, true},
        {"Tyros4", 62, true, false, 240, 758, 170, true, true, true},
        {"Tyros", 9, true, false, 155, 800, 170, true, false, false},
        {"PSR-S900", 41, true, false, 113, 800, 170, true, false, false},
        {"Tyros3", 54, true, false, 197, 758, 170, true, true, false},
        {"Genos", 87, false, true, 0, 0, 0, false, false, false},
        {"GM", 0, false, false, 0, 0, 0, false, false, false},
    };
    Form->Flag_Tamsen = true;
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        Load("Instrument=" + QByteArray::number(C.Value));
        EXPECT_EQ(Form->Panel_YamahaDSPs->isHidden(), !C.Yamaha);
        EXPECT_EQ(Form->Panel_GenosDSPs->isHidden(), !C.Genos);
        if (C.Yamaha) {
            EXPECT_EQ(Form->Panel_YamahaDSPs->width(), C.Width);
            EXPECT_EQ(Form->Panel_YamahaDSPs->x(), C.Left);
            EXPECT_EQ(Form->Panel_YamahaDSPs->y(), 60);
            EXPECT_EQ(Form->Btn_YamahaMasterEQ->x(), C.MasterEQLeft);
            EXPECT_EQ(Form->Btn_YamahaDSP[4]->isHidden(), !C.DSP5);
            EXPECT_EQ(Form->Btn_YamahaMasterEQ->isHidden(), !C.MasterEQ);
            EXPECT_EQ(Form->Btn_YamahaMinMasterEQ->isHidden(), !C.MasterEQ);
            EXPECT_EQ(Form->Btn_YamahaVocalHarmony->isHidden(), !C.Vocal);
            EXPECT_EQ(Form->Panel_YamahaDSPsExtra->x() + Form->Panel_YamahaDSPsExtra->width(), C.Width);
            EXPECT_EQ(Form->Panel_Buttons->y(), 155);
        }
    }
    EXPECT_EQ(Form->Panel_Logo->y(), 60);   // the last case: no effect panel
    EXPECT_EQ(Form->Panel_Buttons->y(), 130);
}

TEST_F(InstrumentFile, MotifAndGenosLayouts)
{
    Form->LayoutEffectPanels(80);   // a PSR-S970 hides button 5 first
    Form->LayoutEffectPanels(69);
    EXPECT_EQ(Form->Panel_YamahaDSPs->geometry(), QRect(800, 80, 155, 40));
    EXPECT_EQ(Form->Btn_YamahaDSP[0]->text(), "C");
    EXPECT_EQ(Form->Btn_YamahaMinDSP[2]->toolTip(), "Master EQ");
    EXPECT_EQ(Form->Btn_YamahaDSP[4]->text(), "Fx");
    EXPECT_FALSE(Form->Btn_YamahaDSP[4]->isHidden());
    Form->LayoutEffectPanels(9);   // back to a Tyros: every button has its number again
    EXPECT_EQ(Form->Btn_YamahaDSP[0]->text(), "1");
    EXPECT_EQ(Form->Btn_YamahaDSP[4]->text(), "5");

    Form->LayoutEffectPanels(97);
    EXPECT_EQ(Form->Panel_GenosDSPs->geometry().top(), 70);
    EXPECT_EQ(Form->Panel_GenosDSPs->height(), 80);
    EXPECT_TRUE(Form->Btn_GenosDSP[6]->isHidden());
    EXPECT_FALSE(Form->Btn_GenosDSP[5]->isHidden());
    EXPECT_EQ(Form->Btn_GenosChorus->y(), 50);
    EXPECT_FALSE(Form->Panel_Logo->isHidden());
    Form->LayoutEffectPanels(106);
    EXPECT_EQ(Form->Panel_GenosDSPs->geometry(), QRect(758, 5, Form->Panel_GenosDSPs->width(), 150));
    EXPECT_FALSE(Form->Btn_GenosDSP[15]->isHidden());
    EXPECT_EQ(Form->Btn_GenosChorus->y(), 120);
    EXPECT_TRUE(Form->Panel_Logo->isHidden());

    Form->MotifDSPsEnabled = false;   // the Motif panel needs its switch
    Form->LayoutEffectPanels(69);
    EXPECT_TRUE(Form->Panel_YamahaDSPs->isHidden());
}

TEST_F(InstrumentFile, HostKeepsTheCompactPanel)
{
    Form->LayoutEffectPanels(62);
    EXPECT_TRUE(Form->Panel_YamahaDSPsMin->isHidden());
    Form->LumbrookPresent = true;
    const struct { int Value, Left, Height; } Cases[] = {{62, 775, 80}, {54, 792, 80}, {41, 833, 80}, {9, 811, 80}, {69, 811, 40}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Value);
        Form->LayoutEffectPanels(C.Value);
        EXPECT_FALSE(Form->Panel_YamahaDSPsMin->isHidden());
        EXPECT_EQ(Form->Panel_YamahaDSPsMin->x(), C.Left);
        EXPECT_EQ(Form->Panel_YamahaDSPsMin->height(), C.Height);
        EXPECT_EQ(Form->Panel_YamahaDSPsMin->width(), Form->Panel_YamahaDSPs->width() - 5);
        EXPECT_EQ(Form->Panel_YamahaDSPsMinExtra->x(), Form->Panel_YamahaDSPsExtra->x() - 4);
    }
    Form->LayoutEffectPanels(9);
    EXPECT_EQ(Form->Panel_YamahaDSPs->x(), 758);   // not 800 for a host
    Form->LayoutEffectPanels(87);
    EXPECT_TRUE(Form->Panel_YamahaDSPsMin->isHidden());
}

TEST_F(InstrumentFile, SwitchHidesTheWindowsOfTheOlderModels)
{
    TEffectForm* TyrosChorus = MakeFx(EffectForm("Tyros1ChorusForm"));
    TEffectForm* TyrosBlock = MakeSlot(Form->DSPArray("Tyros1")[4]);
    TEffectForm* MotifInsert = new TEffectForm;
    Form->MotifXFDSPArray[2 * 3 + 1].DSPForm = MotifInsert;
    Cleanup.push_back([MotifInsert] { delete MotifInsert; });
    TEffectForm* Tyros4EQ = MakeFx(EffectForm("Tyros4MasterEQForm"));   // not hidden by the switch
    TEffectForm* GenosChorus = MakeFx(EffectForm("GenosChorusForm"));   // nor are the newer models' windows
    TEffectForm* Korg = MakeFx(EffectForm("KorgPaXXXPartEQForm"));
    TEffectForm* Integra = MakeFx(EffectForm("RolandIntegra7PartEQForm"));
    Form->KorgDSPsEnabled = true;
    for (TEffectForm* W : {TyrosChorus, TyrosBlock, MotifInsert, Tyros4EQ, GenosChorus, Korg, Integra})
        W->show();
    Form->Flag_Tamsen = true;
    Load("Instrument=90");   // Pa700: keeps its part EQ
    for (TEffectForm* W : {TyrosChorus, TyrosBlock, MotifInsert, Integra})
        EXPECT_FALSE(W->isVisible());
    for (TEffectForm* W : {Tyros4EQ, GenosChorus, Korg})
        EXPECT_TRUE(W->isVisible());
    Load("Instrument=71");
    EXPECT_FALSE(Korg->isVisible());
    for (int I = 0; I < 7; ++I)
        EXPECT_EQ(Form->Btn_YamahaMinDSP[I]->FaceIndex(), 10);
}
