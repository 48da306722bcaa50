// nuvik-cli track: the three output forms of a small track, conversions read back by the
// program's own readers, and files that are no track.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "cli_runner.h"
#include "media/gps_file.h"
#include "support/test_support.h"

namespace {
// The points of a track file as the program reads them.
std::unique_ptr<TGpsFile> ReadTrack(const QString &fileName)
{
    // CreateGpsFile picks the reader for the name, and SetFileName then makes it read that file,
    // so the points are parsed the way the program itself parses them.
    std::unique_ptr<TGpsFile> track = CreateGpsFile(fileName);
    // EXPECT rather than ASSERT, because gtest's fatal assertions only work in functions that
    // return void; on failure a null pointer goes back and each caller's ASSERT_TRUE stops the
    // test there.
    EXPECT_TRUE(track) << fileName.toStdString();
    if (track)
        track->SetFileName(fileName);
    return track;
}

// Converts a track to GPX into dir and reads the result back.
std::unique_ptr<TGpsFile> RoundTrip(const QString &source, const QTemporaryDir &dir)
{
    // Every call writes the same out.gpx in the given directory, so a loop that shares one
    // directory overwrites the previous conversion before reading it back.
    const QString out = dir.filePath(QStringLiteral("out.gpx"));
    const TCliResult r = RunNuvikCli({QStringLiteral("track"), source, QStringLiteral("--format"), QStringLiteral("gpx"),
                                      QStringLiteral("-o"), out});
    // A failed run is reported but the read still happens, so a missing or partial out.gpx shows
    // up again as a null result or a count mismatch in the caller.
    EXPECT_EQ(r.ExitCode, 0) << r.ErrText().toStdString();
    return ReadTrack(out);
}

TEST(CliTrack, GpxGeoJsonAndCsvOfASmallTrack)
{
    struct TCase
    {
        QString Format;
        QByteArray Expected;
    };
    // Each expected text is compared byte for byte, so it also pins the number formatting (139.7,
    // not 139.70, and 10, not 10.0), the +09:00 offset kept on every time, the CRLF line ends of
    // the CSV and the final newline of each form.
    const QList<TCase> cases = {
        {QStringLiteral("gpx"),
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<gpx version=\"1.1\" creator=\"Nuvik\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
         "<trk>\n<name>run</name>\n<trkseg>\n"
         "<trkpt lat=\"35.66\" lon=\"139.69\"><ele>10</ele><time>2024-05-13T06:30:00+09:00</time></trkpt>\n"
         "<trkpt lat=\"35.67\" lon=\"139.7\"><ele>20</ele><time>2024-05-13T06:35:00+09:00</time></trkpt>\n"
         "<trkpt lat=\"35.68\" lon=\"139.72\"><ele>15</ele><time>2024-05-13T06:40:00+09:00</time></trkpt>\n"
         "</trkseg>\n</trk>\n</gpx>\n"},
        {QStringLiteral("geojson"),
         "{\"type\":\"FeatureCollection\",\"features\":[\n"
         "{\"type\":\"Feature\",\"geometry\":{\"type\":\"LineString\",\"coordinates\":[\n"
         "[139.69,35.66,10],\n[139.7,35.67,20],\n[139.72,35.68,15]]},\n"
         "\"properties\":{\"name\":\"run\",\"coordTimes\":[\"2024-05-13T06:30:00+09:00\",\"2024-05-13T06:35:00+09:00\","
         "\"2024-05-13T06:40:00+09:00\"]}}\n]}\n"},
        {QStringLiteral("csv"),
         "日時,緯度,経度,高度\r\n"
         "2024-05-13T06:30:00+09:00,35.66,139.69,10\r\n"
         "2024-05-13T06:35:00+09:00,35.67,139.7,20\r\n"
         "2024-05-13T06:40:00+09:00,35.68,139.72,15\r\n"},
    };
    // SCOPED_TRACE names the format in any failure, so a mismatch shows which of the three outputs
    // broke.
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Format.toStdString());
        const TCliResult r = RunNuvikCli({QStringLiteral("track"), QStringLiteral("run.gpx"), QStringLiteral("--format"), c.Format});
        ASSERT_EQ(r.ExitCode, 0) << r.ErrText().toStdString();
        // r.Out is raw bytes, so the CSV header is compared in its encoded form, not as decoded
        // text.
        EXPECT_EQ(r.Out, c.Expected);
    }
}

