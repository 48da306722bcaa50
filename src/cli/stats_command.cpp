// nuvik-cli stats: totals per week, month or year as the totals window shows them.
#include <memory>

#include "calc/period_totals.h"
#include "cli/cli_command.h"
#include "cli/cli_common.h"
#include "cli/cli_error.h"
#include "cli/cli_output.h"
#include "cli/look_back_text.h"
#include "file/diary_io.h"
#include "model/category_info.h"
#include "model/diary.h"

namespace {
class TStatsCommand : public TCliCommand
{
public:
    QString Name() const override { return QStringLiteral("stats"); }
    QString Summary() const override { return CliTr::tr("週・月・年ごとの回数・距離・時間・カロリーの集計"); }
    QString Help() const override
    {
        return CliTr::tr("使い方: nuvik-cli stats DIARY --by week|month|year [--kind NAME] [--format csv|json]\n"
                         "                         [--week-start DAY] [-o FILE]\n"
                         "\n"
                         "集計ウィンドウと同じ数字を書き出します。期間ごとに行動の回数、距離、時間 (時間単位)、\n"
                         "消費カロリー、カテゴリを選んだときはその値 (月・年グラフと同じ計算方法) と、\n"
                         "1 年前の同じ期間の数字です。距離は、カテゴリを選んだときはその単位、すべてのときは km です。\n"
                         "最初の行動の期間から最後の行動の期間まで、行動のない期間も 0 で並びます。\n"
                         "列名と JSON のキーは英語で、言語によって変わりません。日付は yyyy-mm-dd です。\n"
                         "\n"
                         "  --by week|month|year  週・月・年のどれで集計するか\n"
                         "  --kind NAME           カテゴリ名、またはユーザーカテゴリ名 (省略するとすべての行動)\n"
                         "  --format csv|json     CSV (既定) か JSON\n"
                         "  --week-start DAY      週の始まりの曜日 (monday..sunday、既定は monday)\n"
                         "  -o, --output FILE     標準出力でなくファイルに書く\n");
    }
    QList<TCliOption> Options() const override
    {
        return {{QStringLiteral("by"), QString(), true},          {QStringLiteral("kind"), QString(), true},
                {QStringLiteral("format"), QString(), true},      {QStringLiteral("week-start"), QString(), true},
                {QStringLiteral("output"), QStringLiteral("o"), true}};
    }
    int Run(const TCliArgs &args) override;
};

int TStatsCommand::Run(const TCliArgs &args)
{
    RequirePositional(args, 1);
    RefuseOutputOverDiary(args, args.Positional().first());
    const QString by = ChoiceOption(args, QStringLiteral("by"),
                                    {QStringLiteral("week"), QStringLiteral("month"), QStringLiteral("year")});
    const QString format =
        ChoiceOption(args, QStringLiteral("format"), {QStringLiteral("csv"), QStringLiteral("json")}, QStringLiteral("csv"));
    // The day names come from WeekDayName for 1 to 7, and ChoiceOption accepts only these names,
    // with "monday" as the default.
    QStringList days;
    for (int d = 1; d <= 7; ++d)
        days << WeekDayName(d);
    // The position of the chosen name plus one gives a day number from 1 to 7. For example, the
    // name at index 2 gives 3.
    const int weekStart =
        days.indexOf(ChoiceOption(args, QStringLiteral("week-start"), days, QStringLiteral("monday"))) + 1;

    Diary diary;
    LoadDiary(diary, args.Positional().first());
    diary.DayDataList().DateSort();

    TPeriodTotals totals;
    totals.SetDayDataList(&diary.DayDataList());
    totals.SetCategoryInfoList(&diary.CategoryInfoList());
    // "year" is the remaining case, because ChoiceOption accepts only week, month and year.
    totals.SetPeriod(by == QLatin1String("week") ? tpWeek : by == QLatin1String("month") ? tpMonth : tpYear);
    totals.SetWeekStart(weekStart);
    // The header is used only by the JSON writer. StatsToCsv is not given it.
    TStatsHeader header;
    header.By = by;
    header.WeekStart = WeekDayName(weekStart);
    // Without --kind the header reads "all" and the distance unit "km", matching the help text.
    header.Kind = QStringLiteral("all");
    header.DistanceUnit = QStringLiteral("km");
    if (args.IsSet(QStringLiteral("kind"))) {
        const QString kind = CheckedKindName(diary, args.Value(QStringLiteral("kind")));
        const TKindSelection selection = TKindSelection::FromName(kind);
        totals.SetKind(selection);
        // A user category keeps the name as given. A built-in category is written under its
        // English name so JSON keys do not depend on the language.
        header.Kind = selection.Category == ctUserCategory ? kind : EnglishKindName(selection.Category);
        const TCategoryInfo *info = diary.CategoryInfo(selection.Category);
        // The second unit entry of the category is taken as its distance unit. If the category has
        // no info or fewer than two entries, the unit is empty.
        header.DistanceUnit = info && info->Tani.size() > 1 ? info->Tani.at(1) : QString();
    }
    // Calc runs after every setter, including SetKind when --kind is present.
    totals.Calc();

    TCliOutput output(args.Value(QStringLiteral("output")));
    // Only the JSON output carries the header fields.
    output.Write(format == QLatin1String("json") ? StatsToJson(totals, header) : StatsToCsv(totals));
    output.Commit();
    return ceDone;
}
}

std::unique_ptr<TCliCommand> CreateStatsCommand()
{
    return std::make_unique<TStatsCommand>();
}
