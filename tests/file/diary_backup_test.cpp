// Backups of a diary kept when a save replaces it: where they go, what they are named, how
// many stay, and that a failing backup never costs the save.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "diary_fixture.h"
#include "file/diary_backup.h"
#include "file/diary_io.h"
#include "file/diary_xml.h"
#include "model/diary.h"
#include "support/test_support.h"

namespace {

QDateTime Day(int d, int h = 10, int m = 0, int s = 0)
{
    return QDateTime(QDate(2024, 5, d), QTime(h, m, s));
}

// A clock that always says time: the backups made are named by it.
std::function<QDateTime()> ClockAt(const QDateTime &time)
{
    return [time] { return time; };
}

QStringList Names(const QList<TBackupEntry> &entries)
{
    QStringList names;
    for (const TBackupEntry &e : entries)
        names << QFileInfo(e.FileName).fileName();
    return names;
}

QStringList Contents(const QList<TBackupEntry> &entries)
{
    QStringList texts;
    for (const TBackupEntry &e : entries)
        texts << QString::fromUtf8(ReadBytes(e.FileName));
    return texts;
}

class DiaryBackupTest : public ::testing::Test
{
protected:
    QString Path(const QString &name) const { return Dir.filePath(name); }
    TBackupSettings Settings(int count) const { return {count, Dir.filePath(QStringLiteral("settings/Backup"))}; }

    QTemporaryDir Dir;
};

} // namespace

TEST_F(DiaryBackupTest, RotatesAndKeepsExactlyTheNewestVersions)
{
    const QString diary = Path(QStringLiteral("diary.nvk"));
    TDiaryBackup backup(diary, Settings(3));
    // Five versions written on five days, each backed up before the next replaces it.
    for (int v = 1; v <= 5; ++v) {
        WriteBytes(diary, "version " + QByteArray::number(v), Day(v));
        backup.SetClock(ClockAt(Day(v)));
        const QString made = backup.Make();
        EXPECT_EQ(QFileInfo(made).fileName(), QStringLiteral("diary_2024-05-0%1_10-00-00.nvk").arg(v));
        EXPECT_EQ(QFileInfo(made).absolutePath(), Path(QStringLiteral("NuvikBackup")));
        EXPECT_EQ(backup.List().size(), std::min(v, 3));
    }
    const QList<TBackupEntry> list = backup.List();
    EXPECT_EQ(Names(list), (QStringList{"diary_2024-05-05_10-00-00.nvk", "diary_2024-05-04_10-00-00.nvk",
                                        "diary_2024-05-03_10-00-00.nvk"}));
    EXPECT_EQ(Contents(list), (QStringList{"version 5", "version 4", "version 3"}));
    EXPECT_EQ(list.first().Time, Day(5));
    EXPECT_EQ(list.first().Size, 9);
}

TEST_F(DiaryBackupTest, BackupsAreNamedByWhenTheyAreMadeSoPruningKeepsTheNewest)
{
    const QString diary = Path(QStringLiteral("diary.nvk"));
    TDiaryBackup backup(diary, Settings(2));
    // Two versions saved on the 10th and the 11th.
    for (int v = 1; v <= 2; ++v) {
        WriteBytes(diary, "version " + QByteArray::number(v), Day(9 + v));
        backup.SetClock(ClockAt(Day(10 + v)));
        ASSERT_FALSE(backup.Make().isEmpty());
    }
    // A file that says it was written years ago (copied back from an old disk, a clock that
    // was wrong) is replaced on the 12th: its backup is the newest and stays.
    WriteBytes(diary, "restored from an old disk", QDateTime(QDate(2001, 1, 1), QTime(8, 0)));
    backup.SetClock(ClockAt(Day(12)));
    const QString made = backup.Make();
    ASSERT_FALSE(made.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(made));
    EXPECT_EQ(Contents(backup.List()), (QStringList{"restored from an old disk", "version 2"}));
    EXPECT_EQ(backup.List().first().Time, Day(12));

    // Without a clock of its own, a backup is named by the time now.
    WriteBytes(diary, "today", QDateTime(QDate(2001, 1, 2), QTime(8, 0)));
    TDiaryBackup now(diary, Settings(2));
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_FALSE(now.Make().isEmpty());
    EXPECT_EQ(Contents(now.List()).first(), QStringLiteral("today"));
    EXPECT_GE(now.List().first().Time, before);
}

