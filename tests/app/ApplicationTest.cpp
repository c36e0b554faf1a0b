// An exception that reaches the event loop is shown and the program goes on.
#include "app/QV_Application.h"
#include "song/QV_ProgramTitle.h"
#include "platform/ScriptedDialogs.h"
#include "song/QV_Data.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {
class TThrowingObject : public QObject
{
public:
    std::function<void()> Throw;
    int Handled = 0;
    bool event(QEvent* Event) override
    {
        if (Event->type() != QEvent::User)
            return QObject::event(Event);
        ++Handled;
        if (Throw)
            Throw();
        return true;
    }
};
}

TEST(Application, ExceptionFromAnEventIsShownAndTheNextEventArrives)
{
    ASSERT_NE(dynamic_cast<TApplication*>(QCoreApplication::instance()), nullptr);
    TScriptedDialogsGuard Script;
    TThrowingObject Object;
    const struct
    {
        const char* Name;
        std::function<void()> Throw;
        QString Text;
    } Cases[] = {
        {"MidiError", [] { throw EMidiError("Error allocating memory!"); }, "Error allocating memory!"},
        {"RangeError", [] { throw std::range_error("Range check error"); }, "Range check error"},
        {"Other", [] { throw 42; }, "Unknown error"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        Script->Shown.clear();
        Object.Throw = C.Throw;
        QEvent Event(QEvent::User);
        EXPECT_FALSE(QCoreApplication::sendEvent(&Object, &Event));
        ASSERT_EQ(Script->Shown.size(), 1u);
        EXPECT_EQ(Script->Shown[0].Text, C.Text);
        EXPECT_EQ(Script->Shown[0].Caption, ApplicationTitle());
        EXPECT_EQ(Script->Shown[0].Icon, TMsgIcon::Error);
    }
    Object.Throw = nullptr;
    QEvent Event(QEvent::User);
    EXPECT_TRUE(QCoreApplication::sendEvent(&Object, &Event));
    EXPECT_EQ(Object.Handled, 4);
}

// A slot run by the event loop (here a timer's) that raises: the loop shows it and runs on.
TEST(Application, ExceptionFromASlotOfTheEventLoopIsShown)
{
    TScriptedDialogsGuard Script;
    bool Later = false;
    QTimer::singleShot(0, [] { throw EMidiError("Fehler"); });
    QTimer::singleShot(0, [&] { Later = true; });
    for (int I = 0; I < 10 && !Later; ++I)
        QCoreApplication::processEvents();
    EXPECT_TRUE(Later);
    EXPECT_EQ(Script->MessageTexts(), QStringList{"Fehler"});
}
