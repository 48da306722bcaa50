#pragma once
// Gathering the layout of the main window's child windows into the child-window record and
// rebuilding it from there. The right dock site holds a "panel" (the windows side by side)
// and a "tab set" (windows stacked as tabs onto a panel window); the bottom site the same.
#include <QList>
#include <QRect>
#include <QString>

class QMainWindow;
class TChildWindowInfo;
class TDockingForm;

// One dock list entry: name, TAB, width, TAB, height.
QString DockEntry(const QString &Name, int Width, int Height);
// One floating list entry: name, TAB, left, TAB, top, TAB, width, TAB, height.
QString FloatingEntry(const QString &Name, const QRect &Bounds);

// Fills the dock lists, the dock-info blocks and the floating list from the windows; panel
// sizes are the caller's business.
void GatherDockLayout(QMainWindow *Window, const QList<TDockingForm *> &Forms, TChildWindowInfo &Info);

// Docks, tabs and floats the windows named in the record; windows it does not name stay as
// they are (hidden at start-up). Desktop is the area floating windows must stay on.
void RestoreDockLayout(QMainWindow *Window, const QList<TDockingForm *> &Forms, const TChildWindowInfo &Info,
                       const QRect &Desktop);

// A floating window's rectangle as it is restored: moved to 0, 0 when it lies off the desktop.
QRect FloatingBounds(const QRect &Stored, const QRect &Desktop);
