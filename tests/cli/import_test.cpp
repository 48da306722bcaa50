// nuvik-cli import: photos and tracks registered on their days, the diary saved with a backup,
// a repeated import linking nothing twice, and files that cannot be registered.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTimeZone>

#include "cli_runner.h"
#include "file/diary_io.h"
#include "file/diary_lock.h"
#include "media/exif_builder.h"
#include "model/act_data.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "model/link_data.h"
#include "settings/app_data.h"
#include "support/test_support.h"

namespace {
using E = TExifEntry;
using R = QList<QPair<qint64, qint64>>;

// A photo taken at shot ("yyyy:MM:dd hh:mm:ss"), with a position in Tokyo when asked.
QByteArray Photo(const QByteArray &shot, bool withPosition = false)
{
    QList<TExifIfd> ifds{TExifIfd{E::Pointer(34665, 1)}, TExifIfd{E::Ascii(36867, shot)}};
    if (withPosition) {
        ifds[0].append(E::Pointer(34853, 2));
        ifds.append(TExifIfd{E::Ascii(1, "N"), E::Rational(2, R{{35, 1}, {30, 1}, {0, 1}}), E::Ascii(3, "E"),
                             E::Rational(4, R{{139, 1}, {45, 1}, {0, 1}})});
    }
    return BuildJpeg(BuildTiff(ifds, false));
}

// Three points along a meridian, 2.219 km in all, from 10:02:03 to 11:15:00 in Tokyo.
QByteArray Gpx()
{
    return QByteArray("<?xml version=\"1.0\"?><gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
                      "<trk><trkseg>"
                      "<trkpt lat=\"35.00\" lon=\"139\"><time>2015-03-14T01:02:03Z</time></trkpt>"
                      "<trkpt lat=\"35.01\" lon=\"139\"><time>2015-03-14T01:30:00Z</time></trkpt>"
                      "<trkpt lat=\"35.02\" lon=\"139\"><time>2015-03-14T02:15:00Z</time></trkpt>"
                      "</trkseg></trk></gpx>");
}

QByteArray ReadAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class CliImport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        // The program's settings (backup count) come from a folder of the test's own.
        FEnv.insert(QStringLiteral("XDG_DATA_HOME"), Path(QStringLiteral("data")));
        FOriginal = CliFixture(QStringLiteral("clean.nvk"));
        WriteBytes(Path(QStringLiteral("d.nvk")), FOriginal);
        // The diary links this track by a name relative to its own folder.
        WriteBytes(Path(QStringLiteral("run.gpx")), CliFixture(QStringLiteral("run.gpx")));
        Write(QStringLiteral("a.jpg"), Photo("2015:03:15 09:10:11", true));
        Write(QStringLiteral("b.jpg"), Photo("2015:03:15 08:00:00"));
        // No Exif at all: it goes by its last change.
        Write(QStringLiteral("c.jpg"), BuildJpeg(QByteArray()));
        Write(QStringLiteral("ride.gpx"), Gpx());
        QDir(FDir.path()).mkpath(QStringLiteral("sub"));
    }

    QString Path(const QString &name) const { return FDir.filePath(name); }

    // Writes a file last changed at 2020/01/02 03:04:05 in Tokyo, the program's time zone here.
    void Write(const QString &name, const QByteArray &bytes)
    {
        WriteBytes(Path(name), bytes);
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        const QDateTime changed(QDate(2020, 1, 2), QTime(3, 4, 5), QTimeZone("Asia/Tokyo"));
        ASSERT_TRUE(file.setFileTime(changed, QFileDevice::FileModificationTime));
    }

    TCliResult Import(const QStringList &args, const QString &workDir = QString())
    {
        return RunNuvikCli(QStringList{QStringLiteral("import")} + args, workDir.isEmpty() ? FDir.path() : workDir, FEnv);
    }

    std::unique_ptr<Diary> Saved() const
    {
        auto diary = std::make_unique<Diary>();
        LoadDiary(*diary, Path(QStringLiteral("d.nvk")));
        return diary;
    }

    QStringList Backups() const
    {
        return QDir(Path(QStringLiteral("NuvikBackup"))).entryList(QDir::Files);
    }

    QTemporaryDir FDir;
    QProcessEnvironment FEnv;
    QByteArray FOriginal;
};

