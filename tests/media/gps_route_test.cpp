// A GPS link's track as the map and the speed graph see it: which points the route line
// keeps under a speed limit, the speed and altitude series with their X kinds and average
// speed, and where the points come from (track summary or the linked file).
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTimeZone>
#include <vector>

#include "media/gps_route.h"
#include "model/link_data.h"
#include "support/test_support.h"
#include "track_builder.h"

namespace {

std::vector<int> Range(int count)
{
    std::vector<int> all;
    for (int i = 0; i < count; ++i)
        all.push_back(i);
    return all;
}

TEST(MapRoutePoints, SpeedLimitLeavesOutThePointsAroundAFastSegment)
{
    const struct
    {
        const char *name;
        std::initializer_list<double> speeds; // of the segments ending at points 1, 2, ...
        Extended limit;
        std::vector<int> points;
    } cases[] = {
        // Only the segment from point 5 to point 6 is faster: 5, 6 and 7 go, 4 and 8 stay.
        {"jump", {50, 50, 50, 50, 50, 150, 50, 50, 50}, 100, {0, 1, 2, 3, 4, 8, 9}},
        {"no limit", {50, 50, 50, 50, 50, 150, 50, 50, 50}, 0, Range(10)},
        {"negative limit", {50, 150, 50}, -1, Range(4)},
        // A route of two points keeps both, however fast.
        {"two points", {900}, 100, {0, 1}},
        // The first and last points stay although their segments are too fast.
        {"fast ends", {150, 50, 50, 150}, 100, {0, 4}},
    };
    for (const auto &c : cases) {
        TGpsFile track;
        TTrackBuilder(track).Start().Speeds(c.speeds);
        EXPECT_EQ(MapRoutePoints(track, c.limit), c.points) << c.name;
    }
}

TEST(MapRoutePoints, SpeedExactlyAtTheLimitIsNotTooFast)
{
    TGpsFile track;
    TTrackBuilder(track).Start().Speeds({50, 100, 50});
    EXPECT_EQ(MapRoutePoints(track, SegmentSpeed(track, 2)), Range(4));
    EXPECT_EQ(MapRoutePoints(track, SegmentSpeed(track, 2) * 0.99L), (std::vector<int>{0, 3}));
}

TEST(MapRoutePoints, SegmentWithoutTimeCountsAsStandingStill)
{
    TGpsFile track;
    TTrackBuilder(track).Start().Segment(1, 10).Segment(5, 0).Segment(1, 10);
    EXPECT_EQ(SegmentSpeed(track, 2), 0);
    EXPECT_EQ(MapRoutePoints(track, 10), Range(4));
    TGpsFile empty;
    EXPECT_TRUE(MapRoutePoints(empty, 10).empty());
}

TEST(SpeedGraphData, SpeedsOverDistanceAndAverage)
{
    // 1 km in 6 minutes, then 2 km in 12 minutes.
    TGpsFile track;
    TTrackBuilder(track).Start(5).Segment(1, 6, 7).Segment(2, 12, 9);
    TSpeedGraphInfo info;
    TSpeedGraphData data;
    data.Calc(track, info);
    ASSERT_EQ(data.Speed.size(), 3u);
    EXPECT_NEAR(data.SpeedX[0], 0, 1e-9);
    EXPECT_NEAR(data.SpeedX[1], 1, 1e-9);
    EXPECT_NEAR(data.SpeedX[2], 3, 1e-9);
    EXPECT_EQ(data.Speed[0], 0);
    EXPECT_NEAR(data.Speed[1], 10, 1e-6);
    EXPECT_NEAR(data.Speed[2], 10, 1e-6);
    EXPECT_EQ(data.Altitude, (std::vector<double>{5, 7, 9}));
    EXPECT_EQ(data.AltitudePoint, (std::vector<int>{0, 1, 2}));
    ASSERT_TRUE(data.HasAverageSpeed);
    EXPECT_NEAR(static_cast<double>(data.AverageSpeed), 10, 1e-6);

    info.SetIsAverageSpeed(false);
    data.Calc(track, info);
    EXPECT_FALSE(data.HasAverageSpeed);
}

TEST(SpeedGraphData, BottomAxisKinds)
{
    // 90 minutes, then 30 more.
    TGpsFile track;
    TTrackBuilder(track, 45000.25).Start().Segment(3, 90).Segment(1, 30);
    const struct
    {
        TBottomAxisType kind;
        std::vector<double> x;
    } cases[] = {
        {baTermMin, {0, 90, 120}},
        {baTermHour, {0, 1.5, 2}},
        {baTime, {45000.25, 45000.25 + 90.0 / 1440, 45000.25 + 120.0 / 1440}},
        {baDistance, {0, 3, 4}},
    };
    for (const auto &c : cases) {
        TSpeedGraphInfo info;
        info.SetBottomAxisKind(c.kind);
        TSpeedGraphData data;
        data.Calc(track, info);
        ASSERT_EQ(data.SpeedX.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(data.SpeedX[i], c.x[i], 1e-7) << c.kind << " " << i;
            EXPECT_EQ(data.AltitudeX[i], data.SpeedX[i]);
        }
    }
}

TEST(SpeedGraphData, LimitDropsFastSpeedsButKeepsEveryAltitude)
{
    TGpsFile track;
    TTrackBuilder(track).Start(1).Segment(1, 6, 2).Segment(2, 1, 3).Segment(1, 60.0 / 50, 4).Segment(1, 6, 5);
    // Speeds 0, 10, 120, 50, 10; the limit is the fourth speed to the last bit, and a speed
    // exactly at the limit is drawn.
    TSpeedGraphInfo info;
    info.SetLimitSpeed(SegmentSpeed(track, 3));
    EXPECT_NEAR(static_cast<double>(info.LimitSpeed()), 50, 1e-6);
    TSpeedGraphData data;
    data.Calc(track, info);
    EXPECT_EQ(data.SpeedPoint, (std::vector<int>{0, 1, 3, 4}));
    EXPECT_EQ(data.AltitudePoint, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(data.Altitude.size(), 5u);
}

TEST(SpeedGraphData, EqualTimesGiveNoSpeedAndNoAverage)
{
    TGpsFile track;
    TTrackBuilder(track).Start().Segment(1, 0);
    TSpeedGraphInfo info;
    TSpeedGraphData data;
    data.Calc(track, info);
    EXPECT_EQ(data.Speed, (std::vector<double>{0, 0}));
    // First and last time are equal: no average speed line.
    EXPECT_FALSE(data.HasAverageSpeed);
}

TEST(SpeedGraphData, HiddenSeriesStayEmptyAndBackwardTimesAreSorted)
{
    TGpsFile track;
    TTrackBuilder(track, 45000.5).Start(1).Segment(1, -30, 2).Segment(1, 60, 3);
    TSpeedGraphInfo info;
    info.SetBottomAxisKind(baTime);
    info.SetIsSpeedSeries(false);
    TSpeedGraphData data;
    data.Calc(track, info);
    EXPECT_TRUE(data.Speed.empty());
    // 12:00, 11:30, 12:30: shown in time order, each value with its own point.
    EXPECT_EQ(data.AltitudePoint, (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(data.Altitude, (std::vector<double>{2, 1, 3}));
    EXPECT_TRUE(std::is_sorted(data.AltitudeX.begin(), data.AltitudeX.end()));
}

class ReadGpsLinkTrackTest : public ::testing::Test
{
protected:
    void SetUp() override { TGpsFile::SetTimeZone(QTimeZone(9 * 3600)); }
    void TearDown() override { TGpsFile::ResetTimeZone(); }
};

TEST_F(ReadGpsLinkTrackTest, SummaryFileIsReadAndCutToTheRange)
{
    QTemporaryDir dir;
    TGpsFile track;
    TTrackBuilder(track, 45000).Start().Segment(1, 60).Segment(1, 60).Segment(1, 60);
    const QString summary = dir.filePath(QStringLiteral("track.gps"));
    track.GpsList.SaveToFile(summary);

    TGpsFileLink link;
    // The linked file does not exist: only the summary can give the points.
    link.SetFileName(dir.filePath(QStringLiteral("gone.gpx")));
    link.SetViewFileName(summary);
    link.SetStartPos(45000 + 1.0 / 24);
    link.SetEndPos(45000 + 2.0 / 24);
    std::unique_ptr<TGpsFile> read = ReadGpsLinkTrack(link);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->GpsList.Count(), 2);
    EXPECT_EQ(read->GpsList.Items(0)->Latitude(), track.GpsList.Items(1)->Latitude());
}

TEST_F(ReadGpsLinkTrackTest, LinkedFileIsReadWithinTheRangeWhenThereIsNoSummary)
{
    TGpsFileLink link;
    link.SetFileName(TestDataPath(QStringLiteral("gps/three_points.gpx")));
    link.SetViewFileName(TestDataPath(QStringLiteral("gps/no_such_summary.gps")));
    std::unique_ptr<TGpsFile> all = ReadGpsLinkTrack(link);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->GpsList.Count(), 3);

    // 06:35 local is the middle point.
    link.SetStartPos(EncodeDate(2024, 5, 13) + EncodeTime(6, 35, 0));
    link.SetEndPos(EncodeDate(2024, 5, 13) + EncodeTime(6, 39, 0));
    std::unique_ptr<TGpsFile> part = ReadGpsLinkTrack(link);
    ASSERT_EQ(part->GpsList.Count(), 1);
    EXPECT_NEAR(static_cast<double>(part->GpsList.Items(0)->Latitude()), 35.67, 1e-12);
}

TEST_F(ReadGpsLinkTrackTest, NoReaderGivesNoneAndABrokenFileRaises)
{
    TGpsFileLink link;
    link.SetFileName(TestDataPath(QStringLiteral("file/reader_rules.nvk")));
    EXPECT_FALSE(ReadGpsLinkTrack(link));
    link.SetFileName(TestDataPath(QStringLiteral("gps/not_xml.gpx")));
    EXPECT_THROW(ReadGpsLinkTrack(link), std::exception);
}

} // namespace
