/*
 * Computes a TTrackSummary in one pass over a point list and writes it out as JSON.
 * CalcTrackSummary walks the points in order and takes each stretch's length from the positions
 * via SummaryDistance or from given cumulative distances, and its duration from the record times.
 * From these it accumulates moving time, heart-rate zone time, climb with hysteresis and kilometre
 * splits, while TChannelSum averages each sensor value. The TGpsFile overload chooses the points:
 * an indoor FIT workout's records with their distances and session totals, or otherwise GpsList.
 * SetTrackMaxHeartRate and TrackMaxHeartRate keep a process-wide value in an atomic, while
 * CalcTrackSummary takes its maximum as a parameter.
 */
#include "track_summary.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "media/fit_file.h"
#include "media/gps_data.h"
#include "media/gps_file.h"

namespace {
// Sums a sensor value over the points that carry it.
struct TChannelSum
{
    // Sum and Count give the mean; Maximum has meaning only once Count > 0.
    double Sum = 0;
    int Count = 0;
    double Maximum = 0;

    void Add(float value)
    {
        // NaN compares unequal to itself, so NaN values are left out and change neither the mean
        // nor the maximum.
        if (value != value)
            return;
        Sum += value;
        // The first value sets the maximum outright, so a channel of only negative values is not
        // held at the initial 0.
        Maximum = Count == 0 ? value : std::max(Maximum, static_cast<double>(value));
        ++Count;
    }
    TChannelSummary Result() const
    {
        TChannelSummary summary;
        summary.Count = Count;
        // With no values, Average and Maximum stay 0 and HasValue is false.
        if (Count > 0) {
            summary.Average = Sum / Count;
            summary.Maximum = Maximum;
        }
        return summary;
    }
};

// Hubeny's distance in metres, as TGpsFile::CalcDistance gives it, in double precision: the
// extended form costs several times as much per point, and a summary has no use for the digits.
double SummaryDistance(double latitude1, double latitude2, double longitude1, double longitude2)
{
    constexpr double e2 = 0.00669437999019758;
    constexpr double toRadians = 3.14159265358979323846 / 180;
    // Latitudes and longitudes are in degrees, and the formula works at the mean latitude phiM,
    // with m and n as the radii of curvature along and across the meridian. At the equator, 0.001
    // degrees of latitude gives w = 1 and x = 0.001 * 0.0174533 * 6335439 ≈ 110.6 m.
    const double phiM = (latitude1 + latitude2) / 2 * toRadians;
    const double sinM = std::sin(phiM);
    const double w = std::sqrt(1 - e2 * sinM * sinM);
    const double m = 6335439.32729246 / (w * w * w);
    const double n = 6378137.0 / w;
    const double x = (latitude1 - latitude2) * toRadians * m;
    const double y = (longitude1 - longitude2) * toRadians * n * std::cos(phiM);
    return std::sqrt(x * x + y * y);
}

int HeartRateZone(double heartRate, int maxHeartRate)
{
    // The result runs from 0 to 4 for zones 1 to 5. For 150 of 190, the share is 0.789, which
    // reaches 0.6 and 0.7, so the result is 2, the third zone. The caller ensures maxHeartRate >
    // 0.
    const double share = heartRate / maxHeartRate;
    int zone = 0;
    for (const double bound : TTrackSummary::ZoneBounds)
        if (share >= bound)
            ++zone;
    return zone;
}

void AppendJsonNumber(QByteArray &out, double value, int decimals)
{
    // Fixed decimals then trailing zeros dropped: stable text that a script compares.
    QByteArray text = QByteArray::number(value, 'f', decimals);
    if (text.contains('.')) {
        while (text.endsWith('0'))
            text.chop(1);
        if (text.endsWith('.'))
            text.chop(1);
    }
    // A small negative value rounds to "-0.0", which the chopping leaves as "-0"; it is written as
    // "0".
    if (text == "-0")
        text = "0";
    out += text;
}

void AppendChannel(QByteArray &out, const char *avgKey, const char *maxKey, const TChannelSummary &channel)
{
    out += "  \"";
    out += avgKey;
    out += "\": ";
    // A channel without values gives JSON null rather than 0.
    if (channel.HasValue())
        AppendJsonNumber(out, channel.Average, 1);
    else
        out += "null";
    // Every channel line ends with a comma, since ToJson always writes further keys after the
    // channels.
    out += ",\n";
    // A null maxKey, as for temperature, writes the average only.
    if (!maxKey)
        return;
    out += "  \"";
    out += maxKey;
    out += "\": ";
    if (channel.HasValue())
        AppendJsonNumber(out, channel.Maximum, 1);
    else
        out += "null";
    out += ",\n";
}
}

