// Searching the twenty-year diary as the search windows do, and registering a thousand photos
// into it as the drop dialog does. Targets: SearchText < 30 ms, SearchFormula < 150 ms,
// RegisterFiles (1,000 JPEGs with Exif shooting dates, no view files) < 1 s.
// SearchTrackFormula: "=[AvgHR] > 139" over the diary whose jogging actions each link one of
// 200 GPX files with heart rates, the track values' cache warm (target < 100 ms).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "calc/category_search.h"
#include "exif_builder.h"
#include "media/file_register.h"
#include "media/link_path.h"
#include "media/track_summary_cache.h"
#include "model/link_data.h"
#include "model/act_data.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "support/large_diary.h"

namespace {

Diary &LargeDiary()
{
    static Diary diary;
    static const bool filled = [] {
        FillLargeDiary(diary);
        return true;
    }();
    (void)filled;
    return diary;
}

int CountActions(const Diary &diary)
{
    int n = 0;
    for (const TDayData *day : diary.DayDataList())
        n += day->ActDataList()->Count();
    return n;
}

// The text search: a word that about one action in a hundred holds (a volume number of a book).
void SearchText(benchmark::State &state)
{
    Diary &diary = LargeDiary();
    const QString text = QStringLiteral("第1");
    int found = 0;
    for (auto _ : state) {
        found = 0;
        for (const TDayData *day : diary.DayDataList())
            for (const TActData *act : *day->ActDataList())
                if (IsTextTarget(*act, text))
                    ++found;
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = found;
    state.counters["share_pct"] = 100.0 * found / CountActions(diary);
}

// The category search with a two-term formula over the jogging values.
void SearchFormula(benchmark::State &state)
{
    Diary &diary = LargeDiary();
    TCategorySearch search;
    search.SetCategoryText(CategoryName(ctJogging));
    search.SetSearchText(QStringLiteral("=([距離] > 10) | ([速度] > 12)"));
    int found = 0;
    int tested = 0;
    for (auto _ : state) {
        found = tested = 0;
        for (const TDayData *day : diary.DayDataList())
            for (TActData *act : *day->ActDataList()) {
                tested += act->Category() == ctJogging;
                if (search.IsTarget(*act))
                    ++found;
            }
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = found;
    state.counters["formulas"] = tested;
}

// The track-value search: every jogging action links one of 200 small GPX files with heart
// rates; one search beforehand fills the cache, so the loop measures the warm case.
void SearchTrackFormula(benchmark::State &state)
{
    static QTemporaryDir dir;
    static Diary diary;
    static const bool prepared = [] {
        FillLargeDiary(diary);
        QStringList files;
        for (int f = 0; f < 200; ++f) {
            QByteArray gpx = "<?xml version=\"1.0\"?><gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\" "
                             "xmlns:gpxtpx=\"http://www.garmin.com/xmlschemas/TrackPointExtension/v1\"><trk><trkseg>";
            for (int i = 0; i < 100; ++i)
                gpx += QStringLiteral("<trkpt lat=\"35.%1\" lon=\"139.5\"><time>2024-05-12T01:%2:%3Z</time><extensions>"
                                      "<gpxtpx:TrackPointExtension><gpxtpx:hr>%4</gpxtpx:hr></gpxtpx:TrackPointExtension>"
                                      "</extensions></trkpt>")
                           .arg(1000 + i * 3)
                           .arg(i / 60, 2, 10, QLatin1Char('0'))
                           .arg(i % 60, 2, 10, QLatin1Char('0'))
                           .arg(110 + (f + i) % 60)
                           .toLatin1();
            gpx += "</trkseg></trk></gpx>";
            const QString path = dir.filePath(QStringLiteral("ride_%1.gpx").arg(f));
            WriteBytes(path, gpx);
            files << path;
        }
        int n = 0;
        for (TDayData *day : diary.DayDataList())
            for (TActData *act : *day->ActDataList())
                if (act->Category() == ctJogging) {
                    auto *link = new TGpsFileLink;
                    link->SetFileName(files[n++ % files.size()]);
                    diary.FileList().Add(link);
                    act->LinkDataList()->Add(link);
                }
        return true;
    }();
    (void)prepared;
    SetViewFileFolder(dir.path());
    TCategorySearch search;
    search.SetCategoryText(CategoryName(ctJogging));
    search.SetSearchText(QStringLiteral("=[AvgHR] > 139"));
    auto run = [&search] {
        int found = 0;
        for (const TDayData *day : diary.DayDataList())
            for (TActData *act : *day->ActDataList())
                if (search.IsTarget(*act))
                    ++found;
        return found;
    };
    run();
    int found = 0;
    for (auto _ : state) {
        found = run();
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = found;
    state.counters["files_read"] = TrackSummaryCache::FilesRead();
    SetViewFileFolder(QString());
}

// A thousand small photos with Exif shooting dates over three years.
const QStringList &Photos()
{
    static QTemporaryDir dir;
    static const QStringList files = [] {
        QStringList list;
        for (int i = 0; i < 1000; ++i) {
            const QByteArray shot = QStringLiteral("20%1:%2:%3 %4:%5:00")
                                        .arg(21 + i / 400)
                                        .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                                        .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))
                                        .arg(i % 24, 2, 10, QLatin1Char('0'))
                                        .arg(i % 60, 2, 10, QLatin1Char('0'))
                                        .toLatin1();
            const QByteArray jpeg = BuildJpeg(BuildTiff(
                {TExifIfd{TExifEntry::Pointer(34665, 1)}, TExifIfd{TExifEntry::Ascii(36867, shot)}}, false));
            const QString path = dir.filePath(QStringLiteral("IMG_%1.JPG").arg(i, 4, 10, QLatin1Char('0')));
            WriteBytes(path, jpeg);
            list << path;
        }
        return list;
    }();
    return files;
}

void RegisterFiles(benchmark::State &state)
{
    const QStringList &files = Photos();
    TFileRegisterOptions options;
    options.Destination = rdFileDate;
    options.IsJpegDate = true;
    options.CategoryText = CategoryName(ctFile);
    int registered = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto diary = std::make_unique<Diary>();
        FillLargeDiary(*diary);
        state.ResumeTiming();
        registered = RegisterDroppedFiles(*diary, files, options).Registered;
        state.PauseTiming();
        diary.reset();
        state.ResumeTiming();
    }
    state.counters["registered"] = registered;
}

} // namespace

BENCHMARK(SearchText)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchFormula)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchTrackFormula)->Unit(benchmark::kMillisecond);
BENCHMARK(RegisterFiles)->Unit(benchmark::kMillisecond)->Iterations(5);
