/*
 * Drives a chart of two day series. The constructor adds a second row of category and data boxes
 * with its own settings action, moves the legend into a row above the plot, and puts the second
 * series on the right axis. Choosing a category only refills that pair's data box. Choosing a data
 * item, accepting the settings dialog or pressing Delete in a pair runs SetGraphData. SetGraphData
 * applies both settings, sets each series' type, and then computes each shown pair in turn through
 * the one shared calculation object. Each series is filled straight after its own Calc, before the
 * formatting, legend and replot steps.
 */
#include "graph/multi_graph_form.h"

#include "widgets/messages.h"
#include "widgets/standard_icon.h"
#include "graph/date_axis_ticker.h"
#include "graph/graph_info_set_dialog.h"
#include "graph/graph_series.h"
#include "model/act_data.h"
#include "model/category_info.h"
#include "model/color.h"
#include "model/day_data.h"
#include "model/num_text.h"
#include "model/record_data.h"
#include "model/shown_text.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolBar>
#include <qcustomplot.h>

#include "widgets/plot.h"

#include <cmath>

namespace {

// The placeholder shows the hint whenever the box has no current entry (index -1), which is how an
// empty pair looks.
QComboBox *MakeBox(QWidget *Parent, const char *Name, const QString &Hint)
{
    auto *box = new QComboBox(Parent);
    box->setObjectName(QString::fromLatin1(Name));
    box->setMaxVisibleItems(15);
    box->setPlaceholderText(Hint);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(4);
    return box;
}

void SelectText(QComboBox *Box, const QString &Text)
{
    const QSignalBlocker blocker(Box);
    // findText gives -1 when the text has no entry, which leaves the box with no selection; the
    // blocker keeps this programmatic change from emitting change signals.
    Box->setCurrentIndex(Box->findText(Text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void SelectIndex(QComboBox *Box, int Index)
{
    const QSignalBlocker blocker(Box);
    // An index outside the box, such as a stored kind beyond the number of data items, becomes -1
    // instead.
    Box->setCurrentIndex(Index >= 0 && Index < Box->count() ? Index : -1);
}

} // namespace

TMultiGraphForm::TMultiGraphForm(QWidget *Parent)
    : TGraphForm(QStringLiteral("MultiGraphForm"), tr("グラフ（2データ）"), Parent)
{
    // The first pair's boxes share the base class's panel; the data box is inserted directly after
    // the category box with stretch 1.
    QWidget *panel = CategoryCombo()->parentWidget();
    FRecordCombo = MakeBox(panel, "RecordCombo", tr("データ"));
    FPanelLayout->insertWidget(FPanelLayout->indexOf(CategoryCombo()) + 1, FRecordCombo, 1);
    // The second series' boxes on a row of their own below the first's, so that the window
    // stays narrow enough to dock beside the day pane.
    auto *panel2 = new QWidget(panel->parentWidget());
    panel2->setObjectName(QStringLiteral("Panel2"));
    auto *row2 = new QHBoxLayout(panel2);
    row2->setContentsMargins(2, 0, 2, 2);
    row2->setSpacing(2);
    // The second row is placed below the first only when the panel's parent uses a box layout.
    if (auto *column = qobject_cast<QBoxLayout *>(panel->parentWidget()->layout()))
        column->insertWidget(column->indexOf(panel) + 1, panel2);
    FCategoryCombo2 = MakeBox(panel2, "CategoryCombo2", tr("カテゴリ"));
    FRecordCombo2 = MakeBox(panel2, "RecordCombo2", tr("データ"));
    row2->addWidget(FCategoryCombo2, 1);
    row2->addWidget(FRecordCombo2, 1);
    FGraphSetItem2 = new QAction(StandardIcon(this, QStyle::SP_FileDialogDetailedView), tr("グラフ設定"), this);
    FGraphSetItem2->setObjectName(QStringLiteral("GraphSetItem2"));
    FGraphSetItem2->setToolTip(tr("グラフ設定"));
    auto *toolBar1 = new QToolBar(panel2);
    toolBar1->setObjectName(QStringLiteral("ToolBar1"));
    toolBar1->setIconSize(QSize(16, 16));
    toolBar1->addAction(FGraphSetItem2);
    toolBar1->widgetForAction(FGraphSetItem2)->setObjectName(QStringLiteral("EditCategoryBtn2"));
    row2->addWidget(toolBar1);
    // This window edits its own two graph settings with the graph settings dialog.
    GraphSetItem()->setEnabled(true);
    // The second settings are edited with IsDateAxisSet false, because the date axis is taken from
    // the first settings.
    connect(FGraphSetItem2, &QAction::triggered, this, [this] { EditGraphInfo(FGraphInfoData2, false); });

    connect(FCategoryCombo2, qOverload<int>(&QComboBox::activated), this,
            [this](int Index) { CategoryCombo2Select(Index); });
    connect(FRecordCombo, qOverload<int>(&QComboBox::activated), this, [this](int Index) { RecordComboSelect(Index); });
    connect(FRecordCombo2, qOverload<int>(&QComboBox::activated), this, [this](int Index) { RecordComboSelect(Index); });
    // The filter lets eventFilter see a Delete key press in any of the four boxes.
    for (QComboBox *box : {CategoryCombo(), FRecordCombo, FCategoryCombo2, FRecordCombo2})
        box->installEventFilter(this);

    // The legend in a row of its own above the plot, the series side by side, so that it
    // never hides a point.
    QCPLegend *legend = FChart->legend;
    // take removes the legend from the axis rect's inset layout before addElement puts it into the
    // new top row; the tiny stretch factor gives that row almost none of the spare height.
    FChart->axisRect()->insetLayout()->take(legend);
    FChart->plotLayout()->insertRow(0);
    FChart->plotLayout()->addElement(0, 0, legend);
    FChart->plotLayout()->setRowStretchFactor(0, 0.001);
    // Columns-first fill lays the legend items out across the row, so that the two series names
    // stand side by side.
    legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
    legend->setBorderPen(Qt::NoPen);
    legend->setBrush(Qt::NoBrush);
    legend->setFont(FChart->xAxis->tickLabelFont());
    legend->setIconSize(16, 10);
    legend->setMargins(QMargins(4, 2, 4, 0));
    legend->setVisible(false);

    // The second series on the right axis, which draws no grid lines of its own.
    FChart->yAxis2->setVisible(true);
    FChart->yAxis2->grid()->setVisible(false);
    FChart->yAxis2->setTicker(FValueTicker);
    // The bars group is created with the chart as its parent; absolute spacing 0 makes grouped
    // bars touch.
    FBarsGroup = new QCPBarsGroup(FChart);
    FBarsGroup->setSpacingType(QCPBarsGroup::stAbsolute);
    FBarsGroup->setSpacing(0);
    FSeries2 = std::make_unique<TGraphSeries>(FChart);
    // Both series are lines until settings say otherwise; the dates run along the bottom.
    SetDateAxis(FChart->xAxis, FChart->yAxis);
    // Both series start as hidden lines of width 2 on the shared date axis; SetGraphData later
    // sets their real type, visibility and colour.
    FSeries->SetType(false, FChart->xAxis, FChart->yAxis, 2);
    FSeries2->SetType(false, FChart->xAxis, FChart->yAxis2, 2);
    FSeries->SetVisible(false);
    FSeries2->SetVisible(false);
}

TMultiGraphForm::~TMultiGraphForm() = default;

QList<TGraphSeries *> TMultiGraphForm::AllSeries() const
{
    // The first series, on the left axis, always comes first, so the legend lists it first.
    return {FSeries.get(), FSeries2.get()};
}

QString TMultiGraphForm::Category2() const
{
    return StoredCategoryText(FCategoryCombo2->currentText());
}

void TMultiGraphForm::WriteCategory(const QString &Value)
{
    // Nothing is recomputed here, and FillRecordCombo leaves the data box unselected until
    // SetRecordKind runs.
    FCategoryType = GetCategoryType(Value);
    SelectText(CategoryCombo(), ShownCategoryText(Value));
    FillPairRecordCombo(CategoryCombo(), FRecordCombo);
}

void TMultiGraphForm::SetCategory2(const QString &Value)
{
    FCategoryType2 = GetCategoryType(Value);
    SelectText(FCategoryCombo2, ShownCategoryText(Value));
    FillPairRecordCombo(FCategoryCombo2, FRecordCombo2);
}

void TMultiGraphForm::FillPairRecordCombo(QComboBox *Category, QComboBox *Record)
{
    // A box without a category offers no data items.
    if (Category->currentIndex() >= 0) {
        FillRecordCombo(Record, Category->currentText());
        return;
    }
    const QSignalBlocker blocker(Record);
    Record->clear();
}

int TMultiGraphForm::RecordKind() const
{
    return FRecordCombo->currentIndex();
}

void TMultiGraphForm::SetRecordKind(int Value)
{
    SelectIndex(FRecordCombo, Value);
}

int TMultiGraphForm::RecordKind2() const
{
    return FRecordCombo2->currentIndex();
}

void TMultiGraphForm::SetRecordKind2(int Value)
{
    SelectIndex(FRecordCombo2, Value);
}

void TMultiGraphForm::FillRecordCombo(QComboBox *Box, const QString &Category)
{
    const std::unique_ptr<TActData> act(CreateActData(GetCategoryType(Category)));
    const QSignalBlocker blocker(Box);
    Box->clear();
    const TRecordData *record = act->RecordData();
    for (int i = 0; i < record->RecordNumber(); ++i)
        Box->addItem(ShownText(record->ViewTitleFor(i)));
    Box->setCurrentIndex(-1);
}

bool TMultiGraphForm::IsPairShown(int Pair) const
{
    // Pair 1 means the first boxes; any other value is read as the second pair. A pair counts as
    // shown only when both of its boxes have a selection.
    return Pair == 1 ? CategoryCombo()->currentIndex() >= 0 && FRecordCombo->currentIndex() >= 0
                     : FCategoryCombo2->currentIndex() >= 0 && FRecordCombo2->currentIndex() >= 0;
}

QString TMultiGraphForm::AxisTitle(TCategoryType Type, int Kind) const
{
    const TCategoryInfo *info = FCategoryInfoList ? FCategoryInfoList->GetCategoryItems(Type) : nullptr;
    // An empty title is returned when there is no category list, no info for the type, or Kind
    // lies outside the axis titles. For example, Kind -1 means no data item is chosen.
    if (!info || Kind < 0 || Kind >= info->GraphInfo()->RecordAxisTitle.size())
        return QString();
    return ShownText(info->GraphInfo()->RecordAxisTitle[Kind]);
}

void TMultiGraphForm::ApplyGraphInfo(const TCategoryInfo &)
{
    // The two series follow the window's own settings, not those of their categories.
    const bool shown1 = IsPairShown(1);
    const bool shown2 = IsPairShown(2);
    SetShownGraphInfo(*FGraphInfoData);
    SetDateAxis(FChart->xAxis, FChart->yAxis);
    FChart->yAxis2->setTicker(FValueTicker);

    FSeries->SetVisible(shown1);
    // The title joins the boxes' shown texts as "category[data item]".
    FSeries->SetTitle(shown1 ? CategoryCombo()->currentText() + QLatin1Char('[') + FRecordCombo->currentText() + QLatin1Char(']')
                             : QString());
    FSeries->SetColor(ColorToQColor(FGraphInfoData->SeriesColor()));
    SetDateAxisRange(*FGraphInfoData);
    FChart->xAxis->setLabel(QString());
    FChart->yAxis->setLabel(shown1 ? AxisTitle(FCategoryType, RecordKind()) : QString());

    FSeries2->SetVisible(shown2);
    FSeries2->SetTitle(shown2 ? FCategoryCombo2->currentText() + QLatin1Char('[') + FRecordCombo2->currentText() + QLatin1Char(']')
                              : QString());
    FSeries2->SetColor(ColorToQColor(FGraphInfoData2->SeriesColor()));
    FChart->yAxis2->setLabel(shown2 ? AxisTitle(FCategoryType2, RecordKind2()) : QString());
    // An axis without a series to measure is left out, except the left one of an empty chart.
    FChart->yAxis->setVisible(shown1 || !shown2);
    FChart->yAxis2->setVisible(shown2);
}

void TMultiGraphForm::SelectSeriesType()
{
    const bool bar1 = FGraphInfoData->IsBarSeries();
    const bool bar2 = FGraphInfoData2->IsBarSeries();
    // Two bar series stand side by side.
    FSeries->SetBarsGroup(bar1 && bar2 ? FBarsGroup : nullptr);
    FSeries2->SetBarsGroup(bar1 && bar2 ? FBarsGroup : nullptr);
    FSeries->SetType(bar1, FChart->xAxis, FChart->yAxis, bar1 ? 0 : FGraphInfoData->LineSeriesWidth());
    FSeries2->SetType(bar2, FChart->xAxis, FChart->yAxis2, bar2 ? 0 : FGraphInfoData2->LineSeriesWidth());
}

void TMultiGraphForm::CalcInto(const QString &Category, int Kind)
{
    // Every call overwrites the one shared calculation object, so its result must go into a series
    // before the other pair is computed.
    TGraphCalcData &calc = CalcData();
    calc.SetDayDataList(FDayDataList);
    calc.SetCategoryInfoList(FCategoryInfoList);
    calc.SetCategory(Category);
    calc.SetRecordKind(Kind);
    calc.Calc();
}

void TMultiGraphForm::FillSeries()
{
    FillSeriesFrom(*FSeries, CalcData(), FGraphInfoData->DayAxisKind());
}

void TMultiGraphForm::FillSeries2()
{
    FillSeriesFrom(*FSeries2, CalcData(), FGraphInfoData2->DayAxisKind());
}

void TMultiGraphForm::SetGraphData()
{
    // Nothing happens while the window is hidden, the diary has no days, or a category list or
    // either setting is missing. The chart then keeps what it last drew.
    if (!isVisible() || !FDayDataList || FDayDataList->IsEmpty() || !FCategoryInfoList || !FGraphInfoData ||
        !FGraphInfoData2)
        return;
    // The update stops when the first category type has no info, even if only the second pair is
    // shown.
    TCategoryInfo *info = FCategoryInfoList->GetCategoryItems(FCategoryType);
    if (!info)
        return;
    if (info->Category() != ctUserCategory)
        FDayDataList->SetCategoryInfo(*info);
    ApplyGraphInfo(*info);
    Clear();
    SelectSeriesType();
    // A pair without both a category and a data item shows nothing, so it is not computed.
    if (IsPairShown(1)) {
        CalcInto(Category(), RecordKind());
        FillSeries();
    }
    if (IsPairShown(2)) {
        CalcInto(Category2(), RecordKind2());
        FillSeries2();
    }
    FormatAxes();
    UpdateLegend();
    ReplotSoon(FChart);
}

void TMultiGraphForm::UpdateLegend()
{
    // The legend names the series shown ("ジョギング[距離]").
    QCPLegend *legend = FChart->legend;
    legend->clearItems();
    for (TGraphSeries *series : AllSeries())
        if (series->IsVisible() && series->Plottable())
            series->Plottable()->addToLegend(legend);
    // The legend is hidden when no visible series has a plottable, so that no empty row is drawn.
    legend->setVisible(legend->itemCount() > 0);
}

void TMultiGraphForm::FormatAxes()
{
    // When the date range follows the data, it is found from both series together.
    if (IsDateAxisAuto())
        FindAutoDateRange(AllSeries());
    FDateTicker->SetUnit(TDateAxisTicker::duDay);
    // A range longer than 365 days gets short year-month labels; for example, 400 days gives
    // year-month labels and 90 days gives month-day labels.
    FDateTicker->SetLabelFormat(DateAxisMax() - DateAxisMin() > 365 ? TDateAxisTicker::lfYearMonthShort
                                                                    : TDateAxisTicker::lfMonthDay);
    FChart->yAxis->setRangeReversed(false);
    FChart->yAxis2->setRangeReversed(false);
    FChart->xAxis->setRangeReversed(false);
    SetValueAxisRange(FChart->yAxis, *FSeries, FGraphInfoData->IsAutoRecordAxis(),
                      double(FGraphInfoData->RecordAxisMin()), double(FGraphInfoData->RecordAxisMax()));
    SetValueAxisRange(FChart->yAxis2, *FSeries2, FGraphInfoData2->IsAutoRecordAxis(),
                      double(FGraphInfoData2->RecordAxisMin()), double(FGraphInfoData2->RecordAxisMax()));
    // The 2 % margins of a fixed range follow the first series; room for bars on a range
    // that follows the data is made for either.
    ApplyDateAxisView(IsDateAxisAuto() ? FSeries->IsBar() || FSeries2->IsBar() : FSeries->IsBar());
}

void TMultiGraphForm::AdjustBarWidth()
{
    if (!FGraphInfoData || !FGraphInfoData2)
        return;
    const bool both = FSeries->IsBar() && FSeries2->IsBar();
    const QRect plot = FChart->xAxis->axisRect()->rect();
    const int n = VisibleUnitCount();
    for (auto [series, info] : {std::make_pair(FSeries.get(), FGraphInfoData), std::make_pair(FSeries2.get(), FGraphInfoData2)}) {
        if (!series->IsBar())
            continue;
        // A non-zero bar width from a series' settings is used as it is. Otherwise, without a unit
        // count, the current width is only kept within limits.
        if (info->BarSeriesWidth() != 0) {
            series->SetBarWidth(info->BarSeriesWidth());
            continue;
        }
        if (n <= 0) {
            series->SetBarWidth(LimitBarWidth(series->BarWidth()));
            continue;
        }
        double width = LimitBarWidth(AutoBarWidth(plot.width(), DateAxisStart(), DateAxisEnd(), n));
        // Two grouped bars share the span that one bar would fill. For example, an auto width of
        // 13 becomes nearbyint(6.5), which is 6 under the default round-to-even mode.
        if (both)
            width = std::nearbyint(width / 2);
        series->SetBarWidth(width);
    }
}

void TMultiGraphForm::CategoryComboSelect(int Index)
{
    // An index of -1 means nothing was chosen, so the call is ignored.
    if (Index < 0)
        return;
    FCategoryType = GetCategoryType(CategoryCombo()->itemText(Index));
    // The graph changes only once a data item is chosen.
    FillRecordCombo(FRecordCombo, CategoryCombo()->itemText(Index));
    PostToMain(WM_MODIFIED);
}

void TMultiGraphForm::CategoryCombo2Select(int Index)
{
    if (Index < 0)
        return;
    // Like the first box, this only refills the data box, which stays unselected, so the chart
    // waits for a data item.
    FCategoryType2 = GetCategoryType(FCategoryCombo2->itemText(Index));
    FillRecordCombo(FRecordCombo2, FCategoryCombo2->itemText(Index));
    PostToMain(WM_MODIFIED);
}

// Both data boxes share this handler; SetGraphData redraws both pairs, so it does not matter which
// box fired.
void TMultiGraphForm::RecordComboSelect(int)
{
    SetGraphData();
    PostToMain(WM_MODIFIED);
}

void TMultiGraphForm::ClearPair(int Pair)
{
    QComboBox *category = Pair == 1 ? CategoryCombo() : FCategoryCombo2;
    QComboBox *record = Pair == 1 ? FRecordCombo : FRecordCombo2;
    {
        // The blockers keep the cleared boxes from emitting signals partway through; SetGraphData
        // then runs once, after both boxes are empty.
        const QSignalBlocker b1(category);
        const QSignalBlocker b2(record);
        category->setCurrentIndex(-1);
        record->clear();
    }
    SetGraphData();
    PostToMain(WM_MODIFIED);
}

bool TMultiGraphForm::eventFilter(QObject *Watched, QEvent *Event)
{
    // Delete is consumed only in the four watched boxes; every other event goes to the base
    // filter.
    if (Event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(Event)->key() == Qt::Key_Delete) {
        if (Watched == CategoryCombo() || Watched == FRecordCombo) {
            ClearPair(1);
            return true;
        }
        if (Watched == FCategoryCombo2 || Watched == FRecordCombo2) {
            ClearPair(2);
            return true;
        }
    }
    return TGraphForm::eventFilter(Watched, Event);
}

void TMultiGraphForm::ClearCategory()
{
    // Unlike ClearPair, this empties both pairs without recomputing and without posting
    // WM_MODIFIED.
    for (QComboBox *box : {CategoryCombo(), FCategoryCombo2})
        SelectIndex(box, -1);
    for (QComboBox *box : {FRecordCombo, FRecordCombo2}) {
        const QSignalBlocker blocker(box);
        box->clear();
    }
    Clear();
}

void TMultiGraphForm::GraphSetItemExecute()
{
    EditGraphInfo(FGraphInfoData, true);
}

void TMultiGraphForm::EditGraphInfo(TGraphInfo *Info, bool IsDateAxisSet)
{
    if (!Info)
        return;
    TGraphInfoSetDialog dialog(this);
    // The dialog edits Info itself; the chart is redrawn only when the dialog is accepted.
    dialog.SetGraphInfo(Info);
    // The second series follows the first one's date axis.
    dialog.SetIsDateAxisSet(IsDateAxisSet);
    if (dialog.exec() != QDialog::Accepted)
        return;
    SetGraphData();
    PostToMain(WM_MODIFIED);
}

QString TMultiGraphForm::DataText() const
{
    // Columns are separated by tabs and lines end in CRLF.
    QString text = tr("日\t記録1\t記録2\r\n");
    const bool second = FSeries2->IsVisible();
    for (int i = 0; i < FSeries->Count(); ++i) {
        const double key = FSeries->Key(i);
        // Points outside the date axis range are skipped, so the text matches the dates on view.
        if (key < DateAxisMin() || key > DateAxisMax())
            continue;
        text += DateTimeToStr(key) + QLatin1Char('\t') + FloatToStr(FSeries->Value(i));
        if (second) {
            // The second series has points on its own days: its value of the same day, if any.
            const int j = FSeries2->IndexOfKey(key);
            text += QLatin1Char('\t');
            if (j >= 0)
                text += FloatToStr(FSeries2->Value(j));
        }
        text += QStringLiteral("\r\n");
    }
    return text;
}
