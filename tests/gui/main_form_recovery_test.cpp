// What keeps a person's work when things go wrong: the backups every save leaves, opened again
// from the File menu, and the recovery copy of unsaved changes, offered after a crash (a real
// process ended without closing) and gone after a clean close.
#include "app/main_form.h"
#include "dialog_answers.h"
#include "file/diary_backup.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "sample_diary.h"
#include "model/link_path.h"
#include "settings/app_data.h"
#include "support/test_support.h"
#include "window_title.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <thread>

namespace {

// The environment that makes the crashing child below run: its folder and the diary it opens.
const char *const ChildFolderVariable = "NUVIK_RECOVERY_CHILD_FOLDER";
const char *const ChildDiaryVariable = "NUVIK_RECOVERY_CHILD_DIARY";
const QString ChildMemo = QStringLiteral("クラッシュ前に書いた、まだ保存していないメモ");

TMainFormOptions Options(const QString &folder, const QStringList &args)
{
    TMainFormOptions options;
    options.Arguments = args;
    options.ProgramFolder = folder;
    options.AppDataFolder = folder + QStringLiteral("/appdata");
    return options;
}

QPlainTextEdit *Memo(TMainForm &form)
{
    return form.findChild<QPlainTextEdit *>(QStringLiteral("DayMemo"));
}

// Writes the memo of the selected day as a person types it: the diary is changed.
void TypeMemo(TMainForm &form, const QString &text)
{
    Memo(form)->setFocus();
    Memo(form)->setPlainText(text);
    Drain();
}

class TMainFormRecoveryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Sample = Folder.filePath(QStringLiteral("sample.nvk"));
        ASSERT_TRUE(QFile::copy(SampleDiaryPath(), Sample));
        QFile::setPermissions(Sample, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    TMainForm &Start(const QStringList &Args = {})
    {
        Form = std::make_unique<TMainForm>(Options(Folder.path(), Args));
        Form->show();
        Drain();
        return *Form;
    }
    // Closes the window as a person would, answering the save question with Answer.
    void Stop(const QString &Answer)
    {
        if (!Answer.isEmpty())
            Answers.Add(Click(Answer));
        Form->close();
        Drain();
        Form.reset();
    }
    void Run(const char *Action)
    {
        Form->findChild<QAction *>(QString::fromLatin1(Action))->trigger();
        Drain();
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

    // Runs this test program again as a session that changes the diary (or starts a new one
    // and adds a day when Diary is empty), writes its recovery copy and is then killed: it never
    // gets to close.
    void CrashAChildSession(const QString &Diary)
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(ChildFolderVariable), Folder.path());
        env.insert(QString::fromLatin1(ChildDiaryVariable), Diary);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=RecoveryChild.ChangesTheDiaryAndWaitsToBeKilled")});
        ASSERT_TRUE(child.waitForStarted(30000));
        QByteArray output;
        while (!output.contains("copy written") && child.state() == QProcess::Running)
            if (child.waitForReadyRead(60000))
                output += child.readAllStandardOutput();
            else
                break;
        ASSERT_TRUE(output.contains("copy written")) << output.toStdString();
        child.kill();
        ASSERT_TRUE(child.waitForFinished(30000));
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
        ASSERT_EQ(RecoveryFiles().size(), 1);
    }

    // Declared before the window so it still answers while the window goes.
    TDialogAnswers Answers;
    QTemporaryDir Folder;
    QString Sample;
    std::unique_ptr<TMainForm> Form;
};

} // namespace

// Not a test of its own: the session that the crash tests start and kill. Run alone it does
// nothing.
TEST(RecoveryChild, ChangesTheDiaryAndWaitsToBeKilled)
{
    const QString folder = qEnvironmentVariable(ChildFolderVariable);
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as the child of a crash test";
    const QString diary = qEnvironmentVariable(ChildDiaryVariable);
    TMainForm form(Options(folder, diary.isEmpty() ? QStringList() : QStringList{diary}));
    form.show();
    Drain();
    if (diary.isEmpty())
        form.FindOrAddDay(EncodeDate(2024, 7, 7));
    TypeMemo(form, ChildMemo);
    ASSERT_TRUE(form.IsChange());
    ASSERT_TRUE(form.WriteRecoveryCopy());
    std::printf("copy written\n");
    std::fflush(stdout);
    // Busy with something else until the end comes from outside.
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}

