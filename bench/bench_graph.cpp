// The day graph window over a twenty-year diary, offscreen: recomputing the jogging series and
// redrawing the chart for one year and for all 7,300 days, and a click on a point until the
// select message has been handled.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <qcustomplot.h>

#include "app/messages.h"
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
    const TGraphSeries &series = graph.Form.Series();
    const int index = series.Count() / 2;
    const QPointF at = series.Bars()->dataPixelPosition(index);
    // Halfway along the bar, which runs to the right from the value axis' zero.
    const QPointF pos((at.x() + series.ValueAxis()->coordToPixel(0)) / 2, at.y());
    for (auto _ : state) {
        target.Selected = nullptr;
        QMouseEvent press(QEvent::MouseButtonPress, pos, graph.Form.Chart()->mapToGlobal(pos), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, pos, graph.Form.Chart()->mapToGlobal(pos), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(graph.Form.Chart(), &press);
        QApplication::sendEvent(graph.Form.Chart(), &release);
        QApplication::sendPostedEvents(&target);
        if (!target.Selected)
            state.SkipWithError("the click selected no day");
    }
}
BENCHMARK(GraphClickToDay)->Unit(benchmark::kMillisecond);

} // namespace
