// The FIT reader against files recorded by real devices (their records as another decoder read
// them, in tests/data/fit/*-records.csv) and against files built message by message.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <cmath>
#include <vector>

#include "fit_builder.h"
#include "media/fit_file.h"
#include "media/view_file.h"
#include "support/test_support.h"

namespace {

class FitFile : public ::testing::Test
{
protected:
    void SetUp() override { TGpsFile::SetTimeZone(QTimeZone(9 * 3600)); }
    void TearDown() override { TGpsFile::ResetTimeZone(); }
};

QString FitPath(const char *name)
{
    return TestDataPath(QStringLiteral("fit/") + QLatin1String(name));
}

std::vector<TFitRecord> Records(const QByteArray &data, TFitReadResult *result = nullptr)
{
    std::vector<TFitRecord> records;
    const TFitReadResult r = ReadFitRecords(data, [&records](const TFitRecord &record) { records.push_back(record); });
    if (result)
        *result = r;
    return records;
}

// One row of a *-records.csv of a watch or bike computer.
struct TCsvRecord
{
    TDateTime Utc = 0;
    double Speed = 0, Distance = 0, Altitude = 0;
    qint64 Latitude = 0, Longitude = 0;
};

// "Sun Jun 11 07:34:09 PDT 2017" (Pacific daylight time, seven hours behind UTC).
TDateTime PdtToUtc(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QDateTime local = QDateTime::fromString(parts[1] + QLatin1Char(' ') + parts[2] + QLatin1Char(' ') + parts[3]
                                                      + QLatin1Char(' ') + parts[5],
                                                  QStringLiteral("MMM d HH:mm:ss yyyy"));
    const QDate d = local.date();
    const QTime t = local.time();
    return At(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()) + 7.0 / 24;
}

std::vector<TCsvRecord> DeviceCsv(const char *name)
{
    std::vector<TCsvRecord> rows;
    const QList<QByteArray> lines = ReadBytes(FitPath(name)).split('\n');
    for (int i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> f = lines[i].trimmed().split(',');
        if (f.size() < 9)
            continue;
        TCsvRecord r;
        r.Utc = PdtToUtc(QString::fromLatin1(f[0]));
        r.Speed = f[3].toDouble();
        r.Distance = f[4].toDouble();
        r.Latitude = f[5].toLongLong();
        r.Longitude = f[6].toLongLong();
        r.Altitude = f[7].toDouble();
        rows.push_back(r);
    }
    return rows;
}

TDateTime FitUtc(const TFitRecord &record)
{
    return FitTimeToDateTime(record.Timestamp);
}

// The message of the error reading raises, empty when it reads.
QString LoadError(TFitFile &file, const QByteArray &data)
{
    try {
        file.LoadFromData(data);
    } catch (const ENuvikError &e) {
        return e.Message().isEmpty() ? QStringLiteral("(empty message)") : e.Message();
    }
    return QString();
}

// A small track: five records one second apart going north, with altitude, distance, speed.
TFitBuilder FiveRecords(bool bigEndian = false)
{
    TFitBuilder b(bigEndian);
    b.Define(0, 20, TFitBuilder::RecordFields());
    for (int i = 0; i < 5; ++i)
        b.Data(0, TFitBuilder::Record(At(2024, 5, 12, 1, 0, i), 35.0 + i * 0.0001, 139.5, 10 + i, i * 11.1, 11.1));
    return b;
}

} // namespace

TEST_F(FitFile, WatchAndBikeComputerRecordsMatchTheirListings)
{
    for (const char *name : {"garmin-fenix-5-run", "garmin-edge-820-bike"}) {
        SCOPED_TRACE(name);
        const std::vector<TCsvRecord> expected = DeviceCsv((QByteArray(name) + "-records.csv").constData());
        TFitReadResult result;
        const std::vector<TFitRecord> records = Records(ReadBytes(FitPath((QByteArray(name) + ".fit").constData())), &result);
        EXPECT_EQ(result.Stop, TFitReadResult::fsNone);
        EXPECT_FALSE(result.IsCrcMismatch);
        ASSERT_EQ(records.size(), expected.size());
        for (size_t i = 0; i < records.size(); ++i) {
            SCOPED_TRACE(i);
            const TFitRecord &r = records[i];
            ASSERT_TRUE(r.HasTimestamp && r.HasPosition && r.HasAltitude && r.HasDistance && r.HasSpeed);
            EXPECT_NEAR(FitUtc(r), expected[i].Utc, 1e-9);
            EXPECT_EQ(r.LatitudeSemicircles, expected[i].Latitude);
            EXPECT_EQ(r.LongitudeSemicircles, expected[i].Longitude);
            EXPECT_NEAR(r.Altitude, expected[i].Altitude, 1e-9);
            EXPECT_NEAR(r.Distance, expected[i].Distance, 1e-9);
            EXPECT_NEAR(r.Speed, expected[i].Speed, 1e-9);
        }
    }
}

