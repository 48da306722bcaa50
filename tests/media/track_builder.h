#pragma once
// Builds tracks of known segment lengths and durations for the route and speed graph tests:
// each segment runs north along one meridian, so its length is exact to the metre.
#include "media/gps_file.h"

class TTrackBuilder
{
public:
    explicit TTrackBuilder(TGpsFile &track, TDateTime start = 45000.25, Extended latitude = 35,
                           Extended longitude = 139);
    // Adds the first point (altitude in metres).
    TTrackBuilder &Start(Extended altitude = 0);
    // Adds a point the given kilometres and minutes after the last one.
    TTrackBuilder &Segment(Extended km, double minutes, Extended altitude = 0);
    // Segments of 1 km at the given speeds (km/h).
    TTrackBuilder &Speeds(std::initializer_list<double> kmPerHour);

private:
    TGpsFile &FTrack;
    TDateTime FTime;
    Extended FLatitude;
    Extended FLongitude;
};

// The latitude north of latitude0 on the meridian that lies the given metres away.
Extended LatitudeNorth(Extended latitude0, Extended longitude, Extended metres);
