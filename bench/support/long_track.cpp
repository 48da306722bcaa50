/*
 * Builds a synthetic GPS course and writes it as GPX or TCX text. Each point's coordinates are
 * pure functions of its index, so every writer and every check that recomputes point i gets the
 * same values. Each writer builds the whole document in memory, writes it in one call, and returns
 * the path, or an empty string when opening fails or the write is short.
 */
#include "support/long_track.h"

#include <QDateTime>
#include <QFile>
#include <QTimeZone>
#include <cmath>

double LongTrackLatitude(int i)
{
    // Only indexes where i % 5000 is 2500 (2500, 7500, …) get the 0.003° offset, about 330 m
    // north. Their neighbours do not, so the result is a one-point spike.
    const double jump = i % 5000 == 2500 ? 0.003 : 0;
    // The radius grows by 3e-5° per point while the angle turns by i/3000 radians, so the course
    // spirals outward. For example, at i = 3000 the latitude is 35.6 + 0.09·cos(1) ≈ 35.6486.
    return 35.6 + i * 3e-5 * std::cos(i / 3000.0) + jump;
}

double LongTrackLongitude(int i)
{
    return 139.7 + i * 3e-5 * std::sin(i / 3000.0);
}

double LongTrackAltitude(int i)
{
    // The altitude swings between 30 and 50 m, repeating every 2π·700 ≈ 4398 points.
    return 40 + 10 * std::sin(i / 700.0);
}

QString WriteLongGpx(const QString &path, int points)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<gpx version=\"1.1\" creator=\"bench\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
                      "<trk><name>bench</name><trkseg>\n";
    // A fixed UTC start plus addSecs(i) spaces the points one second apart, and the ISO text of a
    // UTC time ends in Z.
    const QDateTime start(QDate(2024, 5, 12), QTime(1, 0), QTimeZone::utc());
    for (int i = 0; i < points; ++i) {
        text += "<trkpt lat=\"" + QByteArray::number(LongTrackLatitude(i), 'f', 7) + "\" lon=\""
                + QByteArray::number(LongTrackLongitude(i), 'f', 7) + "\"><ele>"
                + QByteArray::number(LongTrackAltitude(i), 'f', 1) + "</ele><time>"
                + start.addSecs(i).toString(Qt::ISODate).toLatin1() + "</time></trkpt>\n";
    }
    text += "</trkseg></trk></gpx>\n";
    // A short write counts as failure, just as a failed open does.
    if (file.write(text) != text.size())
        return {};
    return path;
}

QString WriteLongTcx(const QString &path, int points)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<TrainingCenterDatabase xmlns=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2\">\n"
                      "<Activities><Activity Sport=\"Running\"><Id>2024-05-12T01:00:00Z</Id>\n"
                      "<Lap StartTime=\"2024-05-12T01:00:00Z\"><Track>\n";
    const QDateTime start(QDate(2024, 5, 12), QTime(1, 0), QTimeZone::utc());
    for (int i = 0; i < points; ++i) {
        text += "<Trackpoint><Time>" + start.addSecs(i).toString(Qt::ISODate).toLatin1()
                + "</Time><Position><LatitudeDegrees>" + QByteArray::number(LongTrackLatitude(i), 'f', 7)
                + "</LatitudeDegrees><LongitudeDegrees>" + QByteArray::number(LongTrackLongitude(i), 'f', 7)
                + "</LongitudeDegrees></Position><AltitudeMeters>" + QByteArray::number(LongTrackAltitude(i), 'f', 1)
                + "</AltitudeMeters><DistanceMeters>" + QByteArray::number(i * 3.3, 'f', 1)
                + "</DistanceMeters><HeartRateBpm><Value>" + QByteArray::number(120 + i % 40)
                + "</Value></HeartRateBpm></Trackpoint>\n";
    }
    text += "</Track></Lap></Activity></Activities></TrainingCenterDatabase>\n";
    if (file.write(text) != text.size())
        return {};
    return path;
}
