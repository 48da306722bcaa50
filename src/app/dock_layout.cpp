#include "app/dock_layout.h"

#include "widgets/docking_form.h"
#include "model/child_window_info.h"

#include <QAction>
#include <QMainWindow>
#include <QStringList>

namespace {

bool IsOpen(const TDockingForm *Form)
{
    // A window behind another tab is not visible on screen, but it is open.
    return !Form->isHidden();
}

// The windows docked in Area, split into the ones that make up the panel (one per tab group,
// the first of the group in list order) and the ones stacked as tabs onto them.
void DockedForms(QMainWindow *Window, const QList<TDockingForm *> &Forms, Qt::DockWidgetArea Area,
                 QList<TDockingForm *> &Panel, QList<TDockingForm *> &Tabs)
{
    for (TDockingForm *form : Forms) {
        if (!IsOpen(form) || form->isFloating() || Window->dockWidgetArea(form) != Area)
            continue;
        bool stacked = false;
        for (QDockWidget *other : Window->tabifiedDockWidgets(form)) {
            if (Panel.contains(other)) {
                stacked = true;
                break;
            }
        }
        (stacked ? Tabs : Panel).append(form);
    }
}

TDockingForm *FindForm(const QList<TDockingForm *> &Forms, const QString &Name)
{
    // With several windows of one name the last in the list wins.
    TDockingForm *found = nullptr;
    for (TDockingForm *form : Forms)
        if (form->objectName() == Name)
            found = form;
    return found;
}

int ToInt(const QString &Text, bool &Ok)
{
    bool ok = false;
    const int value = Text.trimmed().toInt(&ok);
    if (!ok)
        Ok = false;
    return value;
}

} // namespace

QString DockEntry(const QString &Name, int Width, int Height)
{
    return Name + QLatin1Char('\t') + QString::number(Width) + QLatin1Char('\t') + QString::number(Height);
}

QString FloatingEntry(const QString &Name, const QRect &Bounds)
{
    return QStringList{Name, QString::number(Bounds.left()), QString::number(Bounds.top()),
                       QString::number(Bounds.width()), QString::number(Bounds.height())}
        .join(QLatin1Char('\t'));
}

void GatherDockLayout(QMainWindow *Window, const QList<TDockingForm *> &Forms, TChildWindowInfo &Info)
{
    auto gather = [&](Qt::DockWidgetArea area, QStringList &panelList, QStringList &tabList) {
        QList<TDockingForm *> panel, tabs;
        DockedForms(Window, Forms, area, panel, tabs);
        panelList.clear();
        tabList.clear();
        for (TDockingForm *form : panel)
            panelList.append(DockEntry(form->objectName(), form->width(), form->height()));
        for (TDockingForm *form : tabs)
            tabList.append(DockEntry(form->objectName(), form->width(), form->height()));
    };
    gather(Qt::RightDockWidgetArea, Info.RightPanelDockClientList, Info.RightTabDockClientList);
    gather(Qt::BottomDockWidgetArea, Info.BottomPanelDockClientList, Info.BottomTabDockClientList);

    // The main window saves the arrangement of both sites in one block; it goes into the
    // right site's block and the bottom one stays empty.
    Info.RightPanelDockInfo = Window->saveState();
    Info.BottomPanelDockInfo.clear();

    Info.FloatingList.clear();
    for (TDockingForm *form : Forms)
        if (form->isVisible() && form->isFloating())
            Info.FloatingList.append(FloatingEntry(form->objectName(), QRect(form->pos(), form->size())));
}

QRect FloatingBounds(const QRect &Stored, const QRect &Desktop)
{
    QRect r = Stored;
    if (r.top() < Desktop.top() - 10 || r.top() > Desktop.bottom() || r.left() < Desktop.left() - r.width() ||
        r.left() > Desktop.right())
        r.moveTopLeft(QPoint(0, 0));
    return r;
}

void RestoreDockLayout(QMainWindow *Window, const QList<TDockingForm *> &Forms, const TChildWindowInfo &Info,
                       const QRect &Desktop)
{
    struct TSite
    {
        const QStringList *List;
        Qt::DockWidgetArea Area;
        bool IsTab;
    };
    const TSite sites[] = {{&Info.RightPanelDockClientList, Qt::RightDockWidgetArea, false},
                           {&Info.RightTabDockClientList, Qt::RightDockWidgetArea, true},
                           {&Info.BottomPanelDockClientList, Qt::BottomDockWidgetArea, false},
                           {&Info.BottomTabDockClientList, Qt::BottomDockWidgetArea, true}};
    QList<QDockWidget *> placed[2]; // right, bottom: for the sizes afterwards
    QList<int> widths[2], heights[2];
    for (const TSite &site : sites) {
        const int side = site.Area == Qt::RightDockWidgetArea ? 0 : 1;
        for (const QString &entry : *site.List) {
            const QStringList fields = entry.split(QLatin1Char('\t'));
            TDockingForm *form = FindForm(Forms, fields.value(0));
            if (!form)
                continue;
            bool ok = fields.size() >= 3;
            int width = ToInt(fields.value(1), ok);
            int height = ToInt(fields.value(2), ok);
            if (!ok) {
                width = 300;
                height = 150;
            }
            form->setFloating(false);
            // A tab goes onto the first panel window of its site; with none it starts the panel.
            QDockWidget *base = nullptr;
            if (site.IsTab)
                for (QDockWidget *other : placed[side])
                    if (other != form && !Window->tabifiedDockWidgets(other).contains(form) &&
                        Window->dockWidgetArea(other) == site.Area) {
                        base = other;
                        break;
                    }
            if (base)
                Window->tabifyDockWidget(base, form);
            else
                Window->addDockWidget(site.Area, form,
                                      site.Area == Qt::RightDockWidgetArea ? Qt::Vertical : Qt::Horizontal);
            form->show();
            if (!base) {
                placed[side].append(form);
                widths[side].append(width);
                heights[side].append(height);
            }
        }
    }
    // Across the site the windows of the right panel share the height and those of the
    // bottom panel the width; the panel's own size is set by the caller.
    if (!placed[0].isEmpty())
        Window->resizeDocks(placed[0], heights[0], Qt::Vertical);
    if (!placed[1].isEmpty())
        Window->resizeDocks(placed[1], widths[1], Qt::Horizontal);

    if (!Info.RightPanelDockInfo.isEmpty())
        Window->restoreState(Info.RightPanelDockInfo);
    if (!Info.BottomPanelDockInfo.isEmpty())
        Window->restoreState(Info.BottomPanelDockInfo);

    for (const QString &entry : Info.FloatingList) {
        const QStringList fields = entry.split(QLatin1Char('\t'));
        TDockingForm *form = FindForm(Forms, fields.value(0));
        if (!form)
            continue;
        bool ok = fields.size() >= 5;
        QRect r(ToInt(fields.value(1), ok), ToInt(fields.value(2), ok), ToInt(fields.value(3), ok),
                ToInt(fields.value(4), ok));
        if (!ok)
            r = QRect(0, 0, 640, 480);
        r = FloatingBounds(r, Desktop);
        form->setFloating(true);
        // The position is the frame's, as the layout records keep it; the size the window's.
        form->resize(r.size());
        form->move(r.topLeft());
        form->show();
    }
}
