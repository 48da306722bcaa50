// nuvik-cli export and series over the small fixture diary, compared byte for byte with the
// expected files beside it.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "cli_runner.h"
#include "support/test_support.h"

namespace {
// The records of an RFC 4180 text: fields separated by commas, records ending in CR LF, quoted
// fields holding commas, doubled quotes and line breaks.
QList<QStringList> ParseCsv(const QByteArray &bytes)
{
    const QString text = QString::fromUtf8(bytes);
    QList<QStringList> records;
    QStringList record;
    QString field;
    // This is true between an opening quote and its closing quote; commas and CR LF met then
    // belong to the field.
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes, a doubled quote stands for one quote and both characters are used up;
            // for example "a""b" gives a"b. A single quote ends the quoting but not the field, so
            // later characters are still added until a comma or CR LF.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"'))
                field += text[++i];
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                field += c;
        } else if (c == QLatin1Char('"')) {
            // A quote outside quoting starts it without adding itself to the field.
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            record << field;
            field.clear();
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
            record << field;
            records << record;
            record.clear();
            field.clear();
            // This skips the LF of the pair.
            ++i;
        } else {
            field += c;
        }
    }
    // A leftover field or record means the text did not end in CR LF, and that last record is
    // missing from the result, so the failure is reported here. An empty text gives no records and
    // passes.
    EXPECT_TRUE(field.isEmpty() && record.isEmpty()) << "the last record ends in CR LF";
    return records;
}

// The first column of every record after the header.
QStringList FirstColumn(const QByteArray &csv)
{
    QStringList dates;
    const QList<QStringList> records = ParseCsv(csv);
    // The loop starts at 1 to leave out the header. Every record holds at least one field, because
    // a field is stored before each comma and each CR LF, so first() always has something to
    // return.
    for (qsizetype i = 1; i < records.size(); ++i)
        dates << records[i].first();
    return dates;
}

TEST(CliExport, CsvIsTheExpectedFile)
{
    // No --lang is given, so the runner asks for Japanese and the output must equal diary.csv byte
    // for byte.
    const TCliResult r = RunNuvikCli({QStringLiteral("export"), QStringLiteral("diary.nvk"), QStringLiteral("--format"),
                                      QStringLiteral("csv")});
    // ASSERT ends the test here, since the checks below mean nothing without a successful run.
    ASSERT_EQ(r.ExitCode, 0) << r.ErrText().toStdString();
    EXPECT_EQ(r.Out, CliFixture(QStringLiteral("diary.csv")));
    EXPECT_TRUE(r.Err.isEmpty()) << "no progress line when the output is no terminal";

    // Every record has as many fields as the header, and a memo keeps its commas, quotes and
    // line break inside one field.
    const QList<QStringList> records = ParseCsv(r.Out);
    // There are 8 records: the header plus one for each of the 7 actions, the same 7 that the JSON
    // test and info count.
    ASSERT_EQ(records.size(), 8);
    for (const QStringList &record : records)
        EXPECT_EQ(record.size(), records.first().size());
    // records[3] is the third action, and field 9 is the memo column ("Memo" among the English
    // names below). Its line break comes out as CR LF here, while the JSON of the same memo keeps
    // a bare \n.
    EXPECT_EQ(records[3][9], QStringLiteral("川沿い, 往復\r\n\"速い\""));
}

