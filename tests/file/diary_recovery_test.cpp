// Recovery copies of changed diaries: written, removed on a clean close, and found again by
// the next session when the one that wrote them is gone. A real crash (a process ended without
// closing) is in the window tests; here a session ends by dropping its object without Remove.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QDeadlineTimer>
#include <algorithm>
#include <memory>

#include "diary_fixture.h"
#include "file/diary_io.h"
#include "file/diary_xml.h"
#include "file/diary_recovery.h"
#include "model/diary.h"
#include "support/test_support.h"

namespace {

void SetTime(const QString &path, const QDateTime &time)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.setFileTime(time, QFileDevice::FileModificationTime);
}

QStringList DiaryNames(const QList<TRecoveryCopy> &copies)
{
    QStringList names;
    for (const TRecoveryCopy &c : copies)
        names << (c.DiaryFileName.isEmpty() ? QStringLiteral("(unnamed)") : QFileInfo(c.DiaryFileName).fileName());
    return names;
}

class DiaryRecoveryTest : public ::testing::Test
{
protected:
    QString RecoveryFolder() const { return Dir.filePath(QStringLiteral("Recovery")); }
    QString Path(const QString &name) const { return Dir.filePath(name); }
    QStringList FolderFiles() const { return QDir(RecoveryFolder()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir Dir;
};

} // namespace

TEST_F(DiaryRecoveryTest, ACopyLeftBehindIsFoundByTheNextSessionAndOpensAsTheDiary)
{
    Diary full;
    FillFullDiary(full);
    const QString diary = Path(QStringLiteral("diary.nvk"));
    WriteBytes(diary, "the diary as last saved", QDateTime::currentDateTime().addSecs(-3600));
    QString copyName;
    {
        TDiaryRecovery session(RecoveryFolder());
        EXPECT_FALSE(session.HasCopy());
        const TDiaryFileValues values = FullValues();
        session.Write(full, diary, &values);
        EXPECT_TRUE(session.HasCopy());
        copyName = session.CopyFileName();

        // While the session runs, nobody else takes its copy for one left behind.
        TDiaryRecovery other(RecoveryFolder());
        EXPECT_TRUE(other.LeftBehind().isEmpty());
        // The session ends without removing its copy.
    }
    TDiaryRecovery next(RecoveryFolder());
    const QList<TRecoveryCopy> copies = next.LeftBehind();
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(copies.first().CopyFileName, copyName);
    EXPECT_EQ(copies.first().DiaryFileName, QFileInfo(diary).absoluteFilePath());
    EXPECT_EQ(copies.first().Time, QFileInfo(copyName).lastModified());
    Diary recovered;
    TDiaryFileValues values;
    LoadDiary(recovered, copies.first().CopyFileName, &values);
    EXPECT_EQ(Describe(recovered), Describe(full));
    EXPECT_EQ(Describe(values), Describe(FullValues()));

    // Reserved for the session that listed it: a third program does not offer it as well.
    TDiaryRecovery third(RecoveryFolder());
    EXPECT_TRUE(third.LeftBehind().isEmpty());

    next.Discard(copies.first());
    EXPECT_TRUE(FolderFiles().isEmpty()) << FolderFiles().join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(TDiaryRecovery(RecoveryFolder()).LeftBehind().isEmpty());
}

TEST_F(DiaryRecoveryTest, ACleanCloseLeavesNothing)
{
    Diary diary;
    TDiaryRecovery session(RecoveryFolder());
    session.Write(diary, QString());
    session.Write(diary, Path(QStringLiteral("named later.nvk")));
    session.Remove();
    EXPECT_FALSE(session.HasCopy());
    EXPECT_TRUE(FolderFiles().isEmpty()) << FolderFiles().join(QLatin1Char(' ')).toStdString();
    // Removing twice, or with nothing written, is harmless; writing again works.
    session.Remove();
    session.Write(diary, QString());
    EXPECT_TRUE(session.HasCopy());
    session.Remove();
    EXPECT_TRUE(TDiaryRecovery(RecoveryFolder()).LeftBehind().isEmpty());
}

TEST_F(DiaryRecoveryTest, EveryCopyIsOfferedAlsoOneOlderThanItsDiary)
{
    // A copy is never removed by a rule: whether its diary was saved since only decides what
    // the user is told.
    const QDateTime now = QDateTime::currentDateTime();
    const struct
    {
        const char *Name;
        const char *Diary;       // empty: a diary never saved
        bool Stamped;            // the session knew the diary's file as it had read it
        bool SavedSince;         // the diary's file was written again after it was read
        int DiaryAgeMinutes;     // how long ago the diary's file was last written
        int CopyAgeMinutes;      // how long ago the copy was written
        bool Changed;
    } cases[] = {
        {"changes after the last save", "a.nvk", true, false, 60, 5, false},
        {"the diary was saved again later elsewhere", "b.nvk", true, true, 5, 60, true},
        {"saved elsewhere, its time left old", "c.nvk", true, true, 120, 61, true},
        {"only touched since: the same bytes", "d.nvk", true, false, 5, 62, false},
        {"an older copy without a stamp, diary newer", "e.nvk", false, false, 5, 63, true},
        {"an older copy without a stamp, diary older", "f.nvk", false, false, 90, 64, false},
        {"a diary never saved", "", false, false, 0, 30, false},
        {"the diary is gone", "g.nvk", false, false, -1, 20, false},
    };
    for (const auto &c : cases) {
        TDiaryRecovery session(RecoveryFolder());
        Diary diary;
        const QString name = *c.Diary ? Path(QString::fromUtf8(c.Diary)) : QString();
        if (c.DiaryAgeMinutes >= 0 && !name.isEmpty())
            WriteBytes(name, "as read", now.addSecs(-60 * 180));
        const TDiaryFileStamp read = c.Stamped ? TDiaryFileStamp::OfFile(name) : TDiaryFileStamp();
        session.Write(diary, name, nullptr, nullptr, read);
        SetTime(session.CopyFileName(), now.addSecs(-60 * c.CopyAgeMinutes));
        if (c.DiaryAgeMinutes >= 0 && !name.isEmpty())
            WriteBytes(name, c.SavedSince ? "saved again" : "as read", now.addSecs(-60 * c.DiaryAgeMinutes));
    }
    TDiaryRecovery next(RecoveryFolder());
    const QList<TRecoveryCopy> copies = next.LeftBehind();
    // Newest first, every one of them, and all still there.
    EXPECT_EQ(DiaryNames(copies), (QStringList{"a.nvk", "g.nvk", "(unnamed)", "b.nvk", "c.nvk", "d.nvk", "e.nvk", "f.nvk"}));
    EXPECT_EQ(FolderFiles().filter(QStringLiteral(".nvk")).size(), 8);
    for (const auto &c : cases) {
        const QString diary = *c.Diary ? QFileInfo(Path(QString::fromUtf8(c.Diary))).absoluteFilePath() : QString();
        const auto copy = std::find_if(copies.begin(), copies.end(),
                                       [&](const TRecoveryCopy &x) { return x.DiaryFileName == diary; });
        ASSERT_NE(copy, copies.end()) << c.Name;
        EXPECT_EQ(copy->IsDiaryChanged, c.Changed) << c.Name;
        EXPECT_EQ(copy->DiaryStamp.IsValid, c.Stamped) << c.Name;
        EXPECT_EQ(copy->DiaryTime.isValid(), c.DiaryAgeMinutes >= 0 && *c.Diary) << c.Name;
    }
}

TEST_F(DiaryRecoveryTest, ACopyWrittenInTheBackgroundIsFoundLikeAnyOther)
{
    Diary full;
    FillFullDiary(full);
    const QString diary = Path(QStringLiteral("diary.nvk"));
    WriteBytes(diary, "as read");
    const TDiaryFileStamp read = TDiaryFileStamp::OfFile(diary);
    const TDiaryFileValues values = FullValues();
    {
        TDiaryRecovery session(RecoveryFolder());
        // Printed in parts, as the window does, and written on the session's own thread.
        TDiaryBytesPrinter printer(full, values, TChildWindowInfo());
        int parts = 0;
        while (!printer.PrintSome(QDeadlineTimer(0)))
            ++parts;
        EXPECT_GT(parts, 0);
        // A write overtaken by a newer one before it began is dropped; the newer one stays.
        session.WriteInBackground("an older copy", diary, read);
        session.WriteInBackground(printer.TakeBytes(), diary, read);
        session.WaitForWrites();
        EXPECT_TRUE(session.HasCopy());
        // The object goes without Remove: the session ended without a clean close.
    }
    TDiaryRecovery next(RecoveryFolder());
    const QList<TRecoveryCopy> copies = next.LeftBehind();
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(copies.first().DiaryFileName, QFileInfo(diary).absoluteFilePath());
    EXPECT_TRUE(copies.first().DiaryStamp.IsValid);
    EXPECT_EQ(copies.first().DiaryStamp.Hash, read.Hash);
    EXPECT_FALSE(copies.first().IsDiaryChanged);
    // The parts make the same diary as one save does.
    Diary reopened;
    LoadDiary(reopened, copies.first().CopyFileName);
    EXPECT_EQ(Describe(reopened), Describe(full));

    // Removing waits for a write under way: nothing comes back after it.
    TDiaryRecovery session(RecoveryFolder());
    session.WriteInBackground(ReadBytes(copies.first().CopyFileName), diary, read);
    session.Remove();
    EXPECT_FALSE(session.HasCopy());
    session.WaitForWrites();
    EXPECT_FALSE(session.HasCopy());

    // A background write that fails is told to the handler.
    QString error;
    TDiaryRecovery failing(RecoveryFolder());
    failing.SetErrorHandler([&error](const QString &e) { error = e; });
    ASSERT_TRUE(QDir().mkpath(failing.CopyFileName() + QStringLiteral("/in-the-way")));
    failing.WriteInBackground("y", diary, read);
    failing.WaitForWrites();
    EXPECT_TRUE(error.contains(QStringLiteral("復元用のコピー"))) << error.toStdString();
}

TEST_F(DiaryRecoveryTest, ACopyThatCannotBeWrittenIsAnError)
{
    Diary diary;
    WriteBytes(RecoveryFolder(), "a file where the folder should be", QDateTime::currentDateTime());
    TDiaryRecovery session(RecoveryFolder());
    try {
        session.Write(diary, QString());
        ADD_FAILURE() << "no error";
    } catch (const EDiaryFileError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("復元用のコピー"))) << e.Message().toStdString();
    }
    EXPECT_FALSE(session.HasCopy());
    TDiaryRecovery nowhere{QString()};
    EXPECT_THROW(nowhere.Write(diary, QString()), EDiaryFileError);
    EXPECT_TRUE(nowhere.LeftBehind().isEmpty());
}
