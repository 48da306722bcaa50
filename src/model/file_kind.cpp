#include "model/file_kind.h"

#include <initializer_list>

namespace {
bool FileKindHasExtension(const QString &fileName, std::initializer_list<const char *> extensions)
{
    for (const char *ext : extensions)
        if (fileName.endsWith(QLatin1String(ext), Qt::CaseInsensitive))
            return true;
    return false;
}
}

bool IsJpegFile(const QString &fileName) { return FileKindHasExtension(fileName, {".jpg", ".jpeg", ".jpe"}); }
bool IsHeifFile(const QString &fileName) { return FileKindHasExtension(fileName, {".heic", ".heif", ".hif"}); }
bool IsExifFile(const QString &fileName) { return IsJpegFile(fileName) || IsHeifFile(fileName); }
bool IsImageFile(const QString &fileName)
{
    return FileKindHasExtension(fileName, {".gif", ".png", ".bmp", ".ico", ".webp", ".tif", ".tiff"})
           || IsJpegFile(fileName) || IsHeifFile(fileName);
}
bool IsNmeaFile(const QString &fileName) { return FileKindHasExtension(fileName, {".nma", ".nmea", ".log"}); }
bool IsKmlFile(const QString &fileName) { return FileKindHasExtension(fileName, {".kml"}); }
bool IsGpxFile(const QString &fileName) { return FileKindHasExtension(fileName, {".gpx"}); }
bool IsFitFile(const QString &fileName) { return FileKindHasExtension(fileName, {".fit"}); }
bool IsTcxFile(const QString &fileName) { return FileKindHasExtension(fileName, {".tcx"}); }
bool IsGpsFile(const QString &fileName)
{
    return IsGpxFile(fileName) || IsKmlFile(fileName) || IsNmeaFile(fileName) || IsFitFile(fileName)
           || IsTcxFile(fileName);
}
