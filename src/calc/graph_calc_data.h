#pragma once
// Graph series: one value of one category over time, one point per day, per month or per
// year. The graph windows set the inputs, call Calc and copy the points into a chart.
#include <QString>
#include <vector>

#include "model/category.h"
#include "model/date_time.h"

class TDayDataList;
class TCategoryInfo;
class TCategoryInfoList;

class TGraphCalcData
{
public:
    TGraphCalcData() = default;
    virtual ~TGraphCalcData() = default;
    TGraphCalcData(const TGraphCalcData &) = delete;
    TGraphCalcData &operator=(const TGraphCalcData &) = delete;

    // The days to graph and the category settings; both only referred to.
    void SetDayDataList(const TDayDataList *value) { FDayDataList = value; }
    void SetCategoryInfoList(const TCategoryInfoList *value) { FCategoryInfoList = value; }
    // The category as the category box shows it: a kind's display name or a user category's
    // name. Any text that is not a kind's name is a user category.
    QString Category() const { return FCategory; }
    void SetCategory(const QString &value);
    TCategoryType CategoryType() const { return FCategoryType; }
    // Which value of each record: -1 = the record's own indication kind.
    int RecordKind() const { return FRecordKind; }
    void SetRecordKind(int value) { FRecordKind = value; }

    int DataCount() const { return FDataCount; }
    TDateTime GetTime(int index) const;
    Extended GetData(int index) const;

    // Sets DataCount from the current day list.
    virtual void CountData() = 0;
    // Recomputes every point from the current day list; an empty list gives no points.
    virtual void Calc() = 0;

protected:
    // The settings of CategoryType, or nullptr when there are no days or no settings.
    const TCategoryInfo *Info() const;
    void Resize(int count);
    void CheckIndex(int index) const;

    const TDayDataList *FDayDataList = nullptr;
    const TCategoryInfoList *FCategoryInfoList = nullptr;
    QString FCategory;
    TCategoryType FCategoryType = ctUserCategory;
    int FDataCount = 0;
    int FRecordKind = -1;
    std::vector<TDateTime> TimeArray;
    std::vector<Extended> DataArray;
};

// One point per day whose value is not 0: days without the category leave gaps.
class TGraphCalcDayData : public TGraphCalcData
{
public:
    void CountData() override;
    void Calc() override;
};

// Shared part of the month and year series: every period from the first day's to the last
// day's is a point, empty periods being 0. The values of all actions of a period are combined
// by the category's calculation kind (not the daily results).
class TGraphCalcPeriodData : public TGraphCalcData
{
public:
    void CountData() override;
    void Calc() override;
    // The divisor of each period after Calc (count of actions or sum of weights; 0 for totals).
    Extended GetTotalData(int index) const;

protected:
    // Period number of a date counted from the period of the first date.
    virtual int PeriodOf(int year, int month) const = 0;
    virtual TDateTime PeriodStart(int index) const = 0;
    // Sets FFirstYear/FFirstMonth and the count from the earliest and the latest day.
    bool FindRange(int &count);

    int FFirstYear = 0;
    int FFirstMonth = 1;
    std::vector<Extended> TotalDataArray;
};

class TGraphCalcMonthData : public TGraphCalcPeriodData
{
protected:
    int PeriodOf(int year, int month) const override;
    TDateTime PeriodStart(int index) const override;
};

class TGraphCalcYearData : public TGraphCalcPeriodData
{
protected:
    int PeriodOf(int year, int month) const override;
    TDateTime PeriodStart(int index) const override;
};
