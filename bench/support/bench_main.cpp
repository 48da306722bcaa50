// Entry point shared by the benchmark programs: pictures and fonts need a QGuiApplication,
// windows a QApplication.
#ifdef NUVIK_GUI_BENCH
#include <QApplication>
using BenchApplication = QApplication;
#else
#include <QGuiApplication>
using BenchApplication = QGuiApplication;
#endif
#include <benchmark/benchmark.h>
#include <malloc.h>

int main(int argc, char **argv)
{
    // Large blocks come from the heap and freed memory stays with the process. Left to itself,
    // glibc moves its mmap threshold up with every large block freed, so a benchmark would run
    // with fresh, page-faulting memory or with warm memory depending on what the benchmarks
    // before it happened to free: a bare parse measured 15 ms or 45 ms that way.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef NUVIK_GUI_BENCH
    // The map's browser runs without its sandbox and GPU, as in the window tests.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-sandbox");
#endif
    BenchApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
