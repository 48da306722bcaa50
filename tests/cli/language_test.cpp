// nuvik-cli in English: messages and help translated, series and tracks the same bytes as in
// Japanese, exports with the same rows, and kinds named on the command line in either language.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "cli_runner.h"
#include "support/test_support.h"

TEST(CliLanguage, EnglishMessagesSameFiles)
{
    const TCliResult info = RunNuvikCli({QStringLiteral("info"), QStringLiteral("diary.nvk"), QStringLiteral("--lang=en")});
    ASSERT_EQ(info.ExitCode, 0) << info.ErrText().toStdString();
    EXPECT_TRUE(info.OutText().contains(QStringLiteral("Days: "))) << info.OutText().toStdString();
    EXPECT_TRUE(info.OutText().contains(QStringLiteral("Jogging: "))) << info.OutText().toStdString();
    EXPECT_FALSE(info.OutText().contains(QStringLiteral("日数"))) << info.OutText().toStdString();

    const TCliResult usage = RunNuvikCli({QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("nonsense")});
    EXPECT_EQ(usage.ExitCode, 2);
    EXPECT_TRUE(usage.ErrText().contains(QStringLiteral("Unknown command: nonsense"))) << usage.ErrText().toStdString();

    // Series and tracks: the same bytes, the kind named in Japanese or in English. (Exports
    // speak the language asked for, with English identifiers that do not: see export_test.)
    const QList<QStringList> commands = {
        {QStringLiteral("series"), QStringLiteral("diary.nvk"), QStringLiteral("--per"), QStringLiteral("month")},
        {QStringLiteral("track"), QStringLiteral("run.gpx"), QStringLiteral("--format"), QStringLiteral("csv")},
    };
    for (const QStringList &command : commands) {
        SCOPED_TRACE(command.join(QLatin1Char(' ')).toStdString());
        QStringList japanese = command;
        QStringList english = command;
        if (command.first() == QLatin1String("series")) {
            japanese << QStringLiteral("--kind") << QStringLiteral("ジョギング");
            english << QStringLiteral("--kind") << QStringLiteral("Jogging");
        }
        const TCliResult ja = RunNuvikCli(japanese << QStringLiteral("--lang") << QStringLiteral("ja"));
        const TCliResult en = RunNuvikCli(english << QStringLiteral("--lang") << QStringLiteral("en"));
        ASSERT_EQ(ja.ExitCode, 0) << ja.ErrText().toStdString();
        ASSERT_EQ(en.ExitCode, 0) << en.ErrText().toStdString();
        EXPECT_FALSE(ja.Out.isEmpty());
        EXPECT_EQ(ja.Out, en.Out);
    }

    // "User" in English is every user kind, as "ユーザー" is.
    const TCliResult ja = RunNuvikCli({QStringLiteral("export"), QStringLiteral("diary.nvk"), QStringLiteral("--format"),
                                       QStringLiteral("csv"), QStringLiteral("--kind"), QStringLiteral("ユーザー")});
    const TCliResult en = RunNuvikCli({QStringLiteral("export"), QStringLiteral("diary.nvk"), QStringLiteral("--format"),
                                       QStringLiteral("csv"), QStringLiteral("--kind"), QStringLiteral("user"),
                                       QStringLiteral("--lang"), QStringLiteral("en")});
    ASSERT_EQ(ja.ExitCode, 0) << ja.ErrText().toStdString();
    EXPECT_GT(ja.Out.count('\n'), 1);
    // The same rows; only the header's words differ.
    EXPECT_EQ(ja.Out.mid(ja.Out.indexOf('\n')), en.Out.mid(en.Out.indexOf('\n')));
    EXPECT_NE(ja.Out.left(ja.Out.indexOf('\n')), en.Out.left(en.Out.indexOf('\n')));
    const TCliResult jaSeries = RunNuvikCli({QStringLiteral("series"), QStringLiteral("diary.nvk"), QStringLiteral("--kind"),
                                             QStringLiteral("ユーザー"), QStringLiteral("--per"), QStringLiteral("month"),
                                             QStringLiteral("--lang"), QStringLiteral("ja")});
    const TCliResult enSeries = RunNuvikCli({QStringLiteral("series"), QStringLiteral("diary.nvk"), QStringLiteral("--kind"),
                                             QStringLiteral("User"), QStringLiteral("--per"), QStringLiteral("month"),
                                             QStringLiteral("--lang"), QStringLiteral("en")});
    ASSERT_EQ(jaSeries.ExitCode, 0) << jaSeries.ErrText().toStdString();
    ASSERT_EQ(enSeries.ExitCode, 0) << enSeries.ErrText().toStdString();
    EXPECT_EQ(jaSeries.Out, enSeries.Out);

    // A kind nobody has is told with the kinds there are, in the language asked for.
    const TCliResult unknown = RunNuvikCli({QStringLiteral("series"), QStringLiteral("diary.nvk"), QStringLiteral("--kind"),
                                            QStringLiteral("Nonsense"), QStringLiteral("--per"), QStringLiteral("month"),
                                            QStringLiteral("--lang"), QStringLiteral("en")});
    EXPECT_EQ(unknown.ExitCode, 2);
    EXPECT_TRUE(unknown.ErrText().contains(QStringLiteral("Jogging, Walking"))) << unknown.ErrText().toStdString();
}
