/*
 * Wraps one QCustomPlot plottable, either bars or a line, and keeps title, colour, pen and bar
 * width, bars group and visibility in fields so they survive SetType replacing the plottable.
 * Points go in through SetPoints and are read back from the plottable's one-dimensional interface.
 * Optional value marks, a line and a text per point, are held in FMarks; they are removed before
 * the plottable or its data change and rebuilt afterwards while marks are on. Until SetType runs
 * there is no plottable: Count is 0 and Key and Value must not be called.
 */
#include "graph/graph_series.h"

#include "model/num_text.h"

#include <qcustomplot.h>

namespace {

// Marks as the graph windows have always shown them: 8 point text on white, 5 pixels of
// room left and right, 6 pixels away from the point with a short line to it.
constexpr int MarkFontSize = 8;
constexpr int MarkMargin = 5;
constexpr int MarkArrowLength = 6;

} // namespace

TGraphSeries::TGraphSeries(QCustomPlot *Plot) : FPlot(Plot)
{
}

TGraphSeries::~TGraphSeries()
{
    if (!FPlot)
        return;
    RemoveMarks();
    // Removes the plottable only while the plot still lists it.
    if (FPlottable && FPlot->hasPlottable(FPlottable))
        FPlot->removePlottable(FPlottable);
}

QCPBars *TGraphSeries::Bars() const
{
    // qobject_cast yields null for the other kind or for no plottable, which is how the other
    // methods tell bars from a line.
    return qobject_cast<QCPBars *>(FPlottable);
}

QCPGraph *TGraphSeries::Line() const
{
    return qobject_cast<QCPGraph *>(FPlottable);
}

QCPAxis *TGraphSeries::KeyAxis() const
{
    return FPlottable ? FPlottable->keyAxis() : nullptr;
}

QCPAxis *TGraphSeries::ValueAxis() const
{
    return FPlottable ? FPlottable->valueAxis() : nullptr;
}

void TGraphSeries::SetType(bool IsBar, QCPAxis *KeyAxis, QCPAxis *ValueAxis, int PenWidth)
{
    // Points are copied out first because removePlottable deletes the plottable with its data; the
    // new one gets them back, so switching type keeps the points.
    QVector<double> keys, values;
    const int n = Count();
    keys.reserve(n);
    values.reserve(n);
    for (int i = 0; i < n; ++i) {
        keys.append(Key(i));
        values.append(Value(i));
    }
    RemoveMarks();
    if (FPlottable)
        FPlot->removePlottable(FPlottable);
    FPlottable = nullptr;

    FIsBar = IsBar;
    FPenWidth = PenWidth;
    if (IsBar) {
        auto *bars = new QCPBars(KeyAxis, ValueAxis);
        // Absolute width means FBarWidth is in pixels, not in key units.
        bars->setWidthType(QCPBars::wtAbsolute);
        bars->setWidth(FBarWidth);
        bars->setBarsGroup(FBarsGroup);
        // Bars are upright rectangles on whole pixels: smoothing their edges gains nothing
        // and costs most of the drawing of a long diary's thousands of bars.
        bars->setAntialiased(false);
        bars->setAntialiasedFill(false);
        // The copied keys come from a sorted container, so they are passed as already sorted.
        bars->setData(keys, values, true);
        FPlottable = bars;
    } else {
        auto *line = new QCPGraph(KeyAxis, ValueAxis);
        line->setLineStyle(QCPGraph::lsLine);
        line->setData(keys, values, true);
        FPlottable = line;
    }
    // Clicks never select or highlight the series.
    FPlottable->setSelectable(QCP::stNone);
    FPlottable->setName(FTitle);
    ApplyStyle();
    // A new plottable starts visible, so the stored visibility is reapplied.
    FPlottable->setVisible(FVisible);
    if (FMarksVisible)
        BuildMarks();
}

void TGraphSeries::ApplyStyle()
{
    if (!FPlottable)
        return;
    if (QCPBars *bars = Bars()) {
        // A pen width of 0 draws a one-pixel outline at any zoom.
        bars->setPen(QPen(FColor, 0));
        bars->setBrush(FColor);
    } else if (QCPGraph *line = Line()) {
        line->setPen(QPen(FColor, FPenWidth));
        // A dot on every point, so that a lone day between gaps still shows and can be clicked.
        line->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, FColor, FColor, FPenWidth + 3));
    }
}

void TGraphSeries::SetTitle(const QString &Value)
{
    FTitle = Value;
    if (FPlottable)
        FPlottable->setName(Value);
}

void TGraphSeries::SetColor(const QColor &Value)
{
    FColor = Value;
    ApplyStyle();
}

void TGraphSeries::SetVisible(bool Value)
{
    FVisible = Value;
    if (FPlottable)
        FPlottable->setVisible(Value);
    for (QCPAbstractItem *item : FMarks)
        item->setVisible(Value);
}

void TGraphSeries::SetBarWidth(double Pixels)
{
    FBarWidth = Pixels;
    // The width is stored even for a line, so a later switch to bars uses it.
    if (QCPBars *bars = Bars())
        bars->setWidth(Pixels);
}

