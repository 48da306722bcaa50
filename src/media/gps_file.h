#pragma once
// A GPS track file: the abstract reader that fills a point list, and the distance and time
// arithmetic of a track. The NMEA, GPX, KML, FIT and TCX readers derive from it;
// CreateGpsFile picks one by the file's extension.
#include <QByteArray>
#include <QString>
#include <QTimeZone>
#include <memory>

#include "gps_data.h"

class TGpsFile
{
public:
    TGpsFile() = default;
    virtual ~TGpsFile();
    TGpsFile(const TGpsFile &) = delete;
    TGpsFile &operator=(const TGpsFile &) = delete;

    // Storing a name loads the file at once and replaces every point. Set StartPos and
    // EndPos first: they take effect at the next load.
    void SetFileName(const QString &value);
    const QString &FileName() const { return FFileName; }
    // The wanted part of the track in local time; both 0 for the whole track.
    void SetStartPos(TDateTime value) { FStartPos = value; }
    void SetEndPos(TDateTime value) { FEndPos = value; }
    TDateTime StartPos() const { return FStartPos; }
    TDateTime EndPos() const { return FEndPos; }

    // Reads track data already in memory; FileName only names it in error messages.
    virtual void LoadFromData(const QByteArray &data);

    // What the last load read but could not use, or why it found no track: a device file cut
    // short (the points before the cut were read), or one that records no positions. Empty
    // when the load went well. The text does not name the file.
    const QString &Warning() const { return FWarning; }

    // The points; owned and freed by the file.
    TGpsDataList GpsList;

    TDateTime FirstDateTime() const;
    TDateTime EndDateTime() const;
    // Kilometres along the whole track.
    Extended TotalDistance() const;

    void ClearPoints() { GpsList.FreeAll(); }
    // Kilometres between point index - 1 and point index; 0 for index 0.
    Extended GetDistance(int index) const;
    // Hours between point index - 1 and point index; 0 for index 0.
    Extended GetTime(int index) const;
    // Metres between two positions in degrees (Hubeny's formula on the WGS84 ellipsoid).
    static Extended CalcDistance(Extended latitude1, Extended latitude2, Extended longitude1,
                                 Extended longitude2);

    // Turns a UTC time of a GPS file into local time, with the offset of the time zone at the
    // moment of the call (daylight-saving time included when it is in force now).
    static TDateTime UtcToLocal(TDateTime time);
    // Offset of local time from UTC now, in days.
    static double UtcOffsetDays();
    // The zone UtcToLocal uses: the system's by default; tests fix one.
    static void SetTimeZone(const QTimeZone &zone);
    static void ResetTimeZone();

protected:
    // Reads the file named by FileName. The base reads nothing.
    virtual void Load();
    // The start of every load: drops the points, widens an empty range to every time, and
    // takes the zone offset once for the whole file.
    void BeginLoad();
    // A point is wanted when it has no time or its time lies in the range, both ends included.
    bool IsInRange(TDateTime time) const
    {
        return time == 0 || (time >= FStartPos && time <= FEndPos);
    }
    TDateTime ToLocal(TDateTime utc) const { return utc + FUtcOffset; }
    // The whole file as bytes; raises EFileOpenError when it cannot be read.
    QByteArray ReadFileData() const;
    void SetWarning(const QString &text) { FWarning = text; }

private:
    QString FFileName;
    QString FWarning;
    TDateTime FStartPos = 0;
    TDateTime FEndPos = 0;
    double FUtcOffset = 0;
};

// A new, empty reader for the file's kind (by extension), or none.
std::unique_ptr<TGpsFile> CreateGpsFile(const QString &fileName);
