// The main window never overwrites or deletes what is not its own: a diary open in another
// program is said and can be opened read-only, a file changed on disk since it was read is not
// saved over unasked, and deleting actions or view files leaves alone the files that hostile
// view-file names lead to. A time never entered shows as nothing.
#include "app/main_form.h"
#include "dialog_answers.h"
#include "file/diary_io.h"
#include "file/diary_lock.h"
#include "media/file_utils.h"
#include "model/act_data.h"
#include "model/category.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "model/record_data.h"
#include "sample_diary.h"
#include "settings/app_data.h"
#include "support/test_support.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

class TMainFormSafetyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Sample = Folder.filePath(QStringLiteral("sample.nvk"));
        ASSERT_TRUE(QFile::copy(SampleDiaryPath(), Sample));
        QFile::setPermissions(Sample, QFile::ReadOwner | QFile::WriteOwner);
    }
    TMainForm &Start(const QStringList &Args = {})
    {
        TMainFormOptions options;
        options.Arguments = Args;
        options.ProgramFolder = Folder.path();
        options.AppDataFolder = Folder.filePath(QStringLiteral("appdata"));
        Form = std::make_unique<TMainForm>(options);
        Form->show();
        Drain();
        return *Form;
    }
    void Stop()
    {
        Form->close();
        Drain();
        Form.reset();
    }
    QAction *Action(const char *Name) const { return Form->findChild<QAction *>(QString::fromLatin1(Name)); }
    void Run(QAction *A)
    {
        A->trigger();
        Drain();
    }
    // Another program's version of the diary: one more day, written as nuvik-cli import does.
    void ChangeOnDisk(const QString &FileName, double Date)
    {
        Diary other;
        TDiaryFileValues values;
        TChildWindowInfo windows;
        LoadDiary(other, FileName, &values, &windows);
        other.FindOrAddDay(Date);
        SaveDiary(other, FileName, &values, &windows);
    }
    static bool HasDay(const QString &FileName, double Date)
    {
        Diary d;
        LoadDiary(d, FileName);
        return d.DayDataList().FindDate(Date) != nullptr;
    }

    TDialogAnswers Answers;
    QTemporaryDir Folder;
    QString Sample;
    std::unique_ptr<TMainForm> Form;
};

