/*
 * Loads, measures and turns pictures, makes unique file names, splits text and reads Exif fields
 * of photos. HEIF files go to their own reader, and every other picture goes through a Qt image
 * reader picked by the file's extension. Turning is done by one pixel mapping (TransformBitmap,
 * RotateBitmap) that copies whole pixels, so the picture keeps its format, colour table and
 * resolution. The Exif readers turn any std::exception into 0 or false instead of letting it
 * through.
 */
#include "file_utils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QUuid>
#include <cstring>
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "media/heif_picture.h"
#include "media/jpeg_exif.h"

namespace {
// The picture reader for a file name, or nullptr for a name of no picture kind.
const char *GraphicFormat(const QString &fileName)
{
    // JPEG is checked first and by IsJpegFile, not by the extension list below; the returned names
    // are Qt image reader formats.
    if (IsJpegFile(fileName))
        return "jpeg";
    if (HasFileExtension(fileName, {".gif"}))
        return "gif";
    if (HasFileExtension(fileName, {".png"}))
        return "png";
    if (HasFileExtension(fileName, {".bmp"}))
        return "bmp";
    if (HasFileExtension(fileName, {".ico"}))
        return "ico";
    if (HasFileExtension(fileName, {".webp"}))
        return "webp";
    if (HasFileExtension(fileName, {".tif", ".tiff"}))
        return "tiff";
    return nullptr;
}

// Writes the fill colour into one pixel of depth bits at column x of a scan line.
void FillPixel(uchar *line, int x, int depth, QImage::Format format, quint32 fill)
{
    switch (depth) {
    case 1: {
        // MonoLSB keeps the leftmost pixel in the lowest bit of each byte, and other 1-bit formats
        // keep it in the highest, so x = 3 is bit 3 or bit 4.
        const int shift = format == QImage::Format_MonoLSB ? (x & 7) : 7 - (x & 7);
        line[x >> 3] = uchar((line[x >> 3] & ~(1 << shift)) | ((fill & 1) << shift));
        break;
    }
    case 24: {
        // The colour holds red in its lowest byte; a blue-first picture takes it the other way round.
        uchar *p = line + x * 3;
        const bool bgr = format == QImage::Format_BGR888;
        p[0] = uchar(bgr ? fill >> 16 : fill);
        p[1] = uchar(fill >> 8);
        p[2] = uchar(bgr ? fill : fill >> 16);
        break;
    }
    // 8-, 16-, 32- and 64-bit pixels take the lowest bytes of the fill value; at most 8 bytes are
    // written, since the value is a quint64.
    default: {
        const int bytes = depth / 8;
        quint64 value = fill;
        std::memcpy(line + qint64(x) * bytes, &value, qMin(bytes, int(sizeof value)));
        break;
    }
    }
}

// Copies every destination pixel from the source pixel the mapping names; Bytes is the pixel
// size (0 for 1-bit pixels), fixed at compile time so that the copy is a plain move.
template <int Bytes, typename Mapping>
void TransformPixels(const QImage &source, QImage &dest, const Mapping &mapping, quint32 fillColor)
{
    const int depth = source.depth();
    const int sw = source.width(), sh = source.height();
    const QImage::Format format = source.format();
    const bool lsb = format == QImage::Format_MonoLSB;
    std::vector<const uchar *> lines(sh);
    for (int y = 0; y < sh; ++y)
        lines[y] = source.constScanLine(y);
    std::vector<uchar *> destLines(dest.height());
    for (int y = 0; y < dest.height(); ++y)
        destLines[y] = dest.scanLine(y);
    // Square tiles keep both pictures in the cache when the mapping runs across the source's
    // rows (a quarter turn); every pixel is still computed on its own.
    constexpr int Tile = 64;
    for (int ty = 0; ty < dest.height(); ty += Tile)
        for (int tx = 0; tx < dest.width(); tx += Tile)
            for (int y = ty; y < std::min(ty + Tile, dest.height()); ++y) {
                uchar *line = destLines[y];
                for (int x = tx; x < std::min(tx + Tile, dest.width()); ++x) {
                    int sx = 0, sy = 0;
                    mapping(x, y, sx, sy);
                    // A source point outside the picture gets the fill colour, so a mapping may
                    // reach past the edges.
                    if (sx < 0 || sx >= sw || sy < 0 || sy >= sh) {
                        FillPixel(line, x, depth, format, fillColor);
                    } else if constexpr (Bytes == 0) {
                        // The source bit is read with the same bit order FillPixel writes, so a
                        // 1-bit picture is copied bit by bit.
                        const int bit = (lines[sy][sx >> 3] >> (lsb ? (sx & 7) : 7 - (sx & 7))) & 1;
                        FillPixel(line, x, depth, format, quint32(bit));
                    } else {
                        std::memcpy(line + qint64(x) * Bytes, lines[sy] + qint64(sx) * Bytes, Bytes);
                    }
                }
            }
}

template <typename Mapping>
QImage Transform(const QImage &source, int width, int height, const Mapping &mapping, quint32 fillColor)
{
    // An empty source or a zero or negative size gives a null picture, and so does a failed
    // allocation below.
    if (source.isNull() || width <= 0 || height <= 0)
        return QImage();
    QImage dest(width, height, source.format());
    if (dest.isNull())
        return QImage();
    // The destination has the source's format, so palette pictures need the same colour table for
    // the copied indices to mean the same colours.
    dest.setColorTable(source.colorTable());
    dest.setDotsPerMeterX(source.dotsPerMeterX());
    dest.setDotsPerMeterY(source.dotsPerMeterY());
    switch (source.depth()) {
    case 1: TransformPixels<0>(source, dest, mapping, fillColor); break;
    case 8: TransformPixels<1>(source, dest, mapping, fillColor); break;
    case 16: TransformPixels<2>(source, dest, mapping, fillColor); break;
    case 24: TransformPixels<3>(source, dest, mapping, fillColor); break;
    case 32: TransformPixels<4>(source, dest, mapping, fillColor); break;
    case 64: TransformPixels<8>(source, dest, mapping, fillColor); break;
    case 128: TransformPixels<16>(source, dest, mapping, fillColor); break;
    default: return QImage(); // no picture format of the program has other pixel sizes
    }
    return dest;
}
}