// The defaults of the drop dialog: a photo on its shooting date, a track on its first point,
// anything else on its last change; files that cannot be registered are skipped and named,
// the rest saved, with the diary as it was kept as a backup.
TEST_F(CliImport, RegistersEachFileOnItsDayAndSkipsWhatItCannot)
{
    const TCliResult r = Import({QStringLiteral("d.nvk"), QStringLiteral("a.jpg"), QStringLiteral("b.jpg"),
                                 QStringLiteral("c.jpg"), QStringLiteral("ride.gpx"), QStringLiteral("missing.jpg"),
                                 QStringLiteral("sub"), QStringLiteral("a.jpg")});
    EXPECT_EQ(r.OutText(),
              QStringLiteral("a.jpg: 2015/03/15 09:10:11 ファイル「a.jpg」 (新しい日)\n"
                             "b.jpg: 2015/03/15 08:00:00 ファイル「b.jpg」\n"
                             "c.jpg: 2020/01/02 03:04:05 ファイル「c.jpg」 (新しい日、Exif情報がないためファイル更新日時で登録しました)\n"
                             "ride.gpx: 2015/03/14 10:02:03 ファイル「ride.gpx」 (新しい日)\n"
                             "missing.jpg: スキップ: ファイルがありません\n"
                             "sub: スキップ: フォルダです\n"
                             "a.jpg: スキップ: 登録済みです\n"
                             "登録 4件、スキップ 3件\n"
                             "d.nvk に保存しました\n"));
    // Files that were not there are wrong input; nothing but the lines above is written when
    // the output is no terminal.
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_TRUE(r.Err.isEmpty()) << r.ErrText().toStdString();

    const auto diary = Saved();
    QStringList days;
    for (const TDayData *day : diary->DayDataList()) {
        QStringList titles;
        for (const TActData *act : *day->ActDataList())
            titles << act->Title();
        days << day->DateStr() + QLatin1Char(' ') + titles.join(QLatin1Char(','));
    }
    // Days in date order, actions of a day in time order.
    EXPECT_EQ(days, (QStringList{QStringLiteral("2015/03/14 ride.gpx"), QStringLiteral("2015/03/15 b.jpg,a.jpg"),
                                 QStringLiteral("2020/01/02 c.jpg"), QStringLiteral("2024/05/01 靴")}));
    EXPECT_EQ(diary->FileList().Count(), 5);
    const TActData *photo = diary->DayDataList().FindDate(EncodeDate(2015, 3, 15))->ActDataList()->Last();
    EXPECT_NEAR(double(photo->Place()->Latitude()), 35.5, 1e-9);
    EXPECT_NEAR(double(photo->Place()->Longitude()), 139.75, 1e-9);
    const auto *link = dynamic_cast<const TImageFileLink *>((*photo->LinkDataList())[0]);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->FileName(), QFileInfo(Path(QStringLiteral("a.jpg"))).absoluteFilePath());

    // The save kept the diary as it was, as the window's save does.
    ASSERT_EQ(Backups().size(), 1);
    EXPECT_EQ(ReadAll(Path(QStringLiteral("NuvikBackup/")) + Backups().first()), FOriginal);
}

