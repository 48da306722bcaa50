// The recovery copy of a twenty-year diary as the window makes it: printed on the window thread
// in parts that end at a deadline, then written on the copy's own thread. longest_part_ms is the
// longest time one part held the thread (the figure that must stay within a frame, 16 ms);
// parts is how many turns of the event loop the copy took; write_call_ms is what handing the
// bytes to the writing thread costs the window thread. RecoveryCopyWhole prints the same copy
// in one go for comparison: what one part would cost without the deadline.
#include <benchmark/benchmark.h>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <ctime>
#include <memory>

#include "file/diary_io.h"
#include "file/diary_recovery.h"
#include "model/child_window_info.h"
#include "model/diary.h"
#include "support/large_diary.h"

namespace {

const Diary &TwentyYears()
{
    static const std::unique_ptr<Diary> diary = [] {
        auto d = std::make_unique<Diary>();
        FillLargeDiary(*d);
        return d;
    }();
    return *diary;
}

// The window's part length (main_form_recovery.cpp).
constexpr int PartMs = 8;

// The processor time this thread has used, in ms.
double ThreadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void RecoveryCopyInParts(benchmark::State &state)
{
    const Diary &diary = TwentyYears();
    QTemporaryDir dir;
    TDiaryRecovery recovery(dir.filePath(QStringLiteral("Recovery")));
    double longest = 0;
    double longestCpu = 0;
    double writeCall = 0;
    double writeCallCpu = 0;
    qint64 parts = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        TDiaryBytesPrinter printer(diary, TDiaryFileValues(), TChildWindowInfo());
        bool done = false;
        parts = 0;
        while (!done) {
            QElapsedTimer part;
            part.start();
            const double cpu = ThreadCpuMs();
            done = printer.PrintSome(QDeadlineTimer(PartMs));
            longestCpu = std::max(longestCpu, ThreadCpuMs() - cpu);
            longest = std::max(longest, static_cast<double>(part.nsecsElapsed()) / 1e6);
            ++parts;
        }
        const QByteArray content = printer.TakeBytes();
        bytes = content.size();
        QElapsedTimer call;
        call.start();
        const double cpu = ThreadCpuMs();
        recovery.WriteInBackground(content, QString());
        writeCallCpu = std::max(writeCallCpu, ThreadCpuMs() - cpu);
        writeCall = std::max(writeCall, static_cast<double>(call.nsecsElapsed()) / 1e6);
        // The disk is not the window's concern, but the next round starts from quiet.
        recovery.WaitForWrites();
    }
    state.counters["longest_part_ms"] = longest;
    state.counters["longest_part_cpu_ms"] = longestCpu;
    state.counters["write_call_cpu_ms"] = writeCallCpu;
    state.counters["parts"] = static_cast<double>(parts);
    state.counters["write_call_ms"] = writeCall;
    state.counters["copy_MB"] = static_cast<double>(bytes) / 1e6;
    recovery.Remove();
}

void RecoveryCopyWhole(benchmark::State &state)
{
    const Diary &diary = TwentyYears();
    for (auto _ : state) {
        TDiaryBytesPrinter printer(diary, TDiaryFileValues(), TChildWindowInfo());
        printer.PrintSome(QDeadlineTimer(QDeadlineTimer::Forever));
        benchmark::DoNotOptimize(printer.TakeBytes());
    }
}

} // namespace

BENCHMARK(RecoveryCopyInParts)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(RecoveryCopyWhole)->Unit(benchmark::kMillisecond)->Iterations(3);
