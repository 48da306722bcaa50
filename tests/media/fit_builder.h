#pragma once
// Builds FIT files message by message, in either byte order, so that each rule of the FIT
// reader is checked with a file made for it: definitions with developer fields, data messages
// with normal or compressed time stamp headers, headers of 12 or 14 bytes and the CRCs.
#include <QByteArray>
#include <QtGlobal>
#include <vector>

#include "model/date_time.h"

// A field of a definition: its number, size in bytes and base type (as the protocol numbers it).
struct TFitFieldDef
{
    quint8 Number = 0;
    quint8 Size = 0;
    quint8 BaseType = 0;
};

// Base types of the protocol.
enum : quint8 {
    fbUint8 = 0x02,
    fbSint16 = 0x83,
    fbUint16 = 0x84,
    fbSint32 = 0x85,
    fbUint32 = 0x86,
    fbUint32z = 0x8C,
};

class TFitBuilder
{
public:
    explicit TFitBuilder(bool bigEndian = false) : FBigEndian(bigEndian) {}

    // A definition message of the local message number for a global message. Developer fields
    // are given by their sizes.
    TFitBuilder &Define(int local, quint16 global, const std::vector<TFitFieldDef> &fields,
                        const std::vector<quint8> &developerSizes = {});
    // A data message with one value per field of the local message's definition (written in
    // the field's size and the definition's byte order), then the developer fields' bytes.
    TFitBuilder &Data(int local, const std::vector<qint64> &values, const QByteArray &developer = QByteArray());
    // A data message with a compressed time stamp header (local 0..3, offset 0..31).
    TFitBuilder &Compressed(int local, int timeOffset, const std::vector<qint64> &values);
    // Bytes as they stand.
    TFitBuilder &Raw(const QByteArray &bytes);

    // The messages written so far.
    const QByteArray &Records() const { return FRecords; }
    // A whole FIT file: header of 12 or 14 bytes (with its CRC), the messages, the file CRC.
    // dataSize replaces the header's size of the messages when it is not negative.
    QByteArray File(int headerSize = 14, qint64 dataSize = -1) const;

    // The "record" message with time stamp, position, altitude, distance and speed, in this
    // order, as local message 0 (see Record).
    static std::vector<TFitFieldDef> RecordFields();
    // Values for RecordFields.
    static std::vector<qint64> Record(TDateTime utc, double latitude, double longitude, double altitude,
                                      double distance, double speed);

private:
    struct TLocal
    {
        std::vector<TFitFieldDef> Fields;
    };
    void Put(quint64 value, int size, bool bigEndian);

    bool FBigEndian;
    QByteArray FRecords;
    TLocal FLocals[16];
};

// The FIT time stamp of a UTC date-time, and degrees as semicircles.
quint32 FitTimestamp(TDateTime utc);
qint64 Semicircles(double degrees);
