#include "QV_AdjustDelay.h"

#include "app/QV_Settings.h"
#include "playback/QV_MidiPlayer.h"
#include "song/QV_Data.h"
#include "ui/QV_FormKit.h"

#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>

TAdjustDelayForm* AdjustDelayForm = nullptr;

TAdjustDelayForm::TAdjustDelayForm(TSettingsFields* Song, QWidget* Parent) : QDialog(Parent), FSong(Song)
{
    setObjectName("AdjustDelayForm");
    setWindowTitle(" Delay: 0 ms");
    setFixedSize(800, 30);
    DelaySlider = Named(new QSlider(Qt::Horizontal, this), "DelaySlider");
    DelaySlider->setRange(-150, 150);
    DelaySlider->setSingleStep(1);
    DelaySlider->setTickPosition(QSlider::NoTicks);
    DelaySlider->setValue(0);
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(4, 0, 4, 0);
    Layout->addWidget(DelaySlider);
    FormCreate();
    connect(DelaySlider, &QSlider::valueChanged, this, &TAdjustDelayForm::DelaySliderChange);
}

void TAdjustDelayForm::FormCreate()
{
    // The song's fields are the main window's: centre on it when it is one.
    if (const auto* Main = dynamic_cast<const QWidget*>(FSong))
        move(Main->geometry().center() - rect().center());
}

void TAdjustDelayForm::EditPort(int Port, const QString& Name)
{
    Q_ASSERT(Port >= 0 && Port < 100);
    MidiOutputID = Port;
    MidiOutputName = Name;
    const int Delay = FSong ? FSong->MidiRouting[static_cast<std::size_t>(Port)].Delay : 0;
    const QSignalBlocker Block(DelaySlider);   // shown, not changed
    DelaySlider->setValue(Delay);
    setWindowTitle(MidiOutputName + " - Delay: " + QString::number(DelaySlider->value()) + " ms");
}

void TAdjustDelayForm::DelaySliderChange()
{
    if (!FSong)
        return;
    const int D = DelaySlider->value();
    {
        // The tick reads the delays while it plays.
        TSongLockGuard Lock(FSong->SongLock);
        const int Tracks = std::min<int>(FSong->NumberOfSourceTracks, static_cast<int>(FSong->MidiTrack.size()));
        for (int T = 0; T < Tracks; ++T) {
            TMyTrack& Track = FSong->MidiTrack[static_cast<std::size_t>(T)];
            // A track that mixes channels has no slot of its own and keeps its delay.
            if (Track.TrkMidiIndex < 0 || Track.TrkMidiIndex > 15)
                continue;
            const int Port = MidiPlayer ? MidiPlayer->Realtime[static_cast<std::size_t>(Track.TrkMidiIndex)].Port : 0;
            if (Port == MidiOutputID)
                Track.TrkDelay = D;
        }
        FSong->MidiRouting[static_cast<std::size_t>(MidiOutputID)].Delay = D;
    }
    setWindowTitle(MidiOutputName + " - Delay: " + QString::number(D) + " ms");
    FSong->WriteIntToUserRegistry(QString("MidiDelay%1").arg(MidiOutputID, 2, 10, QChar('0')), D);
}

#include "moc_QV_AdjustDelay.cpp"
