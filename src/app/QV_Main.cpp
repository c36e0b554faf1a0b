#include "QV_Main.h"

#include "song/QV_MidiFunctions.h"

TMainForm* MainForm = nullptr;

TMainForm::TMainForm(QWidget* Parent) : QMainWindow(Parent)
{
    setObjectName("MainForm");
    FormCreate();
}

TMainForm::~TMainForm() = default;

void TMainForm::FormCreate()
{
    setWindowTitle(ProgramTitle);
    resize(1024, 720);
}

void TMainForm::ClearMidiMemory()
{
    if (MidiFunctions)
        MidiFunctions->ForgetSongEvents();
    TSongFields::ClearMidiMemory();
}

void TMainForm::JvAppInstances1CmdLineReceived(const QStringList& CmdLine)
{
    if (!CmdLine.isEmpty()) {
        const QString Lower = CmdLine.first().toLower();
        if (Lower.contains(".mid") || Lower.contains(".instr"))
            AutoloadFileName = CmdLine.first();
    }
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}
