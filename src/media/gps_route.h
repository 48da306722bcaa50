#pragma once
// The track of a GPS link as the map and the speed graph draw it: its points within the
// link's range, the points the map's route line keeps, and the speed and altitude series of
// the speed graph.
#include <QString>
#include <memory>
#include <vector>

#include "media/gps_file.h"
#include "model/graph_info.h"

class TGpsFileLink;

// The points of the link's track within its range. The track summary (view file) is read
// when it exists, else the linked file with the reader of its kind. No reader for the file's
// kind gives none; a file that cannot be read raises the reader's error.
std::unique_ptr<TGpsFile> ReadGpsLinkTrack(const TGpsFileLink &link);

// What reading a link's track takes from the link: taken where the link lives (the window's
// thread), the reading may then run on a worker while the link changes or goes.
struct TGpsTrackSource
{
    QString SummaryFile;
    QString FileName; // with the diary's folder for a name without one
    TDateTime StartPos = 0;
    TDateTime EndPos = 0;
};
TGpsTrackSource GpsTrackSource(const TGpsFileLink &link);
// ReadGpsLinkTrack on what was taken from the link.
std::unique_ptr<TGpsFile> ReadGpsTrack(const TGpsTrackSource &source);

// Speed in km/h of the segment that ends at point index (0 for the first point and for a
// segment without time).
Extended SegmentSpeed(const TGpsFile &track, int index);

// Indexes of the points the route line on the map holds, in order. With a limit above 0 the
// first and last points always stay, and an inner point stays only when neither the segment
// ending at it, nor the one before, nor the one after is faster than the limit: a GPS jump
// leaves no spike in the line.
std::vector<int> MapRoutePoints(const TGpsFile &track, Extended limitSpeed);

// What a series of the speed graph draws.
enum TSpeedChannel { scSpeed, scAltitude, scHeartRate, scCadence, scPower, scTemperature };

// The two series of the speed graph and its average speed.
class TSpeedGraphData
{
public:
    // What the line (the "speed" series, left axis) and the area (the "altitude" series, right
    // axis) draw; speed and altitude unless the window chose other values. A point without the
    // chosen value is left out of its series.
    TSpeedChannel LeftChannel = scSpeed;
    TSpeedChannel RightChannel = scAltitude;

    // Fills the series from the track with the graph settings: X by the bottom axis kind
    // (record time in days for baTime, hours, minutes or km from the start otherwise).
    void Calc(const TGpsFile &track, const TSpeedGraphInfo &info);
    void Clear();

    // Both series run in ascending X, as a chart keeps them; points with equal X keep their
    // track order. A track whose times run backwards is sorted, and the point indexes follow.
    // Speed points: X, km/h, and the index of the track point each belongs to (points faster
    // than the limit are left out, so the indexes have gaps).
    std::vector<double> SpeedX;
    std::vector<double> Speed;
    std::vector<int> SpeedPoint;
    // Altitude of every point, in metres, with its point index.
    std::vector<double> AltitudeX;
    std::vector<double> Altitude;
    std::vector<int> AltitudePoint;
    // Total distance over the time from the first to the last point, in km/h; set only when
    // the settings ask for it and the track has a duration.
    bool HasAverageSpeed = false;
    Extended AverageSpeed = 0;
};
