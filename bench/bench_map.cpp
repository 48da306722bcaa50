// The route of a long GPS track on the map and its speed graph.
//   RouteScript: the script texts for a track of 100,000 points with a speed limit that
//     leaves out points around GPS jumps (target: under 30 ms).
//   SpeedGraphFill: the speed and altitude series of the same track put into the speed
//     graph, without painting it (target: under 50 ms).
//   SpeedGraphPaint: one painting of the filled graph into a picture, for reference.
//   RouteDrawOnPage: a GPX file of 100,000 points selected in the map window on the real
//     browser page, from the selection to the route drawn (target: under 2 s), with the
//     longest time the window's event loop was kept from running meanwhile.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cmath>
#include <qcustomplot.h>

#include "map/google_map_form.h"
#include "map/map_page.h"
#include "map/map_script.h"
#include "map/speed_form.h"
#include "media/gps_file.h"
#include "model/graph_info.h"
#include "model/link_data.h"
#include "support/long_track.h"

namespace {
constexpr int TrackPoints = 100000;

// The benchmarks' long course, built in memory.
const TGpsFile &Track()
{
    static TGpsFile track;
    if (track.GpsList.Count() == 0) {
        for (int i = 0; i < TrackPoints; ++i) {
            auto *point = new TGpsData;
            point->SetRecordTime(45000.25 + i / 86400.0);
            point->SetLatitude(LongTrackLatitude(i));
            point->SetLongitude(LongTrackLongitude(i));
            point->SetAltitude(LongTrackAltitude(i));
            track.GpsList.Add(point);
        }
    }
    return track;
}

void RouteScript(benchmark::State &state)
{
    const TGpsFile &track = Track();
    TMapInfo info;
    info.SetLimitSpeed(100);
    std::size_t characters = 0;
    for (auto _ : state) {
        const QStringList scripts = MapScript::Route(track, info);
        characters = 0;
        for (const QString &script : scripts)
            characters += script.size();
        benchmark::DoNotOptimize(characters);
    }
    state.counters["MB"] = characters / 1e6;
}
BENCHMARK(RouteScript)->Unit(benchmark::kMillisecond);

void SpeedGraphFill(benchmark::State &state)
{
    const TGpsFile &track = Track();
    TSpeedForm form;
    for (auto _ : state)
        form.FillGraph(track);
    state.counters["points"] = form.SpeedSeries()->dataCount();
}
BENCHMARK(SpeedGraphFill)->Unit(benchmark::kMillisecond);

void SpeedGraphPaint(benchmark::State &state)
{
    TSpeedForm form;
    form.resize(800, 400);
    form.FillGraph(Track());
    for (auto _ : state) {
        const QPixmap picture = form.Chart()->toPixmap(800, 400);
        benchmark::DoNotOptimize(picture.cacheKey());
    }
}
BENCHMARK(SpeedGraphPaint)->Unit(benchmark::kMillisecond);

// Runs the event loop until Done says so or Milliseconds have passed.
template <typename Predicate>
bool WaitFor(Predicate Done, int Milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!Done() && timer.elapsed() < Milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return Done();
}

void RouteDrawOnPage(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = WriteLongGpx(dir.filePath(QStringLiteral("long.gpx")), TrackPoints);
    TGoogleMapForm form;
    TMapServiceInfo service;
    // No tile server: only the route is timed.
    service.TileUrl = QStringLiteral("http://127.0.0.1:9/{z}/{x}/{y}.png");
    service.GeocodeUrl.clear();
    form.SetMapServiceInfo(service);
    bool loaded = false;
    QObject::connect(&form, &TGoogleMapForm::MapLoaded, [&] { loaded = true; });
    form.resize(800, 600);
    form.show();
    if (!WaitFor([&] { return loaded; }, 60000)) {
        state.SkipWithError("the map page did not load");
        return;
    }
    // A timer that should fire every 10 ms tells how long the event loop was kept busy.
    QElapsedTimer sinceTick;
    double longestStall = 0;
    QTimer ticker;
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestStall = std::max(longestStall, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.restart();
    });
    for (auto _ : state) {
        TGpsFileLink link;
        link.SetFileName(path);
        form.SetLinkData(nullptr);
        QElapsedTimer timer;
        timer.start();
        sinceTick.start();
        ticker.start();
        form.SetLinkData(&link);
        // The page runs scripts in order, so the answer to this one comes after the route.
        bool done = false;
        int drawn = 0;
        form.Page()->ExecJScript(QStringLiteral("routeLine ? routeLine.getLatLngs().length : 0"), [&](const QVariant &value) {
            drawn = value.toInt();
            done = true;
        });
        WaitFor([&] { return done; }, 60000);
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        ticker.stop();
        state.counters["drawn_points"] = drawn;
        form.SetLinkData(nullptr);
    }
    state.counters["max_stall_ms"] = longestStall;
}
BENCHMARK(RouteDrawOnPage)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
} // namespace
