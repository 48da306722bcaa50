#pragma once
// The summary of a track: distance, elapsed and moving time, climb, the average and maximum of
// each sensor value, time in the heart-rate zones and the splits of every kilometre.
//
// The rules, as the user's guide tells them:
// - Moving time adds up the stretches between two points that are at most MaxSegmentGap long
//   and covered at MovingSpeedKmh or faster; longer gaps are pauses (an auto-paused watch).
// - Ascent and descent count a change of altitude only once it reaches ClimbThreshold metres
//   from the last turning point, so the few metres a barometer or a GPS altitude wanders on a
//   flat walk add nothing. Points without an altitude are passed over.
// - The average of a sensor value is the mean over the points that carry it.
// - Heart-rate zones are shares of the maximum heart rate: zone 1 below 60 %, zone 2 from 60 %,
//   zone 3 from 70 %, zone 4 from 80 %, zone 5 from 90 %. The stretch before a point counts
//   in the zone of that point's heart rate (pauses excepted, as for the moving time).
#include <QByteArray>
#include <QString>
#include <array>
#include <vector>

#include "model/date_time.h"

class TGpsDataList;
class TGpsFile;

// One sensor value over the track: its average and maximum over the points that carry it.
struct TChannelSummary
{
    int Count = 0; // points that carry the value; 0: the track has none
    double Average = 0;
    double Maximum = 0;
    bool HasValue() const { return Count > 0; }
};

// One kilometre of the track (the last may be shorter).
struct TTrackSplit
{
    double DistanceKm = 0; // length of the split
    double Seconds = 0;
    // Mean heart rate of the points within it; 0 when none carries one.
    double AverageHeartRate = 0;
};

struct TTrackSummary
{
    static constexpr double MovingSpeedKmh = 1.8;
    static constexpr double MaxSegmentGap = 60; // seconds
    static constexpr double ClimbThreshold = 5; // metres
    static constexpr int DefaultMaxHeartRate = 190;
    // Lower bounds of the zones 2 to 5 as shares of the maximum heart rate.
    static constexpr std::array<double, 4> ZoneBounds = {0.6, 0.7, 0.8, 0.9};

    int Points = 0;
    double DistanceKm = 0;
    double ElapsedSeconds = 0;
    double MovingSeconds = 0;
    bool HasAltitude = false; // some point carries an altitude
    double AscentMetres = 0;
    double DescentMetres = 0;
    double MinAltitude = 0;
    double MaxAltitude = 0;
    TChannelSummary HeartRate;
    TChannelSummary Cadence;
    TChannelSummary Power;
    TChannelSummary Temperature;
    std::array<double, 5> HeartRateZoneSeconds = {0, 0, 0, 0, 0};
    std::vector<TTrackSplit> Splits;
    // Kilocalories as a FIT file's session gives them; 0 for none.
    int Calories = 0;

    // Distance over the elapsed and over the moving time, km/h (0 without a time).
    double AverageSpeedKmh() const;
    double MovingSpeedAverageKmh() const;

    // The summary as JSON with stable English keys (see nuvik-cli track --summary).
    QByteArray ToJson() const;
};

// The maximum heart rate of the settings, which the program sets at start-up; the default until
// then. Safe to call from any thread.
void SetTrackMaxHeartRate(int value);
int TrackMaxHeartRate();

// The summary of the points. distancesMetres, when not empty, gives each point's distance from
// the start (an indoor workout without positions: the device measured it); a negative entry is
// none. Otherwise the distance runs along the positions.
TTrackSummary CalcTrackSummary(const TGpsDataList &points, int maxHeartRate = TTrackSummary::DefaultMaxHeartRate,
                               const std::vector<double> &distancesMetres = {});
// The summary of a track file as read: its points, or for an indoor FIT workout the records
// without positions.
TTrackSummary CalcTrackSummary(const TGpsFile &track, int maxHeartRate = TTrackSummary::DefaultMaxHeartRate);
