#include "QV_TransVelo.h"

TTransVeloForm* TransVeloForm = nullptr;

TTransVeloForm::TTransVeloForm(QWidget* Parent) : QDialog(Parent)
{
    setObjectName("TransVeloForm");
    FormCreate();
}

void TTransVeloForm::FormCreate()
{
}

#include "moc_QV_TransVelo.cpp"
