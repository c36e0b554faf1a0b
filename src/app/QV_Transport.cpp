// The transport buttons: play, stop and the second stop's rewind, winding, recording, and the
// player's timing log.
#include "QV_Transport.h"

#include "app/QV_Main.h"
#include "app/QV_Mixer.h"
#include "drums/QV_DrumKitForm.h"
#include "drums/QV_DrumsMain.h"
#include "drums/QV_DrumsSec.h"
#include "drums/QV_DrumsThird.h"
#include "editors/QV_TracksEditor.h"
#include "patches/QV_Patches.h"
#include "platform/Dialogs.h"
#include "playback/QV_MidiPlayer.h"
#include "playback/QV_Options.h"
#include "playback/QV_PlayerViews.h"
#include "song/QV_MidiFunctions.h"
#include "ui/QV_FormKit.h"
#include "vst/QV_VSTInstruments.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QSaveFile>
#include <QSlider>
#include <QTableWidget>
#include <QTime>
#include <QTimer>
#include <algorithm>
#include <span>

// What a drag of the bar or a wind compares against: the channels' values when it began.
struct TSavedChannelValues
{
    struct TChannel
    {
        std::array<int, 128> Ctrl{};
        int Patch = -1;
        std::array<std::array<int, 4>, 128> Drums{};   // level, low pass, pitch, reverb
    };
    std::array<TChannel, 16> Channels{};
};

namespace {
// The controllers a locate may change and the player must send again at the next start.
constexpr int QueuedControllers[] = {1, 7, 10, 11, 71, 72, 73, 74, 91, 93, 94};
// The same set without modulation: what the end of a wind queues.
constexpr int WindControllers[] = {7, 10, 11, 71, 72, 73, 74, 91, 93, 94};
constexpr std::size_t TimingTraceLines = 340000;

// A controller's value, -1 when the channel has none.
int CtrlValue(const TMidiChannelData& D, int Controller)
{
    const std::uint8_t V = D.CtrlArray[static_cast<std::size_t>(Controller)].Value;
    return V <= 127 ? V : -1;
}

std::array<int, 4> DrumValues(const TDrumsRec& R)
{
    return {R.Level, R.LowPass, R.Pitch, R.Reverb};
}

void SetPendingDrum(RealtimeChannel& R, int Note, int Kind, int Value)
{
    std::array<std::int8_t, 128>* const Caches[4] = {&R.PendingDrumLevel, &R.PendingDrumLowPass, &R.PendingDrumPitch,
                                                     &R.PendingDrumReverb};
    (*Caches[Kind])[static_cast<std::size_t>(Note)] = static_cast<std::int8_t>(Value);
}

// Fills the player's pending values from the channels. Without Since (the end of a wind) every
// value the channel has, but the voice of the channel the patch overview shows (it sends that
// itself); with Since (the end of a drag) only what changed since then.
void QueueChannelValues(const TSongFields& Song, TMidiPlayer& Player, const TSavedChannelValues* Since, int Shown)
{
    const std::span<const int> Controllers = Since ? std::span<const int>(QueuedControllers) : std::span<const int>(WindControllers);
    for (int Ch = 0; Ch < 16; ++Ch) {
        const TMidiChannelData& D = Song.MidiData[static_cast<std::size_t>(Ch)];
        const TSavedChannelValues::TChannel* S = Since ? &Since->Channels[static_cast<std::size_t>(Ch)] : nullptr;
        RealtimeChannel& R = Player.Realtime[static_cast<std::size_t>(Ch)];
        for (int C : Controllers) {
            const int V = CtrlValue(D, C);
            if (S ? V != S->Ctrl[static_cast<std::size_t>(C)] : V >= 0)
                R.PendingCtrl[static_cast<std::size_t>(C)] = V;
        }
        const bool VoiceWanted = S ? CtrlValue(D, 0) != S->Ctrl[0] || CtrlValue(D, 32) != S->Ctrl[32] || D.Patch != S->Patch
                                   : Shown != Ch;
        if (D.Patch >= 0 && VoiceWanted) {
            R.PendingCtrl[0] = CtrlValue(D, 0);
            R.PendingCtrl[32] = CtrlValue(D, 32);
            R.PendingPatch = D.Patch;
        }
        if (D.DrumPart == 0)
            continue;
        for (std::size_t Note = 0; Note < 128; ++Note) {
            const auto Values = DrumValues(D.DrumArray[Note]);
            for (std::size_t K = 0; K < 4; ++K)
                if (S ? Values[K] != S->Drums[Note][K] : Values[K] >= 0)
                    SetPendingDrum(R, static_cast<int>(Note), static_cast<int>(K), Values[K]);
        }
    }
}
}

