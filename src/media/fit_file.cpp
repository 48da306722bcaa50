#include "fit_file.h"

#include <QCoreApplication>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Message and field numbers of the FIT profile that the track needs.
constexpr quint16 FitRecordMessage = 20;
constexpr quint16 FitSessionMessage = 18;
enum : quint8 {
    fnPositionLat = 0,
    fnPositionLong = 1,
    fnAltitude = 2,
    fnHeartRate = 3,
    fnCadence = 4,
    fnDistance = 5,
    fnSpeed = 6,
    fnPower = 7,
    fnCompressedSpeedDistance = 8,
    fnTemperature = 13,
    fnFractionalCadence = 53,
    fnEnhancedSpeed = 73,
    fnEnhancedAltitude = 78,
    fnTimestamp = 253,
};
// The fields of a session message.
enum : quint8 {
    fsStartTime = 2,
    fsSport = 5,
    fsTotalElapsedTime = 7,
    fsTotalTimerTime = 8,
    fsTotalDistance = 9,
    fsTotalCalories = 11,
};

constexpr int FitSignatureOffset = 8;
constexpr int FitMinHeaderSize = 12;

// The texts are marked with QT_TRANSLATE_NOOP where they are written, so that the translation
// tools find them.
QString FitText(const char *text)
{
    return QCoreApplication::translate("TFitFile", text);
}

// "file: what" (what alone for data that has no file name).
QString WithFitName(const QString &fileName, const QString &what)
{
    return fileName.isEmpty() ? what : fileName + QStringLiteral(": ") + what;
}

const std::array<quint16, 256> &CrcTable()
{
    // The protocol's CRC is CRC-16 with the reflected polynomial 0xA001, starting at 0.
    static const std::array<quint16, 256> table = [] {
        std::array<quint16, 256> t{};
        for (int i = 0; i < 256; ++i) {
            quint16 c = static_cast<quint16>(i);
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? static_cast<quint16>((c >> 1) ^ 0xA001) : static_cast<quint16>(c >> 1);
            t[static_cast<size_t>(i)] = c;
        }
        return t;
    }();
    return table;
}

inline quint16 Le16(const uchar *p)
{
    return static_cast<quint16>(p[0] | p[1] << 8);
}

inline quint32 Le32(const uchar *p)
{
    return static_cast<quint32>(p[0]) | static_cast<quint32>(p[1]) << 8 | static_cast<quint32>(p[2]) << 16
           | static_cast<quint32>(p[3]) << 24;
}

// Size in bytes of each base type (the low five bits of the base type byte), and whether it
// is a signed integer. Types 7 (string), 8 and 9 (floating point) carry no value the track reads.
constexpr int BaseTypeCount = 17;
constexpr quint8 BaseSizes[BaseTypeCount] = {1, 1, 1, 2, 2, 4, 4, 1, 4, 8, 1, 2, 4, 1, 8, 8, 8};

// A field of a definition that the track reads.
struct TFitField
{
    int Offset = -1; // from the start of the message's content; -1 when not defined
    quint8 Size = 0;
    quint8 BaseType = 0;
};

struct TFitDefinition
{
    bool IsDefined = false;
    bool IsBigEndian = false;
    quint16 Global = 0;
    // Bytes of a data message after its header, developer fields included.
    int Size = 0;
    TFitField Timestamp;
    TFitField Latitude, Longitude;
    TFitField Altitude, EnhancedAltitude;
    TFitField Distance;
    TFitField Speed, EnhancedSpeed;
    TFitField HeartRate, Cadence, FractionalCadence, Power, Temperature, CompressedSpeedDistance;
    // Session fields.
    TFitField StartTime, Sport, ElapsedTime, TimerTime, TotalDistance, Calories;
};

