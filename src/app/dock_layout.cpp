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

QRect FloatingBounds(const QRect &Stored, const QRect &Desktop, const QPoint &Fallback)
{
    QRect r = Stored;
    if (r.top() < Desktop.top() - 10 || r.top() > Desktop.bottom() || r.left() < Desktop.left() - r.width() ||
        r.left() > Desktop.right())
        r.moveTopLeft(Fallback);
    return r;
}

QRect BesideWindow(const QRect &Beside, const QSize &Size, const QRect &Screen, int Index)
{
    const QSize size = Size.boundedTo(Screen.size());
    int left;
    if (Beside.right() + 1 + size.width() <= Screen.right() + 1)
        left = Beside.right() + 1;
    else if (Beside.left() - size.width() >= Screen.left())
        left = Beside.left() - size.width();
    else
        left = Screen.right() + 1 - size.width();
    const int top = qBound(Screen.top(), Beside.top() + 30 * Index, Screen.bottom() + 1 - size.height());
    return QRect(QPoint(left, top), size);
}

namespace {

// The groups of the default arrangement, by window name: each group is a tab set.
const QStringList GraphGroup{QStringLiteral("GraphForm"),      QStringLiteral("MonthGraphForm"),
                             QStringLiteral("YearGraphForm"),  QStringLiteral("MultiGraphForm"),
                             QStringLiteral("CalendarForm"),   QStringLiteral("TotalsForm"),
                             QStringLiteral("RecordsForm"),    QStringLiteral("OnThisDayForm")};
const QStringList RouteGroup{QStringLiteral("SpeedForm"), QStringLiteral("GoogleMapForm")};
const QStringList LinkGroup{QStringLiteral("LinkForm")};
const QStringList PreviewGroup{QStringLiteral("LinkPreviewForm")};

const QStringList &GroupOf(const QString &Name)
{
    for (const QStringList *group : {&GraphGroup, &RouteGroup, &LinkGroup, &PreviewGroup})
        if (group->contains(Name))
            return *group;
    return GraphGroup;
}

Qt::DockWidgetArea AreaOf(const QStringList &Group)
{
    return &Group == &LinkGroup || &Group == &PreviewGroup ? Qt::BottomDockWidgetArea : Qt::RightDockWidgetArea;
}

// The shown, docked windows of a group, in the group's order.
QList<TDockingForm *> DockedOfGroup(QMainWindow *Window, const QList<TDockingForm *> &Forms, const QStringList &Group,
                                    const TDockingForm *Except)
{
    QList<TDockingForm *> docked;
    for (const QString &name : Group) {
        TDockingForm *form = FindForm(Forms, name);
        if (form && form != Except && !form->isHidden() && !form->isFloating() &&
            Window->dockWidgetArea(form) == AreaOf(Group))
            docked.append(form);
    }
    return docked;
}

} // namespace

void DefaultDockLayout(QMainWindow *Window, const QList<TDockingForm *> &Forms, int RightWidth, int BottomHeight)
{
    // Each group's first window takes its place; the sites are split before anything is
    // tabbed, since a window split off a tab would join the tabs instead.
    auto first = [&](const QStringList &Group) { return FindForm(Forms, Group.first()); };
    TDockingForm *graphs = first(GraphGroup);
    TDockingForm *route = first(RouteGroup);
    TDockingForm *links = first(LinkGroup);
    TDockingForm *preview = first(PreviewGroup);
    for (TDockingForm *form : {graphs, route, links, preview})
        if (form)
            form->setFloating(false);
    if (graphs)
        Window->addDockWidget(Qt::RightDockWidgetArea, graphs);
    if (route) {
        if (graphs)
            Window->splitDockWidget(graphs, route, Qt::Vertical);
        else
            Window->addDockWidget(Qt::RightDockWidgetArea, route);
    }
    if (links)
        Window->addDockWidget(Qt::BottomDockWidgetArea, links);
    if (preview) {
        if (links)
            Window->splitDockWidget(links, preview, Qt::Horizontal);
        else
            Window->addDockWidget(Qt::BottomDockWidgetArea, preview);
    }
    for (TDockingForm *form : {graphs, route, links, preview})
        if (form)
            form->show();
    // The other graphs as tabs behind the day graph. The map waits hidden as the speed graph's
    // tab: its web engine starts only when the map is first asked for.
    for (const QStringList *group : {&GraphGroup, &RouteGroup})
        for (const QString &name : group->mid(1)) {
            TDockingForm *form = FindForm(Forms, name);
            if (!form)
                continue;
            form->setFloating(false);
            if (TDockingForm *base = first(*group))
                Window->tabifyDockWidget(base, form);
            else
                Window->addDockWidget(AreaOf(*group), form);
            if (group == &RouteGroup)
                form->hide();
            else
                form->show();
        }
    if (graphs)
        graphs->raise();
    if (graphs)
        Window->resizeDocks({graphs}, {RightWidth}, Qt::Horizontal);
    if (graphs && route)
        Window->resizeDocks({graphs, route}, {1, 1}, Qt::Vertical);
    if (links)
        Window->resizeDocks({links}, {BottomHeight}, Qt::Vertical);
    if (links && preview)
        Window->resizeDocks({links, preview}, {3, 2}, Qt::Horizontal);
}

void DockAtDefaultPlace(QMainWindow *Window, const QList<TDockingForm *> &Forms, TDockingForm *Form)
{
    const QStringList &group = GroupOf(Form->objectName());
    Form->setFloating(false);
    const QList<TDockingForm *> mates = DockedOfGroup(Window, Forms, group, Form);
    if (!mates.isEmpty()) {
        Window->tabifyDockWidget(mates.first(), Form);
    } else if (&group == &RouteGroup && !DockedOfGroup(Window, Forms, GraphGroup, Form).isEmpty()) {
        Window->splitDockWidget(DockedOfGroup(Window, Forms, GraphGroup, Form).first(), Form, Qt::Vertical);
    } else if (&group == &PreviewGroup && !DockedOfGroup(Window, Forms, LinkGroup, Form).isEmpty()) {
        Window->splitDockWidget(DockedOfGroup(Window, Forms, LinkGroup, Form).first(), Form, Qt::Horizontal);
    } else {
        Window->addDockWidget(AreaOf(group), Form);
    }
    Form->hide();
}

void RestoreDockLayout(QMainWindow *Window, const QList<TDockingForm *> &Forms, const TChildWindowInfo &Info,
                       const QRect &Desktop, const QPoint &Fallback)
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
        r = FloatingBounds(r, Desktop, Fallback);
        form->setFloating(true);
        // The position is the frame's, as the layout records keep it; the size the window's.
        form->resize(r.size());
        form->move(r.topLeft());
        form->show();
    }
}
