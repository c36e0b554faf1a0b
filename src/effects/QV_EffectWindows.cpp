#include "QV_EffectWindows.h"

#include <map>

TEffectForm*& EffectForm(const QString& Name)
{
    // A map never moves its values, so a reference stays good for the program's run.
    static std::map<QString, TEffectForm*> Instances;
    return Instances[Name];
}

#include "moc_QV_EffectWindows.cpp"
