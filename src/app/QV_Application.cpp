#include "QV_Application.h"

#include "song/QV_ProgramTitle.h"
#include "platform/Dialogs.h"

#include <exception>

TApplication::TApplication(int& Argc, char** Argv) : QApplication(Argc, Argv) {}

bool TApplication::notify(QObject* Receiver, QEvent* Event)
{
    try {
        return QApplication::notify(Receiver, Event);
    } catch (...) {
        // The event counts as not handled; whatever raised it has unwound, song lock included.
        Dialogs().MessageBox(nullptr, UncaughtExceptionText(std::current_exception()), ApplicationTitle(),
                             TMsgButtons::OK, TMsgIcon::Error);
        return false;
    }
}

QString UncaughtExceptionText(const std::exception_ptr& Error)
{
    try {
        std::rethrow_exception(Error);
    } catch (const std::exception& E) {
        return QString::fromUtf8(E.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

#include "moc_QV_Application.cpp"
