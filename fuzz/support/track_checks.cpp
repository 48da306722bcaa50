#include "track_checks.h"

#include <QBuffer>
#include <cmath>

#include "media/gps_route.h"
#include "model/graph_info.h"
#include "support/fuzz_check.h"

namespace {
QByteArray Summary(const TGpsDataList &list)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    list.SaveToStream(buffer);
    return buffer.data();
}
}

void FuzzRangeFailure()
{
    FuzzFailure("a point outside the wanted part of the track", __FILE__, __LINE__);
}

void CheckTrack(const TGpsFile &track)
{
    const_cast<TGpsDataList &>(track.GpsList).CalcLimit();
    static_cast<void>(track.TotalDistance());
    const std::vector<int> route = MapRoutePoints(track, 10);
    FUZZ_CHECK(route.size() <= static_cast<size_t>(track.GpsList.Count()));
    // The altitude series holds every point that carries an altitude, and no other.
    size_t withAltitude = 0;
    for (int i = 0; i < track.GpsList.Count(); ++i) {
        const TGpsData *point = track.GpsList.Items(i);
        if (point->HasAltitude() && !std::isnan(static_cast<double>(point->Altitude())))
            ++withAltitude;
    }
    TSpeedGraphInfo info;
    info.SetLimitSpeed(30);
    for (TBottomAxisType axis : {baDistance, baTime, baTermHour, baTermMin}) {
        info.SetBottomAxisKind(axis);
        TSpeedGraphData graph;
        graph.Calc(track, info);
        FUZZ_CHECK(graph.Altitude.size() == withAltitude);
    }

    const QByteArray summary = Summary(track.GpsList);
    QBuffer buffer;
    buffer.setData(summary);
    buffer.open(QIODevice::ReadOnly);
    TGpsFile copy;
    copy.GpsList.LoadFromStream(buffer);
    FUZZ_CHECK(copy.GpsList.Count() == track.GpsList.Count());
    FUZZ_CHECK(Summary(copy.GpsList) == summary);
}
