// Heart rate, cadence, power and temperature as each track reader gives them, points without an
// altitude, and the track summary (moving time, climb, averages, zones, splits).
#include <gtest/gtest.h>

#include <QBuffer>
#include <QTimeZone>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "media/fit_file.h"
#include "media/gps_file.h"
#include "media/track_summary.h"
#include "support/test_support.h"
#include "track_builder.h"

namespace {

class TrackSensors : public ::testing::Test
{
protected:
    void SetUp() override { TGpsFile::SetTimeZone(QTimeZone(9 * 3600)); }
    void TearDown() override { TGpsFile::ResetTimeZone(); }
};

std::unique_ptr<TGpsFile> ReadSensorTrack(const QString &path)
{
    std::unique_ptr<TGpsFile> track = CreateGpsFile(path);
    EXPECT_TRUE(track) << path.toStdString();
    if (track)
        track->SetFileName(path);
    return track;
}

// A listed value: "null" or an empty cell is none (NaN).
double ListedValue(const QByteArray &cell)
{
    bool ok = false;
    const double value = cell.trimmed().toDouble(&ok);
    return ok ? value : NAN;
}

void ExpectSensor(float actual, double expected, const char *what)
{
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(actual)) << what << " " << actual;
    else
        EXPECT_NEAR(actual, expected, 1e-4) << what;
}

// Sensor values of one point as a table row: heart rate, cadence, power, temperature (NaN: none).
struct TSensorRow
{
    double HeartRate, Cadence, Power, Temperature;
    bool HasAltitude;
    double Altitude;
};

void ExpectSensorPoints(const TGpsFile &track, const std::vector<TSensorRow> &rows)
{
    ASSERT_EQ(track.GpsList.Count(), static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const TGpsData *p = track.GpsList.Items(static_cast<int>(i));
        ExpectSensor(p->HeartRate(), rows[i].HeartRate, "heart rate");
        ExpectSensor(p->Cadence(), rows[i].Cadence, "cadence");
        ExpectSensor(p->Power(), rows[i].Power, "power");
        ExpectSensor(p->Temperature(), rows[i].Temperature, "temperature");
        EXPECT_EQ(p->HasAltitude(), rows[i].HasAltitude);
        EXPECT_NEAR(static_cast<double>(p->Altitude()), rows[i].Altitude, 1e-9);
    }
}

} // namespace

TEST_F(TrackSensors, DeviceFitFilesGiveTheListedHeartRateCadenceAndTemperature)
{
    // The listings: timestamp,heart_rate,cadence,speed,distance,lat,long,altitude,temperature.
    for (const char *name : {"garmin-fenix-5-run", "garmin-edge-820-bike"}) {
        SCOPED_TRACE(name);
        const std::unique_ptr<TGpsFile> track = ReadSensorTrack(TestDataPath(QStringLiteral("fit/%1.fit").arg(QLatin1String(name))));
        const QList<QByteArray> lines =
            ReadBytes(TestDataPath(QStringLiteral("fit/%1-records.csv").arg(QLatin1String(name)))).split('\n');
        int row = 0;
        for (int i = 1; i < lines.size(); ++i) {
            const QList<QByteArray> f = lines[i].trimmed().split(',');
            if (f.size() < 9)
                continue;
            ASSERT_LT(row, track->GpsList.Count());
            const TGpsData *p = track->GpsList.Items(row++);
            SCOPED_TRACE(row);
            ExpectSensor(p->HeartRate(), ListedValue(f[1]), "heart rate");
            // The listing gives the whole revolutions; the watch adds its fractional cadence.
            ExpectSensor(std::floor(p->Cadence()), ListedValue(f[2]), "cadence");
            EXPECT_EQ(std::fmod(p->Cadence() * 128, 1.0f), 0.0f);
            ExpectSensor(p->Temperature(), ListedValue(f[8]), "temperature");
            EXPECT_TRUE(std::isnan(p->Power()));
            EXPECT_TRUE(p->HasAltitude());
        }
        EXPECT_EQ(row, track->GpsList.Count());
    }
}

