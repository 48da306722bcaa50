/*
 * Gathers a date range of the diary into months, days and actions ready to lay out as a yearbook,
 * with record texts, monthly totals, GPS sketches and photos. Build first walks the days in date
 * order, filling text, tracks and empty photo entries while reporting progress every 16 days;
 * MonthTotals then sums each month, and last ReadPhotos decodes every picture on worker threads
 * into the entries already in place. The progress callback may stop the work at either stage, in
 * which case Build returns false and photos read so far stay loaded.
 */
#include "yearbook.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "media/file_utils.h"
#include "media/gps_route.h"
#include "media/link_path.h"
#include "media/view_file.h"
#include "model/act_data.h"
#include "model/category.h"
#include "model/category_info.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "model/link_data.h"
#include "model/num_text.h"
#include "model/record_values.h"
#include "model/shown_text.h"

namespace {
QString YearbookTr(const char *text)
{
    return QCoreApplication::translate("TYearbook", text);
}

// A sketch a few centimetres wide shows no more than this many points; the rest are dropped
// evenly (the first and last always stay).
constexpr int SketchPointLimit = 800;

// One picture to read, and where its result goes.
struct TPhotoTask
{
    // Points into a TYearbookPhoto inside FMonths; valid only while those lists are not grown.
    TYearbookPhoto *Photo = nullptr;
    QString ViewFile;
    int Angle = 0;
};

QImage ReadUprightPicture(const QString &fileName, int angle)
{
    QImage picture;
    try {
        // A small picture keeps its size: the page scales it, the HTML folder stays small.
        const QSize stored = ReadPictureSize(fileName);
        if (!stored.isValid())
            return picture;
        // Never enlarges: a 640×480 picture is read into a 640 box even when PhotoSize is larger.
        const int box = std::min({TYearbook::PhotoSize, std::max(stored.width(), stored.height())});
        picture = LoadFittedPicture(fileName, box, box);
    } catch (const ENuvikError &) {
        return QImage();
    }
    if (picture.isNull())
        return picture;
    // Rotation happens only for a nonzero angle that AngleToTurn maps to a turn of 0 or more; any
    // other angle leaves the picture as read.
    const int turn = AngleToTurn(angle);
    if (angle != 0 && turn >= 0)
        picture = RotateBitmap(picture, turn);
    // Three bytes a pixel: a year of photos stays well below 100 MB.
    return picture.convertToFormat(QImage::Format_RGB888);
}

void ReadPhoto(TPhotoTask &task)
{
    TYearbookPhoto &photo = *task.Photo;
    photo.Picture = ReadUprightPicture(photo.FileName, task.Angle);
    // A photo whose file moved away still has its reduced copy in the view-file folder.
    if (photo.Picture.isNull() && !task.ViewFile.isEmpty())
        photo.Picture = ReadUprightPicture(task.ViewFile, task.Angle);
    // Missing only when neither the linked file nor the view copy could be read.
    photo.Missing = photo.Picture.isNull();
}

// Reads the pictures on every core: the reading is independent, and decoding JPEGs is most of
// a yearbook's work. progress runs on the calling thread only. Returns false when stopped.
bool ReadPhotos(std::vector<TPhotoTask> &tasks, int &done, int total, const TYearbookProgress &progress)
{
    if (tasks.empty())
        return true;
    std::atomic<size_t> next{0};
    std::atomic<bool> stop{false};
    std::atomic<int> finished{0};
    std::mutex mutex;
    std::condition_variable changed;
    // Each worker takes the next index from the shared counter, so no photo is read twice; once
    // stop is set, a worker finishes the photo in hand and exits.
    auto work = [&]() {
        for (;;) {
            if (stop)
                return;
            const size_t index = next++;
            if (index >= tasks.size())
                return;
            ReadPhoto(tasks[index]);
            ++finished;
            // Notifying under the lock means the calling thread cannot miss the change between
            // checking its predicate and starting to wait.
            std::lock_guard<std::mutex> lock(mutex);
            changed.notify_one();
        }
    };
    // At least one and at most 16 threads, whatever the machine reports.
    const int threads = std::clamp(QThread::idealThreadCount(), 1, 16);
    std::vector<std::thread> workers;
    for (int i = 0; i < threads; ++i)
        workers.emplace_back(work);
    const int start = done;
    bool going = true;
    for (;;) {
        const int count = finished;
        done = start + count;
        // Once progress returns false the loop stops asking and leaves; the workers are still
        // joined below, so none writes into tasks after this function returns.
        if (going && progress && !progress(done, total)) {
            going = false;
            stop = true;
        }
        if (count == static_cast<int>(tasks.size()) || !going)
            break;
        std::unique_lock<std::mutex> lock(mutex);
        // Wakes on a finished photo or after 50 ms, so progress is called regularly even while a
        // large picture decodes.
        changed.wait_for(lock, std::chrono::milliseconds(50), [&]() { return finished != count; });
    }
    for (std::thread &worker : workers)
        worker.join();
    return going;
}

QString FileNameOnly(const QString &fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    return name.isEmpty() ? fileName : name;
}

QString DurationText(TDateTime days)
{
    // days is a fraction of a day: 0.0625 days is 90 minutes, shown as 1:30.
    const qint64 minutes = qRound64(static_cast<double>(days) * 24 * 60);
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

TYearbookTrack ReadTrack(const TGpsFileLink &link)
{
    TYearbookTrack track;
    track.Name = FileNameOnly(link.FileName());
    std::unique_ptr<TGpsFile> file;
    try {
        file = ReadGpsLinkTrack(link);
    } catch (const std::exception &) {
        file.reset();
    }
    // An unreadable file and an empty track both show as a missing track.
    if (!file || file->GpsList.Count() == 0) {
        track.Missing = true;
        return track;
    }
    const int count = file->GpsList.Count();
    // Keeps every step-th point: 2401 points give step 3 and indexes 0, 3, …, 2400, which is 801
    // points.
    const int step = std::max(1, count / SketchPointLimit);
    for (int i = 0; i < count; i += step) {
        const TGpsData *point = file->GpsList.Items(i);
        track.Points.emplace_back(static_cast<double>(point->Longitude()), static_cast<double>(point->Latitude()));
    }
    // Adds the last point when the stride skipped it; with 2401 points index 2400 was already
    // taken, so nothing is added.
    if ((count - 1) % step != 0) {
        const TGpsData *last = file->GpsList.Items(count - 1);
        track.Points.emplace_back(static_cast<double>(last->Longitude()), static_cast<double>(last->Latitude()));
    }
    track.DistanceKm = file->TotalDistance();
    track.Start = file->FirstDateTime();
    track.End = file->EndDateTime();
    QStringList parts{QStringLiteral("%1 km").arg(FormatFloat1(track.DistanceKm))};
    // Times, duration and speed need a start and an end after it; speed divides by hours, e.g. 12
    // km in 0.0625 days is 12 / 1.5 = 8 km/h.
    if (track.Start > 0 && track.End > track.Start) {
        const TDateTime days = track.End - track.Start;
        parts << QStringLiteral("%1–%2").arg(TimeToHMStr(track.Start), TimeToHMStr(track.End)) << DurationText(days);
        if (track.DistanceKm > 0)
            parts << QStringLiteral("%1 km/h").arg(FormatFloat1(track.DistanceKm / (days * 24)));
    }
    track.Summary = parts.join(QStringLiteral(" · "));
    return track;
}

QString ActionTime(const TActData &act, const TCategoryInfo *info)
{
    // Column 0 is the time; it is left empty when that column is hidden or the time was never
    // entered, and without category info the time is always shown.
    if (info && (!IsCategoryColumnVisible(act.Category(), *info, 0) || !HasEnteredTime(act, info)))
        return QString();
    QString text = act.RecordData()->TimeStr();
    if (const auto *time = dynamic_cast<const TTimeRecord *>(act.RecordData()))
        if (time->EndTime() != time->StartTime())
            text += QStringLiteral("–") + time->EndTimeStr();
    return text;
}

// Totals of one kind in one month, kept while the month's days are read.
struct TKindSum
{
    QString Kind;
    int Count = 0;
    // Set from the first action of the kind in the month; later actions of that kind use the same
    // calculation and unit.
    bool HasValue = false;
    TRecordCalcKind Calc = ckTotal;
    Extended Sum = 0;
    // The divisor of an average: the sum of the records' Data() for a weighted average, otherwise
    // the number of values summed.
    Extended Weight = 0;
    QString Unit;
    // Position of first appearance, used to restore diary order after the name-keyed map.
    int Order = 0;
};

QList<TYearbookTotal> MonthTotals(const TYearbookMonth &month, const QList<const TDayData *> &days, const Diary &diary)
{
    std::map<QString, TKindSum> sums;
    int order = 0;
    for (const TDayData *day : days) {
        const QDate date = DateTimeToQDate(day->DateData());
        // Every month scans all the period's days and keeps only its own.
        if (date.year() != month.Year || date.month() != month.Month)
            continue;
        for (const TActData *act : *day->ActDataList()) {
            const TCategoryInfo *info = diary.CategoryInfo(act->Category());
            const QString kind = ShownCategoryText(act->CategoryStr());
            TKindSum &sum = sums[kind];
            if (sum.Count == 0) {
                sum.Kind = kind;
                sum.Order = order++;
                // A value is only summed when the record holds the indication kind the category
                // shows.
                if (info && info->IsRecordData() && act->RecordData()->RecordNumber() > info->IndicationKind()) {
                    sum.HasValue = true;
                    sum.Calc = info->CurrentCalcKind();
                    sum.Unit = ShownText(act->RecordData()->ViewTaniFor(info->IndicationKind()));
                }
            }
            ++sum.Count;
            if (!sum.HasValue)
                continue;
            const TRecordData *record = act->RecordData();
            const Extended value = record->ViewDataFor(info->IndicationKind());
            if (!IsFiniteNumber(value))
                continue;
            // Example: values 10 and 20 with Data() 1 and 3 give (10 + 60) / 4 = 17.5 as a
            // weighted average, 15 as a plain average, 30 as a total.
            if (sum.Calc == ckWeightedAverage) {
                sum.Sum += value * record->Data();
                sum.Weight += record->Data();
            } else {
                sum.Sum += value;
                sum.Weight += 1;
            }
        }
    }
    std::vector<const TKindSum *> ordered;
    for (const auto &entry : sums)
        ordered.push_back(&entry.second);
    std::sort(ordered.begin(), ordered.end(), [](const TKindSum *a, const TKindSum *b) { return a->Order < b->Order; });
    QList<TYearbookTotal> totals;
    for (const TKindSum *sum : ordered) {
        TYearbookTotal total;
        total.Kind = sum->Kind;
        total.Count = sum->Count;
        // A kind whose values were all non-finite, or whose weights add up to zero, gets a count
        // but no value.
        if (sum->HasValue && sum->Weight > 0) {
            const bool average = sum->Calc != ckTotal;
            const Extended value = average ? sum->Sum / sum->Weight : sum->Sum;
            // Rounded to two decimals (17.456 gives 17.46); trimmed drops the trailing space when
            // the unit is empty.
            total.Value = (average ? YearbookTr(QT_TRANSLATE_NOOP("TYearbook", "平均 %1 %2")) : YearbookTr(QT_TRANSLATE_NOOP("TYearbook", "合計 %1 %2"))).arg(FloatToStr(std::round(value * 100) / 100), sum->Unit).trimmed();
        }
        totals << total;
    }
    return totals;
}
}

QString YearbookRecordText(const TActData &act, const TCategoryInfo *info)
{
    if (info && !info->IsRecordData())
        return QString();
    const TRecordData *record = act.RecordData();
    QStringList parts;
    // Kind 0 is the time, which ActionTime shows; the loop starts at the first value.
    for (int kind = 1; kind < record->RecordNumber(); ++kind) {
        if (info && !IsCategoryColumnVisible(act.Category(), *info, kind))
            continue;
        const QString value = record->ViewDataStrFor(kind);
        // A measurement beside the main value that was never entered (steps of a walk without a
        // pedometer) or cannot be worked out (a speed without a duration) says nothing.
        if (value.isEmpty() || (kind > 1 && record->ViewDataFor(kind) == 0))
            continue;
        // Title and unit go through ShownText; the trim removes the space left by an empty unit.
        parts << QStringLiteral("%1 %2 %3").arg(ShownText(record->ViewTitleFor(kind)), value, ShownText(record->ViewTaniFor(kind))).trimmed();
    }
    return parts.join(QStringLiteral(" · "));
}

QString YearbookMissingText(const QString &name)
{
    return YearbookTr(QT_TRANSLATE_NOOP("TYearbook", "%1 (見つかりません)")).arg(name);
}

QString YearbookMonthTitle(int year, int month)
{
    // The month names of the program's language (its locale is the default one).
    if (QLocale().language() == QLocale::Japanese)
        return QStringLiteral("%1年%2月").arg(year).arg(month);
    return QLocale(QLocale::English).monthName(month) + QLatin1Char(' ') + QString::number(year);
}

QString YearbookDayTitle(TDateTime date)
{
    // The weekday name goes through ShownText, so a name from the table's weekday rows is shown in
    // the program's language.
    return DateToStr(date) + QStringLiteral(" (") + ShownText(ShortDayName(date)) + QLatin1Char(')');
}

bool TYearbook::Build(const Diary &diary, TDateTime from, TDateTime to, const TYearbookProgress &progress)
{
    FFrom = DateOf(from);
    FTo = DateOf(to);
    FMonths.clear();
    // A file edited by hand may hold its days out of order; days of one date keep their order.
    QList<const TDayData *> days;
    for (const TDayData *day : diary.DayDataList())
        if (day->DateData() >= FFrom && day->DateData() < FTo + 1)
            days << day;
    std::stable_sort(days.begin(), days.end(), [](const TDayData *a, const TDayData *b) { return a->DateData() < b->DateData(); });
    if (days.isEmpty())
        throw EYearbookError(YearbookTr(QT_TRANSLATE_NOOP("TYearbook", "%1 から %2 までの日記はありません。")).arg(DateToStr(FFrom), DateToStr(FTo)));

    // Steps: each day, then each photo.
    int total = static_cast<int>(days.size());
    int done = 0;
    for (const TDayData *day : days) {
        // Progress is asked every 16 days, starting with the first; total grows later once the
        // photos are counted.
        if (progress && done % 16 == 0 && !progress(done, total))
            return false;
        ++done;
        const QDate date = DateTimeToQDate(day->DateData());
        // A new month starts whenever the year or month changes, which relies on the days being
        // sorted above.
        if (FMonths.isEmpty() || FMonths.last().Year != date.year() || FMonths.last().Month != date.month()) {
            TYearbookMonth month;
            month.Year = date.year();
            month.Month = date.month();
            FMonths << month;
        }
        TYearbookDay entry;
        entry.Date = day->DateData();
        entry.Weather = ShownText(day->Weather());
        entry.Memo = day->Memo();
        // Trailing blank memo lines are dropped; blank lines between text stay.
        while (!entry.Memo.isEmpty() && entry.Memo.last().trimmed().isEmpty())
            entry.Memo.removeLast();
        for (const TActData *act : *day->ActDataList()) {
            const TCategoryInfo *info = diary.CategoryInfo(act->Category());
            TYearbookAction action;
            action.Time = ActionTime(*act, info);
            action.Kind = ShownCategoryText(act->CategoryStr());
            action.Title = act->Title();
            action.Place = act->Place()->Title();
            action.Records = YearbookRecordText(*act, info);
            action.Memo = act->Memo();
            while (!action.Memo.isEmpty() && action.Memo.last().trimmed().isEmpty())
                action.Memo.removeLast();
            // Each link becomes a track, a photo entry whose picture is read later, or, for any
            // other kind with a title, a line of text; untitled other links are skipped.
            for (const TLinkData *link : *act->LinkDataList()) {
                if (const auto *gps = dynamic_cast<const TGpsFileLink *>(link)) {
                    action.Tracks << ReadTrack(*gps);
                } else if (const auto *image = dynamic_cast<const TImageFileLink *>(link)) {
                    TYearbookPhoto photo;
                    photo.Name = FileNameOnly(image->FileName());
                    photo.FileName = LinkFilePath(image->FileName());
                    action.Photos << photo;
                } else if (!link->Title().isEmpty()) {
                    action.Others << link->Title();
                }
            }
            entry.Actions << action;
        }
        FMonths.last().Days << entry;
    }
    for (TYearbookMonth &month : FMonths)
        month.Totals = MonthTotals(month, days, diary);

    // The photos, read once the lists stand still (the tasks point into them).
    std::vector<TPhotoTask> tasks;
    int dayIndex = 0;
    // Walks months, days and actions in the same order as the first pass, so dayIndex, actIndex
    // and photoIndex land on the entries made from the same day, action and image link.
    for (TYearbookMonth &month : FMonths)
        for (TYearbookDay &day : month.Days) {
            const TDayData *source = days[dayIndex++];
            int actIndex = 0;
            for (TYearbookAction &action : day.Actions) {
                const TActData *act = source->ActDataList()->Get(actIndex++);
                int photoIndex = 0;
                for (const TLinkData *link : *act->LinkDataList())
                    if (const auto *image = dynamic_cast<const TImageFileLink *>(link)) {
                        TPhotoTask task;
                        task.Photo = &action.Photos[photoIndex++];
                        task.Angle = image->RotateAngle();
                        // The view copy is only kept when its file exists at this point, so
                        // ReadPhoto falls back only to a copy that was present here.
                        if (!image->ViewFileName().isEmpty() && QFileInfo::exists(image->ViewFileName()))
                            task.ViewFile = image->ViewFileName();
                        tasks.push_back(task);
                    }
            }
        }
    total += static_cast<int>(tasks.size());
    if (!ReadPhotos(tasks, done, total, progress))
        return false;
    // A last report at full count; its answer no longer matters since everything has been read.
    if (progress)
        progress(total, total);
    return true;
}

QString TYearbook::PeriodText() const
{
    return DateToStr(FFrom) + QStringLiteral(" – ") + DateToStr(FTo);
}

int TYearbook::DayCount() const
{
    int count = 0;
    for (const TYearbookMonth &month : FMonths)
        count += static_cast<int>(month.Days.size());
    return count;
}

// Counts photo entries, those marked Missing included.
int TYearbook::PhotoCount() const
{
    int count = 0;
    for (const TYearbookMonth &month : FMonths)
        for (const TYearbookDay &day : month.Days)
            for (const TYearbookAction &action : day.Actions)
                count += static_cast<int>(action.Photos.size());
    return count;
}

int TYearbook::TrackCount() const
{
    int count = 0;
    for (const TYearbookMonth &month : FMonths)
        for (const TYearbookDay &day : month.Days)
            for (const TYearbookAction &action : day.Actions)
                count += static_cast<int>(action.Tracks.size());
    return count;
}
