// The command-line program timed as whole processes, start-up and exit included:
//   CliExportCsv: nuvik-cli export of the twenty-year diary to CSV (target: under 1 s).
//   CliTrackGpx: nuvik-cli track of a 100,000-point GPX to GPX (target: under 300 ms).
//   CliTrackCsv: the same track to CSV (target: at least 15 times as fast as gpsbabel, which
//     takes 2.15 s for it on the 2-core machine: about 140 ms).
//   CliImportTrack: nuvik-cli import of one short track into the twenty-year diary, which is read,
//     registered into and saved with its backup (no target; what a person waits for).
// Run ./bench/bench_cli; the figures are wall-clock times of the child process, and the counter
// cpu_ms its processor time (user and system), which a busy machine inflates far less.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <sys/resource.h>

#include "support/large_diary.h"
#include "support/long_track.h"

namespace {
constexpr int TrackPoints = 100000;

QTemporaryDir &WorkDir()
{
    static QTemporaryDir dir;
    return dir;
}

QString MakeGpx()
{
    const QString name = WorkDir().filePath(QStringLiteral("long.gpx"));
    return QFile::exists(name) ? name : WriteLongGpx(name, TrackPoints);
}

// Processor time of the finished children so far, in milliseconds.
double ChildrenCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
         + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

void RunCli(benchmark::State &state, const QStringList &args, const std::function<void()> &before = {})
{
    const double cpuBefore = ChildrenCpuMs();
    for (auto _ : state) {
        if (before) {
            state.PauseTiming();
            before();
            state.ResumeTiming();
        }
        QProcess process;
        process.start(QStringLiteral(NUVIK_CLI_PATH), args);
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            state.SkipWithError("nuvik-cli failed");
            return;
        }
    }
    state.counters["cpu_ms"] = (ChildrenCpuMs() - cpuBefore) / static_cast<double>(state.iterations());
}

void CliExportCsv(benchmark::State &state)
{
    const QString diary = LargeDiaryFile();
    RunCli(state, {QStringLiteral("export"), diary, QStringLiteral("--format"), QStringLiteral("csv"), QStringLiteral("-o"),
                   WorkDir().filePath(QStringLiteral("diary.csv"))});
}

void CliTrackCsv(benchmark::State &state)
{
    const QString gpx = MakeGpx();
    RunCli(state, {QStringLiteral("track"), gpx, QStringLiteral("--format"), QStringLiteral("csv"), QStringLiteral("-o"),
                   WorkDir().filePath(QStringLiteral("out.csv"))});
}

void CliTrackGpx(benchmark::State &state)
{
    const QString gpx = MakeGpx();
    RunCli(state, {QStringLiteral("track"), gpx, QStringLiteral("--format"), QStringLiteral("gpx"), QStringLiteral("-o"),
                   WorkDir().filePath(QStringLiteral("out.gpx"))});
}
}

void CliImportTrack(benchmark::State &state)
{
    const QString diary = WorkDir().filePath(QStringLiteral("import.nvk"));
    const QString gpx = WorkDir().filePath(QStringLiteral("short.gpx"));
    QFile file(gpx);
    file.open(QIODevice::WriteOnly);
    file.write("<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><trkseg>"
               "<trkpt lat=\"35.00\" lon=\"139\"><time>2015-03-14T01:02:03Z</time></trkpt>"
               "<trkpt lat=\"35.01\" lon=\"139\"><time>2015-03-14T01:30:00Z</time></trkpt>"
               "</trkseg></trk></gpx>");
    file.close();
    // Each run starts from the diary without the track, so each one registers and saves.
    RunCli(state, {QStringLiteral("import"), diary, gpx}, [diary] {
        QFile::remove(diary);
        QFile::copy(LargeDiaryFile(), diary);
    });
}

BENCHMARK(CliExportCsv)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5)->Repetitions(3);
BENCHMARK(CliTrackGpx)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5)->Repetitions(3);
BENCHMARK(CliTrackCsv)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5)->Repetitions(3);
BENCHMARK(CliImportTrack)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(3);
