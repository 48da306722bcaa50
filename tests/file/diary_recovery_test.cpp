// Recovery copies of changed diaries: written, removed on a clean close, and found again by
// the next session when the one that wrote them is gone. A real crash (a process ended without
// closing) is in the window tests; here a session ends by dropping its object without Remove.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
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

TEST_F(DiaryRecoveryTest, OnlyCopiesNewerThanTheirDiaryAreOffered)
{
    const QDateTime now = QDateTime::currentDateTime();
    const struct
    {
        const char *Name;
        const char *Diary;       // empty: a diary never saved
        bool DiaryExists;
        int DiaryAgeMinutes;     // how long ago the diary was saved
        int CopyAgeMinutes;      // how long ago the copy was written
        bool Offered;
    } cases[] = {
        {"changes after the last save", "a.nvk", true, 60, 5, true},
        {"the diary was saved again later elsewhere", "b.nvk", true, 5, 60, false},
        {"a diary never saved", "", false, 0, 30, true},
        {"the diary is gone", "c.nvk", false, 0, 20, true},
    };
    for (const auto &c : cases) {
        TDiaryRecovery session(RecoveryFolder());
        Diary diary;
        const QString name = *c.Diary ? Path(QString::fromUtf8(c.Diary)) : QString();
        session.Write(diary, name);
        SetTime(session.CopyFileName(), now.addSecs(-60 * c.CopyAgeMinutes));
        if (c.DiaryExists)
            WriteBytes(name, "saved", now.addSecs(-60 * c.DiaryAgeMinutes));
    }
    TDiaryRecovery next(RecoveryFolder());
    // Newest first; the overtaken copy is gone for good.
    EXPECT_EQ(DiaryNames(next.LeftBehind()), (QStringList{"a.nvk", "c.nvk", "(unnamed)"}));
    EXPECT_EQ(FolderFiles().filter(QStringLiteral(".nvk")).size(), 3);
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
