// The strips' velocity offsets (held, typed) and octave buttons.
#include "QV_Mixer.h"

#include "app/QV_Main.h"
#include "app/QV_Skin.h"
#include "app/QV_Tag.h"
#include "platform/Dialogs.h"
#include "playback/QV_MidiPlayer.h"
#include "song/QV_Data.h"
#include "song/QV_SongNotifier.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>
#include <optional>

namespace {
constexpr int HoldDelay = 700;     // ms before a held button starts stepping
constexpr int HoldRepeat = 100;    // ms between steps while it is held
constexpr int HoldLimit = 127;     // a hold stops at +-127; a typed value may be -128

// A whole decimal number within -128 to 127, or nothing ("-", "", "12-3", "200").
std::optional<int> OffsetFromText(const QString& Text)
{
    bool Ok = false;
    const int Value = Text.toInt(&Ok);
    if (!Ok || Value < -128 || Value > 127)
        return std::nullopt;
    return Value;
}

int VelocityOffsetOf(int Strip)
{
    return MidiPlayer ? MidiPlayer->Realtime[static_cast<std::size_t>(Strip)].VelocityOffset : 0;
}
}

void TMixer::SetVelocityOffset(int Strip, int Offset)
{
    if (Strip < 0 || Strip > 15)
        return;
    Offset = std::clamp(Offset, -128, 127);
    if (MidiPlayer) {
        // The playback tick reads the offset under the song lock.
        TSongLockGuard Lock(Song.SongLock);
        MidiPlayer->Realtime[static_cast<std::size_t>(Strip)].VelocityOffset = static_cast<std::int8_t>(Offset);
    }
    Strips[Strip].L_Velocity->setText(QString::number(Offset));
}

void TMixer::L_Velocity00MouseDown(int Strip, Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers)
{
    if (Strip < 0 || Strip > 15)
        return;
    if (Modifiers.testFlag(Qt::ControlModifier)) {
        ShowVelocityEditor(Strip);
        return;
    }
    if (!Song.MidiData[Strip].Active)
        return;
    SetMidiChannel(Strip);
    if (Button == Qt::LeftButton)
        VelocityDelta = -1;
    else if (Button == Qt::RightButton)
        VelocityDelta = 1;
    VelocityTimer->setInterval(HoldDelay);
    VelocityTimer->start();
}

void TMixer::L_Velocity00MouseUp()
{
    VelocityTimer->stop();
}

void TMixer::VelocityTimerTimer()
{
    const int Strip = Form.ActiveMidiIndex;
    if (Strip < 0 || Strip > 15) {
        VelocityTimer->stop();
        return;
    }
    const int Offset = VelocityOffsetOf(Strip);
    if ((Offset <= -HoldLimit && VelocityDelta < 0) || (Offset >= HoldLimit && VelocityDelta > 0)) {
        VelocityTimer->stop();
        return;
    }
    SetVelocityOffset(Strip, Offset + VelocityDelta);
    VelocityTimer->setInterval(HoldRepeat);
}

void TMixer::L_Velocity00DblClick(int Strip)
{
    if (Strip < 0 || Strip > 15 || !Song.MidiData[Strip].Active)
        return;
    // Another strip still being typed into keeps the value it had.
    if (ActiveVelocityField != 0 && !VelocityEditOnEntry.isEmpty()) {
        const int Old = GetTag(E_Velocity);
        if (const std::optional<int> Value = OffsetFromText(VelocityEditOnEntry))
            SetVelocityOffset(Old, *Value);
    }
    ActiveVelocityField = Strip + 1;
    SetMidiChannel(Strip);
    VelocityEditBackup = VelocityEditOnEntry = QString::number(VelocityOffsetOf(Strip));
    EverythingOK = false;
    SetTag(E_Velocity, Strip);
    E_Velocity->setGeometry(Strips[Strip].L_Velocity->geometry());
    E_Velocity->setText(VelocityEditOnEntry);
    E_Velocity->selectAll();
    E_Velocity->show();
    E_Velocity->raise();
    E_Velocity->setFocus();
}

