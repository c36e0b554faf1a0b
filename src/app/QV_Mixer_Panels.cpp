// The velocity range editor, the loop panel and the strips' recording controls.
#include "QV_Mixer.h"

#include "app/QV_Main.h"
#include "app/QV_RangeSlider.h"
#include "app/QV_Tag.h"
#include "editors/QV_CopyRange.h"
#include "editors/QV_DeleteRange.h"
#include "editors/QV_ListEditor.h"
#include "editors/QV_TracksEditor.h"
#include "editors/QV_TransposeRange.h"
#include "platform/Dialogs.h"
#include "platform/MidiPorts.h"
#include "playback/QV_MidiPlayer.h"
#include "song/QV_Data.h"
#include "song/QV_MidiFunctions.h"
#include "song/QV_Waiting.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <algorithm>
#include <cmath>

// --- Velocity range editor ---

int RemapVelocity(int Org, int OrgMin, int OrgRange, int NewMin, int NewRange, int Random)
{
    const std::int64_t D = OrgRange != 0 ? static_cast<std::int64_t>(Org - OrgMin) * NewRange / OrgRange : Random;
    // A note added after the load can lie outside the source range; a velocity of 0 would turn
    // the note-on into a note-off.
    return static_cast<int>(std::clamp<std::int64_t>(D + NewMin, 1, 127));
}

void TMixer::ShowVelocityEditor(int Strip)
{
    const TMidiChannelData& D = Song.MidiData[Strip];
    SetTag(VelocityEditor, -1);   // the slider set-up below must not touch the song
    VelocityRangeSlider->SetMaxPosition(127);
    VelocityRangeSlider->SetMinPosition(1);
    if (!D.Active || !(D.DrumPart == 0 || (Form.Flag_Tamsen && Strip != 9))) {
        VelocityEditor->hide();
        return;
    }
    const ChannelVelocityStats& S = Song.NotesVelocities[Strip];
    VelocityRangeSlider->SetMinPosition(S.NewMin);
    VelocityRangeSlider->SetMaxPosition(S.NewMax);
    Sh_VelocityOrgMax->move(Form.DPICalc(2 * S.OrgMax + 45), Sh_VelocityOrgMax->y());
    Sh_VelocityOrgMin->move(Form.DPICalc(2 * S.OrgMin + 34), Sh_VelocityOrgMin->y());
    Sh_VelocityOrgMean->move(Form.DPICalc(2 * S.VelocityMean + 34), Sh_VelocityOrgMean->y());
    Sh_VelocityOrgMean->setVisible(Sh_VelocityOrgMax->x() > Sh_VelocityOrgMin->x() + 20);
    L_VelocityEditorMidiCh->setText(QString::number(Strip + 1));
    const QWidget* Label = Strips[Strip].L_Velocity;
    const int Left = std::clamp(Label->x() - 4, 0, std::max(0, Form.Panel_Sliders->width() - VelocityEditor->width()));
    VelocityEditor->move(Left, VelocityEditor->y());
    SetTag(VelocityEditor, Strip);
    VelocityEditor->show();
    VelocityEditor->raise();
}

void TMixer::RemapChannel(int Channel)
{
    const ChannelVelocityStats& S = Song.NotesVelocities[Channel];
    const auto Status = static_cast<std::uint8_t>(0x90 + Channel);
    TSongLockGuard Lock(Song.SongLock);
    const int First = Song.MidiFileFormat == 0 ? 0 : 1;
    const int Last = Song.MidiFileFormat == 0 ? 1 : std::min<int>(Song.NumberOfSourceTracks, static_cast<int>(Song.MidiTrack.size()));
    for (int T = First; T < Last && T < static_cast<int>(Song.MidiTrack.size()); ++T)
        for (PtrMidiEvent E = Song.MidiTrack[static_cast<std::size_t>(T)].TrkFirstEvent; E && E->NextEvent; E = E->NextEvent) {
            if (E->Command != Status)
                continue;
            const int Random = S.OrgRange == 0 && S.NewRange > 0 ? QRandomGenerator::global()->bounded(S.NewRange) : 0;
            E->Value[2] = static_cast<std::uint8_t>(RemapVelocity(E->ValueOrg[2], S.OrgMin, S.OrgRange, S.NewMin, S.NewRange, Random));
        }
}