// The first value of an integer field, false when the field is missing, too small for its
// type, of no integer type, or holds the type's "invalid" value.
bool FieldValue(const uchar *content, const TFitField &field, bool bigEndian, qint64 &value)
{
    if (field.Offset < 0)
        return false;
    const int type = field.BaseType & 0x1F;
    if (type >= BaseTypeCount || type == 7 || type == 8 || type == 9)
        return false;
    const int size = BaseSizes[type];
    if (field.Size < size)
        return false;
    const uchar *p = content + field.Offset;
    quint64 raw = 0;
    for (int i = 0; i < size; ++i)
        raw = raw << 8 | p[bigEndian ? i : size - 1 - i];
    const int bits = size * 8;
    const quint64 all = bits == 64 ? ~quint64(0) : (quint64(1) << bits) - 1;
    switch (type) {
    case 1: case 3: case 5: case 14: { // signed: invalid is the largest value
        if (raw == all >> 1)
            return false;
        const quint64 sign = quint64(1) << (bits - 1);
        value = (raw & sign) ? static_cast<qint64>(raw | ~all) : static_cast<qint64>(raw);
        return true;
    }
    case 10: case 11: case 12: case 16: // unsigned, invalid is zero
        if (raw == 0)
            return false;
        break;
    default: // unsigned, invalid is all ones
        if (raw == all)
            return false;
        break;
    }
    if (raw > quint64(std::numeric_limits<qint64>::max()))
        return false;
    value = static_cast<qint64>(raw);
    return true;
}

// Reads the messages of the data, one FIT file after another.
class TFitReader
{
public:
    TFitReader(const QByteArray &data, const std::function<void(const TFitRecord &)> &onRecord,
               const std::function<void(const TFitSession &)> &onSession)
        : FData(reinterpret_cast<const uchar *>(data.constData())), FSize(data.size()), FOnRecord(onRecord),
          FOnSession(onSession)
    {
    }

    // Reads everything; returns false when the data begins with no FIT header.
    bool Read(TFitReadResult &result)
    {
        qint64 at = 0;
        while (at < FSize) {
            if (!IsHeader(at)) {
                // Zeros after the last file are padding; anything else is a damaged header.
                if (result.Files == 0)
                    return false;
                bool zeros = true;
                for (qint64 i = at; i < FSize && zeros; ++i)
                    zeros = FData[i] == 0;
                if (!zeros)
                    Stop(result, TFitReadResult::fsBadHeader, at);
                return true;
            }
            const int headerSize = FData[at];
            const quint32 dataSize = Le32(FData + at + 4);
            const qint64 begin = at + headerSize;
            const qint64 end = begin + static_cast<qint64>(dataSize);
            ++result.Files;
            // A header CRC may be 0 (not computed); one that does not match leaves the
            // messages to tell whether the file is whole.
            if (end > FSize) {
                // The file is shorter than its header says: read what is there.
                ReadMessages(begin, FSize, true, result);
                if (result.Stop == TFitReadResult::fsNone)
                    Stop(result, TFitReadResult::fsCut, FSize);
                return true;
            }
            if (!ReadMessages(begin, end, false, result))
                return true;
            if (end + 2 > FSize) {
                // Every message is there and only the CRC is missing: the file is whole.
                result.IsCrcMismatch = true;
                return true;
            }
            if (FitCrc(reinterpret_cast<const char *>(FData + at), end - at) != Le16(FData + end))
                result.IsCrcMismatch = true;
            at = end + 2;
        }
        return true;
    }

private:
    bool IsHeader(qint64 at) const
    {
        if (FSize - at < FitMinHeaderSize)
            return false;
        const int headerSize = FData[at];
        return headerSize >= FitMinHeaderSize && headerSize <= FSize - at
               && std::memcmp(FData + at + FitSignatureOffset, ".FIT", 4) == 0;
    }

    static void Stop(TFitReadResult &result, TFitReadResult::TStop stop, qint64 at)
    {
        result.Stop = stop;
        result.StopOffset = at;
    }