void TGraphSeries::SetBarsGroup(QCPBarsGroup *Group)
{
    FBarsGroup = Group;
    if (QCPBars *bars = Bars())
        bars->setBarsGroup(Group);
}

void TGraphSeries::Clear()
{
    RemoveMarks();
    if (QCPBars *bars = Bars())
        bars->data()->clear();
    else if (QCPGraph *line = Line())
        line->data()->clear();
}

void TGraphSeries::SetPoints(const QVector<double> &Keys, const QVector<double> &Values)
{
    RemoveMarks();
    // Passing true skips sorting, so callers must give keys in ascending order for IndexOfKey to
    // work.
    if (QCPBars *bars = Bars())
        bars->setData(Keys, Values, true);
    else if (QCPGraph *line = Line())
        line->setData(Keys, Values, true);
    if (FMarksVisible)
        BuildMarks();
}

int TGraphSeries::Count() const
{
    return FPlottable ? FPlottable->interface1D()->dataCount() : 0;
}

double TGraphSeries::Key(int Index) const
{
    // No check here: a plottable must exist and Index must lie in 0 to Count() - 1.
    return FPlottable->interface1D()->dataMainKey(Index);
}

double TGraphSeries::Value(int Index) const
{
    return FPlottable->interface1D()->dataMainValue(Index);
}

int TGraphSeries::IndexOfKey(double Key) const
{
    if (!FPlottable || Count() == 0)
        return -1;
    // With false, findBegin gives the first point whose key is at least Key; for keys 10, 11, 13,
    // searching 12 finds 13 and returns -1, and searching 14 runs past the end and also returns
    // -1.
    const int i = FPlottable->interface1D()->findBegin(Key, false);
    return i >= 0 && i < Count() && this->Key(i) == Key ? i : -1;
}

void TGraphSeries::SetMarksVisible(bool Value)
{
    if (Value == FMarksVisible)
        return;
    FMarksVisible = Value;
    if (Value)
        BuildMarks();
    else
        RemoveMarks();
}

int TGraphSeries::MarkPointIndex(const QCPAbstractItem *Item) const
{
    const int i = FMarks.indexOf(const_cast<QCPAbstractItem *>(Item));
    // Marks are stored in pairs, line then text, so both items of a pair map to one point: items 4
    // and 5 give point 2.
    return i < 0 ? -1 : i / 2;
}

void TGraphSeries::RemoveMarks()
{
    for (QCPAbstractItem *item : FMarks)
        if (FPlot->hasItem(item))
            FPlot->removeItem(item);
    FMarks.clear();
}

void TGraphSeries::BuildMarks()
{
    RemoveMarks();
    if (!FPlottable)
        return;
    QFont font = FPlot->font();
    font.setPointSize(MarkFontSize);
    // The key axis orientation decides whether a mark is pushed along the vertical or the
    // horizontal.
    const bool keyHorizontal = KeyAxis()->orientation() == Qt::Horizontal;
    const int n = Count();
    FMarks.reserve(2 * n);
    for (int i = 0; i < n; ++i) {
        const double value = Value(i);
        // The mark stands beyond the end of the bar: above (or below a negative bar), or to
        // the right (left) when the values run across.
        const int away = value < 0 ? -MarkArrowLength : MarkArrowLength;
        auto *arrow = new QCPItemLine(FPlot);
        arrow->start->setAxes(KeyAxis(), ValueAxis());
        arrow->start->setCoords(Key(i), value);
        arrow->end->setType(QCPItemPosition::ptAbsolute);
        // The end is a pixel offset from the start anchor, so the mark keeps its distance from the
        // point when the axes zoom.
        arrow->end->setParentAnchor(arrow->start);
        if (keyHorizontal)
            arrow->end->setCoords(0, -away);
        else
            arrow->end->setCoords(away, 0);
        arrow->setPen(QPen(Qt::gray, 0));
        arrow->setSelectable(false);

        auto *label = new QCPItemText(FPlot);
        label->position->setType(QCPItemPosition::ptAbsolute);
        label->position->setParentAnchor(arrow->end);
        label->position->setCoords(0, 0);
        // For a positive value the text's bottom centre sits on the line's end, so the text stands
        // above the point; a negative value hangs it below.
        if (keyHorizontal)
            label->setPositionAlignment(Qt::AlignHCenter | (value < 0 ? Qt::AlignTop : Qt::AlignBottom));
        else
            label->setPositionAlignment(Qt::AlignVCenter | (value < 0 ? Qt::AlignRight : Qt::AlignLeft));
        label->setText(FloatToStr(value));
        label->setFont(font);
        label->setColor(Qt::black);
        label->setBrush(Qt::white);
        label->setPen(QPen(Qt::gray, 0));
        label->setPadding(QMargins(MarkMargin, 0, MarkMargin, 0));
        label->setSelectable(false);

        arrow->setVisible(FVisible);
        label->setVisible(FVisible);
        FMarks.append(arrow);
        FMarks.append(label);
    }
}
