#include "app/QV_LongWork.h"
#include "app/QV_Main.h"
#include "app/QV_Start.h"
#include "platform/ScriptedDialogs.h"
#include "playback/QV_MidiPlayer.h"
#include "song/QV_MidiFunctions.h"
#include "song/QV_NewMidiData.h"
#include "song/QV_SongFields.h"
#include "support/SmfBuilder.h"
#include "support/TempRegistry.h"

#include <QAction>
#include <array>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
QString WriteFile(const QTemporaryDir& Dir, const QString& Name, const TBytes& Bytes)
{
    const QString Path = Dir.filePath(Name);
    QDir().mkpath(QFileInfo(Path).absolutePath());
    QFile F(Path);
    EXPECT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(reinterpret_cast<const char*>(Bytes.data()), static_cast<qint64>(Bytes.size()));
    return Path;
}

TBytes SmallSong(std::uint8_t Program = 5)
{
    return TSmfBuilder(480)
        .Track(TTrackBytes().Meta(0, 0x03, "Song").Meta(0, 0x51, std::string("\x07\xA1\x20", 3)).End(0))
        .Track(TTrackBytes()
                   .Meta(0, 0x03, "Piano")
                   .Ev(480, {0xC0, Program})
                   .Ev(0, {0x90, 60, 100})
                   .Ev(480, {0x80, 60, 0})
                   .End(0))
        .Track(TTrackBytes().Ev(0, {0x99, 36, 90}).Ev(240, {0x89, 36, 0}).End(0))
        .Bytes();
}

class OpenSong : public ::testing::Test
{
protected:
    TTempRegistry Registry;
    QTemporaryDir Dir;
    TApplicationObjects Objects;
    TScriptedDialogsGuard Script;

    void SetUp() override
    {
        Objects.CreateAll();
        MainForm->CurrLanguage = "Englisch";
    }
};
}

TEST_F(OpenSong, MenuCommandRunsTheChainInOrder)
{
    const QString Path = WriteFile(Dir, "Ballad.mid", SmallSong());
    Script->FileNames = {Path};
    MainForm->PMF_MidifileOpenClick();
    ASSERT_TRUE(MainForm->MidiFileLoaded) << Script->MessageTexts().join("|").toStdString();
    const QStringList Expected = {"effect windows", "channel reset", "decode", "note check", "count-in",
                                  "time map", "program changes", "channel state", "drum windows", "loaded", "show song",
                                  "song check",
                                  "zero length", "pairing", "data check"};
    EXPECT_EQ(MainForm->LastLoadSteps, Expected);
    ASSERT_EQ(MainForm->LastLoadStepMs.size(), std::size_t(Expected.size()));
    for (const double Ms : MainForm->LastLoadStepMs)
        EXPECT_TRUE(Ms >= 0 && Ms < 60000) << Ms;
    EXPECT_EQ(MainForm->MidiFileName, Path);
    EXPECT_TRUE(MainForm->L_FileName->text().endsWith("/Ballad.mid")) << MainForm->L_FileName->text().toStdString();
    EXPECT_EQ(MainForm->L_FileName->toolTip(), Path);
    EXPECT_EQ(MainForm->LastMidifilesList.value(0), Path);
    EXPECT_EQ(MainForm->SourcePath, Dir.path() + "/");
    EXPECT_TRUE(MainForm->PMF_MidifileSave->isEnabled());
    EXPECT_TRUE(MainForm->MidiData[0].Active);
    EXPECT_EQ(MainForm->ActiveMidiIndex, 0);
    // The program change at 480 got its bank selects at 476 and 478.
    ASSERT_NE(MainForm->MidiData[0].CtrlArray[0].Event, nullptr);
    EXPECT_EQ(MainForm->MidiData[0].CtrlArray[0].Event->Position, 476);
    EXPECT_EQ(MainForm->MidiData[0].CtrlArray[32].Event->Position, 478);
    // Channel 10 played notes without a program: it got one at 338 of 384 of a quarter.
    ASSERT_NE(MainForm->FirstPatches[9], nullptr);
    EXPECT_EQ(MainForm->FirstPatches[9]->Position, 480 * 338 / 384);
    EXPECT_TRUE(MidiPlayer->SongLength > 0);
}

