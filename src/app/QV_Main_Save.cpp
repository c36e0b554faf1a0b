// The File menu's save commands: the song through the MIDI file writers, a project with its
// project chunk.
#include "QV_Main.h"

#include "app/QV_LongWork.h"
#include "platform/Dialogs.h"
#include "song/QV_MidiFunctions.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QScopedValueRollback>

bool TMainForm::SaveSongAs(const QString& FileName, bool Project)
{
    if (!MidiFunctions || !MidiFileLoaded || Loading)
        return false;
    bool Failed = false;
    QString Error;
    QString Caption = Tr("Achtung", "Warning");
    {
        // The progress bar lets timer and socket events through: nothing may open or free the
        // song while it is written. Messages wait until the bar has gone.
        const QScopedValueRollback Busy(Loading, true);
        const TLongWorkProgress Progress(this, *MidiFunctions,
                                         Tr("Midifile wird gespeichert ...", "Saving the midi file ..."));
        try {
            const TMidiFunctions::TSaveResult Result = Project                  ? MidiFunctions->SaveToFileFormat1(FileName, true)
                                                       : MidiFileOrgFormat == 0 ? MidiFunctions->SaveToFileFormat0(FileName)
                                                                                : MidiFunctions->SaveToFileFormat1(FileName, false);
            if (!Result) {
                Failed = true;
                Error = Result.Message;
                Caption = Result.Caption;
            }
        } catch (const std::exception& E) {
            Failed = true;
            Error = QString::fromUtf8(E.what());
        }
    }
    if (Failed)
        ShowMessage(this, Error, Caption, TMsgIcon::Warning);
    return !Failed;
}

QString TMainForm::AskSaveName(bool Project)
{
    TFileDialogRequest Request;
    Request.Caption = SaveDialogTitle;
    Request.Directory = SourcePath;
    const QFileInfo Current(MidiFileName);
    QString Name = Current.fileName();
    if (Project && !Name.isEmpty())
        Name = Current.completeBaseName() + ".qvp";
    Request.FileName = Name;
    Request.Filter = Project ? "Project files (*.qvp)" : "Midifiles (*.mid)";
    QString FileName = Dialogs().SaveFileName(this, Request);
    if (FileName.isEmpty())
        return {};
    const QString Extension = Project ? ".qvp" : ".mid";
    if (QFileInfo(FileName).suffix().isEmpty()) {
        FileName += Extension;
        // The dialog asked about the name as typed, not about this one.
        if (QFileInfo::exists(FileName)) {
            const QString Q = "\"" + QFileInfo(FileName).fileName() + "\"";
            if (!AskYesNo(this,
                          Tr("Die Datei " + Q + " existiert bereits.\rSoll sie ersetzt werden?",
                             "The file " + Q + " already exists.\rDo you want to replace it?"),
                          ApplicationTitle()))
                return {};
        }
    }
    return FileName;
}

void TMainForm::PMF_MidifileSaveClick()
{
    if (!MidiFileLoaded)
        return;
    if (MidiFileName.isEmpty()) {   // a new song has no name yet
        PMF_MidifileSaveAsClick();
        return;
    }
    SaveSongAs(MidiFileName, false);
}

void TMainForm::PMF_MidifileSaveAsClick()
{
    if (!MidiFileLoaded)
        return;
    const QString FileName = AskSaveName(false);
    if (FileName.isEmpty())
        return;
    // A failed save keeps the old name, so the next Save does not aim at the failing target.
    if (SaveSongAs(FileName, false)) {
        MidiFileName = FileName;
        ShowSongFileName();
    }
}

void TMainForm::PMF_ProjectSaveClick()
{
    if (!MidiFileLoaded)
        return;
    if (MidiFileName.isEmpty()) {
        PMF_ProjectSaveAsClick();
        return;
    }
    const QFileInfo Song(MidiFileName);
    SaveSongAs(Song.absolutePath() + "/" + Song.completeBaseName() + ".qvp", true);
}

void TMainForm::PMF_ProjectSaveAsClick()
{
    if (!MidiFileLoaded)
        return;
    const QString FileName = AskSaveName(true);
    if (!FileName.isEmpty())
        SaveSongAs(FileName, true);
}