TEST(CliExport, JsonIsTheExpectedFileAndValid)
{
    const TCliResult r = RunNuvikCli({QStringLiteral("export"), QStringLiteral("diary.nvk"), QStringLiteral("--format=json")});
    ASSERT_EQ(r.ExitCode, 0) << r.ErrText().toStdString();
    EXPECT_EQ(r.Out, CliFixture(QStringLiteral("diary.json")));

    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(r.Out, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonArray rows = doc.array();
    // rows[2] is the same run the CSV test reads at records[3]; the index is one lower because the
    // JSON has no header.
    ASSERT_EQ(rows.size(), 7);
    const QJsonObject run = rows[2].toObject();
    EXPECT_EQ(run[QStringLiteral("memo")].toString(), QStringLiteral("川沿い, 往復\n\"速い\""));
    EXPECT_DOUBLE_EQ(run[QStringLiteral("place")][QStringLiteral("latitude")].toDouble(), 35.6115);
    // records[1] of the run is the one whose id is speed, as the language test checks.
    EXPECT_DOUBLE_EQ(run[QStringLiteral("records")][1][QStringLiteral("value")].toDouble(), 6.7);
    // A place without a position and a kind whose time is hidden give nulls, not zeros.
    const QJsonObject fishing = rows[1].toObject();
    EXPECT_TRUE(fishing[QStringLiteral("start")].isNull());
    EXPECT_TRUE(fishing[QStringLiteral("place")][QStringLiteral("latitude")].isNull());
}

TEST(CliExport, KindAndDateRangeChooseTheRows)
{
    struct TCase
    {
        QStringList Args;
        QStringList Dates;
    };
    // Each case gives its expected first column in yyyy-MM-dd form. --from and --to include their
    // own day, and --kind combined with a range must match both. Together the cases place 2
    // actions on 2024-04-30, 2 on 05-01, 2 on 05-02 and 1 on 06-03, which makes up the 7 in the
    // diary.
    const QList<TCase> cases = {
        {{QStringLiteral("--kind"), QStringLiteral("ジョギング")}, {QStringLiteral("2024-05-01"), QStringLiteral("2024-06-03")}},
        {{QStringLiteral("--kind"), QStringLiteral("ヨガ")}, {QStringLiteral("2024-05-01")}},
        // The user kind's own name stands for every user category.
        {{QStringLiteral("--kind"), QStringLiteral("ユーザー")}, {QStringLiteral("2024-05-01")}},
        {{QStringLiteral("--kind"), QStringLiteral("ピラティス")}, {}},
        {{QStringLiteral("--from"), QStringLiteral("2024-05-01"), QStringLiteral("--to"), QStringLiteral("2024-05-02")},
         {QStringLiteral("2024-05-01"), QStringLiteral("2024-05-01"), QStringLiteral("2024-05-02"), QStringLiteral("2024-05-02")}},
        {{QStringLiteral("--kind"), QStringLiteral("ジョギング"), QStringLiteral("--from"), QStringLiteral("2024-05-02")},
         {QStringLiteral("2024-06-03")}},
        {{QStringLiteral("--to"), QStringLiteral("2024-04-30")}, {QStringLiteral("2024-04-30"), QStringLiteral("2024-04-30")}},
    };
    for (const TCase &c : cases) {
        // This names the arguments in any failure, as all cases share the assertions.
        SCOPED_TRACE(c.Args.join(QLatin1Char(' ')).toStdString());
        const TCliResult r = RunNuvikCli(QStringList{QStringLiteral("export"), QStringLiteral("diary.nvk"),
                                                     QStringLiteral("--format"), QStringLiteral("csv")} + c.Args);
        ASSERT_EQ(r.ExitCode, 0) << r.ErrText().toStdString();
        EXPECT_EQ(FirstColumn(r.Out), c.Dates);
        // The header comes first even when no row matches, as with ピラティス, and such a run still
        // exits with 0.
        EXPECT_TRUE(r.Out.startsWith("日付,開始時刻,終了時刻,カテゴリ,タイトル,"));
    }
}

TEST(CliExport, WritesTheOutputFileAndABomWhenAsked)
{
    QTemporaryDir dir;
    // The output goes into a fresh temporary folder, which is removed when dir goes out of scope.
    const QString out = dir.filePath(QStringLiteral("out.csv"));
    const TCliResult r = RunNuvikCli({QStringLiteral("export"), QStringLiteral("diary.nvk"), QStringLiteral("--format"),
                                      QStringLiteral("csv"), QStringLiteral("--bom"), QStringLiteral("-o"), out});
    ASSERT_EQ(r.ExitCode, 0) << r.ErrText().toStdString();
    // With -o, nothing is written to standard output.
    EXPECT_TRUE(r.Out.isEmpty());
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file holds the three UTF-8 byte-order-mark bytes followed by exactly the bytes the CSV
    // test gets on standard output.
    EXPECT_EQ(file.readAll(), QByteArray("\xEF\xBB\xBF") + CliFixture(QStringLiteral("diary.csv")));
}

TEST(CliExport, BrokenDiaryNamesLineAndElementAndLeavesTheOutputAlone)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.json"));
    {
        // The inner scope closes the file, so its text is on disk before nuvik-cli runs.
        QFile old(out);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("yesterday's export");
    }
    const TCliResult r = RunNuvikCli({QStringLiteral("export"), QStringLiteral("broken.nvk"), QStringLiteral("--format"),
                                      QStringLiteral("json"), QStringLiteral("-o"), out});
    EXPECT_EQ(r.ExitCode, 1);
    // On failure, standard output stays empty and the message goes to standard error, led by the
    // program's name and the diary's name.
    EXPECT_TRUE(r.Out.isEmpty());
    const QString err = r.ErrText();
    EXPECT_TRUE(err.startsWith(QStringLiteral("nuvik-cli: broken.nvk: "))) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("\"行動\""))) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("\"気温\""))) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("(8 行目)"))) << err.toStdString();
    QFile old(out);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // The old output keeps its bytes, so a failed export neither truncates nor replaces it.
    EXPECT_EQ(old.readAll(), QByteArray("yesterday's export"));
}