// The load times again only what its window steps added or moved: every event has the times a
// timing of the whole song gives it, and the song its length.
TEST_F(OpenSong, EveryEventHasTheWholeSongsTimesAfterTheLoad)
{
    // Program changes in the lead-in move behind it, channel 10 gets a program, every channel
    // its default controllers; tempo changes make the zones differ.
    const TBytes Song = TSmfBuilder(480)
                            .Track(TTrackBytes()
                                       .Meta(0, 0x51, std::string("\x07\xA1\x20", 3))
                                       .Meta(1920, 0x51, std::string("\x05\x16\x15", 3))
                                       .Meta(3840, 0x51, std::string("\x0B\x71\xB0", 3))
                                       .End(0))
                            .Track(TTrackBytes()
                                       .Ev(10, {0xC0, 5})
                                       .Ev(0, {0xB0, 0, 1})
                                       .Ev(400, {0xC1, 7})
                                       .Ev(100, {0x90, 60, 100})
                                       .Ev(4000, {0x80, 60, 0})
                                       .Ev(0, {0x91, 64, 100})
                                       .Ev(3000, {0x81, 64, 0})
                                       .End(0))
                            .Track(TTrackBytes().Ev(0, {0x99, 36, 90}).Ev(240, {0x89, 36, 0}).Ev(9000, {0x99, 38, 90}).Ev(240, {0x89, 38, 0}).End(0))
                            .Bytes();
    MainForm->DoOpenMidifile(WriteFile(Dir, "times.mid", Song));
    ASSERT_TRUE(MainForm->MidiFileLoaded);
    std::vector<std::pair<std::int32_t, std::int32_t>> Loaded;
    const auto Times = [] {
        std::vector<std::pair<std::int32_t, std::int32_t>> All;
        for (int T = 0; T < MainForm->NumberOfSourceTracks; ++T)
            for (PtrMidiEvent E = MainForm->MidiTrack[T].TrkFirstEvent; E; E = E->NextEvent)
                All.emplace_back(E->TimePosition, E->TimeVSTPosition);
        return All;
    };
    Loaded = Times();
    const int Length = MidiPlayer->SongLength;
    EXPECT_GT(MainForm->MidiTrack[1].TrkEventCounter, 8);   // the steps added events
    MidiFunctions->SetTimePositions();
    EXPECT_EQ(Times(), Loaded);
    EXPECT_EQ(MidiPlayer->SongLength, Length);
}

TEST_F(OpenSong, OpenCommandAndEngineRunOneChain)
{
    const TBytes Bytes = SmallSong();
    MainForm->DoOpenMidifile(WriteFile(Dir, "chain.mid", Bytes));
    ASSERT_TRUE(MainForm->MidiFileLoaded);
    const QStringList Program = MainForm->LastLoadSteps;
    const int ProgramTicks = MidiPlayer->SongLength;
    const std::array<std::uint8_t, 3> Bank = {MainForm->MidiData[0].CtrlArray[0].Value,
                                              MainForm->MidiData[0].CtrlArray[32].Value,
                                              static_cast<std::uint8_t>(MainForm->MidiData[0].Patch)};
    // The program's own steps come before the chain; the rest is the engine's.
    const QStringList Chain = Program.mid(Program.indexOf("decode"));
    ASSERT_FALSE(Chain.isEmpty());
    for (const QString& Once : Chain)
        EXPECT_EQ(Chain.count(Once), 1) << Once.toStdString();

    const AByte Data(Bytes.begin(), Bytes.end());
    const auto Load = [&](TLoadHooks Hooks) {
        QStringList Steps;
        Hooks.Step = [&Steps](const char* Name) { Steps << QString::fromLatin1(Name); };
        MainForm->ClearMidiMemory();
        EXPECT_TRUE(MidiFunctions->LoadMidiFileData(Data, Hooks));
        return Steps;
    };
    // With the main window's hooks the engine's chain is the open command's.
    EXPECT_EQ(Load(MainForm->LoadHooks()), Chain);
    EXPECT_EQ(MidiPlayer->SongLength, ProgramTicks);
    EXPECT_EQ(MainForm->MidiData[0].CtrlArray[0].Value, Bank[0]);
    EXPECT_EQ(MainForm->MidiData[0].CtrlArray[32].Value, Bank[1]);
    EXPECT_EQ(MainForm->MidiData[0].Patch, Bank[2]);
    // Without them it runs the same steps in the same order, less the window steps.
    QStringList Headless = Chain;
    Headless.removeAll("program changes");
    Headless.removeAll("drum windows");
    Headless.removeAll("show song");
    EXPECT_EQ(Load({}), Headless);
}

