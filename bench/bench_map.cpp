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

namespace {
constexpr int TrackPoints = 100000;

// One point a second along a winding course at about 12 km/h, with a GPS jump of some
// hundred metres every 5,000 points.
const TGpsFile &Track()
{
    static TGpsFile track;
    if (track.GpsList.Count() == 0) {
        for (int i = 0; i < TrackPoints; ++i) {
            auto *point = new TGpsData;
            const double jump = i % 5000 == 2500 ? 0.003 : 0;
            point->SetRecordTime(45000.25 + i / 86400.0);
            point->SetLatitude(35.6 + i * 3e-5 * std::cos(i / 3000.0) + jump);
            point->SetLongitude(139.7 + i * 3e-5 * std::sin(i / 3000.0));
            point->SetAltitude(40 + 10 * std::sin(i / 700.0));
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

// The same course as Track(), written as a GPX file.
QString WriteTrackGpx(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("long.gpx"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<gpx version=\"1.1\" creator=\"bench\" xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><trkseg>\n";
    const QDateTime start(QDate(2024, 5, 12), QTime(1, 0), Qt::UTC);
    for (int i = 0; i < TrackPoints; ++i) {
        const double jump = i % 5000 == 2500 ? 0.003 : 0;
        const double latitude = 35.6 + i * 3e-5 * std::cos(i / 3000.0) + jump;
        const double longitude = 139.7 + i * 3e-5 * std::sin(i / 3000.0);
        text += "<trkpt lat=\"" + QByteArray::number(latitude, 'f', 7) + "\" lon=\"" + QByteArray::number(longitude, 'f', 7)
                + "\"><ele>" + QByteArray::number(40 + 10 * std::sin(i / 700.0), 'f', 1) + "</ele><time>"
                + start.addSecs(i).toString(Qt::ISODate).toLatin1() + "</time></trkpt>\n";
    }
    text += "</trkseg></trk></gpx>\n";
    file.write(text);
    return path;
}

void RouteDrawOnPage(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = WriteTrackGpx(dir);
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