bool IsShownPictureFile(const QString &fileName)
{
    // For HEIF, a readable size counts as a picture that can be shown; other kinds need a known
    // extension and a reader that accepts the file's contents.
    if (IsHeifFile(fileName))
        return ReadHeifPictureSize(fileName).isValid();
    const char *format = GraphicFormat(fileName);
    if (!format)
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QImageReader reader(&file, format);
    return reader.canRead();
}

QImage LoadGraphicFile(const QString &fileName)
{
    if (IsHeifFile(fileName))
        return LoadHeifPicture(fileName);
    const char *format = GraphicFormat(fileName);
    if (!format)
        return QImage();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    QImageReader reader(&file, format);
    // The link's own angle turns the picture; the file's orientation must not turn it twice.
    reader.setAutoTransform(false);
    QImage image = reader.read();
    if (image.isNull())
        throw EGraphicError(QStringLiteral("%1: %2").arg(fileName, reader.errorString()));
    return image;
}

QSize ReadPictureSize(const QString &fileName)
{
    if (IsHeifFile(fileName))
        return ReadHeifPictureSize(fileName);
    const char *format = GraphicFormat(fileName);
    if (!format)
        return QSize();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QSize();
    QImageReader reader(&file, format);
    reader.setAutoTransform(false);
    return reader.size();
}

// Maps a link angle in degrees to the turn that RotateBitmap takes: 90 gives 0, 180 gives 1, 270
// gives 2, and anything else gives -1.
int AngleToTurn(int angle)
{
    switch (angle) {
    case 90: return 0;
    case 180: return 1;
    case 270: return 2;
    default: return -1;
    }
}

