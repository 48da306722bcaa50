/*
 * Turns a day list into the points of a graph series. The base class keeps the points as parallel
 * time and value arrays whose length is FDataCount, and GetTime and GetData check the index
 * against that count before reading. The day series keeps one point per day whose category value
 * is not 0. The month and year series sum every day into the slot that PeriodOf picks, then divide
 * each slot by its divisor. CountData only sets the count; Calc rebuilds the arrays, and both give
 * no points unless Info returns settings.
 */
#include "graph_calc_data.h"

#include "model/category_info.h"
#include "model/day_data.h"
#include "model/errors.h"

// --- TGraphCalcData -------------------------------------------------------------------------

void TGraphCalcData::SetCategory(const QString &value)
{
    FCategory = value;
    // The type is recomputed from the text on every change, so CategoryType follows Category.
    FCategoryType = GetCategoryType(value);
}

TDateTime TGraphCalcData::GetTime(int index) const
{
    CheckIndex(index);
    return TimeArray[index];
}

Extended TGraphCalcData::GetData(int index) const
{
    CheckIndex(index);
    return DataArray[index];
}

void TGraphCalcData::CheckIndex(int index) const
{
    if (index < 0 || index >= FDataCount)
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

const TCategoryInfo *TGraphCalcData::Info() const
{
    // Any of these missing means no settings, and then both CountData and Calc produce no points.
    if (!FDayDataList || FDayDataList->IsEmpty() || !FCategoryInfoList)
        return nullptr;
    return FCategoryInfoList->GetCategoryItems(FCategoryType);
}

void TGraphCalcData::Resize(int count)
{
    FDataCount = count;
    // assign refills with zeros, so a slot that no day adds to stays 0.
    TimeArray.assign(count, 0);
    DataArray.assign(count, 0);
}

// --- TGraphCalcDayData ----------------------------------------------------------------------

void TGraphCalcDayData::CountData()
{
    int count = 0;
    if (const TCategoryInfo *info = Info()) {
        // The value is computed exactly as Calc computes it, so this count equals the number of
        // points Calc keeps.
        for (const TDayData *day : *FDayDataList)
            if (day->GetCategoryData(FCategoryType, FCategory, FRecordKind, *info) != 0)
                ++count;
    }
    FDataCount = count;
}

void TGraphCalcDayData::Calc()
{
    // One pass: each day's value is computed once and kept when it is not 0.
    TimeArray.clear();
    DataArray.clear();
    if (const TCategoryInfo *info = Info()) {
        for (const TDayData *day : *FDayDataList) {
            const Extended v = day->GetCategoryData(FCategoryType, FCategory, FRecordKind, *info);
            if (v != 0) {
                TimeArray.push_back(day->DateData());
                DataArray.push_back(v);
            }
        }
    }
    FDataCount = static_cast<int>(DataArray.size());
}

// --- TGraphCalcPeriodData -------------------------------------------------------------------

bool TGraphCalcPeriodData::FindRange(int &count)
{
    count = 0;
    if (!FDayDataList || FDayDataList->IsEmpty())
        return false;
    // The list is kept in date order, so these are its first and last days; a list out of
    // order still gets a period for every day.
    TDateTime first = FDayDataList->First()->DateData();
    TDateTime last = first;
    for (const TDayData *day : *FDayDataList) {
        const TDateTime d = day->DateData();
        if (d < first)
            first = d;
        if (d > last)
            last = d;
    }
    int day;
    // Only the first day's year and month are kept; the day of the month is discarded.
    DecodeDate(first, FFirstYear, FFirstMonth, day);
    int lastYear, lastMonth;
    DecodeDate(last, lastYear, lastMonth, day);
    // For a month series whose first day is in November of one year and whose last day is in
    // February of the next, PeriodOf gives 12 + (2 - 11) = 3, so there are 4 slots.
    count = PeriodOf(lastYear, lastMonth) + 1;
    return true;
}

void TGraphCalcPeriodData::CountData()
{
    int count = 0;
    // When there are no days, FindRange leaves count at 0, so its result is not needed here.
    FindRange(count);
    FDataCount = count;
}

Extended TGraphCalcPeriodData::GetTotalData(int index) const
{
    CheckIndex(index);
    return TotalDataArray[index];
}

void TGraphCalcPeriodData::Calc()
{
    int count = 0;
    const TCategoryInfo *info = Info();
    // Without settings or days the divisors are cleared too, so GetTotalData has no slots to read.
    if (!info || !FindRange(count)) {
        Resize(0);
        TotalDataArray.clear();
        return;
    }
    Resize(count);
    TotalDataArray.assign(count, 0);
    // Each slot is stamped with its period's first day, so periods without days still get a point.
    for (int i = 0; i < count; ++i)
        TimeArray[i] = PeriodStart(i);

    // The sums run over every action of the period, not over the daily results, so a month's
    // average is the mean of all its actions.
    for (const TDayData *day : *FDayDataList) {
        int y, m, d;
        DecodeDate(day->DateData(), y, m, d);
        // k always lies in 0..count-1, because FindRange took the earliest and the latest day of
        // this same list.
        const int k = PeriodOf(y, m);
        Extended data = 0, total = 0;
        day->CalcOneDayCategoryData(FCategoryType, FCategory, FRecordKind, *info, data, total);
        DataArray[k] += data;
        TotalDataArray[k] += total;
    }
    // A divisor of 0 (a total, or a period without actions) leaves the sum as it is, so empty
    // periods stay 0.
    for (int i = 0; i < count; ++i)
        if (TotalDataArray[i] > 0)
            DataArray[i] /= TotalDataArray[i];
}

// --- TGraphCalcMonthData / TGraphCalcYearData ------------------------------------------------

int TGraphCalcMonthData::PeriodOf(int year, int month) const
{
    // With FFirstMonth 3, a January date of the next year gives 12 + (1 - 3) = 10.
    return (year - FFirstYear) * 12 + (month - FFirstMonth);
}

TDateTime TGraphCalcMonthData::PeriodStart(int index) const
{
    // months counts from January of FFirstYear: with FFirstMonth 11 and index 3, months is 13,
    // which is February of the following year.
    const int months = FFirstMonth - 1 + index;
    return EncodeDate(FFirstYear + months / 12, months % 12 + 1, 1);
}

int TGraphCalcYearData::PeriodOf(int year, int) const
{
    return year - FFirstYear;
}

TDateTime TGraphCalcYearData::PeriodStart(int index) const
{
    return EncodeDate(FFirstYear + index, 1, 1);
}
