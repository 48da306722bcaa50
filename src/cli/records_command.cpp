// nuvik-cli records: the diary's records as the records window shows them.
#include <memory>

#include "calc/diary_records.h"
#include "calc/track_bests.h"
#include "cli/cli_command.h"
#include "cli/cli_common.h"
#include "cli/cli_error.h"
#include "cli/cli_output.h"
#include "cli/look_back_text.h"
#include "file/diary_io.h"
#include "media/link_path.h"
#include "model/diary.h"

#include <QFileInfo>

namespace {
class TRecordsCommand : public TCliCommand
{
public:
    QString Name() const override { return QStringLiteral("records"); }
    QString Summary() const override { return CliTr::tr("カテゴリごとの記録と GPS トラックのベスト"); }
    QString Help() const override
    {
        return CliTr::tr("使い方: nuvik-cli records DIARY [--format csv|json] [--min-distance KM] [-o FILE]\n"
                         "\n"
                         "記録ウィンドウと同じ記録を書き出します。カテゴリごとに最長距離 (longest_distance)、\n"
                         "最長時間 (longest_duration、時間単位)、最高平均速度 (highest_average_speed、\n"
                         "--min-distance 以上の行動だけ)、体重と血圧の最低・最高、GPS トラックから\n"
                         "1 km・5 km・10 km・ハーフマラソン・マラソンの最速タイム (fastest_…、秒) と\n"
                         "1 時間の最長距離 (distance_in_one_hour、km) です。トラックの途中の区間も数えます。\n"
                         "時刻のないトラックや時刻が戻るトラックはタイムの記録に入りません。\n"
                         "列名と JSON のキーは英語で、言語によって変わりません。日付は yyyy-mm-dd です。\n"
                         "\n"
                         "  --format csv|json   CSV (既定) か JSON\n"
                         "  --min-distance KM   平均速度を数える最短の距離 (既定 1)\n"
                         "  -o, --output FILE   標準出力でなくファイルに書く\n");
    }
    QList<TCliOption> Options() const override
    {
        return {{QStringLiteral("format"), QString(), true},
                {QStringLiteral("min-distance"), QString(), true},
                {QStringLiteral("output"), QStringLiteral("o"), true}};
    }
    int Run(const TCliArgs &args) override;
};

int TRecordsCommand::Run(const TCliArgs &args)
{
    // One positional argument, the diary file, is expected.
    RequirePositional(args, 1);
    const QString fileName = args.Positional().first();
    RefuseOutputOverDiary(args, fileName);
    // CSV is the format when --format is not given.
    const QString format =
        ChoiceOption(args, QStringLiteral("format"), {QStringLiteral("csv"), QStringLiteral("json")}, QStringLiteral("csv"));
    // The minimum distance for the average-speed record is 1 when --min-distance is not given.
    double minDistance = 1;
    if (args.IsSet(QStringLiteral("min-distance"))) {
        bool ok = false;
        minDistance = args.Value(QStringLiteral("min-distance")).toDouble(&ok);
        // Text that is not a number, or a negative number, is rejected. Zero is accepted.
        if (!ok || minDistance < 0)
            throw ECliUsageError(CliTr::tr("--min-distance は 0 以上の数で指定してください"));
    }

    Diary diary;
    LoadDiary(diary, fileName);
    // The days are sorted by date so the records and the track sources collected below see them in
    // date order.
    diary.DayDataList().DateSort();
    // Tracks named relative to the diary lie beside it.
    SetLinkBaseFolder(QFileInfo(fileName).absolutePath());

    // The calculator keeps pointers to the diary's lists, so the diary must outlive it. All
    // setters run before Calc.
    TDiaryRecords records;
    records.SetDayDataList(&diary.DayDataList());
    records.SetCategoryInfoList(&diary.CategoryInfoList());
    records.SetMinSpeedDistance(minDistance);
    records.Calc();

    // The output is created before the track work so the progress display can tell whether the
    // result goes to standard output.
    TCliOutput output(args.Value(QStringLiteral("output")));
    const std::vector<TTrackSource> sources = CollectTrackSources(diary.DayDataList());
    TTrackBestsCache cache;
    std::vector<TTrackBests> bests;
    {
        // The third argument is true only when the result goes to standard output and that output
        // is a terminal.
        TCliProgress progress(CliTr::tr("トラック"), static_cast<int>(sources.size()),
                              output.IsStandardOutput() && IsStdoutTerminal());
        // The callback moves the progress to the number of tracks done and always returns true, so
        // the computation is never cancelled. The total it is given is ignored.
        bests = ComputeTrackBests(sources, cache, [&progress](int done, int) {
            progress.SetPosition(done);
            return true;
        });
        // Done runs, and the progress object is destroyed at the end of this block, before any
        // record text is written.
        progress.Done();
    }
    // The bests are handed over together with the sources they were computed from, in the same
    // order.
    records.AddTrackBests(sources, bests);

    // JSON is written only for "json". Every other value of format is "csv", because ChoiceOption
    // accepts only these two.
    output.Write(format == QLatin1String("json") ? RecordsToJson(records.Records()) : RecordsToCsv(records.Records()));
    output.Commit();
    return ceDone;
}
}

std::unique_ptr<TCliCommand> CreateRecordsCommand()
{
    return std::make_unique<TRecordsCommand>();
}