TEST(CliExport, MissingDiaryAndUnwritableOutputAreInputErrors)
{
    // A diary that cannot be opened and an output path in a folder that does not exist both give
    // exit code 1 and name the path at fault.
    TCliResult r = RunNuvikCli({QStringLiteral("export"), QStringLiteral("no-such.nvk"), QStringLiteral("--format=csv")});
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_TRUE(r.ErrText().contains(QStringLiteral("no-such.nvk"))) << r.ErrText().toStdString();

    r = RunNuvikCli({QStringLiteral("export"), QStringLiteral("diary.nvk"), QStringLiteral("--format=csv"),
                     QStringLiteral("-o"), QStringLiteral("/no-such-folder/out.csv")});
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_TRUE(r.ErrText().contains(QStringLiteral("/no-such-folder/out.csv"))) << r.ErrText().toStdString();
}

TEST(CliSeries, PerDayMonthAndYear)
{
    struct TCase
    {
        QStringList Args;
        QByteArray Expected;
    };
    // Series output is CSV with the header 日,記録 and dates in yyyy/MM/dd form, unlike export's
    // yyyy-MM-dd. With --from 2024-04-15 --to 2024-05-31, May's point dated 2024/05/01 falls
    // inside and June's dated 2024/06/01 falls outside, which leaves one point. A kind with no
    // values gives the header alone and exit code 0.
    const QList<TCase> cases = {
        {{QStringLiteral("--kind"), QStringLiteral("ジョギング"), QStringLiteral("--per"), QStringLiteral("month")},
         CliFixture(QStringLiteral("jogging_month.csv"))},
        // Only days with a value are points of the day series.
        {{QStringLiteral("--kind"), QStringLiteral("ジョギング"), QStringLiteral("--per"), QStringLiteral("day")},
         "日,記録\r\n2024/05/01,10\r\n2024/06/03,5\r\n"},
        {{QStringLiteral("--kind"), QStringLiteral("ヨガ"), QStringLiteral("--per"), QStringLiteral("year")},
         "日,記録\r\n2024/01/01,45\r\n"},
        // The range picks points by their date, a month's being its first day.
        {{QStringLiteral("--kind"), QStringLiteral("ジョギング"), QStringLiteral("--per"), QStringLiteral("month"),
          QStringLiteral("--from"), QStringLiteral("2024-04-15"), QStringLiteral("--to"), QStringLiteral("2024-05-31")},
         "日,記録\r\n2024/05/01,10\r\n"},
        {{QStringLiteral("--kind"), QStringLiteral("本"), QStringLiteral("--per"), QStringLiteral("day")}, "日,記録\r\n"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Args.join(QLatin1Char(' ')).toStdString());
        // Only the subcommand and the diary are fixed; each case adds the kind, the span and any
        // range.
        const TCliResult r = RunNuvikCli(QStringList{QStringLiteral("series"), QStringLiteral("diary.nvk")} + c.Args);
        ASSERT_EQ(r.ExitCode, 0) << r.ErrText().toStdString();
        EXPECT_EQ(r.Out, c.Expected);
    }
}

