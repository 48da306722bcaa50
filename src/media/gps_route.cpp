#include "gps_route.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "media/fit_file.h"

#include "model/link_path.h"
#include "model/link_data.h"

std::unique_ptr<TGpsFile> ReadGpsLinkTrack(const TGpsFileLink &link)
{
    return ReadGpsTrack(GpsTrackSource(link));
}

TGpsTrackSource GpsTrackSource(const TGpsFileLink &link)
{
    TGpsTrackSource source;
    source.SummaryFile = link.ViewFileName();
    // A name relative to the diary is found beside it.
    source.FileName = LinkFilePath(link.FileName());
    source.StartPos = link.StartPos();
    source.EndPos = link.EndPos();
    return source;
}

namespace {
// Files whose points may carry sensor values (heart rate and the like) that the summary leaves
// out: these are read themselves while they are there. NMEA logs carry none and can be large.
bool CarriesSensors(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return suffix == QLatin1String("fit") || suffix == QLatin1String("tcx") || suffix == QLatin1String("gpx")
           || suffix == QLatin1String("kml");
}
}

std::unique_ptr<TGpsFile> ReadGpsTrack(const TGpsTrackSource &source)
{
    const bool preferFile = CarriesSensors(source.FileName) && QFileInfo(source.FileName).isFile();
    if (!preferFile && !source.SummaryFile.isEmpty() && QFileInfo::exists(source.SummaryFile)) {
        // The summary holds the whole track; the link's range is cut afterwards.
        auto track = std::make_unique<TGpsFile>();
        track->GpsList.LoadFromFile(source.SummaryFile);
        track->GpsList.SetTerm(source.StartPos, source.EndPos);
        return track;
    }
    std::unique_ptr<TGpsFile> reader = CreateGpsFile(source.FileName);
    if (!reader)
        return nullptr;
    reader->SetStartPos(source.StartPos);
    reader->SetEndPos(source.EndPos);
    reader->SetFileName(source.FileName);
    return reader;
}

Extended SegmentSpeed(const TGpsFile &track, int index)
{
    const Extended hours = track.GetTime(index);
    return hours == 0 ? 0 : track.GetDistance(index) / hours;
}

std::vector<int> MapRoutePoints(const TGpsFile &track, Extended limitSpeed)
{
    const int count = track.GpsList.Count();
    std::vector<int> points;
    points.reserve(count);
    if (limitSpeed <= 0) {
        for (int i = 0; i < count; ++i)
            points.push_back(i);
        return points;
    }
    // fast[k]: the segment ending at point k is faster than the limit. Each segment is
    // measured once, though three points look at it.
    std::vector<char> fast(count + 1, 0);
    for (int k = 1; k < count; ++k)
        fast[k] = SegmentSpeed(track, k) > limitSpeed;
    for (int i = 0; i < count; ++i) {
        const bool edge = i == 0 || i == count - 1;
        if (edge || !(fast[i] || fast[i + 1] || fast[i - 1]))
            points.push_back(i);
    }
    return points;
}

namespace {
// Puts a series into ascending X when it is not, keeping the order of equal X values.
void SortSeries(std::vector<double> &x, std::vector<double> &y, std::vector<int> &point)
{
    if (std::is_sorted(x.begin(), x.end()))
        return;
    std::vector<std::size_t> order(x.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&x](std::size_t a, std::size_t b) { return x[a] < x[b]; });
    std::vector<double> sx(x.size()), sy(y.size());
    std::vector<int> sp(point.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        sx[i] = x[order[i]];
        sy[i] = y[order[i]];
        sp[i] = point[order[i]];
    }
    x.swap(sx);
    y.swap(sy);
    point.swap(sp);
}
}

void TSpeedGraphData::Clear()
{
    SpeedX.clear();
    Speed.clear();
    SpeedPoint.clear();
    AltitudeX.clear();
    Altitude.clear();
    AltitudePoint.clear();
    HasAverageSpeed = false;
    AverageSpeed = 0;
}

