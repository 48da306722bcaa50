// The TCX reader: activities with their laps and tracks, courses, prefixed names, points
// without a position, and files that are no TCX.
#include <gtest/gtest.h>

#include <QTimeZone>

#include "media/gps_file.h"
#include "media/tcx_file.h"
#include "support/test_support.h"

namespace {
class TcxFile : public ::testing::Test
{
protected:
    void SetUp() override { TGpsFile::SetTimeZone(QTimeZone(9 * 3600)); }
    void TearDown() override { TGpsFile::ResetTimeZone(); }
};

QString TcxError(const QByteArray &data)
{
    TTcxFile file;
    try {
        file.LoadFromData(data);
    } catch (const ENuvikError &e) {
        return e.Message();
    }
    return QString();
}
} // namespace

TEST_F(TcxFile, ActivityLapsAndTracksInDocumentOrder)
{
    std::unique_ptr<TGpsFile> file = CreateGpsFile(QStringLiteral("run.TCX"));
    ASSERT_NE(dynamic_cast<TTcxFile *>(file.get()), nullptr);
    file->SetFileName(TestDataPath(QStringLiteral("gps/run.tcx")));
    EXPECT_TRUE(file->Warning().isEmpty());
    // The point that lost its fix is no point of the track.
    ASSERT_EQ(file->GpsList.Count(), 4);
    const TGpsData *p = file->GpsList.Items(0);
    EXPECT_NEAR(p->RecordTime(), At(2015, 3, 14, 10, 2, 3), 1e-9);
    EXPECT_NEAR(static_cast<double>(p->Latitude()), 35.6812, 1e-12);
    EXPECT_NEAR(static_cast<double>(p->Longitude()), 139.7671, 1e-12);
    EXPECT_NEAR(static_cast<double>(p->Altitude()), 12.5, 1e-12);
    // Fractions of a second count.
    EXPECT_NEAR(file->GpsList.Items(1)->RecordTime(), At(2015, 3, 14, 10, 2, 13) + 0.5 / 86400, 1e-9);
    // The second lap; a point without altitude keeps 0.
    EXPECT_NEAR(file->GpsList.Items(2)->RecordTime(), At(2015, 3, 14, 10, 2, 23), 1e-9);
    EXPECT_EQ(file->GpsList.Items(2)->Altitude(), 0);
    // A zone offset is taken off; southern and western degrees stay signed; a blank altitude is 0.
    const TGpsData *last = file->GpsList.Items(3);
    EXPECT_NEAR(last->RecordTime(), At(2015, 3, 14, 10, 0, 0), 1e-9);
    EXPECT_NEAR(static_cast<double>(last->Latitude()), -33.5, 1e-12);
    EXPECT_NEAR(static_cast<double>(last->Longitude()), -70.25, 1e-12);
    EXPECT_EQ(last->Altitude(), 0);

    TTcxFile part;
    part.SetStartPos(At(2015, 3, 14, 10, 2, 13));
    part.SetEndPos(At(2015, 3, 14, 10, 2, 23));
    part.SetFileName(TestDataPath(QStringLiteral("gps/run.tcx")));
    ASSERT_EQ(part.GpsList.Count(), 2);
    EXPECT_NEAR(part.GpsList.Items(1)->RecordTime(), At(2015, 3, 14, 10, 2, 23), 1e-9);
}

TEST_F(TcxFile, CourseWithPrefixedNames)
{
    TTcxFile file;
    file.SetFileName(TestDataPath(QStringLiteral("gps/course.tcx")));
    // A course has no times; an altitude that is no number drops its point; course points
    // are no part of the track.
    ASSERT_EQ(file.GpsList.Count(), 2);
    EXPECT_EQ(file.GpsList.Items(0)->RecordTime(), 0);
    EXPECT_NEAR(static_cast<double>(file.GpsList.Items(0)->Altitude()), 100, 1e-12);
    EXPECT_NEAR(static_cast<double>(file.GpsList.Items(1)->Latitude()), 35.002, 1e-12);
    EXPECT_NEAR(static_cast<double>(file.TotalDistance()), 0.2219, 0.001);
}

TEST_F(TcxFile, FilesWithoutPositionsAndFilesThatAreNoTcx)
{
    TTcxFile treadmill;
    treadmill.LoadFromData("<TrainingCenterDatabase><Activities><Activity><Lap><Track><Trackpoint>"
                           "<Time>2015-03-14T01:02:03Z</Time><DistanceMeters>5</DistanceMeters>"
                           "</Trackpoint></Track></Lap></Activity></Activities></TrainingCenterDatabase>");
    EXPECT_EQ(treadmill.GpsList.Count(), 0);
    EXPECT_TRUE(treadmill.Warning().contains(QStringLiteral("位置の記録がありません")));

    EXPECT_TRUE(TcxError("<gpx><trk/></gpx>").contains(QStringLiteral("gpx")));
    EXPECT_TRUE(TcxError("<TrainingCenterDatabase><Activities>").contains(QStringLiteral("行目")));
    EXPECT_FALSE(TcxError(QByteArray()).isEmpty());

    TTcxFile named;
    try {
        named.SetFileName(TestDataPath(QStringLiteral("gps/not_xml.gpx")));
        ADD_FAILURE();
    } catch (const ENuvikError &e) {
        EXPECT_TRUE(e.Message().startsWith(TestDataPath(QStringLiteral("gps/not_xml.gpx")))) << e.Message().toStdString();
    }
}
