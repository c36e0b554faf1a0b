#pragma once
// A slider with two thumbs over one range: the velocity range editor's. Setting a position from
// code notifies like a drag does, but only when the position really changes.
#include <QWidget>

class QSlider;

class TRangeSlider : public QWidget
{
    Q_OBJECT
public:
    explicit TRangeSlider(QWidget* Parent = nullptr);
    void SetRange(int Min, int Max);
    int MinPosition() const;
    int MaxPosition() const;
    // The lower thumb never passes the upper one: a value beyond it is held at it, and back.
    void SetMinPosition(int Value);
    void SetMaxPosition(int Value);

signals:
    void MinPosChange(int Value);
    void MaxPosChange(int Value);

private:
    QSlider* FLow = nullptr;
    QSlider* FHigh = nullptr;
};
