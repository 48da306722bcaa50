// Looking back over the twenty-year diary: the totals, records and calendar figures the windows
// recompute after each change (each must stay well under 100 ms), the things' mileage, and the
// track bests of one long track (which are cached per file).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "calc/calendar_data.h"
#include "calc/diary_records.h"
#include "calc/period_totals.h"
#include "calc/thing_mileage.h"
#include "calc/track_bests.h"
#include "media/gps_file.h"
#include "model/diary.h"
#include "support/large_diary.h"
#include "support/long_track.h"

namespace {
Diary &LargeDiary()
{
    static Diary *diary = [] {
        auto *d = new Diary;
        FillLargeDiary(*d);
        return d;
    }();
    return *diary;
}

void BM_Totals(benchmark::State &state)
{
    Diary &d = LargeDiary();
    TPeriodTotals totals;
    totals.SetDayDataList(&d.DayDataList());
    totals.SetCategoryInfoList(&d.CategoryInfoList());
    totals.SetPeriod(static_cast<TTotalsPeriod>(state.range(0)));
    if (state.range(1))
        totals.SetKind(TKindSelection::OfKind(ctJogging));
    for (auto _ : state) {
        totals.Calc();
        benchmark::DoNotOptimize(totals.Rows().data());
    }
    state.counters["rows"] = static_cast<double>(totals.Rows().size());
}
BENCHMARK(BM_Totals)
    ->ArgNames({"period", "jogging"})
    ->Args({tpWeek, 0})
    ->Args({tpMonth, 0})
    ->Args({tpYear, 0})
    ->Args({tpWeek, 1})
    ->Unit(benchmark::kMillisecond);

void BM_Records(benchmark::State &state)
{
    Diary &d = LargeDiary();
    TDiaryRecords records;
    records.SetDayDataList(&d.DayDataList());
    records.SetCategoryInfoList(&d.CategoryInfoList());
    for (auto _ : state) {
        records.Calc();
        benchmark::DoNotOptimize(records.Records().data());
    }
}
BENCHMARK(BM_Records)->Unit(benchmark::kMillisecond);

// What the calendar does on a change: the day look-up, one month's marks and a year's heat map.
void BM_Calendar(benchmark::State &state)
{
    Diary &d = LargeDiary();
    TCalendarHeat heat;
    heat.SetDayDataList(&d.DayDataList());
    heat.SetValue(static_cast<THeatValue>(state.range(0)));
    heat.SetFormula(QStringLiteral("[距離] * 2"));
    const int first = static_cast<int>(EncodeDate(2023, 5, 1));
    for (auto _ : state) {
        const QHash<int, const TDayData *> days = DaysByNumber(d.DayDataList());
        int marks = 0;
        for (int n = first - 7; n < first + 35; ++n)
            if (const TDayData *day = days.value(n))
                marks += static_cast<int>(DayKinds(*day).size());
        benchmark::DoNotOptimize(marks);
        benchmark::DoNotOptimize(heat.CalcYear(2023).data());
    }
}
BENCHMARK(BM_Calendar)->ArgName("value")->Arg(hvCount)->Arg(hvDistance)->Arg(hvFormula)->Unit(benchmark::kMillisecond);

void BM_OnThisDay(benchmark::State &state)
{
    Diary &d = LargeDiary();
    for (auto _ : state)
        benchmark::DoNotOptimize(OnThisDay(d.DayDataList(), EncodeDate(2023, 5, 6)).size());
}
BENCHMARK(BM_OnThisDay)->Unit(benchmark::kMillisecond);

void BM_ThingMileage(benchmark::State &state)
{
    Diary &d = LargeDiary();
    for (auto _ : state)
        benchmark::DoNotOptimize(CalcThingMileage(d.DayDataList(), d.ThingList()).size());
}
BENCHMARK(BM_ThingMileage)->Unit(benchmark::kMillisecond);

// One long track (a point a second, 100,000 points: nearly 28 hours): reading it and the
// sliding windows, and the bests alone.
void BM_TrackBests(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString gpx = WriteLongGpx(dir.filePath(QStringLiteral("long.gpx")));
    std::unique_ptr<TGpsFile> track = CreateGpsFile(gpx);
    track->SetFileName(gpx);
    for (auto _ : state) {
        if (state.range(0)) {
            std::unique_ptr<TGpsFile> again = CreateGpsFile(gpx);
            again->SetFileName(gpx);
            benchmark::DoNotOptimize(CalcTrackBests(*again).HourDistance);
        } else {
            benchmark::DoNotOptimize(CalcTrackBests(*track).HourDistance);
        }
    }
}
BENCHMARK(BM_TrackBests)->ArgName("read")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The cached bests of one track: a look-up by the file's path, size and time.
void BM_TrackBestsCached(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString gpx = WriteLongGpx(dir.filePath(QStringLiteral("long.gpx")), 2000);
    TTrackBestsCache cache;
    TGpsTrackSource source;
    source.FileName = gpx;
    cache.Bests(source);
    for (auto _ : state)
        benchmark::DoNotOptimize(cache.Bests(source).HourDistance);
}
BENCHMARK(BM_TrackBestsCached)->Unit(benchmark::kMicrosecond);
}
