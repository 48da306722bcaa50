#include "view_file.h"

#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QImageWriter>
#include <QMimeDatabase>
#include <QPainter>
#include <QPixmap>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <cmath>
#include <exception>
#include <memory>
#include <set>
#include <vector>

#include "media/file_utils.h"
#include "media/gps_file.h"
#include "media/heif_picture.h"
#include "model/link_path.h"
#include "model/link_data.h"
#include <QCoreApplication>

namespace {
const QColor SkyBlue(0xA6, 0xCA, 0xF0);

int RoundHalfEven(double value)
{
    return static_cast<int>(std::nearbyint(value)); // the default rounding mode is to even
}

// The picture file of a link that can have a picture view file; empty for other links.
QString PictureSource(const TLinkData *link)
{
    if (auto image = dynamic_cast<const TImageFileLink *>(link))
        return LinkFilePath(image->FileName());
    if (auto thing = dynamic_cast<const TThingLink *>(link))
        return LinkFilePath(thing->PhotoFileName());
    return QString();
}

// Reads the whole track (the windows cut it to the link's range when they read it) and
// writes its summary.
void SaveWholeTrack(TGpsFile &reader, const QString &sourceFileName, const QString &name)
{
    reader.SetStartPos(0);
    reader.SetEndPos(0);
    reader.SetFileName(sourceFileName);
    reader.GpsList.SaveToFile(name);
}

// The box for the picture: turned a quarter, a picture fills H wide and W high.
QSize FitForAngle(const QImage &picture, int width, int height, int angle)
{
    if (angle == 90 || angle == 270)
        std::swap(width, height);
    return FitPictureSize(picture.width(), picture.height(), width, height);
}

void DrawCentred(QImage &image, const QImage &picture, int angle)
{
    QSize size = FitForAngle(picture, image.width(), image.height(), angle);
    QImage drawn = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const int turn = AngleToTurn(angle);
    if (angle >= 1 && turn >= 0) {
        drawn = RotateBitmap(drawn, turn);
        size = drawn.size();
    }
    QPainter painter(&image);
    painter.drawImage((image.width() - size.width()) / 2, (image.height() - size.height()) / 2, drawn);
}
}

void SetViewFile(TLinkData *link, const QString &name)
{
    if (auto view = dynamic_cast<TViewFileLink *>(link)) {
        view->DeleteViewFile();
        view->SetViewFileName(name);
    } else if (auto thing = dynamic_cast<TThingLink *>(link)) {
        thing->DeleteViewFile();
        thing->SetViewFileName(name);
    }
}

QString OwnViewFileName(const TLinkData *link)
{
    const QString name = ViewFileOf(link);
    return IsOwnViewFile(name) ? name : QString();
}

QSize FitPictureSize(int width, int height, int maxWidth, int maxHeight)
{
    if (width <= 0 || height <= 0)
        return QSize(std::max(maxWidth, 1), std::max(maxHeight, 1));
    const double a = static_cast<double>(width) / height;
    int w = maxWidth;
    int h = RoundHalfEven(maxWidth / a);
    if (maxHeight < h) {
        h = maxHeight;
        w = RoundHalfEven(maxHeight * a);
    }
    // A very long picture still gives one row or column rather than an empty file.
    return QSize(std::max(w, 1), std::max(h, 1));
}

