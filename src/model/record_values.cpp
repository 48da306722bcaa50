/*
 * Finds record values that should not be kept. Each indication kind from 1 up to RecordNumber - 1
 * is read through ViewDataFor. It is reported when it is not a finite number within 1E308, or when
 * it is negative for a kind that IsNonNegativeValue marks for the action's category.
 * HasEnteredTime counts a missing info or a timed category as having a time, and otherwise
 * requires a start time other than 0.
 */
#include "record_values.h"

#include "model/act_data.h"
#include "model/category.h"
#include "model/category_info.h"
#include "model/num_text.h"
#include "model/record_data.h"

bool IsNonNegativeValue(int code, int kind)
{
    switch (code) {
    case ctJogging:
    case ctSwimming:
    case ctBicycle:
        return kind == 1 || kind == 3;  // distance, body weight
    case ctWalking:
        return kind == 1 || kind == 3 || kind == 5;  // distance, body weight, steps
    case ctVehicle:
        return kind == 1;  // distance
    case ctFishing:
        return kind == 1 || kind == 2;  // fish caught, their size (not the water temperature)
    case ctWeight:
    case ctFile:
    case ctSightseeing:
        return kind == 1;  // body weight, files counted
    case ctBloodPressure:
        return kind >= 1 && kind <= 3;  // the two pressures, the pulse
    default:
        return false;
    }
}

QList<TRecordValueProblem> RecordValueProblems(const TActData &act)
{
    QList<TRecordValueProblem> problems;
    const TRecordData *record = act.RecordData();
    // Kind 0 is skipped because the shown record classes always give it the value 1.
    for (int kind = 1; kind < record->RecordNumber(); ++kind) {
        const Extended value = record->ViewDataFor(kind);
        const bool finite = IsFiniteNumber(value);
        // For fishing, a water temperature of -2 passes, but a size of -2 is reported; a NaN is
        // reported for every category.
        if (finite && !(value < 0 && IsNonNegativeValue(act.Category(), kind)))
            continue;
        problems.append({kind, record->ViewTitleFor(kind), value, finite});
    }
    return problems;
}

bool HasEnteredTime(const TActData &act, const TCategoryInfo *info)
{
    return !info || info->IsTime() || act.RecordData()->StartTime() != 0;
}