// A watch's FIT and TCX and a phone's HEIC go on their days like GPX and JPEG files.
TEST_F(CliImport, FilesOfTodaysDevices)
{
    WriteBytes(Path(QStringLiteral("run.fit")), ReadAll(TestDataPath(QStringLiteral("fit/garmin-fenix-5-run.fit"))));
    WriteBytes(Path(QStringLiteral("ride.tcx")), ReadAll(TestDataPath(QStringLiteral("gps/run.tcx"))));
    WriteBytes(Path(QStringLiteral("IMG_0001.HEIC")), ReadAll(TestDataPath(QStringLiteral("heic/rotated.heic"))));
    Write(QStringLiteral("scale.fit"), ReadAll(TestDataPath(QStringLiteral("fit/WeightScaleSingleUser.fit"))));
    const TCliResult r = Import({QStringLiteral("d.nvk"), QStringLiteral("run.fit"), QStringLiteral("ride.tcx"),
                                 QStringLiteral("IMG_0001.HEIC"), QStringLiteral("scale.fit"), QStringLiteral("--kind"),
                                 QStringLiteral("ジョギング")});
    EXPECT_EQ(r.ExitCode, 0) << r.ErrText().toStdString();
    const QStringList lines = r.OutText().split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("run.fit: 2017/06/11 23:34:09 ジョギング「run.fit」"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("ride.tcx: 2015/03/14 10:02:03 ジョギング「ride.tcx」"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("IMG_0001.HEIC: 2024/05/03 07:08:09 ジョギング「IMG_0001.HEIC」")))
        << lines[2].toStdString();
    // No positions: the file's date, and why.
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("scale.fit: 2020/01/02 03:04:05")) && lines[3].contains(QStringLiteral("位置の記録がありません")))
        << lines[3].toStdString();

    const auto diary = Saved();
    auto *run = dynamic_cast<TTimeAct *>(diary->DayDataList().FindDate(EncodeDate(2017, 6, 11))->ActDataList()->First());
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->TimeRecord()->TimeStr(), QStringLiteral("23:34"));
    EXPECT_GT(double(run->RecordData()->Data()), 0);
    const TActData *photo = diary->DayDataList().FindDate(EncodeDate(2024, 5, 3))->ActDataList()->First();
    EXPECT_NEAR(double(photo->Place()->Latitude()), 35.5, 1e-9);
    EXPECT_NE(dynamic_cast<const TImageFileLink *>((*photo->LinkDataList())[0]), nullptr);
}

// A dry run says the same and touches nothing.
TEST_F(CliImport, DryRunSavesNothing)
{
    const TCliResult r = Import({QStringLiteral("d.nvk"), QStringLiteral("ride.gpx"), QStringLiteral("--dry-run")});
    EXPECT_EQ(r.ExitCode, 0);
    EXPECT_EQ(r.OutText(), QStringLiteral("ride.gpx: 2015/03/14 10:02:03 ファイル「ride.gpx」 (新しい日)\n"
                                          "登録 1件、スキップ 0件\n"
                                          "--dry-run のため日記は保存していません\n"));
    EXPECT_EQ(ReadAll(Path(QStringLiteral("d.nvk"))), FOriginal);
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("NuvikBackup"))));
}

// Importing the same files again, from another folder and by other names, links nothing twice
// and leaves the diary alone; a track the diary links by a relative name counts as linked too.
TEST_F(CliImport, ARepeatedImportLinksNothingTwice)
{
    ASSERT_EQ(Import({QStringLiteral("d.nvk"), QStringLiteral("a.jpg"), QStringLiteral("ride.gpx")}).ExitCode, 0);
    const QByteArray saved = ReadAll(Path(QStringLiteral("d.nvk")));

    const TCliResult r = Import({QStringLiteral("../d.nvk"), QStringLiteral("../a.jpg"), Path(QStringLiteral("ride.gpx")),
                                 QStringLiteral("../run.gpx")},
                                Path(QStringLiteral("sub")));
    EXPECT_EQ(r.ExitCode, 0);
    EXPECT_EQ(r.OutText(), QStringLiteral("../a.jpg: スキップ: 登録済みです\n") + Path(QStringLiteral("ride.gpx"))
                               + QStringLiteral(": スキップ: 登録済みです\n"
                                                "../run.gpx: スキップ: 登録済みです\n"
                                                "登録 0件、スキップ 3件\n"
                                                "登録したファイルがないため日記は保存していません\n"));
    EXPECT_EQ(ReadAll(Path(QStringLiteral("d.nvk"))), saved);
    EXPECT_EQ(Saved()->FileList().Count(), 3);
}

