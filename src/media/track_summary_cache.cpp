/*
 * Keeps the formula values of linked GPS tracks in one process-wide map, guarded by a mutex and
 * mirrored in an append-only text file in the view-file folder. ValuesOf builds a key from the
 * file's absolute path, size, modification time and the link's range. It loads the file's entries
 * on first use or when the view-file folder changes, and answers a hit at once. On a miss it reads
 * and summarises the track outside the lock, then keeps the result in memory and appends a line to
 * the file. Clear makes the next lookup load the file again.
 */
#include "track_summary_cache.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTextStream>
#include <mutex>

#include "media/gps_route.h"
#include "media/link_path.h"
#include "model/act_data.h"
#include "model/link_data.h"

namespace {
const QString CacheFileName = QStringLiteral("track_summaries.txt");
// Bump when the summary's rules change: entries of another version are read again.
constexpr int CacheVersion = 1;

// TrackValueNames hands this table out; callers stop at the entry with null names.
const TTrackValueName ValueNames[] = {
    {"平均心拍", "AvgHR", &TTrackValues::HeartRateAverage},
    {"最大心拍", "MaxHR", &TTrackValues::HeartRateMaximum},
    {"獲得標高", "Ascent", &TTrackValues::AscentMetres},
    {"下降標高", "Descent", &TTrackValues::DescentMetres},
    {"平均パワー", "AvgPower", &TTrackValues::PowerAverage},
    {"最大パワー", "MaxPower", &TTrackValues::PowerMaximum},
    {"平均ケイデンス", "AvgCadence", &TTrackValues::CadenceAverage},
    {"最大ケイデンス", "MaxCadence", &TTrackValues::CadenceMaximum},
    {"平均気温", "AvgTemp", &TTrackValues::TemperatureAverage},
    {"移動時間", "MovingTime", &TTrackValues::MovingMinutes},
    {"移動平均速度", "MovingSpeed", &TTrackValues::MovingSpeedKmh},
    {"トラック距離", "TrackDistance", &TTrackValues::DistanceKm},
    {nullptr, nullptr, nullptr},
};

// The order of the values in a cache line.
constexpr double TTrackValues::*LineOrder[] = {
    &TTrackValues::DistanceKm,       &TTrackValues::MovingMinutes,    &TTrackValues::MovingSpeedKmh,
    &TTrackValues::AscentMetres,     &TTrackValues::DescentMetres,    &TTrackValues::HeartRateAverage,
    &TTrackValues::HeartRateMaximum, &TTrackValues::CadenceAverage,   &TTrackValues::CadenceMaximum,
    &TTrackValues::PowerAverage,     &TTrackValues::PowerMaximum,     &TTrackValues::TemperatureAverage,
};
// Twelve values, so a valid cache line has fourteen tab-separated fields: version, key, then the
// values in LineOrder.
constexpr int ValueCount = sizeof LineOrder / sizeof LineOrder[0];

struct TCacheState
{
    std::mutex Mutex;
    QString Folder; // the view-file folder the entries were loaded from
    // False forces the next lookup to load the file, even for the same folder.
    bool Loaded = false;
    QHash<QString, TTrackValues> Entries;
    int FilesRead = 0;
};

TCacheState &State()
{
    // Built once, on the first call, and shared by every thread through Mutex.
    static TCacheState state;
    return state;
}

// "path|size|mtime-ms|start|end": a changed file or another range is another entry.
QString EntryKey(const QString &path, const QFileInfo &info, double start, double end)
{
    // Seventeen significant digits keep distinct doubles distinct, so two ranges that differ only
    // in their last bits get two entries.
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(path)
        .arg(info.size())
        .arg(info.lastModified().toMSecsSinceEpoch())
        .arg(start, 0, 'g', 17)
        .arg(end, 0, 'g', 17);
}

void LoadCache(TCacheState &state, const QString &folder)
{
    state.Loaded = true;
    state.Folder = folder;
    state.Entries.clear();
    if (folder.isEmpty())
        return;
    QFile file(QDir(folder).filePath(CacheFileName));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    // Lines: version TAB key TAB values; a damaged line is passed over.
    while (!file.atEnd()) {
        // chopped(1) drops the newline that AppendEntry ends each line with.
        const QStringList fields = QString::fromUtf8(file.readLine()).chopped(1).split(QLatin1Char('\t'));
        // Lines of another version or field count are skipped. QHash::insert replaces, so when a
        // key appears twice the later line wins.
        if (fields.size() != 2 + ValueCount || fields[0].toInt() != CacheVersion)
            continue;
        TTrackValues values;
        bool ok = true;
        for (int i = 0; i < ValueCount && ok; ++i) {
            const QString &text = fields[2 + i];
            // An empty field means NaN, as AppendEntry writes nothing for NaN. A field that does
            // not parse clears ok and drops the whole line.
            values.*LineOrder[i] = text.isEmpty() ? NAN : text.toDouble(&ok);
        }
        if (ok)
            state.Entries.insert(fields[1], values);
    }
}

void AppendEntry(const QString &folder, const QString &key, const TTrackValues &values)
{
    // A tab or newline in the key would split or break the line format, so such an entry is kept
    // in memory only.
    if (folder.isEmpty() || key.contains(QLatin1Char('\t')) || key.contains(QLatin1Char('\n')))
        return;
    QFile file(QDir(folder).filePath(CacheFileName));
    if (!file.open(QIODevice::Append | QIODevice::Text))
        return; // a cache that cannot be written is only slower
    QString line = QString::number(CacheVersion) + QLatin1Char('\t') + key;
    for (const auto member : LineOrder) {
        line += QLatin1Char('\t');
        const double v = values.*member;
        if (!std::isnan(v))
            line += QString::number(v, 'g', 15);
    }
    line += QLatin1Char('\n');
    file.write(line.toUtf8());
}
}

