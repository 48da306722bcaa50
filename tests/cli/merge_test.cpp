// nuvik-cli merge: two copies of one diary edited apart merge into one keeping both sides'
// edits; conflicts are listed and nothing is written unless a side is preferred; another diary
// or a file that is no diary is an error.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "cli_runner.h"
#include "file/diary_io.h"
#include "model/act_data.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "support/test_support.h"

namespace {

// Each test gets a fresh temporary directory holding base.nvk, a diary of three jogging actions on
// 2026/12/01 to 12/03, and mine.nvk and theirs.nvk as byte copies of it, so both sides start equal
// to the base until Edit changes one of them.
class TCliMergeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        Diary d;
        // The days land at indexes 0, 1 and 2 of the day list, which Act relies on; index 1 is
        // 2026/12/02, the date the conflict test expects in the error text.
        for (int i = 0; i < 3; ++i) {
            TActData *act = CreateActData(ctJogging);
            act->SetCategory(ctJogging);
            act->SetTitle(QStringLiteral("走る%1").arg(i));
            d.AddAction(d.FindOrAddDay(At(2026, 12, 1 + i)), act);
        }
        SaveDiary(d, Path("base.nvk"));
        QFile::copy(Path("base.nvk"), Path("mine.nvk"));
        QFile::copy(Path("base.nvk"), Path("theirs.nvk"));
    }
    QString Path(const char *name) const { return Dir.filePath(QString::fromLatin1(name)); }
    // Loads name, lets edit change it and saves it back, as the program would.
    void Edit(const char *name, const std::function<void(Diary &)> &edit)
    {
        Diary d;
        // The values LoadDiary fills in are passed back to SaveDiary for the same file.
        TDiaryFileValues values;
        LoadDiary(d, Path(name), &values);
        edit(d);
        SaveDiary(d, Path(name), &values);
    }
    // Takes the first action of the day at index day; that day must exist and hold at least one
    // action, which SetUp gives for indexes 0 to 2.
    static TActData *Act(Diary &d, int day)
    {
        return d.DayDataList().Get(day)->ActDataList()->Get(0);
    }
    // Always merges base, mine and theirs into out.nvk with the directory as working path; extra
    // goes after the output option.
    TCliResult Merge(const QStringList &extra = {})
    {
        return RunNuvikCli(QStringList{QStringLiteral("merge"), Path("base.nvk"), Path("mine.nvk"), Path("theirs.nvk"),
                                       QStringLiteral("-o"), Path("out.nvk")} + extra,
                           Dir.path());
    }
    QTemporaryDir Dir;
};

} // namespace

TEST_F(TCliMergeTest, KeepsBothSidesEdits)
{
    Edit("mine.nvk", [](Diary &d) { Act(d, 0)->SetTitle(QStringLiteral("朝ラン")); });
    Edit("theirs.nvk", [](Diary &d) {
        Act(d, 2)->SetTitle(QStringLiteral("夜ラン"));
        // A day only theirs adds, 2026/12/09, must also reach the merged diary.
        d.FindOrAddDay(At(2026, 12, 9))->Memo() = {QStringLiteral("雪")};
    });
    const TCliResult r = Merge();
    EXPECT_EQ(r.ExitCode, 0) << r.ErrText().toStdString();
    Diary out;
    LoadDiary(out, Path("out.nvk"));
    EXPECT_EQ(Act(out, 0)->Title(), QStringLiteral("朝ラン"));
    EXPECT_EQ(Act(out, 2)->Title(), QStringLiteral("夜ラン"));
    EXPECT_NE(out.DayDataList().FindDate(At(2026, 12, 9)), nullptr);
}

TEST_F(TCliMergeTest, ConflictsAreListedAndNothingWrittenUnlessASideIsPreferred)
{
    Edit("mine.nvk", [](Diary &d) { Act(d, 1)->SetTitle(QStringLiteral("こちら")); });
    Edit("theirs.nvk", [](Diary &d) { Act(d, 1)->SetTitle(QStringLiteral("あちら")); });
    // Both sides changed the same action's title, so the merge stops with status 1, names the day
    // and leaves out.nvk unwritten.
    TCliResult r = Merge();
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_TRUE(r.ErrText().contains(QStringLiteral("2026/12/02"))) << r.ErrText().toStdString();
    EXPECT_FALSE(QFile::exists(Path("out.nvk")));

    // With theirs preferred the same conflict resolves to theirs' title and the merge succeeds.
    r = Merge({QStringLiteral("--prefer"), QStringLiteral("theirs")});
    EXPECT_EQ(r.ExitCode, 0) << r.ErrText().toStdString();
    Diary out;
    LoadDiary(out, Path("out.nvk"));
    EXPECT_EQ(Act(out, 1)->Title(), QStringLiteral("あちら"));
}

TEST_F(TCliMergeTest, BadInputIsAnError)
{
    struct TCase
    {
        const char *Name;
        QByteArray Theirs;
        const char *Said;
    };
    Diary other;
    TActData *act = CreateActData(ctWalking);
    act->SetCategory(ctWalking);
    other.AddAction(other.FindOrAddDay(At(2026, 12, 1)), act);
    SaveDiary(other, Path("other.nvk"));
    // The cases are built before the loop, so "damaged" holds the first 200 bytes of the untouched
    // copy of theirs.nvk, and "another diary" is a valid diary not made from base.
    const std::vector<TCase> cases{
        {"another diary", ReadBytes(Path("other.nvk")), "theirs.nvk"},
        {"not a diary", "<html><body>hello</body></html>", "theirs.nvk"},
        {"damaged", ReadBytes(Path("theirs.nvk")).left(200), "theirs.nvk"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        WriteBytes(Path("theirs.nvk"), c.Theirs);
        // Preferring a side does not get past bad input: each case gives status 2, names
        // theirs.nvk and writes no out.nvk.
        const TCliResult r = Merge({QStringLiteral("--prefer"), QStringLiteral("mine")});
        EXPECT_EQ(r.ExitCode, 2);
        EXPECT_TRUE(r.ErrText().contains(QString::fromLatin1(c.Said))) << r.ErrText().toStdString();
        EXPECT_FALSE(QFile::exists(Path("out.nvk")));
    }
    // merge given only the base file is a usage error.
    const TCliResult usage = RunNuvikCli({QStringLiteral("merge"), Path("base.nvk")}, Dir.path());
    EXPECT_EQ(usage.ExitCode, 2);
}