QString PositionHint(int Ms)
{
    const int Rest = Ms % 1000;
    const int Minutes = Ms / 60000;
    const int Seconds = (Ms % 60000) / 1000;
    const QString Milli = QString::number(Rest).rightJustified(3, '0');
    if (Minutes > 0)
        return QString::number(Minutes) + ":" + QString::number(Seconds).rightJustified(2, '0') + "." + Milli;
    if (Seconds > 0)
        return QString::number(Seconds) + "." + Milli + " s";
    return QString::number(Rest) + " ms";
}

int TrackBarStepOf(int Pos, int SongLength)
{
    if (SongLength <= 0)
        return 0;
    return static_cast<int>(std::int64_t(Pos) * 448 / SongLength);
}

void TMainForm::CreateTransport()
{
    // The transport column left of the lyrics display, the measure-and-beat label under it.
    const auto Button = [this](const QString& Name, const QString& Caption, int Y, int Picture) {
        auto* B = Placed(new TBitmapButton(Caption, Panel_Display), Name, 14, Y, 44, 30);
        B->ShowBitmap(GUIBitmapList, Picture);
        B->setFocusPolicy(Qt::NoFocus);
        return B;
    };
    PlayButton = Button("PlayButton", QString::fromUtf8("\u25B6"), 8, 15);
    StopButton = Button("StopButton", QString::fromUtf8("\u25A0"), 44, 17);
    RewButton = Button("RewButton", QString::fromUtf8("\u25C0\u25C0"), 80, 19);
    RewButton->setToolTip("Reverse");
    ForwButton = Button("ForwButton", QString::fromUtf8("\u25B6\u25B6"), 116, 21);
    ForwButton->setToolTip("Forward");
    RecButton = Button("RecButton", QString::fromUtf8("\u25CF"), 152, 23);
    RecButton->setToolTip("Recording");
    RecButton->setContextMenuPolicy(Qt::CustomContextMenu);
    SongPosition = NewLabel(Panel_Display, "SongPosition", "1:01", 8, 244, 56, 20);
    SongPosition->setStyleSheet("color: #d8d8d8;");
    SongPosition->setAlignment(Qt::AlignCenter);
    TrackBar->setRange(0, 0);
    TrackBar->setContextMenuPolicy(Qt::CustomContextMenu);

    DisplayTimer = new QTimer(this);
    DisplayTimer->setObjectName("DisplayTimer");
    DisplayTimer->setInterval(51);
    TransportTimer = new QTimer(this);
    TransportTimer->setObjectName("TransportTimer");
    TransportTimer->setInterval(50);

    // A push button reports the left button only; the right one comes as a context-menu request.
    connect(PlayButton, &QPushButton::clicked, this, &TMainForm::PlayButtonClick);
    connect(StopButton, &QPushButton::pressed, this, [this] { StopButtonMouseDown(Qt::LeftButton); });
    connect(StopButton, &QPushButton::released, this, [this] { StopButtonMouseUp(Qt::LeftButton); });
    connect(StopButton, &QPushButton::clicked, this, &TMainForm::StopButtonClick);
    connect(RewButton, &QPushButton::pressed, this, [this] { RewButtonMouseDown(Qt::LeftButton); });
    connect(RewButton, &QPushButton::released, this, [this] { RewButtonMouseUp(Qt::LeftButton); });
    connect(ForwButton, &QPushButton::pressed, this, [this] { ForwButtonMouseDown(Qt::LeftButton); });
    connect(ForwButton, &QPushButton::released, this, [this] { ForwButtonMouseUp(Qt::LeftButton); });
    connect(RecButton, &QPushButton::pressed, this, [this] { RecButtonMouseDown(Qt::LeftButton); });
    connect(RecButton, &QWidget::customContextMenuRequested, this, [this] { RecButtonMouseDown(Qt::RightButton); });
    connect(DisplayTimer, &QTimer::timeout, this, &TMainForm::DisplayTimerTimer);
    connect(TransportTimer, &QTimer::timeout, this, &TMainForm::TransportTimerTimer);
    // While playing the display timer moves the bar; only a stopped bar locates.
    connect(TrackBar, &QSlider::valueChanged, this, [this] {
        if (FTrackBarAttached)
            TrackBarChange();
    });
    connect(TrackBar, &QSlider::sliderPressed, this, [this] { TrackBarMouseDown(Qt::LeftButton, 0); });
    connect(TrackBar, &QSlider::sliderReleased, this, [this] { TrackBarMouseUp(Qt::LeftButton); });
    connect(TrackBar, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& At) { TrackBarMouseDown(Qt::RightButton, At.x()); });
    ConnectTempoAndTranspose();
    ConnectRouting();
}

