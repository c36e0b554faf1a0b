// The automatic backup of a changed song and the start-up autoload of a named file.
#include "QV_Main.h"

#include "platform/Clock.h"
#include "song/QV_MidiFunctions.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSlider>
#include <QThread>
#include <QTimer>

QString BackupFileBaseName(const QString& Folder, const QString& SongFileName, const QDateTime& Now)
{
    // The song's own name without its extension; a new song without a name still gets one.
    QString Base = QFileInfo(SongFileName).completeBaseName();
    if (Base.isEmpty())
        Base = "Song";
    return Folder + "/" + Base + "_" + Now.toString("yyyyMMdd_HHmmss");
}

void TMainForm::AutoBackupTimerTimer()
{
    // The timer runs on its own thread; the song is only ever read on the user-interface thread,
    // so the tick hands the work over and the save never meets an edit or a load half way.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this] { AutoBackupTimerTimer(); }, Qt::QueuedConnection);
        return;
    }
    if (!AutoBackupChanged || Loading)
        return;   // during a load the song is half built; the flag stays for the next tick
    AutoBackupChanged = false;
    if (!MidiFileLoaded || !MidiFunctions)
        return;
    bool Written = false;
    try {
        const QString Folder = WindowsTempPath + "Tessarine";
        QDir().mkpath(Folder);
        if (QFileInfo(Folder).isDir()) {
            AutoBackupFileName = BackupFileBaseName(Folder, MidiFileName, QDateTime::currentDateTime());
            const QString FileName = AutoBackupFileName + ".mid";
            // A failed backup is not reported: the user did not ask for it, and it tries again.
            const TMidiFunctions::TSaveResult Result = MidiFileOrgFormat == 0
                                                           ? MidiFunctions->SaveToFileFormat0(FileName)
                                                           : MidiFunctions->SaveToFileFormat1(FileName, false);
            Written = Result && QFileInfo::exists(FileName);
        }
    } catch (...) {
        // A backup never disturbs the user.
    }
    if (!Written)
        AutoBackupChanged = true;   // try again at the next tick
}

void TMainForm::AutoloadTimerTimer()
{
    // A song handed over while a load runs (its progress or its message lets the timer through)
    // waits for it to end: opening it now would be refused and the song lost.
    if (!AllFormsCreated || !MidiDriverReady || Loading)
        return;
    AutoloadTimer->stop();
    if (!QFileInfo::exists(AutoloadFileName))
        return;
    const QString Extension = "." + QFileInfo(AutoloadFileName).suffix().toLower();
    if (Extension == ".instr") {
        LoadInstrumentFile(AutoloadFileName);
        return;
    }
    if (Extension != ".mid")
        return;
    const QString Folder = QFileInfo(AutoloadFileName).absolutePath() + "/";
    if (Folder != SourcePath) {
        SourcePath = Folder;
        WriteStrToUserRegistry("SourcePath", SourcePath);
    }
    // A name from the command line may be relative; the recent list needs it whole.
    DoOpenMidifile(QFileInfo(AutoloadFileName).absoluteFilePath());
    if (MidiFileLoaded) {
        QTimer::singleShot(100, this, [this] {
            if (AutoShowEventEditor)
                PME_ListEditorClick();
            else
                PlayButtonClick();
        });
    }
    DummyTrackBar->setFocus();
}
