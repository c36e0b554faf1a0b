// Opening a song: the load chain of the open command.
#include "QV_Main.h"

#include "platform/Dialogs.h"
#include "song/QV_MidiFunctions.h"

#include <QApplication>

void TMainForm::OpenMidiFile(const QString& FileToOpen, bool CreateNew)
{
    // Waiting for the song-open module: until it is built only the file is read.
    if (CreateNew || !MidiFunctions)
        return;
    ClearMidiMemory();
    MidiFunctions->MidiFile = FileToOpen;
}

void TMainForm::DoOpenMidifile(const QString& FileName)
{
    try {
        OpenMidiFile(FileName, false);
    } catch (const std::exception&) {
        MidiFileLoaded = false;
        QApplication::restoreOverrideCursor();
        ShowMessage(this, Tr(QString::fromUtf8("Fehler beim Öffnen des Midifiles!"), "Error opening midifile!"),
                    QApplication::applicationDisplayName(), TMsgIcon::Error);
    }
}
