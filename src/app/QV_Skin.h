#pragma once
// Skin support of the main window: the bitmap list whose pictures the panels and picture buttons
// use by index, the panel and button classes that show them, and colours in the platform's
// blue-green-red numbering.
#include "platform/WindowUnits.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <vector>

// An ordered list of bitmaps. Files use our own format: the magic "TBML", a version and the
// pictures in index order.
class TBitmapList
{
public:
    int Count() const { return static_cast<int>(FBitmaps.size()); }
    // An empty pixmap for an index the list does not hold.
    QPixmap Bitmap(int Index) const;
    void Clear() { FBitmaps.clear(); }
    void Add(const QPixmap& Bitmap) { FBitmaps.push_back(Bitmap); }
    // False (list unchanged) when the file is missing or not a bitmap list.
    bool LoadFromFile(const QString& FileName);
    bool SaveToFile(const QString& FileName) const;

    // The look built into the main window, used until a skin file replaces it.
    static TBitmapList BuiltIn();
    // The mixer's pictures: 9 and 11 the octave buttons' off faces, 10 and 12 their lit faces.
    static TBitmapList BuiltInMixer();

private:
    std::vector<QPixmap> FBitmaps;
};

// A panel that paints one bitmap of the skin, stretched, behind its children.
class TSkinPanel : public QFrame
{
    Q_OBJECT
public:
    explicit TSkinPanel(QWidget* Parent = nullptr);
    void SetBackground(const QPixmap& Bitmap);
    void SetColor(const QColor& Color);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    QPixmap FBackground;
    QColor FColor;
};

// A push button whose face is a skin bitmap with its caption drawn over it.
class TBitmapButton : public QPushButton
{
    Q_OBJECT
public:
    explicit TBitmapButton(const QString& Caption, QWidget* Parent = nullptr);
    void SetFace(const QPixmap& Face);
    // Shows bitmap Index of List as the face; FaceIndex() tells which one (-1 before any).
    void ShowBitmap(const TBitmapList& List, int Index);
    int FaceIndex() const { return FFaceIndex; }
    // The list the face came from (null before any).
    const TBitmapList* FaceList() const { return FFaceList; }

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    QPixmap FFace;
    int FFaceIndex = -1;
    const TBitmapList* FFaceList = nullptr;
};

// A picture that acts as a button (the window's own minimise and exit images).
class TClickImage : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* Event) override;
};
