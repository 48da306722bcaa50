/*
 * Switches a tool bar between words beside icons and icons alone, from a width estimated for its
 * visible actions and measured against the bar's parent; it also makes the main window's dock tab
 * bars show whole captions. TToolBarWordsFit is installed on the parent and refits at each resize
 * or show. TDockTabsWhole sets up the tab bars that exist at once and catches later ones as they
 * are polished.
 */
#include "widgets/tool_bar_fit.h"

#include <QAction>
#include <QChildEvent>
#include <QEvent>
#include <QMainWindow>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

namespace {

class TToolBarWordsFit : public QObject
{
public:
    explicit TToolBarWordsFit(QToolBar *Bar) : QObject(Bar), FBar(Bar) {}

    void Fit()
    {
        QWidget *room = FBar->parentWidget();
        if (!room)
            return;
        // The width the words would take: each button's icon, words and margins.
        const QFontMetrics metrics = FBar->fontMetrics();
        // 12 for the bar's own margins; each separator adds 8, and each button its icon width, its
        // words without the '&' marks and 18. Example: two buttons with 16-pixel icons and words
        // 40 and 30 wide need 12 + 74 + 64 = 150, so the words show in a pane 150 or more wide.
        int needed = 12;
        for (QAction *action : FBar->actions()) {
            if (!action->isVisible())
                continue;
            if (action->isSeparator()) {
                needed += 8;
                continue;
            }
            QString text = action->iconText();
            text.remove(QLatin1Char('&'));
            needed += FBar->iconSize().width() + metrics.horizontalAdvance(text) + 18;
        }
        const Qt::ToolButtonStyle style = needed <= room->width() ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly;
        if (FBar->toolButtonStyle() != style)
            FBar->setToolButtonStyle(style);
    }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() == QEvent::Resize || Event->type() == QEvent::Show)
            Fit();
        return QObject::eventFilter(Watched, Event);
    }

private:
    QToolBar *FBar;
};

// The main window makes its tab bars as docks are tabbed together: each one is set up when it
// comes.
class TDockTabsWhole : public QObject
{
public:
    using QObject::QObject;

    static void SetUp(QTabBar *Bar)
    {
        Bar->setElideMode(Qt::ElideNone);
        Bar->setUsesScrollButtons(true);
    }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() == QEvent::ChildPolished)
            if (auto *bar = qobject_cast<QTabBar *>(static_cast<QChildEvent *>(Event)->child()))
                SetUp(bar);
        return QObject::eventFilter(Watched, Event);
    }
};

} // namespace

void KeepDockTabsWhole(QMainWindow *Window)
{
    // Tab bars made before this call are set up here; the filter catches those the window adds
    // later.
    for (QTabBar *bar : Window->findChildren<QTabBar *>(QString(), Qt::FindDirectChildrenOnly))
        TDockTabsWhole::SetUp(bar);
    Window->installEventFilter(new TDockTabsWhole(Window));
}

void FitToolBarWords(QToolBar *Bar)
{
    auto *fit = new TToolBarWordsFit(Bar);
    // The filter watches the pane, not the bar, since the room for the words is the pane's width;
    // with no parent, Fit does nothing.
    if (QWidget *room = Bar->parentWidget())
        room->installEventFilter(fit);
    fit->Fit();
}
