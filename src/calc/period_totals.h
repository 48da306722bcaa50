#pragma once
// Totals per week, month or year: for the actions of one kind (or of every kind) the count,
// distance, duration, burnt calories and the kind's value (combined by the kind's calculation
// kind, as the month and year graphs combine it), each period beside the same period a year
// before.
#include <vector>

#include "calc/act_figures.h"
#include "model/date_time.h"

class TDayDataList;
class TCategoryInfoList;

enum TTotalsPeriod { tpWeek, tpMonth, tpYear };

struct TPeriodFigures
{
    int Count = 0;
    // In the kind's unit for one kind; in kilometres for every kind.
    Extended Distance = 0;
    Extended Hours = 0;
    Extended Calories = 0;
    // The kind's value (only when one kind is chosen).
    Extended Value = 0;
};

struct TPeriodRow
{
    // The period's first and last day.
    TDateTime Start = 0;
    TDateTime Last = 0;
    TPeriodFigures Figures;
    // The period that holds the same date a year earlier (for a week: the week of that date);
    // only when the diary reaches back that far.
    bool HasLastYear = false;
    TPeriodFigures LastYear;
    // The period holds today.
    bool IsCurrent = false;
};

class TPeriodTotals
{
public:
    void SetDayDataList(const TDayDataList *value) { FDayDataList = value; }
    void SetCategoryInfoList(const TCategoryInfoList *value) { FCategoryInfoList = value; }
    void SetPeriod(TTotalsPeriod value) { FPeriod = value; }
    TTotalsPeriod Period() const { return FPeriod; }
    void SetKind(const TKindSelection &value) { FKind = value; }
    const TKindSelection &Kind() const { return FKind; }
    // The value of each record: -1 = the record's own indication kind.
    void SetRecordKind(int value) { FRecordKind = value; }
    // The first day of a week, as Qt counts days (1 = Monday .. 7 = Sunday).
    void SetWeekStart(int dayOfWeek) { FWeekStart = dayOfWeek; }
    int WeekStart() const { return FWeekStart; }
    // The day the current period is found from; 0 = the real today.
    void SetToday(TDateTime value) { FToday = value; }

    // Every period from the first to the last action of the kind, in date order; periods
    // without an action are there with 0.
    void Calc();
    const std::vector<TPeriodRow> &Rows() const { return FRows; }
    // Whether the rows carry a value of the kind (one kind chosen).
    bool HasValue() const { return !FKind.All; }

    // The first day of the period that holds date.
    static TDateTime PeriodStart(TDateTime date, TTotalsPeriod period, int weekStart);
    // The first day of the next period.
    static TDateTime NextPeriodStart(TDateTime start, TTotalsPeriod period);

private:
    const TDayDataList *FDayDataList = nullptr;
    const TCategoryInfoList *FCategoryInfoList = nullptr;
    TTotalsPeriod FPeriod = tpMonth;
    TKindSelection FKind;
    int FRecordKind = -1;
    int FWeekStart = 1;
    TDateTime FToday = 0;
    std::vector<TPeriodRow> FRows;
};
