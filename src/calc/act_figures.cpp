/*
 * Turns one action into the numbers the looking-back views add up, and decides which actions a
 * kind selection covers. ActFigures reads only timed records, through UsableFigure, so a broken
 * value counts as zero. TKindSelection is built by FromName or OfKind and then tested with
 * Matches. DayNumber and DayOfWeekOf give plain integers for arithmetic over dates.
 */
#include "act_figures.h"

#include <cmath>

#include "model/act_data.h"
#include "model/record_data.h"

namespace {
Extended UsableFigure(Extended value)
{
    // NaN, infinities, zero and negative values all become 0.
    return std::isfinite(static_cast<double>(value)) && value > 0 ? value : 0;
}
}

TActFigures ActFigures(const TActData &act)
{
    TActFigures f;
    const auto *time = dynamic_cast<const TTimeRecord *>(act.RecordData());
    if (!time)
        return f;
    f.Distance = UsableFigure(time->Data());
    // Swimming keeps its distances in metres; every other timed kind in kilometres.
    f.DistanceKm = time->ViewTaniFor(1) == QLatin1String("m") ? f.Distance / 1000 : f.Distance;
    // A record whose end equals its start gets no hours, and so no calories below either.
    if (time->EndTime() != time->StartTime())
        f.Hours = UsableFigure(time->Hours());
    if (const auto *energy = dynamic_cast<const TEnergyConsumptionRecord *>(time))
        f.Calories = f.Hours > 0 ? UsableFigure(energy->Calorie()) : 0;
    return f;
}

TKindSelection TKindSelection::FromName(const QString &name)
{
    return OfKind(GetCategoryType(name), name);
}

TKindSelection TKindSelection::OfKind(TCategoryType category, const QString &userCategory)
{
    TKindSelection s;
    s.All = false;
    s.Category = category;
    if (category == ctUserCategory)
        s.UserCategory = userCategory;
    return s;
}

bool TKindSelection::Matches(const TActData &act) const
{
    if (All)
        return true;
    if (act.Category() != Category)
        return false;
    // Other kinds match on the category alone; the user kind also needs the same category name.
    return Category != ctUserCategory || act.UserCategory() == UserCategory;
}

int DayNumber(TDateTime date)
{
    // Flooring lets every time of day on one date share a number, and rounds negative dates
    // downwards.
    return static_cast<int>(std::floor(date));
}

// The second modulo keeps negative numbers in range: day -6 gives (-1 + 7) % 7 + 1 = 7, a Sunday.
int DayOfWeekOf(int dayNumber)
{
    // Day 0, 1899-12-30, was a Saturday (6).
    return ((dayNumber + 5) % 7 + 7) % 7 + 1;
}
