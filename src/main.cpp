// Program start: checks that a display can be reached, hands the command line to a running
// instance if there is one, then creates the windows in their fixed order and runs the loop.
#include "app/QV_Application.h"
#include "app/QV_Main.h"
#include "app/QV_Start.h"
#include "platform/SingleInstance.h"

#include <cstdio>
#include <cstdlib>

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
}

int main(int argc, char* argv[])
{
    if (!DisplayAvailable()) {
        std::fprintf(stderr,
                     "Tessarine: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                     "Start it from a desktop session, or set QT_QPA_PLATFORM=offscreen.\n");
        return 2;
    }
    TApplication App(argc, argv);
    QApplication::setApplicationName(ProgramTitle);
    QApplication::setOrganizationName("Valdrenk");

    TSingleInstance Instance;
    const bool Restarted = qEnvironmentVariableIsSet("TESSARINE_RESTARTED");
    qunsetenv("TESSARINE_RESTARTED");
    if (!Restarted && Instance.HandOver(QApplication::arguments().mid(1)))
        return 0;
    Instance.Listen();

    int Result = 0;
    {
        TApplicationObjects Objects;
        Objects.CreateAll(QApplication::arguments().mid(1));
        QObject::connect(&Instance, &TSingleInstance::CommandLineReceived, MainForm,
                         &TMainForm::JvAppInstances1CmdLineReceived);
        MainForm->show();
        Result = QApplication::exec();
    }
    return Result;
}
