#include "widgets/plot.h"

#include <QWindow>

bool TPlot::IsOnScreen() const
{
    // A window being shown for the first time is visible before it is on screen: a diary
    // opened then asks for replots that its first painting will make anyway.
    const QWindow *native = window()->windowHandle();
    return isVisible() && native && native->isExposed();
}

void TPlot::ReplotSoon()
{
    if (!IsOnScreen())
        FStale = true;
    else if (FStale)
        // The paint that is due draws anew.
        update();
    else
        replot(rpQueuedReplot);
}

bool TPlot::event(QEvent *Event)
{
    // QCustomPlot queues its replots as calls from the event loop (one comes from its
    // constructor); for a plot nobody can see, the replot waits for its next paint.
    if (Event->type() == QEvent::MetaCall && !IsOnScreen()) {
        FStale = true;
        return true;
    }
    return QCustomPlot::event(Event);
}

void TPlot::resizeEvent(QResizeEvent *)
{
    // What QCustomPlot does on a resize, but the drawing waits for the paint that follows.
    setViewport(rect());
    FStale = true;
    update();
}

void TPlot::paintEvent(QPaintEvent *Event)
{
    if (FStale) {
        FStale = false;
        // Lays the plot out and draws its layers; the update it asks for paints once more
        // from the buffers, which is cheap.
        replot(rpQueuedRefresh);
    }
    QCustomPlot::paintEvent(Event);
}

void ReplotSoon(QCustomPlot *Plot)
{
    if (auto *plot = dynamic_cast<TPlot *>(Plot))
        plot->ReplotSoon();
    else
        Plot->replot(QCustomPlot::rpQueuedReplot);
}