void TMainForm::ResetTrackBar()
{
    const QSignalBlocker Block(TrackBar);
    TrackBar->setRange(0, MidiPlayer ? std::max(0, MidiPlayer->SongLength) : 0);
    TrackBar->setValue(0);
    TrackBar->setToolTip(PositionHint(0));
    TrackBarPosition = 0;
    if (SongPosition)
        SongPosition->setText("1:01");
}

void TMainForm::SetOutputControlsEnabled(bool Enabled)
{
    // The output ports must not change under a playing song.
    if (OptionsForm)
        for (QWidget* W : std::initializer_list<QWidget*>{OptionsForm->ASG_MidiOutputs, OptionsForm->CB_MidiOutput,
                                                          OptionsForm->CB_Instrument})
            if (W)
                W->setEnabled(Enabled);
    // The plug-ins' audio device must not change under their running stream.
    if (VSTiEnabled && VSTiForm && VSTiForm->AudioPlaying && VSTiForm->VSTiLoaded && VSTiForm->CB_AudioDevice)
        VSTiForm->CB_AudioDevice->setEnabled(Enabled);
}

void TMainForm::FinishRecording()
{
    RecButton->ShowBitmap(GUIBitmapList, 23);
    RecordingMidi = false;
    if (MidiPlayer->RecordingEventsArrayElm > 0 && MidiFunctions)
        MidiFunctions->ImportRecordedEvents();
}

void TMainForm::PlayButtonClick()
{
    if (MidiFileLoaded && MidiPlayer) {
        if (MidiRouteElements == 0)
            return;
        SetOutputControlsEnabled(false);
        PlayButton->ShowBitmap(GUIBitmapList, 16);
        PlayButtonTag = 1;
        FTrackBarAttached = false;
        if (MidiPlayer->State == stStopped)
            MidiPlayer->Play();
        else if (RecordingMidi)
            FinishRecording();   // Play while recording ends the recording and plays on
        DisplayTimer->start();
    }
    update();
    DummyTrackBar->setFocus();
}

void TMainForm::StopButtonMouseDown(Qt::MouseButton Button)
{
    if (MidiFileLoaded && Button == Qt::LeftButton)
        StopButton->ShowBitmap(GUIBitmapList, 18);
}

void TMainForm::StopButtonMouseUp(Qt::MouseButton Button)
{
    if (!MidiFileLoaded)
        return;
    if (Button == Qt::LeftButton)
        StopButton->ShowBitmap(GUIBitmapList, 17);
    DummyTrackBar->setFocus();
}

void TMainForm::StopButtonClick()
{
    if (!MidiFileLoaded || !MidiPlayer)
        return;
    try {
        if (MidiPlayer->State == stPlaying) {
            MidiPlayer->Stop(true);
            DisplayTimer->stop();
            SetOutputControlsEnabled(true);
            PlayButton->ShowBitmap(GUIBitmapList, 15);
            PlayButtonTag = 0;
            if (RecordingMidi)
                FinishRecording();
            FTrackBarAttached = true;
            for (int Ch = 0; Ch < 16; ++Ch)
                DisplayVolume(Ch, 0);
            SaveMidiTimingLog();
        } else {
            SecondStop();
        }
    } catch (...) {
        // A stop must always leave the window usable; what failed has nothing to show.
    }
    DummyTrackBar->setFocus();
}

