#pragma once
// The records of a diary: per timed kind the longest distance, the longest duration and the
// highest average speed (over actions of at least a minimum distance); for body weight and
// blood pressure the lowest and highest values; and from the GPS tracks the fastest stretches
// and the greatest distance in one hour (see track_bests.h). Each record names its day and
// action. On equal values the earlier action keeps the record.
#include <QString>
#include <vector>

#include "calc/track_bests.h"
#include "model/category.h"
#include "model/date_time.h"

class TDayDataList;
class TCategoryInfoList;

enum TRecordId {
    riLongestDistance,
    riLongestDuration,
    riHighestSpeed,
    riLowestValue,
    riHighestValue,
    riFastestStretch,
    riHourDistance
};

struct TDiaryRecord
{
    TRecordId Id = riLongestDistance;
    TCategoryType Category = ctUserCategory;
    // riLowestValue/riHighestValue: the indication kind the value is of; riFastestStretch: the
    // index into TrackBestDistances.
    int Index = 0;
    // Distance in the kind's unit, duration in hours, speed in the kind's unit per hour,
    // lowest/highest in the value's unit, a stretch in seconds, the hour's distance in km.
    Extended Value = 0;
    QString Unit;
    TDateTime Date = 0;
    // The action's place in its day's list.
    int ActIndex = 0;

    // A stable English name: "longest_distance", "fastest_5km", "highest_systolic", ...
    QString Key() const;
    // Whether a higher value is better.
    bool IsHigherBetter() const;
    // Whether this record is better than another of the same key.
    bool IsBetterThan(Extended other) const;
};

class TDiaryRecords
{
public:
    void SetDayDataList(const TDayDataList *value) { FDayDataList = value; }
    void SetCategoryInfoList(const TCategoryInfoList *value) { FCategoryInfoList = value; }
    // The shortest action whose average speed counts, in km (1 km by default).
    void SetMinSpeedDistance(Extended km) { FMinSpeedDistance = km; }

    // The records of the actions' values (the track bests are added by AddTrackBests).
    void Calc();
    // Merges the bests of tracks, given in the order of their sources.
    void AddTrackBests(const std::vector<TTrackSource> &sources, const std::vector<TTrackBests> &bests);

    // By kind code (1..16, the user kind last is never listed), then by record.
    const std::vector<TDiaryRecord> &Records() const;

private:
    void Offer(const TDiaryRecord &candidate);

    const TDayDataList *FDayDataList = nullptr;
    const TCategoryInfoList *FCategoryInfoList = nullptr;
    Extended FMinSpeedDistance = 1;
    std::vector<TDiaryRecord> FRecords;
    mutable bool FSorted = true;
    mutable std::vector<TDiaryRecord> FSortedRecords;
};