TEST_F(DiaryBackupTest, MakesNothingWhenThereIsNothingToKeep)
{
    const QString diary = Path(QStringLiteral("diary.nvk"));
    EXPECT_TRUE(TDiaryBackup(diary, Settings(10)).Make().isEmpty()) << "no file yet";
    WriteBytes(diary, "one", Day(1));
    EXPECT_TRUE(TDiaryBackup(diary, Settings(0)).Make().isEmpty()) << "backups off";
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("NuvikBackup"))));

    // Saving an unchanged diary again, say after a failed save, must not push older versions out.
    TDiaryBackup backup(diary, Settings(2));
    EXPECT_FALSE(backup.Make().isEmpty());
    WriteBytes(diary, "two", Day(2));
    EXPECT_FALSE(backup.Make().isEmpty());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(backup.Make().isEmpty());
    EXPECT_EQ(Contents(backup.List()), (QStringList{"two", "one"}));

    // Turning backups off leaves the ones there are alone.
    WriteBytes(diary, "three", Day(3));
    EXPECT_TRUE(TDiaryBackup(diary, Settings(0)).Make().isEmpty());
    EXPECT_EQ(Contents(backup.List()), (QStringList{"two", "one"}));
}

TEST_F(DiaryBackupTest, VersionsOfOneSecondKeepTheirOrder)
{
    const QString diary = Path(QStringLiteral("diary.nvk"));
    TDiaryBackup backup(diary, Settings(20));
    for (int v = 1; v <= 11; ++v) {
        WriteBytes(diary, "v" + QByteArray::number(v), Day(1));
        backup.SetClock(ClockAt(Day(1)));
        backup.Make();
    }
    const QList<TBackupEntry> list = backup.List();
    ASSERT_EQ(list.size(), 11);
    EXPECT_EQ(Names(list).mid(0, 3), (QStringList{"diary_2024-05-01_10-00-00_11.nvk", "diary_2024-05-01_10-00-00_10.nvk",
                                                  "diary_2024-05-01_10-00-00_9.nvk"}));
    EXPECT_EQ(Contents(list).first(), QStringLiteral("v11"));
    EXPECT_EQ(Contents(list).last(), QStringLiteral("v1"));
}

