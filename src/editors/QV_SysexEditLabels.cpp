#include "editors/QV_SysexEditLabels.h"

QString SysexEditLabel(std::string_view, int, const QString& Label)
{
    return Label;
}

std::string_view SysexLabelPattern(int)
{
    return {};
}
