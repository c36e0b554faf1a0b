#pragma once
// A control's Tag: the small number a window keeps on a control (toggle state, channel, block).
#include <QObject>
#include <QVariant>

inline int GetTag(const QObject* Control)
{
    return Control ? Control->property("Tag").toInt() : 0;
}

inline void SetTag(QObject* Control, int Tag)
{
    Control->setProperty("Tag", Tag);
}