void TMainForm::SecondStop()
{
    TrackBar->setValue(0);   // locates when the bar was elsewhere

    std::array<PtrMidiEvent, 16> PatchesBefore{};
    for (int Ch = 0; Ch < 16; ++Ch)
        PatchesBefore[static_cast<std::size_t>(Ch)] = MidiData[Ch].PatchEvent;
    {
        TSongLockGuard Lock(SongLock);
        ReadFirstValues();
    }
    for (int Ch = 0; Ch < 16; ++Ch) {
        if (MidiData[Ch].PatchEvent == PatchesBefore[static_cast<std::size_t>(Ch)] || !MidiData[Ch].PatchEvent)
            continue;
        try {
            DisplayPatchName(Ch);
            if (PatchesForm && PatchesForm->DisplayedMidiIndex == Ch)
                PatchesForm->DisplayInstrumentPatches(Ch);
        } catch (const std::exception&) {
            ShowMessage(this, "Problem beim Zurücksetzen des Patch Change auf MIDI-Kanal " + QString::number(Ch + 1),
                        ApplicationTitle());
        }
    }

    for (TDrumKitForm* Drums : std::initializer_list<TDrumKitForm*>{DrumsMainForm, DrumsSecForm, DrumsThirdForm}) {
        if (!Drums || Drums->DrumMidiChannel < 0 || Drums->DrumMidiChannel >= 16)
            continue;
        const TMidiChannelData& D = MidiData[Drums->DrumMidiChannel];
        if (CtrlValue(D, 0) < 0 || CtrlValue(D, 32) < 0 || D.Patch < 0)
            continue;
        Drums->UpdateDrumsNames(CtrlValue(D, 0), CtrlValue(D, 32), D.Patch);
        // The editors have only the velocity column so far; the other columns come with their views.
        if (Drums->DisplayMode == 1)
            Drums->UpdateDrumsVelocity();
    }

    // The sliders only show the first values: the song holds them already and plays them at 0.
    MidiPlayer->ShowChannelSliders();

    ResetLyricCursor();
    ShowLyricSelection(0, 0, 0);
    if (UseYamahaVocalHarmony)
        RewindVocalSwitches(*this, MidiRouting[0].InstrumValue);
    if (MidiPlayer->Views->EventListShowingTrack() >= 0)
        MidiPlayer->Views->EventListShowRow(1, true);
    if (TracksEditorForm && TracksEditorForm->Initialized)
        TracksEditorForm->SetActivePosition(0);
}

void TMainForm::SaveMidiTimingLog()
{
    std::vector<TDebugMsg>& Trace = MidiPlayer->DebugMidiTiming;
    const std::size_t Count = std::min(Trace.size(), TimingTraceLines);
    QStringList Lines;
    for (std::size_t I = 0; I < Count && Trace[I].TimeStamp != 0; ++I)
        Lines << QString::number(Trace[I].TimeStamp) + ": " + Trace[I].DebugMessage;
    if (!Lines.isEmpty()) {
        Lines.sort();
        const QString Folder = MidiFileName.isEmpty() ? QString() : QFileInfo(MidiFileName).path() + "/";
        QSaveFile File(Folder + "_MidiTiming_" + QTime::currentTime().toString("hhmmss") + ".txt");
        // A log that cannot be written is not worth a message: the trace is cleared anyway.
        if (File.open(QIODevice::WriteOnly | QIODevice::Text)) {
            File.write((Lines.join("\r\n") + "\r\n").toUtf8());
            File.commit();
        }
    }
    for (std::size_t I = 0; I < Count && Trace[I].TimeStamp != 0; ++I)
        Trace[I] = TDebugMsg{};
    MidiPlayer->DebugMidiTimingCount = 0;
}

void TMainForm::StartWinding(TBitmapButton* Button, int HeldPicture, std::int8_t Direction, Qt::MouseButton MouseButton)
{
    if (!MidiFileLoaded || MouseButton != Qt::LeftButton || TransportTimer->isActive())
        return;
    PlayingBeforeSeek = MidiPlayer->State == stPlaying;
    if (PlayingBeforeSeek)
        StopButtonClick();
    Button->ShowBitmap(GUIBitmapList, HeldPicture);
    TransportDirection = Direction;
    TransportTimer->start();
}