TEST_F(TMainFormSafetyTest, ADiaryOpenElsewhereIsSaidAndOpensReadOnly)
{
    TMainForm &form = Start();
    const QString lockName = TDiaryLock::LockFileName(Sample);
    {
        // Another program has the diary open.
        QLockFile held(lockName);
        held.setStaleLockTime(0);
        ASSERT_TRUE(held.tryLock(0));

        Answers.Add(Click(QStringLiteral("キャンセル")));
        EXPECT_FALSE(form.OpenDiaryFile(Sample));
        EXPECT_TRUE(form.FileName().isEmpty());

        Answers.Add(Click(QStringLiteral("読み取り専用で開く")));
        ASSERT_TRUE(form.OpenDiaryFile(Sample));
        Answers.Verify();
        EXPECT_TRUE(Answers.Texts.value(0).contains(QStringLiteral("はほかのヌビクで開かれています")))
            << Answers.Texts.value(0).toStdString();
        EXPECT_TRUE(Answers.Texts.value(0).contains(QSysInfo::machineHostName()));
        EXPECT_TRUE(form.IsReadOnly());
        EXPECT_TRUE(form.windowTitle().endsWith(QStringLiteral("読み取り専用"))) << form.windowTitle().toStdString();

        // Read-only really keeps the file: saving over it is refused, under another name allowed.
        const QByteArray before = ReadBytes(Sample);
        form.Document().FindOrAddDay(EncodeDate(2030, 1, 1));
        form.SetChange();
        Answers.Add(Click(QStringLiteral("キャンセル")));
        EXPECT_FALSE(form.FileSave());
        EXPECT_EQ(ReadBytes(Sample), before);
        const QString other = Folder.filePath(QStringLiteral("copy.nvk"));
        Answers.Add(Click(QStringLiteral("別の名前で保存")));
        Answers.Add(ChooseFile(other));
        EXPECT_TRUE(form.FileSave());
        Answers.Verify();
        EXPECT_EQ(ReadBytes(Sample), before);
        EXPECT_TRUE(HasDay(other, EncodeDate(2030, 1, 1)));
        EXPECT_FALSE(form.IsReadOnly()) << "the copy is this window's own";
        EXPECT_TRUE(QFileInfo::exists(TDiaryLock::LockFileName(other)));
        EXPECT_TRUE(held.isLocked());
    }
    // A lock left by a program that ended without closing is taken over without a word.
    WriteBytes(lockName, "2147483646\nnuvik\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    ASSERT_TRUE(form.OpenDiaryFile(Sample));
    EXPECT_FALSE(form.IsReadOnly());
    EXPECT_FALSE(TDiaryLock::LockFileName(Sample).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(lockName));
    EXPECT_FALSE(QFileInfo::exists(TDiaryLock::LockFileName(Folder.filePath(QStringLiteral("copy.nvk")))))
        << "the diary left goes unlocked";
    // Closing lets go of it.
    Stop();
    EXPECT_FALSE(QFileInfo::exists(lockName));
}

TEST_F(TMainFormSafetyTest, OpeningAnywaySavesOnlyAfterTheCheck)
{
    TMainForm &form = Start();
    QLockFile held(TDiaryLock::LockFileName(Sample));
    held.setStaleLockTime(0);
    ASSERT_TRUE(held.tryLock(0));
    Answers.Add(Click(QStringLiteral("そのまま開く")));
    ASSERT_TRUE(form.OpenDiaryFile(Sample));
    EXPECT_FALSE(form.IsReadOnly());
    // The other program saves; this window is told before it saves over that.
    ChangeOnDisk(Sample, EncodeDate(2031, 2, 3));
    form.SetChange();
    Answers.Add(Click(QStringLiteral("キャンセル")));
    EXPECT_FALSE(form.FileSave());
    Answers.Verify();
    EXPECT_TRUE(HasDay(Sample, EncodeDate(2031, 2, 3)));
}

TEST_F(TMainFormSafetyTest, AFileChangedOnDiskIsNotSavedOverUnasked)
{
    TMainForm &form = Start({Sample});
    ASSERT_EQ(form.FileName(), Sample);
    const TDateTime mine = EncodeDate(2030, 1, 1);
    const TDateTime theirs = EncodeDate(2031, 2, 3);
    form.Document().FindOrAddDay(mine);
    form.SetChange();

    // Touched with the same bytes: nothing to lose, no question.
    QFile touched(Sample);
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    ASSERT_TRUE(touched.setFileTime(QDateTime::currentDateTime().addSecs(120), QFileDevice::FileModificationTime));
    touched.close();
    Run(Action("FileSaveAction"));
    EXPECT_FALSE(form.IsChange());
    EXPECT_TRUE(HasDay(Sample, mine));
    // Saved again right after its own save: no question either.
    form.SetChange();
    Run(Action("FileSaveAction"));
    EXPECT_FALSE(form.IsChange());

    // Someone else writes the file: cancel keeps their version.
    ChangeOnDisk(Sample, theirs);
    form.SetChange();
    Answers.Add(Click(QStringLiteral("キャンセル")));
    Run(Action("FileSaveAction"));
    Answers.Verify();
    EXPECT_TRUE(Answers.Texts.value(0).contains(QStringLiteral("ほかのプログラムによって変更されています")))
        << Answers.Texts.value(0).toStdString();
    EXPECT_TRUE(form.IsChange());
    EXPECT_TRUE(HasDay(Sample, theirs));

    // Another name keeps both versions.
    const QString copy = Folder.filePath(QStringLiteral("mine.nvk"));
    Answers.Add(Click(QStringLiteral("別の名前で保存")));
    Answers.Add(ChooseFile(copy));
    Run(Action("FileSaveAction"));
    Answers.Verify();
    EXPECT_FALSE(form.IsChange());
    EXPECT_EQ(form.FileName(), copy);
    EXPECT_TRUE(HasDay(Sample, theirs));
    EXPECT_TRUE(HasDay(copy, mine));
    EXPECT_FALSE(HasDay(copy, theirs));

    // Overwriting is the user's choice, and it is a save like any other.
    ChangeOnDisk(copy, theirs);
    form.SetChange();
    Answers.Add(Click(QStringLiteral("上書き保存")));
    Run(Action("FileSaveAction"));
    Answers.Verify();
    EXPECT_FALSE(form.IsChange());
    EXPECT_FALSE(HasDay(copy, theirs));
    EXPECT_TRUE(HasDay(copy, mine));
}

// The end of the desktop session saves without asking, but never over someone else's version:
// the work is kept as a recovery copy instead.
TEST_F(TMainFormSafetyTest, TheEndOfTheSessionNeverSavesOverAChangedFile)
{
    TMainForm &form = Start({Sample});
    form.Document().FindOrAddDay(EncodeDate(2030, 1, 1));
    form.SetChange();
    ChangeOnDisk(Sample, EncodeDate(2031, 2, 3));
    form.CommitData();
    EXPECT_TRUE(HasDay(Sample, EncodeDate(2031, 2, 3)));
    EXPECT_TRUE(form.IsChange());
    EXPECT_TRUE(QFileInfo::exists(form.RecoveryCopyFileName()));
}

// Deleting actions and the Tools menu's deletion of view files leave alone what a hostile
// view-file name leads to (here the photo itself, as a diary edited by hand may say).
TEST_F(TMainFormSafetyTest, DeletingNeverTakesAFileAViewFileNameOnlyNames)
{
    for (const char *name : {"park.jpg", "lunch.jpg", "run_2024-05-12.gpx"})
        ASSERT_TRUE(QFile::copy(QFileInfo(SampleDiaryPath()).dir().filePath(QString::fromLatin1(name)),
                                Folder.filePath(QString::fromLatin1(name))));
    TMainForm &form = Start({Sample});
    QList<TImageFileLink *> photos;
    for (TLinkData *link : form.Document().FileList())
        if (auto *image = dynamic_cast<TImageFileLink *>(link)) {
            // The photo itself named as its own view file.
            image->SetViewFileName(QFileInfo(QDir(Folder.path()), image->FileName()).absoluteFilePath());
            photos << image;
        }
    ASSERT_FALSE(photos.isEmpty());
    QStringList files;
    for (TImageFileLink *photo : photos)
        files << photo->ViewFileName();

    // The question, then the summary: none deleted.
    Answers.Add(Click(QStringLiteral("OK")));
    Answers.Add(Click(QStringLiteral("OK")));
    Run(Action("DeleteThumbnailAction"));
    Answers.Verify();
    EXPECT_EQ(Answers.Texts.value(1), QStringLiteral("リンクの縮小ファイルを 0 個削除しました"));
    for (const QString &f : files)
        EXPECT_TRUE(QFile::exists(f)) << f.toStdString();
    for (TImageFileLink *photo : photos)
        EXPECT_TRUE(photo->ViewFileName().isEmpty()) << "the name is dropped";

    // Named again, then every action goes.
    for (int i = 0; i < photos.size(); ++i)
        photos[i]->SetViewFileName(files[i]);
    for (TDayData *day : form.Document().DayDataList()) {
        QList<TActData *> acts;
        for (TActData *act : *day->ActDataList())
            acts << act;
        form.Document().DeleteActions(day, acts);
    }
    for (const QString &f : files)
        EXPECT_TRUE(QFile::exists(f)) << f.toStdString();
}

// A weight without a time shows no 00:00 in the action list; a time it has is shown.
TEST_F(TMainFormSafetyTest, ATimeNeverEnteredShowsAsNothing)
{
    TMainForm &form = Start({Sample});
    TDayData *day = form.Document().FindOrAddDay(EncodeDate(2030, 1, 1));
    TActData *weight = CreateActData(ctWeight);
    weight->SetTitle(QStringLiteral("体重"));
    form.Document().AddAction(day, weight);
    TActData *evening = CreateActData(ctWeight);
    evening->SetTitle(QStringLiteral("夜の体重"));
    evening->RecordData()->SetStartTime(EncodeTime(21, 0, 0));
    form.Document().AddAction(day, evening);
    TActData *jog = CreateActData(ctJogging);
    form.Document().AddAction(day, jog);
    form.SortDays();
    form.RebuildDayList();
    form.SelectDay(EncodeDate(2030, 1, 1));
    Drain();
    auto *list = form.findChild<QTreeWidget *>(QStringLiteral("ActListView"));
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(0)->text(4), QString());
    EXPECT_EQ(list->topLevelItem(1)->text(4), QStringLiteral("21:00"));
    EXPECT_EQ(list->topLevelItem(2)->text(4), QStringLiteral("00:00"));
}

} // namespace