// Reads tracks in the zone the program runs in for the tests, so that times written without a
// zone (KML dates) mean the same moment to both.
class CliTrackInTokyo : public ::testing::Test
{
protected:
    // The zone is set for the whole process, so TearDown must put it back, or tests that run later
    // in the same binary would read times in Tokyo's zone.
    void SetUp() override { TGpsFile::SetTimeZone(QTimeZone("Asia/Tokyo")); }
    void TearDown() override { TGpsFile::ResetTimeZone(); }
};

TEST_F(CliTrackInTokyo, GpxRoundTripGivesTheSamePoints)
{
    // One directory serves all three files, because RoundTrip overwrites its out.gpx each time.
    QTemporaryDir dir;
    // Also a track whose first GPX track is empty and whose points have negative positions
    // and altitudes, and a KML track with points without time or altitude.
    for (const QString &name : {QStringLiteral("gps/three_points.gpx"), QStringLiteral("gps/empty_first_track.gpx"),
                               QStringLiteral("gps/track.kml")}) {
        SCOPED_TRACE(name.toStdString());
        const auto original = ReadTrack(TestDataPath(name));
        const auto copy = RoundTrip(TestDataPath(name), dir);
        ASSERT_TRUE(original && copy);
        // Without at least one point, the comparison loop below would check nothing and the test
        // would pass for a reader that returns an empty track.
        ASSERT_GT(original->GpsList.Count(), 0);
        ASSERT_EQ(copy->GpsList.Count(), original->GpsList.Count());
        for (int i = 0; i < original->GpsList.Count(); ++i) {
            const TGpsData *a = original->GpsList.Items(i);
            const TGpsData *b = copy->GpsList.Items(i);
            SCOPED_TRACE(i);
            // Equality is exact here: for these sources, times, positions and altitudes must
            // survive the GPX text unchanged, which is looser only in the NMEA and watch tests
            // below.
            EXPECT_EQ(b->RecordTime(), a->RecordTime());
            EXPECT_EQ(b->Latitude(), a->Latitude());
            EXPECT_EQ(b->Longitude(), a->Longitude());
            EXPECT_EQ(b->Altitude(), a->Altitude());
        }
    }
}

// NMEA gives positions as degrees and minutes, so the reader divides the minutes by 60; for
// example, 3539.6 becomes 35 + 39.6/60 = 35.66, and a quotient that does not end produces more
// digits than the written GPX keeps.
TEST_F(CliTrackInTokyo, NmeaConvertedToGpxKeepsItsPointsToFifteenDigits)
{
    QTemporaryDir dir;
    const auto original = ReadTrack(TestDataPath(QStringLiteral("gps/gga_rmc.log")));
    const auto copy = RoundTrip(TestDataPath(QStringLiteral("gps/gga_rmc.log")), dir);
    ASSERT_TRUE(original && copy);
    ASSERT_EQ(copy->GpsList.Count(), original->GpsList.Count());
    for (int i = 0; i < original->GpsList.Count(); ++i) {
        const TGpsData *a = original->GpsList.Items(i);
        const TGpsData *b = copy->GpsList.Items(i);
        EXPECT_EQ(b->RecordTime(), a->RecordTime());
        // Minutes turned into degrees have more digits than a file keeps.
        EXPECT_NEAR(static_cast<double>(b->Latitude()), static_cast<double>(a->Latitude()), 1e-12);
        EXPECT_NEAR(static_cast<double>(b->Longitude()), static_cast<double>(a->Longitude()), 1e-12);
        // Altitudes need no division, so they must still match exactly.
        EXPECT_EQ(b->Altitude(), a->Altitude());
    }
}

TEST(CliTrack, TimesKeepTheirMomentInAnyZone)
{
    // Written in New York, read back here: the moment is the one the file recorded.
    QTemporaryDir dir;
    // TZ is set only in the child process's environment, so the test process keeps its own zone
    // and reads the file as a local program would.
    const QString out = dir.filePath(QStringLiteral("ny.gpx"));
    QProcessEnvironment env;
    env.insert(QStringLiteral("TZ"), QStringLiteral("America/New_York"));
    const TCliResult r = RunNuvikCli({QStringLiteral("track"), QStringLiteral("run.gpx"), QStringLiteral("--format=gpx"),
                                      QStringLiteral("-o"), out}, CliDataDir(), env);
    ASSERT_EQ(r.ExitCode, 0) << r.ErrText().toStdString();
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The source time 06:30 +09:00 is 21:30 UTC on 12 May; in New York that is 17:30 at -04:00 or
    // 16:30 at -05:00, depending on which offset the zone data gives, and both spell the same
    // moment.
    EXPECT_TRUE(text.contains("<time>2024-05-12T17:30:00-04:00</time>") || text.contains("<time>2024-05-12T16:30:00-05:00</time>"))
        << text.toStdString();
    const auto original = ReadTrack(CliDataDir() + QStringLiteral("/run.gpx"));
    const auto copy = ReadTrack(out);
    ASSERT_TRUE(original && copy);
    // Comparing the first moment after reading both files back shows that the offset written in
    // New York is honoured, not dropped, by the reader.
    EXPECT_EQ(copy->FirstDateTime(), original->FirstDateTime());
}