void TMixer::TargetRangeChanged(int Value, bool Upper)
{
    const int K = GetTag(VelocityEditor);
    if (K < 0 || K > 15)
        return;   // closed: the thumbs only move their labels
    Form.AutoBackupChanged = true;
    ChannelVelocityStats& S = Song.NotesVelocities[K];
    int& End = Upper ? S.NewMax : S.NewMin;
    if (Value == End)
        return;
    End = Value;
    S.NewRange = S.NewMax - S.NewMin;
    RemapChannel(K);
    if (!UpdateEventListTimer->isActive())   // later changes do not postpone the refresh
        UpdateEventListTimer->start();
}

void TMixer::VelocityRangeSliderMaxPosChange(int Value)
{
    TargetRangeChanged(Value, true);
    L_VelocityNewMax->move(2 * Value + 6, L_VelocityNewMax->y());
    L_VelocityNewMax->setText(QString::number(Value));
}

void TMixer::VelocityRangeSliderMinPosChange(int Value)
{
    TargetRangeChanged(Value, false);
    L_VelocityNewMin->move(std::max(0, 2 * Value - 20), L_VelocityNewMin->y());
    L_VelocityNewMin->setText(QString::number(Value));
}

void TMixer::Btn_CloseVelocityEditorClick()
{
    SetTag(VelocityEditor, -1);
    VelocityEditor->hide();
}

void TMixer::UpdateEventListTimerTimer()
{
    if (GetTag(UpdateEventListTimer) != 0)
        return;
    SetTag(UpdateEventListTimer, 1);
    UpdateEventListTimer->stop();
    const int K = GetTag(VelocityEditor);
    if (EventListForm && EventListForm->Showing && EventListForm->isVisible() && EventListForm->CB_TrackList) {
        const int Entry = EventListForm->CB_TrackList->currentIndex();
        const bool Shows = Song.MidiFileFormat == 0
                               ? Entry == K + 1
                               : Entry >= 0 && Entry < static_cast<int>(Song.MidiTrack.size())
                                     && Song.MidiTrack[static_cast<std::size_t>(Entry)].TrkMidiIndex == K;
        if (Shows && K >= 0)
            EventListForm->UpdateDisplayedEvents();
    }
    SetTag(UpdateEventListTimer, 0);
}

// --- Loop panel ---

namespace {
std::int64_t PositionCode(std::int64_t Measure, int Beat, int Ticks, int TickDigits)
{
    std::int64_t Scale = 1;
    for (int I = 0; I < TickDigits; ++I)
        Scale *= 10;
    return (Measure * 100 + Beat) * Scale + Ticks;
}

// The zone below the last whose code is at most Code while the next one's is above it; -1 when
// Code lies at or beyond the song's end (or before the first zone).
int ZoneOfCode(const TSongFields& Song, std::int64_t Code)
{
    const int Last = std::min<int>(Song.TimeZoneElements, static_cast<int>(Song.TimeZone.size())) - 1;
    for (int I = 0; I < Last; ++I) {
        const TTimeZone& Z = Song.TimeZone[static_cast<std::size_t>(I)];
        const TTimeZone& N = Song.TimeZone[static_cast<std::size_t>(I + 1)];
        if (PositionCode(Z.Measure, Z.Beat, Z.Ticks, Song.MTB_Length) <= Code
            && PositionCode(N.Measure, N.Beat, N.Ticks, Song.MTB_Length) > Code)
            return I;
    }
    return -1;
}

int MeasureTime(const TSongFields& Song, std::int64_t Measure, int Zone)
{
    const TTimeZone& Z = Song.TimeZone[static_cast<std::size_t>(Zone)];
    const std::int64_t Beats = (Measure - Z.Measure) * Z.TS_Numerator + 1 - Z.Beat;
    const std::int64_t Ticks = Beats * Song.SourceTimeBase * 4 / std::max<int>(Z.TS_Denominator, 1) - Z.Ticks;
    return static_cast<int>(std::nearbyint(Z.Time + static_cast<double>(Ticks) * Z.TempoComp));
}

PtrMidiEvent FirstEventFrom(const TMyTrack& Track, int Time)
{
    for (PtrMidiEvent E = Track.TrkFirstEvent; E; E = E->NextEvent)
        if (E->TimePosition >= Time)
            return E;
    return Track.TrkLastEvent;
}
}

