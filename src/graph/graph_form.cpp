/*
 * Draws one category's values per day as bars or a line in a docked form, with the dates on the
 * left axis or along the bottom as the category's graph settings choose. SetGraphData is the
 * single path from data to picture: it applies the category's graph info, picks the series type,
 * runs the calculation object, fills the series and then sizes both axes. The chart's afterLayout
 * signal runs AdjustBarWidth and FitDateTicks, since both depend on the plot's pixel size, and
 * FitDateTicks asks for one more replot when the tick count changes. Clicks, double clicks and the
 * category box report to the main window through posted messages.
 */
#include "graph/graph_form.h"

#include "widgets/messages.h"
#include "widgets/standard_icon.h"
#include "dialogs/category_settings_opener.h"
#include "graph/date_axis_ticker.h"
#include "graph/graph_series.h"
#include "model/category_info.h"
#include "model/color.h"
#include "model/day_data.h"
#include "model/num_text.h"
#include "model/shown_text.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <qcustomplot.h>

#include "widgets/plot.h"

#include <cmath>
#include <limits>

// Pixels per day along the date axis, truncated, less 2, then 55 % of that rounded to even: 400 px
// with 2..98 % and 10 units gives trunc(38.4) = 38, then 36 * 0.55 = 19.8, so 20; a share of 32
// gives exactly 16.5, which rounds to 16.
int AutoBarWidth(int Length, double StartPercent, double EndPercent, int Units)
{
    const double share = std::trunc(Length * (EndPercent - StartPercent) / 100.0 / Units);
    // 55/100 rather than 0.55: the product of a binary 0.55 misses the exact halves that are
    // meant to round to even.
    return int(std::nearbyint((share - 2) * 55 / 100.0));
}

// Bars are never thinner than 3 px nor wider than 100 px, whatever the automatic width or the
// settings give.
int LimitBarWidth(double Width)
{
    return int(qBound(3.0, Width, 100.0));
}

TGraphForm::TGraphForm(QWidget *Parent) : TGraphForm(QStringLiteral("GraphForm"), tr("日グラフ"), Parent)
{
}

TGraphForm::TGraphForm(const QString &Name, const QString &Caption, QWidget *Parent)
    : TDockingForm(Name, Caption, Parent)
{
    // The whole widget tree and its connections exist once construction ends; the chart stays
    // empty until the form is shown with data.
    Build();
}

TGraphForm::~TGraphForm() = default;

