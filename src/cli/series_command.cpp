// nuvik-cli series: the graph series of a category per day, month or year as CSV.
#include <memory>

#include "calc/graph_calc_data.h"
#include "cli/cli_command.h"
#include "cli/cli_common.h"
#include "cli/cli_error.h"
#include "cli/cli_output.h"
#include "file/diary_io.h"
#include "model/act_data.h"
#include "model/category.h"
#include "model/act_values.h"
#include "model/diary.h"
#include "model/num_text.h"
#include "model/shown_text.h"

namespace {
class TSeriesCommand : public TCliCommand
{
public:
    QString Name() const override { return QStringLiteral("series"); }
    QString Summary() const override { return CliTr::tr("日・月・年ごとのグラフの系列を CSV に書き出す"); }
    QString Help() const override
    {
        return CliTr::tr("使い方: nuvik-cli series DIARY --kind NAME --per day|month|year [--from DATE] [--to DATE]\n"
                     "                          [-o FILE]\n"
                     "\n"
                     "日・月・年グラフが描く系列を CSV (見出し行「日,記録」、日付は yyyy/mm/dd) で書き出します。\n"
                     "値はカテゴリ設定の計算方法 (積算・平均・加重平均) で求めます。日の系列は値のある日だけ、\n"
                     "月と年の系列は最初の日から最後の日までのすべての月・年 (行動のない期間は 0) です。\n"
                     "\n"
                     "  --kind NAME          カテゴリ名、またはユーザーカテゴリ名 (グラフのカテゴリ欄と同じ)\n"
                     "  --per day|month|year 日・月・年のどの系列か\n"
                     "  --from DATE          この日以降の点だけ (月と年の点の日付はその期間の初日)\n"
                     "  --to DATE            この日までの点だけ\n"
                     "  -o, --output FILE    標準出力でなくファイルに書く\n");
    }
    QList<TCliOption> Options() const override
    {
        return {{QStringLiteral("kind"), QString(), true}, {QStringLiteral("per"), QString(), true},
                {QStringLiteral("from"), QString(), true}, {QStringLiteral("to"), QString(), true},
                {QStringLiteral("output"), QStringLiteral("o"), true}};
    }
    int Run(const TCliArgs &args) override;
};

int TSeriesCommand::Run(const TCliArgs &args)
{
    RequirePositional(args, 1);
    RefuseOutputOverDiary(args, args.Positional().first());
    // A missing --kind is a usage error, raised before the diary is read.
    if (!args.IsSet(QStringLiteral("kind")))
        throw ECliUsageError(CliTr::tr("--kind がありません"));
    const QString per = ChoiceOption(args, QStringLiteral("per"),
                                     {QStringLiteral("day"), QStringLiteral("month"), QStringLiteral("year")});
    // The defaults of -1e300 and 1e300 make an absent --from or --to filter nothing.
    const TDateTime from = DateOption(args, QStringLiteral("from"), -1e300);
    const TDateTime to = DateOption(args, QStringLiteral("to"), 1e300);
    // Equal dates are allowed and keep a single day's points.
    if (from > to)
        throw ECliUsageError(CliTr::tr("--from の日付が --to の日付より後です"));

    Diary diary;
    LoadDiary(diary, args.Positional().first());
    UpdateBodyWeights(diary);
    // The kind name is checked against the loaded diary, so this check has to come after
    // LoadDiary.
    const QString kind = CheckedKindName(diary, args.Value(QStringLiteral("kind")));
    // The series are computed over days in date order, as the program keeps them.
    diary.DayDataList().DateSort();

    // "year" is the remaining case, because ChoiceOption accepts only day, month and year.
    std::unique_ptr<TGraphCalcData> calc;
    if (per == QLatin1String("day"))
        calc = std::make_unique<TGraphCalcDayData>();
    else if (per == QLatin1String("month"))
        calc = std::make_unique<TGraphCalcMonthData>();
    else
        calc = std::make_unique<TGraphCalcYearData>();
    // The calculator keeps pointers to the diary's lists, and Calc runs only after the lists and
    // the category are set.
    calc->SetDayDataList(&diary.DayDataList());
    calc->SetCategoryInfoList(&diary.CategoryInfoList());
    calc->SetCategory(kind);
    calc->Calc();

    // The same header and lines as the graph windows copy to the clipboard.
    QString text = QStringLiteral("日,記録") + QStringLiteral("\r\n");
    // Every point the calculation produced is visited, and only those inside the date range are
    // written.
    for (int i = 0; i < calc->DataCount(); ++i) {
        const TDateTime time = calc->GetTime(i);
        // Both ends are inclusive. A month or year point is dated on the first day of its period,
        // so --from 2020/03/15 with --per month drops the March point dated 2020/03/01.
        if (time < from || time > to)
            continue;
        // The graph windows draw and copy their values as doubles: the same rounding here.
        text += DateTimeToStr(time) + QLatin1Char(',') + FloatToStr(static_cast<double>(calc->GetData(i))) +
                QStringLiteral("\r\n");
    }
    TCliOutput output(args.Value(QStringLiteral("output")));
    // The text is written as UTF-8, with CRLF line ends from the loop above.
    output.Write(text.toUtf8());
    output.Commit();
    return ceDone;
}
}

std::unique_ptr<TCliCommand> CreateSeriesCommand()
{
    return std::make_unique<TSeriesCommand>();
}
