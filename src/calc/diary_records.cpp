/*
 * Finds a diary's best values per kind. Calc walks every day and action except user-kind ones. It
 * derives distance, hours and speed through ActFigures and reads the weight and blood pressure
 * values listed in ExtremeValues, passing each candidate to Offer. Offer keeps one record per Id,
 * Category and Index. AddTrackBests feeds stretch and hour-distance results through the same
 * Offer, so it has to run after Calc, which clears the list. Records sorts a copy lazily and
 * reuses it until the next Offer or Calc.
 */
#include "diary_records.h"

#include <algorithm>
#include <cmath>

#include "calc/act_figures.h"
#include "model/category_info.h"
#include "model/day_data.h"

namespace {
// The lowest and highest values kept for these kinds and their indication kinds.
struct TExtremeValue
{
    // Kind is the record value index passed to ViewDataFor and also the index into the kind's unit
    // list; Name becomes the suffix of the record key.
    TCategoryType Category;
    int Kind;
    const char *Name;
};
// Each entry yields both a lowest and a highest record.
const TExtremeValue ExtremeValues[] = {
    {ctWeight, 1, "weight"},
    {ctBloodPressure, 1, "systolic"},
    {ctBloodPressure, 2, "diastolic"},
};

// The unit is the kind's Tani entry at the same index. A missing info list, missing kind or
// out-of-range index gives an empty unit.
QString UnitOf(const TCategoryInfoList *infos, TCategoryType category, int kind)
{
    const TCategoryInfo *info = infos ? infos->GetCategoryItems(category) : nullptr;
    return info && kind >= 0 && kind < info->Tani.size() ? info->Tani.at(kind) : QString();
}

bool IsFiniteValue(Extended v)
{
    // Rejects NaN and both infinities.
    return std::isfinite(static_cast<double>(v));
}
}

QString TDiaryRecord::Key() const
{
    switch (Id) {
    case riLongestDistance: return QStringLiteral("longest_distance");
    case riLongestDuration: return QStringLiteral("longest_duration");
    case riHighestSpeed: return QStringLiteral("highest_average_speed");
    case riLowestValue:
    case riHighestValue:
        // An extreme record takes its key from the table; for example, riHighestValue for blood
        // pressure index 2 gives "highest_diastolic". A pair not in the table falls back to
        // "value".
        for (const TExtremeValue &e : ExtremeValues)
            if (e.Category == Category && e.Kind == Index)
                return QLatin1String(Id == riLowestValue ? "lowest_" : "highest_") + QLatin1String(e.Name);
        return QStringLiteral("value");
    case riFastestStretch:
        // Index is clamped into the table, so an out-of-range index names the nearest end entry.
        return QStringLiteral("fastest_") + QLatin1String(TrackBestKeys[std::clamp(Index, 0, TrackBestDistanceCount - 1)]);
    case riHourDistance: return QStringLiteral("distance_in_one_hour");
    }
    return QString();
}

bool TDiaryRecord::IsHigherBetter() const
{
    // Lower wins for minimum values and for stretch times, which are in seconds.
    return Id != riLowestValue && Id != riFastestStretch;
}

bool TDiaryRecord::IsBetterThan(Extended other) const
{
    return IsHigherBetter() ? Value > other : Value < other;
}

void TDiaryRecords::Offer(const TDiaryRecord &candidate)
{
    // Any offer marks the sorted copy stale.
    FSorted = false;
    for (TDiaryRecord &r : FRecords) {
        // A record is identified by Id, Category and Index; Unit, Date and ActIndex do not count.
        if (r.Id == candidate.Id && r.Category == candidate.Category && r.Index == candidate.Index) {
            // Days come in date order: an equal value leaves the record with the earlier day.
            if (candidate.IsBetterThan(r.Value) ||
                (candidate.Value == r.Value && candidate.Date < r.Date))
                r = candidate;
            return;
        }
    }
    // The first candidate of a key is kept as it is.
    FRecords.push_back(candidate);
}

