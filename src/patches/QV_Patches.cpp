#include "QV_Patches.h"

#include "QV_PreparePatches.h"
#include "QV_VoiceBrowser.h"
#include "QV_VoiceBrowsers.h"
#include "song/QV_SongFields.h"
#include "song/QV_SongNotifier.h"

#include <QLabel>

TPatchesForm* PatchesForm = nullptr;

TPatchesForm::TPatchesForm(TSongFields* Song, QWidget* Parent) : QWidget(Parent)
{
    setObjectName("PatchesForm");
    setWindowFlags(Qt::Tool);
    for (int C = 0; C < 16; ++C) {
        const QString N = QString::number(C).rightJustified(2, '0');
        L_MidiChannel[C] = new QLabel(QString::number(C + 1), this);
        L_MidiChannel[C]->setObjectName("L_MidiChannel" + N);
        L_MidiChannel[C]->setGeometry(4, 4 + C * 20, 24, 18);
    }
    FormCreate();
    if (Song)
        connect(&Song->Notifier(), &TSongNotifier::ChannelActivated, this, [this](int MidiIndex) {
            if (MidiIndex >= 0 && MidiIndex < 16 && L_Patch[MidiIndex])
                L_Patch[MidiIndex]->setEnabled(true);
        });
}

void TPatchesForm::FormCreate()
{
    for (int C = 0; C < 16; ++C) {
        L_Patch[C] = new QLabel(this);
        L_Patch[C]->setObjectName(QString("L_Patch%1").arg(C, 2, 10, QChar('0')));
        L_Patch[C]->setEnabled(false);
        L_Patch[C]->setGeometry(30, 4 + C * 20, 240, 18);
    }
}

void TPatchesForm::DisplayInstrumentPatches(int MidiIndex)
{
    Q_ASSERT(MidiIndex >= 0 && MidiIndex < 16);
    if (!Browsers)
        return;
    const int Value = Browsers->SlotInstrument(MidiIndex);
    TVoiceBrowser* B = Browsers->Create(Value);
    DisplayedMidiIndex = MidiIndex;
    PreparePatches(*B, {MidiIndex, L_MidiChannel[MidiIndex]->text(), L_Patch[MidiIndex]->text()});
    ShowPatchForm(Value);
}

void TPatchesForm::ShowPatchForm(int InstrumValue)
{
    if (!ShowInstrumentPatches || !Browsers)
        return;
    TVoiceBrowser* Shown = Browsers->Find(InstrumValue);
    Browsers->HideAll();
    if (Shown) {
        Shown->show();
        Shown->raise();
        Shown->activateWindow();
    }
}

#include "moc_QV_Patches.cpp"
