/*
 * Setting objects with getters and setters over private fields. Each field's default is its
 * initializer, except TGraphInfo's two dates, which its constructor sets. Assign copies another
 * object of the same class into this one; it and the destructor are virtual, so a derived class
 * can override the copy.
 */
#pragma once
// Drawing settings of a category: its date graphs, the route on the map and the speed graph
// of its GPS tracks.
#include <QStringList>

#include "model/color.h"
#include "model/date_time.h"

// Choices for a date graph's day axis; a new TGraphInfo starts at daAll.
enum TDayAxisType { daTerm, daDate, daAll };
// Choices for the speed graph's bottom axis; a new TSpeedGraphInfo starts at baDistance.
enum TBottomAxisType { baDistance, baTime, baTermHour, baTermMin };

// One date graph (day, month or year graph of a category, or a channel of the two-data graph).
class TGraphInfo
{
public:
    // Sets the date range to the month ending today and gives RecordAxisTitle two empty entries.
    TGraphInfo();
    virtual ~TGraphInfo() = default;
    // Copies every private field, plus the titles at the positions both objects have; the number
    // of titles here stays the same.
    virtual void Assign(const TGraphInfo &source);

    bool IsYAxisDate() const { return FIsYAxisDate; }
    void SetIsYAxisDate(bool v) { FIsYAxisDate = v; }
    bool IsBarSeries() const { return FIsBarSeries; }
    void SetIsBarSeries(bool v) { FIsBarSeries = v; }
    TColor SeriesColor() const { return FSeriesColor; }
    void SetSeriesColor(TColor v) { FSeriesColor = v; }
    int LineSeriesWidth() const { return FLineSeriesWidth; }
    void SetLineSeriesWidth(int v) { FLineSeriesWidth = v; }
    int BarSeriesWidth() const { return FBarSeriesWidth; }
    void SetBarSeriesWidth(int v) { FBarSeriesWidth = v; }
    TDayAxisType DayAxisKind() const { return FDayAxisKind; }
    void SetDayAxisKind(TDayAxisType v) { FDayAxisKind = v; }
    int AxisTerm() const { return FAxisTerm; }
    void SetAxisTerm(int v) { FAxisTerm = v; }
    TDateTime StartDate() const { return FStartDate; }
    void SetStartDate(TDateTime v) { FStartDate = v; }
    TDateTime EndDate() const { return FEndDate; }
    void SetEndDate(TDateTime v) { FEndDate = v; }
    bool IsAutoRecordAxis() const { return FIsAutoRecordAxis; }
    void SetIsAutoRecordAxis(bool v) { FIsAutoRecordAxis = v; }
    Extended RecordAxisMax() const { return FRecordAxisMax; }
    void SetRecordAxisMax(Extended v) { FRecordAxisMax = v; }
    Extended RecordAxisMin() const { return FRecordAxisMin; }
    void SetRecordAxisMin(Extended v) { FRecordAxisMin = v; }

    // Title of the value axis per indication kind.
    QStringList RecordAxisTitle;

private:
    bool FIsYAxisDate = true;
    // True by default; Diary turns it off for both series of the two-data graph.
    bool FIsBarSeries = true;
    // Blue by default; Diary sets the second series of the two-data graph to red.
    TColor FSeriesColor = clBlue;
    int FLineSeriesWidth = 2;
    // The bar width starts at 0 and the line width at 2.
    int FBarSeriesWidth = 0;
    TDayAxisType FDayAxisKind = daAll;
    int FAxisTerm = 30;
    // These two have no initializer: the constructor sets the end to Today() and the start to one
    // month earlier.
    TDateTime FStartDate;
    TDateTime FEndDate;
    bool FIsAutoRecordAxis = true;
    // The value-axis limits both start at 0, with the auto flag above set to true.
    Extended FRecordAxisMax = 0;
    Extended FRecordAxisMin = 0;
};

// How a category's GPS routes are drawn on the map.
class TMapInfo
{
public:
    virtual ~TMapInfo() = default;
    // Copies all four fields. TMapInfo has no constructor, so a new object holds the initializers
    // below.
    virtual void Assign(const TMapInfo &source);

