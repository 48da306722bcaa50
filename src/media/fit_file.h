#pragma once
// FIT files of watches and bike computers, read by the published FIT protocol: the file header
// (12 or 14 bytes) and its CRC, definition and data messages of either byte order, compressed
// time stamps, developer fields (skipped), several FIT files chained in one file, and the file
// CRC. The track is the positions of the "record" messages; a file without any (an indoor
// ride, a weight scale) has no track, which Warning says.
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <vector>

#include "gps_file.h"

// One "record" message as the device wrote it. A value the message does not hold, or holds as
// the protocol's "invalid" value, has its Has flag cleared.
struct TFitRecord
{
    // Seconds since 1989-12-31 00:00:00 UTC. Below FitMinDateTime the device had no clock yet
    // and counted from the moment it was switched on.
    quint32 Timestamp = 0;
    bool HasTimestamp = false;
    // Semicircles: degrees = value * 180 / 2^31.
    qint32 LatitudeSemicircles = 0;
    qint32 LongitudeSemicircles = 0;
    bool HasPosition = false;
    // Metres above sea level: enhanced_altitude where the message has it, else altitude.
    double Altitude = 0;
    bool HasAltitude = false;
    // Metres from the start.
    double Distance = 0;
    bool HasDistance = false;
    // Metres a second: enhanced_speed where the message has it, else speed.
    double Speed = 0;
    bool HasSpeed = false;
    // Beats a minute.
    int HeartRate = 0;
    bool HasHeartRate = false;
    // Revolutions (or, running, steps) a minute, with the fraction where the device gives one.
    double Cadence = 0;
    bool HasCadence = false;
    // Watts.
    int Power = 0;
    bool HasPower = false;
    // Degrees Celsius.
    int Temperature = 0;
    bool HasTemperature = false;

    double Latitude() const;
    double Longitude() const;
};

// One "session" message: the totals of a workout as the device summed them up.
struct TFitSession
{
    quint32 StartTime = 0;
    bool HasStartTime = false;
    quint32 Timestamp = 0;
    bool HasTimestamp = false;
    // Seconds.
    double ElapsedTime = 0;
    bool HasElapsedTime = false;
    double TimerTime = 0;
    bool HasTimerTime = false;
    // Metres.
    double Distance = 0;
    bool HasDistance = false;
    // Kilocalories.
    int Calories = 0;
    bool HasCalories = false;
    // The protocol's sport number (1 running, 2 cycling, 5 swimming, ...).
    int Sport = 0;
    bool HasSport = false;
};

// Time stamps below this count seconds from power-on, not from the FIT epoch.
constexpr quint32 FitMinDateTime = 0x10000000;

// The date-time (UTC) of a FIT time stamp.
TDateTime FitTimeToDateTime(quint32 timestamp);

// How reading the messages of FIT data went.
struct TFitReadResult
{
    enum TStop {
        fsNone,     // every FIT file of the data was read to its end
        fsCut,      // the data ends inside a message
        fsDamaged,  // a message that cannot be read (no definition, or longer than its file)
        fsBadHeader // what follows a FIT file is no FIT header
    };
    // FIT files read (several may be chained one after the other).
    int Files = 0;
    int Records = 0;
    TStop Stop = fsNone;
    // The byte where reading stopped, counted from the start of the data.
    qint64 StopOffset = 0;
    // A file CRC that does not match; the messages were read all the same.
    bool IsCrcMismatch = false;
};

// The CRC-16 of the FIT protocol over data, starting from crc.
quint16 FitCrc(const char *data, qint64 size, quint16 crc = 0);

// Reads FIT data and hands every "record" message to onRecord, in file order. Raises
// ENuvikError, naming fileName, when the data starts with no FIT file header; damage further
// on stops reading after the last whole message and is told in the result.
TFitReadResult ReadFitRecords(const QByteArray &data, const std::function<void(const TFitRecord &)> &onRecord,
                              const QString &fileName = QString(),
                              const std::function<void(const TFitSession &)> &onSession = nullptr);

class TFitFile : public TGpsFile
{
public:
    void LoadFromData(const QByteArray &data) override;

    // The first session of the last load, when the file has one.
    bool HasSession() const { return FHasSession; }
    const TFitSession &Session() const { return FSession; }
    // The last load found records but none with a position: an indoor workout, whose points
    // (time, distance and sensor values, no position) are then in IndoorPoints.
    bool IsIndoor() const { return FIsIndoor; }
    // The records of an indoor workout; owned by the file. Latitude and longitude are 0 and
    // the distance from the start in metres is in Distances (same index).
    TGpsDataList IndoorPoints;
    std::vector<double> IndoorDistances;
    ~TFitFile() override;

protected:
    void Load() override;

private:
    void Read(const QByteArray &data);

    TFitSession FSession;
    bool FHasSession = false;
    bool FIsIndoor = false;
};

// What an indoor workout amounts to: the session's start (local time), elapsed time, distance
// and calories where the file has a session, else as its first and last records give them.
// Start is 0 when the file tells no time.
struct TIndoorWorkout
{
    TDateTime Start = 0;
    double ElapsedSeconds = 0;
    double DistanceKm = 0;
    int Calories = 0;
};
TIndoorWorkout IndoorWorkoutOf(const TFitFile &file);
