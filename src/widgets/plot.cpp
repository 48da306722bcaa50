#include "widgets/plot.h"

#include <QCoreApplication>
#include <QDockWidget>
#include <QWindow>
#include <cmath>

TPlot::TPlot(QWidget *Parent) : QCustomPlot(Parent)
{
    // Before each drawing, so that axes and series added later, and a palette changed while
    // the program runs, are drawn in readable colours too.
    connect(this, &QCustomPlot::beforeReplot, this, [this] {
        ApplyPlotPalette(this, palette());
        // What the plot shows, for those who cannot see it.
        if (accessibleName().isEmpty() || accessibleName() == FAccessibleNameGiven) {
            QString name;
            for (QWidget *w = parentWidget(); w && name.isEmpty(); w = w->parentWidget())
                if (qobject_cast<QDockWidget *>(w) || w->isWindow())
                    name = w->windowTitle();
            FAccessibleNameGiven = name.isEmpty() ? QCoreApplication::translate("TPlot", "グラフ") : name;
            setAccessibleName(FAccessibleNameGiven);
        }
        setAccessibleDescription(DataText());
    });
}

QString TPlot::DataText() const
{
    // Up to this many points are read out one by one; beyond, the series is summed up.
    constexpr int ListedPoints = 62;
    auto key = [this](double Value) { return FKeyText ? FKeyText(Value) : QString::number(Value, 'g', 6); };
    QStringList parts;
    for (int i = 0; i < plottableCount(); ++i) {
        QCPAbstractPlottable *series = const_cast<TPlot *>(this)->plottable(i);
        const QCPPlottableInterface1D *data = series->interface1D();
        if (!data || !series->visible())
            continue;
        const int count = data->dataCount();
        QString name = series->name().isEmpty() ? QCoreApplication::translate("TPlot", "系列 %1").arg(i + 1) : series->name();
        if (!series->valueAxis()->label().isEmpty())
            name += QStringLiteral(" (") + series->valueAxis()->label() + QLatin1Char(')');
        if (count == 0) {
            parts << QCoreApplication::translate("TPlot", "%1: データなし").arg(name);
            continue;
        }
        int low = 0, high = 0;
        for (int k = 1; k < count; ++k) {
            if (data->dataMainValue(k) < data->dataMainValue(low))
                low = k;
            if (data->dataMainValue(k) > data->dataMainValue(high))
                high = k;
        }
        QString text = QCoreApplication::translate("TPlot", "%1: %2 点、最小 %3 (%4)、最大 %5 (%6)")
                           .arg(name)
                           .arg(count)
                           .arg(QString::number(data->dataMainValue(low), 'g', 6), key(data->dataMainKey(low)))
                           .arg(QString::number(data->dataMainValue(high), 'g', 6), key(data->dataMainKey(high)));
        if (count <= ListedPoints) {
            QStringList points;
            for (int k = 0; k < count; ++k)
                points << QStringLiteral("%1: %2").arg(key(data->dataMainKey(k)), QString::number(data->dataMainValue(k), 'g', 6));
            text += QStringLiteral(" — ") + points.join(QStringLiteral("; "));
        }
        parts << text;
    }
    return parts.join(QLatin1Char('\n'));
}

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
    if (Event->type() == QEvent::PaletteChange || Event->type() == QEvent::StyleChange)
        ReplotSoon();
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

namespace {
double RelativeLuminance(const QColor &Color)
{
    auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const QColor rgb = Color.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

QPen ReadablePen(QPen Pen, const QColor &Background)
{
    if (Pen.style() != Qt::NoPen && Pen.color().alpha() == 255)
        Pen.setColor(ReadableColor(Pen.color(), Background));
    return Pen;
}

QBrush ReadableBrush(QBrush Brush, const QColor &Background)
{
    // A see-through fill (an altitude area) lies under the lines: its own colour is kept.
    if (Brush.style() == Qt::SolidPattern && Brush.color().alpha() == 255)
        Brush.setColor(ReadableColor(Brush.color(), Background));
    return Brush;
}
}

double ContrastRatio(const QColor &A, const QColor &B)
{
    const double a = RelativeLuminance(A);
    const double b = RelativeLuminance(B);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor ReadableColor(const QColor &Color, const QColor &Background, double MinRatio)
{
    if (ContrastRatio(Color, Background) >= MinRatio)
        return Color;
    const bool darkBackground = RelativeLuminance(Background) < 0.18;
    QColor hsl = Color.toHsl();
    const float hue = hsl.hslHueF();
    const float saturation = hsl.hslSaturationF();
    float lightness = hsl.lightnessF();
    // Steps of 2 %: at most fifty, and the ends (white, black) always reach the ratio asked for
    // on any background below it.
    for (int i = 0; i < 50 && ContrastRatio(hsl, Background) < MinRatio; ++i) {
        lightness = std::clamp(lightness + (darkBackground ? 0.02f : -0.02f), 0.0f, 1.0f);
        hsl = QColor::fromHslF(hue < 0 ? 0 : hue, saturation, lightness, Color.alphaF());
    }
    return hsl.toRgb();
}

void ApplyPlotPalette(QCustomPlot *Plot, const QPalette &Palette)
{
    const QColor background = Palette.color(QPalette::Base);
    const QColor text = Palette.color(QPalette::Text);
    // The grid stays in the background: a quarter of the way from it to the text, but never
    // so faint that it cannot be seen.
    QColor grid = QColor::fromRgbF(background.redF() * 0.7 + text.redF() * 0.3, background.greenF() * 0.7 + text.greenF() * 0.3,
                                   background.blueF() * 0.7 + text.blueF() * 0.3);
    grid = ReadableColor(grid, background, 1.6);
    Plot->setBackground(background);
    for (QCPAxisRect *rect : Plot->axisRects()) {
        for (QCPAxis *axis : rect->axes()) {
            axis->setBasePen(QPen(text, 0));
            axis->setTickPen(QPen(text, 0));
            axis->setSubTickPen(QPen(text, 0));
            axis->setTickLabelColor(text);
            axis->setLabelColor(text);
            axis->grid()->setPen(QPen(grid, 0, Qt::DotLine));
            axis->grid()->setSubGridPen(QPen(grid, 0, Qt::DotLine));
            axis->grid()->setZeroLinePen(QPen(grid, 0));
        }
    }
    if (Plot->legend) {
        Plot->legend->setTextColor(text);
        for (int i = 0; i < Plot->legend->itemCount(); ++i)
            if (auto *item = Plot->legend->item(i))
                item->setTextColor(text);
    }
    for (int i = 0; i < Plot->plottableCount(); ++i) {
        QCPAbstractPlottable *plottable = Plot->plottable(i);
        plottable->setPen(ReadablePen(plottable->pen(), background));
        plottable->setBrush(ReadableBrush(plottable->brush(), background));
        if (auto *graph = qobject_cast<QCPGraph *>(plottable)) {
            QCPScatterStyle scatter = graph->scatterStyle();
            if (!scatter.isNone()) {
                scatter.setPen(ReadablePen(scatter.pen(), background));
                scatter.setBrush(ReadableBrush(scatter.brush(), background));
                graph->setScatterStyle(scatter);
            }
        }
    }
    // Marks beside the points: the palette's text on its background, framed.
    for (int i = 0; i < Plot->itemCount(); ++i)
        if (auto *label = qobject_cast<QCPItemText *>(Plot->item(i))) {
            label->setColor(text);
            label->setBrush(background);
        }
}
