// Opening a song: the open command's load chain and the file commands around it.
#include "QV_Main.h"

#include "app/QV_Mixer.h"

#include "editors/QV_CopyRange.h"
#include "editors/QV_CopyTrack.h"
#include "editors/QV_DeleteRange.h"
#include "editors/QV_FadeOut.h"
#include "editors/QV_KeyEditor.h"
#include "editors/QV_ListEditor.h"
#include "editors/QV_Lyrics.h"
#include "editors/QV_MoveTrack.h"
#include "editors/QV_TracksEditor.h"
#include "editors/QV_TransposeRange.h"
#include "app/QV_LongWork.h"
#include "drums/QV_DrumsMain.h"
#include "patches/QV_Patches.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "patches/QV_VoiceBrowsers.h"
#include "playback/QV_Controllers.h"
#include "playback/QV_MidiPlayer.h"
#include "playback/QV_VirtualKeys.h"
#include "song/QV_MidiFunctions.h"
#include "song/QV_NewMidiData.h"
#include "song/QV_RemoveCountIns.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSlider>

#include <ctime>

namespace {
QString AppTitle()
{
    return ApplicationTitle();
}

// Busy cursor for the time of a load; a load that ends by an exception leaves it to the caller.
void SetBusy(bool Busy)
{
    if (Busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
}

QString FolderOf(const QString& FileName)
{
    return QFileInfo(FileName).absolutePath() + "/";
}
}

QString FileNameForLabel(const QString& FileName, const QFontMetrics& Metrics, int Width)
{
    if (Metrics.horizontalAdvance(FileName) <= Width)
        return FileName;
    // The song's own name is what the user looks for; the folder gives way first.
    const QString Name = QFileInfo(FileName).fileName();
    const QString Folder = FileName.left(FileName.size() - Name.size());
    const int NameWidth = Metrics.horizontalAdvance(Name);
    if (Folder.isEmpty() || NameWidth + Metrics.horizontalAdvance(QStringLiteral("\u2026/")) > Width)
        return Metrics.elidedText(Name, Qt::ElideMiddle, Width);
    return Metrics.elidedText(Folder, Qt::ElideLeft, Width - NameWidth) + Name;
}

void TMainForm::ShowSongFileName()
{
    L_FileName->setText(FileNameForLabel(MidiFileName, L_FileName->fontMetrics(), L_FileName->contentsRect().width()));
    L_FileName->setToolTip(MidiFileName);
}

QString MidiNameOfProject(const QString& FileName)
{
    // Only the file's own name changes: a ".qvp" inside a folder name stays.
    const QFileInfo Info(FileName);
    const QString Name = Info.fileName();
    const qsizetype At = Name.indexOf(".qvp");
    if (At < 0)
        return FileName;
    QString NewName = Name;
    NewName.replace(At, 4, ".mid");
    return FileName.left(FileName.size() - Name.size()) + NewName;
}

QString ExportFileNameForType(const QString& FileName, int FilterIndex)
{
    // Entries 2 to 9 are MP3 kinds, 10 and 11 Wave kinds; entry 1 names both.
    if (FileName.isEmpty() || FilterIndex < 2 || FilterIndex > 11)
        return FileName;
    const QString Wanted = FilterIndex <= 9 ? ".mp3" : ".wav";
    const QString Other = FilterIndex <= 9 ? ".wav" : ".mp3";
    if (FileName.right(4).toLower() == Other)
        return FileName.left(FileName.size() - 4) + Wanted;
    return FileName;
}

namespace {
double ThreadProcessorMs()
{
    timespec T{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &T);
    return T.tv_sec * 1000.0 + T.tv_nsec / 1e6;
}
}

void TMainForm::LoadStep(const char* Name)
{
    const double Now = ThreadProcessorMs();
    if (!LastLoadStepMs.empty())
        LastLoadStepMs.back() = Now - LastLoadStepMs.back();
    if (Name) {
        LastLoadSteps << QString::fromLatin1(Name);
        LastLoadStepMs.push_back(Now);   // the step's start until the next one ends it
    }
}

void TMainForm::OpenMidiFile(const QString& FileToOpen, bool CreateNew)
{
    LastLoadSteps.clear();
    LastLoadStepMs.clear();
    // Every way out of the load ends the last step's time.
    const struct TEndSteps {
        TMainForm* Form;
        ~TEndSteps() { Form->LoadStep(nullptr); }
    } EndSteps{this};
    if (AutoBackupChanged) {
        LoadStep("backup");
        const bool WasLoading = Loading;
        Loading = false;   // the old song is whole here
        AutoBackupTimerTimer();
        Loading = WasLoading;
    }
    SetBusy(true);
    // The progress bar lets timer and socket events through; the commands that need the song
    // wait while Loading is set (a new song comes here without DoOpenMidifile).
    const QScopedValueRollback Busy(Loading, true);
    const TLongWorkProgress Progress(this, *MidiFunctions, Tr("Midifile wird geladen ...", "Loading the midi file ..."));
    TellvoxRemoteCtrl00 = TellvoxRemoteCtrl32 = TellvoxRemotePatch = nullptr;
    const std::uint32_t T0 = timeGetTime();

    if (PatchesForm) {
        PatchesForm->DisplayedMidiIndex = -1;
        PatchesForm->SetLayout(TPatchesForm::UsesMotifLayout(*this));
    }
    LoadStep("effect windows");
    PrepareEffectWindows();

    QCoreApplication::processEvents();
    const std::uint32_t T1 = timeGetTime();
    MidifileConverted = false;
    if (MidiFileLoaded || InstrumentChanged) {
        if (MidiPlayer && MidiPlayer->State == stPlaying)
            StopButtonClick();
        LoadStep("clear");
        ClearMidiMemory();
        InstrumentChanged = false;
        MidiFileLoaded = false;
    }

    // Windows that show the old song.
    for (QWidget* W : std::initializer_list<QWidget*>{FadeOutForm, MoveTrackForm, EventListForm, KeyEditorForm,
                                                      TracksEditorForm})
        if (W)
            W->hide();
    Btn_EventEditor->setProperty("Tag", 0);
    Btn_EventEditor1->setStyleSheet("color: silver;");
    PME_KeyEditor->setData(0);
    PME_TracksEditor->setData(0);
    LastRoutedChannel = -1;
    MasterVolume = false;

    LoadStep("channel reset");
    for (int C = 0; C < 16; ++C) {
        FirstPatches[C] = nullptr;
        FirstControllers[C].fill(nullptr);
        TMidiChannelData& D = MidiData[C];
        for (TCtrlRec& R : D.CtrlArray)
            R = {};
        D.Active = false;
        D.DrumPart = 0;
        D.MidiChannel = static_cast<std::uint8_t>(C);
        D.Mute = D.MuteBeforeFirstSolo = D.Rec = D.Solo = false;
        D.Patch = -1;
        D.PatchEvent = nullptr;
        if (MidiPlayer) {
            MidiPlayer->LastCtrl[C].fill(255);
            MidiPlayer->LastPatch[C] = 255;
            RealtimeChannel& R = MidiPlayer->Realtime[C];
            R.PendingCtrl.fill(-1);
            R.PendingDrumPitch.fill(-1);
            R.PendingDrumReverb.fill(-1);
            R.OutChannel = static_cast<std::uint8_t>(C);
            R.Port = 0;
            R.PendingPatch = -1;
            R.SoundOffCache = -1;
            R.VelocityOffset = 0;
            R.PendingVolume = -1;
        }
    }
    MidiData[9].DrumPart = 1;
    ManualTransposeArray.fill(0);
    Mixer->ShowOctaveButtons();
    AutoBackupChanged = false;
    if (AutoBackupTimer)
        AutoBackupTimer->SetEnabled(AutoBackupEnabled);

    TLoadHooks Hooks = LoadHooks();
    if (CreateNew) {
        Hooks.NewSong = [this] {
            if (NewMidiDataForm)
                NewMidiDataForm->CreateMidiData();
        };
        MidiFunctions->LoadNewMidiData(Hooks);
    } else {
        MidiFileName = MidiNameOfProject(FileToOpen);
        QFile File(FileToOpen);
        if (!File.open(QIODevice::ReadOnly)) {
            SetBusy(false);
            ShowMessage(this,
                        Tr("Fehler beim Zugriff auf der Datei", "Error opening the midi file") + "\r\"" + FileToOpen
                            + "\"",
                        AppTitle(), TMsgIcon::Error);
            return;
        }
        // Straight into the reader's buffer: a large song holds its file only once.
        AByte Data(static_cast<std::size_t>(std::max<qint64>(File.size(), 0)));
        Data.resize(static_cast<std::size_t>(
            std::max<qint64>(File.read(reinterpret_cast<char*>(Data.data()), qint64(Data.size())), 0)));
        File.close();
        MidiFunctions->MidiFile = FileToOpen;   // the song-name event of the SysEx scan takes it
        if (!MidiFunctions->LoadMidiFileData(std::move(Data), Hooks)) {
            SetBusy(false);
            return;
        }
    }

    const std::uint32_t T2 = timeGetTime();
    setToolTip(QString::number(T1 - T0) + "/" + QString::number(T2 - T1));
    raise();
    SetBusy(false);
}

TLoadHooks TMainForm::LoadHooks()
{
    TLoadHooks Hooks;
    Hooks.Step = [this](const char* Name) { LoadStep(Name); };
    Hooks.HostMode = LumbrookPresent;
    Hooks.Transport = [this] { SetLoopAndTransportDefaults(); };
    Hooks.OpeningEvents = [this] { PrepareProgramChanges(); };
    Hooks.ChannelState = [this] { BuildChannelState(); };
    Hooks.DrumWindows = [this] { PrepareDrumWindows(); };
    Hooks.ShowSong = [this] { ShowLoadedSong(); };
    Hooks.RangeCommands = [this] { ApplyRangeCommandState(); };
    Hooks.SongDialogs = [this] { ResetSongDialogs(); };
    return Hooks;
}

void TMainForm::SetLoopAndTransportDefaults()
{
    const int SongLength = MidiPlayer ? MidiPlayer->SongLength : 0;
    Looping = false;
    LoopEnd = SongLength - 100;
    if (TimeZoneElements > 0) {
        const TTimeZone& Last = TimeZone[TimeZoneElements - 1];
        LoopEndMTC = QString::number(Last.Measure) + ":" + QString::number(Last.Beat).rightJustified(2, '0');
        E_LoopLength->setText(Last.Measure < 6 ? QString::number(Last.Measure) : QStringLiteral("4"));
    }
    LoopStart = 0;
    LoopStartMTC = "1:01";
    LoopDataChanged = true;
    E_LoopStart->setText("1");
    Mixer->Btn_ActivateLoop->ShowBitmap(GUIBitmapList, 6);
    LoopStartBackup = E_LoopStart->text();
    LoopEndBackup = E_LoopLength->text();
    for (int T = 0; T < NumberOfSourceTracks; ++T)
        MidiTrack[T].TrkLoopStart = MidiTrack[T].TrkFirstEvent;
    BackupSongPosition = "1:01";
    if (MidiPlayer)
        MidiPlayer->TimePosition = 0;
    ResetTrackBar();
}

void TMainForm::ShowLoadedSong()
{
    // The browsers of the routed instruments answer the voice names from here on.
    Browsers().CreateForRouting();
    for (int T = 1; T < NumberOfSourceTracks; ++T) {
        TMyTrack& Track = MidiTrack[T];
        if (Track.TrkName.isEmpty() && Track.TrkMidiIndex >= 0 && Track.TrkMidiIndex <= 15)
            Track.TrkName = PatchName(Track.TrkMidiIndex).trimmed();
    }

    ActiveMidiIndex = -1;
    for (int C = 0; C < 16; ++C)
        if (MidiData[C].Active) {
            SetMidiChannel(C);
            break;
        }
    // The load cleared every mute and solo: the strips show it at once.
    Mixer->RedrawMuteAndSolo();
    RecMidiChannel = -1;
    RecMidiIndex = -1;

    PMC_CopyEndPosition->setEnabled(false);
    PMC_CopyDestPosition->setEnabled(false);
    PMC_DeleteEndPosition->setEnabled(false);
    PMC_Undo->setText(Tr(QString::fromUtf8("Rückgängig"), "Undo"));
    PMC_Undo->setEnabled(false);
    if (ControllerForm)
        ControllerForm->ShowController();
    ReadAndShowLyrics();
    for (int C = 0; C < 16; ++C)
        DisplayPatchName(C);
    // The keyboard plays on the active strip; the load put every slot on its own channel.
    if (VirtualKeysForm && ActiveMidiIndex >= 0)
        VirtualKeysForm->SetChannel(ActiveMidiIndex, ActiveMidiIndex);
}

void TMainForm::ResetSongDialogs()
{
    for (QWidget* W : std::initializer_list<QWidget*>{CopyRangeForm, CopyTrackForm, DeleteRangeForm, TransposeRangeForm})
        if (W)
            W->hide();

    if (OpenFirstFile) {
        OpenFirstFile = false;
        if (!LumbrookPresent) {
            if (DrumsMainForm && DrumsMainFormVis && MidiData[9].ActiveNotes >= 1) {
                Btn_Drums->setProperty("Tag", 1);
                DrumsMainForm->show();
            }
            if (PatchesForm && PatchFormVis) {
                Btn_Sounds->setProperty("Tag", 1);
                PatchesForm->show();
            }
            if (LyricsForm && LyricsFormVis && HyphenArrayElements >= 1) {
                Btn_Lyrics->setProperty("Tag", 1);
                LyricsForm->show();
            }
        }
    }
}

void TMainForm::NewSongFromDialog()
{
    try {
        OpenMidiFile(QString(), true);
        MidiFileName.clear();
        L_FileName->setText(Tr("neues Midifile.", "new midi file."));
    } catch (...) {
        // The open reported what it could; a half-built song must not count as loaded.
        MidiFileLoaded = false;
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
    // Items that other parts of the program may not have made yet are looked up by name.
    const auto SetEnabled = [this](const char* Name, bool Enabled) {
        if (auto* Action = findChild<QAction*>(Name))
            Action->setEnabled(Enabled);
        else if (auto* Menu = findChild<QMenu*>(Name))
            Menu->menuAction()->setEnabled(Enabled);
    };
    for (const char* Name : {"PMF_MidifileSave", "PMF_MidifileSaveAs", "PMF_MidifileSaveAsXF", "PMF_ProjectSave",
                             "PMF_ProjectSaveAs", "PMF_Properties", "PMF_AudioProduction"})
        SetEnabled(Name, MidiFileLoaded);
    SetEnabled("PME_MidiLonger", false);
    SetEnabled("PME_MidiShorter", true);
    VSTiInUse = false;
    for (const char* Name : {"PMF_ExportMP3", "PMF_ExportWav", "PMF_MultiTrackExport"})
        SetEnabled(Name, VSTiInUse);
}

void TMainForm::ApplyRangeCommandState()
{
    PME_CopyRange->setEnabled(PME_CopyRangeEnabled);
    PME_DeleteRange->setEnabled(PME_DeleteRangeEnabled);
    PME_TransposeRange->setEnabled(PME_TransposeRangeEnabled);
    PMC_CopyStartPosition->setEnabled(PMC_CopyStartPositionEnabled);
    PMC_DeleteStartPosition->setEnabled(PMC_DeleteStartPositionEnabled);
    PME_RangeMessage->setVisible(PME_RangeMessageVisible);
    PME_RangeMessage->setText(PME_RangeMessageCaption);
}

void TMainForm::DoOpenMidifile(const QString& NewMidifile)
{
    if (Loading)
        return;   // a second load while one runs would free the song under the first
    Loading = true;
    try {
        OpenMidiFile(NewMidifile, false);
    } catch (const std::exception&) {
        MidiFileLoaded = false;
        SetBusy(false);
        ShowMessage(this, Tr(QString::fromUtf8("Fehler beim Öffnen des Midifiles!"), "Error opening midifile!"),
                    AppTitle(), TMsgIcon::Error);
    }
    Loading = false;

    for (QAction* A : {PMF_MidifileSave, PMF_MidifileSaveAs, PMF_ProjectSave, PMF_ProjectSaveAs, PMF_Properties})
        A->setEnabled(MidiFileLoaded);
    PMF_ExportMP3->setEnabled(false);
    PMF_ExportWav->setEnabled(false);
    PME_MidiLonger->setEnabled(MaxSongPositionMeasure < 999);
    PME_MidiShorter->setEnabled(MaxSongPositionMeasure == 999);

    if (MidiFileLoaded && !MidiFileName.isEmpty()) {
        ShowSongFileName();
        LastMidifilesList.removeAll(MidiFileName);
        LastMidifilesList.prepend(MidiFileName);
        while (LastMidifilesList.size() > 9)
            LastMidifilesList.removeAt(9);
        WriteStrToUserRegistry("LastMidifilesList", LastMidifilesList.join('\t'));
        UpdateRecentFilesMenu();
    }
    VSTiInUse = false;
    VSTiOnly = true;
    if (!MidiFileLoaded)
        return;
    for (int C = 0; C < 16; ++C) {
        const int Port = MidiPlayer ? MidiPlayer->Realtime[C].Port : 0;
        if (MidiRouting[Port].VSTi)
            VSTiInUse = true;
        else
            VSTiOnly = false;
    }
    PMF_ExportMP3->setEnabled(VSTiInUse);
    PMF_ExportWav->setEnabled(VSTiInUse);
    if (VSTiInUse && VSTiOnly)
        for (int T = 0; T < NumberOfSourceTracks; ++T)
            MidiTrack[T].TrkDelay = 0;
}

void TMainForm::DoOpenProject(const QString& NewProject)
{
    DoOpenMidifile(NewProject);
}

void TMainForm::PMF_MidifileNewClick()
{
    if (NewMidiDataForm)
        NewMidiDataForm->show();
    DummyTrackBar->setFocus();
}

void TMainForm::OpenWithDialog(bool Project)
{
    if (AllFormsCreated && MidiDriverReady) {
        TFileDialogRequest Request;
        Request.Directory = SourcePath;
        Request.Caption = Project ? Tr("Project öffnen", "Open project file") : Tr("Midifile öffnen", "Open midi file");
        Request.Filter = Project ? "Project files (*.qvp)" : "Midifiles (*.mid)";
        const QString FileName = Dialogs().OpenFileName(this, Request);
        if (!FileName.isEmpty()) {
            // Folders keep their case: on this system two spellings are two folders.
            if (FolderOf(FileName) != SourcePath) {
                SourcePath = FolderOf(FileName);
                WriteStrToUserRegistry("SourcePath", SourcePath);
            }
            if (Project)
                DoOpenProject(FileName);
            else
                DoOpenMidifile(FileName);
        }
    }
    DummyTrackBar->setFocus();
}

void TMainForm::PMF_MidifileOpenClick()
{
    OpenWithDialog(false);
}

void TMainForm::PMF_ProjectOpenClick()
{
    OpenWithDialog(true);
}

void TMainForm::PMF_Midifile1Click(int Index)
{
    if (Index < 0 || Index >= LastMidifilesList.size() || !QFileInfo::exists(LastMidifilesList[Index]))
        return;
    const QString FileName = LastMidifilesList[Index];
    if (FolderOf(FileName) != SourcePath) {
        SourcePath = FolderOf(FileName);
        WriteStrToUserRegistry("SourcePath", SourcePath);
    }
    DoOpenMidifile(FileName);
}

void TMainForm::PMF_PropertiesClick()
{
    if (!MidiFileLoaded)
        return;
    const int Seconds = (MidiPlayer ? MidiPlayer->SongLength : 0) / 1000;
    const QString Length = QString::number(Seconds / 60) + ":" + QString::number(Seconds % 60);
    const QString Name = "\"" + QFileInfo(MidiFileName).fileName() + "\"";
    const QString Text = IsGerman()
        ? "Dateiname " + Name + "\r\rAuflösung: " + QString::number(SourceTimeBase) + "\rMIDI-Format: "
              + QString::number(MidiFileOrgFormat) + QString::fromUtf8("\rSonglänge: ") + Length
        : "File name " + Name + "\r\rMIDI-Format: " + QString::number(MidiFileOrgFormat) + "\rResolution: "
              + QString::number(SourceTimeBase) + "\rSong length: " + Length;
    ShowMessage(this, Text, AppTitle());
}

void TMainForm::DeleteLyrics()
{
    if (LyricsTrack < 0 || LyricsTrack >= NumberOfSourceTracks)
        return;
    TSongLockGuard Lock(SongLock);
    TMyTrack& Track = MidiTrack[LyricsTrack];
    if (!Track.TrkFirstEvent)
        return;
    PtrMidiEvent E = Track.TrkFirstEvent->NextEvent;
    while (E) {
        const PtrMidiEvent Next = E->NextEvent;
        if (E->Command == 0xFF && E->DType == 2 && E->MType == 5)
            UnlinkEvent(Track, E);   // the count follows the list; the event stays valid in the pool
        E = Next;
    }
}
