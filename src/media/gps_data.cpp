/*
 * Implements the point and point-list classes and the track summary form. Setters filter sensor
 * values through SensorValueIn, so an out-of-range reading is stored as NaN. The list holds raw
 * pointers and deletes them only in FreeAll, SetTerm and LoadFromStream. SaveToStream and
 * LoadFromStream use the byte helpers below and the ten-byte extended conversions, so a summary
 * file has the same bytes on any host.
 */
#include "gps_data.h"

#include <QFile>
#include <QSaveFile>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <QCoreApplication>

namespace {
// One stored point: an 8-byte double time, then latitude, longitude and altitude as ten bytes
// each, 38 bytes in all.
constexpr int PointSize = 8 + 3 * 10;

[[noreturn]] void RaiseIndexError(int index)
{
    throw EListError(QCoreApplication::translate("TGpsData", "リストのインデックスが範囲を超えています (%1)").arg(index));
}

#if LDBL_MANT_DIG == 64 && defined(__x86_64__) || LDBL_MANT_DIG == 64 && defined(__i386__)
// True on x86 builds whose long double has a 64-bit mantissa, the x87 format; the conversions then
// copy bytes, and elsewhere they build the ten bytes field by field.
constexpr bool NativeX87 = true;
#else
constexpr bool NativeX87 = false;
#endif

// Writes byte by byte, lowest first, so the file is little-endian whatever the host's byte order.
void PutLE32(char *p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::uint32_t GetLE32(const char *p)
{
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= std::uint32_t(static_cast<unsigned char>(p[i])) << (8 * i);
    return v;
}

// The double's bit pattern is taken through memcpy and then written lowest byte first, like
// PutLE32.
void PutDouble(char *p, double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

double GetDouble(const char *p)
{
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= std::uint64_t(static_cast<unsigned char>(p[i])) << (8 * i);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
}

// Copies every field, including the raw altitude together with its flag, so a point without an
// altitude stays without one.
void TGpsData::Assign(const TGpsData &source)
{
    FRecordTime = source.FRecordTime;
    FLatitude = source.FLatitude;
    FLongitude = source.FLongitude;
    FAltitude = source.FAltitude;
    FHasAltitude = source.FHasAltitude;
    FHeartRate = source.FHeartRate;
    FCadence = source.FCadence;
    FPower = source.FPower;
    FTemperature = source.FTemperature;
}

namespace {
// A sensor value within its bounds, else none: a strap that lost contact writes 0, a faulty
// power meter 65535, and neither may count in an average.
float SensorValueIn(double value, double low, double high, bool lowIncluded)
{
    // The first test is false only for NaN, so NaN input also becomes no value. With lowIncluded
    // false, a heart rate of exactly 0 is rejected, while a cadence or power of 0 is kept.
    if (!(value == value) || value > high || value < low || (!lowIncluded && value == low))
        return TGpsData::NoSensorValue;
    return static_cast<float>(value);
}
}

void TGpsData::SetHeartRate(double value)
{
    FHeartRate = SensorValueIn(value, 0, 250, false);
}

void TGpsData::SetCadence(double value)
{
    FCadence = SensorValueIn(value, 0, 300, true);
}

void TGpsData::SetPower(double value)
{
    FPower = SensorValueIn(value, 0, 5000, true);
}

void TGpsData::SetTemperature(double value)
{
    FTemperature = SensorValueIn(value, -80, 80, true);
}

// ---------------------------------------------------------------------------------------------

void ExtendedToBytes(Extended value, unsigned char bytes[10])
{
    if constexpr (NativeX87) {
        // The x87 type is these ten bytes already (little-endian, explicit integer bit).
        std::memcpy(bytes, &value, 10);
        return;
    }
    // Manual path: sign bit and 15-bit exponent go in bytes 8 and 9, and the 64-bit mantissa with
    // its explicit integer bit goes in bytes 0 to 7. Zero keeps every byte 0 except the sign.
    std::memset(bytes, 0, 10);
    std::uint64_t mantissa = 0;
    int exponent = 0;
    const bool negative = std::signbit(value);
    if (std::isnan(value)) {
        exponent = 0x7FFF;
        mantissa = 0xC000000000000000ULL;
    } else if (std::isinf(value)) {
        exponent = 0x7FFF;
        mantissa = 0x8000000000000000ULL;
    } else if (value != 0) {
        int e = 0;
        // The value is m * 2^e = (2m) * 2^(e-1), so the biased exponent is e - 1 + 16383. For 1.0,
        // frexp gives m = 0.5 and e = 1, giving exponent 16383 and mantissa 2^63 (only the integer
        // bit set).
        const Extended m = std::frexp(std::fabs(value), &e); // 0.5 <= m < 1
        exponent = e - 1 + 16383;
        mantissa = static_cast<std::uint64_t>(std::ldexp(m, 64));
    }
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<unsigned char>((mantissa >> (8 * i)) & 0xFF);
    const unsigned se = static_cast<unsigned>(exponent) | (negative ? 0x8000u : 0u);
    bytes[8] = static_cast<unsigned char>(se & 0xFF);
    bytes[9] = static_cast<unsigned char>(se >> 8);
}

Extended BytesToExtended(const unsigned char bytes[10])
{
    if constexpr (NativeX87) {
        Extended value = 0;
        std::memcpy(&value, bytes, 10);
        return value;
    }
    std::uint64_t mantissa = 0;
    for (int i = 0; i < 8; ++i)
        mantissa |= std::uint64_t(bytes[i]) << (8 * i);
    // Reverses ExtendedToBytes. The value is mantissa * 2^(exponent - 16383 - 63). For exponent
    // 16383 and mantissa 2^63 this is 1.0. Exponent 0 is a denormal and is scaled as exponent 1.
    const unsigned se = bytes[8] | (unsigned(bytes[9]) << 8);
    const bool negative = se & 0x8000u;
    const int exponent = static_cast<int>(se & 0x7FFFu);
    Extended value;
    if (exponent == 0x7FFF)
        value = (mantissa << 1) == 0 ? std::numeric_limits<Extended>::infinity()
                                     : std::numeric_limits<Extended>::quiet_NaN();
    else if (exponent == 0 && mantissa == 0)
        value = 0;
    else
        value = std::ldexp(static_cast<Extended>(mantissa), (exponent == 0 ? 1 : exponent) - 16383 - 63);
    return negative ? -value : value;
}

// ---------------------------------------------------------------------------------------------

TGpsData *TGpsDataList::Items(int index) const
{
    // Both index accessors raise EListError instead of touching memory outside the vector.
    if (index < 0 || index >= Count())
        RaiseIndexError(index);
    return FItems[static_cast<size_t>(index)];
}

void TGpsDataList::SetItems(int index, TGpsData *item)
{
    if (index < 0 || index >= Count())
        RaiseIndexError(index);
    FItems[static_cast<size_t>(index)] = item;
}

int TGpsDataList::Add(TGpsData *item)
{
    FItems.push_back(item);
    return Count() - 1;
}

int TGpsDataList::IndexOf(const TGpsData *item) const
{
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i] == item)
            return static_cast<int>(i);
    return -1;
}

void TGpsDataList::Insert(int index, TGpsData *item)
{
    // Count itself is allowed here, which appends.
    if (index < 0 || index > Count())
        RaiseIndexError(index);
    FItems.insert(FItems.begin() + index, item);
}

int TGpsDataList::Remove(const TGpsData *item)
{
    const int index = IndexOf(item);
    // A point that is not in the list leaves the list unchanged and returns -1.
    if (index >= 0)
        FItems.erase(FItems.begin() + index);
    return index;
}

void TGpsDataList::FreeAll()
{
    // Deletes each point, so no point may be owned elsewhere once FreeAll runs.
    for (TGpsData *p : FItems)
        delete p;
    FItems.clear();
}

void TGpsDataList::CalcLimit()
{
    FMaxLatitude = 0;
    FMaxLongitude = 0;
    FMinLatitude = 10000;
    FMinLongitude = 10000;
    for (const TGpsData *p : FItems) {
        if (p->Latitude() > FMaxLatitude)
            FMaxLatitude = p->Latitude();
        if (p->Latitude() < FMinLatitude)
            FMinLatitude = p->Latitude();
        if (p->Longitude() > FMaxLongitude)
            FMaxLongitude = p->Longitude();
        if (p->Longitude() < FMinLongitude)
            FMinLongitude = p->Longitude();
    }
}

void TGpsDataList::SetTerm(TDateTime startTime, TDateTime endTime)
{
    // Both 0 widens the range to every time, so points whose time is 0 stay too. For any other
    // range, a point with time 0 falls below a positive start and is freed.
    if (startTime == 0 && endTime == 0) {
        startTime = -1;
        endTime = std::numeric_limits<double>::max();
    }
    // One pass that keeps the order of the points that stay.
    size_t kept = 0;
    // Dropped points are deleted here and the kept ones slide forward in place. Afterwards the
    // list owns nothing the caller freed.
    for (TGpsData *p : FItems) {
        if (p->RecordTime() < startTime || p->RecordTime() > endTime)
            delete p;
        else
            FItems[kept++] = p;
    }
    FItems.resize(kept);
}

void TGpsDataList::SaveToStream(QIODevice &stream) const
{
    // The whole summary is built in memory and written in one call, so a short write is caught
    // once and raised as ENuvikError.
    std::vector<char> buf(4 + PointSize * FItems.size());
    PutLE32(buf.data(), static_cast<std::uint32_t>(Count()));
    char *p = buf.data() + 4;
    for (const TGpsData *d : FItems) {
        PutDouble(p, d->RecordTime());
        ExtendedToBytes(d->Latitude(), reinterpret_cast<unsigned char *>(p + 8));
        ExtendedToBytes(d->Longitude(), reinterpret_cast<unsigned char *>(p + 18));
        // An absent altitude is stored as NaN, and LoadFromStream leaves such a point without an
        // altitude, so HasAltitude survives a save and load.
        ExtendedToBytes(d->HasAltitude() ? d->Altitude() : std::numeric_limits<Extended>::quiet_NaN(),
                        reinterpret_cast<unsigned char *>(p + 28));
        p += PointSize;
    }
    if (stream.write(buf.data(), static_cast<qint64>(buf.size())) != static_cast<qint64>(buf.size()))
        throw ENuvikError(QCoreApplication::translate("TGpsData", "ストリームの書き込みエラー: %1").arg(stream.errorString()));
}

void TGpsDataList::SaveToFile(const QString &fileName) const
{
    // Written aside and renamed over the old file, so a failure never leaves half a track.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EFileOpenError(QCoreApplication::translate("TGpsData", "ファイル %1 を作成できません。%2").arg(fileName, file.errorString()));
    SaveToStream(file);
    if (!file.commit())
        throw EFileOpenError(QCoreApplication::translate("TGpsData", "ファイル %1 を書き込めません。%2").arg(fileName, file.errorString()));
}

void TGpsDataList::LoadFromStream(QIODevice &stream)
{
    FreeAll();
    char head[4];
    if (stream.read(head, 4) != 4)
        throw EReadError(QCoreApplication::translate("TGpsData", "ストリームの読み込みエラー"));
    // The count is read as a signed 32-bit number. A value of 0x80000000 or more becomes negative
    // and the loop below reads nothing.
    const qint32 count = static_cast<qint32>(GetLE32(head));
    // A negative count reads no points. The count is not trusted for reserving memory: the
    // data runs out first on a damaged file.
    char buf[PointSize];
    for (qint32 i = 0; i < count; ++i) {
        if (stream.read(buf, PointSize) != PointSize)
            throw EReadError(QCoreApplication::translate("TGpsData", "ストリームの読み込みエラー"));
        // Each point is appended only after all 38 of its bytes were read. An exception leaves the
        // earlier points in the list, and the list then owns them.
        auto *d = new TGpsData;
        d->SetRecordTime(GetDouble(buf));
        d->SetLatitude(BytesToExtended(reinterpret_cast<unsigned char *>(buf + 8)));
        d->SetLongitude(BytesToExtended(reinterpret_cast<unsigned char *>(buf + 18)));
        const Extended altitude = BytesToExtended(reinterpret_cast<unsigned char *>(buf + 28));
        if (!std::isnan(altitude))
            d->SetAltitude(altitude);
        FItems.push_back(d);
    }
}

void TGpsDataList::LoadFromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFileOpenError(QCoreApplication::translate("TGpsData", "ファイル %1 を開けません。%2").arg(fileName, file.errorString()));
    try {
        LoadFromStream(file);
    } catch (const EReadError &) {
        // The message is rebuilt with the file name and a CR LF line break in front of the usual
        // text.
        throw EReadError(fileName + QStringLiteral("\r\n") + QCoreApplication::translate("TGpsData", "ストリームの読み込みエラー"));
    }
}
