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
// they are (hidden at start-up). Desktop is the area floating windows must stay on; one that
// lies off it opens at Fallback.
void RestoreDockLayout(QMainWindow *Window, const QList<TDockingForm *> &Forms, const TChildWindowInfo &Info,
                       const QRect &Desktop, const QPoint &Fallback = QPoint(0, 0));

// A floating window's rectangle as it is restored: moved to Fallback when it lies off the
// desktop.
QRect FloatingBounds(const QRect &Stored, const QRect &Desktop, const QPoint &Fallback = QPoint(0, 0));

// Where a floating window of Size opens beside the main window's frame Beside, within the
// screen area Screen: to its right, else to its left, else over its right edge; the Index-th
// window a little lower than the one before, so that several do not hide each other.
QRect BesideWindow(const QRect &Beside, const QSize &Size, const QRect &Screen, int Index = 0);

// The arrangement the child windows start in: the day, month, year and two-data graphs as tabs
// at the right (the day graph in front), the speed graph below them with the map as its tab, the
// link window and its preview side by side at the bottom. Every window but the map is shown; the
// map comes up in its place when it is asked for. RightWidth and BottomHeight size the two sites.
void DefaultDockLayout(QMainWindow *Window, const QList<TDockingForm *> &Forms, int RightWidth, int BottomHeight);

// Docks a window that no layout placed (hidden and floating) at its place in the default
// arrangement, beside the windows of its group that are docked, and leaves it hidden: shown
// later, it comes up there.
void DockAtDefaultPlace(QMainWindow *Window, const QList<TDockingForm *> &Forms, TDockingForm *Form);
