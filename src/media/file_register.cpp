#include "file_register.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <memory>

#include "media/fit_file.h"
#include "media/file_utils.h"
#include "media/gps_file.h"
#include "media/jpeg_exif.h"
#include "model/link_path.h"
#include "media/view_file.h"
#include "model/act_data.h"
#include "model/category.h"
#include "model/category_info.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "media/file_link.h"
#include "model/link_data.h"
#include <QCoreApplication>

namespace {

// The name the link keeps: absolute, so that it still leads to the file from any folder.
QString LinkFileName(const QString &fileName)
{
    return QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
}

// Kilometres rounded to one decimal the way they are shown, so the value reads as it was shown.
Extended RoundDistance(Extended km)
{
    return QString::number(static_cast<double>(km), 'f', 1).toDouble();
}

QString MessageOf(const std::exception &e)
{
    if (auto nuvik = dynamic_cast<const ENuvikError *>(&e))
        return nuvik->Message();
    return QString::fromLocal8Bit(e.what());
}

} // namespace

// ---- TRegisterSummary ----

QString TRegisterSummary::Text() const
{
    QString text = QCoreApplication::translate("TFileRegister", "登録 %1件、スキップ %2件").arg(Registered).arg(Skipped);
    if (Stopped)
        text += QCoreApplication::translate("TFileRegister", "（中止）");
    for (const TRegisterResult &r : Results) {
        if (r.IsRegistered() && r.Note.isEmpty())
            continue;
        text += QStringLiteral("\n") + r.FileName + QStringLiteral(": ") + r.Note;
    }
    return text;
}

// ---- TFileRegister ----

TFileRegister::TFileRegister(Diary &diary, const TFileRegisterOptions &options)
    : FDiary(diary), FOptions(options), FCategory(GetCategoryType(options.CategoryText))
{
    // A diary may name its files relative to its own folder; such a link still names the file
    // a new registration would link by its full path.
    for (TLinkData *link : diary.FileList())
        if (auto file = dynamic_cast<TFileLink *>(link))
            FLinkedFiles.insert(LinkFileName(LinkFilePath(file->FileName())));
}

TActData *TFileRegister::FindMarkedAction(const TDayData *day)
{
    for (TActData *act : *day->ActDataList())
        if (act->TempData() > 0)
            return act;
    return nullptr;
}

TRegisterStatus TFileRegister::Check(const QString &fileName, QString &note) const
{
    if (fileName.size() > MaxRegisterPathLength) {
        note = QCoreApplication::translate("TFileRegister", "パスが長すぎます（%1文字まで）").arg(MaxRegisterPathLength);
        return rsSkippedLongPath;
    }
    const QFileInfo info(fileName);
    if (!info.exists()) {
        note = QCoreApplication::translate("TFileRegister", "ファイルがありません");
        return rsSkippedMissing;
    }
    if (FLinkedFiles.contains(LinkFileName(fileName))) {
        note = QCoreApplication::translate("TFileRegister", "登録済みです");
        return rsSkippedLinked;
    }
    return rsRegistered;
}

