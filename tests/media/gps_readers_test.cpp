/*
 * Tests the NMEA, GPX and KML readers end to end, from fixture files under gps/ and from text in
 * memory, comparing each point's time, latitude, longitude and altitude. The GpsReaders fixture
 * pins the time zone nine hours east of UTC, so a UTC time such as 01:02:03Z is expected as
 * 10:02:03 local. Read makes the reader from the extension, sets the time range, and only then
 * sets the file name, which loads the file. LoadFromData parses bytes directly and replaces any
 * points the reader already holds. The last groups cover texts split by comments or CDATA and
 * damaged input.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTimeZone>
#include <limits>

#include "media/gps_file.h"
#include "media/gpx_file.h"
#include "media/kml_file.h"
#include "media/nmea_file.h"
#include "support/test_support.h"

namespace {
// Every reader test runs on a system nine hours ahead of UTC without daylight-saving time.
class GpsReaders : public ::testing::Test
{
protected:
    // The zone is set through a static member, so TearDown must reset it, or later tests in the
    // same process would read times shifted by nine hours.
    void SetUp() override { TGpsFile::SetTimeZone(QTimeZone(9 * 3600)); }
    void TearDown() override { TGpsFile::ResetTimeZone(); }
};

// Expected values for one point; the reader stores Extended, and these doubles are compared with a
// tolerance.
struct TPoint
{
    TDateTime Time;
    double Latitude, Longitude, Altitude;
};

void ExpectPoints(const TGpsFile &file, const std::vector<TPoint> &expected)
{
    // ASSERT ends the check on a count mismatch, so the loop never asks for an index past the
    // list, which would raise EListError.
    ASSERT_EQ(file.GpsList.Count(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        const TGpsData *p = file.GpsList.Items(static_cast<int>(i));
        // 1e-8 of a day is under a millisecond, close enough to tell whole seconds apart and to
        // catch any zone slip.
        EXPECT_NEAR(p->RecordTime(), expected[i].Time, 1e-8) << "point " << i;
        EXPECT_NEAR(static_cast<double>(p->Latitude()), expected[i].Latitude, 1e-9) << "point " << i;
        EXPECT_NEAR(static_cast<double>(p->Longitude()), expected[i].Longitude, 1e-9) << "point " << i;
        EXPECT_NEAR(static_cast<double>(p->Altitude()), expected[i].Altitude, 1e-9) << "point " << i;
    }
}

std::unique_ptr<TGpsFile> Read(const QString &name, TDateTime start = 0, TDateTime end = 0)
{
    auto file = CreateGpsFile(name);
    // The range must be in place before SetFileName, because setting the name is what reads and
    // filters the file; start and end both 0 keep every point.
    file->SetStartPos(start);
    file->SetEndPos(end);
    file->SetFileName(TestDataPath(QStringLiteral("gps/") + name));
    return file;
}

// NMEA degrees ddmm.mmmm.
double Nmea(double degrees, double minutes)
{
    // For example, 35 degrees and 39.1234 minutes give 35.652056666, as the next test checks.
    return degrees + minutes / 60;
}
}

// ----- NMEA ----------------------------------------------------------------------------------

TEST_F(GpsReaders, NmeaWithoutValidFixTakesTheGgaPositionsWithoutTime)
{
    // Without a valid fix there is no RMC time, so the points come from the GGA sentences and
    // carry time 0.
    ExpectPoints(*Read(QStringLiteral("status_v.nmea")),
                 {{0, Nmea(35, 39.1234), Nmea(139, 45.6789), 12.5},
                  {0, Nmea(35, 39.2234), Nmea(139, 45.6789), 13.5}});
    // The GGA positions are taken whatever the range.
    ExpectPoints(*Read(QStringLiteral("status_v.nmea"), At(2020, 1, 1), At(2020, 1, 2)),
                 {{0, Nmea(35, 39.1234), Nmea(139, 45.6789), 12.5},
                  {0, Nmea(35, 39.2234), Nmea(139, 45.6789), 13.5}});
    ExpectPoints(*Read(QStringLiteral("status_v_alt0.nmea")), {});
}

TEST_F(GpsReaders, NmeaGgaAltitudeGoesToTheNextRmc)
{
    EXPECT_NEAR(Nmea(35, 39.1234), 35.652056666, 1e-9);
    ExpectPoints(*Read(QStringLiteral("gga_rmc.log")),
                 {{At(2015, 3, 14, 10, 2, 3), Nmea(35, 39.1234), Nmea(139, 45.6789), 50.5},
                  {At(2015, 3, 14, 10, 2, 4), Nmea(35, 39.2234), Nmea(139, 45.6789), 0},
                  {At(2015, 3, 14, 10, 2, 6), Nmea(35, 39.4234), Nmea(139, 45.6789), 51.5}});
}

TEST_F(GpsReaders, NmeaRangeIsInclusiveAndKeepsTheRunningAltitude)
{
    // The first fix falls out of range; its altitude stays for the next RMC.
    ExpectPoints(*Read(QStringLiteral("gga_rmc.log"), At(2015, 3, 14, 10, 2, 4), At(2015, 3, 14, 10, 2, 4)),
                 {{At(2015, 3, 14, 10, 2, 4), Nmea(35, 39.2234), Nmea(139, 45.6789), 50.5}});
}

TEST_F(GpsReaders, NmeaOfAnyTalkerWithHemispheresAndChecksums)
{
    // $GNRMC and $GARMC are read, the damaged $GNRMC line and the maker's $PGRMC are not,
    // "S" and "W" turn the position negative.
    ExpectPoints(*Read(QStringLiteral("gn_south_west.nmea")),
                 {{At(2024, 6, 1, 21, 0, 0), -Nmea(33, 52.1234), -Nmea(70, 38.5), 520},
                  {At(2024, 6, 1, 21, 0, 2), -Nmea(33, 52.3234), -Nmea(70, 38.7), 0},
                  {At(2024, 6, 1, 21, 0, 3), Nmea(33, 52.4234), Nmea(70, 38.8), 0}});
}

TEST_F(GpsReaders, NmeaLinesOfEveryKind)
{
    struct Case
    {
        const char *name;
        const char *text;
        std::vector<TPoint> points;
    };
    // 01:02:03 UTC on 14 March 2015, as seen in the fixture's +9 zone.
    const TDateTime t = At(2015, 3, 14, 10, 2, 3);
    // The RMC date field is day, month and year, so 140315 is the date of t and 321315 is no valid
    // date; a time of fewer than six digits is no time either, and both keep the point with time
    // 0.
    const Case cases[] = {
        {"bad date gives time 0", "$GPRMC,010203,A,3500.0,N,13900.0,E,,,321315,,\n", {{0, 35, 139, 0}}},
        {"short time gives time 0", "$GPRMC,0102,A,3500.0,N,13900.0,E,,,140315,,\n", {{0, 35, 139, 0}}},
        {"fractions of a second are dropped", "$GPRMC,010203.75,A,3500.0,N,13900.0,E,,,140315\n",
         {{t, 35, 139, 0}}},
        // Each hemisphere letter goes with its own coordinate, in both combinations that
        // tell a swap apart.
        {"south and east", "$GPRMC,010203,A,3530.0,S,13915.0,E,,,140315\n", {{t, -35.5, 139.25, 0}}},
        {"north and west", "$GPRMC,010203,A,3530.0,N,13915.0,W,,,140315\n", {{t, 35.5, -139.25, 0}}},
        {"without a fix, GGA south and east", "$GPGGA,1,3530.0,S,13915.0,E,0,0,,12.5,M\n",
         {{0, -35.5, 139.25, 12.5}}},
        {"without a fix, GGA north and west", "$GPGGA,1,3530.0,N,13915.0,W,0,0,,12.5,M\n",
         {{0, 35.5, -139.25, 12.5}}},
        {"a bad position drops the point", "$GPRMC,010203,A,35x,N,13900.0,E,,,140315,,\n", {}},
        {"an empty position drops the point", "$GPRMC,010203,A,,,,,,,140315,,\n", {}},
        {"a cut line reads no point", "$GPRMC,010203,A", {}},
        {"lower case names are other sentences", "$gprmc,010203,A,3500.0,N,13900.0,E,,,140315\n", {}},
        {"a checksum in lower case hex counts",
         "$GPRMC,010203,A,3500.0,N,13900.0,E,8,,140315*2a\r$GPRMC,010203,A,3500.0,N,13900.0,E,,,140315*12\r\n",
         {{t, 35, 139, 0}, {t, 35, 139, 0}}},
        {"a star without digits is a damaged line", "$GPRMC,010203,A,3500.0,N,13900.0,E,,,140315*\n", {}},
        {"a GGA altitude that is no number resets it",
         "$GPGGA,1,3500,N,13900,E,1,1,1,77,M\n$GPGGA,1,3500,N,13900,E,1,1,1,x,M\n"
         "$GPRMC,010203,A,3500.0,N,13900.0,E,,,140315\n",
         {{t, 35, 139, 0}}},
        {"a GGA altitude of 0 keeps the one before",
         "$GPGGA,1,3500,N,13900,E,1,1,1,77,M\n$GPGGA,1,3500,N,13900,E,1,1,1,0,M\n"
         "$GPRMC,010203,A,3500.0,N,13900.0,E,,,140315\n",
         {{t, 35, 139, 77}}},
        {"empty data", "", {}},
        {"binary noise", "\x01\x02$\xff\xfe,,,,*\n\n\r\r$GP", {}},
    };
    // Among the cases, a GGA altitude that is no number sets the running altitude to 0, while an
    // altitude of 0 leaves the earlier 77 in place; a line may end with CR alone, and a checksum
    // may be written in lower-case hex.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TNmeaFile file;
        // A fresh reader has no range set, so LoadFromData keeps every point it parses from the
        // bytes.
        file.LoadFromData(QByteArray(c.text));
        ExpectPoints(file, c.points);
    }
}

TEST_F(GpsReaders, NmeaSecondPassStopsAtABadNumberKeepingThePointsBefore)
{
    TNmeaFile file;
    // The second GGA has empty position fields, which the second pass cannot convert: the first
    // point stays and the third line is never reached.
    const QByteArray data("$GPGGA,1,3500.0,N,13900.0,E,0,0,,12.5,M\n"
                          "$GPGGA,2,,,,,0,0,,,M\n"
                          "$GPGGA,3,3600.0,N,13900.0,E,0,0,,13.5,M\n");
    try {
        file.LoadFromData(data);
        FAIL() << "no conversion error";
    } catch (const EConvertError &e) {
        // The message must carry the number of the failing line, 2.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("2 行目"))) << e.Message().toStdString();
    }
    ExpectPoints(file, {{0, 35, 139, 12.5}});
}

TEST_F(GpsReaders, UtcTimesTurnLocalEastAndWest)
{
    // 01:02:03 UTC on 14 March 2015 in every reader, on systems east and west of UTC and half
    // an hour off a whole hour: a sign slip or an offset cut to whole hours shows.
    const struct
    {
        const char *name;
        const char *text;
    } files[] = {
        {"a.nmea", "$GPRMC,010203,A,3500.0,N,13900.0,E,,,140315\n"},
        {"a.gpx", "<gpx><trk><trkseg><trkpt lat='35' lon='139'><ele>1</ele><time>2015-03-14T01:02:03Z</time>"
                  "</trkpt></trkseg></trk></gpx>"},
        {"a.kml", "<kml><Document><Placemark><TimeStamp><when>2015-03-14T01:02:03Z</when></TimeStamp>"
                  "<Point><coordinates>139,35</coordinates></Point></Placemark></Document></kml>"},
    };
    const struct
    {
        int offsetSeconds;
        TDateTime local;
    } zones[] = {
        {9 * 3600, At(2015, 3, 14, 10, 2, 3)},
        {0, At(2015, 3, 14, 1, 2, 3)},
        {-5 * 3600, At(2015, 3, 13, 20, 2, 3)},
        {5 * 3600 + 1800, At(2015, 3, 14, 6, 32, 3)},
        {-(3 * 3600 + 1800), At(2015, 3, 13, 21, 32, 3)},
    };
    // The zone is changed before each group of readers is made; the fixture's TearDown restores it
    // after the last one.
    for (const auto &z : zones) {
        TGpsFile::SetTimeZone(QTimeZone(z.offsetSeconds));
        for (const auto &f : files) {
            SCOPED_TRACE(std::string(f.name) + " at " + std::to_string(z.offsetSeconds));
            // The name only chooses the reader by its extension; the text is parsed from memory,
            // so no such file needs to exist.
            auto file = CreateGpsFile(QString::fromLatin1(f.name));
            ASSERT_TRUE(file);
            file->LoadFromData(QByteArray(f.text));
            ASSERT_EQ(file->GpsList.Count(), 1);
            EXPECT_NEAR(file->GpsList.Items(0)->RecordTime(), z.local, 1e-8);
        }
    }
}

TEST_F(GpsReaders, MissingFileRaises)
{
    TNmeaFile nmea;
    // For these readers a missing file raises in SetFileName, the call that does the loading.
    EXPECT_THROW(nmea.SetFileName(TestDataPath(QStringLiteral("gps/missing.nmea"))), EFileOpenError);
    TKmlFile kml;
    EXPECT_THROW(kml.SetFileName(TestDataPath(QStringLiteral("gps/missing.kml"))), EFileOpenError);
}

// ----- GPX -----------------------------------------------------------------------------------

TEST_F(GpsReaders, GpxReadsAllSegmentsOfTheFirstTrack)
{
    // Both segments of the first track are read in order; the points of the second track are not.
    ExpectPoints(*Read(QStringLiteral("two_tracks.gpx")),
                 {{At(2015, 3, 14, 10, 2, 3), 35.1, 139.1, 10.5},
                  {At(2015, 3, 14, 10, 3, 3), 35.2, 139.2, 0},
                  {At(2015, 3, 14, 10, 4, 3), 35.3, 139.3, 12}});
}

TEST_F(GpsReaders, GpxSkipsEmptyTracksAndReadsZoneOffsets)
{
    // The first track has no points, so reading moves on to the next one; zone offsets in the
    // times are turned into +9 local time, and the last point has no time.
    ExpectPoints(*Read(QStringLiteral("empty_first_track.gpx")),
                 {{At(2015, 3, 14, 10, 2, 3), -33.5, -70.25, -2.5},
                  {At(2015, 3, 14, 10, 2, 4), 35.5, 139.5, 0},
                  {At(2015, 3, 14, 10, 2, 7), 35.6, 139.6, 3},
                  {0, 35.7, 139.7, 4}});
}

TEST_F(GpsReaders, GpxRangeIsInclusiveAndKeepsPointsWithoutTime)
{
    // The first point falls before the start and is dropped, but the point without a time is kept,
    // unlike with SetTerm on a list, where time-0 points fall out of a real range.
    ExpectPoints(*Read(QStringLiteral("empty_first_track.gpx"), At(2015, 3, 14, 10, 2, 4),
                       At(2015, 3, 14, 10, 2, 7)),
                 {{At(2015, 3, 14, 10, 2, 4), 35.5, 139.5, 0},
                  {At(2015, 3, 14, 10, 2, 7), 35.6, 139.6, 3},
                  {0, 35.7, 139.7, 4}});
}

TEST_F(GpsReaders, GpxThatCannotBeReadRaisesTheNotFoundMessage)
{
    // Text that is not XML, XML without a gpx root, and a missing file all raise the same message
    // naming the path, and each leaves the list empty.
    for (const char *name : {"not_xml.gpx", "not_gpx.gpx", "missing.gpx"}) {
        const QString path = TestDataPath(QStringLiteral("gps/") + QLatin1String(name));
        TGpxFile file;
        try {
            file.SetFileName(path);
            ADD_FAILURE() << name << " read";
        } catch (const ENuvikError &e) {
            EXPECT_EQ(e.Message(), path + QStringLiteral("\r\nが見つかりません\r\nファイル名を確認してください"));
        }
        EXPECT_EQ(file.GpsList.Count(), 0);
    }
}

TEST_F(GpsReaders, GpxTypedView)
{
    pugi::xml_document doc;
    // One track with a name, a number, a segment holding one trkpt, and an empty second segment.
    ASSERT_TRUE(doc.load_string("<gpx version='1.1'><trk><name>a</name><number>7</number>"
                                "<trkseg><trkpt lat='1' lon='2'/></trkseg><trkseg/></trk></gpx>"));
    TXMLGpxType gpx = GetGpx(doc);
    // Version and Lat are compared as C strings with STREQ, while Name and Ele compare with EQ
    // against text.
    EXPECT_STREQ(gpx.Version(), "1.1");
    EXPECT_EQ(gpx.TrkCount(), 1);
    TXMLTrkType trk = gpx.Trk();
    EXPECT_EQ(trk.Name(), "a");
    EXPECT_EQ(trk.Number(), 7);
    // The empty second trkseg still counts, and Trkseg gives the first segment, the one with the
    // point.
    EXPECT_EQ(trk.TrksegCount(), 2);
    TXMLTrksegType seg = trk.Trkseg();
    ASSERT_EQ(seg.Count(), 1);
    EXPECT_STREQ(seg.Items(0).Lat(), "1");
    // A trkpt without an ele child reads as empty text rather than raising.
    EXPECT_EQ(seg.Items(0).Ele(), "");
    EXPECT_THROW(seg.Items(1), EListError);
    // Insert(0) puts a new point before the existing one and Add appends, so the count becomes 3
    // with the new Lat at index 0.
    seg.Insert(0).SetLat("5");
    seg.Add().SetEle("9");
    EXPECT_EQ(seg.Count(), 3);
    EXPECT_STREQ(seg.Items(0).Lat(), "5");
    EXPECT_EQ(seg.Items(2).Ele(), "9");
    pugi::xml_document other;
    ASSERT_TRUE(other.load_string("<kml/>"));
    // GetGpx raises ENuvikError when the root element is not gpx.
    EXPECT_THROW(GetGpx(other), ENuvikError);
}

// ----- KML -----------------------------------------------------------------------------------

TEST_F(GpsReaders, KmlTracksPointsAndLineStrings)
{
    ExpectPoints(*Read(QStringLiteral("track.kml")),
                 {
                     // gx:Track with three coordinates and two times; the fourth has no latitude.
                     {At(2015, 3, 14, 10, 2, 3), 35.1, 139.1, 10},
                     {At(2015, 3, 14, 10, 2, 4), 35.2, 139.2, 0},
                     {0, 35.3, 139.3, 30},
                     // A bare date is a local date; a time with milliseconds is read.
                     {At(2015, 3, 14), 36.1, 140.1, 5},
                     {At(2015, 3, 14, 10, 2, 3), 36.2, 140.2, 0},
                     // Line string tuples by line and by space, tabs dropped.
                     {0, 37.1, 141.1, 1},
                     {0, 37.2, 141.2, 2},
                     {0, 37.3, 141.3, 3},
                     {0, 37.4, 141.4, 0},
                     // First line string of a multi-geometry, its last tuple included.
                     {0, 38.1, 142.1, 0},
                     {0, 38.2, 142.2, 0},
                 });
}

TEST_F(GpsReaders, KmlPlacemarkOutOfRangeIsSkippedWhole)
{
    // A placemark whose time falls outside the range adds none of its points; here the point
    // without a time is kept.
    ExpectPoints(*Read(QStringLiteral("range.kml"), At(2015, 3, 14), At(2015, 3, 15)),
                 {{At(2015, 3, 14, 10, 0, 0), 35.2, 139.2, 2}, {0, 35.21, 139.21, 0}});
}

TEST_F(GpsReaders, KmlMultiTrackWithoutDocument)
{
    ExpectPoints(*Read(QStringLiteral("multitrack_no_document.kml")),
                 {{At(2015, 3, 14, 1, 0, 0), -33.1, -70.1, 500},
                  {At(2015, 3, 14, 10, 0, 10), -33.2, -70.2, 510},
                  {0, -33.3, -70.3, 0}});
}

TEST_F(GpsReaders, Kml23TracksWithoutThePrefixReadLikeGxTracks)
{
    // 01:02:04.5Z is 1.5 seconds after t, so Track times keep fractions of a second.
    const TDateTime t = At(2015, 3, 14, 10, 2, 3);
    // KML 2.3 with a bare Track, an unprefixed MultiTrack of Tracks, and a mix of gx-prefixed and
    // bare elements must all give the same two points.
    const char *texts[] = {
        "<kml xmlns='http://www.opengis.net/kml/2.3'><Document><Placemark><Track>"
        "<when>2015-03-14T01:02:03Z</when><when>2015-03-14T01:02:04.5Z</when>"
        "<coord>139.1 35.1 10</coord><coord>139.2 35.2 20</coord></Track></Placemark></Document></kml>",
        "<kml><Document><Placemark><MultiTrack><Track>"
        "<when>2015-03-14T01:02:03Z</when><coord>139.1 35.1 10</coord></Track><Track>"
        "<when>2015-03-14T01:02:04.5Z</when><coord>139.2 35.2 20</coord></Track></MultiTrack>"
        "</Placemark></Document></kml>",
        "<kml><Document><Placemark><gx:MultiTrack><Track>"
        "<when>2015-03-14T01:02:03Z</when><gx:coord>139.1 35.1 10</gx:coord></Track><gx:Track>"
        "<when>2015-03-14T01:02:04.5Z</when><coord>139.2 35.2 20</coord></gx:Track></gx:MultiTrack>"
        "</Placemark></Document></kml>",
    };
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        TKmlFile file;
        file.LoadFromData(QByteArray(text));
        ExpectPoints(file, {{t, 35.1, 139.1, 10}, {t + 1.5 / 86400, 35.2, 139.2, 20}});
    }
}

TEST_F(GpsReaders, KmlTimeTexts)
{
    struct Case
    {
        const char *when;
        TDateTime time;
    };
    // Partial dates fill in the first month or day and are local dates, not shifted by the zone.
    // Full times move to +9: for -05:00, 01:02:03 is 06:02:03 UTC, or 15:02:03 local. Malformed
    // texts leave the point in place with time 0.
    const Case cases[] = {
        {"2015", At(2015, 1, 1)},
        {"2015-03", At(2015, 3, 1)},
        {"2015-03-14", At(2015, 3, 14)},
        {"2015-03-14T01:02:03Z", At(2015, 3, 14, 10, 2, 3)},
        {"2015-03-14T01:02:03+01:00", At(2015, 3, 14, 9, 2, 3)},
        {"2015-03-14T01:02:03-05:00", At(2015, 3, 14, 15, 2, 3)},
        // Fractions of a second, as phones and watches write them, with or without an offset.
        {"2015-03-14T01:02:03.000Z", At(2015, 3, 14, 10, 2, 3)},
        {"2015-03-14T01:02:03.5Z", At(2015, 3, 14, 10, 2, 3) + 0.5 / 86400},
        {"2015-03-14T01:02:03.123Z", At(2015, 3, 14, 10, 2, 3) + 0.123 / 86400},
        {"2015-03-14T01:02:03.250+09:00", At(2015, 3, 14, 1, 2, 3) + 0.25 / 86400},
        {"2015-03-14T01:02:03.250-05:00", At(2015, 3, 14, 15, 2, 3) + 0.25 / 86400},
        {"2015-03-14T23:59:59.999999999999Z", At(2015, 3, 15, 8, 59, 59) + 0.999999999 / 86400},
        {"2015-03-14T01:02:03.Z", 0},
        {"2015-03-14T01:02:03.12", 0},
        {"2015-03-14T01:02:03.12+0900", 0},
        {"2015-03-14T01:02:03.12Zx", 0},
        {"2015-02-30", 0},
        {"2015-03-14T25:02:03Z", 0},
        {"abcd", 0},
        {"", 0},
    };
    // Each time text goes into the same Point placemark; the coordinates 1,2 are longitude then
    // latitude, so every case expects latitude 2 and longitude 1.
    for (const Case &c : cases) {
        const QByteArray kml = QByteArray("<kml><Document><Placemark><TimeStamp><when>") + c.when
                               + "</when></TimeStamp><Point><coordinates>1,2</coordinates></Point>"
                                 "</Placemark></Document></kml>";
        TKmlFile file;
        file.LoadFromData(kml);
        SCOPED_TRACE(c.when);
        ExpectPoints(file, {{c.time, 2, 1, 0}});
        // ExpectPoints allows 1e-8 of a day, about 0.86 ms, which is too loose for fractions, so
        // nonzero times are checked again at 1e-9 of a day.
        if (c.time != 0) {
            EXPECT_NEAR(file.GpsList.Items(0)->RecordTime(), c.time, 1e-9); // a fraction is ~1e-6
        }
    }
}

TEST_F(GpsReaders, KmlBadInput)
{
    TKmlFile file;
    EXPECT_THROW(file.SetFileName(TestDataPath(QStringLiteral("gps/not_xml.kml"))), ENuvikError);
    // Empty data is no XML document, so it raises instead of giving an empty list.
    EXPECT_THROW(file.LoadFromData(QByteArray()), ENuvikError);

    // Deeply nested folders are walked without running out of stack.
    QByteArray deep = "<kml><Document>";
    for (int i = 0; i < 20000; ++i)
        deep += "<Folder>";
    deep += "<Placemark><LineString><coordinates>1,2</coordinates></LineString></Placemark>";
    for (int i = 0; i < 20000; ++i)
        deep += "</Folder>";
    deep += "</Document></kml>";
    // The same reader is reused after the failed loads above; the deep load must leave exactly its
    // one point.
    file.LoadFromData(deep);
    ExpectPoints(file, {{0, 2, 1, 0}});

    // Numbers that do not convert drop the point; odd coordinates texts add nothing.
    file.LoadFromData("<kml><Document><Placemark><LineString><coordinates>a,b ,1 1, 1,2,x 3,4,5"
                      "</coordinates></LineString></Placemark></Document></kml>");
    // Tuples are split at spaces: "a,b" and "1,2,x" fail to convert, while ",1" and "1," are
    // incomplete, so only "3,4,5" gives a point, with altitude 5.
    ExpectPoints(file, {{0, 4, 3, 5}});
}

// ----- Texts split by comments and CDATA ------------------------------------------------------

TEST_F(GpsReaders, TextsSplitByACommentOrCdataAreReadWhole)
{
    struct Case
    {
        const char *name;
        const char *text;
        std::vector<TPoint> points;
    };
    const TDateTime t = At(2015, 3, 14, 10, 2, 3);
    const Case cases[] = {
        {"gpx: elevation split by a comment",
         "<gpx><trk><trkseg><trkpt lat='35' lon='139'><ele>1<!--x-->2</ele></trkpt></trkseg></trk></gpx>",
         {{0, 35, 139, 12}}},
        {"gpx: time split by CDATA",
         "<gpx><trk><trkseg><trkpt lat='35' lon='139'><ele>3</ele>"
         "<time>2015-03-14T01:<![CDATA[02]]>:03Z</time></trkpt></trkseg></trk></gpx>",
         {{t, 35, 139, 3}}},
        {"gpx: elevation only in CDATA",
         "<gpx><trk><trkseg><trkpt lat='35' lon='139'><ele><![CDATA[4.5]]></ele></trkpt></trkseg></trk></gpx>",
         {{0, 35, 139, 4.5}}},
        {"kml: line string with a comment between its tuples",
         "<kml><Document><Placemark><LineString><coordinates>139,35,1\n<!-- fix lost -->\n140,36,2\n141,37,3"
         "</coordinates></LineString></Placemark></Document></kml>",
         {{0, 35, 139, 1}, {0, 36, 140, 2}, {0, 37, 141, 3}}},
        {"kml: a comment inside a tuple",
         "<kml><Document><Placemark><LineString><coordinates>139,3<!--x-->5,1 140,36"
         "</coordinates></LineString></Placemark></Document></kml>",
         {{0, 35, 139, 1}, {0, 36, 140, 0}}},
        {"kml: point coordinates and time split",
         "<kml><Document><Placemark><TimeStamp><when>2015-03-14T01:02<!--x-->:03Z</when></TimeStamp>"
         "<Point><coordinates>139,<![CDATA[35]]>,7</coordinates></Point></Placemark></Document></kml>",
         {{t, 35, 139, 7}}},
        {"kml: track coordinate and time split",
         "<kml><Document><Placemark><gx:Track><when><!--a-->2015-03-14T01:02:03Z</when>"
         "<gx:coord>139 35<!--b--> 8</gx:coord></gx:Track></Placemark></Document></kml>",
         {{t, 35, 139, 8}}},
    };
    // Text on both sides of a comment, and inside CDATA, is joined before conversion, so
    // "1<!--x-->2" reads as 12, not as 1 or 2.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TGpsFile> file;
        // There is no file name here, so the reader is chosen from the root element at the start
        // of the text.
        if (QByteArray(c.text).startsWith("<gpx"))
            file = std::make_unique<TGpxFile>();
        else
            file = std::make_unique<TKmlFile>();
        file->LoadFromData(QByteArray(c.text));
        ExpectPoints(*file, c.points);
    }
}

// ----- Damaged input -------------------------------------------------------------------------

TEST_F(GpsReaders, DamagedFilesNeverCrash)
{
    // Every fixture cut at every length and with bytes overwritten: a reader may raise its
    // error, but it never reads outside the data (checked by the sanitizers).
    const char *names[] = {"status_v.nmea",      "gga_rmc.log",    "gn_south_west.nmea",
                           "two_tracks.gpx",     "empty_first_track.gpx", "track.kml",
                           "multitrack_no_document.kml", "range.kml"};
    for (const char *name : names) {
        QFile file(TestDataPath(QStringLiteral("gps/") + QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const QByteArray data = file.readAll();
        // One reader serves every load, so whatever a failed load leaves behind must not upset the
        // next load.
        auto reader = CreateGpsFile(QLatin1String(name));
        ASSERT_TRUE(reader) << name;
        // Only ENuvikError is caught; any other exception, or a read outside the data caught by
        // the sanitizers, fails the test.
        auto load = [&](const QByteArray &bytes) {
            try {
                reader->LoadFromData(bytes);
            } catch (const ENuvikError &) {
            }
        };
        // Every prefix from empty to the whole file, so a cut falls once at every byte position,
        // inside each token.
        for (int n = 0; n <= data.size(); ++n)
            load(data.left(n));
        const char noise[] = {'\0', '<', '>', ',', '*', '$', ' ', '\n', '\xFF', '9', '-'};
        // Each load starts from a fresh copy with one byte replaced, taking every third position
        // and cycling through the noise characters by index.
        for (int i = 0; i < data.size(); i += 3) {
            QByteArray bytes = data;
            bytes[i] = noise[i % sizeof noise];
            load(bytes);
        }
    }
}