TEST(CliInfo, TellsWhatTheDiaryHolds)
{
    const TCliResult r = RunNuvikCli({QStringLiteral("info"), QStringLiteral("diary.nvk")});
    ASSERT_EQ(r.ExitCode, 0) << r.ErrText().toStdString();
    // The kind counts 2+1+1+1+1+1 add up to the 7 actions, and a user kind is listed by its own
    // name in 「」. Of the 2 file links, receipt.jpg is the one that cannot be found.
    EXPECT_EQ(r.OutText(), QStringLiteral("日記: diary.nvk\n"
                                          "日数: 4\n"
                                          "期間: 2024/04/30 ～ 2024/06/03\n"
                                          "行動: 7\n"
                                          "  ジョギング: 2\n"
                                          "  水泳: 1\n"
                                          "  釣り: 1\n"
                                          "  買い物: 1\n"
                                          "  血圧: 1\n"
                                          "  ユーザー「ヨガ」: 1\n"
                                          "ファイルリンク: 2\n"
                                          "物: 1\n"
                                          "人: 1\n"
                                          "見つからないファイル: 1\n"
                                          "  receipt.jpg\n"));
}

TEST(CliInfo, LinkedFilesAreLookedForBesideTheDiaryWhereverItRuns)
{
    // run.gpx lies beside the diary, not in the working folder.
    const TCliResult r = RunNuvikCli({QStringLiteral("info"), CliDataDir() + QStringLiteral("/diary.nvk")}, QDir::tempPath());
    ASSERT_EQ(r.ExitCode, 0) << r.ErrText().toStdString();
    // The diary is given by its full path while the working folder is the system's temp folder.
    // Only receipt.jpg being missing shows that run.gpx was found through the diary's own folder.
    EXPECT_TRUE(r.OutText().endsWith(QStringLiteral("見つからないファイル: 1\n  receipt.jpg\n"))) << r.OutText().toStdString();
}

// The yearbook without a window: a PDF file and an HTML folder of the fixture diary, with its
// track found beside the diary and its missing photo named; a period without days writes nothing.
TEST(CliExport, YearbookAsPdfAndHtml)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("book.pdf"));
    // The full path and the temp working folder are used again, so the track can be found only
    // beside the diary.
    TCliResult r = RunNuvikCli({QStringLiteral("export"), CliDataDir() + QStringLiteral("/diary.nvk"), QStringLiteral("--format=pdf"),
                                QStringLiteral("-o"), pdf},
                               QDir::tempPath());
    ASSERT_EQ(r.ExitCode, 0) << r.ErrText().toStdString();
    // Only the PDF signature at the start of the file is checked.
    EXPECT_TRUE(ReadBytes(pdf).startsWith("%PDF-"));

    const QString html = dir.filePath(QStringLiteral("book"));
    // For html, -o names a folder, and the page is index.html inside it.
    r = RunNuvikCli({QStringLiteral("export"), QStringLiteral("diary.nvk"), QStringLiteral("--format"), QStringLiteral("html"),
                     QStringLiteral("--from"), QStringLiteral("2024-05-01"), QStringLiteral("-o"), html});
    ASSERT_EQ(r.ExitCode, 0) << r.ErrText().toStdString();
    const QString page = QString::fromUtf8(ReadBytes(html + QStringLiteral("/index.html")));
    EXPECT_TRUE(page.contains(QStringLiteral("<polyline"))) << "the route sketch of run.gpx";
    EXPECT_TRUE(page.contains(QStringLiteral("receipt.jpg"))) << "the missing photo by its name";

    const QString none = dir.filePath(QStringLiteral("none.pdf"));
    // A range in 1990 holds none of the diary's days.
    r = RunNuvikCli({QStringLiteral("export"), QStringLiteral("diary.nvk"), QStringLiteral("--format=pdf"), QStringLiteral("--from"),
                     QStringLiteral("1990-01-01"), QStringLiteral("--to"), QStringLiteral("1990-12-31"), QStringLiteral("-o"), none});
    EXPECT_EQ(r.ExitCode, 1);
    // The error names the start of the period in yyyy/MM/dd form, even though it was given as
    // 1990-01-01.
    EXPECT_TRUE(r.ErrText().contains(QStringLiteral("1990/01/01"))) << r.ErrText().toStdString();
    // No empty PDF is left behind.
    EXPECT_FALSE(QFileInfo::exists(none));

    r = RunNuvikCli({QStringLiteral("export"), QStringLiteral("diary.nvk"), QStringLiteral("--format=html")});
    // Exit code 2 differs from the 1 given for a bad diary or path. Without -o, the html format
    // has nowhere to write.
    EXPECT_EQ(r.ExitCode, 2) << "an HTML yearbook needs a folder to go to";
}
}

