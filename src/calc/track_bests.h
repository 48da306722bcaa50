#pragma once
// The best stretches of GPS tracks: the fastest 1 km, 5 km, 10 km, half marathon and marathon
// and the greatest distance in one hour, found with a sliding window over the track's distance
// and time, so a stretch inside a longer track counts. Reading every track of a diary takes
// long, so the figures of each file are kept in a cache file beside the view files, keyed by
// the file's path, size and modification time and the link's range.
#include <QHash>
#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "media/gps_route.h"
#include "model/category.h"
#include "model/date_time.h"

class TDayDataList;
class TGpsFile;

constexpr int TrackBestDistanceCount = 5;
// Kilometres of the fastest stretches.
extern const std::array<double, TrackBestDistanceCount> TrackBestDistances;
// Stable English names of those stretches ("1km", "5km", "10km", "half_marathon", "marathon").
extern const std::array<const char *, TrackBestDistanceCount> TrackBestKeys;

struct TTrackBests
{
    // Seconds of the fastest stretch of each distance; 0 when the track is shorter.
    std::array<double, TrackBestDistanceCount> Seconds{};
    // Kilometres of the greatest distance covered in one hour; 0 when the track lasts less.
    double HourDistance = 0;

    bool IsEmpty() const;
    bool operator==(const TTrackBests &other) const
    {
        return Seconds == other.Seconds && HourDistance == other.HourDistance;
    }
};

// From the points' times (days, as the track holds them) and the distance covered up to each
// point (km). A track with a point without time, or whose time goes backwards, has no bests.
TTrackBests CalcTrackBests(const std::vector<double> &times, const std::vector<double> &distances);
TTrackBests CalcTrackBests(const TGpsFile &track);

// One track of an action of the diary, with what reading it needs (copied out of the link, so
// the work may run on another thread while the diary changes or closes).
struct TTrackSource
{
    TGpsTrackSource Source;
    TCategoryType Category = ctUserCategory;
    TDateTime Date = 0;
    int ActIndex = 0;
};
// Every GPS link of every action, in the order of the days.
std::vector<TTrackSource> CollectTrackSources(const TDayDataList &days);

// The cache of the bests of track files.
class TTrackBestsCache
{
public:
    // The cache file in a folder (normally the view-file folder); empty: no file, a cache in
    // memory only.
    explicit TTrackBestsCache(const QString &folder = QString());

    // Reads the cache file; a missing or unreadable one is an empty cache.
    void Load();
    // Writes the cache file when anything was added (through a temporary file).
    void Save();

    // The bests of a track, from the cache when the file is unchanged, else read and computed
    // (and added). A track that cannot be read has no bests.
    TTrackBests Bests(const TGpsTrackSource &source);
    // Whether the bests of the track are in the cache as the file now stands.
    bool IsCached(const TGpsTrackSource &source) const;
    int Count() const { return FItems.size(); }
    QString FileName() const { return FFileName; }

    static QString CacheFileName() { return QStringLiteral("trackbests.txt"); }

private:
    QString KeyOf(const TGpsTrackSource &source) const;

    QString FFileName;
    QHash<QString, TTrackBests> FItems;
    bool FChanged = false;
};

// Told the tracks done and their number; returns false to stop.
using TTrackBestsProgress = std::function<bool(int done, int total)>;

// The bests of every source, in the same order, using and filling the cache. Stopped early,
// the sources not reached have empty bests. Runs on any thread: it touches nothing but the
// sources, the cache and the files.
std::vector<TTrackBests> ComputeTrackBests(const std::vector<TTrackSource> &sources, TTrackBestsCache &cache,
                                           const TTrackBestsProgress &progress = {});
