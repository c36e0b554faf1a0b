#include "ui/QV_HintPause.h"

#include <QApplication>
#include <QProxyStyle>

namespace {

class THintPauseStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    int Pause = -1;   // -1: the base style's own

    int styleHint(StyleHint Hint, const QStyleOption* Option, const QWidget* Widget,
                  QStyleHintReturn* Return) const override
    {
        if (Hint == SH_ToolTip_WakeUpDelay && Pause >= 0)
            return Pause;
        return QProxyStyle::styleHint(Hint, Option, Widget, Return);
    }
};

THintPauseStyle* Installed = nullptr;

}

void SetHintPause(int Ms)
{
    if (!Installed || QApplication::style() != Installed) {
        // Wraps a fresh copy of the style in use, so widgets look the same.
        Installed = new THintPauseStyle(QApplication::style()->name());
        QApplication::setStyle(Installed);
    }
    Installed->Pause = Ms;
}

int HintPause()
{
    return QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay);
}
