#pragma once
// A list that accepts drags only from the lists it is told about and hands every drop to its
// owner instead of moving rows itself: the owner moves the diary's objects and rebuilds.
#include <QTreeWidget>

#include <functional>

class TDropTreeWidget : public QTreeWidget
{
    Q_OBJECT
public:
    // Source = the list the drag came from, Target = the row under the mouse (null below the
    // last row).
    using TDropHandler = std::function<void(QTreeWidget *Source, QTreeWidgetItem *Target)>;

    explicit TDropTreeWidget(QWidget *Parent = nullptr);

    void AcceptDragsFrom(QTreeWidget *Source) { FSources.append(Source); }
    void SetDropHandler(TDropHandler Handler) { FDropHandler = std::move(Handler); }

protected:
    void dragEnterEvent(QDragEnterEvent *Event) override;
    void dragMoveEvent(QDragMoveEvent *Event) override;
    void dropEvent(QDropEvent *Event) override;

private:
    bool IsAccepted(const QDropEvent *Event) const;

    QList<QTreeWidget *> FSources;
    TDropHandler FDropHandler;
};