void TMainForm::RewButtonMouseDown(Qt::MouseButton Button)
{
    StartWinding(RewButton, 20, -1, Button);
}

void TMainForm::ForwButtonMouseDown(Qt::MouseButton Button)
{
    StartWinding(ForwButton, 22, 1, Button);
    DummyTrackBar->setFocus();
}

void TMainForm::QueueCurrentChannelValues()
{
    QueueChannelValues(*this, *MidiPlayer, nullptr, PatchesForm ? PatchesForm->DisplayedMidiIndex : -1);
}

void TMainForm::EndWinding(TBitmapButton* Button, int IdlePicture, Qt::MouseButton MouseButton)
{
    if (!MidiFileLoaded)
        return;
    if (MouseButton == Qt::LeftButton) {
        Button->ShowBitmap(GUIBitmapList, IdlePicture);
        TransportDirection = 0;
        TransportTimer->stop();
        QueueCurrentChannelValues();
        if (PlayingBeforeSeek) {
            PlayingBeforeSeek = false;
            PlayButtonClick();
        }
    }
    update();
    DummyTrackBar->setFocus();
}

void TMainForm::RewButtonMouseUp(Qt::MouseButton Button)
{
    EndWinding(RewButton, 19, Button);
}

void TMainForm::ForwButtonMouseUp(Qt::MouseButton Button)
{
    EndWinding(ForwButton, 21, Button);
}

void TMainForm::RecButtonMouseDown(Qt::MouseButton Button)
{
    if (!MidiFileLoaded)
        return;
    if (MidiInputDeviceID == -1) {
        if (MidiPlayer->MidiInputListElm == 0)
            ShowMessage(this, Tr("Sie haben kein MIDI-Interface mit Eingänge für Aufnahmen.",
                                 "You have no MIDI interface with inputs for the recording."),
                        ApplicationTitle());
        else
            ShowMessage(this, Tr("Bitte wählen Sie in den Einstellungen über welchem MIDI Anschluß aufgenommen werden soll.",
                                 "In the settigns please select the MIDI input to be used for recording."),
                        ApplicationTitle());
        return;
    }
    if (Button == Qt::LeftButton) {
        const bool Armed = std::any_of(MidiData.begin(), MidiData.end(), [](const TMidiChannelData& D) { return D.Rec; });
        if (!Armed) {
            ShowMessage(this, Tr("Bitte schalten Sie einen Midikanal scharf für die Aufnahme.",
                                 "Please activate the recording on the desired midi channel."),
                        ApplicationTitle());
            return;
        }
        if (!Mixer->MidiInputStarted)
            return;
        MidiPlayer->ClearRecording();
        RecordingMidi = true;
        RecButton->ShowBitmap(GUIBitmapList, 24);
        if (MidiPlayer->State != stPlaying)
            PlayButtonClick();
    } else if (Button == Qt::RightButton && PopupMenu_RecMidiMode) {
        PopupMenu_RecMidiMode->popup(RecButton->mapToGlobal(QPoint(7, -73)));
    }
}

void TMainForm::SaveChannelValues()
{
    if (!FSavedValues)
        FSavedValues = std::make_shared<TSavedChannelValues>();
    for (int Ch = 0; Ch < 16; ++Ch) {
        const TMidiChannelData& D = MidiData[Ch];
        TSavedChannelValues::TChannel& S = FSavedValues->Channels[static_cast<std::size_t>(Ch)];
        for (int C = 0; C < 128; ++C)
            S.Ctrl[static_cast<std::size_t>(C)] = CtrlValue(D, C);
        S.Patch = D.Patch;
        for (int Note = 0; Note < 128; ++Note)
            S.Drums[static_cast<std::size_t>(Note)] = DrumValues(D.DrumArray[static_cast<std::size_t>(Note)]);
    }
}

void TMainForm::QueueChangedChannelValues()
{
    if (FSavedValues)
        QueueChannelValues(*this, *MidiPlayer, FSavedValues.get(), -1);
}