TEST_F(OpenSong, ShortOrBrokenFilesLeaveNoSongAndSaySo)
{
    const QString Short = WriteFile(Dir, "short.mid", TBytes(23, 0));
    MainForm->DoOpenMidifile(Short);
    EXPECT_FALSE(MainForm->MidiFileLoaded);
    ASSERT_EQ(Script->MessageTexts().size(), 1);
    EXPECT_EQ(Script->MessageTexts()[0], "Error in midifile: file too short!");

    TBytes Broken = SmallSong();
    Broken[8] = 0x7F;   // a format number the reader refuses... or any damage: cut the track short
    Broken.resize(40);
    const QString Bad = WriteFile(Dir, "broken.mid", Broken);
    Script->Shown.clear();
    MainForm->DoOpenMidifile(Bad);
    EXPECT_FALSE(MainForm->MidiFileLoaded);
    ASSERT_GE(Script->MessageTexts().size(), 2);
    EXPECT_EQ(Script->MessageTexts().last(), "Error opening midifile!");
    EXPECT_FALSE(MainForm->PMF_MidifileSave->isEnabled());

    Script->Shown.clear();
    MainForm->DoOpenMidifile(Dir.filePath("missing.mid"));
    ASSERT_EQ(Script->MessageTexts().size(), 1);
    EXPECT_EQ(Script->MessageTexts()[0], "Error opening the midi file\r\"" + Dir.filePath("missing.mid") + "\"");
    EXPECT_FALSE(MainForm->MidiFileLoaded);
}

TEST_F(OpenSong, SecondOpenReplacesTheFirstAndAFailedLoadLeavesNothingBehind)
{
    const QString First = WriteFile(Dir, "one.mid", SmallSong(1));
    const QString Second = WriteFile(Dir, "two.mid", SmallSong(2));
    MainForm->DoOpenMidifile(First);
    ASSERT_TRUE(MainForm->MidiFileLoaded);
    TBytes Broken = SmallSong();
    Broken.resize(30);
    MainForm->DoOpenMidifile(WriteFile(Dir, "bad.mid", Broken));
    EXPECT_FALSE(MainForm->MidiFileLoaded);
    MainForm->DoOpenMidifile(Second);
    ASSERT_TRUE(MainForm->MidiFileLoaded);
    EXPECT_EQ(MainForm->MidiData[0].Patch, 2);
    EXPECT_EQ(MainForm->LastMidifilesList.mid(0, 2), (QStringList{Second, First}));
}

TEST_F(OpenSong, RecentListKeepsNineWithoutDuplicates)
{
    QStringList Files;
    for (int I = 0; I < 10; ++I)
        Files << WriteFile(Dir, QString("s%1.mid").arg(I), SmallSong());
    for (const QString& F : Files)
        MainForm->DoOpenMidifile(F);
    EXPECT_EQ(MainForm->LastMidifilesList.size(), 9);
    EXPECT_EQ(MainForm->LastMidifilesList.first(), Files[9]);
    EXPECT_FALSE(MainForm->LastMidifilesList.contains(Files[0]));
    MainForm->PMF_Midifile1Click(2);   // Files[7] to the top, no duplicate
    EXPECT_EQ(MainForm->LastMidifilesList.first(), Files[7]);
    EXPECT_EQ(MainForm->LastMidifilesList.size(), 9);
    EXPECT_EQ(MainForm->ReadStrFromUserRegistry("LastMidifilesList", {}).count('\t'), 8);
    EXPECT_FALSE(MainForm->PMF_Midifile[8]->text().isEmpty());
}