TRegisterFileInfo TFileRegister::GetRegisterInfo(const QString &fileName) const
{
    TRegisterFileInfo info;
    info.IsJpeg = IsExifFile(fileName);
    info.IsGps = !info.IsJpeg && IsGpsFile(fileName);

    // A track is read whatever the destination: a timed action takes its end and distance.
    std::unique_ptr<TGpsFile> track;
    if (info.IsGps) {
        track = CreateGpsFile(fileName);
        try {
            track->SetFileName(fileName);
            info.HasTrack = track->GpsList.Count() > 0;
            const auto *fit = dynamic_cast<const TFitFile *>(track.get());
            if (!info.HasTrack && fit && fit->IsIndoor()) {
                // An indoor workout: no route, but its start, duration and distance as the
                // device summed them up, else as its records give them.
                // A device without a clock gives no start: the action then goes by the file's date.
                const TIndoorWorkout workout = IndoorWorkoutOf(*fit);
                if (workout.Start > 0 || workout.ElapsedSeconds > 0 || workout.DistanceKm > 0) {
                    info.HasTrack = true;
                    info.IsIndoor = true;
                    info.TrackStartDateTime = workout.Start;
                    info.IndoorSeconds = workout.ElapsedSeconds;
                    info.TrackDistance = RoundDistance(workout.DistanceKm);
                    info.Calories = workout.Calories;
                }
            }
            if (info.IsIndoor) {
                info.Note.clear();
            } else if (info.HasTrack) {
                info.TrackStartDateTime = track->FirstDateTime();
                info.TrackEndDateTime = track->EndDateTime();
                info.TrackDistance = RoundDistance(track->TotalDistance());
                // A device file cut short gives the track up to the cut, and says so.
                info.Note = track->Warning();
            } else {
                info.Note = track->Warning().isEmpty() ? QCoreApplication::translate("TFileRegister", "GPSデータがありません") : track->Warning();
            }
        } catch (const std::exception &e) {
            info.Note = QCoreApplication::translate("TFileRegister", "GPSファイルを読めません: ") + MessageOf(e);
        }
    }

    switch (FOptions.Destination) {
    case rdToday:
        info.Date = Today();
        return info;
    case rdSelectDate:
        info.Date = FOptions.SelectDate;
        return info;
    case rdFileDate:
        break;
    }

    const QFileInfo file(fileName);
    const QDateTime changed = file.lastModified();
    info.Date = changed.isValid() ? QDateTimeToDateTime(changed) : Today();

    if (FOptions.IsJpegDate && info.IsJpeg) {
        try {
            TJpegExif exif;
            exif.SetFileName(fileName);
            info.IsExifRead = true;
            info.Latitude = exif.GpsLatitude();
            info.Longitude = exif.GpsLongitude();
            // A photo without a shooting date keeps its file date rather than going to the
            // first day of the calendar.
            if (exif.DateTimeOriginal() > 0)
                info.Date = exif.DateTimeOriginal();
            else
                info.Note = QCoreApplication::translate("TFileRegister", "撮影日時がないためファイル更新日時で登録しました");
        } catch (const std::exception &) {
            info.Note = QCoreApplication::translate("TFileRegister", "Exif情報がないためファイル更新日時で登録しました");
        }
    }
    if (FOptions.IsGpsDate && info.IsGps && track) {
        const TDateTime first = info.HasTrack ? info.TrackStartDateTime : 0;
        if (first > 0)
            info.Date = first;
        else if (info.Note.isEmpty())
            info.Note = QCoreApplication::translate("TFileRegister", "GPS日時がないためファイル更新日時で登録しました");
        else
            info.Note += QCoreApplication::translate("TFileRegister", "（ファイル更新日時で登録しました）");
    }
    return info;
}

TRegisterResult TFileRegister::RegisterDroppedFile(const QString &fileName)
{
    TRegisterResult result;
    result.FileName = fileName;
    result.Status = Check(fileName, result.Note);
    if (!result.IsRegistered())
        return result;
    const TRegisterFileInfo info = GetRegisterInfo(fileName);
    return Register(fileName, info.Date, &info);
}

TRegisterResult TFileRegister::RegisterFoundFile(const QString &fileName, TDateTime fileDate)
{
    TRegisterResult result;
    result.FileName = fileName;
    result.Status = Check(fileName, result.Note);
    if (!result.IsRegistered())
        return result;
    return Register(fileName, fileDate, nullptr);
}

TRegisterResult TFileRegister::Register(const QString &fileName, TDateTime date, const TRegisterFileInfo *info)
{
    TRegisterResult result;
    result.FileName = fileName;
    result.Date = date;
    if (info)
        result.Note = info->Note;

    const int dayCount = FDiary.DayDataList().Count();
    TDayData *day = FDiary.FindOrAddDay(DateOf(date));
    result.Day = day;
    result.IsNewDay = FDiary.DayDataList().Count() != dayCount;
    FDates.append(DateOf(date));

    const QString linkName = LinkFileName(fileName);
    TFileLink *link = CreateFileLink(linkName);
    if (info)
        link->SetTempDate(date);

    TActData *act = FOptions.IsOneAct ? FindMarkedAction(day) : nullptr;
    if (act) {
        if (IsFileCountAct(act))
            act->RecordData()->SetData(act->RecordData()->Data() + 1);
    } else {
        act = CreateActData(FCategory);
        if (FCategory == ctUserCategory)
            act->SetUserCategory(FOptions.UserCategory);
        act->SetTempData(1);
        act->SetTitle(QFileInfo(linkName).fileName());
        FDiary.AddAction(day, act);
        TRecordData *record = act->RecordData();
        record->SetStartTime(TimeOf(date));
        // A file tells when, not how far or how long: a timed action starts at the file's time
        // and has no distance and no end of its own (the new record's 1 km and 01:00 would be
        // made up). A track gives both below.
        if (auto timed = dynamic_cast<TTimeAct *>(act)) {
            timed->TimeRecord()->SetEndTime(TimeOf(date));
            record->SetData(0);
        }
        // The kind's units, for the user category too: its settings are the user kind's.
        if (const TCategoryInfo *categoryInfo = FDiary.CategoryInfo(FCategory)) {
            const int n = std::min(record->Tani.size(), categoryInfo->Tani.size());
            for (int i = 0; i < n; ++i)
                record->Tani[i] = categoryInfo->Tani.at(i);
        }
        result.IsNewAct = true;
    }
    act->LinkDataList()->Add(link);
    FDiary.FileList().Add(link);
    FLinkedFiles.insert(linkName);
    FNewLinks.append(link);
    if (!FChangedActions.contains(act))
        FChangedActions.append(act);

    if (info) {
        if (info->IsExifRead && !FOptions.IsOneAct) {
            TPlace *place = act->Place();
            if (info->Latitude != 0 && place->Latitude() == 0)
                place->SetLatitude(info->Latitude);
            if (info->Longitude != 0 && place->Longitude() == 0)
                place->SetLongitude(info->Longitude);
        }
        if (info->HasTrack) {
            if (auto timed = dynamic_cast<TTimeAct *>(act)) {
                TTimeRecord *record = timed->TimeRecord();
                record->SetEndTime(TimeOf(info->IsIndoor ? date + info->IndoorSeconds / 86400 : info->TrackEndDateTime));
                // A track that joins the day's action adds its length; a new action's value is
                // the length alone, not the record's starting value plus it.
                if (FOptions.IsOneAct && !result.IsNewAct)
                    record->SetData(record->Data() + info->TrackDistance);
                else
                    record->SetData(info->TrackDistance);
            }
        }
    }

    result.Act = act;
    result.Link = link;
    return result;
}

