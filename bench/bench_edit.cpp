// The diary editor over the twenty-year diary, without windows: undoing and redoing the deletion
// of an action, and adding a day (which records the day list).
#include <benchmark/benchmark.h>

#include "edit/diary_editor.h"
#include "file/diary_io.h"
#include "model/act_data.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "support/large_diary.h"

#include <QUndoStack>

namespace {

void EditorUndoRedoActionDelete(benchmark::State &state)
{
    Diary diary;
    LoadDiary(diary, LargeDiaryFile());
    TDiaryEditor editor(diary);
    TDayData *day = diary.DayDataList().Get(diary.DayDataList().Count() - 1);
    if (day->ActDataList()->Count() == 0) {
        state.SkipWithError("the last day has no action");
        return;
    }
    editor.DeleteActions({day->ActDataList()->Get(0)});
    for (auto _ : state) {
        editor.Undo();
        editor.Redo();
    }
    state.counters["days"] = diary.DayDataList().Count();
}
BENCHMARK(EditorUndoRedoActionDelete)->Unit(benchmark::kMillisecond);

void EditorAddDayUndo(benchmark::State &state)
{
    Diary diary;
    LoadDiary(diary, LargeDiaryFile());
    TDiaryEditor editor(diary);
    for (auto _ : state) {
        editor.AddDay(EncodeDate(2099, 1, 1));
        editor.Undo();
    }
}
BENCHMARK(EditorAddDayUndo)->Unit(benchmark::kMillisecond);

} // namespace
