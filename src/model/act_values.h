#pragma once
// What a person wants to see of an action at a glance, and what looks wrong in it: the main
// values of its kind in readable form ("5.2 km · 0:31 · 10.1 km/h · 5:58 /km · 360 kcal",
// "128/82 mmHg, 64 bpm", "70.5 kg (-0.4)"), the body weight its calories use, and warnings
// about a duration or speed that can hardly be right. All texts in the program's language.
#include <QString>
#include <QStringList>

#include "model/date_time.h"

class Diary;
class TActData;
class TCategoryInfo;
class TDayDataList;

// The latest weight action's value (kg) on or before Date, and its day in WeightDate; 0 when
// the diary has none. Of several on the latest day, the last in the day's order.
Extended LatestBodyWeight(const TDayDataList &Days, TDateTime Date, TDateTime *WeightDate = nullptr);

// Gives every walking, jogging, swimming and bicycle record the body weight its calories use:
// none (its own weight) when the kind's weight entry is on, otherwise the latest weight on or
// before its day. Call after loading and after changes; cheap (one pass over the days).
void UpdateBodyWeights(Diary &ADiary);

// The main values of the action's kind in readable form, those the kind's settings switch on;
// empty for kinds with nothing to show. Days, when given, finds the weight before a weight
// action for its change.
QString ActValuesText(const TActData &Act, const TCategoryInfo *Info, const TDayDataList *Days = nullptr);

// Warnings about values that can hardly be right: a duration over
// TCategoryInfo::MaxPlausibleHours, a speed outside the kind's limits. Empty when none.
QStringList PlausibilityWarnings(const TActData &Act, const TCategoryInfo &Info);

// A duration in hours as "h:mm".
QString HoursText(Extended Hours);
