// Graph series and record formulas over a diary of twenty years.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "calc/graph_calc_data.h"
#include "calc/record_expression_calc.h"
#include "model/act_data.h"
#include "model/category.h"
#include "model/diary.h"
#include "model/record_data.h"

namespace {

// 2004/01/01 to 2023/12/31, every day with a weight entry, most days a run or a walk and some
// days a bicycle ride and shopping; values vary from day to day.
class TLargeDiary
{
public:
    TLargeDiary()
    {
        // Fixed seed, so every run builds the same diary; next is a linear congruential step that
        // returns bits 16 and up reduced to 0..range-1, so next(3) == 0 holds on about one day in
        // three.
        unsigned seed = 12345;
        auto next = [&seed](int range) {
            seed = seed * 1103515245u + 12345u;
            return int((seed >> 16) % unsigned(range));
        };
        const TDateTime first = EncodeDate(2004, 1, 1);
        const TDateTime last = EncodeDate(2023, 12, 31);
        // Adding 1 moves to the next day, because EncodeDate gives whole days and EncodeTime a
        // fraction of one; the loop covers 7,305 days, as five of the twenty years are leap years.
        for (TDateTime date = first; date <= last; date += 1) {
            TDayData *day = FDiary.FindOrAddDay(date);
            // Every day gets a jogging entry: distance 3 + 0..11.9, so 3 to 14.9, lasting 20 to 79
            // minutes.
            AddTimed(day, ctJogging, 3 + next(120) / 10.0, 20 + next(60), next);
            if (next(3) == 0)
                AddTimed(day, ctWalking, 2 + next(50) / 10.0, 30 + next(60), next);
            if (next(4) == 0)
                AddTimed(day, ctBicycle, 10 + next(400) / 10.0, 40 + next(120), next);
            TActData *weight = CreateActData(ctWeight);
            weight->RecordData()->SetData(60 + next(100) / 10.0);
            FDiary.AddAction(day, weight);
            if (next(2) == 0) {
                TActData *shopping = CreateActData(ctShopping);
                shopping->RecordData()->SetData(100 + next(5000));
                FDiary.AddAction(day, shopping);
            }
        }
        // Days are put in date order before the jogging category info is applied to the list.
        FDiary.DayDataList().DateSort();
        // The graphs show the speed, combined as a distance-weighted mean.
        TCategoryInfo *info = FDiary.CategoryInfo(ctJogging);
        info->SetIndicationKind(2);
        FDiary.DayDataList().SetCategoryInfo(*info);
    }

    Diary &Document() { return FDiary; }
    // Pointers to the record of each timed action (jogging, walking, bicycle), in the order they
    // were added; never empty, as every day adds jogging.
    const std::vector<TRecordData *> &TimedRecords() const { return FTimedRecords; }

private:
    template <class Next>
    void AddTimed(TDayData *day, TCategoryType kind, double distance, int minutes, Next &next)
    {
        TActData *act = CreateActData(kind);
        auto *rec = static_cast<TTimeRecord *>(act->RecordData());
        // Start time falls between 6:00 and 17:59.
        const TDateTime start = EncodeTime(6 + next(12), next(60), 0);
        rec->SetData(distance);
        rec->SetStartTime(start);
        // Minutes become a fraction of a day: 30 minutes adds 30 / 1440 = 0.0208.
        rec->SetEndTime(start + minutes / 1440.0);
        FDiary.AddAction(day, act);
        FTimedRecords.push_back(rec);
    }

    Diary FDiary;
    std::vector<TRecordData *> FTimedRecords;
};

TLargeDiary &LargeDiary()
{
    // Built once on first use and shared by every benchmark, so generating the diary is never
    // timed.
    static TLargeDiary diary;
    return diary;
}

void RunSeries(benchmark::State &state, TGraphCalcData &calc)
{
    Diary &diary = LargeDiary().Document();
    // Each series calculator is pointed at the same shared day list and category list, then set to
    // jogging.
    calc.SetDayDataList(&diary.DayDataList());
    calc.SetCategoryInfoList(&diary.CategoryInfoList());
    calc.SetCategory(CategoryName(ctJogging));
    for (auto _ : state) {
        calc.Calc();
        benchmark::DoNotOptimize(calc.DataCount());
    }
    // Counters report the last Calc's point count and the number of days.
    state.counters["points"] = calc.DataCount();
    state.counters["days"] = diary.DayDataList().Count();
}

void DaySeries(benchmark::State &state)
{
    TGraphCalcDayData calc;
    RunSeries(state, calc);
}

void MonthSeries(benchmark::State &state)
{
    TGraphCalcMonthData calc;
    RunSeries(state, calc);
}

void YearSeries(benchmark::State &state)
{
    TGraphCalcYearData calc;
    RunSeries(state, calc);
}

// 40,000 search conditions over the timed records, as the category search evaluates them.
void RecordFormulas(benchmark::State &state)
{
    const std::vector<TRecordData *> &records = LargeDiary().TimedRecords();
    const QString formula = QStringLiteral("([距離] >= 10) | ([速度] > 12)");
    constexpr int Count = 40000;
    TRecordExpressionCalc calc;
    int matches = 0;
    for (auto _ : state) {
        matches = 0;
        for (int i = 0; i < Count; ++i) {
            // Wraps around the records when 40,000 exceeds their count, so some are evaluated
            // twice per pass.
            calc.SetRecordData(records[size_t(i) % records.size()]);
            // Any nonzero result counts as a match.
            if (calc.Calc(formula) != 0)
                ++matches;
        }
        benchmark::DoNotOptimize(matches);
    }
    state.counters["matches"] = matches;
}

} // namespace

BENCHMARK(DaySeries)->Unit(benchmark::kMillisecond);
BENCHMARK(MonthSeries)->Unit(benchmark::kMillisecond);
BENCHMARK(YearSeries)->Unit(benchmark::kMillisecond);
BENCHMARK(RecordFormulas)->Unit(benchmark::kMillisecond);