TEST_F(FitFile, CompressedTimeStampsCountOnAcrossTheirRollOver)
{
    // Every record of this file has the two-bit compressed header; its times count from
    // power-on (below 0x10000000) and it records no position.
    QList<qint64> expected;
    const QList<QByteArray> lines = ReadBytes(FitPath("compressed-speed-distance-records.csv")).split('\n');
    for (int i = 1; i < lines.size(); ++i)
        if (!lines[i].trimmed().isEmpty())
            expected << lines[i].split(',').first().toLongLong();
    std::vector<TFitRecord> records = Records(ReadBytes(FitPath("compressed-speed-distance.fit")));
    // The listing leaves out the file's first record, a message of no fields: only its
    // header's time, five seconds before the next.
    ASSERT_EQ(static_cast<qsizetype>(records.size()), expected.size() + 1);
    EXPECT_EQ(records[0].Timestamp, expected[0] - 5);
    records.erase(records.begin());
    for (size_t i = 0; i < records.size(); ++i) {
        ASSERT_TRUE(records[i].HasTimestamp) << i;
        EXPECT_EQ(records[i].Timestamp, expected[static_cast<qsizetype>(i)]) << i;
        EXPECT_FALSE(records[i].HasPosition);
    }
}

TEST_F(FitFile, TrackOfAWatchInLocalTime)
{
    const std::vector<TCsvRecord> expected = DeviceCsv("garmin-fenix-5-run-records.csv");
    TFitFile file;
    file.SetFileName(FitPath("garmin-fenix-5-run.fit"));
    ASSERT_EQ(file.GpsList.Count(), static_cast<int>(expected.size()));
    EXPECT_TRUE(file.Warning().isEmpty());
    const TGpsData *first = file.GpsList.Items(0);
    EXPECT_NEAR(first->RecordTime(), expected[0].Utc + 9.0 / 24, 1e-9);
    EXPECT_NEAR(static_cast<double>(first->Latitude()), expected[0].Latitude * 180.0 / 2147483648.0, 1e-12);
    EXPECT_NEAR(static_cast<double>(first->Longitude()), expected[0].Longitude * 180.0 / 2147483648.0, 1e-12);
    EXPECT_NEAR(static_cast<double>(first->Altitude()), expected[0].Altitude, 1e-9);
    // In California: north of the equator, west of Greenwich.
    EXPECT_NEAR(static_cast<double>(first->Latitude()), 38.23, 0.01);
    EXPECT_LT(first->Longitude(), -122);

    // A range keeps the points inside it, both ends included.
    TFitFile part;
    part.SetStartPos(expected[2].Utc + 9.0 / 24);
    part.SetEndPos(expected[4].Utc + 9.0 / 24 + 1e-9);
    part.SetFileName(FitPath("garmin-fenix-5-run.fit"));
    EXPECT_EQ(part.GpsList.Count(), 3);
}

