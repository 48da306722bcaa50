/*
 * Builds Exif test data as TIFF bytes from lists of IFDs and wraps it in a JPEG. The TExifEntry
 * factories fill each entry's type, count and value. BuildTiff computes every IFD's offset from
 * the entry counts before writing anything. It then writes each entry through ValueBytes and the
 * byte-order-aware Writer, and moves values longer than four bytes to a data area after the last
 * IFD. BuildJpeg puts the TIFF bytes in an APP1 segment, framed by Segment, right after the
 * picture's start marker.
 */
#include "exif_builder.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <stdexcept>

// The count includes the terminating zero byte, so "N" gives Count 2.
TExifEntry TExifEntry::Ascii(quint16 tag, const QByteArray &text)
{
    TExifEntry e;
    e.Tag = tag;
    e.Type = 2;
    e.Bytes = text + '\0';
    e.Count = e.Bytes.size();
    return e;
}

TExifEntry TExifEntry::Short(quint16 tag, quint32 value)
{
    TExifEntry e;
    e.Tag = tag;
    e.Type = 3;
    e.Count = 1;
    e.Numbers = {value};
    return e;
}

TExifEntry TExifEntry::Long(quint16 tag, quint32 value)
{
    TExifEntry e = Short(tag, value);
    e.Type = 4;
    return e;
}

TExifEntry TExifEntry::Byte(quint16 tag, quint8 value)
{
    TExifEntry e = Short(tag, value);
    e.Type = 1;
    return e;
}

// Count is the number of pairs, not of bytes; each pair later takes eight bytes.
TExifEntry TExifEntry::Rational(quint16 tag, QList<QPair<qint64, qint64>> values, quint16 type)
{
    TExifEntry e;
    e.Tag = tag;
    e.Type = type;
    e.Rationals = std::move(values);
    e.Count = e.Rationals.size();
    return e;
}

// Only the entry's place is set here; BuildTiff writes the offset of IFD subIfd as its value.
TExifEntry TExifEntry::Pointer(quint16 tag, int subIfd, quint16 type)
{
    TExifEntry e;
    e.Tag = tag;
    e.Type = type;
    e.Count = 1;
    e.SubIfd = subIfd;
    return e;
}

namespace {
class Writer
{
public:
    explicit Writer(bool motorola) : FMotorola(motorola) {}
    QByteArray Data;

    void U16(quint32 v) { Put(v, 2); }
    void U32(quint32 v) { Put(v, 4); }
    // Writes the low size bytes of v, most significant first in Motorola order and least
    // significant first otherwise: 0x0102 in two bytes gives 01 02 or 02 01.
    void Put(quint32 v, int size)
    {
        for (int i = 0; i < size; ++i) {
            const int shift = 8 * (FMotorola ? size - 1 - i : i);
            Data.append(char((v >> shift) & 0xFF));
        }
    }

private:
    bool FMotorola;
};

// The value bytes of an entry in the file's byte order.
QByteArray ValueBytes(const TExifEntry &e, bool motorola)
{
    Writer w(motorola);
    switch (e.Type) {
    case 1: for (quint32 n : e.Numbers) w.Put(n, 1); break;
    case 3: for (quint32 n : e.Numbers) w.U16(n); break;
    case 4: for (quint32 n : e.Numbers) w.U32(n); break;
    case 5:
    case 10:
        for (const auto &r : e.Rationals) {
            w.U32(quint32(r.first));
            w.U32(quint32(r.second));
        }
        break;
    // Any other type writes Bytes as they stand.
    default: w.Data = e.Bytes; break;
    }
    // A non-empty Bytes replaces the typed values for every type but 2, so a test can give a
    // number type raw or malformed value bytes.
    if (e.Type != 2 && !e.Bytes.isEmpty())
        w.Data = e.Bytes;
    return w.Data;
}
}

QByteArray BuildTiff(const QList<TExifIfd> &ifds, bool motorola)
{
    QList<quint32> offsets;
    // Header of 8 bytes, then per IFD 2 bytes of count, 12 per entry and 4 of next offset: a
    // one-entry IFD at 8 puts the next at 26.
    quint32 at = 8;
    for (const TExifIfd &ifd : ifds) {
        offsets.append(at);
        at += 2 + 12 * ifd.size() + 4;
    }
    Writer w(motorola);
    QByteArray data; // value data, placed after the last IFD
    const quint32 dataStart = at;
    w.Data.append(motorola ? "MM" : "II", 2);
    w.U16(42);
    w.U32(ifds.isEmpty() ? 8 : offsets[0]);
    for (const TExifIfd &ifd : ifds) {
        w.U16(ifd.size());
        for (const TExifEntry &e : ifd) {
            w.U16(e.Tag);
            w.U16(e.Type);
            QByteArray value = ValueBytes(e, motorola);
            w.U32(e.Count);
            // RawField wins over SubIfd, and either wins over the value; the value bytes from
            // ValueBytes are then dropped.
            if (e.RawField >= 0) {
                w.U32(quint32(e.RawField));
            } else if (e.SubIfd >= 0) {
                w.U32(offsets.at(e.SubIfd));
            } else if (value.size() <= 4) {
                // Values of up to four bytes sit in the field itself, padded with zeros.
                value.append(QByteArray(4 - value.size(), '\0'));
                w.Data.append(value);
            } else {
                // Each out-of-line value starts at an even offset.
                if (data.size() % 2)
                    data.append('\0');
                w.U32(dataStart + data.size());
                data.append(value);
            }
        }
        w.U32(0); // no next IFD
    }
    // The IFDs written must end exactly where the data area was assumed to start, or every offset
    // computed earlier is wrong.
    if (quint32(w.Data.size()) != dataStart)
        throw std::logic_error("IFD layout");
    return w.Data + data;
}

QByteArray Segment(quint8 marker, const QByteArray &payload)
{
    QByteArray s;
    s.append(char(0xFF));
    s.append(char(marker));
    // The length counts its own two bytes but not the marker: a 10-byte payload gives 00 0C.
    const int length = payload.size() + 2;
    s.append(char(length >> 8));
    s.append(char(length & 0xFF));
    return s + payload;
}

QByteArray BuildJpeg(const QByteArray &tiff, const QByteArray &before)
{
    // Encoded once and shared by every later call.
    static const QByteArray picture = [] {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG");
        return bytes;
    }();
    // The first two bytes are the JPEG start marker, so before and the Exif segment come ahead of
    // every segment Qt wrote.
    QByteArray jpeg = picture.left(2) + before;
    if (!tiff.isEmpty())
        jpeg += Segment(0xE1, QByteArray("Exif\0\0", 6) + tiff);
    return jpeg + picture.mid(2);
}
