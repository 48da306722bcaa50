#include "widgets/reading_order.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHash>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <algorithm>

namespace {

// Neighbours closer than this (overlapping by less) still count as apart.
constexpr int OrderTolerance = 4;

struct TBlock
{
    QWidget *Widget;
    QRect Bounds;
};

// Splits blocks into bands along one axis: a band ends where the next block starts below (or
// right of) everything in it.
QList<QList<TBlock>> Bands(QList<TBlock> Blocks, bool Rows)
{
    const auto start = [Rows](const TBlock &b) { return Rows ? b.Bounds.top() : b.Bounds.left(); };
    const auto end = [Rows](const TBlock &b) { return Rows ? b.Bounds.bottom() : b.Bounds.right(); };
    std::stable_sort(Blocks.begin(), Blocks.end(), [&](const TBlock &a, const TBlock &b) { return start(a) < start(b); });
    QList<QList<TBlock>> bands;
    int bandEnd = 0;
    for (const TBlock &block : Blocks) {
        if (bands.isEmpty() || start(block) >= bandEnd - OrderTolerance) {
            bands.append({block});
            bandEnd = end(block);
        } else {
            bands.last().append(block);
            bandEnd = std::max(bandEnd, end(block));
        }
    }
    return bands;
}

// Reading order of sibling blocks: rows from the top, and within a row the columns from the
// left, each column read down before the next; blocks that overlap both ways by their top,
// then their left.
void ReadingOrder(const QList<TBlock> &Blocks, QList<QWidget *> &Out)
{
    if (Blocks.size() <= 1) {
        for (const TBlock &b : Blocks)
            Out.append(b.Widget);
        return;
    }
    for (bool rows : {true, false}) {
        const QList<QList<TBlock>> bands = Bands(Blocks, rows);
        if (bands.size() > 1) {
            for (const QList<TBlock> &band : bands)
                ReadingOrder(band, Out);
            return;
        }
    }
    QList<TBlock> sorted = Blocks;
    std::stable_sort(sorted.begin(), sorted.end(), [](const TBlock &a, const TBlock &b) {
        return a.Bounds.top() != b.Bounds.top() ? a.Bounds.top() < b.Bounds.top() : a.Bounds.left() < b.Bounds.left();
    });
    for (const TBlock &b : sorted)
        Out.append(b.Widget);
}

// Disabled fields are ordered too: Tab passes them by while they are, and reaches them at
// their place once they are enabled.
bool IsTabStop(QWidget *Window, QWidget *W)
{
    return W != Window && W->window() == Window && (W->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
           !W->focusProxy() && W->isVisibleTo(Window);
}

bool IsButton(QWidget *W)
{
    return qobject_cast<QPushButton *>(W) || qobject_cast<QToolButton *>(W) || qobject_cast<QTabBar *>(W);
}

// A widget made of fields of its own that hands its focus to one of them (a calendar, say):
// it takes its place in the window's order as one, and keeps its own order inside.
bool IsCompound(QWidget *W)
{
    QWidget *proxy = W->focusProxy();
    return proxy && W->isAncestorOf(proxy) && !qobject_cast<QTabWidget *>(W);
}

// The fields and compound widgets of Container, in tree order; nothing inside a field.
void CollectUnits(QWidget *Window, QWidget *Container, QList<QWidget *> &Units)
{
    for (QObject *child : Container->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (!w || w->isWindow() || !w->isVisibleTo(Window))
            continue;
        if (IsTabStop(Window, w) || IsCompound(w))
            Units.append(w);
        else
            CollectUnits(Window, w, Units);
    }
}

// In a dialog Tab goes on from a memo to the next field instead of writing a tab into it.
void TabLeavesMemos(QWidget *Window)
{
    for (QPlainTextEdit *memo : Window->findChildren<QPlainTextEdit *>())
        memo->setTabChangesFocus(true);
    for (QTextEdit *memo : Window->findChildren<QTextEdit *>())
        memo->setTabChangesFocus(true);
}

void Order(const QList<QWidget *> &Stops)
{
    for (int i = 1; i < Stops.size(); ++i)
        QWidget::setTabOrder(Stops[i - 1], Stops[i]);
}

// The field a window opens with (see FirstField).
QWidget *FirstOf(const QList<QWidget *> &Stops)
{
    QWidget *first = nullptr;
    for (QWidget *w : Stops) {
        if (!w->isEnabled())
            continue;
        if (!first)
            first = w;
        if (!IsButton(w)) {
            first = w;
            break;
        }
    }
    if (!first)
        return nullptr;
    // Tab reaches a set of radio buttons at its chosen one.
    if (auto *radio = qobject_cast<QRadioButton *>(first); radio && radio->autoExclusive() && !radio->isChecked())
        for (QRadioButton *other : radio->parentWidget()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly))
            if (other->isChecked() && other->isVisibleTo(first->window()))
                return other;
    return first;
}

} // namespace

void TReadingOrder::Install(QWidget *Window)
{
    auto *order = new TReadingOrder(Window);
    Window->installEventFilter(order);
    // A tab page's fields are only laid out once it is shown.
    for (QTabWidget *tabs : Window->findChildren<QTabWidget *>())
        connect(tabs, &QTabWidget::currentChanged, order,
                [Window] { QTimer::singleShot(0, Window, [Window] { Apply(Window); }); });
}

bool TReadingOrder::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() == QEvent::Show && Watched == parent()) {
        auto *window = static_cast<QWidget *>(Watched);
        TabLeavesMemos(window);
        const QList<QWidget *> stops = TabStops(window);
        Order(stops);
        if (QWidget *first = FirstOf(stops))
            first->setFocus(Qt::OtherFocusReason);
    }
    return QObject::eventFilter(Watched, Event);
}

QList<QWidget *> TReadingOrder::TabStops(QWidget *Window)
{
    // Each field's place is the order of its ancestors among their siblings, from the window
    // down: a panel's fields stay together, ordered among themselves.
    QList<QWidget *> stops;
    CollectUnits(Window, Window, stops);
    QHash<QWidget *, QList<int>> paths;
    QHash<QWidget *, QHash<QWidget *, int>> ranks; // container -> child -> place
    auto rankIn = [&](QWidget *Container) -> const QHash<QWidget *, int> & {
        auto found = ranks.find(Container);
        if (found != ranks.end())
            return *found;
        QList<TBlock> blocks;
        for (QObject *child : Container->children()) {
            auto *w = qobject_cast<QWidget *>(child);
            if (w && !w->isWindow() && w->isVisibleTo(Window))
                blocks.append({w, w->geometry()});
        }
        QList<QWidget *> ordered;
        ReadingOrder(blocks, ordered);
        QHash<QWidget *, int> rank;
        for (int i = 0; i < ordered.size(); ++i)
            rank.insert(ordered[i], i);
        return *ranks.insert(Container, rank);
    };
    for (QWidget *stop : stops) {
        QList<int> path;
        for (QWidget *w = stop; w && w != Window; w = w->parentWidget())
            path.prepend(rankIn(w->parentWidget()).value(w, 0));
        paths.insert(stop, path);
    }
    std::stable_sort(stops.begin(), stops.end(), [&](QWidget *a, QWidget *b) { return paths.value(a) < paths.value(b); });
    return stops;
}

QWidget *TReadingOrder::FirstField(QWidget *Window)
{
    return FirstOf(TabStops(Window));
}

void TReadingOrder::Apply(QWidget *Window)
{
    TabLeavesMemos(Window);
    Order(TabStops(Window));
}
