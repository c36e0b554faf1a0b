// Mute and solo of the strips: the flags, the rule that ties them, silencing a channel and the
// redraw routines the other windows call.
#include "QV_Mixer.h"

#include "app/QV_Main.h"
#include "drums/QV_DrumsMain.h"
#include "drums/QV_DrumsSec.h"
#include "drums/QV_DrumsThird.h"
#include "editors/QV_KeyEditor.h"
#include "editors/QV_TracksEditor.h"
#include "platform/Dialogs.h"
#include "patches/QV_VoiceBrowsers.h"
#include "playback/QV_MidiPlayer.h"
#include "song/QV_Data.h"
#include "song/QV_Waiting.h"

#include <QLabel>
#include <QPushButton>
#include <vector>

namespace {
// The strip buttons' pictures: 6 off, 7 solo on, 8 mute on.
void ShowImage(QPushButton* Button, int Image)
{
    Button->setProperty("BitmapIndex", Image);
    Button->setStyleSheet(Image == 7   ? "background: #e8c800; color: black;"
                          : Image == 8 ? "background: #d03030; color: white;"
                                       : QString());
}

// The channel the key editor shows while it is visible, else -1.
int KeyEditorChannel(const TSongFields& Song)
{
    if (!KeyEditorForm || !KeyEditorForm->isVisible())
        return -1;
    const int Track = KeyEditorForm->ShowingTrack;
    if (Song.MidiFileFormat == 0)
        return Track - 1;
    if (Track < 0 || Track >= static_cast<int>(Song.MidiTrack.size()))
        return -1;
    return Song.MidiTrack[static_cast<std::size_t>(Track)].TrkMidiIndex;
}

// The key editor's "M" or "S" button: red while its channel is muted or soloed.
void ShowKeyEditorFlag(const char* Name, bool On)
{
    if (auto* Button = KeyEditorForm ? KeyEditorForm->findChild<QPushButton*>(Name) : nullptr)
        SetFontColor(Button, On ? QColor(Qt::red) : KeyEditorForm->palette().color(QPalette::WindowText));
}

void ShowDrumSoloLabels(const TSongFields& Song, bool ClearAll)
{
    for (TDrumKitForm* Editor : std::initializer_list<TDrumKitForm*>{DrumsMainForm, DrumsSecForm, DrumsThirdForm})
        if (Editor && Editor->DrumMidiChannel < 16 && Editor->L_Solo)
            SetFontColor(Editor->L_Solo, !ClearAll && Song.MidiData[Editor->DrumMidiChannel].Solo ? QColor(255, 255, 0)
                                                                                                  : QColor(192, 192, 192));
}

bool AnySolo(const TSongFields& Song)
{
    for (const TMidiChannelData& D : Song.MidiData)
        if (D.Solo)
            return true;
    return false;
}
}

void TMixer::Silence(int Strip)
{
    if (MidiPlayer) {
        TSongLockGuard Lock(Song.SongLock);   // the tick counts held notes under the same lock
        MidiPlayer->RMSValue[static_cast<std::size_t>(Strip)].NotesOn = 0;   // the meter falls back
    }
    const std::uint8_t Status = ControlStatus(Strip, Strips[Strip].OutChannel());
    SendToStrip(Strip, Status, 120, 0, true);   // All Sound Off
    SendToStrip(Strip, Status, 123, 0, true);   // All Notes Off
}

bool TMixer::StripAccepts(int Strip)
{
    if (!Song.MidiFileLoaded)
        ShowMessage(&Form, Song.Tr("Bitte öffnen Sie ein Midifile.", "Please open a midi file."), ApplicationTitle());
    else if (Song.MidiData[Strip].Active)
        return true;
    FocusDummy();
    return false;
}

void TMixer::Btn_Mute00MouseDown(int Strip, Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers)
{
    if (!StripAccepts(Strip))
        return;
    if (Button == Qt::RightButton) {
        // Waiting for the delete-track dialog: it asks and deletes the channel's events.
        RecordWaitingCall("DeleteMidiIndex " + QString::number(Strip));
        return;
    }
    if (Button != Qt::LeftButton)
        return;
    if (Modifiers.testFlag(Qt::ControlModifier) && !Form.Flag_Tamsen) {
        {
            TSongLockGuard Lock(Song.SongLock);
            for (TMidiChannelData& D : Song.MidiData)
                D.Mute = false;
        }
        UpdateMuteButtons();
        return;
    }
    DoMute(Strip);
}

