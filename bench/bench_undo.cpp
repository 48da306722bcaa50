// Undo and redo in the main window over the twenty-year diary, offscreen: undoing and redoing
// the deletion of an action until the window shows the diary again, and a key typed into the
// memo (recorded as a step of the history, or joined to the last one).
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QUndoStack>

#include "app/main_form.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "support/large_diary.h"

namespace {

void Drain()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// The main window with the large diary, its last day shown.
class TBenchMain
{
public:
    TBenchMain()
    {
        TMainFormOptions options;
        options.Arguments = {LargeDiaryFile()};
        options.ProgramFolder = Folder.path();
        options.AppDataFolder = Folder.filePath(QStringLiteral("appdata"));
        Main = std::make_unique<TMainForm>(options);
        Main->resize(1200, 900);
        Main->show();
        Drain();
    }
    ~TBenchMain()
    {
        Main->SetChange(false);
        Main.reset();
    }
    QAction *Action(const char *Name) const { return Main->findChild<QAction *>(QString::fromLatin1(Name)); }

    QTemporaryDir Folder;
    std::unique_ptr<TMainForm> Main;
};

void UndoRedoActionDelete(benchmark::State &state)
{
    TBenchMain bench;
    TMainForm &main = *bench.Main;
    auto *acts = main.findChild<QTreeWidget *>(QStringLiteral("ActListView"));
    if (!main.ActiveDayData() || acts->topLevelItemCount() == 0) {
        state.SkipWithError("the last day has no action");
        return;
    }
    acts->clearSelection();
    acts->topLevelItem(0)->setSelected(true);
    bench.Action("DeleteActAction")->trigger();
    Drain();
    for (auto _ : state) {
        bench.Action("UndoAction")->trigger();
        Drain();
        bench.Action("RedoAction")->trigger();
        Drain();
    }
    state.counters["days"] = main.Document().DayDataList().Count();
}
BENCHMARK(UndoRedoActionDelete)->Unit(benchmark::kMillisecond);

void MemoKeystroke(benchmark::State &state)
{
    TBenchMain bench;
    auto *memo = bench.Main->findChild<QPlainTextEdit *>(QStringLiteral("DayMemo"));
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    int keys = 0;
    for (auto _ : state) {
        // Every twentieth key a new line, which ends the step.
        const bool newLine = ++keys % 20 == 0;
        QKeyEvent press(QEvent::KeyPress, newLine ? Qt::Key_Return : Qt::Key_A, Qt::NoModifier,
                        newLine ? QStringLiteral("\r") : QStringLiteral("a"));
        QApplication::sendEvent(memo, &press);
    }
    state.counters["steps"] = bench.Main->UndoStack()->count();
}
BENCHMARK(MemoKeystroke)->Unit(benchmark::kMicrosecond);

} // namespace
