#include "QV_MainPlayerViews.h"

#include "app/QV_Main.h"
#include "drums/QV_DrumsMain.h"
#include "drums/QV_DrumsSec.h"
#include "drums/QV_DrumsThird.h"

#include <QLabel>

TMainPlayerViews& MainPlayerViews()
{
    static TMainPlayerViews Views;
    return Views;
}

TDrumKitForm* TMainPlayerViews::DrumEditor(int Editor)
{
    switch (Editor) {
    case 0: return DrumsMainForm;
    case 1: return DrumsSecForm;
    case 2: return DrumsThirdForm;
    default: return nullptr;
    }
}

int TMainPlayerViews::DrumMidiChannel(int Editor) const
{
    const TDrumKitForm* Form = DrumEditor(Editor);
    return Form ? Form->DrumMidiChannel : 16;
}

bool TMainPlayerViews::DrumForcedToChannel10(int Editor) const
{
    const TDrumKitForm* Form = DrumEditor(Editor);
    return Form && Form->ForceToChannel10;
}

int TMainPlayerViews::DrumPage(int Editor) const
{
    const TDrumKitForm* Form = DrumEditor(Editor);
    return Form ? Form->Page() : 0;
}

void TMainPlayerViews::SetDrumPeak(int Editor, int Row, bool Lit)
{
    TDrumKitForm* Form = DrumEditor(Editor);
    if (!Form || Row < 0 || Row >= TDrumKitForm::Rows)
        return;
    QLabel* Lamp = Form->Peak[static_cast<std::size_t>(Row)];
    if (Lamp->property("Lit").toBool() == Lit)
        return;
    Lamp->setProperty("Lit", Lit);
    Lamp->setStyleSheet(Lit ? "background-color: red;" : QString());
}

void TMainPlayerViews::UpdateDrumsNames(int Editor, int Ctrl00, int Ctrl32, int Patch)
{
    if (TDrumKitForm* Form = DrumEditor(Editor))
        Form->UpdateDrumsNames(Ctrl00, Ctrl32, Patch);
}

int TMainPlayerViews::ActiveMidiIndex() const
{
    return MainForm ? MainForm->ActiveMidiIndex : -1;
}

void TMainPlayerViews::PlayButtonClick()
{
    if (MainForm)
        MainForm->PlayButtonClick();
}

void TMainPlayerViews::StopButtonClick()
{
    if (MainForm)
        MainForm->StopButtonClick();
}