TEST_F(TrackSensors, FitWithoutPositionsIsAnIndoorWorkoutWithItsRecords)
{
    // Records with compressed time stamps, heart rate, speed, distance and cadence, no position.
    TFitFile file;
    file.SetFileName(TestDataPath(QStringLiteral("fit/compressed-speed-distance.fit")));
    EXPECT_EQ(file.GpsList.Count(), 0);
    EXPECT_TRUE(file.IsIndoor());
    const QList<QByteArray> lines = ReadBytes(TestDataPath(QStringLiteral("fit/compressed-speed-distance-records.csv"))).split('\n');
    std::vector<double> heartRates, cadences, distances;
    for (int i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> f = lines[i].trimmed().split(',');
        if (f.size() < 5)
            continue;
        heartRates.push_back(ListedValue(f[1]));
        distances.push_back(ListedValue(f[3]));
        cadences.push_back(ListedValue(f[4]));
    }
    // The file's first record holds no field but its time; the listing leaves it out.
    ASSERT_EQ(file.IndoorPoints.Count(), static_cast<int>(heartRates.size()) + 1);
    ASSERT_EQ(file.IndoorDistances.size(), heartRates.size() + 1);
    for (size_t i = 0; i < heartRates.size(); ++i) {
        SCOPED_TRACE(i);
        const TGpsData *p = file.IndoorPoints.Items(static_cast<int>(i) + 1);
        ExpectSensor(p->HeartRate(), heartRates[i], "heart rate");
        ExpectSensor(p->Cadence(), cadences[i], "cadence");
        EXPECT_NEAR(file.IndoorDistances[i + 1], distances[i], 1e-9);
        EXPECT_FALSE(p->HasAltitude());
    }

    const TTrackSummary summary = CalcTrackSummary(file);
    EXPECT_NEAR(summary.DistanceKm, distances.back() / 1000, 1e-9);
    EXPECT_FALSE(summary.HasAltitude);
    ASSERT_TRUE(summary.HeartRate.HasValue());
    double sum = 0, maximum = 0;
    int count = 0;
    for (const double hr : heartRates)
        if (!std::isnan(hr)) {
            sum += hr;
            maximum = std::max(maximum, hr);
            ++count;
        }
    EXPECT_EQ(summary.HeartRate.Count, count);
    EXPECT_NEAR(summary.HeartRate.Average, sum / count, 1e-6);
    EXPECT_NEAR(summary.HeartRate.Maximum, maximum, 1e-9);
}

