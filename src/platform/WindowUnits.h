#pragma once
// The platform's units of windows: colours numbered blue-green-red, text and background colours
// of controls, and design pixels (96 per inch) scaled to the monitor.
#include <QColor>

class QWidget;

// Colour number with red in the low byte, then green, then blue (0x00FFFF is yellow).
QColor BgrColor(unsigned Value);

// The text colour of a button or label, and a label's own background colour.
void SetFontColor(QWidget* Control, const QColor& Color);
QColor FontColor(const QWidget* Control);
void SetBackColor(QWidget* Control, const QColor& Color);
QColor BackColor(const QWidget* Control);

// Windows' MulDiv: Number * Numerator / Denominator rounded half away from zero.
int MulDiv(int Number, int Numerator, int Denominator);
// Design pixels (96 per inch) to pixels of the monitor under Window's top-left corner.
int DPICalcFor(const QWidget& Window, int cNumber);

