// GPS readers on long logs and view files of many large photos.
//   GpxRead, NmeaRead: a generated track of 100,000 points (target: under 300 ms each).
//   ViewFiles: 50 generated 12-megapixel JPEGs into 120 x 120 with MakeViewFiles (reduced
//     while decoding, on all cores); NaiveScale: the same pictures decoded at full size and
//     scaled with QImage::scaled on one thread. Counters: ms_per_file, and peak_MB, the peak
//     resident memory of the process while the benchmark ran.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>

#include "media/gpx_file.h"
#include "media/nmea_file.h"
#include "media/view_file.h"
#include "model/link_data.h"
#include "support/long_track.h"

namespace {
constexpr int TrackPoints = 100000;
constexpr int PhotoCount = 50;

QTemporaryDir &WorkDir()
{
    static QTemporaryDir dir;
    return dir;
}

QString NmeaSentence(const QByteArray &body)
{
    unsigned sum = 0;
    for (char c : body)
        sum ^= static_cast<unsigned char>(c);
    return QStringLiteral("$%1*%2\r\n").arg(QString::fromLatin1(body)).arg(sum, 2, 16, QLatin1Char('0')).toUpper();
}

QString MakeGpx()
{
    const QString name = WorkDir().filePath(QStringLiteral("long.gpx"));
    return QFile::exists(name) ? name : WriteLongGpx(name, TrackPoints);
}

QString MakeNmea()
{
    const QString name = WorkDir().filePath(QStringLiteral("long.nmea"));
    if (QFile::exists(name))
        return name;
    QFile file(name);
    file.open(QIODevice::WriteOnly);
    for (int i = 0; i < TrackPoints; ++i) {
        const int s = i % 86400;
        const QByteArray time = QStringLiteral("%1%2%3")
                                    .arg(s / 3600, 2, 10, QLatin1Char('0'))
                                    .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
                                    .arg(s % 60, 2, 10, QLatin1Char('0'))
                                    .toLatin1();
        const QByteArray date = QStringLiteral("%10315").arg(10 + i / 86400).toLatin1();
        const QByteArray lat = QByteArray::number(3539.1234 + i * 0.0006, 'f', 4);
        const QByteArray lon = QByteArray::number(13945.6789 + i * 0.0006, 'f', 4);
        file.write(NmeaSentence("GNGGA," + time + "," + lat + ",N," + lon + ",E,1,08,0.9,"
                                + QByteArray::number(40 + i % 50) + ".0,M,39.0,M,,")
                       .toLatin1());
        file.write(NmeaSentence("GNRMC," + time + ",A," + lat + ",N," + lon + ",E,4.2,90.0," + date + ",,,A")
                       .toLatin1());
    }
    return name;
}

QStringList MakePhotos()
{
    QStringList names;
    const QString folder = WorkDir().filePath(QStringLiteral("photos"));
    QDir().mkpath(folder);
    const QString first = folder + QStringLiteral("/photo00.jpg");
    if (!QFile::exists(first)) {
        // 4000 x 3000 of smooth colour with fine detail, as a photo has.
        QImage image(4000, 3000, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] = qRgb((x * 255 / 4000 + ((x * y) & 15)) & 255, (y * 255 / 3000) & 255,
                               static_cast<int>(128 + 100 * std::sin((x + y) * 0.01)));
        }
        QImageWriter writer(first, "jpeg");
        writer.setQuality(90);
        writer.write(image);
    }
    for (int i = 0; i < PhotoCount; ++i) {
        const QString name = folder + QStringLiteral("/photo%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
        if (i > 0 && !QFile::exists(name))
            QFile::copy(first, name);
        names << name;
    }
    return names;
}

// Peak resident memory since the last reset, in megabytes (Linux).
void ResetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

double PeakMemoryMB()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kb = 0;
            status >> kb;
            return kb / 1024;
        }
        status.ignore(1 << 20, '\n');
    }
    return 0;
}

// Wall-clock milliseconds per picture, and the peak memory.
void SetFileCounters(benchmark::State &state, const QElapsedTimer &timer)
{
    const double files = static_cast<double>(state.iterations()) * PhotoCount;
    state.counters["ms_per_file"] = files > 0 ? timer.elapsed() / files : 0;
    state.counters["peak_MB"] = PeakMemoryMB();
}

void ClearFolder(const QString &folder)
{
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
}
}

static void GpxRead(benchmark::State &state)
{
    const QString name = MakeGpx();
    for (auto _ : state) {
        TGpxFile file;
        file.SetFileName(name);
        if (file.GpsList.Count() != TrackPoints)
            state.SkipWithError("wrong point count");
    }
    state.SetItemsProcessed(state.iterations() * TrackPoints);
}
BENCHMARK(GpxRead)->Unit(benchmark::kMillisecond);

static void NmeaRead(benchmark::State &state)
{
    const QString name = MakeNmea();
    for (auto _ : state) {
        TNmeaFile file;
        file.SetFileName(name);
        if (file.GpsList.Count() != TrackPoints)
            state.SkipWithError("wrong point count");
    }
    state.SetItemsProcessed(state.iterations() * TrackPoints);
}
BENCHMARK(NmeaRead)->Unit(benchmark::kMillisecond);

static void ViewFiles(benchmark::State &state)
{
    const QStringList photos = MakePhotos();
    const QString folder = WorkDir().filePath(QStringLiteral("thumbs"));
    std::vector<std::unique_ptr<TImageFileLink>> owned;
    QList<TLinkData *> links;
    for (const QString &photo : photos) {
        owned.push_back(std::make_unique<TImageFileLink>());
        owned.back()->SetFileName(photo);
        links << owned.back().get();
    }
    ClearFolder(folder);
    ResetPeakMemory();
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        if (MakeViewFiles(links, 120, 120, folder) != PhotoCount)
            state.SkipWithError("view files missing");
    }
    SetFileCounters(state, timer);
    for (auto &link : owned)
        link->DeleteViewFile();
}
BENCHMARK(ViewFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

static void NaiveScale(benchmark::State &state)
{
    const QStringList photos = MakePhotos();
    const QString folder = WorkDir().filePath(QStringLiteral("naive"));
    ClearFolder(folder);
    ResetPeakMemory();
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        int i = 0;
        for (const QString &photo : photos) {
            QImageReader reader(photo, "jpeg");
            reader.setAutoTransform(false);
            const QImage full = reader.read();
            const QImage small = full.scaled(120, 120, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            QImageWriter writer(folder + QStringLiteral("/%1.jpg").arg(i++), "jpeg");
            writer.setQuality(90);
            if (full.isNull() || !writer.write(small))
                state.SkipWithError("naive scaling failed");
        }
    }
    SetFileCounters(state, timer);
}
BENCHMARK(NaiveScale)->Unit(benchmark::kMillisecond)->UseRealTime();
