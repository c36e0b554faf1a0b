// Font colours of controls: an explicit colour stays the control's own, also when set again.
#include "platform/WindowUnits.h"

#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
void SetParentText(QWidget& Parent, const QColor& Color)
{
    QPalette P = Parent.palette();
    P.setColor(QPalette::WindowText, Color);
    P.setColor(QPalette::ButtonText, Color);
    Parent.setPalette(P);
}
}

TEST(WindowUnits, FontColourSetAgainStaysTheControlsOwn)
{
    QWidget Parent;
    SetParentText(Parent, Qt::red);
    auto* Own = new QLabel(&Parent);
    auto* Inherits = new QLabel(&Parent);
    SetFontColor(Own, Qt::blue);
    SetFontColor(Own, Qt::blue);          // the same again
    SetFontColor(Inherits, Qt::red);      // the colour it inherits, now its own
    EXPECT_EQ(FontColor(Own), QColor(Qt::blue));
    EXPECT_EQ(Own->palette().color(QPalette::ButtonText), QColor(Qt::blue));

    SetParentText(Parent, Qt::green);
    EXPECT_EQ(FontColor(Own), QColor(Qt::blue));
    EXPECT_EQ(FontColor(Inherits), QColor(Qt::red));
    SetFontColor(Own, Qt::yellow);
    EXPECT_EQ(FontColor(Own), QColor(Qt::yellow));
    EXPECT_EQ(Own->palette().color(QPalette::Disabled, QPalette::WindowText), QColor(Qt::yellow));
}