TEST_F(DiaryBackupTest, RotationTouchesOnlyThisDiarysBackups)
{
    const QString folder = Path(QStringLiteral("NuvikBackup"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // Files that only look alike: another diary's backups, a name with more after the time,
    // the user's own notes, and a backup of "diary.xml", which is another file than "diary.nvk".
    const QStringList others{"other_2020-01-01_00-00-00.nvk", "diary_2020-01-01_00-00-00_copy.nvk",
                             "diary_2020-13-45_00-00-00.nvk", "notes.txt", "diary.xml_2020-01-01_00-00-00.nvk",
                             "Diary_2020-01-01_00-00-00.nvk"};
    for (const QString &name : others)
        WriteBytes(folder + QLatin1Char('/') + name, "keep");
    const QString diary = Path(QStringLiteral("diary.nvk"));
    TDiaryBackup backup(diary, Settings(1));
    for (int v = 1; v <= 3; ++v) {
        WriteBytes(diary, QByteArray::number(v), Day(v));
        backup.SetClock(ClockAt(Day(v)));
        backup.Make();
    }
    EXPECT_EQ(Names(backup.List()), QStringList{"diary_2024-05-03_10-00-00.nvk"});
    for (const QString &name : others)
        EXPECT_TRUE(QFileInfo::exists(folder + QLatin1Char('/') + name)) << name.toStdString();

    // Names with characters that mean something in patterns are taken literally.
    const QString odd = Path(QStringLiteral("a+b (1).nvk"));
    WriteBytes(odd, "odd", Day(9));
    TDiaryBackup oddBackup(odd, Settings(1));
    oddBackup.SetClock(ClockAt(Day(9)));
    oddBackup.Make();
    EXPECT_EQ(Names(oddBackup.List()), QStringList{"a+b (1)_2024-05-09_10-00-00.nvk"});
    // "diary.xml" keeps its extension in its backups' names, apart from "diary.nvk".
    const QString xml = Path(QStringLiteral("diary.xml"));
    WriteBytes(xml, "xml", Day(8));
    TDiaryBackup xmlBackup(xml, Settings(1));
    xmlBackup.SetClock(ClockAt(Day(8)));
    xmlBackup.Make();
    EXPECT_EQ(Names(xmlBackup.List()), QStringList{"diary.xml_2024-05-08_10-00-00.nvk"});
    EXPECT_EQ(Names(backup.List()), QStringList{"diary_2024-05-03_10-00-00.nvk"});
}

TEST_F(DiaryBackupTest, GoesToTheFallbackFolderWhenTheDiarysFolderCannotTakeIt)
{
    // A file in the way of the backup folder; permissions would not stop the superuser.
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("a"))));
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("b"))));
    WriteBytes(Path(QStringLiteral("a/NuvikBackup")), "not a folder");
    WriteBytes(Path(QStringLiteral("b/NuvikBackup")), "not a folder");
    const QString first = Path(QStringLiteral("a/diary.nvk"));
    const QString second = Path(QStringLiteral("b/diary.nvk"));
    WriteBytes(first, "first", Day(1));
    WriteBytes(second, "second", Day(2));
    TDiaryBackup a(first, Settings(10));
    TDiaryBackup b(second, Settings(10));
    const QString madeA = a.Make();
    const QString madeB = b.Make();
    ASSERT_FALSE(madeA.isEmpty());
    ASSERT_FALSE(madeB.isEmpty());
    // Below the fallback folder, one folder per diary: two diaries of one name keep apart.
    EXPECT_TRUE(madeA.startsWith(Settings(10).FallbackFolder + QStringLiteral("/diary-")));
    EXPECT_NE(QFileInfo(madeA).absolutePath(), QFileInfo(madeB).absolutePath());
    EXPECT_EQ(Contents(a.List()), QStringList{"first"});
    EXPECT_EQ(Contents(b.List()), QStringList{"second"});

    // With nowhere to go the backup fails with a message naming the diary.
    WriteBytes(first, "first again", Day(3));
    TDiaryBackup stuck(first, {10, QString()});
    try {
        stuck.Make();
        ADD_FAILURE() << "no error";
    } catch (const EDiaryFileError &e) {
        EXPECT_EQ(e.FileName(), QFileInfo(first).absoluteFilePath());
        EXPECT_TRUE(e.Message().contains(QStringLiteral("バックアップ"))) << e.Message().toStdString();
    }
}

TEST_F(DiaryBackupTest, SaveKeepsThePreviousFileAndSavesEvenWhenTheBackupFails)
{
    const QString diary = Path(QStringLiteral("diary.nvk"));
    Diary full;
    FillFullDiary(full);
    // The first save has nothing to replace.
    EXPECT_TRUE(SaveDiaryWithBackup(full, diary, Settings(10)).isEmpty());
    EXPECT_TRUE(TDiaryBackup(diary, Settings(10)).List().isEmpty());
    const QByteArray first = ReadBytes(diary);

    Diary empty;
    EXPECT_TRUE(SaveDiaryWithBackup(empty, diary, Settings(10)).isEmpty());
    const QList<TBackupEntry> list = TDiaryBackup(diary, Settings(10)).List();
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(ReadBytes(list.first().FileName), first);
    // The backup opens as the diary it was.
    Diary reopened;
    LoadDiary(reopened, list.first().FileName);
    EXPECT_EQ(Describe(reopened), Describe(full));

    // No place for a backup: the diary is saved all the same and the reason comes back.
    ASSERT_TRUE(QDir(Path(QStringLiteral("NuvikBackup"))).removeRecursively());
    WriteBytes(Path(QStringLiteral("NuvikBackup")), "in the way");
    const QString warning = SaveDiaryWithBackup(full, diary, {10, QString()});
    EXPECT_TRUE(warning.contains(QStringLiteral("バックアップ"))) << warning.toStdString();
    Diary saved;
    LoadDiary(saved, diary);
    EXPECT_EQ(Describe(saved), Describe(full));
}