    // Reads the messages from begin to end. A message that runs past end stops the reading:
    // the data is cut when the file ends there, else damaged. Returns false when it stopped.
    bool ReadMessages(qint64 begin, qint64 end, bool isCut, TFitReadResult &result)
    {
        // Every FIT file defines its own messages and starts its own time.
        for (TFitDefinition &d : FDefinitions)
            d = TFitDefinition();
        FHasLastTimestamp = false;
        FLastTimestamp = 0;
        FHasCompressedDistance = false;
        FCompressedDistance = 0;
        FLastCompressedDistance = 0;

        qint64 at = begin;
        while (at < end) {
            const uchar header = FData[at];
            if (!(header & 0x80) && (header & 0x40)) {
                const qint64 next = ReadDefinition(at, end, header);
                if (next < 0) {
                    Stop(result, isCut ? TFitReadResult::fsCut : TFitReadResult::fsDamaged, at);
                    return false;
                }
                at = next;
                continue;
            }
            // A data message: the normal header names one of 16 local messages, the compressed
            // time stamp header one of the first 4 and the seconds since the last time stamp.
            const bool compressed = header & 0x80;
            const int local = compressed ? (header >> 5) & 0x03 : header & 0x0F;
            const TFitDefinition &definition = FDefinitions[local];
            if (!definition.IsDefined) {
                Stop(result, TFitReadResult::fsDamaged, at);
                return false;
            }
            if (end - (at + 1) < definition.Size) {
                Stop(result, isCut ? TFitReadResult::fsCut : TFitReadResult::fsDamaged, at);
                return false;
            }
            ReadData(FData + at + 1, definition, compressed, header & 0x1F, result);
            at += 1 + definition.Size;
        }
        return true;
    }

    // Reads a definition message; returns the offset after it, or -1 when it runs past end.
    qint64 ReadDefinition(qint64 at, qint64 end, uchar header)
    {
        // Header, reserved byte, architecture, global message number, number of fields.
        if (end - at < 6)
            return -1;
        const uchar *p = FData + at;
        const bool bigEndian = p[2] == 1;
        const quint16 global = bigEndian ? static_cast<quint16>(p[3] << 8 | p[4]) : Le16(p + 3);
        const int fieldCount = p[5];
        qint64 next = at + 6 + qint64(fieldCount) * 3;
        if (next > end)
            return -1;
        TFitDefinition definition;
        definition.IsDefined = true;
        definition.IsBigEndian = bigEndian;
        definition.Global = global;
        int offset = 0;
        const bool isSession = global == FitSessionMessage;
        for (int i = 0; i < fieldCount; ++i) {
            const uchar *f = p + 6 + i * 3;
            TFitField field;
            field.Offset = offset;
            field.Size = f[1];
            field.BaseType = f[2];
            offset += f[1];
            if (isSession) {
                switch (f[0]) {
                case fnTimestamp: definition.Timestamp = field; break;
                case fsStartTime: definition.StartTime = field; break;
                case fsSport: definition.Sport = field; break;
                case fsTotalElapsedTime: definition.ElapsedTime = field; break;
                case fsTotalTimerTime: definition.TimerTime = field; break;
                case fsTotalDistance: definition.TotalDistance = field; break;
                case fsTotalCalories: definition.Calories = field; break;
                default: break;
                }
                continue;
            }
            switch (f[0]) {
            case fnTimestamp: definition.Timestamp = field; break;
            case fnPositionLat: definition.Latitude = field; break;
            case fnPositionLong: definition.Longitude = field; break;
            case fnAltitude: definition.Altitude = field; break;
            case fnEnhancedAltitude: definition.EnhancedAltitude = field; break;
            case fnDistance: definition.Distance = field; break;
            case fnSpeed: definition.Speed = field; break;
            case fnEnhancedSpeed: definition.EnhancedSpeed = field; break;
            case fnHeartRate: definition.HeartRate = field; break;
            case fnCadence: definition.Cadence = field; break;
            case fnFractionalCadence: definition.FractionalCadence = field; break;
            case fnPower: definition.Power = field; break;
            case fnTemperature: definition.Temperature = field; break;
            case fnCompressedSpeedDistance: definition.CompressedSpeedDistance = field; break;
            default: break;
            }
        }
        if (global != FitRecordMessage && !isSession) {
            // Field numbers mean other things in other messages; only the time stamp is shared.
            const TFitField timestamp = definition.Timestamp;
            definition = TFitDefinition();
            definition.IsDefined = true;
            definition.IsBigEndian = bigEndian;
            definition.Global = global;
            definition.Timestamp = timestamp;
        }
        // Developer fields: number, size and developer index each; only their sizes matter.
        if (header & 0x20) {
            if (next >= end)
                return -1;
            const int developerCount = FData[next];
            const qint64 fields = next + 1;
            next = fields + qint64(developerCount) * 3;
            if (next > end)
                return -1;
            for (int i = 0; i < developerCount; ++i)
                offset += FData[fields + i * 3 + 1];
        }
        definition.Size = offset;
        FDefinitions[header & 0x0F] = definition;
        return next;
    }

