// nuvik-cli check: every problem of a diary on a line of its own, and the exit code.
#include <gtest/gtest.h>

#include "cli_runner.h"
#include "support/test_support.h"

namespace {
// No --lang is given, so the runner adds --lang ja and the Japanese texts are expected. The five
// problems found inside the XML each end with their line; the missing linked file carries no line.
// The warning is printed but counted apart, so 5 + 1 gives the 6 problems and the 1 warning does
// not add to that count.
TEST(CliCheck, ReportsEveryProblemWithItsLine)
{
    const TCliResult r = RunNuvikCli({QStringLiteral("check"), QStringLiteral("broken.nvk")});
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_EQ(r.OutText(),
              // A problem inside an action also names its day and the action.
              QStringLiteral("broken.nvk: 要素 \"行動\" の属性 \"気温\" の値 'warm' は正しい浮動小数点値ではありません "
                             "[2024/05/01 ジョギング「朝ラン」] (8 行目)\n"
                             "broken.nvk: 要素 \"記録\" の属性 \"データ\" の値 'x' は正しい浮動小数点値ではありません "
                             "[2024/05/01 買い物「本棚」] (10 行目)\n"
                             "broken.nvk: 要素 \"ファイル\" のコード {6A0F3C1E-0000-4A00-8000-0000000DEAD0} はファイルリストにありません "
                             "[2024/05/01 買い物「本棚」] (12 行目)\n"
                             "broken.nvk: 要素 \"日データ\" の日付 2024/05/01 の日はすでにあります (17 行目)\n"
                             "broken.nvk: 要素 \"日データ\" に属性 \"日付\" がありません (18 行目)\n"
                             "broken.nvk: ファイルリストのファイル missing.jpg が見つかりません\n"
                             // The run's record is the default 1 km in an hour: possible, but
                             // hardly a run.
                             "broken.nvk: 警告: 2024/05/01 ジョギング「朝ラン」: 速度 1.0 km/h はジョギングの範囲（3～25 km/h）の外です\n"
                             "broken.nvk: 問題 6 件\n"
                             "broken.nvk: 警告 1 件\n"));
    // The whole report goes to standard output. Standard error must stay empty, and its text is
    // shown only when it does not.
    EXPECT_TRUE(r.Err.isEmpty()) << r.ErrText().toStdString();
}

TEST(CliCheck, ReportsInEnglishWithTheFilesOwnNames)
{
    // The XML names are the file format's own; the rest speaks the language asked for.
    const TCliResult r = RunNuvikCli({QStringLiteral("check"), QStringLiteral("broken.nvk"), QStringLiteral("--lang"), QStringLiteral("en")});
    // The same broken diary gives the same report lines in the same order, the same two counts and
    // the same exit code. Only the wording follows the language.
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_EQ(r.OutText(),
              QStringLiteral("broken.nvk: the value 'warm' of attribute \"気温\" of element \"行動\" is not a valid "
                             "floating-point number [2024/05/01 Jogging “朝ラン”] (line 8)\n"
                             "broken.nvk: the value 'x' of attribute \"データ\" of element \"記録\" is not a valid "
                             "floating-point number [2024/05/01 Shopping “本棚”] (line 10)\n"
                             "broken.nvk: element \"ファイル\" has the code {6A0F3C1E-0000-4A00-8000-0000000DEAD0}, which "
                             "is not in \"ファイルリスト\" [2024/05/01 Shopping “本棚”] (line 12)\n"
                             "broken.nvk: element \"日データ\" has the date 2024/05/01 of a day that is already there (line 17)\n"
                             "broken.nvk: element \"日データ\" has no attribute \"日付\" (line 18)\n"
                             "broken.nvk: the file missing.jpg of the file list cannot be found\n"
                             "broken.nvk: warning: 2024/05/01 Jogging “朝ラン”: The speed 1.0 km/h is outside the range of Jogging (3 to 25 km/h)\n"
                             "broken.nvk: 6 problem(s)\n"
                             "broken.nvk: 1 warning(s)\n"));
}

TEST(CliCheck, ADiaryWithoutProblems)
{
    const TCliResult r = RunNuvikCli({QStringLiteral("check"), QStringLiteral("clean.nvk")});
    // Exit code 0 here means no problems. The output is shown on failure so that any unexpected
    // problems can be read.
    EXPECT_EQ(r.ExitCode, 0) << r.OutText().toStdString();
    // With nothing to report, the count lines give way to this single line.
    EXPECT_EQ(r.OutText(), QStringLiteral("clean.nvk: 問題はありません\n"));
}

TEST(CliCheck, FilesThatCannotBeReadAtAll)
{
    struct TCase
    {
        QString File;
        QString Problem;
    };
    // These are three files that fail before any element is read: bytes that are no XML, a name
    // that does not exist in the fixture folder (the runner's working directory), and run.gpx,
    // which can be read but is no diary.
    const QList<TCase> cases = {
        {TestDataPath(QStringLiteral("file/not_xml.nvk")), QStringLiteral("XML として読めません")},
        {QStringLiteral("no-such.nvk"), QStringLiteral("no-such.nvk を開けません")},
        {QStringLiteral("run.gpx"), QStringLiteral("日記ファイルではありません")},
    };
    for (const TCase &c : cases) {
        // This names the case in any failure, as all three cases share the assertions below.
        SCOPED_TRACE(c.File.toStdString());
        const TCliResult r = RunNuvikCli({QStringLiteral("check"), c.File});
        EXPECT_EQ(r.ExitCode, 1);
        EXPECT_TRUE(r.OutText().contains(c.Problem)) << r.OutText().toStdString();
        // Even a file that cannot be read ends with the summary line, which counts that one
        // problem.
        EXPECT_TRUE(r.OutText().endsWith(QStringLiteral("問題 1 件\n"))) << r.OutText().toStdString();
    }
}
}