void TGraphForm::Build()
{
    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *panel = new QWidget(content);
    panel->setObjectName(QStringLiteral("Panel1"));
    FPanelLayout = new QHBoxLayout(panel);
    FPanelLayout->setContentsMargins(2, 2, 2, 2);
    FPanelLayout->setSpacing(2);
    FCategoryCombo = new QComboBox(panel);
    FCategoryCombo->setObjectName(QStringLiteral("CategoryCombo"));
    FCategoryCombo->setMaxVisibleItems(15);
    FCategoryCombo->setPlaceholderText(tr("カテゴリ"));
    FCategoryCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    FCategoryCombo->setMinimumContentsLength(6);
    FPanelLayout->addWidget(FCategoryCombo, 1);

    FGraphSetItem = new QAction(StandardIcon(this, QStyle::SP_FileDialogDetailedView), tr("グラフ設定"), this);
    FGraphSetItem->setObjectName(QStringLiteral("GraphSetItem"));
    FGraphSetItem->setToolTip(tr("グラフ設定"));
    connect(FGraphSetItem, &QAction::triggered, this, [this] { GraphSetItemExecute(); });
    FToolBar2 = new QToolBar(panel);
    FToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    FToolBar2->setIconSize(QSize(16, 16));
    FToolBar2->addAction(FGraphSetItem);
    FToolBar2->widgetForAction(FGraphSetItem)->setObjectName(QStringLiteral("EditCategoryBtn"));
    FPanelLayout->addWidget(FToolBar2);

    FChart = new TPlot(content);
    FChart->setObjectName(QStringLiteral("Chart"));
    FChart->setMinimumSize(120, 80);
    FChart->legend->setVisible(false);
    // No zooming or panning: the range is the settings' business.
    FChart->setInteractions(QCP::Interactions());
    FChart->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(panel);
    layout->addWidget(FChart, 1);
    setWidget(content);

    FCopyItem = new QAction(tr("データをクリップボードにコピー(&C)"), this);
    FCopyItem->setObjectName(QStringLiteral("CopyItem"));
    FCopyItem->setToolTip(tr("データをクリップボードにコピー"));
    connect(FCopyItem, &QAction::triggered, this, [this] { CopyItemExecute(); });
    FImageCopyItem = new QAction(tr("画像をクリップボードにコピー(&I)"), this);
    FImageCopyItem->setObjectName(QStringLiteral("ImageCopyItem"));
    FImageCopyItem->setToolTip(tr("画像をクリップボードにコピー"));
    connect(FImageCopyItem, &QAction::triggered, this, [this] { ImageCopyItemExecute(); });
    FPopupMenu = new QMenu(this);
    FPopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    FPopupMenu->addAction(FCopyItem);
    FPopupMenu->addAction(FImageCopyItem);
    connect(FChart, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &Pos) { FPopupMenu->popup(FChart->mapToGlobal(Pos)); });

    // The tickers are kept in shared pointers because QCustomPlot axes take their tickers that
    // way, and SetDateAxis hands them to whichever axis carries each role.
    FDateTicker = QSharedPointer<TDateAxisTicker>::create();
    // A screen reader reads each bar's date as the date axis labels it.
    static_cast<TPlot *>(FChart)->SetKeyText([this](double Key) { return TDateAxisTicker::FormatDate(Key, FDateTicker->LabelFormat()); });
    FValueTicker = QSharedPointer<QCPAxisTicker>::create();
    FSeries = std::make_unique<TGraphSeries>(FChart);
    // Horizontal bars with the dates running down the left axis, as a new category shows them.
    SetDateAxis(FChart->yAxis, FChart->xAxis);
    FSeries->SetType(true, FChart->yAxis, FChart->xAxis, 0);

    connect(FCategoryCombo, qOverload<int>(&QComboBox::activated), this,
            [this](int Index) { CategoryComboSelect(Index); });
    // Points are found under the mouse among the series only: the chart's own click signals
    // give a point lying on an axis line to the axis.
    connect(FChart, &QCustomPlot::mousePress, this, [this](QMouseEvent *Event) {
        FPressPos = Event->position();
        FPressButton = Event->button();
    });
    connect(FChart, &QCustomPlot::mouseRelease, this, &TGraphForm::ChartMouseRelease);
    connect(FChart, &QCustomPlot::mouseDoubleClick, this, &TGraphForm::ChartDoubleClick);
    connect(FChart, &QCustomPlot::mouseMove, this, &TGraphForm::ChartMouseMove);
    // The bar width and the date labels depend on the plot's size, known once it is laid out.
    connect(FChart, &QCustomPlot::afterLayout, this, [this] {
        AdjustBarWidth();
        FitDateTicks();
    });
}

// The box shows display text; this returns the text as the diary stores it.
QString TGraphForm::Category() const
{
    return StoredCategoryText(FCategoryCombo->currentText());
}

bool TGraphForm::HasCategory() const
{
    // An index of -1 means no category, as ClearCategory and a failed lookup in WriteCategory
    // leave it.
    return FCategoryCombo->currentIndex() >= 0;
}

