// Killed seconds after an edit, nothing is lost: a real session (this test program run again
// as a window that a person types into) is killed once its recovery copy is on disk, a few
// seconds after the first change, and the next start offers the edit. A copy whose diary was
// saved since (nuvik-cli import took over the stale lock) is offered too, never dropped, and
// saving it over the newer file asks first.
#include "app/main_form.h"
#include "dialog_answers.h"
#include "file/diary_io.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "sample_diary.h"
#include "support/test_support.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

const char *const KillChildFolderVariable = "NUVIK_KILL_CHILD_FOLDER";
const char *const KillChildDiaryVariable = "NUVIK_KILL_CHILD_DIARY";
// Typed key by key in the child; ASCII, as the offscreen keyboard sends it.
const QString KillChildText = QStringLiteral(" typed just before the power went");

TMainFormOptions KillOptions(const QString &folder, const QStringList &args)
{
    TMainFormOptions options;
    options.Arguments = args;
    options.ProgramFolder = folder;
    options.AppDataFolder = folder + QStringLiteral("/appdata");
    return options;
}

class TMainFormKillTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Sample = Folder.filePath(QStringLiteral("sample.nvk"));
        ASSERT_TRUE(QFile::copy(SampleDiaryPath(), Sample));
        QFile::setPermissions(Sample, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    QStringList RecoveryFiles() const
    {
        return QDir(Folder.filePath(QStringLiteral("appdata/Recovery"))).entryList({QStringLiteral("*.nvk")}, QDir::Files);
    }
    QString LastDayMemo() const
    {
        const TDayDataList &days = Form->Document().DayDataList();
        return days.IsEmpty() ? QString() : days.Last()->Memo().join(QLatin1Char('\n'));
    }
    TMainForm &Start()
    {
        Form = std::make_unique<TMainForm>(KillOptions(Folder.path(), {Sample}));
        Form->show();
        Drain();
        return *Form;
    }

    // Runs this program again as a session that opens the sample and types into the last
    // day's memo, then kills it once its recovery copy holds the typing. Returns the
    // milliseconds from the end of the typing to the copy.
    qint64 TypeAndKill()
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(KillChildFolderVariable), Folder.path());
        env.insert(QString::fromLatin1(KillChildDiaryVariable), Sample);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=MainFormKillChild.DISABLED_TypesAndWorksOnUntilKilled"),
                     QStringLiteral("--gtest_also_run_disabled_tests")});
        EXPECT_TRUE(child.waitForStarted(30000));
        QByteArray output;
        while (!output.contains("typed") && child.state() == QProcess::Running && child.waitForReadyRead(60000))
            output += child.readAllStandardOutput();
        EXPECT_TRUE(output.contains("typed")) << output.toStdString();
        QElapsedTimer sinceTyped;
        sinceTyped.start();
        // The copy is written in the background; it is whole once renamed into place.
        const bool copied = QTest::qWaitFor(
            [this] {
                const QStringList files = RecoveryFiles();
                return files.size() == 1 &&
                       ReadBytes(Folder.filePath(QStringLiteral("appdata/Recovery/") + files.first()))
                           .contains(KillChildText.toUtf8());
            },
            60000);
        const qint64 elapsed = sinceTyped.elapsed();
        EXPECT_TRUE(copied) << "no recovery copy of the typing";
        EXPECT_EQ(child.state(), QProcess::Running) << "the session ended by itself";
        child.kill();
        EXPECT_TRUE(child.waitForFinished(30000));
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
        return elapsed;
    }

    // Declared before the window so it still answers while the window goes.
    TDialogAnswers Answers;
    QTemporaryDir Folder;
    QString Sample;
    std::unique_ptr<TMainForm> Form;
};

} // namespace

