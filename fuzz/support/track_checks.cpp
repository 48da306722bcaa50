/*
 * Runs a track through the calculations the windows make and stops the fuzz run when a result
 * breaks a rule. The limits and total distance are computed, the map's route points must not
 * outnumber the GPS points, and each bottom axis's altitude series must stay parallel and index
 * drawable points. The GPS list is written to bytes with Summary, read into a fresh list, and must
 * give the same count and the same bytes.
 */
#include "track_checks.h"

#include <QBuffer>

#include "media/fit_file.h"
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
    // The track comes in const, so the limits are computed by casting const away.
    const_cast<TGpsDataList &>(track.GpsList).CalcLimit();
    static_cast<void>(track.TotalDistance());
    const std::vector<int> route = MapRoutePoints(track, 10);
    FUZZ_CHECK(route.size() <= static_cast<size_t>(track.GpsList.Count()));
    // An indoor workout is drawn from its records, which have no positions.
    const auto *fit = dynamic_cast<const TFitFile *>(&track);
    // An indoor FIT file with no GPS points draws from its indoor points, so graph indices are
    // checked against that count instead.
    const int drawable = fit && fit->IsIndoor() && track.GpsList.Count() == 0 ? fit->IndoorPoints.Count()
                                                                              : track.GpsList.Count();
    TSpeedGraphInfo info;
    info.SetLimitSpeed(30);
    for (TBottomAxisType axis : {baDistance, baTime, baTermHour, baTermMin}) {
        info.SetBottomAxisKind(axis);
        TSpeedGraphData graph;
        graph.Calc(track, info);
        // Points without the value draw nothing; each drawn value names a point of the track.
        FUZZ_CHECK(graph.Altitude.size() == graph.AltitudeX.size());
        FUZZ_CHECK(graph.Altitude.size() == graph.AltitudePoint.size());
        for (const int point : graph.AltitudePoint)
            FUZZ_CHECK(point >= 0 && point < drawable);
    }

    const QByteArray summary = Summary(track.GpsList);
    QBuffer buffer;
    buffer.setData(summary);
    buffer.open(QIODevice::ReadOnly);
    TGpsFile copy;
    copy.GpsList.LoadFromStream(buffer);
    FUZZ_CHECK(copy.GpsList.Count() == track.GpsList.Count());
    // Comparing bytes rather than counts alone checks every field the summary stores.
    FUZZ_CHECK(Summary(copy.GpsList) == summary);
}
