#pragma once
// One drawn series of a graph window: bars or a line of dated values on a key (date) axis and
// a value axis, with marks that show each point's value. Changing the type replaces the
// plottable but keeps the points, the colour, the visibility and the marks, as a chart's
// series type change does.
#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVector>
#include <qcustomplot.h>

class TGraphSeries
{
public:
    explicit TGraphSeries(QCustomPlot *Plot);
    ~TGraphSeries();
    TGraphSeries(const TGraphSeries &) = delete;
    TGraphSeries &operator=(const TGraphSeries &) = delete;

    // Bars (pen width 0) or a line with the given pen width, the keys on KeyAxis.
    void SetType(bool IsBar, QCPAxis *KeyAxis, QCPAxis *ValueAxis, int PenWidth);
    bool IsBar() const { return FIsBar; }
    QCPAbstractPlottable *Plottable() const { return FPlottable; }
    QCPBars *Bars() const;
    QCPGraph *Line() const;
    QCPAxis *KeyAxis() const;
    QCPAxis *ValueAxis() const;

    // The series' title (category and data item); kept across type changes.
    QString Title() const { return FTitle; }
    void SetTitle(const QString &Value);
    QColor Color() const { return FColor; }
    void SetColor(const QColor &Value);
    bool IsVisible() const { return FVisible; }
    void SetVisible(bool Value);
    // Bar width in pixels (bars only; a line ignores it).
    double BarWidth() const { return FBarWidth; }
    void SetBarWidth(double Pixels);
    // Bars of a group stand side by side; nullptr takes the series out of its group.
    void SetBarsGroup(QCPBarsGroup *Group);

    void Clear();
    // Replaces the points; Keys ascending.
    void SetPoints(const QVector<double> &Keys, const QVector<double> &Values);
    int Count() const;
    double Key(int Index) const;
    double Value(int Index) const;
    // The index of the point nearest to Key, or -1 when no point has exactly that key.
    int IndexOfKey(double Key) const;

    // Marks: a label with the value beside each point, hidden at first.
    bool MarksVisible() const { return FMarksVisible; }
    void SetMarksVisible(bool Value);
    int MarkCount() const { return FMarks.size(); }
    // The point a mark item stands for, or -1 when the item is none of this series' marks.
    int MarkPointIndex(const QCPAbstractItem *Item) const;

private:
    void RemoveMarks();
    void BuildMarks();
    void ApplyStyle();

    // The plot owns the plottable and the items; a series outliving it leaves them alone.
    QPointer<QCustomPlot> FPlot;
    QCPAbstractPlottable *FPlottable = nullptr;
    bool FIsBar = true;
    int FPenWidth = 0;
    QColor FColor = Qt::blue;
    QString FTitle;
    bool FVisible = true;
    double FBarWidth = 10;
    QCPBarsGroup *FBarsGroup = nullptr;
    bool FMarksVisible = false;
    // Arrow and label of each mark, in point order.
    QList<QCPAbstractItem *> FMarks;
};