TLoopTimes CalculateLoopTimes(const TSongFields& Song, int StartMeasure, int LengthMeasures, int SongLength)
{
    TLoopTimes Out;
    const int StartZone = ZoneOfCode(Song, PositionCode(StartMeasure, 1, 0, Song.MTB_Length));
    if (StartZone >= 0)
        Out.Start = MeasureTime(Song, StartMeasure, StartZone);
    if (StartZone < 0 || Out.Start >= SongLength) {
        Out.Start = 0;
        Out.StartAtSongBegin = true;
    }
    const std::int64_t EndMeasure = static_cast<std::int64_t>(StartMeasure) + LengthMeasures;
    // Beat "00": a zone that starts on the end measure's first beat is not the end's zone.
    const int EndZone = ZoneOfCode(Song, PositionCode(EndMeasure, 0, 0, Song.MTB_Length));
    if (EndZone >= 0)
        Out.End = MeasureTime(Song, EndMeasure, EndZone);
    if (EndZone < 0 || Out.End > SongLength) {
        Out.End = SongLength;
        Out.EndAtSongEnd = true;
    }
    return Out;
}

void TMixer::SetLooping(bool On)
{
    TSongLockGuard Lock(Song.SongLock);   // the tick reads it with the loop points
    Song.Looping = On;
}

void TMixer::Btn_LoopClick()
{
    QPushButton* Loop = Form.Btn_Loop;
    if (!Song.MidiFileLoaded) {
        ShowMessage(&Form, Song.Tr("Bitte öffnen Sie ein Midifile.", "Please open a midi file."), ApplicationTitle());
    } else if (GetTag(Loop) == 1) {
        SetTag(Loop, 0);
        Form.Btn_Loop->ShowBitmap(Form.GUIBitmapList, 6);
        Btn_ActivateLoop->ShowBitmap(Form.GUIBitmapList, 6);
        SetLooping(false);
        SetTag(LoopPanelTimer, 1);
        LoopPanelTimer->start();
    } else {
        int Measure = 1;
        int Beat = 1;
        if (!MidiPlayer || !Song.GetMeasureBeatFromTime(MidiPlayer->TimePosition, Measure, Beat))
            Measure = 1;
        // Both writes count as edits: the loop data is marked changed and the loop switched off.
        Form.E_LoopStart->setText(QString::number(Measure));
        Form.E_LoopLength->setText("4");
        SetTag(Loop, 1);
        Form.Btn_Loop->ShowBitmap(Form.GUIBitmapList, 7);
        Btn_ActivateLoop->ShowBitmap(Form.GUIBitmapList, 6);
        SetTag(LoopPanelTimer, 0);
        LoopPanelTimer->start();
    }
    FocusDummy();
}

void TMixer::LoopPanelTimerTimer()
{
    QWidget* Cover = Form.Panel_LoopCover;
    const int Step = Form.DPICalc(2);
    if (GetTag(LoopPanelTimer) == 1) {
        if (Cover->height() > Form.DPICalc(127))
            LoopPanelTimer->stop();
        else
            Cover->resize(Cover->width(), Cover->height() + Step);
    } else if (Cover->height() < 3) {
        LoopPanelTimer->stop();
    } else {
        Cover->resize(Cover->width(), Cover->height() - Step);
    }
}

namespace {
// Digits only; the last accepted text comes back otherwise. True when Edit holds a new value.
bool AcceptLoopField(QLineEdit* Edit, QString& Backup)
{
    const QString Text = Edit->text();
    if (std::any_of(Text.begin(), Text.end(), [](QChar C) { return C < '0' || C > '9'; })) {
        const QSignalBlocker Block(Edit);
        Edit->setText(Backup);
        return false;
    }
    if (Text.isEmpty())
        return false;
    Backup = Text;
    return true;
}
}

void TMixer::E_LoopStartChange()
{
    if (Song.MidiFileLoaded && AcceptLoopField(Form.E_LoopStart, Form.LoopStartBackup)) {
        Btn_ActivateLoop->ShowBitmap(Form.GUIBitmapList, 6);
        Form.LoopDataChanged = true;
        SetLooping(false);
    }
}

void TMixer::E_LoopLengthChange()
{
    if (Song.MidiFileLoaded && AcceptLoopField(Form.E_LoopLength, Form.LoopEndBackup)) {
        Btn_ActivateLoop->ShowBitmap(Form.GUIBitmapList, 6);
        Form.LoopDataChanged = true;
        SetLooping(false);
    }
}

