/*
 * Converts between the stored colour integer and QColor, resolving system colours through the
 * running application's palette.
 */
#include "color.h"

#include <QGuiApplication>
#include <QPalette>

namespace {
// System colour indexes of the stored files, mapped to the nearest palette role.
QPalette::ColorRole RoleOf(int index)
{
    // Indexes with no listed role, including any above 24, fall back to QPalette::Window.
    switch (index) {
    case 5: return QPalette::Base;            // window background
    case 6: return QPalette::Mid;             // window frame
    case 8: return QPalette::Text;            // window text
    case 9: return QPalette::WindowText;      // caption text
    case 13: return QPalette::Highlight;
    case 14: return QPalette::HighlightedText;
    case 15: return QPalette::Button;         // button face
    case 16: return QPalette::Dark;           // button shadow
    case 17: return QPalette::PlaceholderText; // grey text
    case 18: return QPalette::ButtonText;
    case 20: return QPalette::Light;          // button highlight
    case 21: return QPalette::Shadow;
    case 23: return QPalette::ToolTipText;
    case 24: return QPalette::ToolTipBase;
    default: return QPalette::Window;
    }
}
}

TColor ColorToRGB(TColor color)
{
    // Any bit in the highest byte marks a system colour; a zero highest byte is plain RGB and
    // comes back unchanged.
    if ((static_cast<quint32>(color) & 0xFF000000u) == 0)
        return color;
    // Without a GUI application object, a default-constructed palette is used instead.
    const QPalette palette = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                                 ? QGuiApplication::palette()
                                 : QPalette();
    // Only the low byte selects the role: 0x8000000F resolves through index 15 to the Button
    // colour.
    return QColorToColor(palette.color(RoleOf(color & 0xFF)));
}

QColor ColorToQColor(TColor color)
{
    const quint32 c = static_cast<quint32>(ColorToRGB(color));
    // Red is the lowest byte, so clRed, 0x0000FF, gives QColor(255, 0, 0).
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

TColor QColorToColor(const QColor &color)
{
    // The highest byte of the result is always zero, so a converted QColor never names a system
    // colour.
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}