TEST_F(FitFile, DeveloperFieldsAreSkipped)
{
    // A bike computer of another maker, with developer data in its records.
    TFitReadResult result;
    const std::vector<TFitRecord> records =
        Records(ReadBytes(FitPath("elemnt-bolt-no-application-id-inside-developer-data-id.fit")), &result);
    EXPECT_EQ(result.Stop, TFitReadResult::fsNone);
    ASSERT_EQ(records.size(), 132u);
    TFitFile file;
    file.SetFileName(FitPath("elemnt-bolt-no-application-id-inside-developer-data-id.fit"));
    EXPECT_GT(file.GpsList.Count(), 100);
    EXPECT_GT(file.TotalDistance(), 0.1);

    // Built: a developer field of 7 bytes between records is passed over whole.
    TFitBuilder b;
    b.Define(0, 20, TFitBuilder::RecordFields(), {7, 1});
    for (int i = 0; i < 3; ++i)
        b.Data(0, TFitBuilder::Record(At(2024, 5, 12, 1, 0, i), 35, 139, 0, 0, 0), QByteArray(8, '\x7F'));
    TFitFile built;
    built.LoadFromData(b.File());
    EXPECT_EQ(built.GpsList.Count(), 3);
    EXPECT_TRUE(built.Warning().isEmpty());
}

TEST_F(FitFile, BigEndianAndLittleEndianGiveTheSameTrack)
{
    TFitFile little, big;
    little.LoadFromData(FiveRecords(false).File());
    big.LoadFromData(FiveRecords(true).File(12));
    ASSERT_EQ(little.GpsList.Count(), 5);
    ASSERT_EQ(big.GpsList.Count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(little.GpsList.Items(i)->RecordTime(), big.GpsList.Items(i)->RecordTime());
        EXPECT_EQ(little.GpsList.Items(i)->Latitude(), big.GpsList.Items(i)->Latitude());
        EXPECT_EQ(little.GpsList.Items(i)->Altitude(), big.GpsList.Items(i)->Altitude());
    }
    EXPECT_NEAR(little.GpsList.Items(4)->RecordTime(), At(2024, 5, 12, 10, 0, 4), 1e-9);
    EXPECT_NEAR(static_cast<double>(little.GpsList.Items(4)->Altitude()), 14, 1e-9);
}

TEST_F(FitFile, ValuesOfRecordMessages)
{
    const TDateTime t0 = At(2024, 5, 12, 1, 0, 0);
    const std::vector<TFitFieldDef> enhanced = {{253, 4, fbUint32}, {0, 4, fbSint32}, {1, 4, fbSint32},
                                                {2, 2, fbUint16},   {78, 4, fbUint32}, {6, 2, fbUint16},
                                                {73, 4, fbUint32}};
    TFitBuilder b;
    b.Define(1, 20, enhanced)
        // enhanced_altitude and enhanced_speed win over altitude and speed.
        .Data(1, {FitTimestamp(t0), Semicircles(35), Semicircles(139), (100 + 500) * 5, (8000 + 500) * 5, 2000, 2500})
        // An invalid enhanced value leaves the plain one.
        .Data(1, {FitTimestamp(t0) + 1, Semicircles(35), Semicircles(139), (100 + 500) * 5, 0xFFFFFFFF, 2000, 0xFFFFFFFF})
        // No position (0x7FFFFFFF): a record, but no point of the track.
        .Data(1, {FitTimestamp(t0) + 2, 0x7FFFFFFF, 0x7FFFFFFF, 0xFFFF, 0xFFFFFFFF, 0xFFFF, 0xFFFFFFFF})
        // Southern and western positions stay signed.
        .Data(1, {FitTimestamp(t0) + 3, Semicircles(-33.5), Semicircles(-70.25), 0xFFFF, 0xFFFFFFFF, 0xFFFF, 0xFFFFFFFF});
    const std::vector<TFitRecord> records = Records(b.File());
    ASSERT_EQ(records.size(), 4u);
    EXPECT_DOUBLE_EQ(records[0].Altitude, 8000);
    EXPECT_DOUBLE_EQ(records[0].Speed, 2.5);
    EXPECT_DOUBLE_EQ(records[1].Altitude, 100);
    EXPECT_DOUBLE_EQ(records[1].Speed, 2);
    EXPECT_FALSE(records[2].HasPosition);
    EXPECT_FALSE(records[2].HasAltitude);
    EXPECT_FALSE(records[2].HasSpeed);
    EXPECT_TRUE(records[3].HasPosition);
    EXPECT_NEAR(records[3].Latitude(), -33.5, 1e-7);
    EXPECT_NEAR(records[3].Longitude(), -70.25, 1e-7);

    TFitFile file;
    file.LoadFromData(b.File());
    ASSERT_EQ(file.GpsList.Count(), 3);
    EXPECT_NEAR(file.GpsList.Items(2)->RecordTime(), At(2024, 5, 12, 10, 0, 3), 1e-9);
    EXPECT_EQ(file.GpsList.Items(2)->Altitude(), 0);
}