QImage LoadFittedPicture(const QString &fileName, int maxWidth, int maxHeight)
{
    if (IsHeifFile(fileName)) {
        // A thumbnail the photo carries serves when it is large enough: no full decode.
        const QImage picture = LoadHeifPicture(fileName, QSize(maxWidth, maxHeight));
        if (picture.isNull())
            return picture;
        return picture.scaled(FitPictureSize(picture.width(), picture.height(), maxWidth, maxHeight),
                              Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (!IsJpegFile(fileName)) {
        const QImage picture = LoadGraphicFile(fileName);
        if (picture.isNull())
            return picture;
        return picture.scaled(FitPictureSize(picture.width(), picture.height(), maxWidth, maxHeight),
                              Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }

    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    QImageReader reader(&file, "jpeg");
    // The link's angle turns the picture when it is shown, never the file's orientation.
    reader.setAutoTransform(false);
    const QSize full = reader.size();
    if (!full.isValid())
        throw EGraphicError(QStringLiteral("%1: %2").arg(fileName, reader.errorString()));
    const QSize target = FitPictureSize(full.width(), full.height(), maxWidth, maxHeight);
    // libjpeg can decode at 1/2, 1/4 or 1/8 of the size: take the strongest reduction that is
    // still at least the target size, and scale the rest smoothly below.
    int denominator = 1;
    while (denominator < 8 && full.width() / (denominator * 2) >= target.width()
           && full.height() / (denominator * 2) >= target.height())
        denominator *= 2;
    if (denominator > 1) {
        // Below quality 50 the reader reduces while decoding instead of scaling afterwards.
        reader.setQuality(49);
        reader.setScaledSize(QSize(full.width() / denominator, full.height() / denominator));
    }
    QImage picture = reader.read();
    if (picture.isNull())
        throw EGraphicError(QStringLiteral("%1: %2").arg(fileName, reader.errorString()));
    if (picture.size() != target)
        picture = picture.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return picture;
}

QString WriteGpsViewFile(const QString &sourceFileName, const QString &folder)
{
    std::unique_ptr<TGpsFile> reader = CreateGpsFile(sourceFileName);
    if (!reader)
        return QString();
    const QString name = MakeUniqueFileName(folder, QStringLiteral(".gps"));
    SaveWholeTrack(*reader, sourceFileName, name);
    return name;
}

QString WriteImageViewFile(const QString &sourceFileName, int maxWidth, int maxHeight,
                           const QString &folder)
{
    QImage picture = LoadFittedPicture(sourceFileName, maxWidth, maxHeight);
    if (picture.isNull())
        return QString();
    if (picture.hasAlphaChannel()) {
        // Transparent parts come out white, as on a page, not black.
        QImage opaque(picture.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        QPainter(&opaque).drawImage(0, 0, picture);
        picture = opaque;
    }
    const QString name = MakeUniqueFileName(folder, QStringLiteral(".jpg"));
    QImageWriter writer(name, "jpeg");
    writer.setQuality(90);
    writer.setOptimizedWrite(false);
    writer.setProgressiveScanWrite(false);
    if (!writer.write(picture)) {
        const QString error = writer.errorString();
        QFile::remove(name);
        throw ENuvikError(QCoreApplication::translate("TViewFile", "%1 を保存できません。%2").arg(name, error));
    }
    return name;
}

void MakeImageViewFile(TLinkData *link, int maxWidth, int maxHeight, const QString &folder)
{
    const QString source = PictureSource(link);
    if (source.isEmpty() || !QFileInfo::exists(source))
        return;
    // The new file is written before the old one goes, so a failure loses no view file.
    const QString name = WriteImageViewFile(source, maxWidth, maxHeight, folder);
    if (!name.isEmpty())
        SetViewFile(link, name);
}

void MakeGpsViewFile(TLinkData *link, const QString &folder)
{
    auto gps = dynamic_cast<TGpsFileLink *>(link);
    if (!gps)
        return;
    const QString source = LinkFilePath(gps->FileName());
    if (source.isEmpty() || !QFileInfo::exists(source))
        return;
    std::unique_ptr<TGpsFile> reader = CreateGpsFile(source);
    if (!reader)
        return;
    gps->DeleteViewFile();
    const QString name = MakeUniqueFileName(folder, QStringLiteral(".gps"));
    gps->SetViewFileName(name);
    SaveWholeTrack(*reader, source, name);
}

int MakeViewFiles(const QList<TLinkData *> &links, int maxWidth, int maxHeight, const QString &folder,
                  const TViewFileProgress &progress, QList<TLinkData *> *failedLinks)
{
    struct TJob
    {
        TLinkData *Link = nullptr;
        QString Source;
        bool IsGps = false;
        QString Result;
        std::exception_ptr Error;
    };

    std::vector<TJob> jobs;
    std::set<TLinkData *> seen;
    for (TLinkData *link : links) {
        if (!seen.insert(link).second)
            continue;
        TJob job;
        job.Link = link;
        if (auto gps = dynamic_cast<TGpsFileLink *>(link)) {
            job.Source = LinkFilePath(gps->FileName());
            job.IsGps = true;
        } else {
            job.Source = PictureSource(link);
            if (!dynamic_cast<TImageFileLink *>(link) && !dynamic_cast<TThingLink *>(link))
                continue;
        }
        jobs.push_back(job);
    }

    const int total = static_cast<int>(jobs.size());
    const int workers = std::max(1, QThread::idealThreadCount());
    std::atomic<int> done{0};
    std::atomic<bool> failed{false};
    QSemaphore finished; // one release per job that ended
    QThreadPool pool;
    pool.setMaxThreadCount(workers);
    // Jobs start one at a time, each only after the caller said to go on, and no more than the
    // pool runs at once: a stop leaves every link whose job had not started untouched, also in
    // a batch that is over in a few milliseconds.
    bool stop = false;
    int started = 0;
    int running = 0;
    while (running > 0 || (!stop && started < total)) {
        if (failed)
            stop = true;
        if (!stop && started < total && running < workers) {
            if (progress && !progress(done, total)) {
                stop = true;
                continue;
            }
            TJob &job = jobs[static_cast<size_t>(started++)];
            ++running;
            const bool goOn = failedLinks != nullptr;
            pool.start([&job, &done, &failed, &finished, maxWidth, maxHeight, folder, goOn] {
                try {
                    if (!job.Source.isEmpty() && QFileInfo::exists(job.Source))
                        job.Result = job.IsGps ? WriteGpsViewFile(job.Source, folder)
                                               : WriteImageViewFile(job.Source, maxWidth, maxHeight, folder);
                } catch (...) {
                    job.Error = std::current_exception();
                    if (!goOn)
                        failed = true;
                }
                ++done;
                finished.release();
            });
            continue;
        }
        // Every worker busy, or nothing more to start: wait for a job to end, asking now and
        // then so the window stays responsive and a stop is seen.
        if (finished.tryAcquire(1, 50))
            --running;
        else if (progress && !progress(done, total))
            stop = true;
    }
    if (progress)
        progress(done, total);

    int made = 0;
    std::exception_ptr firstError;
    for (TJob &job : jobs) {
        if (!job.Result.isEmpty()) {
            SetViewFile(job.Link, job.Result);
            ++made;
        }
        if (job.Error && failedLinks)
            failedLinks->append(job.Link);
        else if (job.Error && !firstError)
            firstError = job.Error;
    }
    if (firstError)
        std::rethrow_exception(firstError);
    return made;
}

// ---------------------------------------------------------------------------------------------

QImage NewIconImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

void AddGraphic(QImage &image, const QImage &picture, int angle)
{
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(QPen(Qt::black, 0));
        painter.drawRect(0, 0, image.width() - 1, image.height() - 1);
        return;
    }
    DrawCentred(image, picture, angle);
}

void AddPersonIcon(QImage &image, const QImage &picture, int angle)
{
    if (!picture.isNull()) {
        AddGraphic(image, picture, angle);
        return;
    }
    const int width = image.width(), height = image.height();
    const int d = std::min(static_cast<int>(width * 0.8), static_cast<int>(height * 0.8));
    const int body = static_cast<int>(d * 0.8);
    const int face = static_cast<int>(d * 0.6);
    const int faceLeft = (width - face) / 2;
    const int bodyLeft = (width - body) / 2;
    const int r = static_cast<int>(face * 0.9 + body / 2.0);
    const int faceTop = (height - r) / 2;
    const int bodyTop = faceTop + static_cast<int>(face * 0.9);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(SkyBlue);
    painter.setBrush(SkyBlue);
    painter.drawEllipse(QRectF(faceLeft, faceTop, face, face));
    // The body is the upper half of a disc.
    painter.setClipRect(QRectF(bodyLeft - 1, bodyTop - 1, body + 2, body / 2.0 + 1));
    painter.drawEllipse(QRectF(bodyLeft, bodyTop, body, body));
}

void AddThingIcon(QImage &image, const QImage &picture, int angle)
{
    if (!picture.isNull()) {
        AddGraphic(image, picture, angle);
        return;
    }
    const int w = static_cast<int>(image.width() * 0.7);
    const int h = static_cast<int>(image.height() * 0.7);
    QPainter painter(&image);
    painter.fillRect((image.width() - w) / 2, (image.height() - h) / 2, w, h, SkyBlue);
}

void DrawFileIcon(QImage &image)
{
    const int w = static_cast<int>(image.width() * 0.8);
    const int h = static_cast<int>(image.height() * 0.8);
    const int left = (image.width() - w) / 2;
    const int top = (image.height() - h) / 2;
    const int right = left + w - 1;
    const int bottom = top + h - 1;
    const int c = static_cast<int>(0.23 * std::min(w, h));
    QPainter painter(&image);
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 0));
    const QPoint outline[] = {{left, top},          {left, bottom}, {right, bottom},
                              {right, top + c},     {right - c, top}, {left, top}};
    painter.drawPolyline(outline, 6);
    const QPoint fold[] = {{right - c, top}, {right - c, top + c}, {right, top + c}};
    painter.drawPolyline(fold, 3);
}

QImage FileKindGlyph(const QString &fileName, int maxSize)
{
    // The icon of the file's kind, known by its extension alone; the file is not opened. The
    // desktop knows ".fit" as an astronomer's picture (FITS) and ".tcx" not at all: the tracks
    // of watches show as tracks, with the icon of GPX files.
    const QMimeDatabase database;
    const QMimeType mime = IsFitFile(fileName) || IsTcxFile(fileName)
                               ? database.mimeTypeForName(QStringLiteral("application/gpx+xml"))
                               : database.mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    if (!mime.isValid() || mime.isDefault())
        return QImage();
    QIcon icon = QIcon::fromTheme(mime.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(mime.genericIconName());
    if (icon.isNull())
        return QImage();
    const int size = 32 > maxSize ? 16 : 32;
    return icon.pixmap(size, size).toImage();
}

void DrawFileKindIcon(QImage &image, const QImage &glyph)
{
    DrawFileIcon(image);
    if (glyph.isNull())
        return;
    QPainter painter(&image);
    painter.drawImage(std::max(0, (image.width() - glyph.width()) / 2),
                      std::max(0, (image.height() - glyph.height()) / 2), glyph);
}

void AddFileIcon(QImage &image, const QString &fileName)
{
    DrawFileKindIcon(image, FileKindGlyph(fileName, std::min(image.width(), image.height())));
}
