#include "QV_DrumsMain.h"

TDrumsMainForm* DrumsMainForm = nullptr;

TDrumsMainForm::TDrumsMainForm(TSongFields* Song, QWidget* Parent)
    : TDrumKitForm({.ObjectName = "DrumsMainForm", .MainWindow = true}, Song, Parent)
{
    DrumMidiChannel = 9;   // for the whole run
    FormCreate();
}

void TDrumsMainForm::FormCreate()
{
}

#include "moc_QV_DrumsMain.cpp"
