// The yearbook of a year: 365 days of two actions each, 300 of them with a 12-megapixel JPEG
// photo and 50 with a GPS track of 5,000 points.
//   YearbookPdf: gathering the year (reading the photos and tracks) and writing its PDF.
//   YearbookHtml: the same into an HTML folder.
// Target: under 10 s each. Counters: pages, MB (the size written), peak_MB (resident memory).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <fstream>
#include <string>

#include "media/link_path.h"
#include "model/act_data.h"
#include "model/category.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "model/link_data.h"
#include "report/yearbook.h"
#include "report/yearbook_writer.h"
#include "support/long_track.h"

namespace {
constexpr int Photos = 300;
constexpr int Tracks = 50;

QTemporaryDir &WorkDir()
{
    static QTemporaryDir dir;
    return dir;
}

double PeakMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024;
    return 0;
}

// The photos are copies of one picture as a phone takes it: decoding, not making them, is what
// is measured.
void MakeFiles()
{
    const QDir dir(WorkDir().path());
    if (QFile::exists(dir.filePath(QStringLiteral("photo299.jpg"))))
        return;
    QImage picture(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&picture);
    for (int y = 0; y < 3000; y += 100)
        for (int x = 0; x < 4000; x += 100)
            painter.fillRect(x, y, 100, 100, QColor::fromHsv((x / 20 + y / 30) % 360, 120, 90 + (x * y) % 150));
    painter.end();
    picture.save(dir.filePath(QStringLiteral("photo0.jpg")), "JPEG", 90);
    for (int i = 1; i < Photos; ++i)
        QFile::copy(dir.filePath(QStringLiteral("photo0.jpg")), dir.filePath(QStringLiteral("photo%1.jpg").arg(i)));
    WriteLongGpx(dir.filePath(QStringLiteral("track.gpx")), 5000);
}

void FillYear(Diary &diary)
{
    MakeFiles();
    SetLinkBaseFolder(WorkDir().path());
    for (int i = 0; i < 365; ++i) {
        TDayData *day = diary.FindOrAddDay(EncodeDate(2024, 1, 1) + i);
        day->SetWeather(QStringLiteral("晴れ"));
        day->Memo() << QStringLiteral("今日は公園まで歩いた。The weather was fine and the walk long.");
        TActData *walk = CreateActData(ctWalking);
        walk->SetTitle(QStringLiteral("散歩"));
        walk->RecordData()->SetData(3 + i % 5);
        diary.AddAction(day, walk);
        if (i < Photos) {
            auto *photo = new TImageFileLink;
            photo->SetFileName(QStringLiteral("photo%1.jpg").arg(i));
            diary.FileList().Add(photo);
            walk->LinkDataList()->Add(photo);
        }
        if (i % 7 == 0 && i / 7 < Tracks) {
            auto *track = new TGpsFileLink;
            track->SetFileName(QStringLiteral("track.gpx"));
            diary.FileList().Add(track);
            walk->LinkDataList()->Add(track);
        }
        TActData *weight = CreateActData(ctWeight);
        weight->RecordData()->SetData(66 + (i % 10) / 10.0);
        diary.AddAction(day, weight);
    }
}

void YearbookPdf(benchmark::State &state)
{
    Diary diary;
    FillYear(diary);
    const QString pdf = WorkDir().filePath(QStringLiteral("year.pdf"));
    for (auto _ : state) {
        TYearbook book;
        book.Build(diary, EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31));
        WriteYearbookPdf(book, pdf);
    }
    state.counters["MB"] = QFileInfo(pdf).size() / 1e6;
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(YearbookPdf)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void YearbookHtml(benchmark::State &state)
{
    Diary diary;
    FillYear(diary);
    const QString folder = WorkDir().filePath(QStringLiteral("year"));
    for (auto _ : state) {
        TYearbook book;
        book.Build(diary, EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31));
        WriteYearbookHtml(book, folder);
    }
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(YearbookHtml)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
}
