#pragma once
// Colours as the diary stores them: red in the lowest byte, then green, then blue. Values with
// the highest byte set name a system colour (its low byte is the system colour index), which
// is resolved through the application palette.
#include <QColor>
#include <QtGlobal>

using TColor = qint32;

constexpr TColor clRed = 0x0000FF;
constexpr TColor clBlue = 0xFF0000;

// The colour value with system colours resolved to their current red, green and blue.
TColor ColorToRGB(TColor color);
QColor ColorToQColor(TColor color);
TColor QColorToColor(const QColor &color);
