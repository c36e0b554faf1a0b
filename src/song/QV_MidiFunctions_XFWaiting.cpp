// Stand-in until the XF writer exists: records the request only.
#include "QV_MidiFunctions.h"
#include "QV_Waiting.h"

void TMidiFunctions::SaveToXFFormat(const QString& NewFileName)
{
    RecordWaitingCall("SaveToXFFormat " + NewFileName);
}
