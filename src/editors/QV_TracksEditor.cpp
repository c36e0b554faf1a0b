#include "QV_TracksEditor.h"

#include "playback/QV_TransVelo.h"
#include "song/QV_MidiFunctions.h"
#include "song/QV_SongFields.h"
#include "song/QV_SongNotifier.h"
#include "song/QV_Waiting.h"

#include <QAction>
#include <QCloseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

TTracksEditorForm* TracksEditorForm = nullptr;

namespace {
// The song the editor shows: the one the data module works on.
TSongFields* ShownSong()
{
    return MidiFunctions ? &MidiFunctions->Song : nullptr;
}
}

TTracksEditorForm::TTracksEditorForm(TSongFields* Song, QWidget* Parent) : QWidget(Parent)
{
    setObjectName("TracksEditorForm");
    setWindowFlags(Qt::Window);
    FormCreate();
    if (!Song)
        return;
    const TSongNotifier* Notifier = &Song->Notifier();
    // The editor shows the freed song no more: its next opening populates it anew.
    connect(Notifier, &TSongNotifier::SongCleared, this, [this] {
        Initialized = false;
        Showing = false;
        hide();
    });
    connect(Notifier, &TSongNotifier::ChannelActivated, this, [this](int MidiIndex) {
        if (Initialized)
            ActivateMidiIndex(MidiIndex);
    });
    connect(Notifier, &TSongNotifier::TrackClipsChanged, this, [this](int Track) {
        RecalcPaintVals(Track);
        Panel_Tracks->update();
    });
}

void TTracksEditorForm::FormCreate()
{
    HScrollBar = new QScrollBar(Qt::Horizontal, this);
    HScrollBar->setObjectName("HScrollBar");
    HScrollBar->setRange(1, 1);
    VScrollBar = new QScrollBar(Qt::Vertical, this);
    VScrollBar->setObjectName("VScrollBar");
    VScrollBar->setRange(1, 1);
    ZoomHProgress = new QProgressBar(this);
    ZoomHProgress->setObjectName("ZoomHProgress");
    ZoomHProgress->setRange(0, 100);
    ZoomVProgress = new QProgressBar(this);
    ZoomVProgress->setObjectName("ZoomVProgress");
    ZoomVProgress->setRange(0, 100);
    Panel_Tracks = new QWidget(this);
    Panel_Tracks->setObjectName("Panel_Tracks");
    PositionTimer = new QTimer(this);
    PositionTimer->setObjectName("PositionTimer");
    Cursor_Arrow = new QPushButton(this);
    Cursor_Arrow->setObjectName("Cursor_Arrow");
    Cursor_Arrow->setCheckable(true);
    connect(Cursor_Arrow, &QPushButton::clicked, this, [this] { Cursor_ArrowClick(Cursor_Arrow); });
}

void TTracksEditorForm::closeEvent(QCloseEvent* Event)
{
    FormClose();
    QWidget::closeEvent(Event);
}

void TTracksEditorForm::FormClose()
{
    if (TransVeloForm && TransVeloForm->isVisible())
        TransVeloForm->close();
    Showing = false;
    emit Closed();
}

void TTracksEditorForm::PopulateInspector()
{
    if (const TSongFields* Song = ShownSong())
        VScrollBar->setMaximum(std::max(Song->NumberOfSourceTracks - 1, VScrollBar->minimum()));
}

// Waiting for the track rows: there are no row colours to reset yet.
void TTracksEditorForm::ResetControls()
{
}

void TTracksEditorForm::ClearClipboardMemory()
{
    ClipboardElm = 0;
    ClipboardSourceTrack = -1;
}

void TTracksEditorForm::SetLeftPosition(int Position)
{
    LeftPosition = Position;
    const TSongFields* Song = ShownSong();
    int Measure = 0;
    int Beat = 0;
    if (Song && Song->GetMeasureBeatFromSongPos(Position, Measure, Beat)) {
        try {
            const int Start = Song->MTCToSongPosition(Measure, 1, 0);
            if (Start >= 0)
                LeftPosition = Start;
        } catch (const std::exception&) {
            // A position the tempo map cannot place stays where it was asked for.
        }
    }
}

void TTracksEditorForm::SetEndBar(int Measure)
{
    EndBar = Measure;
}

void TTracksEditorForm::SetActivePosition(int Position)
{
    ActivePosition = Position;
}

// Waiting for the track rows: there are no row buttons to set yet.
void TTracksEditorForm::UpdateMuteButtons()
{
}

void TTracksEditorForm::UpdateRecButtons()
{
}

void TTracksEditorForm::UpdateSoloButtons()
{
}

void TTracksEditorForm::Cursor_ArrowClick(QObject* Sender)
{
    (void)Sender;
    gEditMode = 0;
    Cursor_Arrow->setChecked(true);
}

void TTracksEditorForm::RecalcPaintVals(int Track)
{
    TSongFields* Song = ShownSong();
    if (!Song || Track < 0 || Track >= static_cast<int>(Song->MidiTrack.size()))
        return;
    TMyTrack& T = Song->MidiTrack[Track];
    int Count = 0;
    int Min = 127;
    int Max = 0;
    std::int64_t Sum = 0;
    for (PtrMidiEvent E = T.TrkFirstEvent; E; E = E->NextEvent) {
        if (E->DType != 1 || !E->IsNoteOn())
            continue;
        ++Count;
        Min = std::min<int>(Min, E->Value[1]);
        Max = std::max<int>(Max, E->Value[1]);
        Sum += E->Value[1];
    }
    T.TrkNoteValsCnt = Count;
    T.TrkNoteValsMin = Min;
    T.TrkNoteValsMax = Max;
    T.TrkNoteValsDelta = Count > 0 ? Max - Min : 0;
    T.TrkNoteValsMean = Count > 0 ? static_cast<int>(Sum / Count) : 0;
}

void TTracksEditorForm::ActivateMidiIndex(int MidiIndexToActivate)
{
    TSongFields* Song = ShownSong();
    if (!Song)
        return;
    // The channel's own track: the last one that carries it, else the mixed track of a song held
    // as one track.
    int Track = 0;
    for (int T = std::min<int>(Song->NumberOfSourceTracks, static_cast<int>(Song->MidiTrack.size())) - 1; T >= 1; --T)
        if (Song->MidiTrack[T].TrkMidiIndex == MidiIndexToActivate) {
            Track = T;
            break;
        }
    RecalcPaintVals(Track);
    PopulateInspector();
    Panel_Tracks->update();
}

void TTracksEditorForm::ModifyTansposeVelocity(int TranspValue, int VeloValue)
{
    RecordWaitingCall(QString("TracksEditor.ModifyTansposeVelocity %1 %2").arg(TranspValue).arg(VeloValue));
}

void TTracksEditorForm::RestoreMidiAndClips()
{
    RecordWaitingCall("TracksEditor.RestoreMidiAndClips");
}

#include "moc_QV_TracksEditor.cpp"
