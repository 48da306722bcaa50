// Numbers that are numbers, on the command line: check reports every record value that is no
// finite number or is below zero where it cannot be, with its day and action; export gives no
// made-up time; series refuses a name that is no category and rounds as the graph windows.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "cli_runner.h"
#include "support/test_support.h"

namespace {

QByteArray ActXml(const QByteArray &kind, const QByteArray &title, const QByteArray &record,
               const QByteArray &attributes = QByteArray())
{
    return "<行動 カテゴリ=\"" + kind + "\" ユーザーカテゴリ=\"\" タイトル=\"" + title +
           "\" タグ=\"\" メモ=\"\" 天気=\"\" 気温=\"0\" 風向=\"255\" 風速=\"0\"" + attributes + ">" + record + "</行動>\n";
}

QByteArray DiaryXml(const QByteArray &days)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<nuvik Ver=\"0.1\">\n<日リスト>\n" + days + "</日リスト>\n</nuvik>\n";
}

QByteArray DayXml(const QByteArray &date, const QByteArray &acts)
{
    return "<日データ 日付=\"" + date + "\" 天気=\"\" メモ=\"\">\n" + acts + "</日データ>\n";
}

class CliNumbers : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(FDir.isValid()); }
    TCliResult Run(const QByteArray &diary, const QStringList &args)
    {
        WriteBytes(FDir.filePath(QStringLiteral("d.nvk")), diary);
        return RunNuvikCli(args.mid(0, 1) + QStringList{QStringLiteral("d.nvk")} + args.mid(1), FDir.path());
    }
    QTemporaryDir FDir;
};

TEST_F(CliNumbers, CheckReportsValuesThatAreNoNumberOrBelowZeroWithTheirDayAndAction)
{
    const QByteArray jog = "<記録 種類=\"1\" データ=\"%1\" 時刻=\"0.75\" 時刻-終了時刻=\"0.8\" 体重=\"%2\"/>";
    const QByteArray diary = DiaryXml(
        DayXml("45413",
            // 2024/05/01
            ActXml("1", "夜ラン", QByteArray(jog).replace("%1", "nan").replace("%2", "60")) +
                ActXml("1", "逆ラン", QByteArray(jog).replace("%1", "-5").replace("%2", "-60")) +
                ActXml("2", "散歩",
                    "<記録 種類=\"1\" データ=\"2\" 時刻=\"0.2\" 時刻-終了時刻=\"0.3\" 体重=\"60\" 歩数=\"-100\"/>") +
                ActXml("5", "釣り", "<記録 種類=\"1\" データ=\"3\" 時刻=\"0.2\" 大きさ=\"-1\" 水温=\"-2\"/>", " 釣り-魚種=\"アジ\"") +
                // Free to go below zero: a price, a temperature, a water temperature.
                ActXml("6", "返品", "<記録 種類=\"1\" データ=\"-500\" 時刻=\"0.5\"/>") +
                ActXml("7", "体重", "<記録 種類=\"1\" データ=\"-70\" 時刻=\"0\"/>")) +
        DayXml("45414",
            ActXml("16", "血圧", "<記録 種類=\"1\" データ=\"120\" 時刻=\"0.3\" 最低血圧=\"-80\" 脈拍=\"-1\"/>") +
                ActXml("16", "測定", "<記録 種類=\"1\" データ=\"inf\" 時刻=\"0.3\" 最低血圧=\"80\" 脈拍=\"60\"/>")));
    const TCliResult r = Run(diary, {QStringLiteral("check")});
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_EQ(r.OutText(),
              QStringLiteral(
                  "d.nvk: 要素 \"記録\" の属性 \"データ\" の値 'nan' は正しい浮動小数点値ではありません [2024/05/01 ジョギング「夜ラン」] (5 行目)\n"
                  "d.nvk: 要素 \"記録\" の属性 \"データ\" の値 'inf' は正しい浮動小数点値ではありません [2024/05/02 血圧「測定」] (14 行目)\n"
                  "d.nvk: 2024/05/01 ジョギング「逆ラン」 の距離 -5 は0未満です\n"
                  "d.nvk: 2024/05/01 ジョギング「逆ラン」 の体重 -60 は0未満です\n"
                  "d.nvk: 2024/05/01 ウォーキング「散歩」 の歩数 -100 は0未満です\n"
                  "d.nvk: 2024/05/01 釣り「釣り」 の大きさ -1 は0未満です\n"
                  "d.nvk: 2024/05/01 体重「体重」 の記録 -70 は0未満です\n"
                  "d.nvk: 2024/05/02 血圧「血圧」 の最低血圧 -80 は0未満です\n"
                  "d.nvk: 2024/05/02 血圧「血圧」 の脈拍 -1 は0未満です\n"
                  // The run whose distance could not be read keeps the default 1 km in its hour.
                  "d.nvk: 警告: 2024/05/01 ジョギング「夜ラン」: 速度 1.0 km/h はジョギングの範囲（3～25 km/h）の外です\n"
                  "d.nvk: 問題 9 件\n"
                  "d.nvk: 警告 1 件\n"));
}

