/*
 * Builds the rows of a totals table, one row per week, month or year. The rows run from the first
 * to the last period that has a matching action, and each row carries the count, distance, hours,
 * calories and the kind's value. Calc first adds the matching actions into a map keyed by the day
 * number of each period's first day. It then walks the periods in order, giving empty ones default
 * figures. Each row is also paired with the period a year earlier, and the row holding today (or
 * FToday when set) is marked.
 */
#include "period_totals.h"

#include <map>

#include "model/category_info.h"
#include "model/day_data.h"

namespace {
// Running sums of one period while the days are scanned.
struct TPeriodSums
{
    TPeriodFigures Figures;
    // The value's sum and divisor before the division (see TDayData::CalcOneDayCategoryData).
    Extended ValueData = 0;
    Extended ValueTotal = 0;
};

TDateTime SameDateYearBefore(TDateTime date)
{
    int y, m, d;
    DecodeDate(date, y, m, d);
    // 29 February of a leap year is compared with 28 February.
    return IncMonth(EncodeDate(y, m, d), -12);
}
}

TDateTime TPeriodTotals::PeriodStart(TDateTime date, TTotalsPeriod period, int weekStart)
{
    if (period == tpWeek) {
        const int n = DayNumber(date);
        // Steps back to the latest weekStart day: a day of week 2 with weekStart 0 goes back (2 -
        // 0 + 7) % 7 = 2 days. The + 7 keeps the operand non-negative when the day of week is
        // below weekStart.
        return n - ((DayOfWeekOf(n) - weekStart + 7) % 7);
    }
    int y, m, d;
    DecodeDate(date, y, m, d);
    return period == tpMonth ? EncodeDate(y, m, 1) : EncodeDate(y, 1, 1);
}

TDateTime TPeriodTotals::NextPeriodStart(TDateTime start, TTotalsPeriod period)
{
    switch (period) {
    case tpWeek: return start + 7;
    case tpMonth: return IncMonth(start, 1);
    case tpYear: return IncMonth(start, 12);
    }
    // A period value outside the three cases advances by one day.
    return start + 1;
}

void TPeriodTotals::Calc()
{
    FRows.clear();
    if (!FDayDataList)
        return;
    const TCategoryInfo *info = nullptr;
    // With all kinds there are no settings, so every row's Value stays 0.
    if (!FKind.All && FCategoryInfoList)
        info = FCategoryInfoList->GetCategoryItems(FKind.Category);

    // Keyed by the period's first day. A day's period is found once for all its actions.
    std::map<int, TPeriodSums> sums;
    for (const TDayData *day : *FDayDataList) {
        TPeriodSums *s = nullptr;
        for (const TActData *act : *day->ActDataList()) {
            if (!FKind.Matches(*act))
                continue;
            if (!s)
                s = &sums[DayNumber(PeriodStart(day->DateData(), FPeriod, FWeekStart))];
            const TActFigures f = ActFigures(*act);
            ++s->Figures.Count;
            s->Figures.Distance += FKind.All ? f.DistanceKm : f.Distance;
            s->Figures.Hours += f.Hours;
            s->Figures.Calories += f.Calories;
        }
        if (s && info) {
            // The kind's value as the month and year graphs total it.
            Extended data = 0, total = 0;
            day->CalcOneDayCategoryData(FKind.Category, FKind.UserCategory, FRecordKind, *info, data, total);
            s->ValueData += data;
            s->ValueTotal += total;
        }
    }
    if (sums.empty())
        return;
    for (auto &entry : sums) {
        TPeriodSums &s = entry.second;
        // Without a divisor (a total) the sum itself is the value.
        s.Figures.Value = s.ValueTotal > 0 ? s.ValueData / s.ValueTotal : s.ValueData;
    }

    const TDateTime today = FToday != 0 ? FToday : Today();
    const int current = DayNumber(PeriodStart(today, FPeriod, FWeekStart));
    const int first = sums.begin()->first;
    const int last = sums.rbegin()->first;
    for (TDateTime start = first; DayNumber(start) <= last; start = NextPeriodStart(start, FPeriod)) {
        TPeriodRow row;
        row.Start = start;
        // A row ends on the day before the next period begins.
        row.Last = NextPeriodStart(start, FPeriod) - 1;
        const int key = DayNumber(start);
        if (auto it = sums.find(key); it != sums.end())
            row.Figures = it->second.Figures;
        const int before = DayNumber(PeriodStart(SameDateYearBefore(start), FPeriod, FWeekStart));
        // Periods before the first row get no comparison. A year-earlier period inside the range
        // that has no actions still sets HasLastYear, with default figures.
        if (before >= first) {
            row.HasLastYear = true;
            if (auto it = sums.find(before); it != sums.end())
                row.LastYear = it->second.Figures;
        }
        row.IsCurrent = key == current;
        FRows.push_back(row);
    }
}