TEST_F(TrackSensors, XmlTracksGiveTheirExtensionsAndDropOutOfRangeValues)
{
    const double none = NAN;
    struct
    {
        const char *file;
        std::vector<TSensorRow> rows;
    } cases[] = {
        // TCX: HeartRateBpm, Cadence, TPX Watts and RunCadence; 0 bpm, 301 rpm, -5 W and 251 bpm are none.
        {"gps/sensors.tcx",
         {{120, 85, 210, none, true, 10}, {none, none, none, none, false, 0}, {none, 88, 230, none, true, 12}}},
        // GPX: TrackPointExtension v1 and v2, power beside it; "abc" and 400 rpm are none.
        {"gps/sensors.gpx",
         {{130, 90, none, 21.5, true, 10}, {140, 92, 250, none, false, 0}, {none, none, none, none, true, 12}}},
        // KML: SimpleArrayData heartrate, cadence, power; an empty value and -1 W are none.
        {"gps/sensors.kml", {{110, 80, 200, none, true, 10}, {none, 81, none, none, true, 11}, {115, 82, 220, none, false, 0}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const std::unique_ptr<TGpsFile> track = ReadSensorTrack(TestDataPath(QLatin1String(c.file)));
        ExpectSensorPoints(*track, c.rows);
    }
}

TEST_F(TrackSensors, APointWithoutAltitudeKeepsNoneThroughTheViewFile)
{
    TGpsFile track;
    TTrackBuilder(track).Start(100).Segment(0.1, 1).Segment(0.1, 1, 120);
    track.GpsList.Items(1)->ClearAltitude();
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        track.GpsList.SaveToStream(buffer);
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TGpsDataList read;
    read.LoadFromStream(buffer);
    ASSERT_EQ(read.Count(), 3);
    EXPECT_TRUE(read.Items(0)->HasAltitude());
    EXPECT_FALSE(read.Items(1)->HasAltitude());
    EXPECT_EQ(read.Items(1)->Altitude(), 0);
    EXPECT_TRUE(read.Items(2)->HasAltitude());
    EXPECT_NEAR(static_cast<double>(read.Items(2)->Altitude()), 120, 1e-9);
    read.FreeAll();

    // The climb passes over the point without altitude: 100 m to 120 m is 20 m up, no more.
    const TTrackSummary summary = CalcTrackSummary(track.GpsList);
    EXPECT_NEAR(summary.AscentMetres, 20, 1e-9);
    EXPECT_NEAR(summary.DescentMetres, 0, 1e-9);
}

TEST_F(TrackSensors, SummaryMovingTimeLeavesOutStopsAndPauses)
{
    TGpsFile track;
    // 1 km in 3 minutes (20 km/h), 5 minutes standing still in one-minute steps... as a single
    // 5-minute gap (a pause), then 10 m in a minute (0.6 km/h, standing), then 1 km in 2 minutes.
    TTrackBuilder(track).Start().Segment(1, 3).Segment(0, 5).Segment(0.01, 1).Segment(1, 2);
    const TTrackSummary summary = CalcTrackSummary(track.GpsList);
    EXPECT_NEAR(summary.DistanceKm, 2.01, 1e-6);
    EXPECT_NEAR(summary.ElapsedSeconds, 11 * 60, 1e-3);
    // Only the two riding stretches: each is one segment, longer than the gap allowed, so build
    // them of one-minute steps instead.
    TGpsFile steps;
    TTrackBuilder builder(steps);
    builder.Start();
    for (int i = 0; i < 3; ++i)
        builder.Segment(1.0 / 3, 1);
    builder.Segment(0, 5).Segment(0.01, 1);
    for (int i = 0; i < 2; ++i)
        builder.Segment(0.5, 1);
    const TTrackSummary moving = CalcTrackSummary(steps.GpsList);
    EXPECT_NEAR(moving.ElapsedSeconds, 11 * 60, 1e-3);
    EXPECT_NEAR(moving.MovingSeconds, 5 * 60, 1e-3);
    EXPECT_NEAR(moving.MovingSpeedAverageKmh(), 2.01 / (5.0 / 60), 1e-3);
    EXPECT_NEAR(moving.AverageSpeedKmh(), 2.01 / (11.0 / 60), 1e-3);
}

TEST_F(TrackSensors, SummaryClimbIgnoresNoiseBelowTheThreshold)
{
    struct
    {
        const char *what;
        std::vector<double> altitudes;
        double ascent, descent;
    } cases[] = {
        {"a flat walk with a noisy barometer", {50, 52, 49, 53, 50, 51, 48, 52, 50, 49, 51, 50}, 0, 0},
        {"a steady climb", {100, 120, 140, 160, 180, 200}, 100, 0},
        {"up and down", {100, 150, 148, 151, 100}, 51, 51},
        {"a climb with a dip of 3 m", {0, 10, 7, 20}, 20, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TGpsFile track;
        TTrackBuilder builder(track);
        builder.Start(c.altitudes[0]);
        for (size_t i = 1; i < c.altitudes.size(); ++i)
            builder.Segment(0.01, 0.1, c.altitudes[i]);
        const TTrackSummary summary = CalcTrackSummary(track.GpsList);
        EXPECT_TRUE(summary.HasAltitude);
        EXPECT_NEAR(summary.AscentMetres, c.ascent, 1e-9);
        EXPECT_NEAR(summary.DescentMetres, c.descent, 1e-9);
    }
}

TEST_F(TrackSensors, SummaryAveragesZonesAndSplits)
{
    TGpsFile track;
    TTrackBuilder builder(track);
    builder.Start();
    // 2.5 km in 30-second steps of 250 m (30 km/h); heart rate on every point but the third.
    for (int i = 0; i < 10; ++i)
        builder.Segment(0.25, 0.5);
    const double heartRates[] = {100, 110, NAN, 130, 140, 150, 160, 170, 180, 190, 120};
    for (int i = 0; i < track.GpsList.Count(); ++i) {
        track.GpsList.Items(i)->SetHeartRate(heartRates[i]);
        if (i % 2 == 0)
            track.GpsList.Items(i)->SetPower(200 + i);
    }
    const TTrackSummary summary = CalcTrackSummary(track.GpsList, 200);
    EXPECT_EQ(summary.Points, 11);
    EXPECT_FALSE(summary.Cadence.HasValue());
    EXPECT_EQ(summary.HeartRate.Count, 10);
    EXPECT_NEAR(summary.HeartRate.Average, (100 + 110 + 130 + 140 + 150 + 160 + 170 + 180 + 190 + 120) / 10.0, 1e-9);
    EXPECT_NEAR(summary.HeartRate.Maximum, 190, 1e-9);
    EXPECT_NEAR(summary.Power.Average, (200 + 202 + 204 + 206 + 208 + 210) / 6.0, 1e-9);
    // Zones of a 200 bpm maximum: below 120, 120-139, 140-159, 160-179, 180 and up; each
    // stretch of 30 s counts in the zone of the point that ends it (the first point ends none).
    const std::array<double, 5> zones = {30, 60, 60, 60, 60};
    for (size_t z = 0; z < zones.size(); ++z)
        EXPECT_NEAR(summary.HeartRateZoneSeconds[z], zones[z], 1e-3) << "zone " << z + 1;
    ASSERT_EQ(summary.Splits.size(), 3u);
    EXPECT_NEAR(summary.Splits[0].DistanceKm, 1, 1e-3);
    EXPECT_NEAR(summary.Splits[0].Seconds, 120, 1e-3);
    // Points 0 to 4 (the third has none).
    EXPECT_NEAR(summary.Splits[0].AverageHeartRate, (100 + 110 + 130 + 140) / 4.0, 1e-9);
    EXPECT_NEAR(summary.Splits[2].DistanceKm, 0.5, 1e-3);
    EXPECT_NEAR(summary.Splits[2].Seconds, 60, 1e-3);

    const QByteArray json = summary.ToJson();
    for (const char *key : {"\"points\": 11", "\"hr_max\": 190", "\"cadence_avg\": null", "\"power_max\": 210",
                            "\"hr_zones_s\": [30, 60, 60, 60, 60]", "\"distance_km\": 2.5", "\"ascent_m\": 0"})
        EXPECT_TRUE(json.contains(key)) << key << "\n" << json.constData();
}

TEST_F(TrackSensors, ATrackWithoutAltitudesHasNoClimb)
{
    const std::unique_ptr<TGpsFile> track = ReadSensorTrack(TestDataPath(QStringLiteral("gps/sensors.gpx")));
    track->GpsList.Items(0)->ClearAltitude();
    track->GpsList.Items(2)->ClearAltitude();
    const TTrackSummary summary = CalcTrackSummary(*track);
    EXPECT_FALSE(summary.HasAltitude);
    const QByteArray json = summary.ToJson();
    EXPECT_TRUE(json.contains("\"ascent_m\": null")) << json.constData();
    EXPECT_TRUE(json.contains("\"temperature_avg\": 21.5")) << json.constData();
}