TTrackValues TTrackValues::From(const TTrackSummary &summary)
{
    TTrackValues v;
    v.DistanceKm = summary.DistanceKm;
    v.MovingMinutes = summary.MovingSeconds / 60;
    v.MovingSpeedKmh = summary.MovingSpeedAverageKmh();
    // A value without data stays NaN, as the struct's defaults say, so a formula can tell "no
    // data" from zero.
    if (summary.HasAltitude) {
        v.AscentMetres = summary.AscentMetres;
        v.DescentMetres = summary.DescentMetres;
    }
    if (summary.HeartRate.HasValue()) {
        v.HeartRateAverage = summary.HeartRate.Average;
        v.HeartRateMaximum = summary.HeartRate.Maximum;
    }
    if (summary.Cadence.HasValue()) {
        v.CadenceAverage = summary.Cadence.Average;
        v.CadenceMaximum = summary.Cadence.Maximum;
    }
    if (summary.Power.HasValue()) {
        v.PowerAverage = summary.Power.Average;
        v.PowerMaximum = summary.Power.Maximum;
    }
    if (summary.Temperature.HasValue())
        v.TemperatureAverage = summary.Temperature.Average;
    return v;
}

const TTrackValueName *TrackValueNames()
{
    return ValueNames;
}

std::optional<TTrackValues> TrackSummaryCache::ValuesOf(const TGpsFileLink &link)
{
    const QString path = LinkFilePath(link.FileName());
    if (path.isEmpty())
        return std::nullopt;
    const QFileInfo info(path);
    if (!info.isFile())
        return std::nullopt;
    // The absolute path makes different spellings of one file share an entry.
    const QString key = EntryKey(QFileInfo(path).absoluteFilePath(), info, link.StartPos(), link.EndPos());
    const QString folder = ViewFileFolder();
    TCacheState &state = State();
    {
        std::lock_guard<std::mutex> lock(state.Mutex);
        // A new folder replaces the entries in memory with those of that folder's file.
        if (!state.Loaded || state.Folder != folder)
            LoadCache(state, folder);
        const auto found = state.Entries.constFind(key);
        if (found != state.Entries.constEnd())
            return *found;
    }
    // Read from the file itself, not from the view file: the view file keeps no sensor values.
    TGpsTrackSource source;
    source.FileName = path;
    source.StartPos = link.StartPos();
    source.EndPos = link.EndPos();
    TTrackValues values;
    // The lock is not held while reading, so other lookups go on meanwhile. Two threads that miss
    // the same key may both read it; the second insert replaces the first and appends a duplicate
    // line, which loading tolerates.
    try {
        std::unique_ptr<TGpsFile> track = ReadGpsTrack(source);
        if (!track)
            return std::nullopt;
        values = TTrackValues::From(CalcTrackSummary(*track));
    } catch (const std::exception &) {
        // An unreadable file gives no value; the search goes on without a message per action.
        return std::nullopt;
    }
    std::lock_guard<std::mutex> lock(state.Mutex);
    ++state.FilesRead;
    state.Entries.insert(key, values);
    AppendEntry(folder, key, values);
    return values;
}

std::optional<TTrackValues> TrackSummaryCache::ValuesOf(const TActData &act)
{
    // Only the first GPS link counts; later ones are never looked at.
    for (const TLinkData *link : *act.LinkDataList())
        if (const auto *gps = dynamic_cast<const TGpsFileLink *>(link))
            return ValuesOf(*gps);
    return std::nullopt;
}

void TrackSummaryCache::Clear()
{
    TCacheState &state = State();
    std::lock_guard<std::mutex> lock(state.Mutex);
    // The file on disk stays; the next lookup loads it again.
    state.Loaded = false;
    state.Entries.clear();
    state.FilesRead = 0;
}

int TrackSummaryCache::FilesRead()
{
    TCacheState &state = State();
    std::lock_guard<std::mutex> lock(state.Mutex);
    return state.FilesRead;
}
