// Start-up of the nuvik program as a person sees it: from starting the process to the main
// window on screen with the diary loaded and its day list filled. Each run starts the program
// anew with settings of its own (an empty home folder), so nothing from an earlier run or from
// the user's own settings counts.
//
// Every case runs for no diary, the sample diary and the twenty-year diary, each with the map
// window hidden (the first-start layout) and shown at start (docked beside the day graph), on
// two platforms:
//   Offscreen/...  the platform QT_QPA_PLATFORM names (offscreen when unset);
//   X11/...        a real X server: a private Xvfb the benchmark starts itself (skipped when
//                  Xvfb is not installed).
// The time is the time to the window (median_ms the median of the runs); rss_MB is the program's
// resident memory at that moment and cpu_ms the processor time it had used by then, which
// depends less on what else the machine is doing. With the map shown, map_ms is the time until
// the map's page had loaded, which follows the window.
// Targets under X11 on a 2-core machine: under 0.2 s for no diary and the sample, under 0.4 s
// for the twenty-year diary; under 70 MB with the map hidden.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <unistd.h>
#include <vector>

#include "settings/app_data.h"
#include "support/large_diary.h"

namespace {

// A private X server for the X11 cases, started on first use and ended at exit.
class TPrivateXServer
{
public:
    ~TPrivateXServer()
    {
        if (FServer.state() != QProcess::NotRunning) {
            FServer.terminate();
            if (!FServer.waitForFinished(10000))
                FServer.kill();
            FServer.waitForFinished();
        }
    }

    // The display name (":N"), or an empty text when no server could be started.
    QString Display()
    {
        if (FTried)
            return FDisplay;
        FTried = true;
        const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (program.isEmpty())
            return FDisplay;
        // The server picks a free display itself and writes its number once it takes clients.
        // It is kept from resetting when its last client leaves (-noreset), as a desktop's
        // server never does: a reset compiles the keyboard map anew (a 50 ms xkbcomp run), and
        // the next run's window would wait for that.
        FServer.start(program, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                QStringLiteral("0"), QStringLiteral("1600x1000x24"), QStringLiteral("-nolisten"),
                                QStringLiteral("tcp"), QStringLiteral("-noreset")});
        QByteArray number;
        while (!number.contains('\n') && FServer.waitForReadyRead(20000))
            number += FServer.readAllStandardOutput();
        if (number.trimmed().isEmpty())
            return FDisplay;
        FDisplay = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
        return FDisplay;
    }

private:
    QProcess FServer;
    bool FTried = false;
    QString FDisplay;
};

TPrivateXServer &XServer()
{
    static TPrivateXServer server;
    return server;
}

enum TPlatform { pfOffscreen, pfX11 };
enum TDiaryKind { dkNone, dkSample, dkLarge };

QString DiaryArgument(TDiaryKind kind)
{
    switch (kind) {
    case dkSample:
        return QStringLiteral(NUVIK_SOURCE_DIR "/examples/sample.nvk");
    case dkLarge:
        return LargeDiaryFile();
    default:
        return QString();
    }
}

// Settings of a fresh home whose layout docks the map beside the day graph.
void WriteMapShownSettings(const QString &dataHome)
{
    const QString folder = dataHome + QStringLiteral("/Velkarin/Nuvik");
    QDir().mkpath(folder);
    TAppData settings(folder, folder);
    settings.ChildWindowInfo.RightPanelDockClientList = {QStringLiteral("GraphForm\t150\t300"),
                                                         QStringLiteral("GoogleMapForm\t150\t300")};
    settings.Write();
}