void TMixer::Btn_ActivateLoopMouseDown()
{
    Btn_ActivateLoop->ShowBitmap(Form.GUIBitmapList, 7);
}

void TMixer::Btn_ActivateLoopMouseUp()
{
    if (!Song.MidiFileLoaded)
        return;
    const std::pair<QWidget*, QString> RangeWindows[] = {
        {CopyRangeForm, Song.Tr("Bitte schliessen Sie erst das Fenster \"Bereich kopieren\".",
                                "Please first close the \"Copy range\" window.")},
        {DeleteRangeForm, Song.Tr("Bitte schliessen Sie erst das Fenster \"Bereich löschen\".",
                                  "Please first close the \"Delete range\" window.")},
        {TransposeRangeForm, Song.Tr("Bitte schliessen Sie erst das Fenster \"Bereich transponieren\".",
                                     "Please first close the \"Transpose range\" window.")}};
    if (std::any_of(std::begin(RangeWindows), std::end(RangeWindows), [](const auto& W) { return W.first && W.first->isVisible(); })) {
        Btn_ActivateLoop->ShowBitmap(Form.GUIBitmapList, 6);
        for (const auto& [Window, Text] : RangeWindows)
            if (Window && Window->isVisible())
                ShowMessage(&Form, Text, ApplicationTitle());
    } else if (Song.Looping) {
        SetLooping(false);
        Btn_ActivateLoop->ShowBitmap(Form.GUIBitmapList, 6);
    } else {
        if (Form.LoopDataChanged)
            CalculateLoopPoints();
        if (!Form.LoopDataChanged) {
            Btn_ActivateLoop->ShowBitmap(Form.GUIBitmapList, 7);
            SetLooping(true);
        } else {
            Btn_ActivateLoop->ShowBitmap(Form.GUIBitmapList, 6);
        }
    }
    FocusDummy();
}

void TMixer::CalculateLoopPoints()
{
    if (!Song.MidiFileLoaded)
        return;
    const QString Length = Form.E_LoopLength->text();
    if (Length.isEmpty() || Length.toInt() == 0) {
        ShowMessage(&Form, Song.Tr("Bitte geben Sie einen Wert der Loop Länge ein!", "Please enter Loop length!"),
                    ApplicationTitle());
        return;
    }
    // An emptied start field has no measure to start at.
    const QString Start = Form.E_LoopStart->text();
    if (Start.isEmpty()) {
        ShowMessage(&Form, Song.Tr("Bitte geben Sie einen Wert des Loop Starts ein!", "Please enter Loop start!"),
                    ApplicationTitle());
        return;
    }
    if (MidiPlayer && MidiPlayer->State == stPlaying)
        for (int Step = 0; Step < 100 && MidiPlayer->TempoChanged; ++Step)
            TempoWait(5);
    if (MidiPlayer && MidiPlayer->State == stPlaying && MidiPlayer->TempoChanged)
        return;   // the tick has not applied the tempo yet: the old loop points stay

    const int SongLength = MidiPlayer ? MidiPlayer->SongLength : 0;
    const TLoopTimes Times = CalculateLoopTimes(Song, Start.toInt(), Length.toInt(), SongLength);
    {
        TSongLockGuard Lock(Song.SongLock);
        Song.LoopStart = Times.StartAtSongBegin || Times.Start < 3 ? 0 : Times.Start;
        Song.LoopEnd = Times.End;
        const int Tracks = std::min<int>(Song.NumberOfSourceTracks, static_cast<int>(Song.MidiTrack.size()));
        for (int T = 0; T < Tracks; ++T) {
            TMyTrack& Track = Song.MidiTrack[static_cast<std::size_t>(T)];
            Track.TrkLoopStart = Times.StartAtSongBegin ? Track.TrkFirstEvent : FirstEventFrom(Track, Song.LoopStart);
            // An end beyond the song wraps each track at its last event.
            Track.TrkLoopEnd = Times.EndAtSongEnd ? Track.TrkLastEvent : FirstEventFrom(Track, Song.LoopEnd);
        }
    }
    if (Times.Start < Times.End)
        Form.LoopDataChanged = false;
    else
        ShowMessage(&Form, Song.Tr("Fehler beim Berechnen der Looppunkte!", "Error processing loop points!"),
                    ApplicationTitle());
}

