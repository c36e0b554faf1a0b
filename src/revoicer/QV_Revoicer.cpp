#include "QV_Revoicer.h"

#include "app/QV_Settings.h"

#include <QTableWidget>

TRevoicerForm* RevoicerForm = nullptr;

TRevoicerForm::TRevoicerForm(QWidget* Parent, TSettingsFields* Settings) : QDialog(Parent), FSettings(Settings)
{
    setObjectName("RevoicerForm");
    ASG_Revoicer = new QTableWidget(128, 5, this);
    ASG_Revoicer->setObjectName("ASG_Revoicer");
    FormCreate();
}

void TRevoicerForm::FormCreate()
{
}

// Stand-in until the revoicer exists: notes which model's tables are wanted, reads none.
void TRevoicerForm::LoadRevoiceData(int Instrument)
{
    LoadedInstrumentIndex = Instrument;
    InstrumentStr = "Instrument" + QString::number(Instrument).rightJustified(2, '0');
}

void TRevoicerForm::WriteStrToRegistry(const QString& Key, const QString& Contens)
{
    if (FSettings && !InstrumentStr.isEmpty())
        FSettings->WriteStrToUserRegistrySubdir("Revoicer\\" + InstrumentStr, Key, Contens);
}

void TRevoicerForm::WriteIntToRegistry(const QString& Key, int Contens)
{
    if (FSettings && !InstrumentStr.isEmpty())
        FSettings->WriteIntToUserRegistrySubdir("Revoicer\\" + InstrumentStr, Key, Contens);
}

#include "moc_QV_Revoicer.cpp"