TEST_F(OpenSong, BackupWritesAReadableFileNamedAfterTheSong)
{
    MainForm->WindowsTempPath = Dir.path() + "/";
    MainForm->DoOpenMidifile(WriteFile(Dir, "Waltz.mid", SmallSong()));
    ASSERT_TRUE(MainForm->MidiFileLoaded);
    MainForm->AutoBackupTimerTimer();   // unchanged: nothing
    EXPECT_FALSE(QDir(Dir.filePath("Tessarine")).exists());
    MainForm->AutoBackupChanged = true;
    MainForm->AutoBackupTimerTimer();
    const QStringList Written = QDir(Dir.filePath("Tessarine")).entryList(QDir::Files);
    ASSERT_EQ(Written.size(), 1);
    EXPECT_TRUE(Written[0].startsWith("Waltz_"));
    EXPECT_TRUE(Written[0].endsWith(".mid"));
    EXPECT_FALSE(MainForm->AutoBackupChanged);
    // It reads back as a song.
    MainForm->DoOpenMidifile(Dir.filePath("Tessarine/" + Written[0]));
    EXPECT_TRUE(MainForm->MidiFileLoaded);
}

TEST(OpenSongNames, BackupNamesProjectNamesAndLabels)
{
    const QDateTime At(QDate(2025, 2, 3), QTime(14, 5, 9));
    EXPECT_EQ(BackupFileBaseName("/tmp/Tessarine", "/songs/Waltz.mid", At), "/tmp/Tessarine/Waltz_20250203_140509");
    EXPECT_EQ(BackupFileBaseName("/tmp/T", "", At), "/tmp/T/Song_20250203_140509");
    EXPECT_EQ(BackupFileBaseName("/tmp/T", "/x/README", At), "/tmp/T/README_20250203_140509");

    EXPECT_EQ(MidiNameOfProject("/Songs/live.qvp"), "/Songs/live.mid");
    EXPECT_EQ(MidiNameOfProject("/my.qvp.songs/live.qvp"), "/my.qvp.songs/live.mid");
    EXPECT_EQ(MidiNameOfProject("/my.qvp.songs/live.mid"), "/my.qvp.songs/live.mid");


    EXPECT_EQ(ExportFileNameForType("song.wav", 2), "song.mp3");
    EXPECT_EQ(ExportFileNameForType("song.wav", 9), "song.mp3");
    EXPECT_EQ(ExportFileNameForType("song.mp3", 3), "song.mp3");
    EXPECT_EQ(ExportFileNameForType("song.mp3", 10), "song.wav");
    EXPECT_EQ(ExportFileNameForType("song.MP3", 11), "song.wav");
    EXPECT_EQ(ExportFileNameForType("song.wav", 1), "song.wav");
}

TEST_F(OpenSong, PropertiesAndLyricsRemoval)
{
    const TBytes Song = TSmfBuilder(480)
                            .Track(TTrackBytes().End(0))
                            .Track(TTrackBytes()
                                       .Meta(0, 0x05, "La")
                                       .Ev(0, {0x90, 60, 100})
                                       .Meta(240, 0x05, "li")
                                       .Ev(240, {0x80, 60, 0})
                                       .Meta(0, 0x05, "lu")
                                       .End(0))
                            .Bytes();
    MainForm->DoOpenMidifile(WriteFile(Dir, "lyrics.mid", Song));
    ASSERT_TRUE(MainForm->MidiFileLoaded);
    MidiPlayer->SongLength = 125400;
    Script->Shown.clear();
    MainForm->PMF_PropertiesClick();
    ASSERT_EQ(Script->MessageTexts().size(), 1);
    EXPECT_EQ(Script->MessageTexts()[0],
              "File name \"lyrics.mid\"\r\rMIDI-Format: 1\rResolution: 480\rSong length: 2:5");

    MainForm->LyricsTrack = 1;
    TMyTrack& T = MainForm->MidiTrack[1];
    const int Before = T.TrkEventCounter;
    MainForm->DeleteLyrics();
    int Count = 0, Lyrics = 0;
    PtrMidiEvent Last = nullptr;
    for (PtrMidiEvent E = T.TrkFirstEvent; E; E = E->NextEvent) {
        ++Count;
        Lyrics += E->MType == 5 && E->Command == 0xFF;
        EXPECT_EQ(E->PrevEvent, Last);
        Last = E;
    }
    EXPECT_EQ(Lyrics, 0);
    EXPECT_EQ(T.TrkEventCounter, Count);
    EXPECT_EQ(Count, Before - 3);
    EXPECT_EQ(T.TrkLastEvent, Last);
}

