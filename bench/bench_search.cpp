// Searching the twenty-year diary as the search windows do, and registering a thousand photos
// into it as the drop dialog does. Targets: SearchText < 30 ms, SearchFormula < 150 ms,
// RegisterFiles (1,000 JPEGs with Exif shooting dates, no view files) < 1 s.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "calc/category_search.h"
#include "exif_builder.h"
#include "media/file_register.h"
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
BENCHMARK(RegisterFiles)->Unit(benchmark::kMillisecond)->Iterations(5);