void TMixer::L3_ActiveInstrumentDblClick()
{
    if (Song.MidiRouting[0].InstrumValue != 78)
        return;
    Form.KorgKronosSetToGM2 = !Form.KorgKronosSetToGM2;
    SetFontColor(Form.L3_ActiveInstrument, Form.KorgKronosSetToGM2 ? QColor(255, 0, 0) : QColor(192, 192, 192));
}

// --- Recording controls ---

int TMixer::MidiInputDeviceID() const
{
    if (!MidiPlayer || Form.MidiInputName.isEmpty())
        return -1;
    for (const TDeviceList& D : MidiPlayer->MidiInputList)
        if (D.Name == Form.MidiInputName)
            return D.DeviceID;
    return -1;
}

bool TMixer::InputChosen()
{
    if (MidiInputDeviceID() != -1)
        return true;
    const bool Devices = MidiPlayer && MidiPlayer->MidiInputListElm > 0;
    ShowMessage(&Form,
                Devices ? Song.Tr("Bitte wählen Sie in den Einstellungen über welchem MIDI-Eingang aufgenommen werden soll.",
                                  "In the settigns please select the MIDI input to be used for recording.")
                        : Song.Tr("Sie haben kein MIDI-Interface mit Eingänge für Aufnahmen.",
                                  "You have no MIDI interface with inputs for the recording."),
                ApplicationTitle());
    return false;
}

// The player's input object, with the handler its messages go to.
bool TMixer::OpenMidiInput(TMidiPlayer::TMidiInputHandler Handler)
{
    TMidiInput& Input = *MidiPlayer->MidiInputX;
    if (Input.SetDeviceID(MidiInputDeviceID()) && Input.Open()) {
        MidiPlayer->SetMidiInputHandler(Handler);
        return true;
    }
    ShowMessage(&Form,
                Song.Tr("FEHLER beim Öffnen von ", "ERROR while opening ") + Form.MidiInputName + "\r" + Input.LastError(),
                ApplicationTitle());
    return false;
}

void TMixer::CloseMidiInput()
{
    if (MidiPlayer) {
        MidiPlayer->SetMidiInputHandler(nullptr);
        MidiPlayer->MidiInputX->Close();
    }
    MidiInputStarted = false;
    MidiInMonitorTimer->stop();
}

void TMixer::ShowInputActivity(int Tag)
{
    SetFontColor(L_Rec, Qt::red);
    SetTag(L_Rec, Tag);
    MidiInputMonitor = true;
}

void TMixer::ShowRecButtons()
{
    for (TChannelStrip& S : Strips) {
        const bool Armed = Song.MidiData[S.Index].Rec;
        S.Btn_Rec->setProperty("BitmapIndex", Armed ? 8 : 6);
        S.Btn_Rec->setStyleSheet(Armed ? "background: #d03030; color: white;" : QString());
    }
}