// A track into a timed kind ends the action at the track's end and records its length; with one
// action per day the photos of a day share one action that counts them.
TEST_F(CliImport, KindAndOneActionPerDay)
{
    TCliResult r = Import({QStringLiteral("d.nvk"), QStringLiteral("ride.gpx"), QStringLiteral("--kind"),
                           QStringLiteral("ジョギング")});
    EXPECT_EQ(r.ExitCode, 0);
    EXPECT_TRUE(r.OutText().startsWith(QStringLiteral("ride.gpx: 2015/03/14 10:02:03 ジョギング「ride.gpx」 (新しい日)\n")))
        << r.OutText().toStdString();
    r = Import({QStringLiteral("d.nvk"), QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("--one-act")});
    EXPECT_EQ(r.ExitCode, 0);
    EXPECT_EQ(r.OutText(), QStringLiteral("a.jpg: 2015/03/15 09:10:11 ファイル「a.jpg」 (新しい日)\n"
                                          "b.jpg: 2015/03/15 08:00:00 ファイル「a.jpg」 (同じ日の行動に追加)\n"
                                          "登録 2件、スキップ 0件\n"
                                          "d.nvk に保存しました\n"));
    r = Import({QStringLiteral("d.nvk"), QStringLiteral("c.jpg"), QStringLiteral("--kind"), QStringLiteral("散歩メモ")});
    EXPECT_TRUE(r.OutText().startsWith(QStringLiteral("c.jpg: 2020/01/02 03:04:05 散歩メモ「c.jpg」"))) << r.OutText().toStdString();

    const auto diary = Saved();
    const auto *run = dynamic_cast<const TTimeAct *>(diary->DayDataList().FindDate(EncodeDate(2015, 3, 14))->ActDataList()->First());
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->TimeRecord()->EndTimeStr(), QStringLiteral("11:15"));
    EXPECT_NEAR(double(run->TimeRecord()->Data()), 2.2, 1e-9);
    const TDayData *photos = diary->DayDataList().FindDate(EncodeDate(2015, 3, 15));
    ASSERT_EQ(photos->ActDataList()->Count(), 1);
    const TActData *shared = photos->ActDataList()->First();
    EXPECT_EQ(shared->LinkDataList()->Count(), 2);
    EXPECT_NEAR(double(shared->RecordData()->Data()), 2, 1e-9);
    const TActData *memo = diary->DayDataList().FindDate(EncodeDate(2020, 1, 2))->ActDataList()->First();
    EXPECT_EQ(memo->Category(), ctUserCategory);
    EXPECT_EQ(memo->UserCategory(), QStringLiteral("散歩メモ"));
}

// Photos into a kind with times: each action starts at its photo's shooting time and has no
// distance and no end of its own; only a track gives an end time and a length.
TEST_F(CliImport, PhotosIntoATimedKindGetTheirShootingTimeAndNothingMadeUp)
{
    const TCliResult r = Import({QStringLiteral("d.nvk"), QStringLiteral("a.jpg"), QStringLiteral("b.jpg"),
                                 QStringLiteral("ride.gpx"), QStringLiteral("--kind"), QStringLiteral("ウォーキング")});
    ASSERT_EQ(r.ExitCode, 0) << r.OutText().toStdString() << r.ErrText().toStdString();
    const auto diary = Saved();
    const TDayData *photos = diary->DayDataList().FindDate(EncodeDate(2015, 3, 15));
    ASSERT_EQ(photos->ActDataList()->Count(), 2);
    for (const TActData *act : *photos->ActDataList()) {
        SCOPED_TRACE(act->Title().toStdString());
        const TTimeRecord *record = static_cast<const TTimeAct *>(act)->TimeRecord();
        EXPECT_EQ(record->Data(), 0) << "no made-up distance";
        EXPECT_EQ(record->EndTimeStr(), record->TimeStr()) << "no made-up end";
        EXPECT_EQ(record->ViewDataStrFor(2), QString()) << "so no speed either";
    }
    EXPECT_EQ(photos->ActDataList()->First()->RecordData()->TimeStr(), QStringLiteral("08:00"));
    EXPECT_EQ(photos->ActDataList()->Last()->RecordData()->TimeStr(), QStringLiteral("09:10"));
    const auto *ride = static_cast<const TTimeAct *>(diary->DayDataList().FindDate(EncodeDate(2015, 3, 14))->ActDataList()->First());
    EXPECT_EQ(ride->TimeRecord()->TimeStr(), QStringLiteral("10:02"));
    EXPECT_EQ(ride->TimeRecord()->EndTimeStr(), QStringLiteral("11:15"));
    EXPECT_NEAR(double(ride->TimeRecord()->Data()), 2.2, 1e-9);
}

