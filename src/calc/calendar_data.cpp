#include "calendar_data.h"

#include <algorithm>

#include "calc/record_expression_calc.h"
#include "model/day_data.h"

std::vector<int> DayKinds(const TDayData &day)
{
    std::vector<int> kinds;
    for (const TActData *act : *day.ActDataList())
        if (std::find(kinds.begin(), kinds.end(), act->Category()) == kinds.end())
            kinds.push_back(act->Category());
    return kinds;
}

unsigned KindMarkColor(int category)
{
    // Far apart in hue for the kinds met most (running, walking, cycling, swimming), muted for
    // the others; the user kind grey.
    static const unsigned colors[CategoryCount] = {
        0x808080, // user
        0xe6194b, // jogging
        0x3cb44b, // walking
        0x4363d8, // swimming
        0xf58231, // bicycle
        0x469990, // fishing
        0xf032e6, // shopping
        0x9a6324, // weight
        0x7f7f00, // file
        0xbfa100, // calorie
        0x000075, // vehicle
        0x911eb4, // hotel
        0x42d4f4, // sightseeing
        0x800000, // restaurant
        0xfabed4, // sweets
        0xaaffc3, // book
        0x1f1f1f, // blood pressure
    };
    return category >= 0 && category < CategoryCount ? colors[category] : colors[0];
}

QHash<int, const TDayData *> DaysByNumber(const TDayDataList &days)
{
    QHash<int, const TDayData *> map;
    map.reserve(days.Count());
    for (const TDayData *day : days)
        map.insert(DayNumber(day->DateData()), day);
    return map;
}

std::vector<Extended> TCalendarHeat::CalcYear(int year)
{
    FFormulaErrors = 0;
    const int first = DayNumber(EncodeDate(year, 1, 1));
    const int count = DayNumber(EncodeDate(year + 1, 1, 1)) - first;
    std::vector<Extended> values(count, 0);
    if (!FDayDataList)
        return values;
    TRecordExpressionCalc calc;
    if (FValue == hvFormula) {
        // A formula that fails on its own (a syntax error) fails for every action: tell it once.
        TRecordData empty;
        calc.SetRecordData(&empty);
        try {
            calc.Calc(FFormula);
        } catch (const EExpressionError &) {
            // Unknown value names are only known per record; anything else is the formula's fault.
            if (!FFormula.contains(QLatin1Char('[')))
                throw;
        }
    }
    for (const TDayData *day : *FDayDataList) {
        const int k = DayNumber(day->DateData()) - first;
        if (k < 0 || k >= count)
            continue;
        for (const TActData *act : *day->ActDataList()) {
            if (!FKind.Matches(*act))
                continue;
            switch (FValue) {
            case hvCount: values[k] += 1; break;
            case hvDistance: {
                const TActFigures f = ActFigures(*act);
                values[k] += FKind.All ? f.DistanceKm : f.Distance;
                break;
            }
            case hvDuration: values[k] += ActFigures(*act).Hours; break;
            case hvCalories: values[k] += ActFigures(*act).Calories; break;
            case hvFormula:
                calc.SetRecordData(act->RecordData());
                try {
                    values[k] += calc.Calc(FFormula);
                } catch (const EExpressionError &) {
                    ++FFormulaErrors;
                }
                break;
            }
        }
    }
    return values;
}

std::vector<const TDayData *> OnThisDay(const TDayDataList &days, TDateTime date)
{
    std::vector<const TDayData *> result;
    int year, month, day;
    DecodeDate(date, year, month, day);
    for (const TDayData *d : days) {
        int y, m, dd;
        DecodeDate(d->DateData(), y, m, dd);
        if (y < year && m == month && dd == day)
            result.push_back(d);
    }
    std::sort(result.begin(), result.end(),
              [](const TDayData *a, const TDayData *b) { return a->DateData() > b->DateData(); });
    return result;
}