TEST_F(TMainFormRecoveryTest, AfterACrashTheUnsavedWorkIsOfferedAndOpensOverItsDiary)
{
    const QByteArray saved = [this] {
        QFile f(Sample);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    CrashAChildSession(Sample);

    Answers.Add(Click(QStringLiteral("開く")));
    TMainForm &form = Start({Sample});
    ASSERT_EQ(Answers.Texts.size(), 1);
    EXPECT_TRUE(Answers.Texts.first().contains(QDir::toNativeSeparators(Sample))) << Answers.Texts.first().toStdString();
    // The work is back, as unsaved changes of the diary it belongs to.
    EXPECT_EQ(LastDayMemo(), ChildMemo);
    EXPECT_EQ(Memo(form)->toPlainText(), ChildMemo);
    EXPECT_EQ(form.FileName(), Sample);
    // The caption says what is open until it is saved.
    // ... and that it holds unsaved changes.
    EXPECT_TRUE(ShownTitle(form).startsWith(QStringLiteral("ヌビク [sample]* - 復元した変更 (")))
        << ShownTitle(form).toStdString();
    EXPECT_TRUE(form.IsChange());
    // The diary file itself is untouched until the person saves.
    QFile file(Sample);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), saved);
    // This session's copy took the old one's place at once.
    EXPECT_EQ(RecoveryFiles(), QStringList{QFileInfo(form.RecoveryCopyFileName()).fileName()});
    // Links named relative to the diary are found beside the diary, not beside the copy.
    EXPECT_EQ(LinkBaseFolder(), QFileInfo(Sample).absolutePath());

    // Saving puts the work into the diary; nothing is left to recover.
    Run("FileSaveAction");
    EXPECT_FALSE(form.IsChange());
    EXPECT_EQ(ShownTitle(form), QStringLiteral("ヌビク [sample]"));
    EXPECT_TRUE(RecoveryFiles().isEmpty());
    Stop(QString());
    Start({Sample});
    EXPECT_EQ(LastDayMemo(), ChildMemo);
}

TEST_F(TMainFormRecoveryTest, AfterACrashTheUnsavedWorkCanBeDiscarded)
{
    CrashAChildSession(Sample);
    Answers.Add(Click(QStringLiteral("破棄")));
    TMainForm &form = Start({Sample});
    EXPECT_EQ(Answers.Texts.size(), 1);
    EXPECT_NE(LastDayMemo(), ChildMemo);
    EXPECT_FALSE(form.IsChange());
    EXPECT_TRUE(RecoveryFiles().isEmpty());
    // Not offered again.
    Stop(QString());
    Start({Sample});
    EXPECT_EQ(Answers.Texts.size(), 1);
}

TEST_F(TMainFormRecoveryTest, ANewDiaryNeverSavedIsRecoveredToo)
{
    CrashAChildSession(QString());
    Answers.Add(Click(QStringLiteral("開く")));
    TMainForm &form = Start();
    ASSERT_EQ(Answers.Texts.size(), 1);
    EXPECT_TRUE(Answers.Texts.first().contains(QStringLiteral("名前のない新しい日記")));
    EXPECT_EQ(form.Document().DayDataList().Count(), 1);
    EXPECT_EQ(LastDayMemo(), ChildMemo);
    EXPECT_TRUE(form.FileName().isEmpty());
    EXPECT_TRUE(ShownTitle(form).startsWith(QStringLiteral("ヌビク* - 復元した変更 ("))) << ShownTitle(form).toStdString();
    EXPECT_TRUE(form.IsChange());
    // Closing without saving lets it go on purpose.
    Stop(QStringLiteral("いいえ(&N)"));
    EXPECT_TRUE(RecoveryFiles().isEmpty());
}