// A diary the program has open (its lock beside it, held by a running process) is left alone
// unless --force is given; the import's own lock goes with it.
TEST_F(CliImport, ALockedDiaryIsRefusedWithoutForce)
{
    const QString diary = Path(QStringLiteral("d.nvk"));
    ASSERT_EQ(TDiaryLock::LockFileName(diary), Path(QStringLiteral(".d.nvk.lock")));
    {
        QLockFile held(TDiaryLock::LockFileName(diary));
        held.setStaleLockTime(0);
        ASSERT_TRUE(held.tryLock(0));
        TCliResult r = Import({QStringLiteral("d.nvk"), QStringLiteral("ride.gpx")});
        EXPECT_EQ(r.ExitCode, 1);
        EXPECT_TRUE(r.ErrText().contains(QStringLiteral("d.nvk はほかのプログラムが開いています"))) << r.ErrText().toStdString();
        EXPECT_TRUE(r.ErrText().contains(QStringLiteral("--force"))) << r.ErrText().toStdString();
        EXPECT_EQ(ReadAll(diary), FOriginal);
        r = Import({QStringLiteral("d.nvk"), QStringLiteral("ride.gpx"), QStringLiteral("--force")});
        EXPECT_EQ(r.ExitCode, 0) << r.ErrText().toStdString();
        EXPECT_EQ(Saved()->FileList().Count(), 2);
        EXPECT_TRUE(QFileInfo::exists(TDiaryLock::LockFileName(diary))) << "the holder's lock stays";
    }
    // A lock left by a program that no longer runs is stale and taken over without a word.
    WriteBytes(TDiaryLock::LockFileName(diary), "2147483646\nnuvik\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    const TCliResult r = Import({QStringLiteral("d.nvk"), QStringLiteral("a.jpg")});
    EXPECT_EQ(r.ExitCode, 0) << r.ErrText().toStdString();
    EXPECT_FALSE(QFileInfo::exists(TDiaryLock::LockFileName(diary))) << "nothing is left behind";
}

// The backup count of the program's settings holds for the command line too: 0 keeps none.
TEST_F(CliImport, BackupsFollowTheSettings)
{
    TAppData settings(QString(), Path(QStringLiteral("data/Velkarin/Nuvik")));
    settings.SetIsAppDataFolder(true);
    settings.BackupCount = 0;
    settings.Write();
    ASSERT_EQ(Import({QStringLiteral("d.nvk"), QStringLiteral("ride.gpx")}).ExitCode, 0);
    EXPECT_TRUE(Backups().isEmpty());
    EXPECT_EQ(Saved()->FileList().Count(), 2);
}

// A diary that cannot be read is named, and nothing is written.
TEST_F(CliImport, ADiaryThatCannotBeRead)
{
    WriteBytes(Path(QStringLiteral("bad.nvk")), "<nuvik><日リスト>");
    const TCliResult r = Import({QStringLiteral("bad.nvk"), QStringLiteral("ride.gpx")});
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_TRUE(r.ErrText().startsWith(QStringLiteral("nuvik-cli: ")) && r.ErrText().contains(QStringLiteral("bad.nvk")))
        << r.ErrText().toStdString();
    EXPECT_TRUE(r.Out.isEmpty());
    EXPECT_EQ(ReadAll(Path(QStringLiteral("bad.nvk"))), QByteArray("<nuvik><日リスト>"));
}
}