bool LoadPictureFile(QImage &picture, const QString &fileName, int angle)
{
    const QImage graphic = LoadGraphicFile(fileName);
    // A picture that cannot be loaded still counts as success, leaving picture null; false comes
    // only from an angle that is not a quarter turn, and then picture is left as it was.
    if (graphic.isNull()) {
        picture = QImage();
        return true;
    }
    if (angle == 0) {
        picture = graphic;
        return true;
    }
    const int turn = AngleToTurn(angle);
    if (turn < 0)
        return false;
    picture = RotateBitmap(graphic, turn);
    return true;
}

QImage TransformBitmap(const QImage &source, int width, int height, const TBitmapMapping &mapping,
                       quint32 fillColor)
{
    return Transform(source, width, height, mapping, fillColor);
}

QImage RotateBitmap(const QImage &bitmap, int turn)
{
    const int w = bitmap.width(), h = bitmap.height();
    switch (turn) {
    case 0:
        // Quarter turn clockwise: width and height swap and dest (x, y) takes source (y, h-1-x).
        // With w = 4 and h = 3 the result is 3 by 4, and its top-left pixel is the source's
        // bottom-left (0, 2).
        return Transform(bitmap, h, w, [h](int x, int y, int &sx, int &sy) { sx = y; sy = h - 1 - x; }, 0);
    case 1:
        // Half turn: dest (x, y) takes source (w-1-x, h-1-y). Every mapping here stays inside the
        // source, so the fill colour 0 is never used.
        return Transform(bitmap, w, h, [w, h](int x, int y, int &sx, int &sy) { sx = w - 1 - x; sy = h - 1 - y; }, 0);
    case 2:
        // Quarter turn anticlockwise: dest (x, y) takes source (w-1-y, x), so dest (0, 0) is the
        // source's top-right (w-1, 0).
        return Transform(bitmap, h, w, [w](int x, int y, int &sx, int &sy) { sx = w - 1 - y; sy = x; }, 0);
    default:
        return QImage();
    }
}

QString MakeUniqueFileName(const QString &folder, const QString &extension)
{
    // An empty folder means the current folder; a separator is added only when the folder does not
    // already end with one.
    QString base = folder.isEmpty() ? QStringLiteral(".") : folder;
    if (!base.endsWith(QDir::separator()))
        base += QDir::separator();
    // New random names are tried until no file of that name exists; the name is the 128-bit UUID
    // as uppercase hex digits without braces.
    for (;;) {
        const QString name = base + QUuid::createUuid().toString(QUuid::Id128).toUpper() + extension;
        if (!QFileInfo::exists(name))
            return name;
    }
}

int SplitText(const QString &text, QChar delimiter, QStringList &fields)
{
    // Empty fields are kept: "a,,b" gives 3 fields, and empty text gives 1 empty field.
    fields = text.split(delimiter, Qt::KeepEmptyParts);
    return fields.size();
}

TDateTime GetJpegDateTime(const QString &fileName)
{
    try {
        TJpegExif exif;
        exif.SetFileName(fileName);
        return exif.DateTimeOriginal();
    } catch (const std::exception &) {
        return 0;
    }
}

int GetJpegOrientation(const QString &fileName)
{
    try {
        TJpegExif exif;
        exif.SetFileName(fileName);
        return exif.Orientation();
    } catch (const std::exception &) {
        return 0;
    }
}

bool GetJpegLatLong(const QString &fileName, double &latitude, double &longitude)
{
    double lat = 0, lon = 0;
    try {
        TJpegExif exif;
        exif.SetFileName(fileName);
        lat = exif.GpsLatitude();
        lon = exif.GpsLongitude();
    } catch (const std::exception &) {
        return false;
    }
    // Only a non-zero coordinate replaces the caller's value, and a coordinate of exactly 0 counts
    // as none. Reading throws are caught and give false with both values untouched.
    if (lat != 0)
        latitude = lat;
    if (lon != 0)
        longitude = lon;
    return lat != 0 || lon != 0;
}
