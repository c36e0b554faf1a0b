#include "QV_DrumsThird.h"

TDrumsThirdForm* DrumsThirdForm = nullptr;

TDrumsThirdForm::TDrumsThirdForm(TSongFields* Song, QWidget* Parent)
    : TDrumKitForm({.ObjectName = "DrumsThirdForm", .MainWindow = false}, Song, Parent)
{
    FormCreate();
}

void TDrumsThirdForm::FormCreate()
{
}

#include "moc_QV_DrumsThird.cpp"
