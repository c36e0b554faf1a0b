#pragma once
// The main window. It owns the song (TSongFields) that every other window reads and writes.
#include "app/QV_ProgramTitle.h"
#include "song/QV_SongFields.h"

#include <QMainWindow>

class TMainForm : public QMainWindow, public TSongFields
{
    Q_OBJECT
public:
    explicit TMainForm(QWidget* Parent = nullptr);
    ~TMainForm() override;

    void FormCreate();
    void ClearMidiMemory() override;

    // Song loading waits for both: set by the transpose-range dialog's and the instrument host's
    // creation, the last windows made at start.
    bool AllFormsCreated = false;
    bool MidiDriverReady = false;

    // File named on the command line or by a second start, opened by the autoload timer.
    QString AutoloadFileName;

    // A second start handed over its command line.
    void JvAppInstances1CmdLineReceived(const QStringList& CmdLine);
};

// The program's main window, created first at start.
extern TMainForm* MainForm;
