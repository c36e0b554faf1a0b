// Test entry: one application object for every suite, so windows can be built offscreen.
#include "app/QV_Application.h"
#include "platform/ScriptedDialogs.h"
#include "song/QV_SongFields.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <cstdlib>
#include <unistd.h>

namespace {
QString ScreenConfig;
}

int main(int argc, char** argv)
{
    // The offscreen screen is 800 x 800 unless told otherwise; the program refuses screens under
    // 1024 x 720, so the tests give it a common desktop size.
    const char* Platform = std::getenv("QT_QPA_PLATFORM");
    if (!Platform || QByteArray(Platform) == "offscreen") {
        // Tests run in parallel processes: each writes its own file.
        const QString Config = QDir::tempPath() + QString("/tessarine-test-screen-%1.json").arg(getpid());
        QFile File(Config);
        if (File.open(QIODevice::WriteOnly))
            File.write(R"({"screens":[{"name":"Test","x":0,"y":0,"width":1920,"height":1080,"logicalDpi":96,"dpr":1}]})");
        File.close();
        ScreenConfig = Config;
        setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + Config).toLocal8Bit().constData(), 1);
    }
    // JACK is touched only while a test runs its own server (which takes a machine-wide lock).
    setenv("TESSARINE_NO_JACK", "1", 1);
    // No dialog may show while its thread holds the song lock: every scripted box checks.
    TScriptedDialogs::CheckOnShow = [](const TShownDialog& Dialog) {
        EXPECT_FALSE(SongLockHeldHere()) << "shown while the song lock is held: " << Dialog.Text.toStdString();
    };
    int Result = 0;
    {
        TApplication App(argc, argv);   // the program's own, so its event handling is tested
        ::testing::InitGoogleTest(&argc, argv);
        Result = RUN_ALL_TESTS();
    }
    if (!ScreenConfig.isEmpty())
        QFile::remove(ScreenConfig);
    return Result;
}
