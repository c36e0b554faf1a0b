#include "QV_Waiting.h"

QStringList& WaitingCalls()
{
    static QStringList Calls;
    return Calls;
}

void RecordWaitingCall(const QString& Call)
{
    WaitingCalls() << Call;
}
