#include "QV_Main.h"

#include "song/QV_MidiFunctions.h"

#include <QCoreApplication>
#include <QProcess>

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
    FillInstrumentArray();
    ReadStartupSettings();
}

void TMainForm::ClearMidiMemory()
{
    if (MidiFunctions)
        MidiFunctions->ForgetSongEvents();
    TSongFields::ClearMidiMemory();
}

void TMainForm::PMS_ExportSettingsClick()
{
    ExportSettings(this);
}

void TMainForm::PMS_ImportSettingsClick()
{
    if (ImportSettings(this))
        RestartProgram();
}

void TMainForm::RestartProgram()
{
    // A failed start is ignored: this run ends either way.
    QProcess::startDetached(QCoreApplication::applicationFilePath(), {}, QCoreApplication::applicationDirPath());
    QCoreApplication::exit(0);
}