TEST(CliTrack, FilesThatAreNoTrack)
{
    struct TCase
    {
        QString File;
        QString Message;
    };
    // Every case asks for a valid --format, so exit code 1 comes from the file itself and not from
    // the options, which would give exit code 2.
    const QList<TCase> cases = {
        {QStringLiteral("diary.nvk"), QStringLiteral("diary.nvk: GPS ファイルではありません")},
        {QStringLiteral("no-such.gpx"), QStringLiteral("no-such.gpx が見つかりません")},
        // A GPX file that is there but cannot be read says why, with the line.
        {TestDataPath(QStringLiteral("gps/not_xml.gpx")), QStringLiteral("not_xml.gpx: XML として読めません (1 行目)")},
        {TestDataPath(QStringLiteral("gps/not_gpx.gpx")),
         QStringLiteral("not_gpx.gpx: GPX ファイルではありません (ルート要素が gpx ではなく kml です)")},
        {QStringLiteral("no-such.nmea"), QStringLiteral("no-such.nmea")},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.File.toStdString());
        const TCliResult r = RunNuvikCli({QStringLiteral("track"), c.File, QStringLiteral("--format=csv")});
        EXPECT_EQ(r.ExitCode, 1);
        // Nothing may reach standard output on failure, so a pipe into another tool receives no
        // partial table.
        EXPECT_TRUE(r.Out.isEmpty());
        EXPECT_TRUE(r.ErrText().contains(c.Message)) << r.ErrText().toStdString();
        // One error, one line.
        EXPECT_EQ(r.ErrText().count(QLatin1Char('\n')), 1) << r.ErrText().toStdString();
    }
}

TEST(CliTrack, EmptyTrackIsWrittenAndTold)
{
    QTemporaryDir dir;
    const QString gpx = dir.filePath(QStringLiteral("empty.gpx"));
    {
        QFile file(gpx);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The QFile is closed when the inner block ends, so the text is on disk before the CLI
        // reads it.
        file.write("<gpx version=\"1.1\"><trk><trkseg/></trk></gpx>");
    }
    const TCliResult r = RunNuvikCli({QStringLiteral("track"), gpx, QStringLiteral("--format"), QStringLiteral("geojson")});
    EXPECT_EQ(r.ExitCode, 0);
    // An empty track is not a failure: exit code 0 and a FeatureCollection with no features, while
    // standard error carries the note that the file has no points.
    EXPECT_EQ(r.Out, QByteArray("{\"type\":\"FeatureCollection\",\"features\":[]}\n"));
    EXPECT_TRUE(r.ErrText().contains(QStringLiteral("点がありません"))) << r.ErrText().toStdString();
}
}

TEST_F(CliTrackInTokyo, WatchFilesConvertToTheSamePoints)
{
    QTemporaryDir dir;
    // Both files are watch recordings that carry sensor channels as well as positions, and they
    // are round-tripped through GPX as above.
    for (const QString &name : {QStringLiteral("fit/garmin-fenix-5-run.fit"), QStringLiteral("gps/run.tcx")}) {
        SCOPED_TRACE(name.toStdString());
        const auto original = ReadTrack(TestDataPath(name));
        const auto copy = RoundTrip(TestDataPath(name), dir);
        ASSERT_TRUE(original && copy);
        ASSERT_GT(original->GpsList.Count(), 0);
        ASSERT_EQ(copy->GpsList.Count(), original->GpsList.Count());
        for (int i = 0; i < original->GpsList.Count(); ++i) {
            const TGpsData *a = original->GpsList.Items(i);
            const TGpsData *b = copy->GpsList.Items(i);
            SCOPED_TRACE(i);
            // Times are written to the second.
            EXPECT_NEAR(b->RecordTime(), a->RecordTime(), 0.51 / 86400);
            EXPECT_NEAR(static_cast<double>(b->Latitude()), static_cast<double>(a->Latitude()), 1e-12);
            EXPECT_NEAR(static_cast<double>(b->Longitude()), static_cast<double>(a->Longitude()), 1e-12);
            // Altitudes from the watch files are not whole numbers, so they get a tolerance too,
            // looser than the one for positions.
            EXPECT_NEAR(static_cast<double>(b->Altitude()), static_cast<double>(a->Altitude()), 1e-9);
            // Sensor values travel in the TrackPointExtension.
            EXPECT_EQ(b->HasHeartRate(), a->HasHeartRate());
            EXPECT_EQ(b->HasCadence(), a->HasCadence());
            EXPECT_EQ(b->HasTemperature(), a->HasTemperature());
            if (a->HasHeartRate()) {
                EXPECT_EQ(b->HeartRate(), a->HeartRate());
            }
            if (a->HasCadence()) {
                EXPECT_EQ(b->Cadence(), a->Cadence());
            }
            if (a->HasTemperature()) {
                EXPECT_EQ(b->Temperature(), a->Temperature());
            }
        }
    }
}