// A weight without a time has none: export gives null (and an empty CSV field), not 00:00.
TEST_F(CliNumbers, ExportGivesNullForATimeNeverEntered)
{
    const QByteArray diary = DiaryXml(DayXml("45413", ActXml("7", "朝の体重", "<記録 種類=\"1\" データ=\"60.5\" 時刻=\"0\"/>") +
                                                    ActXml("7", "夜の体重", "<記録 種類=\"1\" データ=\"61\" 時刻=\"0.875\"/>") +
                                                    ActXml("1", "深夜ラン",
                                                        "<記録 種類=\"1\" データ=\"5\" 時刻=\"0\" 時刻-終了時刻=\"0.0208333333333333\" "
                                                        "体重=\"60\"/>")));
    TCliResult r = Run(diary, {QStringLiteral("export"), QStringLiteral("--format"), QStringLiteral("json")});
    ASSERT_EQ(r.ExitCode, 0) << r.ErrText().toStdString();
    EXPECT_TRUE(r.OutText().contains(QStringLiteral("\"start\":null,\"end\":null,\"kind\":\"体重\",\"kind_id\":\"weight\",\"title\":\"朝の体重\"")))
        << r.OutText().toStdString();
    EXPECT_TRUE(r.OutText().contains(QStringLiteral("\"start\":\"21:00\",\"end\":null,\"kind\":\"体重\",\"kind_id\":\"weight\",\"title\":\"夜の体重\"")))
        << "a time it has is shown";
    EXPECT_TRUE(r.OutText().contains(QStringLiteral("\"start\":\"00:00\",\"end\":\"00:30\",\"kind\":\"ジョギング\"")))
        << "midnight is a time where the category takes one";
    r = Run(diary, {QStringLiteral("export"), QStringLiteral("--format"), QStringLiteral("csv")});
    EXPECT_TRUE(r.OutText().contains(QStringLiteral("2024-05-01,,,体重,朝の体重,"))) << r.OutText().toStdString();
}

TEST_F(CliNumbers, SeriesRefusesANameThatIsNoCategoryAndListsThem)
{
    const QByteArray diary = DiaryXml(DayXml("45413", ActXml("0", "ヨガ", "<記録 種類=\"1\" データ=\"45\" 時刻=\"0.2\"/>")
                                                    .replace("ユーザーカテゴリ=\"\"", "ユーザーカテゴリ=\"ヨガ\"")));
    TCliResult r = Run(diary, {QStringLiteral("series"), QStringLiteral("--kind"), QStringLiteral("ジョギンク"),
                               QStringLiteral("--per"), QStringLiteral("day")});
    EXPECT_EQ(r.ExitCode, 2);
    EXPECT_TRUE(r.Out.isEmpty());
    for (const QString &part : {QStringLiteral("--kind ジョギンク はカテゴリ名でも日記のユーザーカテゴリでもありません"),
                                QStringLiteral("ジョギング、ウォーキング"), QStringLiteral("ユーザーカテゴリ: ヨガ"),
                                QStringLiteral("--help")})
        EXPECT_TRUE(r.ErrText().contains(part)) << r.ErrText().toStdString();
    // A user category of the diary, a kind without actions and the user kind itself are fine.
    for (const QString &kind : {QStringLiteral("ヨガ"), QStringLiteral("本"), QStringLiteral("ユーザー")}) {
        r = Run(diary, {QStringLiteral("series"), QStringLiteral("--kind"), kind, QStringLiteral("--per"),
                        QStringLiteral("year")});
        EXPECT_EQ(r.ExitCode, 0) << kind.toStdString() << r.ErrText().toStdString();
    }
}

