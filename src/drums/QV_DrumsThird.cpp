#include "QV_DrumsThird.h"

TDrumsThirdForm* DrumsThirdForm = nullptr;

TDrumsThirdForm::TDrumsThirdForm(QWidget* Parent) : TDrumKitForm({.ObjectName = "DrumsThirdForm", .MainWindow = false}, Parent)
{
    FormCreate();
}

void TDrumsThirdForm::FormCreate()
{
}

#include "moc_QV_DrumsThird.cpp"
