#include "QV_Skin.h"

#include <QDataStream>
#include <QFile>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QSaveFile>

namespace {
constexpr quint32 BmlMagic = 0x54424D4C;   // "TBML"
constexpr quint32 BmlVersion = 1;
constexpr int BuiltInCount = 39;   // up to the patch overview's panels, 37 and 38

QPixmap GradientBitmap(const QColor& Top, const QColor& Bottom, QSize Size = QSize(64, 64))
{
    QPixmap P(Size);
    QPainter Painter(&P);
    QLinearGradient G(0, 0, 0, Size.height());
    G.setColorAt(0, Top);
    G.setColorAt(1, Bottom);
    Painter.fillRect(P.rect(), G);
    return P;
}
}

QPixmap TBitmapList::Bitmap(int Index) const
{
    if (Index < 0 || Index >= Count())
        return {};
    return FBitmaps[static_cast<std::size_t>(Index)];
}

bool TBitmapList::LoadFromFile(const QString& FileName)
{
    QFile File(FileName);
    if (!File.open(QIODevice::ReadOnly))
        return false;
    QDataStream In(&File);
    quint32 Magic = 0, Version = 0, Count = 0;
    In >> Magic >> Version >> Count;
    if (In.status() != QDataStream::Ok || Magic != BmlMagic || Version != BmlVersion || Count > 4096)
        return false;
    std::vector<QPixmap> Loaded;
    for (quint32 I = 0; I < Count; ++I) {
        QImage Image;
        In >> Image;
        if (In.status() != QDataStream::Ok)
            return false;
        Loaded.push_back(QPixmap::fromImage(Image));
    }
    FBitmaps = std::move(Loaded);
    return true;
}

bool TBitmapList::SaveToFile(const QString& FileName) const
{
    QSaveFile File(FileName);
    if (!File.open(QIODevice::WriteOnly))
        return false;
    QDataStream Out(&File);
    Out << BmlMagic << BmlVersion << static_cast<quint32>(FBitmaps.size());
    for (const QPixmap& P : FBitmaps)
        Out << P.toImage();
    return Out.status() == QDataStream::Ok && File.commit();
}

TBitmapList TBitmapList::BuiltIn()
{
    // Dark panels with a red accent; 10 and 11 are the picture buttons' off and on faces.
    TBitmapList List;
    for (int I = 0; I < BuiltInCount; ++I) {
        switch (I) {
        case 1: List.Add(GradientBitmap(QColor(40, 40, 44), QColor(20, 20, 22))); break;
        case 10: List.Add(GradientBitmap(QColor(92, 92, 98), QColor(52, 52, 56), QSize(40, 24))); break;
        case 11: List.Add(GradientBitmap(QColor(220, 70, 50), QColor(140, 30, 20), QSize(40, 24))); break;
        default: List.Add(GradientBitmap(QColor(70, 70, 76), QColor(36, 36, 40))); break;
        }
    }
    return List;
}

TBitmapList TBitmapList::BuiltInMixer()
{
    TBitmapList List;
    for (int I = 0; I < 13; ++I) {
        const bool Lit = I == 10 || I == 12;
        List.Add(Lit ? GradientBitmap(QColor(250, 190, 60), QColor(190, 110, 20), QSize(14, 16))
                     : GradientBitmap(QColor(92, 92, 98), QColor(52, 52, 56), QSize(14, 16)));
    }
    return List;
}

TSkinPanel::TSkinPanel(QWidget* Parent) : QFrame(Parent)
{
}

void TSkinPanel::SetBackground(const QPixmap& Bitmap)
{
    FBackground = Bitmap;
    update();
}

void TSkinPanel::SetColor(const QColor& Color)
{
    FColor = Color;
    update();
}

void TSkinPanel::paintEvent(QPaintEvent* Event)
{
    QPainter Painter(this);
    if (FColor.isValid())
        Painter.fillRect(rect(), FColor);
    else if (!FBackground.isNull())
        Painter.drawPixmap(rect(), FBackground);
    QFrame::paintEvent(Event);
}

TBitmapButton::TBitmapButton(const QString& Caption, QWidget* Parent) : QPushButton(Caption, Parent)
{
    setFlat(true);
}

void TBitmapButton::SetFace(const QPixmap& Face)
{
    FFace = Face;
    update();
}

void TBitmapButton::ShowBitmap(const TBitmapList& List, int Index)
{
    FFaceIndex = Index;
    FFaceList = &List;
    SetFace(List.Bitmap(Index));
}

void TBitmapButton::paintEvent(QPaintEvent* Event)
{
    if (FFace.isNull()) {
        QPushButton::paintEvent(Event);
        return;
    }
    QPainter Painter(this);
    Painter.drawPixmap(rect(), FFace);
    Painter.setPen(isEnabled() ? Qt::white : Qt::gray);
    Painter.drawText(rect(), Qt::AlignCenter, text());
}

void TClickImage::mouseReleaseEvent(QMouseEvent* Event)
{
    QLabel::mouseReleaseEvent(Event);
    if (rect().contains(Event->position().toPoint()))
        emit clicked();
}

#include "moc_QV_Skin.cpp"
