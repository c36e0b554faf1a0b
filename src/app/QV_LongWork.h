#pragma once
// A progress bar for a load or a save of the song: it appears when the work runs longer than half
// a second and the window keeps painting meanwhile. The work stays on the user-interface thread;
// between its steps only paint, timer and socket events are handled, so no click can start a
// second command (the commands that need the song also wait while `Loading` is set).
#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <memory>

class QProgressDialog;
class QWidget;
class TMidiFunctions;

class TLongWorkProgress
{
public:
    // Reports of Functions go to the bar until this object ends.
    TLongWorkProgress(QWidget* Parent, TMidiFunctions& Functions, const QString& Text);
    ~TLongWorkProgress();
    TLongWorkProgress(const TLongWorkProgress&) = delete;
    TLongWorkProgress& operator=(const TLongWorkProgress&) = delete;

    // Called with every report as well; tests count the reports of a command through it.
    static std::function<void(int Percent)>& TestHook();

private:
    void Report(int Percent);
    // The bar appears only from a report of running work, never from its own timer: a message
    // shown while the work waits for an answer must not get a stalled bar over it.
    void HoldOwnTimer();

    TMidiFunctions& FFunctions;
    QElapsedTimer FStarted;
    std::unique_ptr<QProgressDialog> FDialog;
};
