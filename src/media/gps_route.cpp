#include "gps_route.h"

#include <QFileInfo>
#include <algorithm>
#include <numeric>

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

std::unique_ptr<TGpsFile> ReadGpsTrack(const TGpsTrackSource &source)
{
    if (!source.SummaryFile.isEmpty() && QFileInfo::exists(source.SummaryFile)) {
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

void TSpeedGraphData::Calc(const TGpsFile &track, const TSpeedGraphInfo &info)
{
    Clear();
    const int count = track.GpsList.Count();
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
    for (int i = 0; i < count; ++i) {
        const TGpsData *point = track.GpsList.Items(i);
        const Extended d = track.GetDistance(i);
        const Extended t = track.GetTime(i);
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
        if (speedSeries && !(limit != 0 && speed > limit)) {
            SpeedX.push_back(x);
            Speed.push_back(static_cast<double>(speed));
            SpeedPoint.push_back(i);
        }
        if (altitudeSeries) {
            AltitudeX.push_back(x);
            Altitude.push_back(static_cast<double>(point->Altitude()));
            AltitudePoint.push_back(i);
        }
    }
    SortSeries(SpeedX, Speed, SpeedPoint);
    SortSeries(AltitudeX, Altitude, AltitudePoint);
    if (info.IsAverageSpeed()) {
        const Extended duration = (static_cast<Extended>(track.EndDateTime()) - track.FirstDateTime()) * 24;
        if (duration != 0) {
            // The running distance is the track's total distance; no second pass.
            HasAverageSpeed = true;
            AverageSpeed = distance / duration;
        }
    }
}
