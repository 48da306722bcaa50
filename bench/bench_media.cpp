// GPS readers on long logs and view files of many large photos.
//   GpxRead, NmeaRead: a generated track of 100,000 points (target: under 300 ms each).
//   FitRead: a FIT file of 10,000 records as a watch writes them (target: under 10 ms).
//   FitReadChannels: the same with heart rate, cadence, power and temperature in every record
//     (target: still under 10 ms).
//   TrackSummary: the summary (moving time, climb, channel averages, zones, splits) of a
//     100,000-point track carrying every channel (target: under 20 ms). Counter bytes_per_point:
//     the heap a point of such a track takes (with its list entry), measured with mallinfo2.
//   TcxRead: a TCX activity of 100,000 points (target: under 150 ms).
//   HeicViewFile: the view file of a 12-megapixel HEIC photo with the 320 x 240 thumbnail a
//     phone writes into it (thumbnail:1; target: under 300 ms on one core, so run it with
//     "taskset -c 0"), and of one without a thumbnail (thumbnail:0), which decodes the whole
//     picture.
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

#include <libheif/heif.h>

#include "fit_builder.h"
#include "media/fit_file.h"
#include "media/gpx_file.h"
#include "media/nmea_file.h"
#include "media/tcx_file.h"
#include "media/track_summary.h"
#include <malloc.h>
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

constexpr int FitRecords = 10000;

QString MakeFit()
{
    const QString name = WorkDir().filePath(QStringLiteral("long.fit"));
    if (QFile::exists(name))
        return name;
    // As a watch writes them: a definition, then one record a second with time, position,
    // altitude, distance and speed, and now and then an event of another message.
    TFitBuilder builder;
    builder.Define(0, 20, TFitBuilder::RecordFields());
    builder.Define(1, 21, {{253, 4, fbUint32}, {0, 1, 0}, {1, 1, 0}});
    const TDateTime start = EncodeDate(2024, 5, 12) + EncodeTime(1, 0, 0);
    for (int i = 0; i < FitRecords; ++i) {
        builder.Data(0, TFitBuilder::Record(start + i / 86400.0, LongTrackLatitude(i), LongTrackLongitude(i),
                                            LongTrackAltitude(i), i * 3.3, 3.3));
        if (i % 600 == 0)
            builder.Data(1, {FitTimestamp(start + i / 86400.0), 0, 4});
    }
    QFile file(name);
    file.open(QIODevice::WriteOnly);
    file.write(builder.File());
    return name;
}

QString MakeFitChannels()
{
    const QString name = WorkDir().filePath(QStringLiteral("channels.fit"));
    if (QFile::exists(name))
        return name;
    std::vector<TFitFieldDef> fields = TFitBuilder::RecordFields();
    // heart_rate, cadence, power, temperature, fractional_cadence.
    fields.push_back({3, 1, fbUint8});
    fields.push_back({4, 1, fbUint8});
    fields.push_back({7, 2, fbUint16});
    fields.push_back({13, 1, 0x01});
    fields.push_back({53, 1, fbUint8});
    TFitBuilder builder;
    builder.Define(0, 20, fields);
    const TDateTime start = EncodeDate(2024, 5, 12) + EncodeTime(1, 0, 0);
    for (int i = 0; i < FitRecords; ++i) {
        std::vector<qint64> values = TFitBuilder::Record(start + i / 86400.0, LongTrackLatitude(i), LongTrackLongitude(i),
                                                          LongTrackAltitude(i), i * 3.3, 3.3);
        values.insert(values.end(), {120 + i % 50, 80 + i % 20, 150 + i % 200, 18 + i % 5, 64});
        builder.Data(0, values);
    }
    QFile file(name);
    file.open(QIODevice::WriteOnly);
    file.write(builder.File());
    return name;
}

QString MakeTcx()
{
    const QString name = WorkDir().filePath(QStringLiteral("long.tcx"));
    return QFile::exists(name) ? name : WriteLongTcx(name, TrackPoints);
}

