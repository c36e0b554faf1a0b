// Program start: checks that a display can be reached, then creates the windows and runs the loop.
#include "app/QV_Main.h"
#include "playback/QV_MidiPlayer.h"
#include "song/QV_MidiFunctions.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>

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
    QApplication App(argc, argv);
    QApplication::setApplicationName(ProgramTitle);
    QApplication::setOrganizationName("Valdrenk");

    auto Main = std::make_unique<TMainForm>();
    MainForm = Main.get();
    auto Functions = std::make_unique<TMidiFunctions>(*Main);
    MidiFunctions = Functions.get();
    auto Player = std::make_unique<TMidiPlayer>();
    MidiPlayer = Player.get();

    Main->show();
    const int Result = QApplication::exec();
    MidiPlayer = nullptr;
    MidiFunctions = nullptr;
    MainForm = nullptr;
    return Result;
}
