#pragma once
// A loaded song for the small player windows: channel 1 (slot 0) has pan 30 and expression 100,
// channel 2 (slot 1) notes only. Port 0 is the capture port, so tests read what the windows send.
#include "app/QV_Settings.h"
#include "platform/MidiPorts.h"
#include "platform/ScriptedDialogs.h"
#include "playback/QV_MidiPlayer.h"
#include "playback/QV_VirtualKeys.h"
#include "song/QV_Data.h"
#include "song/QV_MidiFunctions.h"
#include "song/QV_Waiting.h"
#include "support/SmfBuilder.h"
#include "support/TempRegistry.h"

#include <gtest/gtest.h>
#include <memory>

class KeysFixture : public ::testing::Test
{
protected:
    TTempRegistry Registry;
    TScriptedDialogsGuard Dialogs;
    std::unique_ptr<TSettingsFields> SongPtr = std::make_unique<TSettingsFields>();
    TSettingsFields& Song = *SongPtr;
    TMidiFunctions Fn{Song};
    std::unique_ptr<TMidiPlayer> Player;
    std::vector<TKeyCommand> Commands;   // what the keys asked of the main window

    void SetUp() override
    {
        Song.CurrLanguage = "Englisch";
        Song.MidiRouteElements = 1;
        Song.MidiRouting[0].OutputDevID = MidiCaptureDeviceID;
        Song.GrabMidiDriver = true;
        Player = std::make_unique<TMidiPlayer>(Song);
        MidiPlayer = Player.get();
        MidiFunctions = &Fn;
        const TBytes File = TSmfBuilder(480)
                                .Track(TTrackBytes().Meta(0, 0x51, std::string("\x07\xA1\x20", 3)).End(0))
                                .Track(TTrackBytes()
                                           .Ev(0, {0xB0, 10, 30})
                                           .Ev(0, {0xB0, 11, 100})
                                           .Ev(0, {0x90, 60, 100})
                                           .Ev(480, {0x80, 60, 0})
                                           .End(0))
                                .Track(TTrackBytes().Ev(0, {0x91, 62, 90}).Ev(480, {0x81, 62, 0}).End(0))
                                .Bytes();
        ASSERT_TRUE(Fn.LoadMidiFileData(AByte(File.begin(), File.end())));
        Song.MidiData[0].Active = true;
        Song.MidiData[1].Active = true;
        Player->CreateMidiOutputs();
        KeyTarget = TKeyTarget{};
        KeyTarget.Run = [this](TKeyCommand C) { Commands.push_back(C); };
        WaitingCalls().clear();
        MidiCapture::Clear();
    }
    void TearDown() override
    {
        KeyTarget = TKeyTarget{};
        Player->State = stStopped;
        MidiPlayer = nullptr;
        MidiFunctions = nullptr;
    }
    static std::vector<TBytes> Captured()
    {
        std::vector<TBytes> Out;
        for (const TCapturedMidi& M : MidiCapture::Messages())
            Out.push_back(M.Bytes);
        return Out;
    }
};
