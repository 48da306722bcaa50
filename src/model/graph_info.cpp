/*
 * Sets the defaults and does the copying for the graph, map and speed-graph settings, and gives a
 * route's colour in web order.
 */
#include "graph_info.h"

TGraphInfo::TGraphInfo()
    : RecordAxisTitle{QString(), QString()}, FEndDate(Today())
{
    // The default range is the month up to today; starting from 31 March it begins on the last day
    // of February.
    FStartDate = IncMonth(FEndDate, -1);
}

void TGraphInfo::Assign(const TGraphInfo &source)
{
    FIsYAxisDate = source.FIsYAxisDate;
    FIsBarSeries = source.FIsBarSeries;
    FSeriesColor = source.FSeriesColor;
    FLineSeriesWidth = source.FLineSeriesWidth;
    FBarSeriesWidth = source.FBarSeriesWidth;
    FDayAxisKind = source.FDayAxisKind;
    FAxisTerm = source.FAxisTerm;
    FStartDate = source.FStartDate;
    FEndDate = source.FEndDate;
    FIsAutoRecordAxis = source.FIsAutoRecordAxis;
    FRecordAxisMax = source.FRecordAxisMax;
    FRecordAxisMin = source.FRecordAxisMin;
    // Titles are copied only over the shorter list, so the number of titles here never changes.
    const int n = std::min(RecordAxisTitle.size(), source.RecordAxisTitle.size());
    for (int i = 0; i < n; ++i)
        RecordAxisTitle[i] = source.RecordAxisTitle.at(i);
}

void TMapInfo::Assign(const TMapInfo &source)
{
    FLineColor = source.FLineColor;
    FLineWidth = source.FLineWidth;
    FLineOpacity = source.FLineOpacity;
    FLimitSpeed = source.FLimitSpeed;
}

int TMapInfo::LineColorHtml() const
{
    const quint32 c = static_cast<quint32>(ColorToRGB(FLineColor));
    // Red sits in the lowest byte of the RGB value: for pure red c is 255, which gives 255 ×
    // 65536.
    const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    return r * 65536 + g * 256 + b;
}

void TSpeedGraphInfo::Assign(const TSpeedGraphInfo &source)
{
    *this = source;
}