void TMixer::Btn_Rec00MouseDown(int Strip, Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers)
{
    if (RemoteControl) {
        ShowMessage(&Form, Song.Tr("Bitte Fernsteuerung ausschalten.", "Please disable the remote control."),
                    ApplicationTitle());
        FocusDummy();
        return;
    }
    if (!Song.MidiFileLoaded)
        return;
    if (!InputChosen())
        return;
    if (Song.RecordingMidi) {
        FocusDummy();
        return;
    }
    if (!Song.MidiData[Strip].Active) {
        // Asked first: the record channel changes only once the channel can really be armed.
        if (Button != Qt::LeftButton
            || !AskYesNo(&Form,
                         Song.Tr("Dieser Midikanal ist zZ. nicht belegt.\rSoll dieser aktiviert und für MIDI-Aufnahme "
                                 "eingeschaltet werden?",
                                 "This midi channel is not in use.\rShould it be activated and turned on for MIDI "
                                 "recording?"),
                         ApplicationTitle())
            || !MidiFunctions || !MidiFunctions->ActivateMidiIndex(Strip)) {
            FocusDummy();
            return;
        }
    }
    if (TracksEditorForm && TracksEditorForm->Initialized) {
        // No track of this channel: nothing to arm there (an earlier click's track is not reused).
        for (int T = 1; T < static_cast<int>(Song.MidiTrack.size()); ++T)
            if (Song.MidiTrack[static_cast<std::size_t>(T)].TrkMidiIndex == Strip) {
                RecMidiTrackIdx = T;
                // Waiting for the tracks editor's record buttons, which arm the track there.
                if (T <= 20)
                    RecordWaitingCall("TrackRec01MouseDown " + QString::number(T));
                break;
            }
        return;
    }
    const int Channel = Strips[Strip].OutChannel();
    const bool Ctrl = Modifiers.testFlag(Qt::ControlModifier);
    if (Button == Qt::RightButton) {
        if (Ctrl) {
            SetMidiChannel(Strip);
            Form.PME_KeyEditorClick();
        } else {
            const int Transpose = RecTranspose[Strip];
            PMRT_Info->setText("Ch " + QString::number(Channel + 1) + (Transpose >= 1 ? ", Transpose: +" : ", Transpose: ")
                               + QString::number(Transpose));
            SetTag(PopupMenu_RecTranspose, Strip);
            const QWidget* B = Strips[Strip].Btn_Rec;
            PopupMenu_RecTranspose->popup(B->mapToGlobal(QPoint(B->width() + 4, B->height() - 92)));
        }
    } else if (Button == Qt::LeftButton) {
        SetMidiChannel(Strip);
        if (Ctrl) {
            Form.PME_KeyEditorClick();
        } else {
            TMidiChannelData& D = Song.MidiData[Strip];
            D.Rec = !D.Rec;
            if (D.Rec) {
                for (int C = 0; C < 16; ++C)
                    if (C != Strip)
                        Song.MidiData[C].Rec = false;
                Song.RecMidiIndex = Strip;
                Form.RecMidiChannel = Channel;
                if (!MidiInputStarted && OpenMidiInput(&TMidiPlayer::MidiInputXMidiInput)) {
                    MidiInputStarted = true;
                    MidiInMonitorTimer->start();
                }
            } else {
                CloseMidiInput();
                SetFontColor(L_Rec, BgrColor(0x61574C));
                Form.RecMidiChannel = -1;
                Song.RecMidiIndex = -1;
            }
            ShowRecButtons();
        }
    }
    FocusDummy();
}

void TMixer::L_RecMouseDown(Qt::MouseButton Button)
{
    if (!Song.MidiFileLoaded) {
        ShowMessage(&Form, Song.Tr("Bitte öffnen Sie ein Midifile.", "Please open a midi file."), ApplicationTitle());
        FocusDummy();
        return;
    }
    if (!InputChosen())
        return;
    if (MidiInputStarted) {
        ShowMessage(&Form, Song.Tr("Bitte MIDI-Aufnahme deaktivieren.", "Please deactivate MIDI recording."),
                    ApplicationTitle());
        return;
    }
    if (Button != Qt::RightButton)
        return;
    if (RemoteControl) {
        CloseMidiInput();
        SetFontColor(L_Rec, BgrColor(0x61574C));
        RemoteControl = false;
        return;
    }
    if (OpenMidiInput(&TMidiPlayer::MidiInputXSlave)) {
        SetFontColor(L_Rec, QColor(0, 255, 255));
        RemoteControl = true;
    }
}

void TMixer::PMRT_NullClick(QAction* Item)
{
    const int Slot = GetTag(PopupMenu_RecTranspose);
    if (Slot >= 0 && Slot <= 15)
        RecTranspose[Slot] = Item->data().toInt();
}

void TMixer::PMRM_MixClick(QAction* Item)
{
    Song.RecMidiMode = Item->data().toInt();
    Form.WriteIntToUserRegistry("RecMidiMode", Song.RecMidiMode);
    Form.PMRM_Exchange->setChecked(Song.RecMidiMode == 0);
    Form.PMRM_Mix->setChecked(Song.RecMidiMode != 0);
}

void TMixer::MidiInMonitorTimerTimer()
{
    if (!MidiInputMonitor)
        return;
    int Tag = GetTag(L_Rec);
    if (Tag < 10)
        SetTag(L_Rec, --Tag);
    if (Tag <= 0) {
        MidiInputMonitor = false;
        SetFontColor(L_Rec, BgrColor(0x61574C));
    }
}

void TMixer::L_Octave2Click()
{
    if (!MidiInputStarted)
        return;
    SetTag(L_Rec, 4);
    MidiInputMonitor = true;
}
