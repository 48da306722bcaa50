#pragma once
// Base of the dockable child windows of the main window (graphs, links, preview, speed
// graph, map). A child window docks into the main window's right or bottom dock site, sits
// there as a tab, or floats as a window of its own.
#include <QDockWidget>

class TWindowMessage;

class TDockingForm : public QDockWidget
{
    Q_OBJECT
public:
    // Name is the component name used in the layout records, Caption the window title.
    TDockingForm(const QString &Name, const QString &Caption, QWidget *Parent = nullptr);

    // Recomputes the window's contents; runs when the window receives WM_DATA_CHANGED.
    virtual void RefreshHook();

    // Size and place of a window that no layout placed yet, before the main window docks it.
    static QRect ClosedFloatRect() { return QRect(0, 0, 640, 480); }

protected:
    // Every window message other than WM_DATA_CHANGED; empty here.
    virtual void WindowMessage(TWindowMessage *Message);

    void closeEvent(QCloseEvent *Event) override;
    void customEvent(QEvent *Event) override;
};