TEST_F(OpenSong, CommandsDuringALoadWait)
{
    MainForm->DoOpenMidifile(WriteFile(Dir, "a.mid", SmallSong()));
    ASSERT_TRUE(MainForm->MidiFileLoaded);
    MainForm->Loading = true;
    MainForm->ConfirmTerminate = false;
    MainForm->PMF_ExitClick();
    EXPECT_TRUE(MainForm->MidiFileLoaded);
    EXPECT_FALSE(MainForm->Terminating);
    MainForm->DoOpenMidifile(WriteFile(Dir, "b.mid", SmallSong(9)));
    EXPECT_EQ(MainForm->MidiData[0].Patch, 5);   // the second open did not run
    MainForm->AutoBackupChanged = true;
    MainForm->WindowsTempPath = Dir.path() + "/";
    MainForm->AutoBackupTimerTimer();
    EXPECT_TRUE(MainForm->AutoBackupChanged);
    MainForm->Loading = false;
}

TEST_F(OpenSong, NewSongGoesThroughTheLoadChain)
{
    MainForm->DoOpenMidifile(WriteFile(Dir, "a.mid", SmallSong()));
    ASSERT_TRUE(MainForm->MidiFileLoaded);
    MainForm->PMF_MidifileNewClick();
    ASSERT_TRUE(NewMidiDataForm->isVisible());
    NewMidiDataForm->Btn_OKClick();
    EXPECT_TRUE(MainForm->MidiFileLoaded);
    EXPECT_EQ(MainForm->NumberOfSourceTracks, 17);
    EXPECT_TRUE(MainForm->MidiFileName.isEmpty());
    EXPECT_TRUE(MainForm->LastLoadSteps.contains("new song"));
    EXPECT_FALSE(MainForm->LastLoadSteps.contains("decode"));
    EXPECT_GT(MidiPlayer->SongLength, 1900000);   // 999 measures at 120 bpm
}

TEST_F(OpenSong, SaveAsAndProjectSaveReadBack)
{
    MainForm->DoOpenMidifile(WriteFile(Dir, "in.mid", SmallSong(7)));
    ASSERT_TRUE(MainForm->MidiFileLoaded);
    const QString Out = Dir.filePath("out");
    Script->FileNames = {Out};
    MainForm->PMF_MidifileSaveAsClick();
    EXPECT_EQ(MainForm->MidiFileName, Out + ".mid");
    ASSERT_TRUE(QFile::exists(Out + ".mid"));
    MainForm->PMF_ProjectSaveClick();
    ASSERT_TRUE(QFile::exists(Out + ".qvp"));

    MainForm->DoOpenProject(Out + ".qvp");
    ASSERT_TRUE(MainForm->MidiFileLoaded);
    EXPECT_EQ(MainForm->MidiFileName, Out + ".mid");   // a project is saved under its MIDI name
    EXPECT_FALSE(MidiFunctions->ProjectSourceData.isEmpty());
    EXPECT_EQ(MainForm->MidiData[0].Patch, 7);
}

