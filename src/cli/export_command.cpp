// nuvik-cli export: the actions of a diary as CSV or JSON, or its days as a yearbook in PDF or
// HTML.
#include <QFileInfo>

#include "cli/action_export.h"
#include "cli/cli_command.h"
#include "cli/cli_common.h"
#include "cli/cli_error.h"
#include "cli/cli_output.h"
#include "file/diary_io.h"
#include "model/act_values.h"
#include "media/link_path.h"
#include "model/diary.h"
#include "report/yearbook_writer.h"

namespace {
// Sends CSV and JSON through TActionExport and PDF and HTML through TYearbook, after checking
// every option before any file is read.
class TExportCommand : public TCliCommand
{
public:
    QString Name() const override { return QStringLiteral("export"); }
    QString Summary() const override { return CliTr::tr("行動を CSV か JSON に、日記を PDF か HTML に書き出す"); }
    QString Help() const override
    {
        return CliTr::tr("使い方: nuvik-cli export DIARY --format csv|json [--kind NAME] [--from DATE] [--to DATE]\n"
                     "                          [-o FILE] [--bom]\n"
                     "       nuvik-cli export DIARY --format pdf|html [--from DATE] [--to DATE] -o OUT\n"
                     "\n"
                     "日記 DIARY の行動を一つ一行 (JSON では一つのオブジェクト) に書き出します: 日付、時刻、\n"
                     "カテゴリ、タイトル、場所と位置、メモ、記録の値をプログラムの表示どおりの名前と単位で。\n"
                     "見出し、カテゴリ、記録の名前と単位は --lang の言語で書き、JSON には言語によらない英語の\n"
                     "識別子 (kind_id、id) も添えます。日付はどちらも yyyy-mm-dd です。\n"
                     "PDF と HTML は期間の日記帳です: 日ごとの天気とメモ、行動と記録、写真、経路の略図、\n"
                     "月ごとの合計。HTML は OUT のフォルダに index.html と写真を書きます。\n"
                     "\n"
                     "  --format FORMAT    csv: CSV (RFC 4180、UTF-8、見出し行つき、小数点は \".\")、json: JSON の配列、\n"
                     "                     pdf: PDF の日記帳 (A4、フォント埋め込み)、html: HTML の日記帳のフォルダ\n"
                     "  --kind NAME        このカテゴリの行動だけ (カテゴリ名かユーザーカテゴリ名。\n"
                     "                     「ユーザー」はすべてのユーザーカテゴリ)\n"
                     "  --from DATE        この日から (yyyy-mm-dd)\n"
                     "  --to DATE          この日まで (yyyy-mm-dd)\n"
                     "  -o, --output FILE  標準出力でなくファイルに書く (書き終えてから置き換えます)\n"
                     "  --bom              CSV の先頭に BOM を付ける (表計算ソフトが UTF-8 と分かるように)\n");
    }
    QList<TCliOption> Options() const override
    {
        // The third field is true for each option that the help shows with an argument and false
        // for the --bom switch.
        return {{QStringLiteral("format"), QString(), true}, {QStringLiteral("kind"), QString(), true},
                {QStringLiteral("from"), QString(), true},   {QStringLiteral("to"), QString(), true},
                {QStringLiteral("output"), QStringLiteral("o"), true}, {QStringLiteral("bom"), QString(), false}};
    }
    int Run(const TCliArgs &args) override;

private:
    int RunYearbook(const TCliArgs &args, const QString &format, TDateTime from, TDateTime to);
};

int TExportCommand::RunYearbook(const TCliArgs &args, const QString &format, TDateTime from, TDateTime to)
{
    // The yearbook path never applies a kind filter, so --kind is refused here rather than being
    // ignored.
    if (args.IsSet(QStringLiteral("kind")))
        throw ECliUsageError(CliTr::tr("--kind は CSV と JSON にだけ使えます"));
    const QString out = args.Value(QStringLiteral("output"));
    // A yearbook must have a named destination; an empty name or "-" would otherwise mean standard
    // output.
    if (out.isEmpty() || out == QLatin1String("-"))
        throw ECliUsageError(CliTr::tr("PDF と HTML には -o で書き出し先を指定してください"));
    const QString diaryName = args.Positional().first();
    Diary diary;
    LoadDiary(diary, diaryName);
    // Photos and tracks named relative to the diary are found beside it.
    SetLinkBaseFolder(QFileInfo(diaryName).absolutePath());

    // An open end of the period is the diary's first or last day.
    TDateTime first = 1e300, last = -1e300;
    for (const TDayData *day : diary.DayDataList()) {
        first = std::min(first, day->DateData());
        last = std::max(last, day->DateData());
    }
    // A value below -1e299 means --from was not given (its default is -1e300). An empty diary
    // leaves first at 1e300, which falls back to 0. For example, days 45000 and 45010 with neither
    // option give the range 45000 to 45010.
    if (from < -1e299)
        from = first < 1e299 ? first : 0;
    if (to > 1e299)
        to = last > -1e299 ? last : 0;

    // The output here is always a named file, so the progress line shows whenever standard error
    // is a terminal.
    TCliProgress progress(CliTr::tr("書き出し"), 0, false);
    auto report = [&progress](int done, int total) {
        progress.SetTotal(total);
        progress.SetPosition(done);
        // The callback always answers true.
        return true;
    };
    TYearbook book;
    // The same callback serves the build and the writing step; each step sets its own total, so
    // the line restarts for each step.
    book.Build(diary, from, to, report);
    if (format == QLatin1String("pdf"))
        WriteYearbookPdf(book, out, report);
    else
        WriteYearbookHtml(book, out, report);
    progress.Done();
    return ceDone;
}

int TExportCommand::Run(const TCliArgs &args)
{
    RequirePositional(args, 1);
    RefuseOutputOverDiary(args, args.Positional().first());
    const QString format = ChoiceOption(args, QStringLiteral("format"),
                                        {QStringLiteral("csv"), QStringLiteral("json"), QStringLiteral("pdf"), QStringLiteral("html")});
    // The defaults of plus and minus 1e300 stand for open ends; RunYearbook recognises them by the
    // 1e299 thresholds.
    const TDateTime from = DateOption(args, QStringLiteral("from"), -1e300);
    const TDateTime to = DateOption(args, QStringLiteral("to"), 1e300);
    // Equal dates are allowed and select a single day.
    if (from > to)
        throw ECliUsageError(CliTr::tr("--from の日付が --to の日付より後です"));
    if (args.IsSet(QStringLiteral("bom")) && format != QLatin1String("csv"))
        throw ECliUsageError(CliTr::tr("--bom は CSV にだけ使えます"));

    if (format == QLatin1String("pdf") || format == QLatin1String("html"))
        return RunYearbook(args, format, from, to);

    Diary diary;
    LoadDiary(diary, args.Positional().first());
    UpdateBodyWeights(diary);

    // The output is opened only once the diary was read, so a wrong diary leaves it alone.
    TCliOutput output(args.Value(QStringLiteral("output")));
    TActionExport exporter(diary);
    if (args.IsSet(QStringLiteral("kind")))
        exporter.SetKind(TKindFilter(args.Value(QStringLiteral("kind"))));
    exporter.SetRange(from, to);

    // The progress line is suppressed only when the exported text itself goes to a terminal.
    TCliProgress progress(CliTr::tr("書き出し"), 0, output.IsStandardOutput() && IsStdoutTerminal());
    const QList<TExportRow> rows = exporter.Rows([&progress](int done, int total) {
        progress.SetTotal(total);
        progress.SetPosition(done);
    });
    // The line is cleared before any output is written.
    progress.Done();
    if (args.IsSet(QStringLiteral("bom")))
        output.Write(QByteArrayLiteral("\xEF\xBB\xBF"));
    output.Write(format == QLatin1String("csv") ? TActionExport::ToCsv(rows) : TActionExport::ToJson(rows));
    // If Commit throws, the destructor of output cancels the write and the old file remains.
    output.Commit();
    return ceDone;
}
}

std::unique_ptr<TCliCommand> CreateExportCommand()
{
    return std::make_unique<TExportCommand>();
}
