#pragma once
// The long GPS track the benchmarks share: one point a second along a winding course at about
// 12 km/h, with a GPS jump of some hundred metres every 5,000 points.
#include <QString>

// Point i of the course: its latitude, longitude and altitude.
double LongTrackLatitude(int i);
double LongTrackLongitude(int i);
double LongTrackAltitude(int i);

// Writes the course as a GPX 1.1 file of the given number of points (UTC times from
// 2024-05-12 01:00:00, one second apart) and returns the path, or an empty text when the file
// cannot be written.
QString WriteLongGpx(const QString &path, int points = 100000);
// The same course as a TCX activity of one lap, with distance and heart rate as a watch
// writes them.
QString WriteLongTcx(const QString &path, int points = 100000);
