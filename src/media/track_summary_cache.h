#pragma once
// Track summaries of linked GPS files kept for formulas and searches: a search over many years
// would otherwise read every track file again. An entry is keyed by the file's path, size and
// modification time and the link's range, so a changed file is read afresh. The entries live
// in memory and in the file "track_summaries.txt" in the view-file folder (one entry a line,
// appended as they are made; a later line wins), so a new session starts warm.
#include <QString>
#include <cmath>
#include <memory>
#include <optional>

#include "media/track_summary.h"

class TActData;
class TGpsFileLink;

// The values of a summary a formula can name.
struct TTrackValues
{
    double DistanceKm = 0;
    double MovingMinutes = 0;
    double MovingSpeedKmh = 0;
    double AscentMetres = NAN;
    double DescentMetres = NAN;
    double HeartRateAverage = NAN;
    double HeartRateMaximum = NAN;
    double CadenceAverage = NAN;
    double CadenceMaximum = NAN;
    double PowerAverage = NAN;
    double PowerMaximum = NAN;
    double TemperatureAverage = NAN;

    static TTrackValues From(const TTrackSummary &summary);
};

// The names of the track values in formulas, Japanese and English, and the value they read.
struct TTrackValueName
{
    const char *Japanese;
    const char *English;
    double TTrackValues::*Value;
};
// Every name; the list ends with null names.
const TTrackValueName *TrackValueNames();

namespace TrackSummaryCache {
// The values of the track of the act's first GPS link (within the link's range): from the
// cache when the file is unchanged, else read from the file and kept. Nothing when the act has
// no GPS link or its file is missing or cannot be read.
std::optional<TTrackValues> ValuesOf(const TActData &act);
std::optional<TTrackValues> ValuesOf(const TGpsFileLink &link);
// Forgets the entries in memory (tests; a new view-file folder).
void Clear();
// Entries read from a file this session (not from the cache); for tests of the cache.
int FilesRead();
}
