// The link window's thumbnails and the view-file tool over many pictures.
//   ThumbnailList200: the icon view of 200 picture links whose view files exist, from setting
//     the list to the last image in it (target: under 150 ms).
//   ThumbnailStall: the worker makes the view files of 12-megapixel photos (automatic
//     thumbnails on) while a 1 ms timer runs on the window thread; max_stall_ms is the longest
//     gap between two ticks (target: under 50 ms).
//   MakeAllViewFiles1000: the Tools command's work over 1,000 picture links; max_gap_ms is the
//     longest time between two progress reports (target: at most 100 ms), stop_ms the time
//     from a stop to the end of the command (target: under 200 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <memory>

#include "links/link_form.h"
#include "media/link_tools.h"
#include "model/category.h"
#include "model/diary.h"
#include "model/link_view_info.h"
#include "settings/app_data.h"

namespace {
QTemporaryDir &WorkDir()
{
    static QTemporaryDir dir;
    return dir;
}

// A picture of smooth colour with fine detail, as a photo has.
QString WritePhoto(const QString &name, int width, int height)
{
    const QString path = WorkDir().filePath(name);
    if (QFile::exists(path))
        return path;
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgb((x * 255 / width + ((x * y) & 15)) & 255, (y * 255 / height) & 255,
                           static_cast<int>(128 + 100 * std::sin((x + y) * 0.01)));
    }
    QImageWriter writer(path, "jpeg");
    writer.setQuality(90);
    writer.write(image);
    return path;
}

// Runs the window thread's event loop until the form's run has put in its last image.
void WaitForThumbnails(TLinkForm &form)
{
    QEventLoop loop;
    QObject::connect(&form, &TLinkForm::ThumbnailsDone, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
}

struct TLinkWindow
{
    TLinkWindow()
    {
        Info.SetViewStyle(vsIcon);
        Form.SetLinkViewInfo(&Info);
        Form.resize(800, 600);
        Form.show();
    }
    ~TLinkWindow()
    {
        Form.SetLinkDataList(nullptr);
        Links.FreeItems();
    }
    TLinkViewInfo Info;
    TLinkDataList Links;
    TLinkForm Form;
};
}

static void ThumbnailList200(benchmark::State &state)
{
    TLinkWindow window;
    // Every link has a view file of its own, as after the Tools command.
    const QString view = WritePhoto(QStringLiteral("view.jpg"), 120, 90);
    const QString photo = WritePhoto(QStringLiteral("photo.jpg"), 640, 480);
    for (int i = 0; i < 200; ++i) {
        const QString name = WorkDir().filePath(QStringLiteral("view%1.jpg").arg(i));
        QFile::copy(view, name);
        auto *link = new TImageFileLink;
        link->SetFileName(photo);
        link->SetViewFileName(name);
        link->SetRotateAngle(i % 4 * 90);
        window.Links.Add(link);
    }
    for (auto _ : state) {
        window.Form.SetLinkDataList(nullptr);
        QElapsedTimer timer;
        timer.start();
        window.Form.SetLinkDataList(&window.Links);
        WaitForThumbnails(window.Form);
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        if (window.Form.ThumbnailImage(199).isNull())
            state.SkipWithError("the last image is missing");
    }
}
BENCHMARK(ThumbnailList200)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

static void ThumbnailStall(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    const QString photo = WritePhoto(QStringLiteral("photo12mp.jpg"), 4000, 3000);
    TAppData appData(WorkDir().path() + QStringLiteral("/"), WorkDir().filePath(QStringLiteral("appdata/")));
    appData.IsMakeThumbnail = true;
    appData.ThumbnailFolder = WorkDir().filePath(QStringLiteral("stall"));
    double worst = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QDir(appData.ThumbnailFolder).removeRecursively();
        auto window = std::make_unique<TLinkWindow>();
        window->Form.SetAppData(&appData);
        for (int i = 0; i < count; ++i) {
            auto *link = new TImageFileLink;
            link->SetFileName(photo);
            window->Links.Add(link);
        }
        state.ResumeTiming();

        QElapsedTimer gap;
        double longest = 0;
        QTimer probe;
        probe.setInterval(1);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            longest = std::max(longest, gap.nsecsElapsed() / 1e6);
            gap.restart();
        });
        gap.start();
        probe.start();
        window->Form.SetLinkDataList(&window->Links);
        WaitForThumbnails(window->Form);
        probe.stop();
        worst = std::max(worst, longest);

        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    state.counters["max_stall_ms"] = worst;
    state.counters["files"] = count;
}
BENCHMARK(ThumbnailStall)->Arg(24)->Iterations(3)->Unit(benchmark::kMillisecond);

static void MakeAllViewFiles1000(benchmark::State &state)
{
    QStringList photos;
    for (int i = 0; i < 8; ++i)
        photos << WritePhoto(QStringLiteral("tool%1.jpg").arg(i), 2048, 1536);
    Diary diary;
    TActData *act = CreateActData(1);
    diary.AddAction(diary.FindOrAddDay(45000), act);
    for (int i = 0; i < 1000; ++i) {
        auto *link = new TImageFileLink;
        link->SetFileName(photos[i % photos.size()]);
        diary.FileList().Add(link);
        act->LinkDataList()->Add(link);
    }
    const QString folder = WorkDir().filePath(QStringLiteral("tool"));
    const bool stop = state.range(0) != 0;
    double maxGap = 0, stopMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (TLinkData *link : diary.FileList())
            static_cast<TImageFileLink *>(link)->SetViewFileName(QString());
        QDir(folder).removeRecursively();
        state.ResumeTiming();

        QElapsedTimer run, gap, sinceStop;
        run.start();
        gap.start();
        double longest = 0;
        bool stopped = false;
        const TLinkToolResult result =
            MakeAllViewFiles(diary.DayDataList(), 120, 120, folder, [&](int, int, const QString &) {
                longest = std::max(longest, gap.nsecsElapsed() / 1e6);
                gap.restart();
                QCoreApplication::processEvents();
                if (stop && !stopped && run.elapsed() > 1000) {
                    stopped = true;
                    sinceStop.start();
                    return false;
                }
                return true;
            });
        if (stopped)
            stopMs = std::max(stopMs, sinceStop.nsecsElapsed() / 1e6);
        maxGap = std::max(maxGap, longest);
        state.counters["made"] = result.Done;
    }
    state.counters["max_gap_ms"] = maxGap;
    if (stop)
        state.counters["stop_ms"] = stopMs;
}
BENCHMARK(MakeAllViewFiles1000)->Arg(0)->Arg(1)->Iterations(2)->Unit(benchmark::kMillisecond);