namespace {
// The value of a sensor channel at a point; NaN when the point has none.
double ChannelValue(const TGpsData &point, TSpeedChannel channel)
{
    switch (channel) {
    case scAltitude: return point.HasAltitude() ? static_cast<double>(point.Altitude()) : NAN;
    case scHeartRate: return point.HeartRate();
    case scCadence: return point.Cadence();
    case scPower: return point.Power();
    case scTemperature: return point.Temperature();
    case scSpeed: break;
    }
    return NAN;
}
}

void TSpeedGraphData::Calc(const TGpsFile &track, const TSpeedGraphInfo &info)
{
    Clear();
    // An indoor workout has no positions: its records and the distances its device measured.
    const auto *fit = dynamic_cast<const TFitFile *>(&track);
    const bool indoor = fit && fit->IsIndoor() && track.GpsList.Count() == 0;
    const TGpsDataList &points = indoor ? fit->IndoorPoints : track.GpsList;
    const int count = points.Count();
    const bool speedSeries = info.IsSpeedSeries();
    const bool altitudeSeries = info.IsAltitudeSeries();
    const Extended limit = info.LimitSpeed();
    if (speedSeries) {
        SpeedX.reserve(count);
        Speed.reserve(count);
        SpeedPoint.reserve(count);
    }
    if (altitudeSeries) {
        AltitudeX.reserve(count);
        Altitude.reserve(count);
        AltitudePoint.reserve(count);
    }
    Extended distance = 0;
    Extended hours = 0;
    double lastIndoorDistance = 0;
    for (int i = 0; i < count; ++i) {
        const TGpsData *point = points.Items(i);
        Extended d = 0;
        Extended t = 0;
        if (indoor) {
            const double metres = fit->IndoorDistances[static_cast<size_t>(i)];
            if (metres >= 0) {
                d = std::max(0.0, metres - lastIndoorDistance) / 1000;
                lastIndoorDistance = std::max(lastIndoorDistance, metres);
            }
            if (i > 0 && point->RecordTime() != 0 && points.Items(i - 1)->RecordTime() != 0)
                t = (static_cast<Extended>(point->RecordTime()) - points.Items(i - 1)->RecordTime()) * 24;
        } else {
            d = track.GetDistance(i);
            t = track.GetTime(i);
        }
        distance += d;
        hours += t;
        double x = 0;
        switch (info.BottomAxisKind()) {
        case baTime:
            x = point->RecordTime();
            break;
        case baTermHour:
            x = static_cast<double>(hours);
            break;
        case baTermMin:
            x = static_cast<double>(hours * 60);
            break;
        case baDistance:
            x = static_cast<double>(distance);
            break;
        }
        const Extended speed = t != 0 ? d / t : 0;
        // A point exactly at the limit is drawn.
        const bool speedShown = !(limit != 0 && speed > limit);
        if (speedSeries) {
            const double value = LeftChannel == scSpeed ? (speedShown ? static_cast<double>(speed) : NAN)
                                                        : ChannelValue(*point, LeftChannel);
            if (!std::isnan(value)) {
                SpeedX.push_back(x);
                Speed.push_back(value);
                SpeedPoint.push_back(i);
            }
        }
        if (altitudeSeries) {
            // A point without the value draws nothing (an altitude of 0 would be sea level).
            const double value = RightChannel == scSpeed ? (speedShown ? static_cast<double>(speed) : NAN)
                                                         : ChannelValue(*point, RightChannel);
            if (!std::isnan(value)) {
                AltitudeX.push_back(x);
                Altitude.push_back(value);
                AltitudePoint.push_back(i);
            }
        }
    }
    SortSeries(SpeedX, Speed, SpeedPoint);
    SortSeries(AltitudeX, Altitude, AltitudePoint);
    if (info.IsAverageSpeed()) {
        const Extended duration = count < 2 ? 0 : (static_cast<Extended>(points.Items(count - 1)->RecordTime()) - points.Items(0)->RecordTime()) * 24;
        if (duration != 0) {
            // The running distance is the track's total distance; no second pass.
            HasAverageSpeed = true;
            AverageSpeed = distance / duration;
        }
    }
}
