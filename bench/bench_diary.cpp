// Opening and saving a twenty-year diary, against pugixml's bare parse and save of the same
// file as the floor. The ratios DiaryLoad / BareParse and DiarySave / BareSave are the figures
// to watch; peak_MB is the process's peak resident memory while the diary is loaded.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>
#include <pugixml.hpp>

#include "file/diary_backup.h"
#include "file/diary_io.h"
#include "model/diary.h"
#include "support/large_diary.h"

namespace {
// A value in kB from /proc/self/status ("VmRSS", "VmHWM"), in MB.
double StatusMB(const char *key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(static_cast<int>(qstrlen(key)) + 1).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// Starts the peak resident memory afresh, so that the generator's own peak does not count.
void ResetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

int CountActions(const Diary &d)
{
    int n = 0;
    for (const TDayData *day : d.DayDataList())
        n += day->ActDataList()->Count();
    return n;
}

QString OutputFile()
{
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("out.nvk"));
}

void DiaryLoad(benchmark::State &state)
{
    const QString path = LargeDiaryFile();
    ResetPeak();
    const double base = StatusMB("VmRSS:");
    int actions = 0;
    double rss = 0;
    for (auto _ : state) {
        auto diary = std::make_unique<Diary>();
        LoadDiary(*diary, path);
        state.PauseTiming();
        actions = CountActions(*diary);
        rss = StatusMB("VmRSS:");
        diary.reset();
        state.ResumeTiming();
    }
    state.counters["actions"] = actions;
    state.counters["file_MB"] = QFileInfo(path).size() / 1048576.0;
    state.counters["base_MB"] = base;
    state.counters["rss_MB"] = rss;
    state.counters["peak_MB"] = StatusMB("VmHWM:");
}

void BareParse(benchmark::State &state)
{
    const QByteArray path = QFile::encodeName(LargeDiaryFile());
    for (auto _ : state) {
        pugi::xml_document doc;
        const pugi::xml_parse_result result = doc.load_file(path.constData());
        if (!result)
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(doc.first_child());
    }
}

void DiarySave(benchmark::State &state)
{
    Diary diary;
    LoadDiary(diary, LargeDiaryFile());
    const QString out = OutputFile();
    for (auto _ : state)
        SaveDiary(diary, out);
    state.counters["file_MB"] = QFileInfo(out).size() / 1048576.0;
}

// A save that first keeps the file it replaces among ten backups: the save, the copy, the
// comparison with the newest backup and the rotation.
void DiarySaveWithBackup(benchmark::State &state)
{
    Diary diary;
    LoadDiary(diary, LargeDiaryFile());
    const QString out = OutputFile();
    SaveDiary(diary, out);
    const TBackupSettings backup{10, QString()};
    int version = 0;
    for (auto _ : state) {
        // Each save replaces a different version, as in use; otherwise the backup is skipped.
        state.PauseTiming();
        QFile file(out);
        file.open(QIODevice::Append);
        file.write(" " + QByteArray::number(++version));
        file.close();
        state.ResumeTiming();
        SaveDiaryWithBackup(diary, out, backup);
    }
    state.counters["backups"] = TDiaryBackup(out, backup).List().size();
}

void BareSave(benchmark::State &state)
{
    pugi::xml_document doc;
    doc.load_file(QFile::encodeName(LargeDiaryFile()).constData());
    const QByteArray out = QFile::encodeName(OutputFile());
    for (auto _ : state)
        if (!doc.save_file(out.constData(), "", pugi::format_raw, pugi::encoding_utf8))
            state.SkipWithError("save failed");
}
}

BENCHMARK(DiaryLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BareParse)->Unit(benchmark::kMillisecond);
BENCHMARK(DiarySave)->Unit(benchmark::kMillisecond);
BENCHMARK(DiarySaveWithBackup)->Unit(benchmark::kMillisecond);
BENCHMARK(BareSave)->Unit(benchmark::kMillisecond);
