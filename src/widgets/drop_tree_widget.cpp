/*
 * Accepts a drag only when its source is one of the registered lists, then accepts the drop as a
 * copy and passes the source and the row under the mouse to the drop handler, so the view itself
 * never moves rows.
 */
#include "widgets/drop_tree_widget.h"

#include <QDropEvent>

TDropTreeWidget::TDropTreeWidget(QWidget *Parent) : QTreeWidget(Parent)
{
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
}

bool TDropTreeWidget::IsAccepted(const QDropEvent *Event) const
{
    // A source that is not a tree widget, such as a drag from another program, casts to null and
    // is refused unless null was registered.
    return FSources.contains(qobject_cast<QTreeWidget *>(Event->source()));
}

void TDropTreeWidget::dragEnterEvent(QDragEnterEvent *Event)
{
    if (IsAccepted(Event))
        Event->acceptProposedAction();
    else
        Event->ignore();
}

void TDropTreeWidget::dragMoveEvent(QDragMoveEvent *Event)
{
    if (IsAccepted(Event)) {
        QTreeWidget::dragMoveEvent(Event); // draws the drop indicator and scrolls
        Event->setDropAction(Qt::MoveAction);
        Event->accept();
    } else
        Event->ignore();
}

void TDropTreeWidget::dropEvent(QDropEvent *Event)
{
    if (!IsAccepted(Event)) {
        Event->ignore();
        return;
    }
    // The rows are rebuilt by the owner; the view must not move or delete them itself.
    Event->setDropAction(Qt::CopyAction);
    Event->accept();
    if (FDropHandler)
        FDropHandler(qobject_cast<QTreeWidget *>(Event->source()), itemAt(Event->position().toPoint()));
}