void TGraphForm::WriteCategory(const QString &Value)
{
    // When the shown text is not in the box, findText gives -1, the box goes empty and
    // SetGraphData draws nothing.
    FCategoryType = GetCategoryType(Value);
    {
        // No signal from the box fires while the index is set from code, so only the recomputation
        // below runs.
        const QSignalBlocker blocker(FCategoryCombo);
        FCategoryCombo->setCurrentIndex(FCategoryCombo->findText(ShownCategoryText(Value), Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
    SetGraphData();
}

void TGraphForm::RefreshHook()
{
    SetGraphData();
}

void TGraphForm::showEvent(QShowEvent *Event)
{
    TDockingForm::showEvent(Event);
    // SetGraphData does nothing while the form is hidden, so the data is computed here once it
    // becomes visible.
    SetGraphData();
}

TGraphCalcData &TGraphForm::CalcData()
{
    // Made on first use by CreateCalcData and kept for the form's life, so each recomputation
    // reuses the same object.
    if (!FGraphCalcData)
        FGraphCalcData = CreateCalcData();
    return *FGraphCalcData;
}

int TGraphForm::SettingsPageIndex() const
{
    return cpDayGraph;
}

std::unique_ptr<TGraphCalcData> TGraphForm::CreateCalcData() const
{
    return std::make_unique<TGraphCalcDayData>();
}

TGraphInfo *TGraphForm::GetGraphInfo(const TCategoryInfo &Info) const
{
    return Info.GraphInfo();
}

QList<TGraphSeries *> TGraphForm::AllSeries() const
{
    return {FSeries.get()};
}

void TGraphForm::SetGraphData()
{
    // Returns early while hidden or without data, leaving the last drawing in place.
    if (!isVisible() || !FDayDataList || FDayDataList->IsEmpty() || !FCategoryInfoList)
        return;
    TCategoryInfo *info = FCategoryInfoList->GetCategoryItems(FCategoryType);
    if (!info)
        return;
    // Every record of a built-in kind shows the kind's indication kind and units.
    if (info->Category() != ctUserCategory)
        FDayDataList->SetCategoryInfo(*info);
    // ApplyGraphInfo must come before SelectSeriesType, which reads the settings and the axis
    // roles it sets.
    ApplyGraphInfo(*info);
    Clear();
    SelectSeriesType();
    // Without a chosen category there is nothing to draw (an empty box text would otherwise
    // name the user category without a name).
    if (HasCategory()) {
        TGraphCalcData &calc = CalcData();
        calc.SetDayDataList(FDayDataList);
        calc.SetCategoryInfoList(FCategoryInfoList);
        calc.SetCategory(FCategoryCombo->currentText());
        calc.Calc();
        FillSeries();
    }
    // The axes are formatted after the series are filled, since an automatic date range is read
    // from the series' keys.
    FormatAxes();
    ReplotSoon(FChart);
}

void TGraphForm::Clear()
{
    for (TGraphSeries *series : AllSeries())
        series->Clear();
    ReplotSoon(FChart);
}

void TGraphForm::ClearCategory()
{
    {
        const QSignalBlocker blocker(FCategoryCombo);
        FCategoryCombo->setCurrentIndex(-1);
    }
    Clear();
}

void TGraphForm::SetDateAxis(QCPAxis *Date, QCPAxis *Value)
{
    FDateAxis = Date;
    FValueAxis = Value;
    // Each ticker follows its role, so swapping the axes also swaps the tickers.
    Date->setTicker(FDateTicker);
    Value->setTicker(FValueTicker);
}

void TGraphForm::ApplyGraphInfo(const TCategoryInfo &Info)
{
    // The graph info is used without a null check; the value-axis title comes from RecordAxisTitle
    // by indication kind and stays blank when the kind is out of range.
    const TGraphInfo *gi = GetGraphInfo(Info);
    SetShownGraphInfo(*gi);
    FSeries->SetColor(ColorToQColor(gi->SeriesColor()));
    if (gi->IsYAxisDate())
        SetDateAxis(FChart->yAxis, FChart->xAxis);
    else
        SetDateAxis(FChart->xAxis, FChart->yAxis);
    SetDateAxisRange(*gi);
    FDateAxis->setLabel(QString());
    const int kind = Info.IndicationKind();
    FValueAxis->setLabel(kind >= 0 && kind < gi->RecordAxisTitle.size() ? ShownText(gi->RecordAxisTitle[kind]) : QString());
}

void TGraphForm::SetDateAxisRange(const TGraphInfo &Info)
{
    switch (Info.DayAxisKind()) {
    case daTerm:
        FIsDateAuto = false;
        // A term of 30 shows Today() - 30 through Today().
        FDateMax = Today();
        FDateMin = FDateMax - Info.AxisTerm();
        break;
    case daDate:
        FIsDateAuto = false;
        FDateMin = Info.StartDate();
        FDateMax = Info.EndDate();
        break;
    case daAll:
        // The automatic range is found later by FindAutoDateRange, once the series hold their
        // points.
        FIsDateAuto = true;
        break;
    }
}

void TGraphForm::SelectSeriesType()
{
    const bool bar = FShown.IsBarSeries();
    // Bars take no line width, so 0 is passed for them.
    FSeries->SetType(bar, FDateAxis, FValueAxis, bar ? 0 : FShown.LineSeriesWidth());
}

void TGraphForm::FillSeries()
{
    FillSeriesFrom(*FSeries, CalcData(), FShown.DayAxisKind());
}

void TGraphForm::FillSeriesFrom(TGraphSeries &Series, const TGraphCalcData &Calc, TDayAxisType Kind)
{
    // A date axis that follows the data shows every point; a fixed one only those within it.
    const bool all = Kind == daAll || FIsDateAuto;
    const int n = Calc.DataCount();
    QVector<double> keys, values;
    keys.reserve(n);
    values.reserve(n);
    for (int i = 0; i < n; ++i) {
        const TDateTime t = Calc.GetTime(i);
        // Both ends count: a point on FDateMin or FDateMax is shown.
        if (all || (t >= FDateMin && t <= FDateMax)) {
            keys.append(t);
            values.append(double(Calc.GetData(i)));
        }
    }
    Series.SetPoints(keys, values);
}

void TGraphForm::FindAutoDateRange(const QList<TGraphSeries *> &Series)
{
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    for (const TGraphSeries *s : Series) {
        if (!s->IsVisible() || s->Count() == 0)
            continue;
        // Points are kept in key order.
        lo = qMin(lo, s->Key(0));
        hi = qMax(hi, s->Key(s->Count() - 1));
    }
    // Without any visible point the range shrinks to today alone.
    if (lo > hi)
        lo = hi = Today();
    FDateMin = lo;
    FDateMax = hi;
}

void TGraphForm::ApplyDateAxisView(bool BarsOnDateAxis)
{
    // qMin and qMax keep a range entered backwards working.
    double lo = qMin(FDateMin, FDateMax);
    double hi = qMax(FDateMin, FDateMax);
    // Fixed ranges leave 2 % free at both ends so that the first and last bars are whole; a
    // range that follows the data gets half a unit of room instead, so that its first and
    // last points stand inside the plot rather than on its edge.
    FDateStart = BarsOnDateAxis && !FIsDateAuto ? 2 : 0;
    FDateEnd = BarsOnDateAxis && !FIsDateAuto ? 98 : 100;
    if (FIsDateAuto) {
        // With no fixed range, the range is widened by half a unit at each end.
        lo -= UnitDays() / 2;
        hi += UnitDays() / 2;
    } else if (hi == lo) {
        // A fixed single-day range is widened to one day so that the axis span is never zero.
        lo -= 0.5;
        hi += 0.5;
    }
    const double span = hi - lo;
    const double share = FDateEnd - FDateStart;
    // With bars on a fixed range 100..130, span 30 and share 96 give 100 - 30 * 2 / 96 = 99.375 to
    // 130.625.
    FDateAxis->setRange(lo - span * FDateStart / share, hi + span * (100 - FDateEnd) / share);
}

void TGraphForm::SetValueAxisRange(QCPAxis *Axis, const TGraphSeries &Series, bool IsAuto, double Min, double Max)
{
    // Manual limits apply only when Max exceeds Min; otherwise the range is fitted as if
    // automatic.
    if (!IsAuto && Max > Min) {
        Axis->setRange(Min, Max);
        return;
    }
    // Fitted to the points, bars from 0, with a little room beyond the outermost values.
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    for (int i = 0; i < Series.Count(); ++i) {
        lo = qMin(lo, Series.Value(i));
        hi = qMax(hi, Series.Value(i));
    }
    if (lo > hi) {
        // An empty series still gets a usable range of 0 to 1.
        Axis->setRange(0, 1);
        return;
    }
    if (Series.IsBar()) {
        lo = qMin(lo, 0.0);
        hi = qMax(hi, 0.0);
    }
    if (hi == lo) {
        // All values equal: line values all 5 give 4.5 to 5.5, all zero gives -1 to 1.
        const double room = lo == 0 ? 1 : std::abs(lo) * 0.1;
        lo -= room;
        hi += room;
    } else {
        // Shown marks stand beyond the outermost points and need more room.
        const double room = (hi - lo) * (Series.MarksVisible() ? 0.15 : 0.05);
        // A bar range touching zero keeps its zero edge, so bars 0..40 without marks become 0..42.
        if (!(Series.IsBar() && lo == 0))
            lo -= room;
        if (!(Series.IsBar() && hi == 0))
            hi += room;
    }
    Axis->setRange(lo, hi);
}

void TGraphForm::FormatAxes()
{
    if (FIsDateAuto)
        FindAutoDateRange(AllSeries());
    FDateTicker->SetUnit(TDateAxisTicker::duDay);
    // Spans over a year switch to year/month labels, and the ticker then steps by months instead
    // of days.
    FDateTicker->SetLabelFormat(FDateMax - FDateMin > 365 ? TDateAxisTicker::lfYearMonthShort
                                                          : TDateAxisTicker::lfMonthDay);
    // The left axis runs from top to bottom when it carries the dates.
    FChart->yAxis->setRangeReversed(FDateAxis == FChart->yAxis);
    FChart->xAxis->setRangeReversed(false);
    SetValueAxisRange(FValueAxis, *FSeries, FShown.IsAutoRecordAxis(), double(FShown.RecordAxisMin()),
                      double(FShown.RecordAxisMax()));
    ApplyDateAxisView(FSeries->IsBar());
}

int TGraphForm::VisibleUnitCount() const
{
    // Counts whole units across the range, not points: 30 days with a unit of 1 gives 30.
    return int(std::trunc((FDateMax - FDateMin) / UnitDays()));
}

void TGraphForm::AdjustBarWidth()
{
    TGraphSeries &series = *FSeries;
    if (!series.IsBar())
        return;
    // A nonzero width from the settings overrides the automatic width.
    if (FShown.BarSeriesWidth() != 0) {
        series.SetBarWidth(FShown.BarSeriesWidth());
        return;
    }
    const QRect plot = FDateAxis->axisRect()->rect();
    const int length = FDateAxis->orientation() == Qt::Vertical ? plot.height() : plot.width();
    const int n = VisibleUnitCount();
    // A range shorter than one unit keeps the current width rather than dividing by zero.
    const double width = n > 0 ? AutoBarWidth(length, FDateStart, FDateEnd, n) : series.BarWidth();
    series.SetBarWidth(LimitBarWidth(width));
}

void TGraphForm::FitDateTicks()
{
    const bool horizontal = FDateAxis->orientation() == Qt::Horizontal;
    const QRect plot = FDateAxis->axisRect()->rect();
    const QFontMetrics metrics(FDateAxis->tickLabelFont());
    const int extent = horizontal
                           ? metrics.horizontalAdvance(TDateAxisTicker::WidestLabel(FDateTicker->LabelFormat())) + 16
                           : metrics.height() + 6;
    // A 300 px tall plot with 14 px labels gives an extent of 20, so 15 ticks.
    const int count = qMax(1, (horizontal ? plot.width() : plot.height()) / qMax(1, extent));
    // Replotting only on a change keeps afterLayout from starting an endless chain of replots.
    if (count != FDateTicker->tickCount()) {
        FDateTicker->setTickCount(count);
        // This drawing still uses the old spacing; the next one, right after, the new one.
        ReplotSoon(FChart);
    }
}

QObject *TGraphForm::MessageTarget() const
{
    if (FMessageTarget)
        return FMessageTarget.data();
    // Without an explicit target, messages go to the top-level window; with no parent there is
    // none and PostToMain does nothing.
    return parentWidget() ? parentWidget()->window() : nullptr;
}

void TGraphForm::PostToMain(int Msg, qint64 WParam)
{
    if (QObject *target = MessageTarget())
        PostWindowMessage(target, Msg, WParam);
}

void TGraphForm::SeriesClick(TGraphSeries &Series, int Index)
{
    // The point's key is cut to its whole day before the main window is told to select it.
    PostToMain(WM_SELECT_DAY, qint64(std::trunc(Series.Key(Index))));
}

void TGraphForm::CategoryComboSelect(int Index)
{
    if (Index < 0)
        return;
    FCategoryType = GetCategoryType(FCategoryCombo->itemText(Index));
    // The graph is recomputed before the main window hears of the new category.
    SetGraphData();
    PostToMain(WM_CATEGORY_SELECTED, FCategoryType);
}

void TGraphForm::GraphSetItemExecute()
{
    TCategoryInfo *info = FCategoryInfoList ? FCategoryInfoList->GetCategoryItems(FCategoryType) : nullptr;
    // Nothing changes when the category is unknown or the settings dialog returns false.
    if (!info || !OpenCategorySettings(this, info, SettingsPageIndex()))
        return;
    // The records show the kind's new indication kind and units; the main window marks the
    // diary changed and has every graph recompute.
    if (FDayDataList)
        FDayDataList->SetCategoryInfo(*info);
    PostToMain(WM_DATA_CHANGED);
}

TGraphSeries *TGraphForm::SeriesAt(const QPointF &Pos, int &Index) const
{
    int dataIndex = -1;
    if (QCPAbstractPlottable *hit = FChart->plottableAt(Pos, false, &dataIndex))
        for (TGraphSeries *series : AllSeries())
            if (series->Plottable() == hit && series->IsVisible() && dataIndex >= 0 && dataIndex < series->Count()) {
                Index = dataIndex;
                return series;
            }
    // A mark stands for its point.
    if (QCPAbstractItem *item = FChart->itemAt(Pos, false))
        for (TGraphSeries *series : AllSeries()) {
            const int i = series->MarkPointIndex(item);
            if (i >= 0 && series->IsVisible()) {
                Index = i;
                return series;
            }
        }
    return nullptr;
}

void TGraphForm::ChartMouseRelease(QMouseEvent *Event)
{
    // A click: pressed and released with the left button at (nearly) the same place.
    if (Event->button() != Qt::LeftButton || FPressButton != Qt::LeftButton ||
        (Event->position() - FPressPos).manhattanLength() > 4)
        return;
    // Resetting the button stops a second release without a press from counting as another click.
    FPressButton = Qt::NoButton;
    int index = -1;
    if (TGraphSeries *series = SeriesAt(Event->position(), index))
        SeriesClick(*series, index);
}

void TGraphForm::ChartDoubleClick(QMouseEvent *Event)
{
    if (Event->button() != Qt::LeftButton)
        return;
    int index = -1;
    if (TGraphSeries *series = SeriesAt(Event->position(), index)) {
        series->SetMarksVisible(!series->MarksVisible());
        // The axes are redone because shown marks need 15 % room on the value axis instead of 5 %.
        FormatAxes();
        ReplotSoon(FChart);
    }
}

void TGraphForm::ChartMouseMove(QMouseEvent *Event)
{
    int index = -1;
    // A pointing hand over any point tells that a click will select its day.
    FChart->setCursor(SeriesAt(Event->position(), index) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

QString TGraphForm::DataText() const
{
    // Tab-separated rows with CRLF line ends, one per point within the date range; after an
    // automatic range that is every point.
    QString text = tr("日\t記録\r\n");
    const TGraphSeries &series = *FSeries;
    for (int i = 0; i < series.Count(); ++i) {
        const double key = series.Key(i);
        if (key >= FDateMin && key <= FDateMax)
            text += DateTimeToStr(key) + QLatin1Char('\t') + FloatToStr(series.Value(i)) + QStringLiteral("\r\n");
    }
    return text;
}

void TGraphForm::CopyItemExecute()
{
    QApplication::clipboard()->setText(DataText());
}

void TGraphForm::ImageCopyItemExecute()
{
    // The chart is copied as drawn, at its current size.
    QApplication::clipboard()->setPixmap(FChart->toPixmap());
}
