#include "file_utils.h"

#include <initializer_list>

namespace {
bool HasExtension(const QString &fileName, std::initializer_list<const char *> extensions)
{
    for (const char *ext : extensions)
        if (fileName.endsWith(QLatin1String(ext), Qt::CaseInsensitive))
            return true;
    return false;
}
}

bool IsJpegFile(const QString &fileName) { return HasExtension(fileName, {".jpg", ".jpeg", ".jpe"}); }
bool IsImageFile(const QString &fileName)
{
    return HasExtension(fileName, {".gif", ".png", ".bmp", ".ico"}) || IsJpegFile(fileName);
}
bool IsNmeaFile(const QString &fileName) { return HasExtension(fileName, {".nma", ".nmea", ".log"}); }
bool IsKmlFile(const QString &fileName) { return HasExtension(fileName, {".kml"}); }
bool IsGpxFile(const QString &fileName) { return HasExtension(fileName, {".gpx"}); }
bool IsGpsFile(const QString &fileName)
{
    return IsGpxFile(fileName) || IsKmlFile(fileName) || IsNmeaFile(fileName);
}

// The Exif reader is not in yet: photos give no date, turn or position for now.
TDateTime GetJpegDateTime(const QString &) { return 0; }
int GetJpegOrientation(const QString &) { return 0; }
bool GetJpegLatLong(const QString &, double &, double &) { return false; }
