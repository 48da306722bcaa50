// Merging another version of the open diary in the window: the save-over check's "マージ", the
// conflict copies a sync tool leaves beside the diary, the conflict dialog, and the merge as one
// step of the history that leaves the diary unsaved.
#include "app/main_form.h"
#include "dialog_answers.h"
#include "file/diary_io.h"
#include "model/act_data.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "sample_diary.h"
#include "support/test_support.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class TMainFormMergeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test gets its own temporary folder with a copy of the sample diary. The window is
        // built later by Start, so a test can change the file on disk before the window opens it,
        // or between two windows.
        Sample = Folder.filePath(QStringLiteral("sample.nvk"));
        ASSERT_TRUE(QFile::copy(SampleDiaryPath(), Sample));
        // The copy may keep the permissions of the file it came from. Owner read and write lets
        // saves and OtherVersion overwrite it.
        QFile::setPermissions(Sample, QFile::ReadOwner | QFile::WriteOwner);
    }
    TMainForm &Start(const QStringList &Args = {})
    {
        // The program and app-data folders point inside Folder, so settings and any files the
        // window writes next to its data stay in the temporary folder.
        TMainFormOptions options;
        options.Arguments = Args;
        options.ProgramFolder = Folder.path();
        options.AppDataFolder = Folder.filePath(QStringLiteral("appdata"));
        Form = std::make_unique<TMainForm>(options);
        Form->show();
        // Drain runs the work queued by show, such as opening the diary named in Args and any
        // dialog it raises, before the test goes on.
        Drain();
        return *Form;
    }
    // findChild returns null when no action has that object name.
    QAction *Action(const char *Name) const { return Form->findChild<QAction *>(QString::fromLatin1(Name)); }
    // Run drains after the trigger, so dialogs the action opens are answered from Answers and
    // their effects are in place before the test checks anything.
    void Run(QAction *A)
    {
        A->trigger();
        Drain();
    }
    // Another computer's version: read from From, changed by Edit, written to To, as the
    // program there saves it.
    static void OtherVersion(const QString &From, const QString &To, const std::function<void(Diary &)> &Edit)
    {
        Diary other;
        TDiaryFileValues values;
        TChildWindowInfo windows;
        // values and windows carry the file's other stored values and window info from the read to
        // the write, so To differs from From only by what Edit changes.
        LoadDiary(other, From, &values, &windows);
        Edit(other);
        SaveDiary(other, To, &values, &windows);
    }
    static TActData *FirstAct(Diary &D)
    {
        // Returns the first action of the first day that has any, in list order, or nullptr when
        // no day has an action.
        for (TDayData *day : D.DayDataList())
            if (!day->ActDataList()->IsEmpty())
                return day->ActDataList()->Get(0);
        return nullptr;
    }
    static bool HasDay(const QString &FileName, double Date)
    {
        // Reads the file fresh from disk, so the result tells what was written, not what the
        // window holds in memory.
        Diary d;
        LoadDiary(d, FileName);
        return d.DayDataList().FindDate(Date) != nullptr;
    }

    TDialogAnswers Answers;
    QTemporaryDir Folder;
    QString Sample;
    std::unique_ptr<TMainForm> Form;
};

} // namespace

TEST_F(TMainFormMergeTest, TheSaveOverCheckMergesBothSetsOfChanges)
{
    TMainForm &form = Start({Sample});
    ASSERT_EQ(form.FileName(), Sample);
    const TDateTime mine = EncodeDate(2030, 1, 1);
    const TDateTime theirs = EncodeDate(2031, 2, 3);
    form.Document().FindOrAddDay(mine)->Memo() = {QStringLiteral("こちら")};
    form.SetChange();
    // From and To are both Sample, so the file the window opened is replaced behind its back. The
    // next save then finds it changed on disk, with day theirs that the window lacks.
    OtherVersion(Sample, Sample, [&](Diary &d) { d.FindOrAddDay(theirs)->Memo() = {QStringLiteral("あちら")}; });

    // Answers are used in order: "マージ" answers the save-over check, then "OK" answers the dialog
    // that follows the merge.
    Answers.Add(Click(QStringLiteral("マージ")));
    Answers.Add(Click(QStringLiteral("OK")));
    Run(Action("FileSaveAction"));
    Answers.Verify();
    // Merged, shown, not written yet.
    EXPECT_NE(form.Document().DayDataList().FindDate(mine), nullptr);
    EXPECT_NE(form.Document().DayDataList().FindDate(theirs), nullptr);
    EXPECT_TRUE(form.IsChange());
    // The merge only changes the document in memory, so the file still lacks day mine until the
    // next save.
    EXPECT_FALSE(HasDay(Sample, mine));

    // One step of the history.
    Run(Action("UndoAction"));
    // Undo takes back day theirs but leaves mine, so the whole merge was a single history step of
    // its own.
    EXPECT_EQ(form.Document().DayDataList().FindDate(theirs), nullptr);
    EXPECT_NE(form.Document().DayDataList().FindDate(mine), nullptr);
    Run(Action("RedoAction"));
    EXPECT_NE(form.Document().DayDataList().FindDate(theirs), nullptr);

    // The other version is in the diary now: saving over it asks nothing.
    Run(Action("FileSaveAction"));
    // No answer is queued for this save, so it must raise no save-over check now that the other
    // version is merged.
    Answers.Verify();
    EXPECT_FALSE(form.IsChange());
    EXPECT_TRUE(HasDay(Sample, mine));
    EXPECT_TRUE(HasDay(Sample, theirs));
}

