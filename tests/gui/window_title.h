#pragma once
// A window's title as the desktop shows it: without the "[*]" placeholder, or with "*" in its
// place while the window shows unsaved changes.
#include <QWidget>
#include <QWindow>

inline QString ShownTitle(const QWidget &Window)
{
    return Window.windowHandle() ? Window.windowHandle()->title() : QString();
}
