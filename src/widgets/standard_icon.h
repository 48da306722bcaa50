// The style's standard icons, loaded once: the style reads every size of an icon from its
// files each time one is asked for, and many tool buttons share the same few icons.
#pragma once

#include <QIcon>
#include <QStyle>

class QWidget;

// The icon Widget's style gives for Pixmap, the same object for every widget of that style.
QIcon StandardIcon(const QWidget *Widget, QStyle::StandardPixmap Pixmap);
