#include "fit_file.h"

#include <QCoreApplication>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Message and field numbers of the FIT profile that the track needs.
constexpr quint16 FitRecordMessage = 20;
enum : quint8 {
    fnPositionLat = 0,
    fnPositionLong = 1,
    fnAltitude = 2,
    fnDistance = 5,
    fnSpeed = 6,
    fnEnhancedSpeed = 73,
    fnEnhancedAltitude = 78,
    fnTimestamp = 253,
};

constexpr int FitSignatureOffset = 8;
constexpr int FitMinHeaderSize = 12;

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
    TFitReader(const QByteArray &data, const std::function<void(const TFitRecord &)> &onRecord)
        : FData(reinterpret_cast<const uchar *>(data.constData())), FSize(data.size()), FOnRecord(onRecord)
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
        for (int i = 0; i < fieldCount; ++i) {
            const uchar *f = p + 6 + i * 3;
            TFitField field;
            field.Offset = offset;
            field.Size = f[1];
            field.BaseType = f[2];
            switch (f[0]) {
            case fnTimestamp: definition.Timestamp = field; break;
            case fnPositionLat: definition.Latitude = field; break;
            case fnPositionLong: definition.Longitude = field; break;
            case fnAltitude: definition.Altitude = field; break;
            case fnEnhancedAltitude: definition.EnhancedAltitude = field; break;
            case fnDistance: definition.Distance = field; break;
            case fnSpeed: definition.Speed = field; break;
            case fnEnhancedSpeed: definition.EnhancedSpeed = field; break;
            default: break;
            }
            offset += f[1];
        }
        if (global != FitRecordMessage) {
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
        FOnRecord(record);
    }

    const uchar *FData;
    qint64 FSize;
    const std::function<void(const TFitRecord &)> &FOnRecord;
    TFitDefinition FDefinitions[16];
    bool FHasLastTimestamp = false;
    quint32 FLastTimestamp = 0;
};

// Why reading stopped early, as the user reads it.
QString StopText(const TFitReadResult &result)
{
    switch (result.Stop) {
    case TFitReadResult::fsCut:
        return FitText("ファイルが %1 バイト目で途切れています").arg(result.StopOffset);
    case TFitReadResult::fsDamaged:
        return FitText("%1 バイト目のメッセージが壊れています").arg(result.StopOffset);
    case TFitReadResult::fsBadHeader:
        return FitText("%1 バイト目からの FIT ヘッダーが壊れています").arg(result.StopOffset);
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
                              const QString &fileName)
{
    TFitReadResult result;
    TFitReader reader(data, onRecord);
    if (!reader.Read(result) || result.Files == 0)
        throw ENuvikError(WithFitName(fileName, FitText("FIT ファイルではありません（先頭に FIT のヘッダーがありません）")));
    return result;
}

// ---------------------------------------------------------------------------------------------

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

void TFitFile::Read(const QByteArray &data)
{
    int positions = 0;
    const TFitReadResult result = ReadFitRecords(
        data,
        [this, &positions](const TFitRecord &record) {
            if (!record.HasPosition)
                return;
            const double latitude = record.Latitude();
            const double longitude = record.Longitude();
            if (std::fabs(latitude) > 90 || std::fabs(longitude) > 180)
                return;
            ++positions;
            // A time from before the device had a clock is no time of day.
            const TDateTime time = record.HasTimestamp && record.Timestamp >= FitMinDateTime
                                       ? ToLocal(FitTimeToDateTime(record.Timestamp))
                                       : 0;
            if (!IsInRange(time))
                return;
            auto *point = new TGpsData;
            point->SetRecordTime(time);
            point->SetLatitude(latitude);
            point->SetLongitude(longitude);
            point->SetAltitude(record.HasAltitude ? record.Altitude : 0);
            GpsList.Add(point);
        },
        FileName());

    const QString stop = StopText(result);
    if (!stop.isEmpty()) {
        // Damage with nothing before it is an error; after a track it cuts the track short.
        if (positions == 0)
            throw ENuvikError(WithFitName(FileName(), FitText("FIT ファイルを読めません。%1").arg(stop)));
        SetWarning(FitText("%1。その前の %2 点を読みました").arg(stop).arg(positions));
        return;
    }
    if (positions == 0)
        SetWarning(FitText("位置の記録がありません（屋内の運動や体重計など、トラックのないファイルです）"));
}