    TColor LineColor() const { return FLineColor; }
    void SetLineColor(TColor v) { FLineColor = v; }
    int LineWidth() const { return FLineWidth; }
    void SetLineWidth(int v) { FLineWidth = v; }
    Extended LineOpacity() const { return FLineOpacity; }
    void SetLineOpacity(Extended v) { FLineOpacity = v; }
    Extended LimitSpeed() const { return FLimitSpeed; }
    void SetLimitSpeed(Extended v) { FLimitSpeed = v; }
    // The line colour as red × 65536 + green × 256 + blue, for the web page.
    int LineColorHtml() const;

private:
    TColor FLineColor = clBlue;
    int FLineWidth = 4;
    Extended FLineOpacity = 1;
    Extended FLimitSpeed = 0;
};

// The speed and altitude graph of a GPS track.
class TSpeedGraphInfo
{
public:
    virtual ~TSpeedGraphInfo() = default;
    // Copies by plain assignment, so every member is included.
    virtual void Assign(const TSpeedGraphInfo &source);

    bool IsSpeedSeries() const { return FIsSpeedSeries; }
    void SetIsSpeedSeries(bool v) { FIsSpeedSeries = v; }
    TColor SpeedSeriesColor() const { return FSpeedSeriesColor; }
    void SetSpeedSeriesColor(TColor v) { FSpeedSeriesColor = v; }
    int SpeedLineSeriesWidth() const { return FSpeedLineSeriesWidth; }
    void SetSpeedLineSeriesWidth(int v) { FSpeedLineSeriesWidth = v; }
    bool IsAltitudeSeries() const { return FIsAltitudeSeries; }
    void SetIsAltitudeSeries(bool v) { FIsAltitudeSeries = v; }
    TColor AltitudeSeriesColor() const { return FAltitudeSeriesColor; }
    void SetAltitudeSeriesColor(TColor v) { FAltitudeSeriesColor = v; }
    int AltitudeTransparency() const { return FAltitudeTransparency; }
    void SetAltitudeTransparency(int v) { FAltitudeTransparency = v; }
    int SpeedMovingAverage() const { return FSpeedMovingAverage; }
    void SetSpeedMovingAverage(int v) { FSpeedMovingAverage = v; }
    int AltitudeMovingAverage() const { return FAltitudeMovingAverage; }
    void SetAltitudeMovingAverage(int v) { FAltitudeMovingAverage = v; }
    Extended LimitSpeed() const { return FLimitSpeed; }
    void SetLimitSpeed(Extended v) { FLimitSpeed = v; }
    bool IsLeftAutoAxis() const { return FIsLeftAutoAxis; }
    void SetIsLeftAutoAxis(bool v) { FIsLeftAutoAxis = v; }
    Extended LeftAxisMax() const { return FLeftAxisMax; }
    void SetLeftAxisMax(Extended v) { FLeftAxisMax = v; }
    Extended LeftAxisMin() const { return FLeftAxisMin; }
    void SetLeftAxisMin(Extended v) { FLeftAxisMin = v; }
    bool IsRightAutoAxis() const { return FIsRightAutoAxis; }
    void SetIsRightAutoAxis(bool v) { FIsRightAutoAxis = v; }
    Extended RightAxisMax() const { return FRightAxisMax; }
    void SetRightAxisMax(Extended v) { FRightAxisMax = v; }
    Extended RightAxisMin() const { return FRightAxisMin; }
    void SetRightAxisMin(Extended v) { FRightAxisMin = v; }
    TBottomAxisType BottomAxisKind() const { return FBottomAxisKind; }
    void SetBottomAxisKind(TBottomAxisType v) { FBottomAxisKind = v; }
    bool IsAverageSpeed() const { return FIsAverageSpeed; }
    void SetIsAverageSpeed(bool v) { FIsAverageSpeed = v; }

private:
    bool FIsSpeedSeries = true;
    TColor FSpeedSeriesColor = clRed;
    int FSpeedLineSeriesWidth = 2;
    bool FIsAltitudeSeries = true;
    TColor FAltitudeSeriesColor = 8454016;
    int FAltitudeTransparency = 40;
    int FSpeedMovingAverage = 0;
    int FAltitudeMovingAverage = 0;
    // Kept apart from TMapInfo's LimitSpeed: each object holds its own value, and neither Assign
    // touches the other.
    Extended FLimitSpeed = 0;
    // Each side axis has its own auto flag and limits; both start with the flag set and the limits
    // at 0.
    bool FIsLeftAutoAxis = true;
    Extended FLeftAxisMax = 0;
    Extended FLeftAxisMin = 0;
    bool FIsRightAutoAxis = true;
    Extended FRightAxisMax = 0;
    Extended FRightAxisMin = 0;
    TBottomAxisType FBottomAxisKind = baDistance;
    bool FIsAverageSpeed = true;
};