TEST(CliTrack, SummaryOfDeviceFilesAsJson)
{
    struct
    {
        const char *file;
        QStringList expected;
    } cases[] = {
        // The listings give 15 records, heart rate 114 on average and 121 at most, cadence 68.2
        // and 70, 13 degrees; no power.
        {"fit/garmin-edge-820-bike.fit",
         {QStringLiteral("\"points\": 15,"), QStringLiteral("\"hr_avg\": 114,"), QStringLiteral("\"hr_max\": 121,"),
          QStringLiteral("\"cadence_avg\": 68.2,"), QStringLiteral("\"cadence_max\": 70,"),
          QStringLiteral("\"power_avg\": null,"), QStringLiteral("\"temperature_avg\": 13,"),
          QStringLiteral("\"ascent_m\": ")}},
        // Records without positions: an indoor workout still has its summary.
        {"fit/compressed-speed-distance.fit",
         {QStringLiteral("\"ascent_m\": null,"), QStringLiteral("\"hr_zones_s\": ["), QStringLiteral("\"distance_km\": ")}},
        // A hand-written GPX with the extensions.
        {"gps/sensors.gpx", {QStringLiteral("\"points\": 3,"), QStringLiteral("\"hr_avg\": 135,"),
                             QStringLiteral("\"power_max\": 250,"), QStringLiteral("\"temperature_avg\": 21.5,")}},
    };
    // Every file must summarise with exit code 0 and an empty standard error; a warning on
    // standard error would fail the case.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const TCliResult r = RunNuvikCli({QStringLiteral("track"), TestDataPath(QLatin1String(c.file)), QStringLiteral("--summary")});
        ASSERT_EQ(r.ExitCode, 0) << r.ErrText().toStdString();
        EXPECT_TRUE(r.ErrText().isEmpty()) << r.ErrText().toStdString();
        const QString json = r.OutText();
        // Every key must appear in every summary, with null where a channel is absent, as
        // power_avg in the first case and ascent_m in the second show.
        for (const QString &key : {QStringLiteral("points"), QStringLiteral("distance_km"), QStringLiteral("elapsed_s"),
                                   QStringLiteral("moving_s"), QStringLiteral("ascent_m"), QStringLiteral("descent_m"),
                                   QStringLiteral("hr_avg"), QStringLiteral("hr_max"), QStringLiteral("cadence_avg"),
                                   QStringLiteral("cadence_max"), QStringLiteral("power_avg"), QStringLiteral("power_max"),
                                   QStringLiteral("temperature_avg"), QStringLiteral("hr_zones_s")})
            EXPECT_TRUE(json.contains(QLatin1Char('"') + key + QStringLiteral("\": "))) << key.toStdString();
        // Fragments include the trailing comma where given, so "hr_avg": 114 cannot match a value
        // such as 1140.
        for (const QString &text : c.expected)
            EXPECT_TRUE(json.contains(text)) << text.toStdString() << "\n" << json.toStdString();
    }

    const TCliResult both = RunNuvikCli({QStringLiteral("track"), TestDataPath(QStringLiteral("gps/sensors.gpx")),
                                         QStringLiteral("--summary"), QStringLiteral("--format=csv")});
    // Exit code 2, the usage-error code, is expected when --summary and --format are combined.
    EXPECT_EQ(both.ExitCode, 2) << both.ErrText().toStdString();
}

