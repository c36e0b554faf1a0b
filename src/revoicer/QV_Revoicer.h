#pragma once
// Waiting for its own module: the window exists from the start so other code can reach it.
#include <QDialog>

class TRevoicerForm : public QDialog
{
    Q_OBJECT
public:
    explicit TRevoicerForm(QWidget* Parent = nullptr);
    void FormCreate();

    // Waiting for the revoicer module: loads the tables of an instrument value (0-108).
    void LoadRevoiceData(int Instrument);
    int LoadedInstrumentIndex = -1;
};

extern TRevoicerForm* RevoicerForm;
