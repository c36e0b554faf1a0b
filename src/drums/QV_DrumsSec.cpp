#include "QV_DrumsSec.h"

TDrumsSecForm* DrumsSecForm = nullptr;

TDrumsSecForm::TDrumsSecForm(TSongFields* Song, QWidget* Parent)
    : TDrumKitForm({.ObjectName = "DrumsSecForm", .MainWindow = false}, Song, Parent)
{
    FormCreate();
}

void TDrumsSecForm::FormCreate()
{
}

#include "moc_QV_DrumsSec.cpp"
