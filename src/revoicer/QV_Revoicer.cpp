#include "QV_Revoicer.h"

TRevoicerForm* RevoicerForm = nullptr;

TRevoicerForm::TRevoicerForm(QWidget* Parent) : QDialog(Parent)
{
    setObjectName("RevoicerForm");
    FormCreate();
}

void TRevoicerForm::FormCreate()
{
}

// Stand-in until the revoicer exists: only notes which model's tables are wanted.
void TRevoicerForm::LoadRevoiceData(int Instrument)
{
    LoadedInstrumentIndex = Instrument;
}

#include "moc_QV_Revoicer.cpp"