void TDiaryRecords::Calc()
{
    // Rebuilds from scratch, so track bests added before are gone too.
    FRecords.clear();
    FSorted = false;
    if (!FDayDataList)
        return;
    for (const TDayData *day : *FDayDataList) {
        const TActDataList &acts = *day->ActDataList();
        for (int a = 0; a < acts.Count(); ++a) {
            const TActData *act = acts[a];
            const TCategoryType category = act->Category();
            if (category == ctUserCategory)
                continue;
            // r is fresh for each action, so Index is still 0 for the three timed records, which
            // come before the extremes loop sets it.
            TDiaryRecord r;
            r.Category = category;
            r.Date = day->DateData();
            r.ActIndex = a;
            const TActFigures f = ActFigures(*act);
            // Distance is in the kind's own unit; only positive values compete.
            if (f.Distance > 0) {
                r.Id = riLongestDistance;
                r.Value = f.Distance;
                r.Unit = UnitOf(FCategoryInfoList, category, 1);
                Offer(r);
            }
            if (f.Hours > 0) {
                r.Id = riLongestDuration;
                r.Value = f.Hours;
                r.Unit = QStringLiteral("h");
                Offer(r);
            }
            // The minimum is tested on DistanceKm, but the speed uses Distance in the kind's unit.
            // With the default 1 km, a 0.8 km action is skipped, while 5 km in 0.5 h gives 10 per
            // hour.
            if (f.Hours > 0 && f.DistanceKm >= FMinSpeedDistance) {
                r.Id = riHighestSpeed;
                r.Value = f.Distance / f.Hours;
                r.Unit = UnitOf(FCategoryInfoList, category, 1) + QStringLiteral("/h");
                Offer(r);
            }
            for (const TExtremeValue &e : ExtremeValues) {
                if (e.Category != category)
                    continue;
                const Extended v = act->RecordData()->ViewDataFor(e.Kind);
                // A value left at nothing (0) is no measurement.
                if (!IsFiniteValue(v) || v <= 0)
                    continue;
                r.Index = e.Kind;
                r.Value = v;
                r.Unit = UnitOf(FCategoryInfoList, category, e.Kind);
                // The same value is offered under both ids; each key keeps its own best, the lower
                // for riLowestValue and the higher for riHighestValue.
                r.Id = riLowestValue;
                Offer(r);
                r.Id = riHighestValue;
                Offer(r);
            }
        }
    }
}

void TDiaryRecords::AddTrackBests(const std::vector<TTrackSource> &sources, const std::vector<TTrackBests> &bests)
{
    // Lists of unequal length are paired only up to the shorter one.
    const size_t n = std::min(sources.size(), bests.size());
    for (size_t k = 0; k < n; ++k) {
        TDiaryRecord r;
        r.Category = sources[k].Category;
        r.Date = sources[k].Date;
        r.ActIndex = sources[k].ActIndex;
        for (int d = 0; d < TrackBestDistanceCount; ++d) {
            // Non-positive seconds mean the track had no time for that distance.
            if (bests[k].Seconds[d] <= 0)
                continue;
            r.Id = riFastestStretch;
            r.Index = d;
            r.Value = bests[k].Seconds[d];
            r.Unit = QStringLiteral("s");
            Offer(r);
        }
        if (bests[k].HourDistance > 0) {
            r.Id = riHourDistance;
            // Index is reset from the last stretch index, so all hour-distance records of a kind
            // share one key.
            r.Index = 0;
            r.Value = bests[k].HourDistance;
            r.Unit = QStringLiteral("km");
            Offer(r);
        }
    }
}

const std::vector<TDiaryRecord> &TDiaryRecords::Records() const
{
    if (!FSorted) {
        // The sort works on a copy, so FRecords keeps offer order; the mutable members let this
        // const getter cache the copy.
        FSortedRecords = FRecords;
        std::stable_sort(FSortedRecords.begin(), FSortedRecords.end(), [](const TDiaryRecord &a, const TDiaryRecord &b) {
            if (a.Category != b.Category)
                return a.Category < b.Category;
            // The lowest and highest of one value side by side, value after value.
            const bool extremeA = a.Id == riLowestValue || a.Id == riHighestValue;
            const bool extremeB = b.Id == riLowestValue || b.Id == riHighestValue;
            // Both extreme ids are grouped under riLowestValue, then ordered by Index and then by
            // Id. Blood pressure therefore lists lowest systolic, highest systolic, lowest
            // diastolic, highest diastolic.
            const int groupA = extremeA ? riLowestValue : a.Id;
            const int groupB = extremeB ? riLowestValue : b.Id;
            if (groupA != groupB)
                return groupA < groupB;
            if (a.Index != b.Index)
                return a.Index < b.Index;
            return a.Id < b.Id;
        });
        FSorted = true;
    }
    return FSortedRecords;
}
