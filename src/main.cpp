// Program start: checks that a display can be reached, hands the command line to a running
// instance if there is one, then creates the windows in their fixed order and runs the loop.
#include "app/QV_Application.h"
#include "app/QV_Main.h"
#include "app/QV_Start.h"
#include "platform/SingleInstance.h"
#include "ui/QV_HintPause.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {
// Without a display Qt aborts the process; say what is wrong instead.
bool DisplayAvailable()
{
    const auto Set = [](const char* Name) {
        const char* V = std::getenv(Name);
        return V && *V;
    };
    return Set("QT_QPA_PLATFORM") || Set("DISPLAY") || Set("WAYLAND_DISPLAY");
}

// Qt's messages while the application object connects to the display. A display that is named
// but not running ends in a fatal message and an abort (exit 134); that becomes a plain message
// and exit code 2, as without any display. Other messages are passed on once the start worked.
QtMessageHandler PreviousHandler = nullptr;
std::vector<std::pair<QtMsgType, QString>>* HeldMessages = nullptr;

void StartMessageHandler(QtMsgType Type, const QMessageLogContext& Context, const QString& Text)
{
    if (Type != QtFatalMsg) {
        if (HeldMessages)
            HeldMessages->emplace_back(Type, Text);
        return;
    }
    const char* Display = std::getenv("WAYLAND_DISPLAY");
    const char* Name = "WAYLAND_DISPLAY";
    if (!Display || !*Display) {
        Display = std::getenv("DISPLAY");
        Name = "DISPLAY";
    }
    std::fprintf(stderr,
                 "Tessarine: cannot connect to the display \"%s\" (%s); is its server running?\n"
                 "Start it from a desktop session, or set QT_QPA_PLATFORM=offscreen.\n",
                 Display ? Display : "", Name);
    std::fflush(stderr);
    (void)Context;
    std::_Exit(2);
}
}

int main(int argc, char* argv[])
{
    if (!DisplayAvailable()) {
        std::fprintf(stderr,
                     "Tessarine: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                     "Start it from a desktop session, or set QT_QPA_PLATFORM=offscreen.\n");
        return 2;
    }
    std::vector<std::pair<QtMsgType, QString>> Held;
    HeldMessages = &Held;
    PreviousHandler = qInstallMessageHandler(StartMessageHandler);
    TApplication App(argc, argv);
    qInstallMessageHandler(PreviousHandler);
    HeldMessages = nullptr;
    for (const auto& [Type, Text] : Held)
        qt_message_output(Type, QMessageLogContext(), Text);
    QApplication::setApplicationName(ProgramTitle);
    QApplication::setOrganizationName("Valdrenk");
    SetHintPause(500);   // hints wait half a second, as the program's controls were laid out for

    // Relative names are made whole here: a running instance has another working directory.
    const QStringList Arguments = AbsoluteFileArguments(QApplication::arguments().mid(1));
    TSingleInstance Instance;
    const bool Restarted = qEnvironmentVariableIsSet("TESSARINE_RESTARTED");
    qunsetenv("TESSARINE_RESTARTED");
    if (!Restarted && Instance.HandOver(Arguments))
        return 0;
    Instance.Listen();

    int Result = 0;
    {
        TApplicationObjects Objects;
        Objects.CreateAll(Arguments);
        QObject::connect(&Instance, &TSingleInstance::CommandLineReceived, MainForm,
                         &TMainForm::JvAppInstances1CmdLineReceived);
        MainForm->show();
        Result = QApplication::exec();
    }
    return Result;
}
