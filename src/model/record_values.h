#pragma once
// What the values of a record may be. Distances, counts, body weights, steps, fish sizes,
// blood pressures and pulses are never below zero; temperatures, prices, evaluations, calories
// and the values of user categories may be. No value is ever NaN or infinite. The windows
// refuse entries that break this; nuvik-cli check reports the values a file holds that do.
// Also: whether an action's time was ever entered.
#include <QList>
#include <QString>

#include "model/date_time.h"

class TActData;
class TCategoryInfo;

// Whether the value of indication kind `kind` of a record of the kind `code` is a quantity that
// cannot be below zero. Only entered values count (speeds and calories are derived).
bool IsNonNegativeValue(int code, int kind);

struct TRecordValueProblem
{
    int Kind = 0;        // the indication kind of the value
    QString Title;       // its caption ("距離", "体重", …)
    Extended Value = 0;
    bool IsFinite = true;  // false: no finite number; true: below zero where it cannot be
};

// The values of the action's record that are no finite number (derived ones included), and the
// entered ones below zero that IsNonNegativeValue forbids, in order of their kinds.
QList<TRecordValueProblem> RecordValueProblems(const TActData &act);

// Whether the action's time was entered: false when its category takes no time (info says so)
// and the record holds none (00:00 exactly, what a new record starts with). Such a time is
// shown as nothing rather than as 00:00. A time the record got otherwise (a photo's shooting
// time when it was registered) counts as entered.
bool HasEnteredTime(const TActData &act, const TCategoryInfo *info);
