/*
 * Carries out the diary-wide link tools: replacing part of file link paths, copying JPEG positions
 * into actions, and making or deleting view files. ActionLinks supplies the link lists by walking
 * days, then actions, then links. The last three tools count into a TLinkToolResult. They call the
 * optional progress callback before each item and stop when it returns false.
 */
#include "link_tools.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <set>

#include "media/file_utils.h"
#include "model/link_path.h"
#include "media/view_file.h"
#include "model/day_data.h"
#include "model/errors.h"
#include "model/link_data.h"

namespace {
// A link held by several actions is appended once per action.
template <typename Test>
QList<TLinkData *> ActionLinks(const TDayDataList &days, Test test)
{
    QList<TLinkData *> links;
    for (TDayData *day : days)
        for (TActData *act : *day->ActDataList())
            for (TLinkData *link : *act->LinkDataList())
                if (test(link))
                    links.append(link);
    return links;
}

// The file a view file is made from: the picture, the thing's photo or the track log.
QString ViewFileSource(const TLinkData *link)
{
    // File links are tested before thing links. Either name goes through LinkFilePath, so a
    // relative name is resolved against the base folder. Any other link gives an empty string.
    if (auto file = dynamic_cast<const TFileLink *>(link))
        return LinkFilePath(file->FileName());
    if (auto thing = dynamic_cast<const TThingLink *>(link))
        return LinkFilePath(thing->PhotoFileName());
    return QString();
}

bool IsReadableFile(const QString &fileName)
{
    const QFileInfo info(fileName);
    return info.isFile() && info.isReadable();
}

// A picture whose header cannot be read would stop the whole batch with its error; it is
// passed over like a missing file instead.
bool IsReadablePicture(const QString &fileName)
{
    // Only files that IsImageFile accepts get a header check; all other sources pass.
    if (!IsImageFile(fileName))
        return true;
    return ReadPictureSize(fileName).isValid();
}
}

bool ReplacedFileLinkPath(const QString &fileName, const QString &source, const QString &dest, QString &result)
{
    if (source.isEmpty())
        return false;
    // Example: "Old/a.jpg" with source "old" and dest "New" gives "New/a.jpg"; a second "old"
    // later in the path stays as it is.
    const int at = fileName.indexOf(source, 0, Qt::CaseInsensitive);
    if (at < 0)
        return false;
    result = fileName;
    result.replace(at, source.size(), dest);
    return true;
}

bool IsFileLinkPath(const QString &fileName)
{
    if (fileName.trimmed().isEmpty())
        return false;
    // Examples: "", "  ", "pics/" and "pics/.." are refused. "pics/a.jpg" passes unless it
    // resolves to an existing folder.
    if (fileName.endsWith(QLatin1Char('/')) || fileName.endsWith(QLatin1Char('\\')))
        return false;
    const QString last = fileName.mid(fileName.lastIndexOf(QLatin1Char('/')) + 1);
    if (last == QLatin1String(".") || last == QLatin1String(".."))
        return false;
    return !QFileInfo(LinkFilePath(fileName)).isDir();
}

TPathReplacePlan PlanFileLinkPathReplacement(const TLinkDataList &fileList, const QString &source,
                                             const QString &dest)
{
    TPathReplacePlan plan;
    for (TLinkData *link : fileList) {
        auto file = dynamic_cast<TFileLink *>(link);
        QString name;
        if (!file || !ReplacedFileLinkPath(file->FileName(), source, dest, name))
            continue;
        ++plan.Count;
        if (!IsFileLinkPath(name))
            plan.Refused.append(file->FileName());
    }
    return plan;
}

int ReplaceFileLinkPaths(const TLinkDataList &fileList, const QString &source, const QString &dest)
{
    // Planning first makes the change all or nothing: one refused path throws before any link is
    // touched.
    const TPathReplacePlan plan = PlanFileLinkPathReplacement(fileList, source, dest);
    if (!plan.Refused.isEmpty())
        throw ENuvikError(QCoreApplication::translate("TLinkTools", "置換すると %1 個のリンクのファイル名がなくなります（%2 など）")
                              .arg(plan.Refused.size())
                              .arg(plan.Refused.first()));
    int changed = 0;
    for (TLinkData *link : fileList) {
        auto file = dynamic_cast<TFileLink *>(link);
        QString name;
        if (!file || !ReplacedFileLinkPath(file->FileName(), source, dest, name))
            continue;
        file->SetFileName(name);
        ++changed;
    }
    return changed;
}

QList<TLinkData *> ImageFileLinks(const TDayDataList &days)
{
    return ActionLinks(days, [](const TLinkData *link) { return dynamic_cast<const TImageFileLink *>(link); });
}

