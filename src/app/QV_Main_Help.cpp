// The main window's help menu: update check, ".mid" association and the about box.
#include "QV_Main.h"

#include "app/QV_Info.h"
#include "app/QV_Updates.h"
#include "platform/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QSaveFile>
#include <QSlider>
#include <QStandardPaths>
#include <QTextStream>

namespace {
QString AppTitle()
{
    return ApplicationTitle();
}

QString DataHome()
{
    const QString Env = qEnvironmentVariable("XDG_DATA_HOME");
    return Env.isEmpty() ? QDir::homePath() + "/.local/share" : Env;
}

QString ConfigHome()
{
    const QString Env = qEnvironmentVariable("XDG_CONFIG_HOME");
    return Env.isEmpty() ? QDir::homePath() + "/.config" : Env;
}

const QString DesktopEntryName = "tessarine.desktop";
const QStringList MidiTypes = {"audio/midi", "audio/x-midi"};

QString ReadAll(const QString& FileName)
{
    QFile F(FileName);
    if (!F.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(F.readAll());
}

bool WriteAll(const QString& FileName, const QString& Text)
{
    QDir().mkpath(QFileInfo(FileName).absolutePath());
    QSaveFile F(FileName);
    if (!F.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    F.write(Text.toUtf8());
    return F.commit();
}

// The default application of a MIME type in the user's mimeapps.list, or empty.
QString DefaultFor(const QString& MimeListText, const QString& Type)
{
    bool InDefaults = false;
    for (const QString& Raw : MimeListText.split('\n')) {
        const QString Line = Raw.trimmed();
        if (Line.startsWith('['))
            InDefaults = Line == "[Default Applications]";
        else if (InDefaults && Line.startsWith(Type + "="))
            return Line.mid(Type.size() + 1).section(';', 0, 0).trimmed();
    }
    return {};
}

// mimeapps.list with the given types' defaults set to Entry, other lines kept.
QString WithDefaults(const QString& MimeListText, const QStringList& Types, const QString& Entry)
{
    QStringList Out;
    bool InDefaults = false, SawDefaults = false;
    QStringList Pending = Types;
    const auto Flush = [&] {
        for (const QString& T : Pending)
            Out << T + "=" + Entry + ";";
        Pending.clear();
    };
    for (const QString& Line : MimeListText.split('\n')) {
        const QString Trimmed = Line.trimmed();
        if (Trimmed.startsWith('[')) {
            if (InDefaults)
                Flush();
            InDefaults = Trimmed == "[Default Applications]";
            SawDefaults |= InDefaults;
            Out << Line;
            continue;
        }
        if (InDefaults && std::any_of(Types.begin(), Types.end(),
                                      [&](const QString& T) { return Trimmed.startsWith(T + "="); }))
            continue;
        if (InDefaults && Trimmed.isEmpty()) {
            Flush();
            InDefaults = false;
        }
        Out << Line;
    }
    if (InDefaults)
        Flush();
    while (!Out.isEmpty() && Out.last().isEmpty())
        Out.removeLast();
    if (!SawDefaults) {
        if (!Out.isEmpty())
            Out << QString();
        Out << "[Default Applications]";
        Flush();
    }
    return Out.join('\n') + "\n";
}

QString AssociationInstructions(bool German, int MajorVersion)
{
    const QString T = AppTitle();
    QStringList L;
    if (!German && MajorVersion < 6)
        L = {"Please double click on \"My Computer\"", "or open the Windows Explorer.", "",
             "Search for a midifiles and right click on it,", "select \"Open with\", then click on \"Choose program\".",
             "In the new opened window", "select the" + T,
             "check \"Allways use the selected program to open this kind of file\"", "then click OK and you're done!"};
    else if (!German)
        L = {"Please double click on \"My Computer\"", "or open the Windows Explorer,",
             "search for a midifiles and right click on it,", "select \"Open with\", then click on \"Choose program\".",
             "In the new opened window", "select the" + T,
             "check \"Allways use the selected program to open this kind of file\"", "the click OK and you're done!"};
    else
        L = {"Bitte auf \"Arbeitsplatz\" doppelklicken", QString::fromUtf8("oder den Windows Explorer öffnen."), "",
             "Suchen Sie ein Midifile und machen darauf", "ein Klick mit der rechten Maustaste.",
             QString::fromUtf8("Klicken Sie auf \"Öffnen mit\""),
             MajorVersion < 6 ? QString::fromUtf8("dann (falls vorhanden) auf \"Programm auswählen\"")
                              : QString::fromUtf8("dann auf \"Programm auswählen ...\""),
             "Es erscheint ein neues Fenster.", "", "Da den" + T + QString::fromUtf8(" auswählen,"),
             QString::fromUtf8("\"Dateityp immer mit dem ausgewählten Programm öffnen\" aktivieren"),
             MajorVersion < 6 ? "und dann noch auf \"OK\" klicken!" : "dann noch auf \"OK\" klicken!"};
    return L.join('\r');
}
}

void TMainForm::PopupBelow(QMenu* Menu, QWidget* Button)
{
    Menu->popup(Button->mapToGlobal(QPoint(0, Button->height() + 2)));
}

void TMainForm::Btn_HelpClick()
{
    PopupBelow(PopupMenu_Help, Btn_Help);
}

void TMainForm::PMH_UpdatesClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto* Check = new TUpdateCheck(this);
    connect(Check, &TUpdateCheck::Finished, this, [this, Check](const QString& Text) {
        Check->deleteLater();
        QApplication::restoreOverrideCursor();
        UpdateCheckDone(Text);
    });
    Check->Start(UpdateServer);
}

void TMainForm::UpdateCheckDone(const QString& Text)
{
    const QString Result = LatestVersionFromList(Text);
    if (Result.isEmpty()) {
        ShowMessage(this, Tr(QString::fromUtf8("Fehler beim Herunterladen der Daten über Internet!"),
                             "Error retreaving data over internet!"),
                    AppTitle());
        return;
    }
    if (Result != "-" && CompareVersions(ProgramVersion, Result) < 0) {
        const QString Question = Tr("Es gibt die neue Version: " + Result + ".\rSoll diese herunter geladen werden?",
                                    "There is a newer version available: " + Result + ".\rDo you want to download it?");
        if (AskYesNo(this, Question, AppTitle()) && !QDesktopServices::openUrl(QUrl(UpdateServer))) {
            ShowMessage(this,
                        Tr("Unbekannter Fehler beim Aufruf der Datei \"" + UpdateServer + "\"",
                           "Unexpected error completing the operation."),
                        Tr("Error", " Error"), TMsgIcon::Error);
        }
        return;
    }
    ShowMessage(this, Tr(QString::fromUtf8("Es gibt keine Updates für den") + AppTitle() + "!",
                         "There is no update available!"),
                AppTitle());
}

void TMainForm::PMH_AssocWithMIDClick()
{
    // The desktop's counterpart of the file-type keys: a desktop entry for the program and the
    // user's default application for MIDI files.
    const QString Exe = QCoreApplication::applicationFilePath();
    const QString EntryFile = DataHome() + "/applications/" + DesktopEntryName;
    const QString MimeList = ConfigHome() + "/mimeapps.list";
    const QString Entry = ReadAll(EntryFile);
    const QString MimeText = ReadAll(MimeList);
    const bool Made = Entry.toLower().contains(Exe.toLower()) && DefaultFor(MimeText, "audio/midi") == DesktopEntryName;
    if (Made) {
        ShowMessage(this, AssociationInstructions(IsGerman(), WindowsMajorVersion), AppTitle());
        return;
    }
    const QString Desktop = "[Desktop Entry]\nType=Application\nName=" + ProgramTitle
        + "\nComment=Midifile\nIcon=" + Exe + "\nExec=\"" + Exe + "\" %f\nMimeType=" + MidiTypes.join(';')
        + ";\nTerminal=false\nCategories=AudioVideo;Audio;Midi;\n";
    if (!WriteAll(EntryFile, Desktop) || !WriteAll(MimeList, WithDefaults(MimeText, MidiTypes, DesktopEntryName)))
        ShowMessage(this, Tr("Fehler beim Schreiben der Dateizuordnung!", "Error writing the file association!"),
                    AppTitle(), TMsgIcon::Error);
}

void TMainForm::PMH_AboutClick()
{
    TAboutForm About(this);
    About.L_Version->setText(VersionString);
    if (!IsGerman()) {
        About.L_GraphicsBy->setText("Graphics by Valdrenk Design");
        About.L_ForWho->setText("Developed for Valdrenk Music, info@valdrenk.de");
        About.setWindowTitle(" about" + AppTitle());
    } else {
        About.setWindowTitle(QString::fromUtf8(" Info über") + AppTitle());
    }
    About.L_ProductName->setText(AppTitle());
    About.L_MyName->setToolTip(WindowsVersion);
    About.exec();
    DummyTrackBar->setFocus();
}
