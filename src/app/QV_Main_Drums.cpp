// The main window's drum commands: the drum button and its menu open the three drum-kit windows;
// the Edit menu fills and opens the drum splitter and drum merger for the current song.
#include "QV_Main.h"

#include "app/QV_Tag.h"
#include "drums/QV_DrumMerger.h"
#include "drums/QV_DrumSplitter.h"
#include "drums/QV_DrumsMain.h"
#include "drums/QV_DrumsSec.h"
#include "drums/QV_DrumsThird.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <algorithm>
#include <initializer_list>

namespace {
constexpr int NoChannel = 16;

bool OneOf(int Value, std::initializer_list<int> Values)
{
    return std::find(Values.begin(), Values.end(), Value) != Values.end();
}

QString AppTitle()
{
    return ApplicationTitle();
}

const QColor Silver = BgrColor(0xC0C0C0);
const QColor Yellow = BgrColor(0x00FFFF);

// The drum notes of a channel that the kit names: "note name" per line, in note order.
void FillDrumInstruments(const TMidiChannelData& Channel, QListWidget* List)
{
    List->clear();
    for (int Note = 0; Note < 128; ++Note) {
        const TDrumsRec& Drum = Channel.DrumArray[Note];
        if (Drum.Active && !Drum.Name.isEmpty())
            List->addItem(QString::number(Note) + " " + Drum.Name);
    }
}
}

void TMainForm::ShowDrumWindow(QWidget* Window, QLabel* Solo, int Channel, bool SetsButton)
{
    if (Window->isVisible()) {
        Window->raise();
        Window->activateWindow();
        return;
    }
    if (Solo)
        SetBackColor(Solo, MidiData[Channel].Solo ? Yellow : Silver);
    if (SetsButton)
        SetTag(Btn_Drums, 1);
    Window->show();
}

void TMainForm::Btn_DrumsMouseDown(Qt::MouseButton Button)
{
    if (!MidiFileLoaded)
        return;
    Btn_Drums->ShowBitmap(GUIBitmapList, 11);
    SetFontColor(Btn_Drums1, ToggleOnColor());
    if (Button == Qt::LeftButton) {
        ToggleFirstDrumEditor();
    } else if (Button == Qt::RightButton) {
        PopupBelow(PM_Drums, SmallerMainFormHeight ? static_cast<QWidget*>(Btn_Drums1) : Btn_Drums);
    }
}

void TMainForm::ToggleFirstDrumEditor()
{
    if (!DrumsMainForm)
        return;
    const int Channel = DrumsMainForm->DrumMidiChannel;
    if (Channel < NoChannel && MidiData[Channel].ActiveNotes > 0) {
        if (GetTag(Btn_Drums) != 0) {
            SetTag(Btn_Drums, 0);
            DrumsMainForm->hide();
        } else {
            SetBackColor(DrumsMainForm->L_Solo, MidiData[Channel].Solo ? Yellow : Silver);
            SetTag(Btn_Drums, 1);
            DrumsMainForm->show();
        }
    } else {
        ShowMessage(this, Tr("Es wurden keine Noten auf Midikanal 10 gefunden.", "No drums found on channel 10."),
                    AppTitle());
    }
}

void TMainForm::Btn_DrumsMouseUp()
{
    // A press that did not leave the main drum window open shows the button released again.
    if (MidiFileLoaded && GetTag(Btn_Drums) == 0) {
        Btn_Drums->ShowBitmap(GUIBitmapList, 10);
        SetFontColor(Btn_Drums1, Silver);
    }
    DummyTrackBar->setFocus();
}

namespace {
// Shows a drum window when its channel plays drum notes; otherwise says so. A window without a
// channel (its menu item is disabled then) does nothing.
template <typename TForm>
void ShowDrumCommand(TMainForm& Main, TForm* Window, bool SetsButton)
{
    if (!Window || Window->DrumMidiChannel >= NoChannel || Window->DrumMidiChannel < 0)
        return;
    const int Channel = Window->DrumMidiChannel;
    if (Main.MidiData[Channel].ActiveNotes > 0) {
        Main.ShowDrumWindow(Window, Window->L_Solo, Channel, SetsButton);
        return;
    }
    const QString N = QString::number(Channel + 1);
    ShowMessage(&Main, Main.Tr("Es wurden keine Noten auf Midikanal " + N + " gefunden.",
                               "No drums found on channel " + N + "."),
                AppTitle());
}
}

void TMainForm::PMD_ShowMainDrumEditorClick()
{
    ShowDrumCommand(*this, DrumsMainForm, true);
}

void TMainForm::PMD_ShowSecDrumEditorClick()
{
    ShowDrumCommand(*this, DrumsSecForm, false);
}

void TMainForm::PMD_ShowThirdDrumEditorClick()
{
    ShowDrumCommand(*this, DrumsThirdForm, false);
}

