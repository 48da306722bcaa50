#pragma once
// The hourglass cursor for as long as the object lives, also when the work ends by an error.
#include <QApplication>
#include <QWindow>
#include <algorithm>

class TWaitCursor
{
public:
    // Nothing to show while no window is on screen (a diary opened at start): the busy
    // cursor is an animation the window system would be sent and made to take in first.
    TWaitCursor() : FShown(AnyWindowOnScreen())
    {
        if (FShown)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~TWaitCursor()
    {
        if (FShown)
            QApplication::restoreOverrideCursor();
    }
    TWaitCursor(const TWaitCursor &) = delete;
    TWaitCursor &operator=(const TWaitCursor &) = delete;

private:
    static bool AnyWindowOnScreen()
    {
        const QWindowList windows = QGuiApplication::topLevelWindows();
        return std::any_of(windows.begin(), windows.end(), [](const QWindow *w) { return w->isExposed(); });
    }

    const bool FShown;
};