TEST_F(TMainFormRecoveryTest, ACopyIsKeptOnlyWhileThereAreUnsavedChanges)
{
    TMainForm &form = Start({Sample});
    auto *timer = form.findChild<QTimer *>(QStringLiteral("RecoveryTimer"));
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([timer] { return !timer->isActive(); }, 60000));
    EXPECT_TRUE(RecoveryFiles().isEmpty()) << "nothing changed, nothing written";
    // The copy follows a change within seconds, written without the window waiting for it.
    TypeMemo(form, QStringLiteral("書きかけ"));
    EXPECT_TRUE(timer->isActive());
    EXPECT_LE(timer->interval(), 5000);
    ASSERT_TRUE(QTest::qWaitFor([this] { return RecoveryFiles().size() == 1; }, 60000));
    // More typing: the copy follows again, holding the newer text.
    TypeMemo(form, QStringLiteral("書きかけ、続き"));
    EXPECT_TRUE(timer->isActive());
    const QString copy = form.RecoveryCopyFileName();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return !timer->isActive() && ReadBytes(copy).contains(QStringLiteral("書きかけ、続き").toUtf8());
    }, 60000));

    // A second program running at the same time does not take the copy for one left behind
    // (no question is asked: an unexpected one fails the test).
    {
        TMainForm second(Options(Folder.path(), {}));
        second.show();
        Drain();
        EXPECT_TRUE(Answers.Texts.isEmpty());
    }
    EXPECT_EQ(RecoveryFiles().size(), 1);

    // Saved: the copy goes at once; changed again and closed after saving.
    Run("FileSaveAction");
    EXPECT_TRUE(RecoveryFiles().isEmpty());
    TypeMemo(form, QStringLiteral("書きかけ、その2"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return RecoveryFiles().size() == 1; }, 60000));
    Stop(QStringLiteral("はい(&Y)"));
    EXPECT_TRUE(RecoveryFiles().isEmpty());
}

TEST_F(TMainFormRecoveryTest, ChangesLetGoForAnotherDiaryLeaveNoCopyBehind)
{
    TMainForm &form = Start({Sample});
    TypeMemo(form, QStringLiteral("捨てる変更"));
    ASSERT_TRUE(form.WriteRecoveryCopy());
    ASSERT_EQ(RecoveryFiles().size(), 1);
    // "No" to saving before a new diary: the changes are given up, and so is their copy.
    Answers.Add(Click(QStringLiteral("いいえ(&N)")));
    Run("FileNewAction");
    EXPECT_TRUE(RecoveryFiles().isEmpty());

    // The same when another diary is opened over changes let go.
    form.FindOrAddDay(EncodeDate(2024, 9, 1));
    TypeMemo(form, QStringLiteral("これも捨てる"));
    ASSERT_TRUE(form.WriteRecoveryCopy());
    ASSERT_EQ(RecoveryFiles().size(), 1);
    Answers.Add(Click(QStringLiteral("いいえ(&N)")));
    form.HistorySelected(Sample);
    Drain();
    EXPECT_EQ(form.FileName(), Sample);
    EXPECT_TRUE(RecoveryFiles().isEmpty());
}

TEST_F(TMainFormRecoveryTest, RecoveryCopiesAreOffWhenTheSettingsSaySo)
{
    QDir().mkpath(Folder.filePath(QStringLiteral("appdata")));
    {
        TAppData settings(Folder.path(), Folder.filePath(QStringLiteral("appdata")));
        settings.RecoveryInterval = 0;
        settings.Write();
    }
    TMainForm &form = Start({Sample});
    TypeMemo(form, QStringLiteral("コピーなし"));
    EXPECT_FALSE(form.findChild<QTimer *>(QStringLiteral("RecoveryTimer"))->isActive());
    EXPECT_TRUE(RecoveryFiles().isEmpty());
    Stop(QStringLiteral("いいえ(&N)"));
}