    void ReadData(const uchar *content, const TFitDefinition &d, bool compressed, int timeOffset,
                  TFitReadResult &result)
    {
        TFitRecord record;
        qint64 value = 0;
        if (compressed) {
            // The five low bits of the time stamp, rolled over when they went past 31.
            if (FHasLastTimestamp) {
                quint32 time = (FLastTimestamp & ~quint32(0x1F)) + static_cast<quint32>(timeOffset);
                if (static_cast<quint32>(timeOffset) < (FLastTimestamp & 0x1F))
                    time += 0x20;
                FLastTimestamp = time;
                record.Timestamp = time;
                record.HasTimestamp = true;
            }
        } else if (FieldValue(content, d.Timestamp, d.IsBigEndian, value) && value <= 0xFFFFFFFFLL && value >= 0) {
            FLastTimestamp = static_cast<quint32>(value);
            FHasLastTimestamp = true;
            record.Timestamp = FLastTimestamp;
            record.HasTimestamp = true;
        }
        if (d.Global == FitSessionMessage) {
            if (FOnSession)
                ReadSession(content, d, record);
            return;
        }
        if (d.Global != FitRecordMessage)
            return;
        ++result.Records;

        qint64 latitude = 0, longitude = 0;
        if (FieldValue(content, d.Latitude, d.IsBigEndian, latitude)
            && FieldValue(content, d.Longitude, d.IsBigEndian, longitude)
            && latitude >= std::numeric_limits<qint32>::min() && latitude <= std::numeric_limits<qint32>::max()
            && longitude >= std::numeric_limits<qint32>::min() && longitude <= std::numeric_limits<qint32>::max()) {
            record.LatitudeSemicircles = static_cast<qint32>(latitude);
            record.LongitudeSemicircles = static_cast<qint32>(longitude);
            record.HasPosition = true;
        }
        // Altitudes are stored as (metres + 500) * 5, distances in centimetres and speeds in
        // millimetres a second.
        if (FieldValue(content, d.EnhancedAltitude, d.IsBigEndian, value)
            || FieldValue(content, d.Altitude, d.IsBigEndian, value)) {
            record.Altitude = static_cast<double>(value) / 5 - 500;
            record.HasAltitude = true;
        }
        if (FieldValue(content, d.Distance, d.IsBigEndian, value)) {
            record.Distance = static_cast<double>(value) / 100;
            record.HasDistance = true;
        }
        if (FieldValue(content, d.EnhancedSpeed, d.IsBigEndian, value)
            || FieldValue(content, d.Speed, d.IsBigEndian, value)) {
            record.Speed = static_cast<double>(value) / 1000;
            record.HasSpeed = true;
        }
        if (!record.HasDistance && d.CompressedSpeedDistance.Offset >= 0 && d.CompressedSpeedDistance.Size >= 3) {
            // Three bytes: 12 bits of speed (1/100 m/s) and 12 bits of distance (1/16 m) that
            // roll over every 256 m, so the distance is summed from their steps.
            const uchar *p = content + d.CompressedSpeedDistance.Offset;
            const quint32 packed = static_cast<quint32>(p[0]) | static_cast<quint32>(p[1]) << 8 | static_cast<quint32>(p[2]) << 16;
            if (packed != 0xFFFFFF) {
                const quint32 distance = packed >> 12;
                if (FHasCompressedDistance)
                    FCompressedDistance += ((distance - FLastCompressedDistance) & 0xFFF) / 16.0;
                else
                    FCompressedDistance = distance / 16.0;
                FHasCompressedDistance = true;
                FLastCompressedDistance = distance;
                record.Distance = FCompressedDistance;
                record.HasDistance = true;
                if (!record.HasSpeed) {
                    record.Speed = (packed & 0xFFF) / 100.0;
                    record.HasSpeed = true;
                }
            }
        }
        if (FieldValue(content, d.HeartRate, d.IsBigEndian, value)) {
            record.HeartRate = static_cast<int>(value);
            record.HasHeartRate = true;
        }
        if (FieldValue(content, d.Cadence, d.IsBigEndian, value)) {
            record.Cadence = static_cast<double>(value);
            // The fraction in 1/128 of a revolution.
            qint64 fraction = 0;
            if (FieldValue(content, d.FractionalCadence, d.IsBigEndian, fraction))
                record.Cadence += static_cast<double>(fraction) / 128;
            record.HasCadence = true;
        }
        if (FieldValue(content, d.Power, d.IsBigEndian, value) && value <= 0xFFFF) {
            record.Power = static_cast<int>(value);
            record.HasPower = true;
        }
        if (FieldValue(content, d.Temperature, d.IsBigEndian, value) && value >= -128 && value <= 127) {
            record.Temperature = static_cast<int>(value);
            record.HasTemperature = true;
        }
        FOnRecord(record);
    }

