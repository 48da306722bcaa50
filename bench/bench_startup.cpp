// Start-up of the nuvik program as a person sees it: from starting the process to the main
// window on screen with the diary loaded and its day list filled, for the twenty-year diary and,
// as the floor, for no diary at all. Each run starts the program anew with settings of its own
// (an empty home folder), so nothing from an earlier run or from the user's own settings counts.
// The program runs on the platform QT_QPA_PLATFORM names (offscreen when unset); under an X
// server, run with QT_QPA_PLATFORM=xcb, e.g. through xvfb-run.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include "support/large_diary.h"

namespace {
// Starts the program on arguments and waits for its word that the window is shown; the
// seconds that took, or a negative value when it never came.
double StartUntilShown(const QStringList &arguments, QString &error)
{
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("NUVIK_QUIT_WHEN_SHOWN"), QStringLiteral("1"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer timer;
    timer.start();
    process.start(QStringLiteral(NUVIK_PROGRAM), arguments);
    double seconds = -1;
    while (seconds < 0 && process.waitForReadyRead(60000)) {
        if (process.readAllStandardOutput().contains("shown"))
            seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    }
    if (seconds < 0)
        error = QStringLiteral("no window: ") + QString::fromLocal8Bit(process.readAllStandardError());
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
    }
    return seconds;
}

void Run(benchmark::State &state, const QStringList &arguments)
{
    for (auto _ : state) {
        QString error;
        const double seconds = StartUntilShown(arguments, error);
        if (seconds < 0) {
            state.SkipWithError(error.toLocal8Bit().constData());
            break;
        }
        state.SetIterationTime(seconds);
    }
}

void StartupLargeDiary(benchmark::State &state)
{
    Run(state, {LargeDiaryFile()});
}

void StartupNoDiary(benchmark::State &state)
{
    Run(state, {});
}
}

BENCHMARK(StartupNoDiary)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(StartupLargeDiary)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
