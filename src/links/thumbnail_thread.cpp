/*
 * Makes link thumbnails off the GUI thread. MakeThumbnailJob turns each link into a TThumbnailJob
 * holding paths, angle and kind. TThumbnailThread runs the jobs in order, making any wanted view
 * file, drawing an icon image and appending each result under FMutex. The window collects finished
 * results with TakeResults after ResultsReady. A process-wide counter tracks started threads until
 * their run ends.
 */
#include "links/thumbnail_thread.h"

#include <QFileInfo>
#include <QMutexLocker>
#include <algorithm>
#include <atomic>

#include "media/file_utils.h"
#include "model/link_path.h"
#include "media/view_file.h"
#include "model/link_data.h"

namespace {
// Raised in Start and lowered at the end of run, shared by every thread.
std::atomic<int> RunningCount{0};

bool FileExists(const QString &fileName)
{
    return !fileName.isEmpty() && QFileInfo(fileName).isFile();
}

// A picture reduced to what an image of the given size can show in either orientation; null
// when the file gives none, is missing or cannot be decoded.
QImage LoadThumbnailPicture(const QString &fileName, QSize imageSize)
{
    if (!FileExists(fileName))
        return QImage();
    // A 120x90 image asks for a picture that fits 120x120, so the picture fits whether it is drawn
    // upright or turned.
    const int side = std::max(imageSize.width(), imageSize.height());
    try {
        return LoadFittedPicture(fileName, side, side);
    } catch (const ENuvikError &) {
        return QImage();
    }
}
}

TThumbnailJob MakeThumbnailJob(const TLinkData *link, bool isMakeViewFile, const QImage &glyph)
{
    TThumbnailJob job;
    if (auto image = dynamic_cast<const TImageFileLink *>(link)) {
        job.Kind = TThumbnailJob::tkPicture;
        job.FileName = LinkFilePath(image->FileName());
        job.ViewFileName = OwnViewFileName(image);
        job.Angle = image->RotateAngle();
        job.Glyph = glyph;
    } else if (auto thing = dynamic_cast<const TThingLink *>(link)) {
        job.Kind = dynamic_cast<const TPersonLink *>(link) ? TThumbnailJob::tkPerson : TThumbnailJob::tkThing;
        job.FileName = LinkFilePath(thing->PhotoFileName());
        job.ViewFileName = OwnViewFileName(thing);
        job.Angle = thing->PhotoRotate();
    } else if (auto file = dynamic_cast<const TFileLink *>(link)) {
        job.Kind = TThumbnailJob::tkFile;
        job.FileName = LinkFilePath(file->FileName());
        job.Glyph = glyph;
        if (auto gps = dynamic_cast<const TGpsFileLink *>(link)) {
            job.IsGps = true;
            job.ViewFileName = OwnViewFileName(gps);
        }
    }
    // Plain file links never get a view file; GPS file links and links with pictures can.
    const bool canHaveViewFile = job.Kind != TThumbnailJob::tkFile || job.IsGps;
    job.IsMakeViewFile = isMakeViewFile && canHaveViewFile;
    return job;
}

TThumbnailThread::TThumbnailThread(const QList<TThumbnailJob> &jobs, QSize imageSize, const QString &folder,
                                   QObject *parent)
    : QThread(parent), FJobs(jobs), FImageSize(imageSize), FFolder(folder)
{
}

TThumbnailThread::~TThumbnailThread()
{
    requestInterruption();
    // The loop checks for interruption only between jobs, so this waits for the current job to
    // end.
    wait();
}

void TThumbnailThread::Start()
{
    // Raised before the thread starts, so IsRunning is already true when Start returns.
    ++RunningCount;
    start(QThread::LowPriority);
}

bool TThumbnailThread::IsRunning()
{
    return RunningCount > 0;
}

QList<TThumbnailResult> TThumbnailThread::TakeResults()
{
    const QMutexLocker lock(&FMutex);
    QList<TThumbnailResult> results;
    // The swap empties FResults under the lock, so the next append finds an empty list and signals
    // again.
    results.swap(FResults);
    return results;
}

void TThumbnailThread::run()
{
    for (int i = 0; i < FJobs.size() && !isInterruptionRequested(); ++i) {
        TThumbnailResult result = MakeResult(i, FJobs[i]);
        bool first;
        {
            const QMutexLocker lock(&FMutex);
            first = FResults.isEmpty();
            FResults.append(std::move(result));
        }
        // One wake-up per batch: the window takes everything that is waiting at once.
        if (first)
            emit ResultsReady();
    }
    // Also reached after an interruption, since the loop simply ends.
    --RunningCount;
}

QString TThumbnailThread::MakeViewFile(const TThumbnailJob &job) const
{
    // Nothing is written when view files are not wanted, there is no folder, the view file already
    // exists or the linked file is missing.
    if (!job.IsMakeViewFile || FFolder.isEmpty() || FileExists(job.ViewFileName) || !FileExists(job.FileName))
        return QString();
    // A file that cannot be read gets no view file; the image shows what is known of it.
    try {
        if (job.IsGps)
            return WriteGpsViewFile(job.FileName, FFolder);
        return WriteImageViewFile(job.FileName, FImageSize.width(), FImageSize.height(), FFolder);
    } catch (const std::exception &) {
        return QString();
    }
}

TThumbnailResult TThumbnailThread::MakeResult(int index, const TThumbnailJob &job) const
{
    TThumbnailResult result;
    result.Index = index;
    result.ViewFileName = MakeViewFile(job);
    result.Image = NewIconImage(FImageSize.width(), FImageSize.height());

    if (job.Kind == TThumbnailJob::tkFile) {
        // Plain files get only the kind icon, never a picture.
        DrawFileKindIcon(result.Image, job.Glyph);
        return result;
    }

    // The view file where there is one, else the linked file itself.
    QImage picture;
    // A view file written for this job comes first, then the link's existing view file, then the
    // linked file itself.
    const QString viewFile = !result.ViewFileName.isEmpty() ? result.ViewFileName : job.ViewFileName;
    if (FileExists(viewFile))
        picture = LoadThumbnailPicture(viewFile, FImageSize);
    if (picture.isNull())
        picture = LoadThumbnailPicture(job.FileName, FImageSize);

    switch (job.Kind) {
    case TThumbnailJob::tkPicture:
        // A picture that is missing or cannot be read shows as a file of its kind.
        if (picture.isNull())
            DrawFileKindIcon(result.Image, job.Glyph);
        else
            AddGraphic(result.Image, picture, job.Angle);
        break;
    case TThumbnailJob::tkPerson:
        // Person and thing icons are drawn even when the picture is null; those functions receive
        // it as it is.
        AddPersonIcon(result.Image, picture, job.Angle);
        break;
    case TThumbnailJob::tkThing:
        AddThingIcon(result.Image, picture, job.Angle);
        break;
    case TThumbnailJob::tkFile:
        break;
    }
    return result;
}
