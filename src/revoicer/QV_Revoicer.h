#pragma once
// Waiting for its own module: the window exists from the start so other code can reach it. It holds
// the rule table of the loaded instrument that the voice browsers save their choices into.
#include <QDialog>
#include <QString>
#include <array>
#include <vector>

class QTableWidget;
struct TSettingsFields;

// One revoicing rule: the voice to replace (source) and the voice to play instead (destination).
struct TRevoicerRec
{
    int DestVoiceCC00 = 0, DestVoiceCC32 = 0, DestVoicePatch = 0;
    QString DestVoiceName;
    int DSP_Fx = 0;
    std::array<int, 16> DSP_Params{};
    int PartEQ_BassFreq = 0, PartEQ_BassGain = 0, PartEQ_TrebleFreq = 0, PartEQ_TrebleGain = 0;
    int SoundCtrl71 = 0, SoundCtrl72 = 0, SoundCtrl73 = 0, SoundCtrl74 = 0, SoundCtrl91 = 0, SoundCtrl93 = 0;
    int SourceVoiceCC00 = 0, SourceVoiceCC32 = 0, SourceVoicePatch = 0;
    QString SourceVoiceName;
};

class TRevoicerForm : public QDialog
{
    Q_OBJECT
public:
    // Settings: where the rules are stored; without it nothing is stored.
    explicit TRevoicerForm(QWidget* Parent = nullptr, TSettingsFields* Settings = nullptr);
    void FormCreate();

    // Waiting for the revoicer module: loads the tables of an instrument value (0-108).
    void LoadRevoiceData(int Instrument);
    int LoadedInstrumentIndex = -1;
    // The registry subkey of the loaded instrument: "Instrument" and the value, two digits at least.
    QString InstrumentStr;

    std::vector<TRevoicerRec> RevoicerArray;
    int RevoicerArrayElm = 0;
    QTableWidget* ASG_Revoicer = nullptr;   // 5 columns by 128 rows, row i shows rule i

    // One value under the settings key's "Revoicer\<InstrumentStr>", the keys made when missing;
    // a failing write is swallowed.
    void WriteStrToRegistry(const QString& Key, const QString& Contens);
    void WriteIntToRegistry(const QString& Key, int Contens);

private:
    TSettingsFields* FSettings;
};

extern TRevoicerForm* RevoicerForm;
