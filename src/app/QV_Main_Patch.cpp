// Inserting a voice selection (bank select MSB, LSB and program change) for a channel, and the
// voice browsers' ties to the main window.
#include "QV_Main.h"

#include "QV_Tag.h"
#include "drums/QV_DrumsMain.h"
#include "drums/QV_DrumsSec.h"
#include "drums/QV_DrumsThird.h"
#include "editors/QV_ListEditor.h"
#include "patches/QV_BrowserHost.h"
#include "patches/QV_Patches.h"
#include "patches/QV_VoiceBrowsers.h"
#include "patches/QV_VoiceTables.h"
#include "platform/Checked.h"
#include "playback/QV_MidiPlayer.h"
#include "playback/QV_VirtualKeys.h"
#include "revoicer/QV_Revoicer.h"
#include "song/QV_SongNotifier.h"

#include <QAction>
#include <QPushButton>
#include <QSlider>

#include <algorithm>

namespace {
// An event's times from the tempo map: the zone that starts last at or before the tick.
void SetEventTimes(const TSongFields& Song, TypMidiEvent& Event)
{
    const int Count = std::min<int>(Song.TimeZoneElements, static_cast<int>(Song.TimeZone.size()));
    const TTimeZone* Zone = nullptr;
    for (int I = 0; I < Count; ++I) {
        if (Song.TimeZone[I].SongPosition <= Event.Position)
            Zone = &Song.TimeZone[I];
        else
            break;
    }
    if (!Zone)
        return;
    const double Ticks = Event.Position - Zone->SongPosition;
    Event.TimePosition = Zone->Time + static_cast<std::int32_t>(Round(Ticks * Zone->TempoComp));
    Event.TimeVSTPosition = Zone->TimeVST + static_cast<std::int32_t>(Round(Ticks * 2 * Zone->TempoComp));
}
}

namespace {
// The browsers' and the patch overview's side of the main window.
class TMainBrowserHost final : public TBrowserHost, public TPatchesHost
{
public:
    explicit TMainBrowserHost(TMainForm& Main) : FMain(Main) {}

    void InsertPatch(int MidiIndex, int Tick) override { FMain.InsertPatch(MidiIndex, Tick); }
    void FocusMainWindow() override
    {
        if (FMain.DummyTrackBar)
            FMain.DummyTrackBar->setFocus();
        FMain.activateWindow();
    }
    void SoundsButtonOff() override
    {
        if (!FMain.Btn_Sounds)
            return;
        SetTag(FMain.Btn_Sounds, 0);
        FMain.Btn_Sounds->ShowBitmap(FMain.GUIBitmapList, 10);
        SetFontColor(FMain.Btn_Sounds1, QColor(192, 192, 192));
    }
    TMidiPlayer* Player() override { return MidiPlayer; }

    void DisplayPatchName(int MidiIndex) override { emit FMain.Notifier().VoiceNameChanged(MidiIndex); }
    void SetAutoBackupChanged(bool Changed) override { FMain.AutoBackupChanged = Changed; }
    // The browsers' choice and the overview's insert switches: the list shows the song again.
    void UpdateDisplayedEvents() override
    {
        if (EventListForm && EventListForm->ShowingTrack >= 0)
            EventListForm->ShowEventsOnTrack(EventListForm->ShowingTrack);
    }
    void BrowserClosed() override
    {
        if (PatchesForm)
            PatchesForm->DisplayedMidiIndex = -1;
    }
    void SetMidiChannel(int MidiIndex) override { FMain.SetMidiChannel(MidiIndex); }
    void UpdateSoloButtons(int MidiIndex) override { FMain.UpdateSoloButtons(MidiIndex); }
    void UpdateMuteButtons() override { FMain.UpdateMuteButtons(); }
    void EnableMuteButtons(bool Enabled) override
    {
        for (QPushButton* B : FMain.Btn_Mute)
            if (B)
                B->setEnabled(Enabled);
    }
    std::array<TDrumKitForm*, 3> DrumEditors() override { return {DrumsMainForm, DrumsSecForm, DrumsThirdForm}; }
    void UpdateDrumEditorMenu(int Editor) override { FMain.UpdateDrumEditorMenuCaption(Editor); }
    void MoveSongPosition(int TimeMs) override
    {
        const bool Playing = MidiPlayer && MidiPlayer->State == stPlaying;
        if (Playing)
            FMain.StopButtonClick();
        if (FMain.TrackBar)
            FMain.TrackBar->setValue(TimeMs);
        if (Playing)
            FMain.PlayButtonClick();
    }
    int NextNoteTime(int MidiChannel) override
    {
        return FMain.GetNextNoteOnChannel(MidiChannel, FMain.TrackBar ? FMain.TrackBar->value() : 0,
                                          MidiPlayer ? MidiPlayer->SongLength : 0);
    }
    void ForwardKey(QObject* Sender, QKeyEvent* Event, bool Press) override
    {
        if (!VirtualKeysForm)
            return;
        if (Press)
            VirtualKeysForm->PassKeyPress(Sender, Event);
        else
            VirtualKeysForm->PassKeyRelease(Sender, Event);
    }
    void BindVirtualKeys(int MidiChannel, int MidiIndex) override
    {
        if (VirtualKeysForm)
            VirtualKeysForm->SetChannel(MidiIndex, MidiChannel);
    }
    bool RevoicerVisible() override { return RevoicerForm && RevoicerForm->isVisible(); }
    TRevoicerForm* Revoicer() override { return RevoicerForm; }

private:
    TMainForm& FMain;
};
}

