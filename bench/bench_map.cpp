// The route of a long GPS track on the map and its speed graph.
//   RouteScript: the script texts for a track of 100,000 points with a speed limit that
//     leaves out points around GPS jumps (target: under 30 ms).
//   SpeedGraphFill: the speed and altitude series of the same track put into the speed
//     graph, without painting it (target: under 50 ms).
//   SpeedGraphPaint: one painting of the filled graph into a picture, for reference.
#include <benchmark/benchmark.h>

#include <QPixmap>
#include <cmath>
#include <qcustomplot.h>

#include "map/map_script.h"
#include "map/speed_form.h"
#include "media/gps_file.h"
#include "model/graph_info.h"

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
} // namespace
