#pragma once
// Recorded GPS points and the point list of a track, with its range filter, its bounding box
// and the compact track summary form (".gps" view files):
//   int32 count N, then N times: double RecordTime, and Latitude, Longitude, Altitude each as
//   a 10-byte x87 extended number; little-endian, no header, 4 + 38 * N bytes. A point without
//   an altitude stores NaN there. Sensor values (heart rate and the like) are not in it: they
//   are read from the track file itself.
#include <QString>
#include <vector>

#include "model/date_time.h"
#include "model/errors.h"

class QIODevice;

// The data of a track summary ended before all its points were read.
class EReadError : public ENuvikError
{
public:
    using ENuvikError::ENuvikError;
};

// A file could not be opened or created.
class EFileOpenError : public ENuvikError
{
public:
    using ENuvikError::ENuvikError;
};

class TGpsData
{
public:
    // Local time of the point; 0 when the file gave no usable time.
    TDateTime RecordTime() const { return FRecordTime; }
    void SetRecordTime(TDateTime value) { FRecordTime = value; }
    // Degrees, north and east positive.
    Extended Latitude() const { return FLatitude; }
    void SetLatitude(Extended value) { FLatitude = value; }
    Extended Longitude() const { return FLongitude; }
    void SetLongitude(Extended value) { FLongitude = value; }
    // Metres; 0 when the file gave none, which HasAltitude tells apart from sea level.
    Extended Altitude() const { return FHasAltitude ? FAltitude : 0; }
    void SetAltitude(Extended value)
    {
        FAltitude = value;
        FHasAltitude = true;
    }
    bool HasAltitude() const { return FHasAltitude; }
    void ClearAltitude()
    {
        FAltitude = 0;
        FHasAltitude = false;
    }

    // What sensors measured at the point. Each is NaN when the point carries none: a missing
    // value is no value, never 0. Setters take out-of-range values as none (see the bounds).
    // Heart rate in beats a minute, 1 to 250.
    float HeartRate() const { return FHeartRate; }
    void SetHeartRate(double value);
    // Revolutions a minute (steps a minute for running), 0 to 300.
    float Cadence() const { return FCadence; }
    void SetCadence(double value);
    // Watts, 0 to 5000.
    float Power() const { return FPower; }
    void SetPower(double value);
    // Degrees Celsius, -80 to 80.
    float Temperature() const { return FTemperature; }
    void SetTemperature(double value);
    bool HasHeartRate() const { return FHeartRate == FHeartRate; }
    bool HasCadence() const { return FCadence == FCadence; }
    bool HasPower() const { return FPower == FPower; }
    bool HasTemperature() const { return FTemperature == FTemperature; }

    void Assign(const TGpsData &source);

private:
    // Floats keep a point small (a long track holds hundreds of thousands of them), and two of
    // them fill the gap the 16-byte alignment of the extended numbers leaves after the time.
    TDateTime FRecordTime = 0;
    float FHeartRate = NoSensorValue;
    float FCadence = NoSensorValue;
    Extended FLatitude = 0;
    Extended FLongitude = 0;
    Extended FAltitude = 0;
    float FPower = NoSensorValue;
    float FTemperature = NoSensorValue;
    bool FHasAltitude = false;

public:
    static constexpr float NoSensorValue = __builtin_nanf("");
};

// A list of points in file order. The list only refers to its points: whoever filled it owns
// them, except that SetTerm and LoadFromStream free the points they drop. FreeAll frees and
// drops every point for an owner that keeps its own list.
class TGpsDataList
{
public:
    TGpsDataList() = default;
    TGpsDataList(const TGpsDataList &) = delete;
    TGpsDataList &operator=(const TGpsDataList &) = delete;

    int Count() const { return static_cast<int>(FItems.size()); }
    // Raises EListError for an index outside the list.
    TGpsData *Items(int index) const;
    void SetItems(int index, TGpsData *item);
    int Add(TGpsData *item);
    int IndexOf(const TGpsData *item) const;
    void Insert(int index, TGpsData *item);
    // Drops the first occurrence of the point (without freeing it); returns its former index.
    int Remove(const TGpsData *item);
    // Drops every point without freeing it.
    void Clear() { FItems.clear(); }
    void FreeAll();

    Extended MaxLatitude() const { return FMaxLatitude; }
    Extended MinLatitude() const { return FMinLatitude; }
    Extended MaxLongitude() const { return FMaxLongitude; }
    Extended MinLongitude() const { return FMinLongitude; }
    // Bounding box of the points. The maxima start at 0 and the minima at 10000, so an empty
    // list gives 0 and 10000 and the maxima never fall below 0.
    void CalcLimit();

    // Keeps the points from startTime to endTime, both inclusive, and frees the others. Both
    // 0 keeps every point, points without a time included.
    void SetTerm(TDateTime startTime, TDateTime endTime);

    // Track summary form. SaveToFile creates or overwrites the file.
    void SaveToStream(QIODevice &stream) const;
    void SaveToFile(const QString &fileName) const;
    // Frees all points, then appends the points of the track summary. Data that ends early
    // raises EReadError; the points read until then stay in the list.
    void LoadFromStream(QIODevice &stream);
    void LoadFromFile(const QString &fileName);

private:
    std::vector<TGpsData *> FItems;
    Extended FMaxLatitude = 0;
    Extended FMinLatitude = 10000;
    Extended FMaxLongitude = 0;
    Extended FMinLongitude = 10000;
};

// The 10-byte x87 form of an extended number, as the track summary stores it.
void ExtendedToBytes(Extended value, unsigned char bytes[10]);
Extended BytesToExtended(const unsigned char bytes[10]);
