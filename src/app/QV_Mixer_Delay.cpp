// The two GS delay sliders of the controller panel: SysEx parameter changes for the whole
// instrument on port 0, not controllers of a channel.
#include "QV_Mixer.h"

#include "app/QV_Main.h"
#include "playback/QV_MidiPlayer.h"
#include "song/QV_Data.h"
#include "song/QV_SongFields.h"

#include <QLabel>
#include <QSlider>

int DelayTimeMs(int P)
{
    if (P < 70 || P > 115)
        return 0;
    if (P <= 80)
        return 50 + 5 * (P - 70);
    if (P <= 90)
        return 100 + 10 * (P - 80);
    if (P <= 105)
        return 200 + 20 * (P - 90);
    if (P <= 114)
        return 500 + 50 * (P - 105);
    return 999;
}

std::string GSDelayMessage(bool Feedback, int Value)
{
    const std::uint8_t Address[3] = {0x40, 0x01, static_cast<std::uint8_t>(Feedback ? 0x59 : 0x52)};
    const std::uint8_t V = static_cast<std::uint8_t>(Value & 0x7F);
    // Roland's checksum: address, value and checksum add up to a multiple of 128.
    const int Sum = Address[0] + Address[1] + Address[2] + V;
    const std::uint8_t Check = static_cast<std::uint8_t>((128 - Sum % 128) % 128);
    return std::string{0x41, 0x10, 0x42, 0x12, static_cast<char>(Address[0]), static_cast<char>(Address[1]),
                       static_cast<char>(Address[2]), static_cast<char>(V), static_cast<char>(Check),
                       static_cast<char>(0xF7)};
}

namespace {
void ApplyDelay(TSongFields& Song, TMainForm& Form, bool Feedback, int V)
{
    const std::string Message = GSDelayMessage(Feedback, V);
    if (PtrMidiEvent E = Feedback ? Song.RolandDelayFeedbackSysexEvent : Song.RolandDelayTimeSysexEvent) {
        TSongLockGuard Lock(Song.SongLock);
        E->Meta = Message;
        if (E->DLength == 0)
            E->DLength = 10;
    }
    if (!MidiPlayer)
        return;
    // A software instrument takes it while playing; a MIDI port while playing or when it opens.
    const bool Now = Song.MidiRouting[0].VSTi ? MidiPlayer->State == stPlaying : MidiPlayer->CanSendNow(0);
    if (Now)
        MidiPlayer->SendCustomSysex(0, Message);
    else
        MidiPlayer->RealtimeSysex = Message;   // one slot: the last change wins
    Form.AutoBackupChanged = true;
}
}

void TMixer::DelayTimeSysexChange()
{
    if (!Song.MidiFileLoaded)
        return;
    const int V = DelayTimeSysex->value();
    if (auto* L = Form.Panel_Controllers->findChild<QLabel*>("L_DelayTimeSysex"))
        L->setText(QString::number(DelayTimeMs(V)));
    ApplyDelay(Song, Form, false, V);
}

void TMixer::DelayFeedbackSysexChange()
{
    if (!Song.MidiFileLoaded)
        return;
    const int V = DelayFeedbackSysex->value();
    if (auto* L = Form.Panel_Controllers->findChild<QLabel*>("L_DelayFeedbackSysex"))
        L->setText(QString::number(V - 64));
    ApplyDelay(Song, Form, true, V);
}
