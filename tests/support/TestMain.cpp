// Test entry: one QApplication for every suite, so windows can be built offscreen.
#include <QApplication>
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
    int Result = 0;
    {
        QApplication App(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        Result = RUN_ALL_TESTS();
    }
    if (!ScreenConfig.isEmpty())
        QFile::remove(ScreenConfig);
    return Result;
}
