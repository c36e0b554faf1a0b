#pragma once
// The program's objects with a song either loaded from bytes written by the test or built event by
// event on the main window, for the tests of the channel state a load builds.
#include "app/QV_Main.h"
#include "app/QV_Start.h"
#include "platform/MidiPorts.h"
#include "platform/ScriptedDialogs.h"
#include "playback/QV_MidiPlayer.h"
#include "song/QV_MidiFunctions.h"
#include "song/ReaderSupport.h"
#include "support/SmfBuilder.h"
#include "support/TempRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class TChannelTest : public ::testing::Test
{
protected:
    TTempRegistry Registry;
    QTemporaryDir Dir;
    std::unique_ptr<TApplicationObjects> Objects;   // this case's own; none in a shared suite
    TScriptedDialogsGuard Script;
    TMainForm* F = nullptr;

    void SetUp() override
    {
        Objects = std::make_unique<TApplicationObjects>();
        Objects->CreateAll();
        F = MainForm;
        F->CurrLanguage = "Englisch";
    }

    QString WriteFile(const QString& Name, const TBytes& Bytes)
    {
        const QString Path = Dir.filePath(Name);
        QFile File(Path);
        EXPECT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(reinterpret_cast<const char*>(Bytes.data()), static_cast<qint64>(Bytes.size()));
        return Path;
    }
    // Opens the song as the File menu does; fails the test when it does not load.
    void Load(const TBytes& Bytes, const QString& Name = "song.mid")
    {
        F->DoOpenMidifile(WriteFile(Name, Bytes));
        ASSERT_TRUE(F->MidiFileLoaded) << Script->MessageTexts().join("|").toStdString();
    }
    // The song saved as a format 1 file and decoded again into a song of its own.
    std::unique_ptr<TSongFields> SavedAndRead()
    {
        const QString Path = Dir.filePath("saved.mid");
        EXPECT_TRUE(MidiFunctions->SaveToFileFormat1(Path, false));
        QFile File(Path);
        EXPECT_TRUE(File.open(QIODevice::ReadOnly));
        const QByteArray Bytes = File.readAll();
        auto Song = std::make_unique<TSongFields>();
        TMidiFunctions Reader(*Song);
        Reader.DecodeMidiBuffer(std::span(reinterpret_cast<const std::uint8_t*>(Bytes.constData()),
                                          static_cast<std::size_t>(Bytes.size())));
        return Song;
    }

    // A hand-built song on the main window: Count tracks from the port event at 0 to End at EndTick.
    void Frame(int Count, int EndTick, int TimeBase = 480)
    {
        F->ClearMidiMemory();
        F->SourceTimeBase = static_cast<std::uint16_t>(TimeBase);
        F->MidiFileFormat = 1;
        F->MaxSongPosition = EndTick;
        F->NumberOfSourceTracks = Count;
        F->MidiTrack.assign(static_cast<std::size_t>(Count), TMyTrack{});
        for (TMyTrack& T : F->MidiTrack) {
            AppendEvent(T, NewMetaEvent(F->EventPool, 0, 33, std::string(1, '\0')));
            AppendEvent(T, NewMetaEvent(F->EventPool, EndTick, 47, {}));
        }
        for (TMidiChannelData& D : F->MidiData)
            D = {};
    }
    PtrMidiEvent Add(int Track, int Position, int Command, int Data1, int Data2 = 0)
    {
        const PtrMidiEvent E = NewChannelEvent(F->EventPool, Position, static_cast<std::uint8_t>(Command),
                                               static_cast<std::uint8_t>(Data1), static_cast<std::uint8_t>(Data2));
        InsertEventByPosition(F->MidiTrack[Track], E);
        return E;
    }
};

// The channel tests that listen on the capture port: output port 0 plays into it, and the player's
// timer is stopped after each case.
class TCaptureChannelTest : public TChannelTest
{
protected:
    void TearDown() override
    {
        MidiPlayer->PlayerTimer.SetEnabled(false);
        MidiPlayer->State = stStopped;
    }
    // Loads Bytes with port 0 on the capture port, its output open; nothing captured yet.
    void LoadOnCapture(const TBytes& Bytes)
    {
        F->MidiRouting[0].OutputDevID = MidiCaptureDeviceID;
        Load(Bytes);
        MidiPlayer->Stop(false);
        MidiPlayer->CreateMidiOutputs();
        ASSERT_TRUE(MidiPlayer->MidiOutputArray[0]->Open());
        MidiCapture::Clear();
    }
};

// One set of the program's windows for every case of a suite, for tables of cases that change only
// the song, the channel data, the port models and the load switches below: making the windows costs
// more than such a case. Each case starts from those as they were when the windows were made, with
// a settings store and scripted dialogs of its own.
class TSharedChannelTest : public TChannelTest
{
public:
    static void SetUpTestSuite() { Suite = std::make_unique<TSuite>(); }
    static void TearDownTestSuite() { Suite.reset(); }

protected:
    void SetUp() override
    {
        F = MainForm;
        F->ClearMidiMemory();
        F->MidiTrack.assign(Suite->TrackCount, TMyTrack{});
        F->NumberOfSourceTracks = Suite->NumberOfSourceTracks;
        F->MidiData = Suite->MidiData;
        F->MidiRouting = Suite->MidiRouting;
        F->AutoProgChange = Suite->AutoProgChange;
        F->AutoSysex = Suite->AutoSysex;
        F->XGSystemOnPresentOnLoad = Suite->XGSystemOnPresentOnLoad;
        F->KorgKronosSetToGM2 = Suite->KorgKronosSetToGM2;
    }

private:
    struct TSuite
    {
        TTempRegistry Registry;
        TApplicationObjects Objects;
        std::size_t TrackCount;
        std::int32_t NumberOfSourceTracks;
        std::array<TMidiChannelData, 16> MidiData;
        std::array<TMidiRouting, 100> MidiRouting;
        bool AutoProgChange, AutoSysex, XGSystemOnPresentOnLoad, KorgKronosSetToGM2;

        TSuite()
        {
            TScriptedDialogsGuard Script;
            Objects.CreateAll();
            MainForm->CurrLanguage = "Englisch";
            TrackCount = MainForm->MidiTrack.size();
            NumberOfSourceTracks = MainForm->NumberOfSourceTracks;
            MidiData = MainForm->MidiData;
            MidiRouting = MainForm->MidiRouting;
            AutoProgChange = MainForm->AutoProgChange;
            AutoSysex = MainForm->AutoSysex;
            XGSystemOnPresentOnLoad = MainForm->XGSystemOnPresentOnLoad;
            KorgKronosSetToGM2 = MainForm->KorgKronosSetToGM2;
        }
    };
    static inline std::unique_ptr<TSuite> Suite;
};
