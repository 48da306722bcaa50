/*
 * Finds the bests of a track from running time and distance arrays with two-pointer sliding
 * windows. Results are kept in a tab-separated text cache keyed by file identity and the link's
 * range. Bests answers from memory, or computes and inserts. Load replaces the memory with the
 * file, and Save writes it back only after an insertion. ComputeTrackBests runs Bests over
 * collected sources and reports progress between them.
 */
#include "track_bests.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>
#include <exception>

#include "media/gps_file.h"
#include "model/day_data.h"
#include "model/link_data.h"
#include "model/num_text.h"

// In kilometres, in the same order as TrackBestKeys and TTrackBests::Seconds.
const std::array<double, TrackBestDistanceCount> TrackBestDistances = {1, 5, 10, 21.0975, 42.195};
const std::array<const char *, TrackBestDistanceCount> TrackBestKeys = {"1km", "5km", "10km", "half_marathon",
                                                                        "marathon"};

namespace {
// Track times are in days, so a time difference times this gives seconds.
constexpr double SecondsPerDay = 86400;
// The first line of the cache file; another version is read as an empty cache.
const char *const TrackBestsCacheHeader = "Nuvik track bests 1";

// Seconds of the fastest stretch of `distance` km, or 0. For each end point the window starts
// at the last point from which the distance is still covered; the start is then moved forward
// inside its segment (at the segment's own pace) to cover exactly the distance.
double FastestStretch(const std::vector<double> &t, const std::vector<double> &d, double distance)
{
    const size_t n = t.size();
    double best = 0;
    size_t i = 0;
    for (size_t j = 1; j < n; ++j) {
        // An end point that is not yet that far from the very first point has no window.
        if (d[j] - d[0] < distance)
            continue;
        // i only moves forward, because a later end point can only have a later start, so the scan
        // is linear. i ends as the last point from which d[j] - d[i] still reaches the distance.
        while (i + 1 < j && d[j] - d[i + 1] >= distance)
            ++i;
        const double segment = d[i + 1] - d[i];
        // into is the fraction of segment i..i+1 to skip so the stretch is exactly the distance.
        // Example: d[i]=0, d[i+1]=0.4, d[j]=1.2 and distance 1 give into = 0.2/0.4 = 0.5, so the
        // start lies halfway through the segment's time. A zero-length segment starts at its first
        // point.
        const double into = segment > 0 ? (d[j] - distance - d[i]) / segment : 0;
        const double start = t[i] + into * (t[i + 1] - t[i]);
        const double seconds = (t[j] - start) * SecondsPerDay;
        // 0 doubles as no best yet, so the first window always sets it.
        if (best == 0 || seconds < best)
            best = seconds;
    }
    return best;
}

// Kilometres of the greatest distance in `hours`, or 0 when the track is shorter in time. The
// window ending at each point reaches back exactly that time, into the segment it starts in.
double GreatestDistanceIn(const std::vector<double> &t, const std::vector<double> &d, double hours)
{
    const size_t n = t.size();
    // Hours to days, the unit of t.
    const double window = hours / 24;
    if (n < 2 || t[n - 1] - t[0] < window)
        return 0;
    double best = 0;
    size_t i = 0;
    for (size_t j = 1; j < n; ++j) {
        if (t[j] - t[0] < window)
            continue;
        // Moves i to the first point inside the window; it cannot pass j, since t[j] - t[j] is 0.
        while (t[j] - t[i] > window)
            ++i;
        double covered = d[j] - d[i];
        // When the window reaches back past point i, the missing time is taken from the segment
        // before i at that segment's pace. Example: a 1 h window with t[j] - t[i] = 0.9 h, and a
        // previous segment of 0.2 h and 0.5 km, adds 0.5 * 0.1 / 0.2 = 0.25 km.
        if (i > 0 && t[j] - t[i] < window) {
            const double rest = window - (t[j] - t[i]);
            const double segment = t[i] - t[i - 1];
            covered += segment > 0 ? (d[i] - d[i - 1]) * rest / segment : 0;
        }
        best = std::max(best, covered);
    }
    return best;
}

QString NumberText(double value)
{
    return FloatToStr(value);
}
}

bool TTrackBests::IsEmpty() const
{
    for (double s : Seconds)
        if (s > 0)
            return false;
    // Empty only when no stretch and no hour distance was found.
    return HourDistance <= 0;
}

TTrackBests CalcTrackBests(const std::vector<double> &times, const std::vector<double> &distances)
{
    TTrackBests bests;
    // Fewer than two points, or arrays of unequal length, give empty bests.
    if (times.size() < 2 || times.size() != distances.size())
        return bests;
    // Times that are missing or go backwards cannot be trusted for any stretch.
    for (size_t k = 0; k < times.size(); ++k)
        if (times[k] == 0 || (k > 0 && times[k] < times[k - 1]))
            return bests;
    for (int k = 0; k < TrackBestDistanceCount; ++k)
        bests.Seconds[k] = FastestStretch(times, distances, TrackBestDistances[k]);
    bests.HourDistance = GreatestDistanceIn(times, distances, 1);
    return bests;
}

TTrackBests CalcTrackBests(const TGpsFile &track)
{
    const int n = track.GpsList.Count();
    std::vector<double> times(n), distances(n);
    double sum = 0;
    // distances[k] is the running sum of GetDistance over points 0..k, which is the cumulative
    // distance CalcTrackBests expects.
    for (int k = 0; k < n; ++k) {
        sum += static_cast<double>(track.GetDistance(k));
        times[k] = track.GpsList.Items(k)->RecordTime();
        distances[k] = sum;
    }
    return CalcTrackBests(times, distances);
}

