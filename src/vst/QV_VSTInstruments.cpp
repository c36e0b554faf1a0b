#include "QV_VSTInstruments.h"

#include "app/QV_Main.h"

TVSTiForm* VSTiForm = nullptr;

TVSTiForm::TVSTiForm(QWidget* Parent) : QWidget(Parent)
{
    setObjectName("VSTiForm");
    setWindowFlags(Qt::Tool);
    FormCreate();
}

void TVSTiForm::FormCreate()
{
    // No plug-in host to wait for: the MIDI outputs and the player's channel table are ready now.
    if (MainForm)
        MainForm->MidiDriverReady = true;
}

#include "moc_QV_VSTInstruments.cpp"