void TMainForm::PMED_DrumSplitterClick()
{
    if (!DrumSplitterForm || !DrumsMainForm || !DrumsSecForm || !DrumsThirdForm)
        return;
    const int Main = DrumsMainForm->DrumMidiChannel;
    const int Sec = DrumsSecForm->DrumMidiChannel;
    const int Third = DrumsThirdForm->DrumMidiChannel;
    if (Sec < NoChannel && Third < NoChannel) {
        ShowMessage(this, Tr("Alle drei Drum Editoren sind bereits belegt.", "All three drum editors are already in use."),
                    AppTitle());
        return;
    }
    const int Value = MidiRouting[0].InstrumValue;
    if (OneOf(Value, {10, 11, 20, 30, 32, 40, 46, 47, 49, 50, 55, 73, 76, 79, 84, 92})) {
        ShowMessage(this,
                    Tr(QString::fromUtf8("Der Drum Splitter kann bei Ketron Geräte leider (noch) nicht verwendet werden."),
                       "The Drum Splitter does not (yet) support Ketron gear."),
                    AppTitle());
        return;
    }
    if (OneOf(Value, {0, 12, 21, 22, 23, 25, 27, 29, 33, 34, 38, 44, 45, 53, 56, 57, 58, 68, 71, 78, 98, 99, 100, 105})) {
        const QString Name = MidiRouting[0].Instrument;
        ShowMessage(this,
                    Tr("Der Drum Splitter kann beim \"" + Name + "\" leider nicht verwendet werden.",
                       "The Drum Splitter does not support " + Name),
                    AppTitle());
        return;
    }
    TDrumSplitterForm& Splitter = *DrumSplitterForm;
    Splitter.CB_DestMidiIndex->clear();
    for (int C = 0; C < 16; ++C) {
        if (C != Main && C != Sec && C != Third && !MidiData[C].Active)
            Splitter.CB_DestMidiIndex->addItem(QString::number(C + 1));
    }
    // The list stays rebuilt when one of the next two checks refuses.
    if (Splitter.CB_DestMidiIndex->count() == 0) {
        ShowMessage(this, Tr("Es sind keine freien Midikanäle vorhanden.", "No free midi channels found."), AppTitle());
        return;
    }
    if (Main >= NoChannel) {
        ShowMessage(this, Tr("Kein Drumkit vorhanden.", "No drum kit available."), AppTitle());
        return;
    }
    Splitter.L_SourceDrumKit->setText("\"" + DrumsMainForm->DrumSetName + "\""
                                      + Tr(" auf Midikanal ", " on midi channel ") + QString::number(Main + 1));
    FillDrumInstruments(MidiData[Main], Splitter.LB_SourceDrumInstruments);
    Splitter.Btn_MoveInstrument->setEnabled(false);
    Splitter.Btn_RemoveInstrument->setEnabled(false);
    Splitter.CB_DestMidiIndex->setEnabled(true);
    Splitter.CB_DestMidiIndex->setCurrentIndex(0);
    Splitter.LB_DestDrumInstruments->clear();
    Splitter.MoveInstruments.fill(false);
    Splitter.show();
}

void TMainForm::PMED_DrumMergerClick()
{
    if (!DrumMergerForm || !DrumsMainForm || !DrumsSecForm || !DrumsThirdForm)
        return;
    const int Main = DrumsMainForm->DrumMidiChannel;
    const int Sec = DrumsSecForm->DrumMidiChannel;
    const int Third = DrumsThirdForm->DrumMidiChannel;
    if (Main >= NoChannel) {
        ShowMessage(this, Tr("Kein Drumkit vorhanden.", "No drum kit available."), AppTitle());
        return;
    }
    if (Sec >= NoChannel && Third >= NoChannel) {
        ShowMessage(this, Tr("Es gibt nur eine belegten Drum-Spur.", "Only one drum track is in use."), AppTitle());
        return;
    }
    const auto KitLine = [](int Channel, const QString& KitName) {
        return "Ch." + QString::number(Channel + 1) + " - " + KitName;
    };
    TDrumMergerForm& Merger = *DrumMergerForm;
    Merger.L_MainDrumKit->setText(KitLine(Main, DrumsMainForm->DrumSetName));
    FillDrumInstruments(MidiData[Main], Merger.LB_MainDrumKitInstruments);
    Merger.MainDrumMidiChannel = Main;
    Merger.CB_OtherDrumKitMidiChannel->clear();
    if (Sec < NoChannel)
        Merger.CB_OtherDrumKitMidiChannel->addItem(KitLine(Sec, DrumsSecForm->DrumSetName));
    if (Third < NoChannel)
        Merger.CB_OtherDrumKitMidiChannel->addItem(KitLine(Third, DrumsThirdForm->DrumSetName));
    const int Other = Sec < NoChannel ? Sec : Third;
    FillDrumInstruments(MidiData[Other], Merger.LB_OtherDrumKitInstruments);
    Merger.OtherDrumMidiChannel = Other;
    Merger.Btn_MoveToOtherInstrument->setEnabled(false);
    Merger.Btn_MoveToMainInstrument->setEnabled(false);
    Merger.CB_OtherDrumKitMidiChannel->setEnabled(true);
    Merger.CB_OtherDrumKitMidiChannel->setCurrentIndex(0);
    Merger.MainDrumMoveInstruments.fill(false);
    Merger.OtherDrumMoveInstruments.fill(false);
    Merger.show();
}