std::vector<TTrackSource> CollectTrackSources(const TDayDataList &days)
{
    std::vector<TTrackSource> sources;
    for (const TDayData *day : days) {
        const TActDataList &acts = *day->ActDataList();
        for (int a = 0; a < acts.Count(); ++a) {
            const TActData *act = acts[a];
            for (const TLinkData *link : *act->LinkDataList()) {
                // An action with several GPS links gives one source per link; ActIndex is the
                // action's position in its day's list.
                if (auto *gps = dynamic_cast<const TGpsFileLink *>(link)) {
                    TTrackSource s;
                    s.Source = GpsTrackSource(*gps);
                    s.Category = act->Category();
                    s.Date = day->DateData();
                    s.ActIndex = a;
                    sources.push_back(s);
                }
            }
        }
    }
    return sources;
}

// --- TTrackBestsCache -----------------------------------------------------------------------

TTrackBestsCache::TTrackBestsCache(const QString &folder)
{
    // An empty folder leaves the file name empty, which Load and Save take as a memory-only cache.
    if (!folder.isEmpty())
        FFileName = QDir(folder).filePath(CacheFileName());
}

QString TTrackBestsCache::KeyOf(const TGpsTrackSource &source) const
{
    // The file the track is read from: the summary when there is one.
    const QString name = !source.SummaryFile.isEmpty() && QFileInfo::exists(source.SummaryFile)
                             ? source.SummaryFile
                             : source.FileName;
    const QFileInfo info(name);
    // A path that is not an existing file gives an empty key, which Bests and IsCached treat as no
    // bests and never cached.
    if (name.isEmpty() || !info.isFile())
        return QString();
    // Five tab-separated fields: the percent-encoded absolute path, so no tab or line break in a
    // path can split the line; the size; the modification time in milliseconds; and the link's
    // start and end positions. Changing any of them makes a new key.
    return QString::fromLatin1(QFileInfo(name).absoluteFilePath().toUtf8().toPercentEncoding()) + QLatin1Char('\t') +
           QString::number(info.size()) + QLatin1Char('\t') +
           QString::number(info.lastModified().toMSecsSinceEpoch()) + QLatin1Char('\t') +
           NumberText(source.StartPos) + QLatin1Char('\t') + NumberText(source.EndPos);
}

void TTrackBestsCache::Load()
{
    // The memory cache is replaced, not merged, and counts as unchanged.
    FItems.clear();
    FChanged = false;
    QFile file(FFileName);
    if (FFileName.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    // A different first line leaves the cache empty.
    if (in.readLine() != QLatin1String(TrackBestsCacheHeader))
        return;
    while (!in.atEnd()) {
        const QStringList parts = in.readLine().split(QLatin1Char('\t'));
        // Five key fields, one per distance, and the hour distance: 11 fields. Any other line is
        // skipped.
        if (parts.size() != 5 + TrackBestDistanceCount + 1)
            continue;
        TTrackBests bests;
        bool ok = true;
        // The loop stops at the first number that does not read, and the whole line is then
        // dropped.
        for (int k = 0; k < TrackBestDistanceCount && ok; ++k)
            bests.Seconds[k] = parts[5 + k].toDouble(&ok);
        if (ok)
            bests.HourDistance = parts.last().toDouble(&ok);
        if (ok)
            FItems.insert(QStringList(parts.mid(0, 5)).join(QLatin1Char('\t')), bests);
    }
}

void TTrackBestsCache::Save()
{
    if (!FChanged || FFileName.isEmpty())
        return;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write keeps the old cache.
    QSaveFile file(FFileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return; // a cache that cannot be written only costs time at the next start
    QByteArray text = QByteArray(TrackBestsCacheHeader) + '\n';
    for (auto it = FItems.cbegin(); it != FItems.cend(); ++it) {
        QString line = it.key();
        for (double s : it.value().Seconds)
            line += QLatin1Char('\t') + QString::number(s, 'g', 17);
        line += QLatin1Char('\t') + QString::number(it.value().HourDistance, 'g', 17);
        text += line.toUtf8() + '\n';
    }
    file.write(text);
    // After a failed commit FChanged stays true, so a later Save tries again.
    if (file.commit())
        FChanged = false;
}

bool TTrackBestsCache::IsCached(const TGpsTrackSource &source) const
{
    const QString key = KeyOf(source);
    return !key.isEmpty() && FItems.contains(key);
}

TTrackBests TTrackBestsCache::Bests(const TGpsTrackSource &source)
{
    const QString key = KeyOf(source);
    if (key.isEmpty())
        return TTrackBests();
    if (auto it = FItems.constFind(key); it != FItems.cend())
        return it.value();
    // A track that ReadGpsTrack returns nothing for, or that throws, keeps empty bests, and these
    // are cached under its key like real ones.
    TTrackBests bests;
    try {
        if (std::unique_ptr<TGpsFile> track = ReadGpsTrack(source))
            bests = CalcTrackBests(*track);
    } catch (const std::exception &) {
        // A broken file has no bests; it is kept as such until it changes.
    }
    FItems.insert(key, bests);
    FChanged = true;
    return bests;
}

std::vector<TTrackBests> ComputeTrackBests(const std::vector<TTrackSource> &sources, TTrackBestsCache &cache,
                                           const TTrackBestsProgress &progress)
{
    std::vector<TTrackBests> result(sources.size());
    const int total = static_cast<int>(sources.size());
    for (int k = 0; k < total; ++k) {
        // Progress is asked before each source. A false answer leaves the remaining entries as
        // empty bests, while the cache keeps what was added so far.
        if (progress && !progress(k, total))
            return result;
        result[k] = cache.Bests(sources[k].Source);
    }
    // The final call reports completion; its answer is ignored.
    if (progress)
        progress(total, total);
    return result;
}