    void ReadSession(const uchar *content, const TFitDefinition &d, const TFitRecord &timeOf)
    {
        TFitSession session;
        session.Timestamp = timeOf.Timestamp;
        session.HasTimestamp = timeOf.HasTimestamp;
        qint64 value = 0;
        if (FieldValue(content, d.StartTime, d.IsBigEndian, value) && value >= 0 && value <= 0xFFFFFFFFLL) {
            session.StartTime = static_cast<quint32>(value);
            session.HasStartTime = true;
        }
        // Times in milliseconds, the distance in centimetres.
        if (FieldValue(content, d.ElapsedTime, d.IsBigEndian, value)) {
            session.ElapsedTime = static_cast<double>(value) / 1000;
            session.HasElapsedTime = true;
        }
        if (FieldValue(content, d.TimerTime, d.IsBigEndian, value)) {
            session.TimerTime = static_cast<double>(value) / 1000;
            session.HasTimerTime = true;
        }
        if (FieldValue(content, d.TotalDistance, d.IsBigEndian, value)) {
            session.Distance = static_cast<double>(value) / 100;
            session.HasDistance = true;
        }
        if (FieldValue(content, d.Calories, d.IsBigEndian, value) && value <= 0xFFFF) {
            session.Calories = static_cast<int>(value);
            session.HasCalories = true;
        }
        if (FieldValue(content, d.Sport, d.IsBigEndian, value) && value <= 0xFF) {
            session.Sport = static_cast<int>(value);
            session.HasSport = true;
        }
        FOnSession(session);
    }

    const uchar *FData;
    qint64 FSize;
    const std::function<void(const TFitRecord &)> &FOnRecord;
    const std::function<void(const TFitSession &)> &FOnSession;
    TFitDefinition FDefinitions[16];
    bool FHasLastTimestamp = false;
    quint32 FLastTimestamp = 0;
    bool FHasCompressedDistance = false;
    double FCompressedDistance = 0;
    quint32 FLastCompressedDistance = 0;
};

