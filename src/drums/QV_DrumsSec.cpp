#include "QV_DrumsSec.h"

TDrumsSecForm* DrumsSecForm = nullptr;

TDrumsSecForm::TDrumsSecForm(QWidget* Parent) : TDrumKitForm({.ObjectName = "DrumsSecForm", .MainWindow = false}, Parent)
{
    FormCreate();
}

void TDrumsSecForm::FormCreate()
{
}

#include "moc_QV_DrumsSec.cpp"