// Not a test of its own: the session the kill tests start and kill. Disabled, so it runs only
// when they ask for it.
TEST(MainFormKillChild, DISABLED_TypesAndWorksOnUntilKilled)
{
    const QString folder = qEnvironmentVariable(KillChildFolderVariable);
    ASSERT_FALSE(folder.isEmpty());
    TMainForm form(KillOptions(folder, {qEnvironmentVariable(KillChildDiaryVariable)}));
    form.show();
    Drain();
    auto *memo = form.findChild<QPlainTextEdit *>(QStringLiteral("DayMemo"));
    ASSERT_NE(memo, nullptr);
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, KillChildText);
    ASSERT_TRUE(form.IsChange());
    std::printf("typed\n");
    std::fflush(stdout);
    // Works on (the copy is written by the window's own timers) until killed.
    QEventLoop loop;
    loop.exec();
}

TEST_F(TMainFormKillTest, KilledSecondsAfterAnEditTheEditIsOfferedAtTheNextStart)
{
    const QByteArray before = ReadBytes(Sample);
    const qint64 elapsed = TypeAndKill();
    // Nothing was saved; the copy came within seconds (generous here: the machine may be busy).
    EXPECT_EQ(ReadBytes(Sample), before);
    EXPECT_LT(elapsed, 30000);

    Answers.Add(Click(QStringLiteral("開く")));
    TMainForm &form = Start();
    ASSERT_EQ(Answers.Texts.size(), 1);
    EXPECT_TRUE(LastDayMemo().endsWith(KillChildText)) << LastDayMemo().toStdString();
    EXPECT_TRUE(form.IsChange());
    EXPECT_EQ(form.FileName(), Sample);
    // Nobody changed the diary meanwhile: it is saved without a question.
    form.FileSave();
    Drain();
    EXPECT_EQ(Answers.Texts.size(), 1);
    Diary onDisk;
    LoadDiary(onDisk, Sample);
    EXPECT_TRUE(onDisk.DayDataList().Last()->Memo().join(QLatin1Char('\n')).endsWith(KillChildText));
    Form->close();
    Drain();
    Form.reset();
    EXPECT_TRUE(RecoveryFiles().isEmpty());
}

TEST_F(TMainFormKillTest, ACopyOlderThanItsDiaryIsOfferedAndSavingItOverTheNewerFileAsks)
{
    TypeAndKill();
    // Another program saves the diary after the crash (as nuvik-cli import does, taking over
    // the stale lock): the diary's file is newer than the copy.
    Diary imported;
    LoadDiary(imported, Sample);
    imported.DayDataList().First()->Memo() = QStringList{QStringLiteral("imported after the crash")};
    SaveDiary(imported, Sample);

    // "Later": the copy stays, however many times the diary is saved meanwhile.
    Answers.Add(Click(QStringLiteral("あとで")));
    Start();
    ASSERT_EQ(Answers.Texts.size(), 1);
    EXPECT_TRUE(Answers.Texts.first().contains(QStringLiteral("保存し直されています"))) << Answers.Texts.first().toStdString();
    EXPECT_TRUE(Answers.Texts.first().contains(QStringLiteral("日記ファイルの更新日時")));
    EXPECT_FALSE(Form->IsChange());
    Form->SetChange(true);
    Form->FileSave();
    Drain();
    Form->close();
    Drain();
    Form.reset();
    EXPECT_EQ(RecoveryFiles().size(), 1);
    const QByteArray savedAgain = ReadBytes(Sample);

    // Opened, it is the change of the diary as it was then: saving it over the newer file asks.
    Answers.Add(Click(QStringLiteral("開く")));
    Answers.Add(Click(QStringLiteral("キャンセル")));
    TMainForm &form = Start();
    EXPECT_TRUE(LastDayMemo().endsWith(KillChildText));
    EXPECT_FALSE(form.FileSave());
    Drain();
    ASSERT_EQ(Answers.Texts.size(), 3);
    EXPECT_TRUE(Answers.Texts[2].contains(QStringLiteral("ほかのプログラムによって変更されています"))) << Answers.Texts[2].toStdString();
    EXPECT_EQ(ReadBytes(Sample), savedAgain);
    EXPECT_NE(savedAgain, QByteArray());
    Answers.Add(Click(QStringLiteral("いいえ(&N)")));
    Form->close();
    Drain();
    Form.reset();
}