// The month's total of 0.100000000000005 km and 3 km is 3.10000000000001 in the extended
// precision of the calculation; the graph windows draw and copy it as a double, 3.1.
TEST_F(CliNumbers, SeriesValuesAreRoundedAsTheGraphWindowsCopyThem)
{
    const QByteArray run = "<記録 種類=\"1\" データ=\"%1\" 時刻=\"0.25\" 時刻-終了時刻=\"0.3\" 体重=\"60\"/>";
    const QByteArray diary = DiaryXml(DayXml("45413", ActXml("1", "a", QByteArray(run).replace("%1", "0.100000000000005"))) +
                                   DayXml("45414", ActXml("1", "b", QByteArray(run).replace("%1", "3"))));
    const TCliResult r = Run(diary, {QStringLiteral("series"), QStringLiteral("--kind"), QStringLiteral("ジョギング"),
                                     QStringLiteral("--per"), QStringLiteral("month")});
    ASSERT_EQ(r.ExitCode, 0) << r.ErrText().toStdString();
    EXPECT_EQ(r.Out, QByteArray("日,記録\r\n2024/05/01,3.1\r\n"));
}

// Values that are possible but hardly right are warnings: told with their day and action,
// counted apart, and the exit status stays that of the problems.
TEST_F(CliNumbers, CheckWarnsOfUnlikelyDurationsAndSpeedsWithoutFailing)
{
    const QByteArray jog = "<記録 種類=\"1\" データ=\"%1\" 時刻=\"%2\" 時刻-終了時刻=\"%3\" 体重=\"60\"/>";
    auto run = [&](const char *distance, const char *start, const char *end) {
        return QByteArray(jog).replace("%1", distance).replace("%2", start).replace("%3", end);
    };
    const QByteArray diary = DiaryXml(DayXml("45413",
        // 5.2 km from 07:00 to 06:30: 23.5 hours at 0.2 km/h.
        ActXml("1", "逆ラン", run("5.2", "0.2916666666666667", "0.2708333333333333")) +
            // 5.2 km from 07:00 to 07:31: nothing to say.
            ActXml("1", "朝ラン", run("5.2", "0.2916666666666667", "0.3131944444444444"))));
    const TCliResult r = Run(diary, {QStringLiteral("check")});
    EXPECT_EQ(r.ExitCode, 0) << r.OutText().toStdString();
    const QStringList lines = r.OutText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << r.OutText().toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("d.nvk: 警告: 2024/05/01 ジョギング「逆ラン」: 07:00 から 06:30 までの 23:30 時間")))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("速度 0.2 km/h"))) << lines[1].toStdString();
    EXPECT_EQ(lines[2], QStringLiteral("d.nvk: 問題はありません"));
    EXPECT_EQ(lines[3], QStringLiteral("d.nvk: 警告 2 件"));

    const TCliResult en = Run(diary, {QStringLiteral("check"), QStringLiteral("--lang"), QStringLiteral("en")});
    EXPECT_EQ(en.ExitCode, 0);
    EXPECT_TRUE(en.OutText().contains(QStringLiteral("d.nvk: warning: 2024/05/01 Jogging"))) << en.OutText().toStdString();
    EXPECT_TRUE(en.OutText().endsWith(QStringLiteral("d.nvk: 2 warning(s)\n")));
}

} // namespace
