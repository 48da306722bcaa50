// The command line itself: help, unknown commands and options, missing and malformed values.
#include <gtest/gtest.h>

#include "cli_runner.h"
#include "support/test_support.h"

namespace {
// Each case is one command line plus what it must produce; the test chooses the stream to check
// from the exit code.
struct TUsageCase
{
    QStringList Args;
    int ExitCode;
    // Text expected on standard error (exit code 2) or standard output (exit code 0).
    QString Text;
};

TEST(CliUsage, ExitCodesAndMessages)
{
    // Exit code 2 marks a usage error and 0 a help or version request. The messages separate a
    // missing option, a missing value, an empty value (--kind=), an unknown value and a value
    // given to a flag that takes none. The two output-path cases show that ./diary.nvk and
    // diary.nvk are both recognised as the diary, while the message quotes the path as the user
    // typed it.
    const QList<TUsageCase> cases = {
        {{}, 2, QStringLiteral("使い方: nuvik-cli COMMAND")},
        {{QStringLiteral("--help")}, 0, QStringLiteral("track    GPS ファイル")},
        {{QStringLiteral("help"), QStringLiteral("series")}, 0, QStringLiteral("使い方: nuvik-cli series DIARY")},
        {{QStringLiteral("--version")}, 0, QStringLiteral("nuvik-cli ")},
        {{QStringLiteral("frobnicate")}, 2, QStringLiteral("不明なコマンドです: frobnicate")},
        {{QStringLiteral("help"), QStringLiteral("frobnicate")}, 2, QStringLiteral("不明なコマンドです: frobnicate")},
        {{QStringLiteral("export"), QStringLiteral("diary.nvk")}, 2, QStringLiteral("--format がありません")},
        {{QStringLiteral("export"), QStringLiteral("diary.nvk"), QStringLiteral("--format"), QStringLiteral("xml")},
         2, QStringLiteral("--format は csv|json|pdf|html のどれかです: xml")},
        {{QStringLiteral("export"), QStringLiteral("diary.nvk"), QStringLiteral("--format")},
         2, QStringLiteral("オプション --format に値がありません")},
        {{QStringLiteral("export"), QStringLiteral("diary.nvk"), QStringLiteral("--format=csv"), QStringLiteral("--colour")},
         2, QStringLiteral("不明なオプションです: --colour")},
        {{QStringLiteral("export"), QStringLiteral("diary.nvk"), QStringLiteral("--format=csv"), QStringLiteral("--bom=yes")},
         2, QStringLiteral("オプション --bom は値をとりません")},
        {{QStringLiteral("export"), QStringLiteral("diary.nvk"), QStringLiteral("--format=json"), QStringLiteral("--bom")},
         2, QStringLiteral("--bom は CSV にだけ使えます")},
        {{QStringLiteral("export"), QStringLiteral("diary.nvk"), QStringLiteral("--format=csv"), QStringLiteral("--from"),
          QStringLiteral("2024-13-01")},
         2, QStringLiteral("--from の日付が読めません: 2024-13-01")},
        {{QStringLiteral("export"), QStringLiteral("diary.nvk"), QStringLiteral("--format=csv"), QStringLiteral("--from"),
          QStringLiteral("2024-06-01"), QStringLiteral("--to"), QStringLiteral("2024-05-01")},
         2, QStringLiteral("--from の日付が --to の日付より後です")},
        {{QStringLiteral("export"), QStringLiteral("--format=csv")}, 2, QStringLiteral("引数が足りません")},
        {{QStringLiteral("info"), QStringLiteral("diary.nvk"), QStringLiteral("other.nvk")},
         2, QStringLiteral("余分な引数があります: other.nvk")},
        {{QStringLiteral("series"), QStringLiteral("diary.nvk"), QStringLiteral("--per"), QStringLiteral("month")},
         2, QStringLiteral("--kind がありません")},
        {{QStringLiteral("series"), QStringLiteral("diary.nvk"), QStringLiteral("--kind"), QStringLiteral("ジョギング"),
          QStringLiteral("--per"), QStringLiteral("week")},
         2, QStringLiteral("--per は day|month|year のどれかです: week")},
        {{QStringLiteral("track"), QStringLiteral("run.gpx"), QStringLiteral("--format"), QStringLiteral("kml")},
         2, QStringLiteral("--format は gpx|geojson|csv のどれかです: kml")},
        {{QStringLiteral("import"), QStringLiteral("diary.nvk")}, 2, QStringLiteral("引数が足りません")},
        // A table written over the diary would lose it.
        {{QStringLiteral("export"), QStringLiteral("diary.nvk"), QStringLiteral("--format=csv"), QStringLiteral("-o"),
          QStringLiteral("./diary.nvk")},
         2, QStringLiteral("出力先 ./diary.nvk は日記そのものです")},
        {{QStringLiteral("series"), QStringLiteral("diary.nvk"), QStringLiteral("--kind=体重"), QStringLiteral("--per=day"),
          QStringLiteral("--output=diary.nvk")},
         2, QStringLiteral("出力先 diary.nvk は日記そのものです")},
        {{QStringLiteral("import"), QStringLiteral("diary.nvk"), QStringLiteral("run.gpx"), QStringLiteral("--kind=")},
         2, QStringLiteral("--kind にカテゴリ名がありません")},
    };
    for (const TUsageCase &c : cases) {
        SCOPED_TRACE(c.Args.join(QLatin1Char(' ')).toStdString());
        // The default working directory of RunNuvikCli is used, and the same relative names appear
        // in track_test.
        const TCliResult r = RunNuvikCli(c.Args);
        EXPECT_EQ(r.ExitCode, c.ExitCode);
        // Help and version go to standard output because the user asked for them; errors go to
        // standard error so that a pipe does not carry them.
        const QString text = c.ExitCode == 0 ? r.OutText() : r.ErrText();
        EXPECT_TRUE(text.contains(c.Text)) << text.toStdString();
        // Every usage error must point the user at --help, whatever its own message says.
        if (c.ExitCode == 2) {
            EXPECT_TRUE(text.contains(QStringLiteral("--help"))) << "a usage error points at the help";
        }
    }
}

TEST(CliUsage, EveryCommandHasItsHelp)
{
    // The list must grow with every new command, or that command's help goes untested.
    for (const QString &command : {QStringLiteral("info"), QStringLiteral("check"), QStringLiteral("export"),
                                  QStringLiteral("series"), QStringLiteral("track"), QStringLiteral("import")}) {
        SCOPED_TRACE(command.toStdString());
        // Help wins over everything else on the line, even missing arguments.
        for (const QString &flag : {QStringLiteral("--help"), QStringLiteral("-h")}) {
            // Each command gets nothing but the help flag, although each needs arguments; help has
            // to come back with exit code 0 before the missing arguments are reported.
            const TCliResult r = RunNuvikCli({command, flag});
            EXPECT_EQ(r.ExitCode, 0);
            // The help must begin with the usage line for that very command, not with the general
            // usage.
            EXPECT_TRUE(r.OutText().startsWith(QStringLiteral("使い方: nuvik-cli ") + command)) << r.OutText().toStdString();
            // Standard error must be entirely empty, so help may not print a warning alongside it.
            EXPECT_TRUE(r.Err.isEmpty());
        }
    }
}
}
