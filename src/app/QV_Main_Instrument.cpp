// Instrument files (".instr"): switching the model of the first output port, and the effect
// panels that follow the model.
#include "QV_Main.h"

#include "app/QV_Tag.h"
#include "effects/QV_EffectModels.h"
#include "platform/CodePage.h"
#include "platform/Dialogs.h"
#include "playback/QV_MidiPlayer.h"
#include "revoicer/QV_Revoicer.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QSlider>
#include <QStringDecoder>
#include <algorithm>
#include <initializer_list>

namespace {
bool OneOf(int Value, std::initializer_list<int> Values)
{
    return std::find(Values.begin(), Values.end(), Value) != Values.end();
}

// The first line of a text file: UTF-8 or UTF-16 when it starts with a byte-order mark, else
// Windows-1252. Nothing when the file cannot be read or holds no line at all.
std::optional<QString> ReadFirstLine(const QString& FileName)
{
    QFile File(FileName);
    if (!File.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray Bytes = File.readAll();
    if (Bytes.isEmpty())
        return std::nullopt;
    QString Text;
    if (const auto Encoding = QStringConverter::encodingForData(Bytes)) {
        QStringDecoder Decode(*Encoding, QStringDecoder::Flag::Stateless);
        Text = Decode(Bytes);
        if (Text.startsWith(QChar(0xFEFF)))
            Text.remove(0, 1);
    } else {
        Text = DecodeCp1252(std::string_view(Bytes.constData(), static_cast<std::size_t>(Bytes.size())));
    }
    return Text.section(QRegularExpression("\r\n|\r|\n"), 0, 0);
}

// The instrument value of an instrument file's first line, or -1 when the line is malformed.
int InstrumentValueOfLine(const QString& Line)
{
    const QString Key = "Instrument=";
    if (!Line.startsWith(Key))
        return -1;
    bool Ok = false;
    const int Value = Line.mid(Key.size()).trimmed().toInt(&Ok, 10);
    return Ok ? Value : -1;
}
}

void TMainForm::LoadInstrumentFile(const QString& FileName)
{
    // The command reports by message boxes only; anything failing on the way just ends it.
    try {
        const auto Line = ReadFirstLine(FileName);
        if (!Line)
            return;
        const QString AppTitle = ApplicationTitle();
        const int Value = InstrumentValueOfLine(*Line);
        if (Value == -1) {
            ShowMessage(this, "Fehlerhafte Instrumenten-Datei!", AppTitle);
            return;
        }
        const auto Model = std::find_if(InstrumentArray.begin(), InstrumentArray.end(), [Value](const TInstrument& I) {
            return I.Value == Value && !I.Name.isEmpty();
        });
        if (Value < 0 || Value > 108 || Model == InstrumentArray.end()) {
            ShowMessage(this, QString::fromUtf8("Nicht unterstützter Instrumenten-Index!"), AppTitle);
            return;
        }
        const QString Name = Model->Name;
        if (MidiRouting[0].Instrument == Name) {
            ShowMessage(this, "Das Instrument ist bereits auf " + Name + " eingestellt!", AppTitle);
            return;
        }
        if (!Flag_Tamsen) {
            QString Question = "Soll das Instrument zu " + Name + " gewechselt werden?";
            if (MidiFileLoaded)
                Question += QString::fromUtf8("\r\rDie Änderungen am geöffneten Midifile gehen dabei verloren ...");
            if (!AskYesNo(this, Question, AppTitle))
                return;
        }
        const bool WasLoaded = MidiFileLoaded;
        if (WasLoaded && MidiPlayer && MidiPlayer->State == stPlaying)
            StopButtonClick();

        L3_ActiveInstrument->setText(Name);
        L_MidiRouting->setText(Name);
        L_MidiRouting->setToolTip(QString());
        MidiRouting[0].Instrument = Name;
        MidiRouting[0].InstrumValue = static_cast<std::uint8_t>(Value);
        WriteStrToUserRegistry("MidiInstrument00", Name);
        if (RevoicerForm && RevoicerForm->isVisible())
            RevoicerForm->LoadRevoiceData(Value);

        LayoutEffectPanels(Value);
        HideEffectWindowsOnSwitch(Value);
        ShowSongDiscarded(WasLoaded);
        // The song stays in memory until the next load frees it.
        InstrumentChanged = true;
        MidiFileLoaded = false;
    } catch (...) {
    }
}

void TMainForm::ShowSongDiscarded(bool WasLoaded)
{
    for (TBitmapButton* B : {Btn_YamahaChorus, Btn_YamahaMasterEQ, Btn_YamahaReverb, Btn_YamahaVocalEffect,
                             Btn_YamahaVocalHarmony, Btn_YamahaMinChorus, Btn_YamahaMinMasterEQ, Btn_YamahaMinReverb,
                             Btn_YamahaMinVocalEffect, Btn_YamahaMinVocalHarmony})
        B->ShowBitmap(GUIBitmapList, 10);
    for (int I = 0; I < 7; ++I) {
        Btn_YamahaDSP[I]->ShowBitmap(GUIBitmapList, 10);
        Btn_YamahaMinDSP[I]->ShowBitmap(GUIBitmapList, 10);
    }

    if (GetTag(Btn_Loop) == 1)
        Btn_LoopClick();
    BaseTempo->setText("120");
    L_Transpose->setText("0");
    if (WasLoaded) {
        L_FileName->setText(Tr("... Midifile wurde entfernt ...", "... Midifile discarded ..."));
        for (int C = 0; C < 16; ++C) {
            TB_Volume[C]->setEnabled(true);
            TB_Volume[C]->setValue(100);
            FL_Volume[C]->setText("100");
        }
    }
}

void TMainForm::LayoutEffectPanels(int Value)
{
    const auto SetTop = [this](QWidget* W, int Top) { W->move(W->x(), DPICalc(Top)); };
    const auto SetLeft = [this](QWidget* W, int Left) { W->move(DPICalc(Left), W->y()); };
    const auto SetHeight = [this](QWidget* W, int Height) { W->resize(W->width(), DPICalc(Height)); };
    const auto SetWidth = [this](QWidget* W, int Width) { W->resize(DPICalc(Width), W->height()); };
    const auto Caption = [](TBitmapButton* Full, TBitmapButton* Min, const QString& Text, const QString& Hint) {
        for (TBitmapButton* B : {Full, Min}) {
            B->setText(Text);
            B->setToolTip(Hint);
        }
    };
    const auto AlignExtra = [this] {
        Panel_YamahaDSPsExtra->move(Panel_YamahaDSPs->width() - Panel_YamahaDSPsExtra->width(),
                                    Panel_YamahaDSPsExtra->y());
    };

    // The effect-model table says which panel serves the model; the sizes below are design values.
    const TEffectModel* Fx = EffectModels().OfValue(Value);
    const TEffectPanel Panel = Fx ? Fx->Panel : TEffectPanel::None;
    const bool YamahaDSP = AutoSysex && YamahaDSPsEnabled && Panel == TEffectPanel::Yamaha;
    const bool Motif = !YamahaDSP && AutoSysex && MotifDSPsEnabled && Panel == TEffectPanel::Motif;
    const bool Genos = !YamahaDSP && !Motif && AutoSysex && YamahaDSPsEnabled && Panel == TEffectPanel::Genos;

    if (YamahaDSP) {
        SetTop(Panel_Logo, 8);
        Panel_Logo->show();
        SetTop(Panel_Buttons, 155);
        Panel_GenosDSPs->hide();
        SetHeight(Panel_YamahaDSPs, 80);
        SetTop(Panel_YamahaDSPs, 60);
        Panel_YamahaDSPs->show();
        Caption(Btn_YamahaDSP[0], Btn_YamahaMinDSP[0], "1", "DSP 1");
        Caption(Btn_YamahaDSP[2], Btn_YamahaMinDSP[2], "3", "DSP 3");
        // Button 5 loses the Motif's "Fx" too, or a Tyros after a Motif would show it.
        Caption(Btn_YamahaDSP[4], Btn_YamahaMinDSP[4], "5", "DSP 5");
        Btn_YamahaDSP[4]->setVisible(Value != 80);
        SetLeft(Btn_YamahaMasterEQ, Value == 80 ? 128 : 170);
        SetLeft(Btn_YamahaVocalHarmony, Value == 80 ? 170 : 212);
        SetLeft(Btn_YamahaVocalEffect, Value == 80 ? 170 : 212);
        const bool MasterEQ = Fx->Has(TEffectWindowKind::MasterEQ);
        const bool Vocal = Fx->Has(TEffectWindowKind::VocalHarmony);
        Btn_YamahaMasterEQ->setVisible(MasterEQ);
        Btn_YamahaMinMasterEQ->setVisible(MasterEQ);
        for (TBitmapButton* B : {Btn_YamahaVocalEffect, Btn_YamahaVocalHarmony, Btn_YamahaMinVocalEffect,
                                 Btn_YamahaMinVocalHarmony})
            B->setVisible(Vocal);
        int Width = 155;   // Tyros, Tyros 2
        if (OneOf(Value, {41, 59, 70}))
            Width = 113;
        else if (OneOf(Value, {54, 80}))
            Width = 197;
        else if (OneOf(Value, {62, 74}))
            Width = 240;
        SetWidth(Panel_YamahaDSPs, Width);
        AlignExtra();
        // A host keeps the panel at the left of the larger models for all of them.
        SetLeft(Panel_YamahaDSPs, LumbrookPresent || OneOf(Value, {54, 62, 74, 80}) ? 758 : 800);
    } else if (Motif) {
        SetTop(Panel_Logo, 20);
        Panel_Logo->show();
        SetTop(Panel_Buttons, 140);
        Caption(Btn_YamahaDSP[0], Btn_YamahaMinDSP[0], "C", "Chorus");
        Caption(Btn_YamahaDSP[2], Btn_YamahaMinDSP[2], "Eq", "Master EQ");
        Caption(Btn_YamahaDSP[4], Btn_YamahaMinDSP[4], "Fx", "Master FX");
        // The master effect button, hidden for a PSR-S970 before, is needed again.
        Btn_YamahaDSP[4]->show();
        Panel_GenosDSPs->hide();
        Panel_YamahaDSPs->setGeometry(DPICalc(800), DPICalc(80), DPICalc(155), DPICalc(40));
        Panel_YamahaDSPs->show();
        AlignExtra();
    } else if (Genos) {
        const bool SX900 = Value == 97;
        if (SX900) {
            Panel_Logo->move(Panel_Logo->x(), 8);   // this one value is not scaled
            Panel_Logo->show();
        } else {
            Panel_Logo->hide();
        }
        SetTop(Panel_Buttons, 165);
        Panel_GenosDSPs->setGeometry(DPICalc(758), DPICalc(SX900 ? 70 : 5), Panel_GenosDSPs->width(),
                                     DPICalc(SX900 ? 80 : 150));
        Panel_GenosDSPs->show();
        Panel_YamahaDSPs->hide();
        for (int I = 6; I < 16; ++I)
            Btn_GenosDSP[I]->setVisible(!SX900);
        for (TBitmapButton* B : {Btn_GenosReverb, Btn_GenosChorus, Btn_GenosVariation, Btn_GenosMasterEQ,
                                 Btn_GenosVocalHarmony, Btn_GenosVocalEffect})
            SetTop(B, SX900 ? 50 : 120);
    } else {
        SetTop(Panel_Logo, 60);
        Panel_Logo->show();
        SetTop(Panel_Buttons, 130);
        Panel_GenosDSPs->hide();
        Panel_YamahaDSPs->hide();
    }

    // The compact copy of the Yamaha panel exists for a host only.
    if (!LumbrookPresent)
        return;
    if (YamahaDSP || Motif) {
        int Left = 811;   // Motif models, Tyros, Tyros 2
        if (YamahaDSP && OneOf(Value, {41, 59, 70, 80}))
            Left = 833;
        else if (Value == 54)
            Left = 792;
        else if (OneOf(Value, {62, 74}))
            Left = 775;
        Panel_YamahaDSPsMin->setGeometry(DPICalc(Left), Panel_YamahaDSPsMin->y(), Panel_YamahaDSPs->width() - 5,
                                         DPICalc(Motif ? 40 : 80));
        Panel_YamahaDSPsMinExtra->move(Panel_YamahaDSPsExtra->x() - 4, Panel_YamahaDSPsMinExtra->y());
        Panel_YamahaDSPsMin->show();
    } else {
        Panel_YamahaDSPsMin->hide();
    }
}