namespace {
std::atomic<int> MaxHeartRateSetting{TTrackSummary::DefaultMaxHeartRate};
}

void SetTrackMaxHeartRate(int value)
{
    // Zero or a negative value resets the setting to DefaultMaxHeartRate. Because the setting is
    // atomic, a set and a read from different threads are well defined.
    MaxHeartRateSetting = value > 0 ? value : TTrackSummary::DefaultMaxHeartRate;
}

int TrackMaxHeartRate()
{
    return MaxHeartRateSetting;
}

double TTrackSummary::AverageSpeedKmh() const
{
    // ElapsedSeconds / 3600 is hours, so 10 km over 3600 s gives 10 km/h; a time of zero gives 0
    // instead of a division.
    return ElapsedSeconds > 0 ? DistanceKm / (ElapsedSeconds / 3600) : 0;
}

double TTrackSummary::MovingSpeedAverageKmh() const
{
    return MovingSeconds > 0 ? DistanceKm / (MovingSeconds / 3600) : 0;
}

// The keys come in a fixed order, each on its own line indented by two spaces; values the track
// lacks print as null.
QByteArray TTrackSummary::ToJson() const
{
    QByteArray out = "{\n";
    out += "  \"points\": " + QByteArray::number(Points) + ",\n";
    out += "  \"distance_km\": ";
    AppendJsonNumber(out, DistanceKm, 3);
    out += ",\n  \"elapsed_s\": ";
    AppendJsonNumber(out, ElapsedSeconds, 0);
    out += ",\n  \"moving_s\": ";
    AppendJsonNumber(out, MovingSeconds, 0);
    out += ",\n  \"avg_speed_kmh\": ";
    AppendJsonNumber(out, AverageSpeedKmh(), 2);
    out += ",\n  \"moving_speed_kmh\": ";
    AppendJsonNumber(out, MovingSpeedAverageKmh(), 2);
    out += ",\n  \"ascent_m\": ";
    if (HasAltitude)
        AppendJsonNumber(out, AscentMetres, 1);
    else
        out += "null";
    out += ",\n  \"descent_m\": ";
    if (HasAltitude)
        AppendJsonNumber(out, DescentMetres, 1);
    else
        out += "null";
    out += ",\n";
    AppendChannel(out, "hr_avg", "hr_max", HeartRate);
    AppendChannel(out, "cadence_avg", "cadence_max", Cadence);
    AppendChannel(out, "power_avg", "power_max", Power);
    AppendChannel(out, "temperature_avg", nullptr, Temperature);
    out += "  \"calories\": ";
    // Calories of 0 or less mean none.
    if (Calories > 0)
        out += QByteArray::number(Calories);
    else
        out += "null";
    out += ",\n  \"hr_zones_s\": ";
    // The zone times print only when some point had a heart rate, as five whole-second numbers.
    if (HeartRate.HasValue()) {
        out += '[';
        for (size_t i = 0; i < HeartRateZoneSeconds.size(); ++i) {
            if (i > 0)
                out += ", ";
            AppendJsonNumber(out, HeartRateZoneSeconds[i], 0);
        }
        out += ']';
    } else {
        out += "null";
    }
    out += ",\n  \"splits\": [";
    for (size_t i = 0; i < Splits.size(); ++i) {
        out += i == 0 ? "\n    {" : ",\n    {";
        out += "\"km\": ";
        AppendJsonNumber(out, Splits[i].DistanceKm, 3);
        out += ", \"seconds\": ";
        AppendJsonNumber(out, Splits[i].Seconds, 0);
        out += ", \"hr_avg\": ";
        // A split heart rate of 0 means none and prints as null.
        if (Splits[i].AverageHeartRate > 0)
            AppendJsonNumber(out, Splits[i].AverageHeartRate, 1);
        else
            out += "null";
        out += '}';
    }
    // An empty split list prints as "[]" on the key's line.
    out += Splits.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

TTrackSummary CalcTrackSummary(const TGpsDataList &points, int maxHeartRate, const std::vector<double> &distancesMetres)
{
    TTrackSummary summary;
    const int count = points.Count();
    summary.Points = count;
    // With no points only Points is set, and every other member keeps its default.
    if (count == 0)
        return summary;
    // This keeps HeartRateZone from dividing by zero or by a negative number.
    if (maxHeartRate <= 0)
        maxHeartRate = TTrackSummary::DefaultMaxHeartRate;
    const bool givenDistances = !distancesMetres.empty();

    TChannelSum heartRate, cadence, power, temperature;
    // Climb: the altitude of the last turning point, and whether the track now climbs.
    bool altitudeSeen = false;
    double reference = 0;
    int direction = 0; // +1 climbing, -1 descending, 0 not yet known
    // lastKnownDistance is the largest given distance so far.
    double lastKnownDistance = 0;
    double distance = 0; // metres from the start
    TTrackSplit split;
    // These hold the open split: its start distance and time, and the heart-rate sum over its
    // points.
    double splitStartDistance = 0;
    double splitStartTime = 0;
    double splitHeartRateSum = 0;
    int splitHeartRateCount = 0;
    bool splitTimeKnown = false;

    const TGpsData *previous = nullptr;
    for (int i = 0; i < count; ++i) {
        const TGpsData *p = points.Items(i);
        // Distance and time of the stretch from the previous point.
        double stretch = 0;
        double seconds = 0;
        if (givenDistances) {
            // Entries past the vector's end count as missing, like negative ones. A stretch is the
            // growth of the largest distance so far: entries 0, 5, 3, 8 give stretches 0, 5, 0 and
            // 3 m, and the first entry counts from zero.
            const double d = i < static_cast<int>(distancesMetres.size()) ? distancesMetres[static_cast<size_t>(i)] : -1;
            if (d >= 0) {
                stretch = std::max(0.0, d - lastKnownDistance);
                lastKnownDistance = std::max(lastKnownDistance, d);
            }
        } else if (previous) {
            // Without given distances, the first point has stretch 0.
            stretch = SummaryDistance(static_cast<double>(previous->Latitude()), static_cast<double>(p->Latitude()),
                                      static_cast<double>(previous->Longitude()), static_cast<double>(p->Longitude()));
        }
        // A record time of 0 means no time, and such a stretch gets no duration. Times are in
        // days, so multiplying by 86400 gives seconds.
        if (previous && previous->RecordTime() != 0 && p->RecordTime() != 0)
            seconds = (p->RecordTime() - previous->RecordTime()) * 86400;
        distance += stretch;
        // Times are day fractions: a millisecond's grace keeps a stretch of a whole minute one.
        const bool counted = seconds > 0 && seconds <= TTrackSummary::MaxSegmentGap + 1e-3;
        // 10 m in 10 s is 3.6 km/h and counts as moving; 4 m in 10 s is 1.44 km/h and does not.
        // Stretches with no time, no positive duration or more than a minute add no moving time.
        if (counted && stretch / seconds * 3.6 >= TTrackSummary::MovingSpeedKmh)
            summary.MovingSeconds += seconds;

        // Every point enters the channel sums, whether or not its stretch is counted.
        heartRate.Add(p->HeartRate());
        cadence.Add(p->Cadence());
        power.Add(p->Power());
        temperature.Add(p->Temperature());
        // The stretch before p goes to the zone of p's heart rate.
        if (counted && p->HasHeartRate())
            summary.HeartRateZoneSeconds[static_cast<size_t>(HeartRateZone(p->HeartRate(), maxHeartRate))] += seconds;

        if (p->HasAltitude()) {
            const double altitude = static_cast<double>(p->Altitude());
            // The first altitude sets the reference and the minimum and maximum without counting
            // any climb.
            if (!altitudeSeen) {
                altitudeSeen = true;
                reference = altitude;
                summary.MinAltitude = summary.MaxAltitude = altitude;
            } else {
                summary.MinAltitude = std::min(summary.MinAltitude, altitude);
                summary.MaxAltitude = std::max(summary.MaxAltitude, altitude);
                // Hysteresis: a turn counts once it is ClimbThreshold deep; while the track
                // keeps its direction the reference follows it.
                const double change = altitude - reference;
                // Starting from reference 100: 103 adds nothing; 106 adds 6 ascent and becomes the
                // reference with direction 1; 107 adds 1. Then 104 is a 3 m turn, below the
                // threshold, so nothing changes; 101 adds 6 descent, becomes the reference and
                // sets direction -1.
                if (direction >= 0 && change > 0) {
                    if (direction > 0 || change >= TTrackSummary::ClimbThreshold) {
                        summary.AscentMetres += change;
                        reference = altitude;
                        direction = 1;
                    }
                } else if (direction <= 0 && change < 0) {
                    if (direction < 0 || -change >= TTrackSummary::ClimbThreshold) {
                        summary.DescentMetres -= change;
                        reference = altitude;
                        direction = -1;
                    }
                } else if (std::fabs(change) >= TTrackSummary::ClimbThreshold) {
                    // Turned round by the threshold.
                    if (change > 0)
                        summary.AscentMetres += change;
                    else
                        summary.DescentMetres -= change;
                    reference = altitude;
                    direction = change > 0 ? 1 : -1;
                }
            }
        }

        // Splits: a point that carries the distance past the next full kilometre closes it.
        if (p->RecordTime() != 0 && !splitTimeKnown) {
            splitStartTime = p->RecordTime();
            splitTimeKnown = true;
        }
        // The closing point's heart rate belongs to the split that point closes.
        if (p->HasHeartRate()) {
            splitHeartRateSum += p->HeartRate();
            ++splitHeartRateCount;
        }
        const bool last = i == count - 1;
        // A millimetre's grace: a kilometre summed from stretches may fall a hair short.
        if (distance - splitStartDistance >= 1000 - 1e-3 || (last && distance - splitStartDistance > 1e-3)) {
            split.DistanceKm = (distance - splitStartDistance) / 1000;
            // Seconds stay 0 unless both the split's start and its closing point have times.
            split.Seconds = splitTimeKnown && p->RecordTime() != 0 ? (p->RecordTime() - splitStartTime) * 86400 : 0;
            split.AverageHeartRate = splitHeartRateCount > 0 ? splitHeartRateSum / splitHeartRateCount : 0;
            summary.Splits.push_back(split);
            splitStartDistance = distance;
            // The closing point also opens the next split with its time; if it has none, the next
            // timed point sets the start.
            splitTimeKnown = p->RecordTime() != 0;
            splitStartTime = p->RecordTime();
            splitHeartRateSum = 0;
            splitHeartRateCount = 0;
        }
        previous = p;
    }
    summary.DistanceKm = distance / 1000;
    summary.HasAltitude = altitudeSeen;
    // Elapsed time uses only the first and last record times, and stays 0 if either is missing or
    // the times do not increase.
    const TDateTime first = points.Items(0)->RecordTime();
    const TDateTime end = points.Items(count - 1)->RecordTime();
    if (first != 0 && end != 0 && end > first)
        summary.ElapsedSeconds = (end - first) * 86400;
    summary.HeartRate = heartRate.Result();
    summary.Cadence = cadence.Result();
    summary.Power = power.Result();
    summary.Temperature = temperature.Result();
    return summary;
}

TTrackSummary CalcTrackSummary(const TGpsFile &track, int maxHeartRate)
{
    // dynamic_cast gives null for any other file type, so only FIT files reach the session
    // branches.
    const auto *fit = dynamic_cast<const TFitFile *>(&track);
    if (fit && fit->IsIndoor()) {
        // Indoor workouts are summed over IndoorPoints with the device's distances, instead of
        // over GpsList and its positions.
        TTrackSummary summary = CalcTrackSummary(fit->IndoorPoints, maxHeartRate, fit->IndoorDistances);
        // The device's own totals where the records leave them out.
        if (fit->HasSession()) {
            const TFitSession &session = fit->Session();
            // Each session total fills in only a value the records left at 0, while calories are
            // taken whenever the session has them.
            if (summary.DistanceKm == 0 && session.HasDistance)
                summary.DistanceKm = session.Distance / 1000;
            if (summary.ElapsedSeconds == 0 && session.HasElapsedTime)
                summary.ElapsedSeconds = session.ElapsedTime;
            if (summary.MovingSeconds == 0 && session.HasTimerTime)
                summary.MovingSeconds = session.TimerTime;
            if (session.HasCalories)
                summary.Calories = session.Calories;
        }
        return summary;
    }
    TTrackSummary summary = CalcTrackSummary(track.GpsList, maxHeartRate);
    // For other FIT files the session adds only calories; every other value comes from the points.
    if (fit && fit->HasSession() && fit->Session().HasCalories)
        summary.Calories = fit->Session().Calories;
    return summary;
}