namespace {

// Names in the language asked for; the identifiers of the JSON and the values stay the same in
// every language.
TEST(CliExport, NamesSpeakTheChosenLanguageAndIdentifiersDoNot)
{
    // In English the header and kind names change, while the dates stay in yyyy-MM-dd form.
    const TCliResult en = RunNuvikCli({QStringLiteral("export"), QStringLiteral("diary.nvk"), QStringLiteral("--format=csv"),
                                       QStringLiteral("--lang"), QStringLiteral("en")});
    ASSERT_EQ(en.ExitCode, 0) << en.ErrText().toStdString();
    const QList<QStringList> records = ParseCsv(en.Out);
    ASSERT_EQ(records.size(), 8);
    // These are the first 12 header names in order; field 9 is the memo column that the CSV test
    // reads.
    EXPECT_EQ(records[0].mid(0, 12), (QStringList{"Date", "Start time", "End time", "Kind", "Title", "Place", "Address",
                                                  "Latitude", "Longitude", "Memo", "Distance", "Distance unit"}));
    EXPECT_EQ(records[2][0], QStringLiteral("2024-04-30"));
    // records[2] is the fishing action of 2024-04-30, the same one as rows[1] of the JSON.
    EXPECT_EQ(records[2][3], QStringLiteral("Fishing"));
    EXPECT_TRUE(records[0].contains(QStringLiteral("Pulse")));
    // The sixth action's fields hold the unit bpm. The joined fields are shown on failure.
    EXPECT_TRUE(records[6].contains(QStringLiteral("bpm"))) << records[6].join(QLatin1Char('|')).toStdString();

    // rows[0] gets the English export and rows[1] the Japanese, in the order of the loop.
    QJsonArray rows[2];
    int i = 0;
    for (const char *language : {"en", "ja"}) {
        const TCliResult r = RunNuvikCli({QStringLiteral("export"), QStringLiteral("diary.nvk"), QStringLiteral("--format=json"),
                                          QStringLiteral("--lang"), QString::fromLatin1(language)});
        // An ASSERT inside the loop ends the whole test when a run fails.
        ASSERT_EQ(r.ExitCode, 0);
        rows[i++] = QJsonDocument::fromJson(r.Out).array();
    }
    ASSERT_EQ(rows[0].size(), rows[1].size());
    // Row by row, the kind_id, the number of records and each record's id and value must be the
    // same in both languages.
    for (qsizetype k = 0; k < rows[0].size(); ++k) {
        const QJsonObject a = rows[0][k].toObject(), b = rows[1][k].toObject();
        EXPECT_EQ(a[QStringLiteral("kind_id")], b[QStringLiteral("kind_id")]);
        EXPECT_EQ(a[QStringLiteral("records")].toArray().size(), b[QStringLiteral("records")].toArray().size());
        for (qsizetype v = 0; v < a[QStringLiteral("records")].toArray().size(); ++v) {
            const QJsonObject x = a[QStringLiteral("records")][v].toObject(), y = b[QStringLiteral("records")][v].toObject();
            EXPECT_EQ(x[QStringLiteral("id")], y[QStringLiteral("id")]);
            EXPECT_EQ(x[QStringLiteral("value")], y[QStringLiteral("value")]);
        }
    }
    // Only the display name of a built-in kind changes: Jogging in English and ジョギング in Japanese,
    // with kind_id jogging either way.
    EXPECT_EQ(rows[0][2].toObject()[QStringLiteral("kind")].toString(), QStringLiteral("Jogging"));
    EXPECT_EQ(rows[1][2].toObject()[QStringLiteral("kind")].toString(), QStringLiteral("ジョギング"));
    EXPECT_EQ(rows[1][2].toObject()[QStringLiteral("kind_id")].toString(), QStringLiteral("jogging"));
    EXPECT_EQ(rows[1][2].toObject()[QStringLiteral("records")][1][QStringLiteral("id")].toString(), QStringLiteral("speed"));
    // A user kind keeps its own name and is "user" for programs.
    EXPECT_EQ(rows[0][3].toObject()[QStringLiteral("kind")].toString(), QStringLiteral("ヨガ"));
    // A user kind's kind_id is user, whatever its own name is.
    EXPECT_EQ(rows[0][3].toObject()[QStringLiteral("kind_id")].toString(), QStringLiteral("user"));
}

} // namespace
