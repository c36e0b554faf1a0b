#include "QV_RangeSlider.h"

#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>

TRangeSlider::TRangeSlider(QWidget* Parent) : QWidget(Parent)
{
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    FHigh = new QSlider(Qt::Horizontal, this);
    FHigh->setObjectName("MaxThumb");
    FLow = new QSlider(Qt::Horizontal, this);
    FLow->setObjectName("MinThumb");
    for (QSlider* S : {FHigh, FLow}) {
        S->setTickPosition(QSlider::TicksBelow);
        S->setTickInterval(16);
        Layout->addWidget(S);
    }
    connect(FLow, &QSlider::valueChanged, this, [this](int Value) {
        if (Value > FHigh->value()) {
            FLow->setValue(FHigh->value());   // runs this handler again with the held value
            return;
        }
        emit MinPosChange(Value);
    });
    connect(FHigh, &QSlider::valueChanged, this, [this](int Value) {
        if (Value < FLow->value()) {
            FHigh->setValue(FLow->value());
            return;
        }
        emit MaxPosChange(Value);
    });
}

void TRangeSlider::SetRange(int Min, int Max)
{
    FLow->setRange(Min, Max);
    FHigh->setRange(Min, Max);
}

int TRangeSlider::MinPosition() const
{
    return FLow->value();
}

int TRangeSlider::MaxPosition() const
{
    return FHigh->value();
}

void TRangeSlider::SetMinPosition(int Value)
{
    FLow->setValue(std::min(Value, FHigh->value()));
}

void TRangeSlider::SetMaxPosition(int Value)
{
    FHigh->setValue(std::max(Value, FLow->value()));
}

#include "moc_QV_RangeSlider.cpp"
