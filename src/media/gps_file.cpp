/*
 * Implements the shared part of every track reader. A name set through SetFileName triggers the
 * virtual Load of the derived reader, which calls BeginLoad to clear the points, widen an empty
 * range and fix one UTC offset for the file. Distance and time per step come from consecutive
 * points of GpsList. The time zone used for local time lives in mutex-guarded statics shared by
 * every reader and thread, so tests can fix it with SetTimeZone.
 */
#include "gps_file.h"

#include <QDateTime>
#include <QFile>
#include <cmath>
#include <limits>
#include <mutex>

#include "media/file_utils.h"
#include "media/fit_file.h"
#include "media/gpx_file.h"
#include "media/kml_file.h"
#include "media/nmea_file.h"
#include "media/tcx_file.h"
#include <QCoreApplication>

namespace {
std::mutex ZoneMutex;
bool ZoneFixed = false;
QTimeZone FixedZone;

constexpr Extended Pi = 3.141592653589793238462643383279502884L;
}

TGpsFile::~TGpsFile()
{
    ClearPoints();
}

void TGpsFile::SetFileName(const QString &value)
{
    FFileName = value;
    // Load is virtual, so the derived reader's Load runs here and replaces the points.
    Load();
}

void TGpsFile::Load() {}

void TGpsFile::LoadFromData(const QByteArray &) {}

void TGpsFile::BeginLoad()
{
    ClearPoints();
    FWarning.clear();
    // The widened bounds are written back, so after a load StartPos and EndPos return -1 and the
    // largest double, not 0.
    if (FStartPos == 0 && FEndPos == 0) {
        FStartPos = -1;
        FEndPos = std::numeric_limits<double>::max();
    }
    // Taken once, so every point of a file shifts by the same offset, even if the zone's offset
    // changes during the load.
    FUtcOffset = UtcOffsetDays();
}

QByteArray TGpsFile::ReadFileData() const
{
    QFile file(FFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFileOpenError(QCoreApplication::translate("TGpsFile", "ファイル %1 を開けません。%2").arg(FFileName, file.errorString()));
    return file.readAll();
}

TDateTime TGpsFile::FirstDateTime() const
{
    return GpsList.Count() == 0 ? 0 : GpsList.Items(0)->RecordTime();
}

TDateTime TGpsFile::EndDateTime() const
{
    return GpsList.Count() == 0 ? 0 : GpsList.Items(GpsList.Count() - 1)->RecordTime();
}

Extended TGpsFile::TotalDistance() const
{
    Extended sum = 0;
    for (int i = 1; i < GpsList.Count(); ++i) {
        const TGpsData *a = GpsList.Items(i - 1);
        const TGpsData *b = GpsList.Items(i);
        // CalcDistance gives metres, so the sum is divided by 1000 for kilometres.
        sum += CalcDistance(a->Latitude(), b->Latitude(), a->Longitude(), b->Longitude());
    }
    return sum / 1000;
}

Extended TGpsFile::GetDistance(int index) const
{
    if (index == 0)
        return 0;
    const TGpsData *a = GpsList.Items(index - 1);
    const TGpsData *b = GpsList.Items(index);
    return CalcDistance(a->Latitude(), b->Latitude(), a->Longitude(), b->Longitude()) / 1000;
}

Extended TGpsFile::GetTime(int index) const
{
    if (index == 0)
        return 0;
    // Times are days. The cast happens before subtracting so the difference keeps extended
    // precision. For example, 0.5 days apart gives 12 hours.
    return (static_cast<Extended>(GpsList.Items(index)->RecordTime())
            - GpsList.Items(index - 1)->RecordTime()) * 24;
}

Extended TGpsFile::CalcDistance(Extended latitude1, Extended latitude2, Extended longitude1,
                                Extended longitude2)
{
    const Extended e2 = 0.00669437999019758L;
    const Extended phi1 = latitude1 * Pi / 180;
    const Extended phi2 = latitude2 * Pi / 180;
    const Extended lambda1 = longitude1 * Pi / 180;
    const Extended lambda2 = longitude2 * Pi / 180;
    const Extended dPhi = phi1 - phi2;
    const Extended dLambda = lambda1 - lambda2;
    // m and n are the meridian and prime-vertical radii of curvature at the mean latitude, in
    // metres. At the equator w is 1, so one degree of latitude gives 6335439.33 * 0.0174533, about
    // 110574 metres.
    const Extended phiM = (phi1 + phi2) / 2;
    const Extended sinM = std::sin(phiM);
    const Extended w = std::sqrt(1 - e2 * sinM * sinM);
    const Extended m = 6335439.32729246L / (w * w * w);
    const Extended n = 6378137.0L / w;
    const Extended x = dPhi * m;
    const Extended y = dLambda * n * std::cos(phiM);
    return std::sqrt(x * x + y * y);
}

double TGpsFile::UtcOffsetDays()
{
    QTimeZone zone;
    {
        std::lock_guard<std::mutex> lock(ZoneMutex);
        // Only the zone is copied under the lock, and the offset is worked out after it is
        // released. An offset of +9 hours is 32400 / 86400 = 0.375 days.
        zone = ZoneFixed ? FixedZone : QTimeZone::systemTimeZone();
    }
    return zone.offsetFromUtc(QDateTime::currentDateTimeUtc()) / 86400.0;
}

TDateTime TGpsFile::UtcToLocal(TDateTime time)
{
    return time + UtcOffsetDays();
}

void TGpsFile::SetTimeZone(const QTimeZone &zone)
{
    std::lock_guard<std::mutex> lock(ZoneMutex);
    ZoneFixed = true;
    FixedZone = zone;
}

void TGpsFile::ResetTimeZone()
{
    std::lock_guard<std::mutex> lock(ZoneMutex);
    ZoneFixed = false;
    FixedZone = QTimeZone();
}

std::unique_ptr<TGpsFile> CreateGpsFile(const QString &fileName)
{
    // The first test that matches wins. A name that no test accepts gives nullptr.
    if (IsNmeaFile(fileName))
        return std::make_unique<TNmeaFile>();
    if (IsGpxFile(fileName))
        return std::make_unique<TGpxFile>();
    if (IsKmlFile(fileName))
        return std::make_unique<TKmlFile>();
    if (IsFitFile(fileName))
        return std::make_unique<TFitFile>();
    if (IsTcxFile(fileName))
        return std::make_unique<TTcxFile>();
    return nullptr;
}