TEST_F(TMainFormRecoveryTest, EverySaveKeepsTheFileItReplacesAndABackupOpensAsANewDiary)
{
    // The sample as it was saved a day ago.
    const QDateTime yesterday = QDateTime::currentDateTime().addDays(-1);
    {
        QFile f(Sample);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(yesterday, QFileDevice::FileModificationTime);
    }
    const QByteArray yesterdays = ReadBytes(Sample);
    TMainForm &form = Start({Sample});
    const QString original = LastDayMemo();
    TypeMemo(form, QStringLiteral("今日の一回目"));
    // Backups are named by when they are made, whatever time the file they keep carries.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    Run("FileSaveAction");
    TypeMemo(form, QStringLiteral("今日の二回目"));
    Run("FileSaveAction");
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    const QList<TBackupEntry> backups = TDiaryBackup(Sample, {10, QString()}).List();
    ASSERT_EQ(backups.size(), 2);
    EXPECT_EQ(ReadBytes(backups.last().FileName), yesterdays);
    EXPECT_GE(backups.last().Time, before);
    EXPECT_LE(backups.first().Time, after);
    EXPECT_TRUE(QFileInfo(backups.last().FileName).fileName().startsWith(
        QStringLiteral("sample_%1").arg(backups.last().Time.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")))));
    const QString firstTime = backups.last().Time.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"));

    // The File menu lists them newest first and opens the one that kept yesterday's file.
    QStringList rows;
    Answers.Add([&rows](QWidget *dialog) {
        auto *list = dialog->findChild<QTreeWidget *>(QStringLiteral("BackupList"));
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows << list->topLevelItem(i)->text(0);
        list->setCurrentItem(list->topLevelItem(1));
        Click(QStringLiteral("開く(&O)"))(dialog);
    });
    Run("FileBackupAction");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1], firstTime);
    // A new diary that has not been saved: the diary file and its name stay out of it.
    EXPECT_EQ(LastDayMemo(), original);
    EXPECT_TRUE(form.FileName().isEmpty());
    EXPECT_EQ(ShownTitle(form), QStringLiteral("ヌビク* - sample.nvk のバックアップ (%1)").arg(firstTime));
    EXPECT_TRUE(form.IsChange());
    // Links named relative to the diary are found beside it, not in the backup folder.
    EXPECT_EQ(LinkBaseFolder(), QFileInfo(Sample).absolutePath());
    Diary onDisk;
    LoadDiary(onDisk, Sample);
    EXPECT_EQ(onDisk.DayDataList().Last()->Memo().join(QLatin1Char('\n')), QStringLiteral("今日の二回目"));
    Stop(QStringLiteral("いいえ(&N)"));
}

TEST_F(TMainFormRecoveryTest, ABackupThatCannotBeMadeIsReportedAndTheDiaryIsSavedAllTheSame)
{
    // Files in the way of both backup folders.
    QFile(Folder.filePath(QStringLiteral("NuvikBackup"))).open(QIODevice::WriteOnly);
    QDir().mkpath(Folder.filePath(QStringLiteral("appdata")));
    QFile(Folder.filePath(QStringLiteral("appdata/Backup"))).open(QIODevice::WriteOnly);
    TMainForm &form = Start({Sample});
    TypeMemo(form, QStringLiteral("バックアップなしでも保存"));
    Answers.Add(Click(QStringLiteral("OK")));
    Run("FileSaveAction");
    ASSERT_EQ(Answers.Texts.size(), 1);
    EXPECT_TRUE(Answers.Texts.first().startsWith(QStringLiteral("日記は保存しましたが"))) << Answers.Texts.first().toStdString();
    EXPECT_FALSE(form.IsChange());
    Diary onDisk;
    LoadDiary(onDisk, Sample);
    EXPECT_EQ(onDisk.DayDataList().Last()->Memo().join(QLatin1Char('\n')), QStringLiteral("バックアップなしでも保存"));
}

TEST_F(TMainFormRecoveryTest, TheSessionEndingKeepsANewDiarysWorkForTheNextStart)
{
    TMainForm &form = Start();
    form.FindOrAddDay(EncodeDate(2024, 8, 1));
    TypeMemo(form, QStringLiteral("ログアウト直前のメモ"));
    // Nothing to save a new diary to, and nobody to ask: it is kept as a recovery copy.
    form.CommitData();
    EXPECT_TRUE(Answers.Texts.isEmpty());
    ASSERT_EQ(RecoveryFiles().size(), 1);
    // The session ends the program without a close.
    Form.reset();

    Answers.Add(Click(QStringLiteral("開く")));
    Start();
    EXPECT_EQ(Answers.Texts.size(), 1);
    EXPECT_EQ(LastDayMemo(), QStringLiteral("ログアウト直前のメモ"));
    Stop(QStringLiteral("いいえ(&N)"));
}
