// The plot of the graph windows: a QCustomPlot that draws its layers when it is painted
// rather than on every resize, and that leaves replots asked for while it is hidden until it
// is shown. A window laid out several times before it reaches the screen, or a graph in a
// tab that is not the current one, then costs no drawing until someone can see it.
#pragma once

#include <qcustomplot.h>

class TPlot : public QCustomPlot
{
public:
    using QCustomPlot::QCustomPlot;

    // A replot from the next turn of the event loop, or, while the plot cannot be seen, when
    // it is painted next.
    void ReplotSoon();

protected:
    bool event(QEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void paintEvent(QPaintEvent *Event) override;

private:
    // Visible in a window that is on screen.
    bool IsOnScreen() const;

    // The layers were not drawn for the present size or data yet.
    bool FStale = false;
};

// ReplotSoon for a plot that is a TPlot, a queued replot for any other.
void ReplotSoon(QCustomPlot *Plot);