TEST_F(OpenSong, DamagedCopiesNeverCrashTheLoadChain)
{
    // Every byte of a song flipped a few ways: each copy either loads or is refused with a message.
    const TBytes Good = TSmfBuilder(96)
                            .Track(TTrackBytes()
                                       .Meta(0, 0x51, std::string("\x07\xA1\x20", 3))
                                       .Meta(0, 0x58, std::string("\x03\x02\x18\x08", 4))
                                       .End(0))
                            .Track(TTrackBytes()
                                       .Ev(0, {0xBF, 0, 77})
                                       .Ev(1, {0xB9, 99, 24})
                                       .Ev(0, {0xB9, 98, 36})
                                       .Ev(0, {0xB9, 6, 70})
                                       .Ev(2, {0xC9, 0})
                                       .Ev(0, {0x99, 36, 90})
                                       .Ev(0, {0x90, 60, 1})
                                       .Ev(30, {0x89, 36, 0})
                                       .Ev(0, {0x80, 60, 0})
                                       .Sysex(0, {0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7})
                                       .End(0))
                            .Bytes();
    const QString Path = Dir.filePath("flip.mid");
    int Loaded = 0;
    for (std::size_t I = 0; I < Good.size(); ++I) {
        for (const std::uint8_t Mask : {0x01, 0x40, 0x80, 0xFF}) {
            TBytes Copy = Good;
            Copy[I] ^= Mask;
            WriteFile(Dir, "flip.mid", Copy);
            Script->Shown.clear();
            MainForm->DoOpenMidifile(Path);
            Loaded += MainForm->MidiFileLoaded;
            if (!MainForm->MidiFileLoaded) {
                EXPECT_FALSE(Script->MessageTexts().isEmpty()) << "byte " << I << " mask " << int(Mask);
            }
        }
    }
    EXPECT_GT(Loaded, 0);

    // Random damage of several bytes at once, with a fixed seed so a failure can be repeated.
    const int Rounds = qEnvironmentVariableIntValue("TESSARINE_STRESS_ROUNDS") > 0
                           ? qEnvironmentVariableIntValue("TESSARINE_STRESS_ROUNDS")
                           : 300;
    std::uint32_t Seed = 12345;
    const auto Next = [&Seed] {
        Seed = Seed * 1103515245u + 12345u;
        return Seed >> 8;
    };
    for (int Round = 0; Round < Rounds; ++Round) {
        TBytes Copy = Good;
        const int Changes = 1 + static_cast<int>(Next() % 4);
        for (int C = 0; C < Changes; ++C)
            Copy[Next() % Copy.size()] = static_cast<std::uint8_t>(Next());
        WriteFile(Dir, "flip.mid", Copy);
        MainForm->DoOpenMidifile(Path);
    }
}

// Opening and saving a long song go through the progress bar: it shows after half a second, and
// while its reports come nothing else may start on the song.
TEST_F(OpenSong, LongOpenAndSaveReportProgress)
{
    const QString Path = WriteFile(Dir, "Long.mid", ManyNotesSong(4, 6000));
    std::vector<int> Reports;
    int MinimumDuration = -1;
    bool AlwaysBusy = true;
    TLongWorkProgress::TestHook() = [&](int Percent) {
        Reports.push_back(Percent);
        AlwaysBusy = AlwaysBusy && MainForm->Loading;
        if (const auto* Bar = MainForm->findChild<QProgressDialog*>())
            MinimumDuration = Bar->minimumDuration();
    };
    Script->FileNames = {Path};
    MainForm->PMF_MidifileOpenClick();
    ASSERT_TRUE(MainForm->MidiFileLoaded);
    EXPECT_GE(Reports.size(), 8u);
    EXPECT_EQ(Reports.back(), 100);
    EXPECT_EQ(MinimumDuration, 500);
    EXPECT_TRUE(AlwaysBusy);

    Reports.clear();
    MainForm->PMF_MidifileSaveClick();
    TLongWorkProgress::TestHook() = nullptr;
    EXPECT_GE(Reports.size(), 3u);
    EXPECT_EQ(Reports.back(), 100);
    EXPECT_TRUE(AlwaysBusy);
    EXPECT_FALSE(MainForm->Loading);
    EXPECT_EQ(MainForm->findChild<QProgressDialog*>(), nullptr) << "the bar goes with its work";
}