// Why reading stopped early, as the user reads it.
QString StopText(const TFitReadResult &result)
{
    switch (result.Stop) {
    case TFitReadResult::fsCut:
        return FitText(QT_TRANSLATE_NOOP("TFitFile", "ファイルが %1 バイト目で途切れています")).arg(result.StopOffset);
    case TFitReadResult::fsDamaged:
        return FitText(QT_TRANSLATE_NOOP("TFitFile", "%1 バイト目のメッセージが壊れています")).arg(result.StopOffset);
    case TFitReadResult::fsBadHeader:
        return FitText(QT_TRANSLATE_NOOP("TFitFile", "%1 バイト目からの FIT ヘッダーが壊れています")).arg(result.StopOffset);
    case TFitReadResult::fsNone:
        break;
    }
    return QString();
}

} // namespace

double TFitRecord::Latitude() const
{
    return LatitudeSemicircles * (180.0 / 2147483648.0);
}

double TFitRecord::Longitude() const
{
    return LongitudeSemicircles * (180.0 / 2147483648.0);
}

TDateTime FitTimeToDateTime(quint32 timestamp)
{
    static const TDateTime epoch = EncodeDate(1989, 12, 31);
    return epoch + timestamp / 86400.0;
}

quint16 FitCrc(const char *data, qint64 size, quint16 crc)
{
    const std::array<quint16, 256> &table = CrcTable();
    for (qint64 i = 0; i < size; ++i)
        crc = static_cast<quint16>((crc >> 8) ^ table[(crc ^ static_cast<uchar>(data[i])) & 0xFF]);
    return crc;
}

TFitReadResult ReadFitRecords(const QByteArray &data, const std::function<void(const TFitRecord &)> &onRecord,
                              const QString &fileName, const std::function<void(const TFitSession &)> &onSession)
{
    TFitReadResult result;
    TFitReader reader(data, onRecord, onSession);
    if (!reader.Read(result) || result.Files == 0)
        throw ENuvikError(WithFitName(fileName, FitText(QT_TRANSLATE_NOOP("TFitFile", "FIT ファイルではありません（先頭に FIT のヘッダーがありません）"))));
    return result;
}

// ---------------------------------------------------------------------------------------------

TFitFile::~TFitFile()
{
    IndoorPoints.FreeAll();
}

void TFitFile::Load()
{
    BeginLoad();
    Read(ReadFileData());
}

void TFitFile::LoadFromData(const QByteArray &data)
{
    BeginLoad();
    Read(data);
}

namespace {
void SetFitSensors(TGpsData &point, const TFitRecord &record)
{
    if (record.HasAltitude)
        point.SetAltitude(record.Altitude);
    if (record.HasHeartRate)
        point.SetHeartRate(record.HeartRate);
    if (record.HasCadence)
        point.SetCadence(record.Cadence);
    if (record.HasPower)
        point.SetPower(record.Power);
    if (record.HasTemperature)
        point.SetTemperature(record.Temperature);
}
}

