// The program's style: the platform's style, with its standard icons read the quick way.
//
// A style's standard icon is made of image files read through Qt's image reader, which, the
// first time it is asked to read anything, loads every image format plugin on the system (and
// the libraries behind them, TIFF, WebP, MNG ...) to ask each whether it reads PNG. At start
// the menu bar, the tool bars and the docks ask for such icons, so the first window waited for
// all those libraries. This style gives the same pictures, read as PNG directly; the plugins
// load when the first photo is shown.
//
// Where the desktop has an icon theme of its own, the icons are the platform style's, as before.
#pragma once

#include <QHash>
#include <QProxyStyle>

class TIconStyle : public QProxyStyle
{
public:
    // Wraps the style the application would use (Base null) or Base.
    explicit TIconStyle(QStyle *Base = nullptr);

    QIcon standardIcon(StandardPixmap Pixmap, const QStyleOption *Option = nullptr,
                       const QWidget *Widget = nullptr) const override;

    // The icon read from the style's own files, or a null icon when Pixmap has none.
    static QIcon QuickIcon(StandardPixmap Pixmap);

private:
    bool FQuick;
    mutable QHash<int, QIcon> FIcons;
};