TVoiceBrowsers& TMainForm::Browsers()
{
    // Made again once the player exists: browsers made before it could not send.
    if (!FVoiceBrowsers || (!FVoiceBrowsers->Player() && MidiPlayer)) {
        FBrowserHost = std::make_shared<TMainBrowserHost>(*this);
        FVoiceBrowsers = std::make_shared<TVoiceBrowsers>(*this, MidiPlayer, FBrowserHost.get(), this);
        for (TDrumKitForm* E : std::initializer_list<TDrumKitForm*>{DrumsMainForm, DrumsSecForm, DrumsThirdForm})
            if (E)
                E->KitNames = [this](int Channel, int Ctrl00, int Ctrl32, int Patch) {
                    return Browsers().DrumSetNames(Channel, Ctrl00, Ctrl32, Patch);
                };
    }
    if (PatchesForm) {
        PatchesForm->Browsers = FVoiceBrowsers.get();
        PatchesForm->Host = dynamic_cast<TPatchesHost*>(FBrowserHost.get());
    }
    return *FVoiceBrowsers;
}

QString TMainForm::PatchName(int MidiIndex)
{
    return Browsers().PatchName(MidiIndex);
}

void TMainForm::UpdateDrumEditorMenuCaption(int Editor)
{
    const std::array<TDrumKitForm*, 3> Editors{DrumsMainForm, DrumsSecForm, DrumsThirdForm};
    const std::array<QAction*, 3> EditItems{PMED_ShowMainDrumEditor, PMED_ShowSecDrumEditor, PMED_ShowThirdDrumEditor};
    const std::array<QAction*, 3> PopupItems{PMD_ShowMainDrumEditor, PMD_ShowSecDrumEditor, PMD_ShowThirdDrumEditor};
    const std::size_t I = static_cast<std::size_t>(Editor);
    if (Editor < 0 || Editor > 2 || !Editors[I] || !EditItems[I])
        return;
    const TDrumKitForm& E = *Editors[I];
    QString Caption = Tr(QString("zeige %1. Drum Editor - (").arg(Editor + 1), QString("show %1. Drum Editor - (").arg(Editor + 1));
    if (MultiMidi && MidiRouteElements > 1) {
        const int Port = MidiPlayer && E.DrumMidiChannel <= 15 ? MidiPlayer->Realtime[E.DrumMidiChannel].Port : 0;
        Caption += MidiRouting[static_cast<std::size_t>(Port)].Instrument + ") ";
    } else {
        Caption.chop(1);
    }
    Caption += "\"" + E.DrumSetName + "\"" + Tr(" auf Midikanal ", " on midi channel ")
               + QString::number(E.DrumMidiChannel + 1);
    EditItems[I]->setText(Caption);
    if (PopupItems[I])
        PopupItems[I]->setText(Caption);
}

void TMainForm::InsertPatch(int MidiIndex, int PatchPosition)
{
    Q_ASSERT(MidiIndex >= 0 && MidiIndex < 16);
    const int Count = std::min<int>(NumberOfSourceTracks, static_cast<int>(MidiTrack.size()));
    int TrackIndex = -1;
    if (MidiFileFormat == 0) {
        if (Count > 0)
            TrackIndex = 0;
    } else {
        for (int T = 0; T < Count && TrackIndex < 0; ++T) {
            if (MidiTrack[T].TrkMidiIndex == MidiIndex)
                TrackIndex = T;
        }
    }
    if (TrackIndex < 0 || !MidiTrack[TrackIndex].TrkFirstEvent)
        return;
    TMyTrack& Track = MidiTrack[TrackIndex];

    const int Base = PatchPosition + 4 * MidiIndex;
    const std::uint8_t Channel = static_cast<std::uint8_t>(MidiIndex);
    struct TPass
    {
        int Position;
        std::uint8_t Command, Data1;
    };
    // Program first, then the bank selects in front of it: the three land in the order MSB, LSB,
    // program, each after the events already at its tick.
    const TPass Passes[] = {{Base, std::uint8_t(0xC0 | Channel), 0},
                            {Base - 2, std::uint8_t(0xB0 | Channel), 32},
                            {Base - 4, std::uint8_t(0xB0 | Channel), 0}};
    {
        TSongLockGuard Lock(SongLock);
        for (const TPass& Pass : Passes) {
            // A track that starts after the tick has no place for the event.
            if (Track.TrkFirstEvent->Position > Pass.Position)
                continue;
            PtrMidiEvent E = NewChannelEvent(EventPool, Pass.Position, Pass.Command, Pass.Data1, 0);
            SetEventTimes(*this, *E);
            // Keeps the event in front of a closing End of Track, and places it also when no
            // event follows its tick.
            InsertEventByPosition(Track, E);
            if ((Pass.Command & 0xF0) == 0xC0) {
                if (!FirstPatches[MidiIndex])
                    FirstPatches[MidiIndex] = E;
                MidiData[MidiIndex].Patch = 0;
                MidiData[MidiIndex].PatchEvent = E;
            } else {
                if (!FirstControllers[MidiIndex][Pass.Data1])
                    FirstControllers[MidiIndex][Pass.Data1] = E;
                MidiData[MidiIndex].CtrlArray[Pass.Data1] = {E, 0};
            }
        }
    }
    DisplayPatchName(MidiIndex);

    if (!EventListForm)
        return;
    const int Shown = MidiFileFormat == 0 ? ActiveMidiIndex + 1 : TrackIndex;
    if (EventListForm->ShowingTrack == Shown) {
        EventListForm->Showing = false;
        EventListForm->ShowEventsOnTrack(Shown);
        EventListForm->Showing = true;
    }
}