void TMixer::DoMute(int MidiIndex)
{
    if (!Song.MidiData[MidiIndex].Active) {
        FocusDummy();
        return;
    }
    Strips[MidiIndex].OutChannel();   // a label that is not 1-16 stops here, before any change
    SetMidiChannel(MidiIndex);
    bool Muted = false;
    {
        TSongLockGuard Lock(Song.SongLock);
        TMidiChannelData& D = Song.MidiData[MidiIndex];
        D.Mute = !D.Mute;
        Muted = D.Mute;
    }
    if (Muted)
        Silence(MidiIndex);
    if (KeyEditorChannel(Song) == MidiIndex)
        ShowKeyEditorFlag("Btn_Mute", Muted);
    ShowImage(Strips[MidiIndex].Btn_Mute, Muted ? 8 : 6);
    FocusDummy();
}

void TMixer::Btn_Solo00MouseDown(int Strip, Qt::MouseButton, Qt::KeyboardModifiers Modifiers)
{
    if (!StripAccepts(Strip))
        return;
    if (Modifiers.testFlag(Qt::ControlModifier) && !Form.Flag_Tamsen) {
        {
            TSongLockGuard Lock(Song.SongLock);
            for (TMidiChannelData& D : Song.MidiData)
                D.Mute = D.MuteBeforeFirstSolo = D.Solo = false;
        }
        for (int C = 0; C < 16; ++C)
            UpdateSoloButtons(C);
        UpdateMuteButtons();
        for (TChannelStrip& S : Strips)
            S.Btn_Mute->setEnabled(true);
        ShowDrumSoloLabels(Song, true);
        if (KeyEditorForm && KeyEditorForm->isVisible())
            ShowKeyEditorFlag("Btn_Mute", false);
        return;
    }
    DoSolo(Strip);
}

void TMixer::DoSolo(int MidiIndex)
{
    if (!Song.MidiData[MidiIndex].Active) {
        FocusDummy();
        return;
    }
    SetMidiChannel(MidiIndex);
    // A visible voice browser of this channel applies the rule itself through its solo box.
    if (Form.Browsers().ToggleSoloOfVisible(MidiIndex))
        return;
    // Waiting for the key editor's own Solo: until it exists the rule is applied here.

    // Every flag is settled before the first message goes out, so a failing port cannot leave
    // the channels half soloed.
    std::vector<int> ToSilence;
    for (int C = 0; C < 16; ++C)
        Strips[C].OutChannel();
    {
        TSongLockGuard Lock(Song.SongLock);
        if (!AnySolo(Song))
            for (TMidiChannelData& D : Song.MidiData)
                D.MuteBeforeFirstSolo = D.Mute;
        Song.MidiData[MidiIndex].Solo = !Song.MidiData[MidiIndex].Solo;
        for (int C = 0; C < 16; ++C) {
            TMidiChannelData& D = Song.MidiData[C];
            D.Mute = !D.Solo;
            if (D.Mute)
                ToSilence.push_back(C);
        }
        if (!AnySolo(Song))
            for (int C = 0; C < 16; ++C) {
                TMidiChannelData& D = Song.MidiData[C];
                D.Mute = D.MuteBeforeFirstSolo;
                if (D.Mute)
                    ToSilence.push_back(C);
            }
    }
    for (int C : ToSilence)
        Silence(C);
    const bool Solo = AnySolo(Song);
    for (TChannelStrip& S : Strips)
        S.Btn_Mute->setEnabled(!Solo);
    UpdateSoloButtons(MidiIndex);
    UpdateMuteButtons();
    ShowDrumSoloLabels(Song, false);
    FocusDummy();
}

void TMixer::UpdateMuteButtons()
{
    for (int C = 0; C < 16; ++C)
        ShowImage(Strips[C].Btn_Mute, Song.MidiData[C].Mute ? 8 : 6);
    const int Shown = KeyEditorChannel(Song);
    if (Shown >= 0 && Shown <= 15)
        ShowKeyEditorFlag("Btn_Mute", Song.MidiData[Shown].Mute);
    if (TracksEditorForm && TracksEditorForm->Initialized)
        TracksEditorForm->UpdateMuteButtons();
}

void TMixer::UpdateSoloButtons(int MidiIndex)
{
    if (MidiIndex >= 0 && MidiIndex <= 15) {
        ShowImage(Strips[MidiIndex].Btn_Solo, Song.MidiData[MidiIndex].Solo ? 7 : 6);
        if (KeyEditorChannel(Song) == MidiIndex)
            ShowKeyEditorFlag("Btn_Solo", Song.MidiData[MidiIndex].Solo);
    }
    if (TracksEditorForm && TracksEditorForm->Initialized)
        TracksEditorForm->UpdateSoloButtons();
}

void TMixer::RedrawMuteAndSolo()
{
    UpdateMuteButtons();
    for (int C = 0; C < 16; ++C)
        UpdateSoloButtons(C);
    const bool Solo = AnySolo(Song);
    for (TChannelStrip& S : Strips)
        S.Btn_Mute->setEnabled(!Solo);
}
