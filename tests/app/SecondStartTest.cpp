// A second start hands its song to the running program, which opens it; names given relative to
// the second start's folder still find the file.
#include "CommandsFixture.h"

#include "platform/SingleInstance.h"
#include "support/SmfBuilder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

namespace {
QString WriteSong(const QString& Path)
{
    const TBytes Bytes = TSmfBuilder(480).Track(TTrackBytes().Ev(0, {0x90, 60, 100}).Ev(480, {0x80, 60, 0}).End(0)).Bytes();
    QFile F(Path);
    EXPECT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(reinterpret_cast<const char*>(Bytes.data()), static_cast<qsizetype>(Bytes.size()));
    return Path;
}

template <typename TCondition>
bool WaitFor(TCondition Condition)
{
    QDeadlineTimer Deadline(20000);
    while (!Condition() && !Deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return Condition();
}

// Runs a callback in another working directory, as a start from a file manager would.
template <typename TFunction>
void InFolder(const QString& Folder, TFunction Function)
{
    const QString Previous = QDir::currentPath();
    QDir::setCurrent(Folder);
    Function();
    QDir::setCurrent(Previous);
}

class SecondStart : public TCommandsFixture
{
protected:
    QTemporaryDir Songs;
    const QString Key = "tessarine-test-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
};
}

TEST_F(SecondStart, RunningProgramOpensTheSongOfASecondStart)
{
    const QString Song = WriteSong(Songs.path() + "/Ballad.mid");
    TSingleInstance First(Key);
    ASSERT_TRUE(First.Listen());
    QObject::connect(&First, &TSingleInstance::CommandLineReceived, Form, &TMainForm::JvAppInstances1CmdLineReceived);

    // The second start runs in the song's folder and names it without a folder.
    InFolder(Songs.path(), [&] {
        TSingleInstance Second(Key);
        ASSERT_TRUE(Second.HandOver(AbsoluteFileArguments({"Ballad.mid"})));
    });
    ASSERT_TRUE(WaitFor([&] { return Form->MidiFileLoaded; }));
    EXPECT_EQ(Form->MidiFileName, Song);
    ASSERT_FALSE(Form->LastMidifilesList.isEmpty());
    EXPECT_EQ(Form->LastMidifilesList.first(), Song);
}

TEST_F(SecondStart, OnlyTheFirstSongOrInstrumentLineCounts)
{
    const QString Song = WriteSong(Songs.path() + "/Take.MID");
    Form->JvAppInstances1CmdLineReceived({Songs.path() + "/notes.txt", Song, Songs.path() + "/Other.mid"});
    EXPECT_EQ(Form->AutoloadFileName, Song);
    ASSERT_TRUE(WaitFor([&] { return Form->MidiFileLoaded; }));
    EXPECT_EQ(Form->MidiFileName, Song);
}

// A song handed over while the running program loads another (here: while its message about a
// damaged file is shown) is opened once that load has ended, not dropped.
TEST_F(SecondStart, SongHandedOverDuringALoadOpensAfterIt)
{
    const QString Song = WriteSong(Songs.path() + "/Later.mid");
    QFile Short(Songs.path() + "/short.mid");
    ASSERT_TRUE(Short.open(QIODevice::WriteOnly));
    Short.write(QByteArray(10, 'x'));
    Short.close();
    bool HandedOver = false;
    const auto Checks = Script->OnShow;
    Script->OnShow = [&, Checks](const TShownDialog& Shown) {
        if (Checks)
            Checks(Shown);
        if (HandedOver)
            return;
        HandedOver = true;
        Form->JvAppInstances1CmdLineReceived({Song});
        // The timer fires while the message is shown; the load is still running.
        Form->AutoloadTimerTimer();
        EXPECT_FALSE(Form->MidiFileLoaded);
        EXPECT_TRUE(Form->AutoloadTimer->isActive());
    };
    Form->DoOpenMidifile(Short.fileName());
    EXPECT_TRUE(HandedOver);
    ASSERT_TRUE(WaitFor([&] { return Form->MidiFileLoaded; }));
    EXPECT_EQ(Form->MidiFileName, Song);
}

TEST(FirstStart, RelativeSongNameIsStoredWhole)
{
    TTempRegistry Registry;
    TScriptedDialogsGuard Script;
    QTemporaryDir Songs;
    const QString Song = WriteSong(Songs.path() + "/Ballad.mid");
    TApplicationObjects Objects;
    InFolder(Songs.path(), [&] {
        Objects.CreateAll({"Ballad.mid"});
        ASSERT_TRUE(WaitFor([&] { return MainForm->MidiFileLoaded; }));
    });
    EXPECT_EQ(MainForm->MidiFileName, Song);
    EXPECT_EQ(MainForm->LastMidifilesList.value(0), Song);
}

TEST(FirstStart, ArgumentsNamingFilesAreMadeAbsolute)
{
    QTemporaryDir Songs;
    WriteSong(Songs.path() + "/a.mid");
    InFolder(Songs.path(), [&] {
        EXPECT_EQ(AbsoluteFileArguments({"a.mid", "missing.mid", "reset_registry", "./a.mid"}),
                  (QStringList{Songs.path() + "/a.mid", "missing.mid", "reset_registry", Songs.path() + "/a.mid"}));
    });
}

TEST(FirstStart, DisplayThatIsNotRunningEndsWithAPlainMessage)
{
    const QString Program = QCoreApplication::applicationDirPath() + "/tessarine";
    ASSERT_TRUE(QFile::exists(Program)) << Program.toStdString();
    QTemporaryDir Dir;
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    Env.remove("QT_QPA_PLATFORM");
    Env.remove("WAYLAND_DISPLAY");
    Env.insert("DISPLAY", ":99");
    Env.insert("TESSARINE_REGISTRY", Dir.path() + "/registry.json");
    QProcess P;
    P.setProcessEnvironment(Env);
    P.start(Program, {});
    ASSERT_TRUE(P.waitForFinished(60000));
    EXPECT_EQ(P.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(P.exitCode(), 2);
    const QString Err = QString::fromLocal8Bit(P.readAllStandardError());
    EXPECT_TRUE(Err.startsWith("Tessarine: cannot connect to the display \":99\"")) << Err.toStdString();
}
