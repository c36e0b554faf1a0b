#pragma once
// The main window. It owns the song (TSongFields) that every other window reads and writes, and
// the settings (TSettingsFields) with the routines that reach the settings store.
#include "app/QV_ProgramTitle.h"
#include "app/QV_Settings.h"

#include <QMainWindow>

class TMainForm : public QMainWindow, public TSettingsFields
{
    Q_OBJECT
public:
    explicit TMainForm(QWidget* Parent = nullptr);
    ~TMainForm() override;

    void FormCreate();
    void ClearMidiMemory() override;

    void PMS_ExportSettingsClick();
    void PMS_ImportSettingsClick();
    // Ends this run and starts the program again, so imported settings are read; the exit
    // command's settings are not written. Tests replace it.
    virtual void RestartProgram();
};

// The program's main window, created first at start.
extern TMainForm* MainForm;