TEST_F(FitFile, CompressedHeadersAndTimesOfOtherMessages)
{
    const TDateTime t0 = At(2024, 5, 12, 1, 0, 0);
    const quint32 base = FitTimestamp(t0) | 0x1E; // low five bits 30: the next offsets roll over
    const std::vector<TFitFieldDef> position = {{0, 4, fbSint32}, {1, 4, fbSint32}};
    TFitBuilder b;
    // An event message (21) sets the time that the compressed headers count on from.
    b.Define(2, 21, {{253, 4, fbUint32}, {0, 1, 0}})
        .Data(2, {base, 0})
        .Define(1, 20, position)
        .Compressed(1, 31, {Semicircles(35), Semicircles(139)})  // base + 1
        .Compressed(1, 2, {Semicircles(35.001), Semicircles(139)}) // rolled over: base + 4
        .Compressed(1, 2, {Semicircles(35.002), Semicircles(139)}); // same second again
    const std::vector<TFitRecord> records = Records(b.File());
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].Timestamp, base + 1);
    EXPECT_EQ(records[1].Timestamp, base + 4);
    EXPECT_EQ(records[2].Timestamp, base + 4);

    // Compressed headers before any full time stamp give records without time.
    TFitBuilder early;
    early.Define(0, 20, position).Compressed(0, 5, {Semicircles(35), Semicircles(139)});
    const std::vector<TFitRecord> untimed = Records(early.File());
    ASSERT_EQ(untimed.size(), 1u);
    EXPECT_FALSE(untimed[0].HasTimestamp);
    TFitFile file;
    file.LoadFromData(early.File());
    ASSERT_EQ(file.GpsList.Count(), 1);
    EXPECT_EQ(file.GpsList.Items(0)->RecordTime(), 0);
}

TEST_F(FitFile, ChainedFilesAndCrcs)
{
    // Two FIT files one after the other read as one track; a definition of the first does not
    // serve the second.
    const QByteArray first = FiveRecords().File();
    TFitBuilder second;
    second.Define(0, 20, TFitBuilder::RecordFields()).Data(0, TFitBuilder::Record(At(2024, 5, 12, 1, 0, 9), 35.1, 139.5, 0, 0, 0));
    TFitReadResult result;
    std::vector<TFitRecord> records = Records(first + second.File(12), &result);
    EXPECT_EQ(result.Files, 2);
    EXPECT_EQ(records.size(), 6u);
    EXPECT_EQ(result.Stop, TFitReadResult::fsNone);
    EXPECT_FALSE(result.IsCrcMismatch);

    TFitBuilder orphan;
    orphan.Data(0, TFitBuilder::Record(At(2024, 5, 12, 1, 0, 9), 35.1, 139.5, 0, 0, 0));
    records = Records(first + orphan.File(), &result);
    EXPECT_EQ(records.size(), 5u);
    EXPECT_EQ(result.Stop, TFitReadResult::fsDamaged);
    EXPECT_EQ(result.StopOffset, first.size() + 14);

    // A wrong file CRC, as some devices write: every message is whole, so all is read.
    QByteArray wrongCrc = first;
    wrongCrc[wrongCrc.size() - 1] = static_cast<char>(wrongCrc.at(wrongCrc.size() - 1) ^ 0x55);
    TFitFile file;
    EXPECT_TRUE(LoadError(file, wrongCrc).isEmpty());
    EXPECT_EQ(file.GpsList.Count(), 5);
    EXPECT_TRUE(file.Warning().isEmpty());
    Records(wrongCrc, &result);
    EXPECT_TRUE(result.IsCrcMismatch);

    // So is a wrong header CRC, and zeros after the last file are padding.
    QByteArray wrongHeader = first + QByteArray(40, '\0');
    wrongHeader[12] = static_cast<char>(wrongHeader.at(12) ^ 0x01);
    EXPECT_TRUE(LoadError(file, wrongHeader).isEmpty());
    EXPECT_EQ(file.GpsList.Count(), 5);
    EXPECT_TRUE(file.Warning().isEmpty());
}

