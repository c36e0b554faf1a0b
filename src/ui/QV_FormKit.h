#pragma once
// Building a window's controls under their given names (tests and findChild look them up by
// name) and, for forms laid out by hand, at their design positions (design pixels, 96 per inch).
#include <QString>
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QWidget;

// Gives Widget its name and hands it back, so a control is made, named and kept in one line.
template <typename T>
T* Named(T* Widget, const QString& Name)
{
    Widget->setObjectName(Name);
    return Widget;
}

// Named, at design position X, Y with size W x H within its parent.
template <typename T>
T* Placed(T* Widget, const QString& Name, int X, int Y, int W, int H)
{
    Named(Widget, Name)->setGeometry(X, Y, W, H);
    return Widget;
}

QLabel* NewLabel(QWidget* Parent, const QString& Name, const QString& Caption, int X, int Y, int W, int H);
QPushButton* NewButton(QWidget* Parent, const QString& Name, const QString& Caption, int X, int Y, int W, int H);
// A menu item at the end of Menu.
QAction* NewItem(QMenu* Menu, const QString& Name, const QString& Caption);
