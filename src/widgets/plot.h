// The plot of the graph windows: a QCustomPlot that draws its layers when it is painted
// rather than on every resize, and that leaves replots asked for while it is hidden until it
// is shown. A window laid out several times before it reaches the screen, or a graph in a
// tab that is not the current one, then costs no drawing until someone can see it.
#pragma once

#include <qcustomplot.h>

#include <functional>

// The plot takes its colours from the window's palette, light or dark: background, axes, tick
// labels, grid and legend are set from it before every replot, and a series colour that would
// hardly show on the background (a dark blue on a dark one) is lightened or darkened just enough
// to read. The colours in the settings stay as they were chosen.
class TPlot : public QCustomPlot
{
public:
    explicit TPlot(QWidget *Parent = nullptr);

    // How a key (the bottom axis's value) reads in the text given to assistive technology: a
    // date for the graphs by date; a plain number when unset.
    void SetKeyText(std::function<QString(double)> Text) { FKeyText = std::move(Text); }
    // The plot's data as text, as a screen reader gets it for the accessible description: each
    // series with its name, its number of points, its smallest and largest value, and every
    // point where it has few.
    QString DataText() const;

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
    std::function<QString(double)> FKeyText;
    // The name the plot gave itself, renewed when its window's title changes.
    QString FAccessibleNameGiven;
};

// ReplotSoon for a plot that is a TPlot, a queued replot for any other.
void ReplotSoon(QCustomPlot *Plot);

// The contrast ratio of two colours as the web's accessibility guidelines define it: 1 for the
// same luminance, 21 for black on white. Text wants 4.5, lines and marks 3.
double ContrastRatio(const QColor &A, const QColor &B);
// Color itself when it has MinRatio against Background, else the same hue made lighter (on a
// dark background) or darker (on a light one) until it has.
QColor ReadableColor(const QColor &Color, const QColor &Background, double MinRatio = 3.0);
// Sets Plot's background, axes, grid, legend and item texts from Palette, and makes the pens and
// solid fills of its series readable on that background.
void ApplyPlotPalette(QCustomPlot *Plot, const QPalette &Palette);
