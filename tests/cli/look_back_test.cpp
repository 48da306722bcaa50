// nuvik-cli stats and records over the small fixture diary: the figures worked out by hand from
// its entries, the track bests the same as the core computes from the linked track.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "calc/track_bests.h"
#include "cli_runner.h"
#include "media/gps_file.h"
#include "support/test_support.h"

namespace {
QJsonObject PeriodStarting(const QJsonArray &periods, const QString &start)
{
    for (const QJsonValue &v : periods)
        if (v.toObject().value(QStringLiteral("start")).toString() == start)
            return v.toObject();
    return QJsonObject();
}

QStringList CsvLineOf(const QString &csv, const QString &prefix)
{
    for (const QString &line : csv.split(QStringLiteral("\r\n")))
        if (line.startsWith(prefix))
            return line.split(QLatin1Char(','));
    return QStringList();
}
}

TEST(CliStats, MonthsWeeksAndYearsOfTheFixture)
{
    // The fixture: a swim of 1500 m (1 h) on 2024-04-30, a run of 10 km (06:00-07:30) on
    // 2024-05-01 with a yoga session, shopping and a blood pressure on 2024-05-02, a run of
    // 5 km (18:00-19:00) on Monday 2024-06-03.
    TCliResult r = RunNuvikCli({QStringLiteral("stats"), QStringLiteral("diary.nvk"), QStringLiteral("--by"),
                                QStringLiteral("month"), QStringLiteral("--format"), QStringLiteral("json")});
    ASSERT_EQ(r.ExitCode, 0) << r.ErrText().toStdString();
    const QJsonObject doc = QJsonDocument::fromJson(r.Out).object();
    EXPECT_EQ(doc.value(QStringLiteral("by")).toString(), QStringLiteral("month"));
    EXPECT_EQ(doc.value(QStringLiteral("kind")).toString(), QStringLiteral("all"));
    EXPECT_EQ(doc.value(QStringLiteral("week_start")).toString(), QStringLiteral("monday"));
    const QJsonArray periods = doc.value(QStringLiteral("periods")).toArray();
    ASSERT_EQ(periods.size(), 3);
    const QJsonObject april = PeriodStarting(periods, QStringLiteral("2024-04-01"))[QStringLiteral("figures")].toObject();
    EXPECT_EQ(april[QStringLiteral("count")].toInt(), 2);
    EXPECT_DOUBLE_EQ(april[QStringLiteral("distance")].toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(april[QStringLiteral("duration_hours")].toDouble(), 1);
    const QJsonObject may = PeriodStarting(periods, QStringLiteral("2024-05-01"));
    EXPECT_EQ(may[QStringLiteral("end")].toString(), QStringLiteral("2024-05-31"));
    EXPECT_EQ(may[QStringLiteral("figures")].toObject()[QStringLiteral("count")].toInt(), 4);
    EXPECT_DOUBLE_EQ(may[QStringLiteral("figures")].toObject()[QStringLiteral("distance")].toDouble(), 10);
    EXPECT_DOUBLE_EQ(may[QStringLiteral("figures")].toObject()[QStringLiteral("duration_hours")].toDouble(), 1.5);
    EXPECT_TRUE(may[QStringLiteral("last_year")].isNull());

    // One kind by its English name, per year, as CSV: the value is the total distance.
    r = RunNuvikCli({QStringLiteral("stats"), QStringLiteral("diary.nvk"), QStringLiteral("--by"), QStringLiteral("year"),
                     QStringLiteral("--kind"), QStringLiteral("Jogging"), QStringLiteral("--lang"), QStringLiteral("en")});
    ASSERT_EQ(r.ExitCode, 0) << r.ErrText().toStdString();
    EXPECT_TRUE(r.OutText().startsWith(QStringLiteral("start,end,count,distance,duration_hours,calories,value,current,")));
    const QStringList year = CsvLineOf(r.OutText(), QStringLiteral("2024-01-01"));
    ASSERT_GE(year.size(), 7);
    EXPECT_EQ(year[1], QStringLiteral("2024-12-31"));
    EXPECT_EQ(year[2], QStringLiteral("2"));
    EXPECT_EQ(year[3], QStringLiteral("15"));
    EXPECT_EQ(year[4], QStringLiteral("2.5"));

    // Weeks: 2024-04-30 (Tuesday) and 2024-05-01 share a week from Monday 2024-04-29.
    r = RunNuvikCli({QStringLiteral("stats"), QStringLiteral("diary.nvk"), QStringLiteral("--by"), QStringLiteral("week")});
    ASSERT_EQ(r.ExitCode, 0);
    EXPECT_EQ(CsvLineOf(r.OutText(), QStringLiteral("2024-04-29")).value(2), QStringLiteral("6"));
    // From Sunday the run of 2024-06-03 lies in the week from 2024-06-02.
    r = RunNuvikCli({QStringLiteral("stats"), QStringLiteral("diary.nvk"), QStringLiteral("--by"), QStringLiteral("week"),
                     QStringLiteral("--week-start"), QStringLiteral("sunday")});
    ASSERT_EQ(r.ExitCode, 0);
    EXPECT_EQ(CsvLineOf(r.OutText(), QStringLiteral("2024-06-02")).value(1), QStringLiteral("2024-06-08"));

    // A mistyped kind and a wrong week day are usage errors.
    r = RunNuvikCli({QStringLiteral("stats"), QStringLiteral("diary.nvk"), QStringLiteral("--by"), QStringLiteral("year"),
                     QStringLiteral("--kind"), QStringLiteral("Joging")});
    EXPECT_EQ(r.ExitCode, 2);
    r = RunNuvikCli({QStringLiteral("stats"), QStringLiteral("diary.nvk"), QStringLiteral("--by"), QStringLiteral("week"),
                     QStringLiteral("--week-start"), QStringLiteral("someday")});
    EXPECT_EQ(r.ExitCode, 2);
}

TEST(CliRecords, RecordsOfTheEntriesAndTheLinkedTrack)
{
    TCliResult r = RunNuvikCli({QStringLiteral("records"), QStringLiteral("diary.nvk")});
    ASSERT_EQ(r.ExitCode, 0) << r.ErrText().toStdString();
    const QString csv = r.OutText();
    EXPECT_TRUE(csv.startsWith(QStringLiteral("kind,record,value,unit,date\r\n")));
    EXPECT_EQ(CsvLineOf(csv, QStringLiteral("Jogging,longest_distance,")).join(QLatin1Char(',')),
              QStringLiteral("Jogging,longest_distance,10,km,2024-05-01"));
    // 10 km in 1.5 hours.
    EXPECT_EQ(CsvLineOf(csv, QStringLiteral("Jogging,highest_average_speed,")).value(2), QStringLiteral("6.66666666666667"));
    EXPECT_EQ(CsvLineOf(csv, QStringLiteral("Swimming,longest_distance,")).join(QLatin1Char(',')),
              QStringLiteral("Swimming,longest_distance,1500,m,2024-04-30"));
    EXPECT_EQ(CsvLineOf(csv, QStringLiteral("\"Blood pressure\"")).size(), 0) << "no quotes needed";
    EXPECT_EQ(CsvLineOf(csv, QStringLiteral("Blood pressure,highest_systolic,")).value(2), QStringLiteral("120"));

    // The run of 2024-05-01 links run.gpx: its fastest kilometre as the core finds it.
    std::unique_ptr<TGpsFile> track = CreateGpsFile(CliDataDir() + QStringLiteral("/run.gpx"));
    ASSERT_TRUE(track);
    track->SetFileName(CliDataDir() + QStringLiteral("/run.gpx"));
    const TTrackBests bests = CalcTrackBests(*track);
    ASSERT_GT(bests.Seconds[0], 0);
    r = RunNuvikCli({QStringLiteral("records"), QStringLiteral("diary.nvk"), QStringLiteral("--format"), QStringLiteral("json")});
    ASSERT_EQ(r.ExitCode, 0);
    const QJsonArray records = QJsonDocument::fromJson(r.Out).array();
    bool found = false;
    for (const QJsonValue &v : records) {
        const QJsonObject o = v.toObject();
        EXPECT_FALSE(o[QStringLiteral("record")].toString().startsWith(QStringLiteral("fastest_5km")));
        if (o[QStringLiteral("record")].toString() == QStringLiteral("fastest_1km")) {
            found = true;
            EXPECT_EQ(o[QStringLiteral("kind")].toString(), QStringLiteral("Jogging"));
            EXPECT_NEAR(o[QStringLiteral("value")].toDouble(), bests.Seconds[0], 1e-9);
            EXPECT_EQ(o[QStringLiteral("unit")].toString(), QStringLiteral("s"));
            EXPECT_EQ(o[QStringLiteral("date")].toString(), QStringLiteral("2024-05-01"));
        }
    }
    EXPECT_TRUE(found);

    // Every average speed counts with a minimum of 0 km; a negative minimum is refused.
    r = RunNuvikCli({QStringLiteral("records"), QStringLiteral("diary.nvk"), QStringLiteral("--min-distance"), QStringLiteral("-1")});
    EXPECT_EQ(r.ExitCode, 2);
}
