// Merging two versions of a twenty-year diary that differ in a few days, as the program does
// when the file on disk changed since it was read, or a sync tool left a conflict copy. The
// three versions are loaded beforehand (the program has mine open and reads the other anyway);
// the figure is the comparison and the building of the merged diary. Target: under 300 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "file/diary_io.h"
#include "file/diary_merge.h"
#include "model/diary.h"
#include "support/large_diary.h"

namespace {

// A few days' work on one side: a new action on some days, a changed title or memo on others.
void EditFewDays(Diary &diary, int first, int step)
{
    TDayDataList &days = diary.DayDataList();
    for (int i = first; i < days.Count(); i += step) {
        TDayData *day = days.Get(i);
        day->Memo().append(QStringLiteral("追記 %1").arg(i));
        if (day->ActDataList()->IsEmpty())
            continue;
        TActData *act = day->ActDataList()->Get(0);
        act->SetTitle(act->Title() + QStringLiteral(" (変更)"));
        TActData *added = CreateActData(ctWalking);
        added->SetCategory(ctWalking);
        added->SetTitle(QStringLiteral("散歩"));
        diary.AddAction(day, added);
    }
}

struct TVersions
{
    Diary Base, Mine, Theirs;
    TVersions()
    {
        const QString path = LargeDiaryFile();
        LoadDiary(Base, path);
        LoadDiary(Mine, path);
        LoadDiary(Theirs, path);
        // Ten days apart on each side, in different weeks.
        EditFewDays(Mine, 7000, 37);
        EditFewDays(Theirs, 7010, 41);
    }
};

void MergeTwentyYears(benchmark::State &state)
{
    static TVersions versions;
    size_t conflicts = 0;
    int taken = 0;
    for (auto _ : state) {
        TDiaryMerge merge(versions.Base, versions.Mine, versions.Theirs);
        conflicts = merge.Conflicts().size();
        TMergeCounts counts;
        std::unique_ptr<Diary> result = merge.Result(&counts);
        taken = counts.ActionsFromTheirs;
        state.PauseTiming();
        result.reset();
        state.ResumeTiming();
    }
    state.counters["conflicts"] = static_cast<double>(conflicts);
    state.counters["actions_from_theirs"] = taken;
}

} // namespace

BENCHMARK(MergeTwentyYears)->Unit(benchmark::kMillisecond);