TEST_F(FitFile, DamagedAndCutFilesKeepTheTrackBeforeTheDamageAndSaySo)
{
    // Cut short by a device: the records before the cut stay, and the warning says where.
    TFitFile eof;
    eof.SetFileName(FitPath("activity-unexpected-eof.fit"));
    EXPECT_GT(eof.GpsList.Count(), 0);
    EXPECT_TRUE(eof.Warning().contains(QStringLiteral("途切れています"))) << eof.Warning().toStdString();

    // Something that is no FIT header after a whole file.
    TFitFile corrupt;
    corrupt.SetFileName(FitPath("activity-settings-corruptheader.fit"));
    EXPECT_EQ(corrupt.GpsList.Count(), eof.GpsList.Count());
    EXPECT_TRUE(corrupt.Warning().contains(QStringLiteral("771"))) << corrupt.Warning().toStdString();

    // Every cut of a built file reads what it holds, never more, and never raises once a
    // position is there.
    const QByteArray whole = FiveRecords().File();
    const int recordsStart = 14;
    const int messageSize = 1 + 4 + 4 + 4 + 2 + 4 + 2;
    const int definitionSize = 6 + 6 * 3;
    for (int n = recordsStart; n < whole.size() - 2; ++n) {
        SCOPED_TRACE(n);
        TFitFile file;
        const QString error = LoadError(file, whole.left(n));
        const int whole_messages = std::max(0, (n - recordsStart - definitionSize) / messageSize);
        if (whole_messages == 0) {
            EXPECT_FALSE(error.isEmpty());
            continue;
        }
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(file.GpsList.Count(), whole_messages);
        EXPECT_FALSE(file.Warning().isEmpty());
    }
}

TEST_F(FitFile, FilesWithoutPositionsHaveNoTrackAndSaySo)
{
    for (const char *name : {"WeightScaleSingleUser.fit", "compressed-speed-distance.fit"}) {
        SCOPED_TRACE(name);
        TFitFile file;
        EXPECT_NO_THROW(file.SetFileName(FitPath(name)));
        EXPECT_EQ(file.GpsList.Count(), 0);
        EXPECT_TRUE(file.Warning().contains(QStringLiteral("位置の記録がありません"))) << file.Warning().toStdString();
        EXPECT_EQ(file.FirstDateTime(), 0);
    }
}

TEST_F(FitFile, WhatIsNoFitFileRaisesAnErrorNamingTheFile)
{
    const QString name = QStringLiteral("/data/ride.fit");
    for (const QByteArray &data : {QByteArray(), QByteArray("<gpx/>"), QByteArray(20, '\0'),
                                   QByteArray("\x0E\x10\x00\x00\x10\x00\x00\x00.GIT", 12),
                                   QByteArray("\x05\x10\x00\x00\x10\x00\x00\x00.FIT", 12)}) {
        TFitFile file;
        file.SetStartPos(0);
        try {
            ReadFitRecords(data, [](const TFitRecord &) {}, name);
            ADD_FAILURE() << "read " << data.toHex().constData();
        } catch (const ENuvikError &e) {
            EXPECT_TRUE(e.Message().startsWith(name)) << e.Message().toStdString();
        }
        EXPECT_FALSE(LoadError(file, data).isEmpty());
    }
    TFitFile missing;
    EXPECT_THROW(missing.SetFileName(QStringLiteral("/nonexistent/ride.fit")), ENuvikError);
}

TEST_F(FitFile, TrackSummaryOfAWatchFileHoldsItsWholeTrack)
{
    QTemporaryDir dir;
    const QString summary = WriteGpsViewFile(FitPath("garmin-edge-820-bike.fit"), dir.path());
    ASSERT_FALSE(summary.isEmpty());
    TFitFile file;
    file.SetFileName(FitPath("garmin-edge-820-bike.fit"));
    TGpsDataList list;
    list.LoadFromFile(summary);
    ASSERT_EQ(list.Count(), file.GpsList.Count());
    EXPECT_EQ(list.Items(list.Count() - 1)->RecordTime(), file.EndDateTime());
    EXPECT_EQ(list.Items(0)->Latitude(), file.GpsList.Items(0)->Latitude());
    list.FreeAll();
}
