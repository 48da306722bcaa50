#include "widgets/plot.h"

void TPlot::ReplotSoon()
{
    if (isVisible())
        replot(rpQueuedReplot);
    else
        FStale = true;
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
