// The day graph window over a twenty-year diary, offscreen: recomputing the jogging series and
// redrawing the chart for one year and for all 7,300 days, and a click on a point until the
// day is selected (with a stand-in that only looks the day up, and in the main window).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <qcustomplot.h>

#include "widgets/docking_form.h"
#include "app/main_form.h"
#include "widgets/messages.h"
#include "graph/graph_form.h"
#include "graph/graph_series.h"
#include "model/category.h"
#include "model/category_info.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "model/graph_info.h"
#include "support/large_diary.h"

namespace {

Diary &LargeDocument()
{
    static Diary *document = [] {
        auto *d = new Diary;
        FillLargeDiary(*d);
        return d;
    }();
    return *document;
}

void Drain()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Presses and releases the left button at Pos of Widget, as a click does.
void Click(QWidget *Widget, const QPointF &Pos)
{
    QMouseEvent press(QEvent::MouseButtonPress, Pos, Widget->mapToGlobal(Pos), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, Pos, Widget->mapToGlobal(Pos), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(Widget, &press);
    QApplication::sendEvent(Widget, &release);
}

// Halfway along a bar of a graph whose bars run to the right from the value axis' zero.
QPointF BarMiddle(const TGraphSeries &Series, int Index)
{
    const QPointF end = Series.Bars()->dataPixelPosition(Index);
    return QPointF((end.x() + Series.ValueAxis()->coordToPixel(0)) / 2, end.y());
}

// A day graph window of the jogging distance as the right dock shows it.
class TBenchGraph
{
public:
    explicit TBenchGraph(TDayAxisType Kind)
    {
        Diary &d = LargeDocument();
        TGraphInfo *gi = d.CategoryInfo(ctJogging)->GraphInfo();
        gi->SetDayAxisKind(Kind);
        gi->SetStartDate(EncodeDate(2023, 1, 1));
        gi->SetEndDate(EncodeDate(2023, 12, 31));
        Form.SetDayDataList(&d.DayDataList());
        Form.SetCategoryInfoList(&d.CategoryInfoList());
        for (int code = 1; code < CategoryCount; ++code)
            Form.CategoryCombo()->addItem(CategoryName(code));
        Form.resize(300, 700);
        Form.show();
        Drain();
        Form.SetCategory(CategoryName(ctJogging));
        Form.Chart()->replot(QCustomPlot::rpImmediateRefresh);
        Drain();
    }

    TGraphForm Form;
};

void Refresh(benchmark::State &state, TDayAxisType Kind)
{
    TBenchGraph graph(Kind);
    for (auto _ : state) {
        graph.Form.SetGraphData();
        graph.Form.Chart()->replot(QCustomPlot::rpImmediateRefresh);
    }
    state.counters["points"] = graph.Form.Series().Count();
}

void GraphRefresh(benchmark::State &state)
{
    Refresh(state, daDate);
}
BENCHMARK(GraphRefresh)->Unit(benchmark::kMillisecond);

void GraphRefreshAll(benchmark::State &state)
{
    Refresh(state, daAll);
}
BENCHMARK(GraphRefreshAll)->Unit(benchmark::kMillisecond);

// Stands in for the main window: finds the day of a select message.
class TSelectTarget : public QObject
{
public:
    TDayData *Selected = nullptr;

protected:
    void customEvent(QEvent *Event) override
    {
        if (IsWindowMessage(Event) && static_cast<TWindowMessage *>(Event)->Msg() == WM_SELECT_DAY)
            Selected = LargeDocument().DayDataList().FindDate(double(static_cast<TWindowMessage *>(Event)->WParam()));
    }
};

// A click on a bar of the whole-diary graph until the message has found its day.
void GraphClickToDay(benchmark::State &state)
{
    TBenchGraph graph(daAll);
    TSelectTarget target;
    graph.Form.SetMessageTarget(&target);
    const QPointF pos = BarMiddle(graph.Form.Series(), graph.Form.Series().Count() / 2);
    for (auto _ : state) {
        target.Selected = nullptr;
        Click(graph.Form.Chart(), pos);
        QApplication::sendPostedEvents(&target);
        if (!target.Selected)
            state.SkipWithError("the click selected no day");
    }
}
BENCHMARK(GraphClickToDay)->Unit(benchmark::kMillisecond);

// The main window with the twenty-year diary and its day graph docked at the right: a click
// on a bar until the main window has selected that day and drawn it. Two bars far apart take
// turns, so that every click changes the selected day.
void GraphClickSelectsDay(benchmark::State &state)
{
    QTemporaryDir folder;
    TMainFormOptions options;
    options.Arguments = {LargeDiaryFile()};
    options.ProgramFolder = folder.path();
    options.AppDataFolder = folder.filePath(QStringLiteral("appdata"));
    TMainForm main(options);
    main.resize(1200, 900);
    main.show();
    Drain();
    auto *graph = qobject_cast<TGraphForm *>(main.DockingForm(QStringLiteral("GraphForm")));
    if (!graph || !graph->isVisible() || graph->Series().Count() < 100) {
        state.SkipWithError("the day graph shows no jogging");
        return;
    }
    graph->Chart()->replot(QCustomPlot::rpImmediateRefresh);
    const TGraphSeries &series = graph->Series();
    const int indexes[] = {series.Count() / 4, 3 * series.Count() / 4};
    int turn = 0;
    for (auto _ : state) {
        const int index = indexes[turn++ % 2];
        Click(graph->Chart(), BarMiddle(series, index));
        QApplication::sendPostedEvents(&main);
        QApplication::processEvents();
        if (!main.ActiveDayData()) {
            state.SkipWithError("the click selected no day");
            break;
        }
    }
    state.counters["points"] = series.Count();
    main.SetChange(false);
}
BENCHMARK(GraphClickSelectsDay)->Unit(benchmark::kMillisecond);

} // namespace