// A 4000 x 3000 photo (12 megapixels) encoded by libheif's HEVC encoder, with a 320 x 240
// thumbnail of its own as phones write one, or without (the view file must then decode the
// whole picture).
QString MakeHeic(bool withThumbnail)
{
    const QString name = WorkDir().filePath(withThumbnail ? QStringLiteral("phone.heic") : QStringLiteral("whole.heic"));
    if (QFile::exists(name))
        return name;
    heif_init(nullptr);
    heif_context *context = heif_context_alloc();
    heif_encoder *encoder = nullptr;
    heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder);
    heif_encoder_set_lossy_quality(encoder, 60);
    heif_image *image = nullptr;
    const int w = 4000, h = 3000;
    heif_image_create(w, h, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image);
    heif_image_add_plane(image, heif_channel_interleaved, w, h, 8);
    int stride = 0;
    uint8_t *pixels = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t *p = pixels + y * stride + x * 3;
            p[0] = static_cast<uint8_t>((x * 255 / w + ((x * y) & 15)) & 255);
            p[1] = static_cast<uint8_t>((y * 255 / h) & 255);
            p[2] = static_cast<uint8_t>(128 + 100 * std::sin((x + y) * 0.01));
        }
    heif_image_handle *handle = nullptr;
    heif_error error = heif_context_encode_image(context, image, encoder, nullptr, &handle);
    if (error.code == heif_error_Ok && withThumbnail)
        error = heif_context_encode_thumbnail(context, image, handle, encoder, nullptr, 320, nullptr);
    if (error.code == heif_error_Ok)
        error = heif_context_write_to_file(context, QFile::encodeName(name).constData());
    heif_image_handle_release(handle);
    heif_image_release(image);
    heif_encoder_release(encoder);
    heif_context_free(context);
    return error.code == heif_error_Ok ? name : QString();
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

static void FitRead(benchmark::State &state)
{
    const QString name = MakeFit();
    for (auto _ : state) {
        TFitFile file;
        file.SetFileName(name);
        if (file.GpsList.Count() != FitRecords)
            state.SkipWithError("wrong point count");
    }
    state.SetItemsProcessed(state.iterations() * FitRecords);
}
BENCHMARK(FitRead)->Unit(benchmark::kMillisecond);

static void FitReadChannels(benchmark::State &state)
{
    const QString name = MakeFitChannels();
    for (auto _ : state) {
        TFitFile file;
        file.SetFileName(name);
        if (file.GpsList.Count() != FitRecords || !file.GpsList.Items(0)->HasPower())
            state.SkipWithError("wrong points");
    }
    state.SetItemsProcessed(state.iterations() * FitRecords);
}
BENCHMARK(FitReadChannels)->Unit(benchmark::kMillisecond);

static void TrackSummary(benchmark::State &state)
{
    const size_t heapBefore = mallinfo2().uordblks;
    TGpsFile track;
    for (int i = 0; i < TrackPoints; ++i) {
        auto *p = new TGpsData;
        p->SetRecordTime(EncodeDate(2024, 5, 12) + i / 86400.0);
        p->SetLatitude(LongTrackLatitude(i));
        p->SetLongitude(LongTrackLongitude(i));
        p->SetAltitude(LongTrackAltitude(i));
        p->SetHeartRate(100 + i % 80);
        p->SetCadence(70 + i % 30);
        p->SetPower(100 + i % 250);
        p->SetTemperature(15 + i % 10);
        track.GpsList.Add(p);
    }
    const double bytesPerPoint = static_cast<double>(mallinfo2().uordblks - heapBefore) / TrackPoints;
    for (auto _ : state) {
        const TTrackSummary summary = CalcTrackSummary(track.GpsList);
        benchmark::DoNotOptimize(summary.AscentMetres);
    }
    state.counters["bytes_per_point"] = bytesPerPoint;
    state.SetItemsProcessed(state.iterations() * TrackPoints);
}
BENCHMARK(TrackSummary)->Unit(benchmark::kMillisecond);

static void TcxRead(benchmark::State &state)
{
    const QString name = MakeTcx();
    for (auto _ : state) {
        TTcxFile file;
        file.SetFileName(name);
        if (file.GpsList.Count() != TrackPoints)
            state.SkipWithError("wrong point count");
    }
    state.SetItemsProcessed(state.iterations() * TrackPoints);
}
BENCHMARK(TcxRead)->Unit(benchmark::kMillisecond);

// Wall-clock time of the view file of one photo; run on one core with "taskset -c 0".
static void HeicViewFile(benchmark::State &state)
{
    const QString photo = MakeHeic(state.range(0) != 0);
    if (photo.isEmpty()) {
        state.SkipWithError("no HEVC encoder to make the photo");
        return;
    }
    const QString folder = WorkDir().filePath(QStringLiteral("heic-thumbs"));
    ClearFolder(folder);
    for (auto _ : state) {
        const QString view = WriteImageViewFile(photo, 120, 120, folder);
        if (view.isEmpty())
            state.SkipWithError("no view file");
        QFile::remove(view);
    }
}
BENCHMARK(HeicViewFile)->ArgName("thumbnail")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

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
