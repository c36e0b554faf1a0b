#include "QV_FormKit.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

QLabel* NewLabel(QWidget* Parent, const QString& Name, const QString& Caption, int X, int Y, int W, int H)
{
    return Placed(new QLabel(Caption, Parent), Name, X, Y, W, H);
}

QPushButton* NewButton(QWidget* Parent, const QString& Name, const QString& Caption, int X, int Y, int W, int H)
{
    return Placed(new QPushButton(Caption, Parent), Name, X, Y, W, H);
}

QAction* NewItem(QMenu* Menu, const QString& Name, const QString& Caption)
{
    return Named(Menu->addAction(Caption), Name);
}
