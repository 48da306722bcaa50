/*
 * Classifies files by the ending of their names. Each Is function lists its own extensions, and
 * the grouped tests combine the others.
 */
#include "model/file_kind.h"

#include <initializer_list>

bool HasFileExtension(const QString &fileName, std::initializer_list<const char *> extensions)
{
    // The dot is part of each extension, so "photo.JPG" matches ".jpg" but a name ending in "xjpg"
    // does not.
    for (const char *ext : extensions)
        if (fileName.endsWith(QLatin1String(ext), Qt::CaseInsensitive))
            return true;
    return false;
}

bool IsJpegFile(const QString &fileName) { return HasFileExtension(fileName, {".jpg", ".jpeg", ".jpe"}); }
bool IsHeifFile(const QString &fileName) { return HasFileExtension(fileName, {".heic", ".heif", ".hif"}); }
bool IsExifFile(const QString &fileName) { return IsJpegFile(fileName) || IsHeifFile(fileName); }
bool IsImageFile(const QString &fileName)
{
    // HEIF names count as pictures as well as Exif photos.
    return HasFileExtension(fileName, {".gif", ".png", ".bmp", ".ico", ".webp", ".tif", ".tiff"})
           || IsJpegFile(fileName) || IsHeifFile(fileName);
}
// Any name ending in ".log" counts as NMEA, and so also as a GPS file.
bool IsNmeaFile(const QString &fileName) { return HasFileExtension(fileName, {".nma", ".nmea", ".log"}); }
bool IsKmlFile(const QString &fileName) { return HasFileExtension(fileName, {".kml"}); }
bool IsGpxFile(const QString &fileName) { return HasFileExtension(fileName, {".gpx"}); }
bool IsFitFile(const QString &fileName) { return HasFileExtension(fileName, {".fit"}); }
bool IsTcxFile(const QString &fileName) { return HasFileExtension(fileName, {".tcx"}); }
bool IsGpsFile(const QString &fileName)
{
    return IsGpxFile(fileName) || IsKmlFile(fileName) || IsNmeaFile(fileName) || IsFitFile(fileName)
           || IsTcxFile(fileName);
}
