#include "QV_LongWork.h"

#include "song/QV_MidiFunctions.h"
#include "song/QV_SongFields.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <algorithm>

namespace {
constexpr int ShowAfterMs = 500;
}

TLongWorkProgress::TLongWorkProgress(QWidget* Parent, TMidiFunctions& Functions, const QString& Text)
    : FFunctions(Functions), FDialog(std::make_unique<QProgressDialog>(Text, QString(), 0, 100, Parent))
{
    // Application modal: while it shows, no other window takes a click.
    FDialog->setWindowModality(Qt::ApplicationModal);
    FDialog->setMinimumDuration(ShowAfterMs);
    FDialog->setAutoClose(false);
    FDialog->setAutoReset(false);
    FDialog->setValue(0);
    HoldOwnTimer();
    FStarted.start();
    FFunctions.OnProgress = [this](int Percent) { Report(Percent); };
}

void TLongWorkProgress::HoldOwnTimer()
{
    if (FDialog->isVisible())
        return;
    for (QTimer* Timer : FDialog->findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
        Timer->stop();
}

TLongWorkProgress::~TLongWorkProgress()
{
    FFunctions.OnProgress = nullptr;
    FDialog->hide();
}

std::function<void(int Percent)>& TLongWorkProgress::TestHook()
{
    static std::function<void(int)> Hook;
    return Hook;
}

void TLongWorkProgress::Report(int Percent)
{
    if (TestHook())
        TestHook()(Percent);
    // Inside a step that holds the song, events must wait: a timer or queued call that takes the
    // song lock would take it a second time on this thread and never return. The bar moves on in
    // the steps between.
    if (SongLockHeldHere())
        return;
    FDialog->setValue(std::clamp(Percent, 0, 100));
    if (!FDialog->isVisible() && FStarted.elapsed() >= FDialog->minimumDuration())
        FDialog->show();
    HoldOwnTimer();
    // A shown modal bar lets events through itself; before it shows, the window still paints.
    if (!FDialog->isVisible())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
