// nuvik-cli check: every problem of a diary on a line of its own, and the exit code.
#include <gtest/gtest.h>

#include "cli_runner.h"
#include "support/test_support.h"

namespace {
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
                             "broken.nvk: 問題 6 件\n"));
    EXPECT_TRUE(r.Err.isEmpty()) << r.ErrText().toStdString();
}

TEST(CliCheck, ADiaryWithoutProblems)
{
    const TCliResult r = RunNuvikCli({QStringLiteral("check"), QStringLiteral("clean.nvk")});
    EXPECT_EQ(r.ExitCode, 0) << r.OutText().toStdString();
    EXPECT_EQ(r.OutText(), QStringLiteral("clean.nvk: 問題はありません\n"));
}

TEST(CliCheck, FilesThatCannotBeReadAtAll)
{
    struct TCase
    {
        QString File;
        QString Problem;
    };
    const QList<TCase> cases = {
        {TestDataPath(QStringLiteral("file/not_xml.nvk")), QStringLiteral("XML として読めません")},
        {QStringLiteral("no-such.nvk"), QStringLiteral("no-such.nvk を開けません")},
        {QStringLiteral("run.gpx"), QStringLiteral("日記ファイルではありません")},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.File.toStdString());
        const TCliResult r = RunNuvikCli({QStringLiteral("check"), c.File});
        EXPECT_EQ(r.ExitCode, 1);
        EXPECT_TRUE(r.OutText().contains(c.Problem)) << r.OutText().toStdString();
        EXPECT_TRUE(r.OutText().endsWith(QStringLiteral("問題 1 件\n"))) << r.OutText().toStdString();
    }
}
}
