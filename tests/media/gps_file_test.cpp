/*
 * Tests TGpsFile's distance and time helpers, its time-zone conversion, and the factory that picks
 * a reader from a file extension. AddPoint appends points straight to GpsList, and LatitudeAt
 * searches for latitudes at exact distances so that speeds come out as round numbers. CalcDistance
 * works in metres. GetDistance and GetTime give each point's kilometres and hours since the point
 * before it, with 0 for the first point.
 */
#include <gtest/gtest.h>

#include <QTimeZone>

#include "media/gps_file.h"
#include "media/gpx_file.h"
#include "media/kml_file.h"
#include "media/nmea_file.h"
#include "model/num_text.h"

namespace {
// Appends a heap point to GpsList; the list owns it from then on.
void AddPoint(TGpsFile &file, TDateTime time, Extended latitude, Extended longitude)
{
    auto *p = new TGpsData;
    p->SetRecordTime(time);
    p->SetLatitude(latitude);
    p->SetLongitude(longitude);
    file.GpsList.Add(p);
}

// The latitude north of latitude0 (same longitude) that lies the given metres away.
Extended LatitudeAt(Extended latitude0, Extended metres)
{
    // Bisection between latitude0 and one degree north of it at longitude 139, which assumes the
    // distance grows with latitude and the target lies under one degree; 200 halvings shrink the
    // interval far below Extended resolution.
    Extended lo = latitude0, hi = latitude0 + 1;
    for (int i = 0; i < 200; ++i) {
        const Extended mid = (lo + hi) / 2;
        (TGpsFile::CalcDistance(latitude0, mid, 139, 139) < metres ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}
}

TEST(GpsFile, HubenyDistances)
{
    const struct
    {
        Extended lat1, lat2, lon1, lon2, metres;
    } cases[] = {
        {35, 35.001L, 139, 139, 110.94L},
        {35, 35, 139, 139.001L, 91.29L},
        {35, 35, 139, 139, 0},
        {35.001L, 35, 139, 139, 110.94L},
        {-35, -35.001L, -70, -70, 110.94L},
    };
    for (const auto &c : cases)
        EXPECT_NEAR(static_cast<double>(TGpsFile::CalcDistance(c.lat1, c.lat2, c.lon1, c.lon2)),
                    static_cast<double>(c.metres), 0.005)
            << static_cast<double>(c.lat1) << " " << static_cast<double>(c.lon2);
}

TEST(GpsFile, TotalDistanceAndFirstAndLastTimes)
{
    TGpsFile file;
    EXPECT_EQ(file.TotalDistance(), 0);
    EXPECT_EQ(file.FirstDateTime(), 0);
    EXPECT_EQ(file.EndDateTime(), 0);
    AddPoint(file, 5, 35, 139);
    // A single point has no segment before it, so the total and its own distance and time are all
    // 0.
    EXPECT_EQ(file.TotalDistance(), 0);
    EXPECT_EQ(file.GetDistance(0), 0);
    EXPECT_EQ(file.GetTime(0), 0);
    AddPoint(file, 6, 35.001L, 139);
    EXPECT_EQ(file.TotalDistance(), file.GetDistance(1));
    // The points are 0.001 degree of latitude and one day apart: 110.94 m shows as 0.11094 km and
    // the day shows as 24 hours.
    EXPECT_NEAR(static_cast<double>(file.GetDistance(1)), 0.11094, 0.000005);
    EXPECT_EQ(file.GetTime(1), 24);
    EXPECT_EQ(file.FirstDateTime(), 5);
    EXPECT_EQ(file.EndDateTime(), 6);
}

TEST(GpsFile, SpeedsOfTheSpeedGraphExample)
{
    // Three points 1 km and 2 km apart, 6 and 12 minutes apart: 0, 10 and 10 km/h, and an
    // average of 10.0 km/h.
    const TDateTime t0 = EncodeDate(2015, 3, 14) + EncodeTime(10, 0, 0);
    // lat1 lies 1 km north of latitude 35 and lat2 2 km further on, so the running distances are
    // 0, 1 and 3 km.
    const Extended lat1 = LatitudeAt(35, 1000);
    const Extended lat2 = LatitudeAt(lat1, 2000);
    TGpsFile file;
    AddPoint(file, t0, 35, 139);
    AddPoint(file, t0 + EncodeTime(0, 6, 0), lat1, 139);
    AddPoint(file, t0 + EncodeTime(0, 18, 0), lat2, 139);

    const double speeds[] = {0, 10, 10};
    const double distances[] = {0, 1, 3};
    Extended distance = 0;
    for (int i = 0; i < 3; ++i) {
        distance += file.GetDistance(i);
        const Extended t = file.GetTime(i);
        // Speed is km over hours: 1 km in 6 minutes (0.1 h) and 2 km in 12 minutes (0.2 h) both
        // give 10 km/h; the first point has no time and gets 0.
        const Extended v = t != 0 ? file.GetDistance(i) / t : 0;
        EXPECT_NEAR(static_cast<double>(v), speeds[i], 1e-6) << i;
        EXPECT_NEAR(static_cast<double>(distance), distances[i], 1e-9) << i;
    }
    // The track spans 18 minutes, or 0.3 h, so 3 km gives an average of 10.0.
    const Extended hours = (static_cast<Extended>(file.EndDateTime()) - file.FirstDateTime()) * 24;
    EXPECT_EQ(FormatFloat1(file.TotalDistance() / hours), QStringLiteral("10.0"));
}

TEST(GpsFile, UtcToLocalUsesTheZoneOffset)
{
    const TDateTime utc = EncodeDate(2015, 3, 14) + EncodeTime(1, 2, 3);
    const struct
    {
        int offsetSeconds;
        TDateTime local;
    } cases[] = {
        {9 * 3600, EncodeDate(2015, 3, 14) + EncodeTime(10, 2, 3)},
        {-5 * 3600, EncodeDate(2015, 3, 13) + EncodeTime(20, 2, 3)},
        {0, utc},
    };
    // +9 h moves 01:02:03 to 10:02:03 on the same day, while -5 h goes back to 20:02:03 on the day
    // before.
    for (const auto &c : cases) {
        TGpsFile::SetTimeZone(QTimeZone(c.offsetSeconds));
        EXPECT_NEAR(TGpsFile::UtcToLocal(utc), c.local, 1e-9) << c.offsetSeconds;
    }
    // The zone is set through a static member and outlives the test, so it is reset to keep later
    // tests on the default.
    TGpsFile::ResetTimeZone();
}

TEST(GpsFile, CreateGpsFileChoosesByExtension)
{
    // Extension matching ignores case and the directory part; .log, .nmea and .nma all give the
    // NMEA reader.
    EXPECT_NE(dynamic_cast<TNmeaFile *>(CreateGpsFile(QStringLiteral("/tmp/a.log")).get()), nullptr);
    EXPECT_NE(dynamic_cast<TNmeaFile *>(CreateGpsFile(QStringLiteral("a.NMEA")).get()), nullptr);
    EXPECT_NE(dynamic_cast<TNmeaFile *>(CreateGpsFile(QStringLiteral("a.nma")).get()), nullptr);
    EXPECT_NE(dynamic_cast<TGpxFile *>(CreateGpsFile(QStringLiteral("a.GPX")).get()), nullptr);
    EXPECT_NE(dynamic_cast<TKmlFile *>(CreateGpsFile(QStringLiteral("a.kml")).get()), nullptr);
    // Any other extension, .kmz included, and an empty name give null, so a caller must check the
    // result before using it.
    EXPECT_EQ(CreateGpsFile(QStringLiteral("a.jpg")), nullptr);
    EXPECT_EQ(CreateGpsFile(QStringLiteral("a.kmz")), nullptr);
    EXPECT_EQ(CreateGpsFile(QString()), nullptr);
}
