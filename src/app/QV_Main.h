#pragma once
// The main window. It owns the song (TSongFields) that every other window reads and writes.
#include "song/QV_SongFields.h"

#include <QMainWindow>

// Program-wide title: the settings key name, the main window's caption and part of messages.
extern const QString ProgramTitle;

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