TEST_F(OpenSong, SaveAsAsksBeforeReplacingAFileTheExtensionNames)
{
    MainForm->DoOpenMidifile(WriteFile(Dir, "in.mid", SmallSong(7)));
    ASSERT_TRUE(MainForm->MidiFileLoaded);
    const QString Out = Dir.filePath("out");
    const TBytes Old = SmallSong(9);
    for (const TModalResult Answer : {TModalResult::No, TModalResult::Yes}) {
        SCOPED_TRACE(Answer == TModalResult::Yes ? "Yes" : "No");
        WriteFile(Dir, "out.mid", Old);
        Script->Shown.clear();
        Script->FileNames = {Out};
        Script->Answers = {Answer};
        MainForm->PMF_MidifileSaveAsClick();
        ASSERT_EQ(Script->MessageTexts(), QStringList{"The file \"out.mid\" already exists.\rDo you want to replace it?"});
        QFile F(Out + ".mid");
        ASSERT_TRUE(F.open(QIODevice::ReadOnly));
        const bool Kept = F.readAll() == QByteArray(reinterpret_cast<const char*>(Old.data()), qsizetype(Old.size()));
        EXPECT_EQ(Kept, Answer == TModalResult::No);
        EXPECT_EQ(MainForm->MidiFileName, Answer == TModalResult::No ? Dir.filePath("in.mid") : Out + ".mid");
    }
}

TEST_F(OpenSong, FailedSaveAsKeepsTheOldName)
{
    const QString In = WriteFile(Dir, "in.mid", SmallSong(7));
    MainForm->DoOpenMidifile(In);
    ASSERT_TRUE(MainForm->MidiFileLoaded);
    // A folder where the file should go: it exists, and no file can replace it.
    const QString Failing = Dir.filePath("out.mid");
    ASSERT_TRUE(QDir().mkpath(Failing));
    Script->FileNames = {Failing};
    MainForm->PMF_MidifileSaveAsClick();
    EXPECT_FALSE(Script->MessageTexts().isEmpty());   // the writer said why
    EXPECT_EQ(MainForm->MidiFileName, In);
    EXPECT_EQ(MainForm->L_FileName->toolTip(), In);
}

TEST_F(OpenSong, InsertedSongNameIsTheFilesName)
{
    MainForm->InsertSongName = true;
    // Track 0 without a name: the scan inserts one from the file's name.
    const TBytes Song = TSmfBuilder(480)
                            .Track(TTrackBytes().Meta(0, 0x51, std::string("\x07\xA1\x20", 3)).End(0))
                            .Track(TTrackBytes().Ev(0, {0x90, 60, 100}).Ev(480, {0x80, 60, 0}).End(0))
                            .Bytes();
    MainForm->DoOpenMidifile(WriteFile(Dir, "My Ballad.mid", Song));
    ASSERT_TRUE(MainForm->MidiFileLoaded);
    ASSERT_NE(MidiFunctions->SongNameMidiEvent, nullptr);
    EXPECT_EQ(MidiFunctions->SongNameMidiEvent->Meta, "My Ballad");
}

TEST_F(OpenSong, SongLengthDecidesBetweenLongerAndShorter)
{
    // 4/4 at 480 ticks: a song ending in measure 999 may only be shortened, a short one only lengthened.
    const struct { const char* Name; std::uint32_t EndTick; bool Longer; bool Shorter; } Cases[] = {
        {"long.mid", 998u * 1920u + 10u, false, true},
        {"short.mid", 119u * 1920u + 10u, true, false},
    };
    auto* Shorter = MainForm->findChild<QAction*>("PME_MidiShorter");
    ASSERT_NE(Shorter, nullptr);
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        const TBytes Song = TSmfBuilder(480)
                                .Track(TTrackBytes().Meta(0, 0x58, std::string("\x04\x02\x18\x08", 4)).End(0))
                                .Track(TTrackBytes().Ev(0, {0x90, 60, 100}).Ev(C.EndTick, {0x80, 60, 0}).End(0))
                                .Bytes();
        MainForm->DoOpenMidifile(WriteFile(Dir, C.Name, Song));
        ASSERT_TRUE(MainForm->MidiFileLoaded);
        EXPECT_EQ(MainForm->PME_MidiLonger->isEnabled(), C.Longer) << MainForm->MaxSongPositionMeasure;
        EXPECT_EQ(Shorter->isEnabled(), C.Shorter) << MainForm->MaxSongPositionMeasure;
    }
}

