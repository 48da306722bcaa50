// Track values in formulas: "[AvgHR]" and the others read the summary of an action's linked
// track, kept in a cache beside the view files; an action without one meets no condition.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include "calc/category_search.h"
#include "media/file_link.h"
#include "media/file_register.h"
#include "media/gps_file.h"
#include "media/link_path.h"
#include "media/track_summary_cache.h"
#include "model/act_data.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "model/link_data.h"
#include "support/test_support.h"

namespace {

class TrackValues : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FViewFolder.isValid());
        SetViewFileFolder(FViewFolder.path());
        TrackSummaryCache::Clear();
        // Rides with the hand-written tracks (heart rate 135 on average, power, temperature),
        // one whose file is gone, one with a file that is no track, and one without a link.
        FCopy = FViewFolder.filePath(QStringLiteral("ride.gpx"));
        QFile::copy(TestDataPath(QStringLiteral("gps/sensors.gpx")), FCopy);
        Ride(1, QStringLiteral("GPX"), FCopy);
        Ride(2, QStringLiteral("TCX"), TestDataPath(QStringLiteral("gps/sensors.tcx")));
        Ride(3, QStringLiteral("gone"), FViewFolder.filePath(QStringLiteral("gone.gpx")));
        const QString broken = FViewFolder.filePath(QStringLiteral("broken.fit"));
        WriteBytes(broken, "not a FIT file");
        Ride(4, QStringLiteral("broken"), broken);
        Ride(5, QStringLiteral("none"), QString());
    }
    void TearDown() override
    {
        TrackSummaryCache::Clear();
        SetViewFileFolder(QString());
    }

    void Ride(int day, const QString &title, const QString &file)
    {
        TActData *act = CreateActData(ctBicycle);
        act->SetTitle(title);
        if (!file.isEmpty()) {
            TFileLink *link = CreateFileLink(file);
            FDiary.FileList().Add(link);
            act->LinkDataList()->Add(link);
        }
        FDiary.AddAction(FDiary.FindOrAddDay(EncodeDate(2024, 5, day)), act);
    }

    QStringList Found(const QString &formula)
    {
        TCategorySearch search;
        search.SetCategoryText(QStringLiteral("自転車"));
        search.SetSearchText(QLatin1Char('=') + formula);
        QStringList titles;
        for (TDayData *day : FDiary.DayDataList())
            for (TActData *act : *day->ActDataList())
                if (search.IsTarget(*act))
                    titles << act->Title();
        return titles;
    }

    QTemporaryDir FViewFolder;
    QString FCopy;
    Diary FDiary;
};

} // namespace

TEST_F(TrackValues, FormulasReadTheLinkedTracksInBothLanguages)
{
    // The GPX: heart rate 130 and 140; TCX: 120 only (0 and 251 are no values); power 250 and
    // 210/230; the GPX has a temperature, the TCX none.
    const struct
    {
        const char *formula;
        QStringList expected;
    } cases[] = {
        {"[AvgHR] > 130", {QStringLiteral("GPX")}},
        {"[平均心拍] = 135", {QStringLiteral("GPX")}},
        {"[ＡｖｇＨＲ] < 200", {QStringLiteral("GPX"), QStringLiteral("TCX")}},
        {"[MaxHR] >= 120", {QStringLiteral("GPX"), QStringLiteral("TCX")}},
        {"[平均パワー] = 220", {QStringLiteral("TCX")}},
        {"[AvgTemp] > 0", {QStringLiteral("GPX")}},
        {"[avgtemp] < 100", {QStringLiteral("GPX")}},
        // A track without the value, and actions without a readable track, meet no condition,
        // even one a 0 would meet, and a division by a missing value is no error.
        {"[AvgTemp] < 100 | 1", {QStringLiteral("GPX")}},
        {"100 / [最大パワー] > 0", {QStringLiteral("GPX"), QStringLiteral("TCX")}},
        {"[獲得標高] >= 0", {QStringLiteral("GPX"), QStringLiteral("TCX")}},
        {"[MovingTime] >= 0", {QStringLiteral("GPX"), QStringLiteral("TCX")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(Found(QString::fromUtf8(c.formula)), c.expected);
    }
}

TEST_F(TrackValues, TheCacheReadsEachFileOnceAndAgainWhenItChanges)
{
    EXPECT_EQ(Found(QStringLiteral("[AvgHR] > 0")), QStringList({QStringLiteral("GPX"), QStringLiteral("TCX")}));
    EXPECT_EQ(TrackSummaryCache::FilesRead(), 2);
    Found(QStringLiteral("[MaxHR] > 0"));
    EXPECT_EQ(TrackSummaryCache::FilesRead(), 2) << "the second search reads no file";

    // A new session finds the values in the cache file beside the view files.
    TrackSummaryCache::Clear();
    EXPECT_EQ(Found(QStringLiteral("[AvgHR] > 130")), QStringList({QStringLiteral("GPX")}));
    EXPECT_EQ(TrackSummaryCache::FilesRead(), 0);
    EXPECT_TRUE(QFile::exists(FViewFolder.filePath(QStringLiteral("track_summaries.txt"))));

    // A changed file (another size) is read again.
    QByteArray text = ReadBytes(FCopy);
    text.replace("<gpxtpx:hr>130</gpxtpx:hr>", "<gpxtpx:hr>170.0</gpxtpx:hr>");
    WriteBytes(FCopy, text, QDateTime::currentDateTime().addSecs(60));
    EXPECT_EQ(Found(QStringLiteral("[AvgHR] > 150")), QStringList({QStringLiteral("GPX")}));
    EXPECT_EQ(TrackSummaryCache::FilesRead(), 1);
}

TEST_F(TrackValues, AnUnknownNameIsStillASyntaxError)
{
    TCategorySearch search;
    search.SetCategoryText(QStringLiteral("自転車"));
    search.SetSearchText(QStringLiteral("=[NoSuchValue] > 1"));
    for (TDayData *day : FDiary.DayDataList())
        for (TActData *act : *day->ActDataList())
            EXPECT_THROW(search.IsTarget(*act), EExpressionError) << act->Title().toStdString();
}
