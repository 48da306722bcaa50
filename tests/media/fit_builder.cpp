/*
 * Assembles FIT messages into FRecords and wraps them into a whole file with a header and CRCs.
 * Define writes a definition message and stores its fields in FLocals under the local number. Data
 * and Compressed must therefore follow the Define of their local number, because they write each
 * value in the size stored there. File then adds a header of 12 or more bytes in front of the
 * records, followed by a file CRC computed by FitCrc over everything before it.
 */
#include "fit_builder.h"

#include <cmath>

#include "media/fit_file.h"

TFitBuilder &TFitBuilder::Define(int local, quint16 global, const std::vector<TFitFieldDef> &fields,
                                 const std::vector<quint8> &developerSizes)
{
    const bool developer = !developerSizes.empty();
    // This is the record header byte. 0x40 marks a definition, 0x20 marks developer fields, and
    // the low four bits hold the local number. For example, local 1 with developer fields gives
    // 0x61.
    FRecords += static_cast<char>(0x40 | (developer ? 0x20 : 0) | (local & 0x0F));
    // A reserved zero byte comes first, then the architecture byte, which is 1 for big-endian.
    FRecords += '\0';
    FRecords += static_cast<char>(FBigEndian ? 1 : 0);
    Put(global, 2, FBigEndian);
    FRecords += static_cast<char>(fields.size());
    for (const TFitFieldDef &f : fields) {
        FRecords += static_cast<char>(f.Number);
        FRecords += static_cast<char>(f.Size);
        FRecords += static_cast<char>(f.BaseType);
    }
    if (developer) {
        FRecords += static_cast<char>(developerSizes.size());
        for (size_t i = 0; i < developerSizes.size(); ++i) {
            // Each developer field is written as field number i, its size and developer index 0.
            FRecords += static_cast<char>(i);
            FRecords += static_cast<char>(developerSizes[i]);
            FRecords += '\0';
        }
    }
    FLocals[local & 0x0F].Fields = fields;
    return *this;
}

void TFitBuilder::Put(quint64 value, int size, bool bigEndian)
{
    for (int i = 0; i < size; ++i) {
        // For little-endian, byte i takes bits from the low end; for big-endian, from the high
        // end. For example, 0x1234 in 2 bytes is written 34 12 or 12 34. Shifts of 64 or more
        // write 0 rather than shifting past the width.
        const int shift = 8 * (bigEndian ? size - 1 - i : i);
        FRecords += static_cast<char>(shift < 64 ? (value >> shift) & 0xFF : 0);
    }
}

TFitBuilder &TFitBuilder::Data(int local, const std::vector<qint64> &values, const QByteArray &developer)
{
    FRecords += static_cast<char>(local & 0x0F);
    const std::vector<TFitFieldDef> &fields = FLocals[local & 0x0F].Fields;
    for (size_t i = 0; i < fields.size(); ++i)
        Put(static_cast<quint64>(i < values.size() ? values[i] : -1), fields[i].Size, FBigEndian);
    FRecords += developer;
    return *this;
}

TFitBuilder &TFitBuilder::Compressed(int local, int timeOffset, const std::vector<qint64> &values)
{
    // This is the compressed header: bit 7 is set, the local number sits in bits 5 and 6 (so only
    // 0..3), and the time offset fills the low five bits. For example, local 1 with offset 31
    // gives 0xBF.
    FRecords += static_cast<char>(0x80 | (local & 0x03) << 5 | (timeOffset & 0x1F));
    const std::vector<TFitFieldDef> &fields = FLocals[local & 0x03].Fields;
    for (size_t i = 0; i < fields.size(); ++i)
        Put(static_cast<quint64>(i < values.size() ? values[i] : -1), fields[i].Size, FBigEndian);
    return *this;
}

TFitBuilder &TFitBuilder::Raw(const QByteArray &bytes)
{
    FRecords += bytes;
    return *this;
}

QByteArray TFitBuilder::File(int headerSize, qint64 dataSize) const
{
    QByteArray file;
    file += static_cast<char>(headerSize);
    file += static_cast<char>(0x20); // protocol 2.0
    file += static_cast<char>(2132 & 0xFF);
    file += static_cast<char>(2132 >> 8);
    // A non-negative dataSize replaces the real length of the records, so a header can state a
    // wrong size.
    const quint32 size = static_cast<quint32>(dataSize >= 0 ? dataSize : FRecords.size());
    for (int i = 0; i < 4; ++i)
        file += static_cast<char>((size >> (8 * i)) & 0xFF);
    file += ".FIT";
    if (headerSize >= 14) {
        // The header CRC covers the first 12 bytes only. A 12-byte header gets no CRC, and longer
        // headers are padded with zeros.
        const quint16 crc = FitCrc(file.constData(), 12);
        file += static_cast<char>(crc & 0xFF);
        file += static_cast<char>(crc >> 8);
        file += QByteArray(headerSize - 14, '\0');
    }
    file += FRecords;
    // The file CRC covers the header and all records, and it is written low byte first.
    const quint16 crc = FitCrc(file.constData(), file.size());
    file += static_cast<char>(crc & 0xFF);
    file += static_cast<char>(crc >> 8);
    return file;
}

std::vector<TFitFieldDef> TFitBuilder::RecordFields()
{
    return {{253, 4, fbUint32}, {0, 4, fbSint32}, {1, 4, fbSint32}, {2, 2, fbUint16}, {5, 4, fbUint32}, {6, 2, fbUint16}};
}

std::vector<qint64> TFitBuilder::Record(TDateTime utc, double latitude, double longitude, double altitude,
                                        double distance, double speed)
{
    // Altitude is stored as (metres + 500) * 5, distance in centimetres and speed in millimetres
    // per second. For example, an altitude of 10 m gives 2550.
    return {FitTimestamp(utc), Semicircles(latitude), Semicircles(longitude), std::llround((altitude + 500) * 5),
            std::llround(distance * 100), std::llround(speed * 1000)};
}

quint32 FitTimestamp(TDateTime utc)
{
    // The days elapsed since the epoch given by EncodeDate are multiplied by 86400 and rounded to
    // whole seconds.
    return static_cast<quint32>(std::llround((utc - EncodeDate(1989, 12, 31)) * 86400));
}

qint64 Semicircles(double degrees)
{
    // There are 2^31 semicircles per 180 degrees. For example, 90 degrees gives 1073741824, and
    // southern or western values stay negative.
    return std::llround(degrees * 2147483648.0 / 180);
}