void TMixer::E_VelocityChange(const QString& Text)
{
    if (Text == VelocityEditBackup)
        return;
    const bool Valid = std::all_of(Text.begin(), Text.end(), [](QChar C) { return C == '-' || (C >= '0' && C <= '9'); });
    if (!Valid)
        E_Velocity->setText(VelocityEditBackup);
    else
        VelocityEditBackup = Text;
}

void TMixer::E_VelocityKeyPress(int Key)
{
    if (Key == 13) {
        ActiveVelocityField = 0;
        EverythingOK = true;
        const QString Text = E_Velocity->text();
        E_VelocityExit();
        // Not a number, or out of range: the offset goes back to none.
        if (!Text.isEmpty())
            SetVelocityOffset(GetTag(E_Velocity), OffsetFromText(Text).value_or(0));
    } else if (Key == 27) {
        ActiveVelocityField = 0;
        E_VelocityExit();
    }
    FocusDummy();
}

void TMixer::E_VelocityExit()
{
    // Hiding the edit takes its focus away: that second call finds it hidden.
    if (E_Velocity->isHidden())
        return;
    E_Velocity->hide();
    FocusDummy();
    if (EverythingOK) {
        EverythingOK = false;
        return;
    }
    if (const std::optional<int> Value = OffsetFromText(VelocityEditOnEntry))
        SetVelocityOffset(GetTag(E_Velocity), *Value);
}

// --- Octave buttons ---

void TMixer::OctaveMouseDown(int Strip, bool Up)
{
    if (Strip < 0 || Strip > 15 || !Form.MidiFileLoaded || !Song.MidiData[Strip].Active)
        return;
    Form.AutoBackupChanged = true;
    SetMidiChannel(Strip);
    TChannelStrip& S = Strips[Strip];
    if (Up)
        S.TransposePlus->ShowBitmap(Form.MixerBitmapList, 12);
    else
        S.TransposeMinus->ShowBitmap(Form.MixerBitmapList, 10);
    std::int8_t& Shift = Song.ManualTransposeArray[static_cast<std::size_t>(Strip)];
    if ((Up && Shift >= 1) || (!Up && Shift <= -1))
        return;
    Shift = static_cast<std::int8_t>(Shift + (Up ? 1 : -1));
    Form.TransposeChange();
    emit Song.Notifier().EventsRewritten(Strip);
}

void TMixer::OctaveMouseUp(int Strip, bool Up)
{
    if (!Form.MidiFileLoaded) {
        ShowMessage(&Form, Song.Tr("Bitte öffnen Sie ein Midifile.", "Please open a midi file."), ApplicationTitle());
    } else if (Strip >= 0 && Strip <= 15 && Song.MidiData[Strip].Active) {
        const int Shift = Song.ManualTransposeArray[static_cast<std::size_t>(Strip)];
        if (Up) {
            Strips[Strip].TransposeMinus->ShowBitmap(Form.MixerBitmapList, 9);
            Strips[Strip].TransposePlus->ShowBitmap(Form.MixerBitmapList, Shift == 1 ? 12 : 11);
        } else {
            Strips[Strip].TransposePlus->ShowBitmap(Form.MixerBitmapList, 11);
            Strips[Strip].TransposeMinus->ShowBitmap(Form.MixerBitmapList, Shift == -1 ? 10 : 9);
        }
    }
    FocusDummy();
}

void TMixer::TransposeMinus00MouseDown(int Strip) { OctaveMouseDown(Strip, false); }
void TMixer::TransposePlus00MouseDown(int Strip) { OctaveMouseDown(Strip, true); }
void TMixer::TransposeMinus00MouseUp(int Strip) { OctaveMouseUp(Strip, false); }
void TMixer::TransposePlus00MouseUp(int Strip) { OctaveMouseUp(Strip, true); }

void TMixer::ShowOctaveButtons()
{
    for (int C = 0; C < 16; ++C) {
        const int Shift = Song.ManualTransposeArray[static_cast<std::size_t>(C)];
        Strips[C].TransposeMinus->ShowBitmap(Form.MixerBitmapList, Shift == -1 ? 10 : 9);
        Strips[C].TransposePlus->ShowBitmap(Form.MixerBitmapList, Shift == 1 ? 12 : 11);
    }
}
