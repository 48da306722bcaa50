/*
 * Specializes the base graph window to one point per month. It supplies month calculation data,
 * month ticks labelled by year and month, the category's month graph settings and its settings
 * page. A click on a point posts that point's month key to the main window.
 */
#include "graph/month_graph_form.h"

#include "widgets/messages.h"
#include "dialogs/category_settings_opener.h"
#include "graph/date_axis_ticker.h"
#include "graph/graph_series.h"
#include "model/category_info.h"

#include <cmath>

TMonthGraphForm::TMonthGraphForm(QWidget *Parent)
    : TGraphForm(QStringLiteral("MonthGraphForm"), tr("月グラフ"), Parent)
{
}

void TMonthGraphForm::SeriesClick(TGraphSeries &Series, int Index)
{
    // std::trunc drops the time fraction of the point's key, so the message carries a whole date
    // value.
    PostToMain(WM_SELECT_MONTH, qint64(std::trunc(Series.Key(Index))));
}

TGraphInfo *TMonthGraphForm::GetGraphInfo(const TCategoryInfo &Info) const
{
    return Info.MonthGraphInfo();
}

void TMonthGraphForm::FormatAxes()
{
    TGraphForm::FormatAxes();
    FDateTicker->SetUnit(TDateAxisTicker::duMonth);
    FDateTicker->SetLabelFormat(TDateAxisTicker::lfYearMonth);
}

int TMonthGraphForm::SettingsPageIndex() const
{
    return cpMonthGraph;
}

std::unique_ptr<TGraphCalcData> TMonthGraphForm::CreateCalcData() const
{
    return std::make_unique<TGraphCalcMonthData>();
}