TEST(FileLabel, KeepsTheSongsNameAndGivesUpTheFolderFirst)
{
    const QFontMetrics Metrics(QFont("DejaVu Sans", 9));
    const int Width = 246;
    const QString Folder = "/home/musician/Music/Backing tracks/Sonavira/2024 Summer set/";
    const struct { const char* Name; QString Path; } Cases[] = {
        {"Fits", "/tmp/a.mid"},
        {"LongFolder", Folder + "My Way (Frank Sinatra cover, live version).mid"},
        {"LongName", Folder + QString(80, 'x') + ".mid"},
        {"NoFolder", QString(90, 'y') + ".mid"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        const QString Shown = FileNameForLabel(C.Path, Metrics, Width);
        EXPECT_LE(Metrics.horizontalAdvance(Shown), Width) << Shown.toStdString();
        const QString Name = QFileInfo(C.Path).fileName();
        if (Metrics.horizontalAdvance(C.Path) <= Width) {
            EXPECT_EQ(Shown, C.Path);
        } else if (Metrics.horizontalAdvance(Name) < Width - Metrics.horizontalAdvance(QString::fromUtf8("\u2026/"))) {
            EXPECT_TRUE(Shown.endsWith("/" + Name)) << Shown.toStdString();
            EXPECT_TRUE(Shown.startsWith(QChar(0x2026))) << Shown.toStdString();
        } else {
            EXPECT_TRUE(Shown.endsWith(".mid")) << Shown.toStdString();   // the middle of the name gave way
            EXPECT_TRUE(Shown.contains(QChar(0x2026))) << Shown.toStdString();
        }
    }
}

TEST_F(OpenSong, LabelShowsALongSongsNameWithItsPathAsTooltip)
{
    const QString Path = WriteFile(Dir, "Backing tracks/Sonavira/2024 Summer set/My Way (live version).mid", SmallSong());
    MainForm->DoOpenMidifile(Path);
    ASSERT_TRUE(MainForm->MidiFileLoaded);
    EXPECT_TRUE(MainForm->L_FileName->text().endsWith("/My Way (live version).mid"))
        << MainForm->L_FileName->text().toStdString();
    EXPECT_EQ(MainForm->L_FileName->toolTip(), Path);
}

// Work that waits for an answer (an error message before the song is read) runs the event loop
// without reporting: the bar must not appear over the message on its own, only with a report.
TEST(LongWorkProgress, BarAppearsWithAReportNotFromItsOwnTimer)
{
    TSongFields Song;
    TMidiFunctions Functions(Song);
    QWidget Window;
    TLongWorkProgress Progress(&Window, Functions, "Loading");
    const auto* Bar = Window.findChild<QProgressDialog*>();
    ASSERT_TRUE(Bar);
    QElapsedTimer Waited;
    Waited.start();
    while (Waited.elapsed() < 700)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(Bar->isVisible()) << "shown by its own timer while nothing reported";
    Functions.ReportProgress(10);
    EXPECT_TRUE(Bar->isVisible()) << "a report after half a second shows it";
}

// A step that holds the song reports progress: the bar must not run a timer that takes the song
// lock again on this thread (it would never return). Such events wait for the steps between.
TEST(LongWorkProgress, ReportInsideTheSongLockRunsNoEvents)
{
    TSongFields Song;
    TMidiFunctions Functions(Song);
    TLongWorkProgress Progress(nullptr, Functions, "Loading");
    bool TimerRan = false;
    QTimer::singleShot(0, [&] {
        TSongLockGuard Lock(Song.SongLock);
        TimerRan = true;
    });
    {
        TSongLockGuard Lock(Song.SongLock);
        Functions.ReportProgress(50);
        EXPECT_FALSE(TimerRan);
    }
    Functions.ReportProgress(60);
    EXPECT_TRUE(TimerRan) << "outside the lock the window goes on working";
}
