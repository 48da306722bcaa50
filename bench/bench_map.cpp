// The route of a long GPS track on the map and its speed graph.
//   RouteScript: the script texts for a track of 100,000 points with a speed limit that
//     leaves out points around GPS jumps (target: under 30 ms).
//   SpeedGraphFill: the speed and altitude series of the same track put into the speed
//     graph, without painting it (target: under 50 ms).
//   SpeedGraphPaint: one painting of the filled graph into a picture, for reference.
//   RouteDrawOnPage: a GPX file of 100,000 points selected in the map window on the real
//     browser page, from the selection to the route drawn (target: under 2 s), with the
//     longest time the window's event loop was kept from running meanwhile.
//   SelectLongTrack: the main window with the map (real browser page) and the speed graph
//     shown; a GPX link of 100,000 points is selected in the link window. The time runs to the
//     route drawn on the page and the speed graph filled; max_stall_ms is the longest time
//     the window's event loop was kept from running meanwhile, painting included (target:
//     under 30 ms).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeWidget>
#include <QTimer>
#include <cmath>
#include <qcustomplot.h>

#include "app/main_form.h"
#include "file/diary_io.h"
#include "links/link_form.h"
#include "map/google_map_form.h"
#include "map/map_page.h"
#include "map/map_script.h"
#include "map/speed_form.h"
#include "media/gps_file.h"
#include "model/act_data.h"
#include "model/category.h"
#include "model/diary.h"
#include "model/graph_info.h"
#include "media/file_link.h"
#include "model/link_data.h"
#include "settings/app_data.h"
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
        // The track is read on a worker and sent a piece at a time; the page runs scripts in
        // order, so the answer to this one comes after the route.
        WaitFor([&] { return !form.IsDrawingRoute(); }, 60000);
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

// The longest gap between the ticks of a 1 ms timer: how long the event loop was kept busy.
class TStallMeter
{
public:
    TStallMeter()
    {
        FTicker.setTimerType(Qt::PreciseTimer);
        FTicker.setInterval(1);
        QObject::connect(&FTicker, &QTimer::timeout, [this] {
            FLongest = std::max(FLongest, FSinceTick.nsecsElapsed() / 1e6);
            FSinceTick.restart();
        });
    }
    void Start()
    {
        FSinceTick.start();
        FTicker.start();
    }
    void Stop() { FTicker.stop(); }
    double Longest() const { return FLongest; }

private:
    QTimer FTicker;
    QElapsedTimer FSinceTick;
    double FLongest = 0;
};

void SelectLongTrack(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString track = WriteLongGpx(dir.filePath(QStringLiteral("long.gpx")), TrackPoints);
    const QString note = dir.filePath(QStringLiteral("note.txt"));
    QFile(note).open(QIODevice::WriteOnly);
    // A day with a run that links the long track and a note.
    const QString diaryFile = dir.filePath(QStringLiteral("track.nvk"));
    {
        Diary diary;
        TDayData *day = diary.FindOrAddDay(EncodeDate(2024, 5, 12));
        TActData *run = CreateActData(ctJogging);
        run->SetTitle(QStringLiteral("run"));
        diary.AddAction(day, run);
        for (const QString &file : {track, note}) {
            TFileLink *link = CreateFileLink(file);
            diary.FileList().Add(link);
            run->LinkDataList()->Add(link);
        }
        SaveDiary(diary, diaryFile);
    }
    // Settings whose layout shows the map and the speed graph beside the day, the link
    // window below; no tile server, so only the route is drawn.
    const QString settingsFolder = dir.filePath(QStringLiteral("settings"));
    QDir().mkpath(settingsFolder);
    {
        TAppData settings(dir.path(), settingsFolder);
        settings.ChildWindowInfo.RightPanelDockClientList = {QStringLiteral("GoogleMapForm\t400\t400"),
                                                             QStringLiteral("SpeedForm\t400\t300")};
        settings.ChildWindowInfo.BottomPanelDockClientList = {QStringLiteral("LinkForm\t150\t300")};
        settings.MapServiceInfo.TileUrl = QStringLiteral("http://127.0.0.1:9/{z}/{x}/{y}.png");
        settings.MapServiceInfo.GeocodeUrl.clear();
        settings.Write();
    }
    TMainFormOptions options;
    options.Arguments = {diaryFile};
    options.ProgramFolder = dir.path();
    options.AppDataFolder = settingsFolder;
    TMainForm form(options);
    form.resize(1400, 900);
    form.show();
    TGoogleMapForm *map = form.MapForm();
    if (!WaitFor([&] { return map->IsMapLoaded(); }, 60000)) {
        state.SkipWithError("the map page did not load");
        return;
    }
    TActData *run = (*form.Document().DayDataList().FindDate(EncodeDate(2024, 5, 12))->ActDataList())[0];
    form.SelectDay(EncodeDate(2024, 5, 12));
    auto *actions = form.findChild<QTreeWidget *>(QStringLiteral("ActListView"));
    actions->setCurrentItem(actions->topLevelItem(0));
    actions->topLevelItem(0)->setSelected(true);
    WaitFor([] { return false; }, 300);
    auto *links = form.findChild<TLinkForm *>();
    TLinkData *trackLink = (*run->LinkDataList())[0];
    TLinkData *noteLink = (*run->LinkDataList())[1];
    TStallMeter meter;
    for (auto _ : state) {
        links->SelectLink(noteLink);
        map->Page()->ExecJScript(QStringLiteral("clearPolyLine();"));
        WaitFor([] { return false; }, 300);
        QElapsedTimer timer;
        timer.start();
        meter.Start();
        links->SelectLink(trackLink);
        // Drawn when the page holds the route and the graph its points.
        int drawn = 0;
        WaitFor(
            [&] {
                if (form.SpeedForm()->SpeedSeries()->dataCount() == 0)
                    return false;
                bool answered = false;
                map->Page()->ExecJScript(QStringLiteral("routeLine ? routeLine.getLatLngs().length : 0"),
                                         [&](const QVariant &value) {
                                             drawn = value.toInt();
                                             answered = true;
                                         });
                WaitFor([&] { return answered; }, 10000);
                return drawn > 0;
            },
            60000);
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        // The graph and the page paint what they were given.
        WaitFor([] { return false; }, 300);
        meter.Stop();
        state.counters["drawn_points"] = drawn;
    }
    state.counters["max_stall_ms"] = meter.Longest();
}
BENCHMARK(SelectLongTrack)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
} // namespace