TEST(CliTrack, ChannelsGoIntoEachFormat)
{
    const QString file = TestDataPath(QStringLiteral("gps/sensors.gpx"));
    const TCliResult csv = RunNuvikCli({QStringLiteral("track"), file, QStringLiteral("--format=csv")});
    ASSERT_EQ(csv.ExitCode, 0) << csv.ErrText().toStdString();
    // Splitting on CRLF yields the header, the three points and an empty string after the final
    // line end; at least four parts guarantee that lines[2] exists.
    const QStringList lines = csv.OutText().split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("日時,緯度,経度,高度,心拍,ケイデンス,パワー,気温"));
    // The second point has no altitude and no temperature: empty cells, not 0.
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(",10,130,90,,21.5"))) << lines[1].toStdString();
    // The second point: longitude 139.5, empty altitude, heart rate 140, cadence 92, power 250 and
    // an empty temperature cell, so the line ends with a comma.
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral(",139.5,,140,92,250,"))) << lines[2].toStdString();

    const TCliResult geojson = RunNuvikCli({QStringLiteral("track"), file, QStringLiteral("--format=geojson")});
    ASSERT_EQ(geojson.ExitCode, 0);
    // GeoJSON keeps channels as per-point arrays in properties, with null where a point lacks the
    // value; the third point has no heart rate.
    EXPECT_TRUE(geojson.OutText().contains(QStringLiteral("\"heartRates\":[130,140,null]"))) << geojson.OutText().toStdString();
    EXPECT_TRUE(geojson.OutText().contains(QStringLiteral("\"powers\":[null,250,null]")));
    // A point without altitude has a two-number coordinate, [lon, lat], with no third element.
    EXPECT_TRUE(geojson.OutText().contains(QStringLiteral("[139.5,35.0001]")));

    const TCliResult gpx = RunNuvikCli({QStringLiteral("track"), file, QStringLiteral("--format=gpx")});
    ASSERT_EQ(gpx.ExitCode, 0);
    // Power is written directly under extensions, while heart rate and cadence go inside
    // gpxtpx:TrackPointExtension; the second point has no temperature, so nothing else appears in
    // that extension.
    EXPECT_TRUE(gpx.OutText().contains(
        QStringLiteral("<extensions><power>250</power><gpxtpx:TrackPointExtension><gpxtpx:hr>140</gpxtpx:hr>"
                       "<gpxtpx:cad>92</gpxtpx:cad></gpxtpx:TrackPointExtension></extensions>")))
        << gpx.OutText().toStdString();
    // No altitude, no "ele".
    EXPECT_TRUE(gpx.OutText().contains(QStringLiteral("<trkpt lat=\"35.0001\" lon=\"139.5\"><time>")));
}

TEST(CliTrack, DeviceFilesCutShortOrWithoutPositionsSaySo)
{
    // A cut file: its points go out, and the cut is told.
    const TCliResult cut = RunNuvikCli({QStringLiteral("track"), TestDataPath(QStringLiteral("fit/activity-unexpected-eof.fit")),
                                        QStringLiteral("--format=csv")});
    EXPECT_EQ(cut.ExitCode, 0);
    // More than two line ends means the header plus at least two points were written before the
    // cut.
    EXPECT_GT(cut.OutText().count(QLatin1Char('\n')), 2);
    EXPECT_TRUE(cut.ErrText().contains(QStringLiteral("途切れています"))) << cut.ErrText().toStdString();

    // A weight scale's file has no track.
    const TCliResult scale = RunNuvikCli({QStringLiteral("track"), TestDataPath(QStringLiteral("fit/WeightScaleSingleUser.fit")),
                                          QStringLiteral("--format=csv")});
    EXPECT_EQ(scale.ExitCode, 0);
    // Only the header with no channel columns: a file with no positions still produces a valid
    // empty table and exit code 0, unlike a file that cannot be read.
    EXPECT_EQ(scale.OutText(), QStringLiteral("日時,緯度,経度,高度\r\n"));
    EXPECT_TRUE(scale.ErrText().contains(QStringLiteral("WeightScaleSingleUser.fit: 位置の記録がありません")))
        << scale.ErrText().toStdString();

    // A file that is no FIT file at all.
    QTemporaryDir dir;
    const QString fake = dir.filePath(QStringLiteral("fake.fit"));
    // The content is GPX, yet the error names the FIT format, so the reader is chosen by the
    // name's extension and the FIT reader rejects the bytes.
    WriteBytes(fake, "<gpx/>");
    const TCliResult bad = RunNuvikCli({QStringLiteral("track"), fake, QStringLiteral("--format=csv")});
    EXPECT_EQ(bad.ExitCode, 1);
    EXPECT_TRUE(bad.ErrText().contains(QStringLiteral("fake.fit: FIT ファイルではありません"))) << bad.ErrText().toStdString();
}
