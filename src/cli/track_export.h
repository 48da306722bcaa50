#pragma once
// A GPS track written out: GPX 1.1, GeoJSON or CSV. Times are the track's local times with
// the offset they were read with, so the moment stays the one the file recorded; points
// without a time are written without one.
#include <QString>
#include <cstddef>
#include <functional>
#include <string>

class TGpsDataList;

class TTrackExport
{
public:
    // utcOffsetDays: what was added to the file's UTC times to make them local (see
    // TGpsFile::UtcOffsetDays); name: the track's name.
    TTrackExport(const TGpsDataList &points, double utcOffsetDays, const QString &name)
        : FPoints(points), FUtcOffsetDays(utcOffsetDays), FName(name) {}

    // The text goes to the sink in pieces of some tens of kilobytes, in order: a long track is
    // never held whole in memory a second time.
    using TSink = std::function<void(const char *Data, std::size_t Size)>;

    // GPX 1.1; sensor values go into Garmin's TrackPointExtension (power beside it).
    void WriteGpx(const TSink &Sink) const;
    // A feature collection: one LineString feature (a Point for a single point, nothing for an
    // empty track) with the times in the property "coordTimes" and the sensor values the track
    // carries in "heartRates", "cadences", "powers" and "temperatures" (null for none). A point
    // without an altitude has two coordinates.
    void WriteGeoJson(const TSink &Sink) const;
    // Header "日時,緯度,経度,高度" and a column for each sensor value the track carries
    // ("心拍", "ケイデンス", "パワー", "気温"), rows ending in CR LF; empty cells for none.
    void WriteCsv(const TSink &Sink) const;

    // "yyyy-mm-ddThh:mm:ss+hh:mm" (".zzz" before the offset when there are milliseconds).
    static void AppendTime(std::string &out, double localTime, int offsetMinutes);

private:
    int OffsetMinutes() const;

    const TGpsDataList &FPoints;
    double FUtcOffsetDays;
    QString FName;
};
