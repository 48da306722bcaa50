/*
 * Builds synthetic tracks step by step. Each point copies the builder's current time and position
 * into a new TGpsData on the track's GpsList. Each segment moves the latitude north along a fixed
 * meridian and advances the time. LatitudeNorth finds the latitude at a given distance by
 * bisection on TGpsFile::CalcDistance.
 */
#include "track_builder.h"

TTrackBuilder::TTrackBuilder(TGpsFile &track, TDateTime start, Extended latitude, Extended longitude)
    : FTrack(track), FTime(start), FLatitude(latitude), FLongitude(longitude)
{
}

TTrackBuilder &TTrackBuilder::Start(Extended altitude)
{
    auto *p = new TGpsData;
    p->SetRecordTime(FTime);
    p->SetLatitude(FLatitude);
    p->SetLongitude(FLongitude);
    p->SetAltitude(altitude);
    FTrack.GpsList.Add(p);
    return *this;
}

TTrackBuilder &TTrackBuilder::Segment(Extended km, double minutes, Extended altitude)
{
    FLatitude = LatitudeNorth(FLatitude, FLongitude, km * 1000);
    // TDateTime counts days, so minutes are divided by 1440; a 3-minute segment adds 0.0020833
    // days.
    FTime += minutes / (24 * 60);
    return Start(altitude);
}

TTrackBuilder &TTrackBuilder::Speeds(std::initializer_list<double> kmPerHour)
{
    // One kilometre at v km/h takes 60 / v minutes, so 20 km/h gives a 3-minute segment.
    for (const double speed : kmPerHour)
        Segment(1, 60 / speed);
    return *this;
}

Extended LatitudeNorth(Extended latitude0, Extended longitude, Extended metres)
{
    // The search is bounded by latitude0 and latitude0 + 1, so a distance beyond one degree of
    // latitude returns about latitude0 + 1.
    Extended low = latitude0, high = latitude0 + 1;
    for (int i = 0; i < 200; ++i) {
        const Extended middle = (low + high) / 2;
        (TGpsFile::CalcDistance(latitude0, middle, longitude, longitude) < metres ? low : high) = middle;
    }
    return (low + high) / 2;
}
