#pragma once
// A song without a main window, a player whose port 0 is the capture port and port 1 a software
// instrument, slots set up event by event, and a host that records what the browsers ask of it.
#include "app/QV_Settings.h"
#include "drums/QV_DrumsSec.h"
#include "patches/QV_BrowserHost.h"
#include "patches/QV_VoiceBrowser.h"
#include "platform/MidiPorts.h"
#include "platform/ScriptedDialogs.h"
#include "playback/QV_MidiPlayer.h"

#include <QKeyEvent>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using TMessages = std::vector<std::vector<std::uint8_t>>;

class TRecordingHost : public TBrowserHost
{
public:
    QStringList Calls;
    std::array<TDrumKitForm*, 3> Editors{};
    int ForwardedPresses = 0, ForwardedReleases = 0;

    void DisplayPatchName(int MidiIndex) override { Calls << QString("DisplayPatchName %1").arg(MidiIndex); }
    void SetAutoBackupChanged(bool Changed) override { Calls << QString("AutoBackupChanged %1").arg(Changed); }
    void UpdateDisplayedEvents() override { Calls << "UpdateDisplayedEvents"; }
    void BrowserClosed() override { Calls << "BrowserClosed"; }
    void SetMidiChannel(int MidiIndex) override { Calls << QString("SetMidiChannel %1").arg(MidiIndex); }
    void EnableMuteButtons(bool Enabled) override { Calls << QString("EnableMuteButtons %1").arg(Enabled); }
    std::array<TDrumKitForm*, 3> DrumEditors() override { return Editors; }
    void UpdateDrumEditorMenu(int Editor) override { Calls << QString("UpdateDrumEditorMenu %1").arg(Editor); }
    void ForwardKey(QObject*, QKeyEvent*, bool Press) override { ++(Press ? ForwardedPresses : ForwardedReleases); }
    void MoveSongPosition(int TimeMs) override { Calls << QString("MoveSongPosition %1").arg(TimeMs); }
    int NextNoteTime(int) override { return NextNote; }
    TRevoicerForm* Revoicer() override { return RevoicerWindow; }
    int NextNote = 0;
    TRevoicerForm* RevoicerWindow = nullptr;
};

class BrowserTest : public ::testing::Test
{
protected:
    std::unique_ptr<TSettingsFields> SongPtr = std::make_unique<TSettingsFields>();
    TSettingsFields& Song = *SongPtr;
    std::unique_ptr<TMidiPlayer> Player;
    TRecordingHost Host;
    TScriptedDialogsGuard Dialogs;

    void SetUp() override
    {
        Song.CurrLanguage = "Englisch";
        Song.AutoProgChange = true;
        Song.GrabMidiDriver = true;
        Song.MidiRouteElements = 2;
        Song.MidiRouting[0].OutputDevID = MidiCaptureDeviceID;
        Song.MidiRouting[1].VSTi = true;
        Player = std::make_unique<TMidiPlayer>(Song);
        Player->CreateMidiOutputs();
        MidiCapture::Clear();
    }
    void TearDown() override { Player->PlayerTimer.SetEnabled(false); }

    // Slot S active with bank-select events of values Msb and Lsb (-1: no event) and a program
    // change of Program (-1: none).
    void SetSlot(int S, int Msb, int Lsb, int Program)
    {
        TMidiChannelData& D = Song.MidiData[S];
        D.Active = true;
        for (auto [C, V] : {std::pair{0, Msb}, std::pair{32, Lsb}}) {
            D.CtrlArray[C] = {};
            if (V >= 0)
                D.CtrlArray[C] = {NewChannelEvent(Song.EventPool, 0, std::uint8_t(0xB0 | S), std::uint8_t(C),
                                                  std::uint8_t(V)),
                                  std::uint8_t(V)};
        }
        D.Patch = static_cast<std::int8_t>(Program);
        D.PatchEvent = Program >= 0 ? NewChannelEvent(Song.EventPool, 0, std::uint8_t(0xC0 | S), std::uint8_t(Program), 0)
                                    : nullptr;
    }

    // What the capture port received since the last call.
    static TMessages Sent()
    {
        TMessages Out;
        for (const TCapturedMidi& M : MidiCapture::Messages())
            Out.push_back(M.Bytes);
        MidiCapture::Clear();
        return Out;
    }

    // Browser B serves slot S on its own MIDI channel, as prepared, with nothing changed yet.
    static void Bind(TVoiceBrowser& B, const TSettingsFields& Song, int S)
    {
        const TMidiChannelData& D = Song.MidiData[S];
        B.MidiIndex = std::uint8_t(S);
        B.MidiChannel = std::uint8_t(S);
        B.BackupCC00 = B.CC00 = std::int8_t(SlotCtrlValue(D, 0));
        B.BackupCC32 = B.CC32 = std::int8_t(SlotCtrlValue(D, 32));
        B.BackupPatch = B.Patch = D.Patch;
    }

    static void Key(QWidget* W, int KeyCode, const QString& Text = {})
    {
        QKeyEvent Press(QEvent::KeyPress, KeyCode, Qt::NoModifier, Text);
        QKeyEvent Release(QEvent::KeyRelease, KeyCode, Qt::NoModifier, Text);
        QCoreApplication::sendEvent(W, &Press);
        QCoreApplication::sendEvent(W, &Release);
    }
};
