/*
 * Specialises the graph window for yearly points. It uses each category's year graph settings, a
 * date axis in year units and yearly calculation data. A click on a point sends the main window
 * the point's key, truncated to a whole number, as the year to select.
 */
#include "graph/year_graph_form.h"

#include "widgets/messages.h"
#include "dialogs/category_settings_opener.h"
#include "graph/date_axis_ticker.h"
#include "graph/graph_series.h"
#include "model/category_info.h"

#include <cmath>

TYearGraphForm::TYearGraphForm(QWidget *Parent)
    : TGraphForm(QStringLiteral("YearGraphForm"), tr("年グラフ"), Parent)
{
}

void TYearGraphForm::SeriesClick(TGraphSeries &Series, int Index)
{
    PostToMain(WM_SELECT_YEAR, qint64(std::trunc(Series.Key(Index))));
}

TGraphInfo *TYearGraphForm::GetGraphInfo(const TCategoryInfo &Info) const
{
    return Info.YearGraphInfo();
}

void TYearGraphForm::FormatAxes()
{
    TGraphForm::FormatAxes();
    FDateTicker->SetUnit(TDateAxisTicker::duYear);
    FDateTicker->SetLabelFormat(TDateAxisTicker::lfYear);
}

int TYearGraphForm::SettingsPageIndex() const
{
    return cpYearGraph;
}

std::unique_ptr<TGraphCalcData> TYearGraphForm::CreateCalcData() const
{
    return std::make_unique<TGraphCalcYearData>();
}