QList<TLinkData *> ViewFileSourceLinks(const TDayDataList &days)
{
    return ActionLinks(days, [](const TLinkData *link) {
        return dynamic_cast<const TImageFileLink *>(link) || dynamic_cast<const TThingLink *>(link) ||
               dynamic_cast<const TGpsFileLink *>(link);
    });
}

QList<TLinkData *> ViewFileLinks(const TDayDataList &days)
{
    return ActionLinks(days, [](const TLinkData *link) {
        return dynamic_cast<const TViewFileLink *>(link) || dynamic_cast<const TThingLink *>(link);
    });
}

TLinkToolResult CopyJpegPositions(TDayDataList &days, const TLinkToolProgress &progress)
{
    TLinkToolResult result;
    // Total counts a shared image link once per action, which matches the loop below.
    result.Total = ImageFileLinks(days).size();
    int position = 0;
    for (TDayData *day : days)
        for (TActData *act : *day->ActDataList()) {
            QList<TImageFileLink *> photos;
            for (TLinkData *link : *act->LinkDataList())
                if (auto image = dynamic_cast<TImageFileLink *>(link))
                    photos.append(image);
            for (TImageFileLink *photo : photos) {
                const QString path = LinkFilePath(photo->FileName());
                if (progress && !progress(position, result.Total, path)) {
                    result.Stopped = true;
                    return result;
                }
                ++position;
                if (!IsReadableFile(path)) {
                    ++result.Skipped;
                    continue;
                }
                double latitude = 0, longitude = 0;
                // A readable photo without a position counts as neither Done nor Skipped, and the
                // action's next photo is tried.
                if (GetJpegLatLong(path, latitude, longitude)) {
                    act->Place()->SetLatitude(latitude);
                    act->Place()->SetLongitude(longitude);
                    ++result.Done;
                    // The first photo with a position decides; the action's other photos are
                    // passed over.
                    position += photos.size() - 1 - photos.indexOf(photo);
                    break;
                }
            }
        }
    if (progress)
        progress(position, result.Total, QString());
    return result;
}

TLinkToolResult MakeAllViewFiles(const TDayDataList &days, int maxWidth, int maxHeight, const QString &folder,
                                 const TLinkToolProgress &progress)
{
    TLinkToolResult result;
    if (!QDir().mkpath(folder))
        throw ENuvikError(QCoreApplication::translate("TLinkTools", "フォルダ %1 を作成できません").arg(folder));

    // Each link once, in diary order; a link with a missing or unreadable file is passed over
    // and keeps whatever view file it had.
    QList<TLinkData *> links;
    QStringList sources;
    std::set<TLinkData *> seen;
    for (TLinkData *link : ViewFileSourceLinks(days)) {
        // The set removes duplicates by pointer, so a link shared by two actions counts once in
        // Total and gets one view file.
        if (!seen.insert(link).second)
            continue;
        ++result.Total;
        const QString source = ViewFileSource(link);
        if (source.isEmpty())
            continue; // a thing without a photo has nothing to reduce
        if (!IsReadableFile(source) || !IsReadablePicture(source)) {
            ++result.Skipped;
            continue;
        }
        links.append(link);
        sources.append(source);
    }

    // The links left out of the batch (no source or skipped) are reported as done first. Example:
    // with Total 10 and 3 passed, batch step 2 of 7 is reported as 5 of 10.
    const int passed = result.Total - links.size();
    TViewFileProgress batchProgress;
    if (progress)
        batchProgress = [&](int done, int total) {
            const QString current = done < total ? sources.at(done) : QString();
            if (progress(passed + done, result.Total, current))
                return true;
            // A false answer once the whole batch is done is not counted as a stop.
            if (done < total)
                result.Stopped = true;
            return false;
        };
    QList<TLinkData *> failed;
    result.Done = MakeViewFiles(links, maxWidth, maxHeight, folder, batchProgress, &failed);
    result.Skipped += failed.size();
    return result;
}

TLinkToolResult DeleteAllViewFiles(const TDayDataList &days, const TLinkToolProgress &progress)
{
    TLinkToolResult result;
    // Unlike MakeAllViewFiles, this list keeps duplicates, so a link held by two actions is
    // visited twice.
    const QList<TLinkData *> links = ViewFileLinks(days);
    result.Total = links.size();
    for (int i = 0; i < links.size(); ++i) {
        // Only the program's own view files are deleted; another name is only forgotten.
        const QString name = OwnViewFileName(links[i]);
        if (progress && !progress(i, result.Total, name)) {
            result.Stopped = true;
            return result;
        }
        // Done counts only links that got a name back. DeleteLinkViewFile runs for every link
        // either way.
        if (!name.isEmpty())
            ++result.Done;
        DeleteLinkViewFile(links[i]);
    }
    if (progress)
        progress(result.Total, result.Total, QString());
    return result;
}