// Resident memory of a running process in MB, or a negative value when it cannot be read.
double ResidentMegabytes(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// Processor time a running process has used so far (user and system) in ms, or a negative
// value when it cannot be read. Less dependent on what else the machine runs than the time.
double ProcessorMilliseconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // The fields after the command name, which is in parentheses and may hold spaces.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    const double ticks = fields[11].toDouble() + fields[12].toDouble();
    return ticks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The program built with the benchmark, or the one NUVIK_BENCH_PROGRAM names (to compare two
// builds).
QString ProgramPath()
{
    const QString other = qEnvironmentVariable("NUVIK_BENCH_PROGRAM");
    return other.isEmpty() ? QStringLiteral(NUVIK_PROGRAM) : other;
}

struct TStartResult
{
    double Seconds = -1;
    double ResidentMB = -1;
    double ProcessorMs = -1;
    // With the map shown: the seconds until its page had loaded.
    double MapSeconds = -1;
    QString Error;
};

// Starts the program and waits for its word that the window is shown.
TStartResult StartUntilShown(TPlatform platform, const QStringList &arguments, bool mapShown)
{
    TStartResult result;
    QTemporaryDir home;
    const QString dataHome = home.filePath(QStringLiteral("data"));
    if (mapShown)
        WriteMapShownSettings(dataHome);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With the map shown, the program stays until the map's page has loaded.
    env.insert(QStringLiteral("NUVIK_QUIT_WHEN_SHOWN"), mapShown ? QStringLiteral("map") : QStringLiteral("1"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    // The map's browser runs without its sandbox and GPU, as in the window tests.
    env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    if (!env.contains(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS")))
        env.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--disable-gpu --no-sandbox"));
    if (platform == pfX11) {
        const QString display = XServer().Display();
        if (display.isEmpty()) {
            result.Error = QStringLiteral("no X server (Xvfb) to start");
            return result;
        }
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    } else if (!env.contains(QStringLiteral("QT_QPA_PLATFORM"))) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer timer;
    timer.start();
    process.start(ProgramPath(), arguments);
    QByteArray said;
    while ((result.Seconds < 0 || (mapShown && result.MapSeconds < 0)) && process.waitForReadyRead(60000)) {
        said += process.readAllStandardOutput();
        if (result.Seconds < 0 && said.contains("shown")) {
            result.Seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
            // The program quits from its next turn of the event loop at the earliest; it is
            // still there.
            result.ResidentMB = ResidentMegabytes(process.processId());
            result.ProcessorMs = ProcessorMilliseconds(process.processId());
        }
        if (mapShown && result.MapSeconds < 0 && said.contains("map"))
            result.MapSeconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    }
    if (result.Seconds < 0)
        result.Error = QStringLiteral("no window: ") + QString::fromLocal8Bit(process.readAllStandardError());
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
    }
    return result;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void Startup(benchmark::State &state, TPlatform platform, TDiaryKind diary, bool mapShown)
{
    QStringList arguments;
    if (diary != dkNone)
        arguments << DiaryArgument(diary);
    std::vector<double> seconds, resident, processor, map;
    for (auto _ : state) {
        const TStartResult result = StartUntilShown(platform, arguments, mapShown);
        if (result.Seconds < 0) {
            state.SkipWithError(result.Error.toLocal8Bit().constData());
            break;
        }
        state.SetIterationTime(result.Seconds);
        seconds.push_back(result.Seconds * 1000);
        if (result.ResidentMB > 0)
            resident.push_back(result.ResidentMB);
        if (result.ProcessorMs >= 0)
            processor.push_back(result.ProcessorMs);
        if (result.MapSeconds >= 0)
            map.push_back(result.MapSeconds * 1000);
    }
    state.counters["median_ms"] = Median(seconds);
    state.counters["rss_MB"] = Median(resident);
    state.counters["cpu_ms"] = Median(processor);
    if (mapShown)
        state.counters["map_ms"] = Median(map);
}

void RegisterAll()
{
    const struct
    {
        TPlatform Platform;
        const char *Name;
    } platforms[] = {{pfOffscreen, "Offscreen"}, {pfX11, "X11"}};
    const struct
    {
        TDiaryKind Kind;
        const char *Name;
    } diaries[] = {{dkNone, "NoDiary"}, {dkSample, "Sample"}, {dkLarge, "LargeDiary"}};
    for (const auto &platform : platforms)
        for (const auto &diary : diaries)
            for (const bool mapShown : {false, true}) {
                const std::string name = std::string("Startup/") + platform.Name + "/" + diary.Name +
                                         (mapShown ? "/MapShown" : "/MapHidden");
                benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State &state) {
                    Startup(state, platform.Platform, diary.Kind, mapShown);
                })->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
            }
}

const int Registered = (RegisterAll(), 0);

} // namespace