TEST_F(TMainFormMergeTest, ConflictCopiesBesideTheDiaryAreOfferedAndMovedToTheBackups)
{
    // Both computers had the sample; this one opened it before.
    Start({Sample});
    // The window is opened and closed once before the conflict copies appear, so this computer has
    // already had the sample open.
    Form->close();
    Drain();
    Form.reset();
    const TDateTime theirs = EncodeDate(2031, 2, 3);
    const QString copy = Folder.filePath(QStringLiteral("sample.sync-conflict-20261213-101010-ABCDEFG.nvk"));
    OtherVersion(Sample, copy, [&](Diary &d) {
        d.FindOrAddDay(theirs)->Memo() = {QStringLiteral("あちら")};
        FirstAct(d)->SetTag(QStringLiteral("ノートで"));
    });
    const QString other = Folder.filePath(QStringLiteral("sample (conflicted copy 2026-12-13).nvk"));
    // A file named like a conflict copy whose contents cannot be read as a diary.
    WriteBytes(other, "<html>not a diary</html>");
    const TDateTime mine = EncodeDate(2030, 1, 1);
    OtherVersion(Sample, Sample, [&](Diary &d) { d.FindOrAddDay(mine); });

    // Sorted by name: the damaged copy is first; it is named and left alone.
    Answers.Add(Click(QStringLiteral("マージ")));
    Answers.Add(Click(QStringLiteral("OK")));
    Answers.Add(Click(QStringLiteral("マージ")));
    Answers.Add(Click(QStringLiteral("OK")));
    // Starting on Sample finds both copies beside it. In name order, "sample (" comes before
    // "sample." because a space sorts before a period, so the damaged copy is asked about first.
    // Its "マージ" leads to an "OK" message that names it.
    TMainForm &form = Start({Sample});
    Answers.Verify();
    // Texts holds each answered dialog's text in order, so Texts[1] is the message shown after
    // trying the damaged copy.
    ASSERT_GE(Answers.Texts.size(), 4);
    EXPECT_TRUE(Answers.Texts[1].contains(QStringLiteral("conflicted copy"))) << Answers.Texts[1].toStdString();
    EXPECT_TRUE(QFileInfo::exists(other));
    EXPECT_NE(form.Document().DayDataList().FindDate(theirs), nullptr);
    EXPECT_NE(form.Document().DayDataList().FindDate(mine), nullptr);
    EXPECT_EQ(FirstAct(form.Document())->Tag(), QStringLiteral("ノートで"));
    EXPECT_TRUE(form.IsChange());
    // The copy that merged is moved into the backup folder beside the diary. The damaged one stays
    // where it was.
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_TRUE(QFileInfo::exists(Folder.filePath(QStringLiteral("NuvikBackup/") + QFileInfo(copy).fileName())));
}

TEST_F(TMainFormMergeTest, ConflictsAreChosenInTheDialog)
{
    TMainForm &form = Start({Sample});
    FirstAct(form.Document())->SetTitle(QStringLiteral("こちらの題"));
    form.SetChange();
    // Both sides give the same first action a different title, so the merge meets exactly one
    // conflict and opens the dialog.
    OtherVersion(Sample, Sample, [](Diary &d) { FirstAct(d)->SetTitle(QStringLiteral("あちらの題")); });

    int rows = 0;
    QString shown;
    Answers.Add(Click(QStringLiteral("マージ")));
    // The second answer works the conflict dialog itself. It records its rows, then keeps the
    // other version and confirms.
    Answers.Add([&](QWidget *w) {
        auto *list = w->findChild<QListWidget *>(QStringLiteral("ConflictList"));
        ASSERT_NE(list, nullptr);
        rows = list->count();
        shown = list->item(0)->text();
        w->findChild<QAbstractButton *>(QStringLiteral("TheirsButton"))->click();
        w->findChild<QAbstractButton *>(QStringLiteral("OKBtn"))->click();
    });
    Answers.Add(Click(QStringLiteral("OK")));
    Run(Action("FileSaveAction"));
    Answers.Verify();
    EXPECT_EQ(rows, 1);
    // The conflict row shows this window's title.
    EXPECT_TRUE(shown.contains(QStringLiteral("こちらの題"))) << shown.toStdString();
    EXPECT_EQ(FirstAct(form.Document())->Title(), QStringLiteral("あちらの題"));
    EXPECT_TRUE(form.IsChange());
}