void TFitFile::Read(const QByteArray &data)
{
    IndoorPoints.FreeAll();
    IndoorDistances.clear();
    FHasSession = false;
    FSession = TFitSession();
    FIsIndoor = false;
    int positions = 0;
    // Time stamps of indoor records counted from power-on: placed after the session's start.
    std::vector<qint64> powerOnSeconds;
    const TFitReadResult result = ReadFitRecords(
        data,
        [this, &positions, &powerOnSeconds](const TFitRecord &record) {
            // A time from before the device had a clock is no time of day.
            const TDateTime time = record.HasTimestamp && record.Timestamp >= FitMinDateTime
                                       ? ToLocal(FitTimeToDateTime(record.Timestamp))
                                       : 0;
            if (!record.HasPosition) {
                // Kept aside until the file proves to hold no position at all: then it is an
                // indoor workout and these are its points.
                if (positions == 0 && IsInRange(time)) {
                    auto *point = new TGpsData;
                    point->SetRecordTime(time);
                    SetFitSensors(*point, record);
                    IndoorPoints.Add(point);
                    IndoorDistances.push_back(record.HasDistance ? record.Distance : -1);
                    powerOnSeconds.push_back(record.HasTimestamp && record.Timestamp < FitMinDateTime ? record.Timestamp : -1);
                }
                return;
            }
            const double latitude = record.Latitude();
            const double longitude = record.Longitude();
            if (std::fabs(latitude) > 90 || std::fabs(longitude) > 180)
                return;
            ++positions;
            if (!IsInRange(time))
                return;
            auto *point = new TGpsData;
            point->SetRecordTime(time);
            point->SetLatitude(latitude);
            point->SetLongitude(longitude);
            SetFitSensors(*point, record);
            GpsList.Add(point);
        },
        FileName(),
        [this](const TFitSession &session) {
            if (FHasSession)
                return;
            FHasSession = true;
            FSession = session;
        });
    if (positions > 0) {
        IndoorPoints.FreeAll();
        IndoorDistances.clear();
    } else {
        FIsIndoor = IndoorPoints.Count() > 0 || FHasSession;
        // A device without a clock counts from power-on; with the session's start the records
        // get times of day, seconds after it, so the summary can count time in zones.
        if (FHasSession && FSession.HasStartTime && FSession.StartTime >= FitMinDateTime) {
            qint64 first = -1;
            for (const qint64 seconds : powerOnSeconds)
                if (seconds >= 0) {
                    first = seconds;
                    break;
                }
            const TDateTime start = ToLocal(FitTimeToDateTime(FSession.StartTime));
            for (int i = 0; first >= 0 && i < IndoorPoints.Count(); ++i)
                if (powerOnSeconds[static_cast<size_t>(i)] >= first && IndoorPoints.Items(i)->RecordTime() == 0)
                    IndoorPoints.Items(i)->SetRecordTime(start + (powerOnSeconds[static_cast<size_t>(i)] - first) / 86400.0);
        }
    }

    const QString stop = StopText(result);
    if (!stop.isEmpty()) {
        // Damage with nothing before it is an error; after a track it cuts the track short.
        if (positions == 0 && IndoorPoints.Count() == 0)
            throw ENuvikError(WithFitName(FileName(), FitText(QT_TRANSLATE_NOOP("TFitFile", "FIT ファイルを読めません。%1")).arg(stop)));
        SetWarning(FitText(QT_TRANSLATE_NOOP("TFitFile", "%1。その前の %2 点を読みました")).arg(stop).arg(positions > 0 ? positions : IndoorPoints.Count()));
        return;
    }
    if (positions == 0)
        SetWarning(FitText(QT_TRANSLATE_NOOP("TFitFile", "位置の記録がありません（屋内の運動や体重計など、トラックのないファイルです）")));
}

TIndoorWorkout IndoorWorkoutOf(const TFitFile &file)
{
    TIndoorWorkout workout;
    const TGpsDataList &points = file.IndoorPoints;
    TDateTime first = 0, last = 0;
    for (int i = 0; i < points.Count(); ++i) {
        const TDateTime t = points.Items(i)->RecordTime();
        if (t == 0)
            continue;
        if (first == 0)
            first = t;
        last = t;
    }
    for (auto it = file.IndoorDistances.rbegin(); it != file.IndoorDistances.rend(); ++it)
        if (*it >= 0) {
            workout.DistanceKm = *it / 1000;
            break;
        }
    workout.Start = first;
    workout.ElapsedSeconds = first > 0 ? (last - first) * 86400 : 0;
    if (file.HasSession()) {
        const TFitSession &session = file.Session();
        const double offset = TGpsFile::UtcOffsetDays();
        if (session.HasStartTime && session.StartTime >= FitMinDateTime)
            workout.Start = FitTimeToDateTime(session.StartTime) + offset;
        if (session.HasElapsedTime)
            workout.ElapsedSeconds = session.ElapsedTime;
        if (session.HasDistance)
            workout.DistanceKm = session.Distance / 1000;
        if (session.HasCalories)
            workout.Calories = session.Calories;
    }
    return workout;
}