void TFileRegister::Finish()
{
    FDiary.DayDataList().DateSort();
    QSet<TDateTime> done;
    for (TDateTime date : FDates) {
        if (done.contains(date))
            continue;
        done.insert(date);
        TDayData *day = FDiary.DayDataList().FindDate(date);
        if (!day)
            continue;
        day->ActDataList()->DateSort();
        if (FOptions.IsOneAct)
            for (TActData *act : *day->ActDataList())
                act->LinkDataList()->DateSort();
    }
}

// ---- runs ----

namespace {

void Count(TRegisterSummary &summary, TRegisterResult result)
{
    if (result.IsRegistered()) {
        ++summary.Registered;
        summary.NewLinks.append(result.Link);
        if (!summary.ChangedActions.contains(result.Act))
            summary.ChangedActions.append(result.Act);
    } else {
        ++summary.Skipped;
    }
    summary.Results.append(std::move(result));
}

} // namespace

TRegisterSummary RegisterDroppedFiles(Diary &diary, const QStringList &fileNames, const TFileRegisterOptions &options,
                                      const TRegisterProgress &progress)
{
    TRegisterSummary summary;
    TFileRegister fileRegister(diary, options);
    for (int i = 0; i < fileNames.size(); ++i) {
        if (progress && !progress(i, fileNames.size(), fileNames.at(i))) {
            summary.Stopped = true;
            break;
        }
        TRegisterResult result = fileRegister.RegisterDroppedFile(fileNames.at(i));
        if (result.IsRegistered())
            summary.LastDate = result.Date;
        Count(summary, std::move(result));
    }
    fileRegister.Finish();
    return summary;
}

TRegisterSummary RegisterFoundFiles(Diary &diary, const QList<TFoundFile> &files, const TFileRegisterOptions &options,
                                    const TRegisterProgress &progress)
{
    TRegisterSummary summary;
    TFileRegister fileRegister(diary, options);
    for (int i = 0; i < files.size(); ++i) {
        const TFoundFile &file = files.at(i);
        if (progress && !progress(i, files.size(), file.FileName)) {
            summary.Stopped = true;
            break;
        }
        TRegisterResult result = fileRegister.RegisterFoundFile(file.FileName, file.FileDate);
        if (result.IsRegistered())
            summary.LastDate = result.Date;
        Count(summary, std::move(result));
    }
    fileRegister.Finish();
    return summary;
}

namespace {

// "*" and "?" are the only wildcards; brackets and every other character stand for themselves,
// so a name such as "photo[1].jpg" is its own pattern. "*.*" is every name, dot or none.
QRegularExpression FilePatternExpression(const QString &pattern)
{
    if (pattern == QLatin1String("*.*"))
        return QRegularExpression(QStringLiteral(".*"), QRegularExpression::DotMatchesEverythingOption);
    QString rx;
    for (const QChar ch : pattern) {
        if (ch == QLatin1Char('*'))
            rx += QStringLiteral(".*");
        else if (ch == QLatin1Char('?'))
            rx += QLatin1Char('.');
        else
            rx += QRegularExpression::escape(QString(ch));
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(rx),
                              QRegularExpression::CaseInsensitiveOption |
                                  QRegularExpression::DotMatchesEverythingOption);
}

} // namespace

bool MatchesFilePattern(const QString &fileName, const QString &pattern)
{
    return FilePatternExpression(pattern).match(fileName).hasMatch();
}

namespace {

struct TScan
{
    bool WithSubFolders = false;
    QList<QRegularExpression> Patterns;
    TDateTime StartDate = 0;
    TDateTime EndDate = 0;
    const TScanProgress *Progress = nullptr;
    QSet<QString> Seen;
    QList<TFoundFile> Found;
    bool Stopped = false;

