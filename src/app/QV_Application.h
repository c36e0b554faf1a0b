#pragma once
// The program's application object.
#include <QApplication>

// An exception that reaches the event loop is shown in a message box (its text, the application
// title) and the loop goes on with the next event, instead of ending the program.
class TApplication : public QApplication
{
    Q_OBJECT
public:
    TApplication(int& Argc, char** Argv);
    bool notify(QObject* Receiver, QEvent* Event) override;
};

// The text an uncaught exception is shown with: what() as UTF-8; an exception that is no
// std::exception has no text of its own.
QString UncaughtExceptionText(const std::exception_ptr& Error);
