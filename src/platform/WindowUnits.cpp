#include "WindowUnits.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <cstdlib>

QColor BgrColor(unsigned Value)
{
    return QColor(Value & 0xFF, (Value >> 8) & 0xFF, (Value >> 16) & 0xFF);
}

void SetFontColor(QWidget* Control, const QColor& Color)
{
    // A palette set again propagates to every child and restyles them: a load sets dozens of
    // labels to the colours they have already.
    const QPalette& Current = Control->palette();
    const auto Holds = [&](QPalette::ColorRole Role) {
        return Current.isBrushSet(QPalette::Active, Role) && Current.isBrushSet(QPalette::Inactive, Role)
               && Current.isBrushSet(QPalette::Disabled, Role) && Current.color(QPalette::Active, Role) == Color
               && Current.color(QPalette::Inactive, Role) == Color && Current.color(QPalette::Disabled, Role) == Color;
    };
    if (Control->testAttribute(Qt::WA_SetPalette) && Holds(QPalette::ButtonText) && Holds(QPalette::WindowText))
        return;
    QPalette P = Current;
    P.setColor(QPalette::ButtonText, Color);
    P.setColor(QPalette::WindowText, Color);
    Control->setPalette(P);
}

QColor FontColor(const QWidget* Control)
{
    return Control->palette().color(QPalette::ButtonText);
}

void SetBackColor(QWidget* Control, const QColor& Color)
{
    QPalette P = Control->palette();
    P.setColor(QPalette::Window, Color);
    Control->setPalette(P);
    Control->setAutoFillBackground(true);
}

QColor BackColor(const QWidget* Control)
{
    return Control->palette().color(QPalette::Window);
}

int MulDiv(int Number, int Numerator, int Denominator)
{
    if (Denominator == 0)
        return -1;   // as the system call answers
    const long long Product = static_cast<long long>(Number) * Numerator;
    const long long Half = std::llabs(static_cast<long long>(Denominator)) / 2;
    const bool Negative = (Product < 0) != (Denominator < 0);
    const long long Q = (std::llabs(Product) + Half) / std::llabs(static_cast<long long>(Denominator));
    return static_cast<int>(Negative ? -Q : Q);
}

int DPICalcFor(const QWidget& Window, int cNumber)
{
    const QScreen* Screen = QGuiApplication::screenAt(Window.geometry().topLeft());
    if (!Screen)
        Screen = QGuiApplication::primaryScreen();
    const int Dpi = Screen ? static_cast<int>(std::lround(Screen->logicalDotsPerInch())) : 96;
    return MulDiv(cNumber, Dpi, 96);
}
