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
};

// The program's main window, created first at start.
extern TMainForm* MainForm;