    bool Matches(const QString &name) const
    {
        if (Patterns.isEmpty())
            return true;
        for (const QRegularExpression &re : Patterns)
            if (re.match(name).hasMatch())
                return true;
        return false;
    }

    // Depth first: a sub-folder is scanned where it comes in the folder's name order.
    void ScanFolder(const QString &folder)
    {
        if (Stopped)
            return;
        if (*Progress && !(*Progress)(folder)) {
            Stopped = true;
            return;
        }
        const QDir dir(folder);
        const QFileInfoList entries =
            dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                              QDir::Name);
        for (const QFileInfo &entry : entries) {
            if (Stopped)
                return;
            if (entry.isDir()) {
                // A link to a folder is followed like the folder, but never twice round a loop.
                if (WithSubFolders && !Seen.contains(entry.canonicalFilePath())) {
                    Seen.insert(entry.canonicalFilePath());
                    ScanFolder(entry.absoluteFilePath());
                }
                continue;
            }
            const TDateTime changed = QDateTimeToDateTime(entry.lastModified());
            const TDateTime day = DateOf(changed);
            if (day < StartDate || day > EndDate || !Matches(entry.fileName()))
                continue;
            const QString key = entry.canonicalFilePath().isEmpty() ? entry.absoluteFilePath()
                                                                     : entry.canonicalFilePath();
            if (Seen.contains(key))
                continue;
            Seen.insert(key);
            Found.append({QDir::cleanPath(entry.absoluteFilePath()), changed});
        }
    }
};

} // namespace

QList<TFoundFile> FindUpdatedFiles(const QStringList &folders, bool withSubFolders, const QStringList &patterns,
                                   TDateTime startDate, TDateTime endDate, const TScanProgress &progress,
                                   bool *stopped)
{
    TScan scan;
    scan.WithSubFolders = withSubFolders;
    for (const QString &pattern : patterns)
        scan.Patterns.append(FilePatternExpression(pattern));
    scan.StartDate = DateOf(std::min(startDate, endDate));
    scan.EndDate = DateOf(std::max(startDate, endDate));
    scan.Progress = &progress;
    for (const QString &folder : folders) {
        const QFileInfo info(folder);
        if (!info.isDir())
            continue;
        if (scan.Seen.contains(info.canonicalFilePath()))
            continue;
        scan.Seen.insert(info.canonicalFilePath());
        scan.ScanFolder(info.absoluteFilePath());
        if (scan.Stopped)
            break;
    }
    // Day by day; within a day the scan order stays.
    std::stable_sort(scan.Found.begin(), scan.Found.end(), [](const TFoundFile &a, const TFoundFile &b) {
        return DateOf(a.FileDate) < DateOf(b.FileDate);
    });
    if (stopped)
        *stopped = scan.Stopped;
    return scan.Found;
}

namespace {

// A name that is not one of the program's own view files counts as none.
bool HasViewFile(const TLinkData *link)
{
    return !OwnViewFileName(link).isEmpty();
}

bool CanHaveViewFile(const TLinkData *link)
{
    return dynamic_cast<const TImageFileLink *>(link) || dynamic_cast<const TGpsFileLink *>(link) ||
           dynamic_cast<const TThingLink *>(link);
}

} // namespace

int MakeRegisteredViewFiles(const TRegisterSummary &summary, int maxWidth, int maxHeight, const QString &folder,
                            const std::function<bool(int done, int total)> &progress)
{
    QList<TLinkData *> links;
    for (TActData *act : summary.ChangedActions)
        for (TLinkData *link : *act->LinkDataList())
            if (CanHaveViewFile(link) && !HasViewFile(link) && !links.contains(link))
                links.append(link);
    if (links.isEmpty())
        return 0;
    QDir().mkpath(folder);
    bool failed = false;
    try {
        MakeViewFiles(links, maxWidth, maxHeight, folder, progress);
    } catch (const std::exception &) {
        failed = true;
    }
    if (failed) {
        // One file that cannot be read stops the shared run; the others still get theirs, one
        // by one, and a failed one reads its linked file when shown.
        for (int i = 0; i < links.size(); ++i) {
            if (progress && !progress(i, links.size()))
                break;
            TLinkData *link = links.at(i);
            if (HasViewFile(link))
                continue;
            try {
                if (dynamic_cast<TGpsFileLink *>(link))
                    MakeGpsViewFile(link, folder);
                else
                    MakeImageViewFile(link, maxWidth, maxHeight, folder);
            } catch (const std::exception &) {
            }
        }
    }
    return static_cast<int>(std::count_if(links.cbegin(), links.cend(), HasViewFile));
}
