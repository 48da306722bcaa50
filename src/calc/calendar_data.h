#pragma once
// What the calendar shows: the kinds of each day's actions, a value per day of a year for the
// heat map (the count of actions, distance, duration, calories, or a formula over each action's
// record), and the same date in earlier years.
#include <QHash>
#include <QString>
#include <vector>

#include "calc/act_figures.h"
#include "model/date_time.h"

class TDayData;
class TDayDataList;

enum THeatValue { hvCount, hvDistance, hvDuration, hvCalories, hvFormula };

// The kinds of a day's actions, each once, in the order of the actions.
std::vector<int> DayKinds(const TDayData &day);

// The colour of a kind's marks (RGB, 0xRRGGBB): one for each of the seventeen kinds.
unsigned KindMarkColor(int category);

// The days of the diary by their day number, for the calendar's look-ups.
QHash<int, const TDayData *> DaysByNumber(const TDayDataList &days);

class TCalendarHeat
{
public:
    void SetDayDataList(const TDayDataList *value) { FDayDataList = value; }
    void SetValue(THeatValue value) { FValue = value; }
    void SetKind(const TKindSelection &value) { FKind = value; }
    // The formula of hvFormula, over each action's record ("[距離] * 2"); raises
    // EExpressionError when it cannot be computed even on an empty record.
    void SetFormula(const QString &value) { FFormula = value; }

    // One value per day of the year, 1 January first; days without actions are 0. Distances of
    // several kinds are in km.
    std::vector<Extended> CalcYear(int year);
    // The actions whose record the formula could not be computed for in the last CalcYear.
    int FormulaErrors() const { return FFormulaErrors; }

private:
    const TDayDataList *FDayDataList = nullptr;
    THeatValue FValue = hvCount;
    TKindSelection FKind;
    QString FFormula;
    int FFormulaErrors = 0;
};

// The days of the same month and day in the years before date's, the latest first.
std::vector<const TDayData *> OnThisDay(const TDayDataList &days, TDateTime date);
